/*
 * Turns a list of puzzle file paths into a scrolling list of buttons. show() empties the list and
 * hands each path to _add_entry, which loads the file and adds either a button that can be pressed
 * or a disabled one with the error. A press emits puzzle_chosen with the path. The heading, scroll
 * area and legend outlive each show(), but the entries do not, so a pointer from entry() is good
 * only until the next one.
 */
#include "ui/menu_puzzle_view.h"

#include "core/puzzle_loader.h"
#include "core/stats.h"
#include "core/text_rules.h"
#include "look/glitch_text.h"
#include "platform/box_container.h"
#include "platform/label.h"
#include "platform/scroll_area.h"
#include "platform/theme.h"
#include "platform/widgets_text.h"
#include "ui/level_button.h"
#include "ui/menu_group_view.h"

namespace gf {

namespace {

// Names, file names and errors come from files: each is cut so that an
// entry stays within the list, a name also to a width, since some letters
// are twice as wide as others.
std::string entry_text(const PuzzleLoader::Result& loaded, int font_size) {
  // The caller must have checked loaded.ok, since the grid is used without a test. The name is cut
  // by characters before it is glitched, and by width afterwards, because the glitched letters are
  // the ones drawn.
  const std::string name = cut_for_display(loaded.name, DISPLAY_NAME_CHARACTERS);
  const std::string shown =
      fit_text_width(theme().font.get(), font_size, GlitchText::glitch(name, name), MenuPuzzleView::NAME_MAX_W);
  return format_text(MenuPuzzleView::ENTRY_FORMAT, shown.c_str(), loaded.grid->width(), loaded.grid->height());
}

std::string broken_entry_text(const std::string& file_name, const std::string& error) {
  const std::string shown_file = cut_for_display(file_name, DISPLAY_PATH_CHARACTERS, CutAt::MIDDLE);
  return format_text(MenuPuzzleView::BROKEN_ENTRY_FORMAT, shown_file.c_str(),
                     cut_for_display(error, DISPLAY_ERROR_CHARACTERS).c_str());
}

}  // namespace

MenuPuzzleView::MenuPuzzleView() : MenuView("PuzzleView") {
  _heading = &add<Label>("HeadingLabel", "Choose a puzzle");
  style_heading(*_heading);
  _scroll = &add<ScrollArea>("Scroll");
  _scroll->set_custom_least_size(LANDSCAPE_LIST_MIN_SIZE);
  _puzzle_list = &_scroll->add<VBox>("PuzzleList");
  _puzzle_list->set_spacing(LIST_SPACING);
  _legend = &add<HBox>("Legend");
  _legend->h_flags.fit = Fit::CENTER;
  _legend->set_spacing(LIST_SPACING);
  _legend->add<HintFreeMark>();
  auto& legend_text = _legend->add<Label>("LegendLabel", LEGEND_TEXT);
  legend_text.set_color(HintFreeMark::COLOR);
  _legend->set_visible(false);
  _add_back_button("BackButton");
}

void MenuPuzzleView::show(const std::vector<std::string>& paths, const Stats& stats, const std::string& heading) {
  while (_puzzle_list->child_count() > 0) _puzzle_list->remove_child(*_puzzle_list->child(0));
  bool marked = false;
  // _add_entry stands left of the || on purpose: the other way round, the first marked entry would
  // stop all later ones from being added.
  for (const std::string& path : paths) marked = _add_entry(path, stats) || marked;
  _legend->set_visible(marked);
  _heading->set_text(heading);
}

bool MenuPuzzleView::_add_entry(const std::string& path, const Stats& stats) {
  const PuzzleLoader::Result loaded = PuzzleLoader::load_file(path);
  const std::string file_name = Stats::level_file_of(path);
  // The count is taken before the button is added, so names run from "Puzzle1".
  auto& button = _puzzle_list->add<LevelButton>("Puzzle" + std::to_string(_puzzle_list->child_count() + 1));
  button.set_text(loaded.ok ? entry_text(loaded, button.font_size()) : broken_entry_text(file_name, loaded.error));
  button.set_custom_least_size(_entry_min_size);
  // A broken file gets no press handler and no results. It returns false, so it cannot bring up
  // the legend.
  if (!loaded.ok) {
    button.set_disabled(true);
    button.set_wrap(true);
    return false;
  }
  // The path is copied into the handler, which outlives the caller's list.
  button.pressed.subscribe([this, path] { puzzle_chosen.emit(path); });
  // Results are looked up by the file name that level_file_of returns, not by the whole path.
  button.set_best_fails(stats.best_fails(file_name));
  button.set_won_without_hints(stats.is_won_without_hints(file_name));
  return button.is_won_without_hints();
}

Button& MenuPuzzleView::first_focus() const {
  // Passes over entries that cannot take the focus, such as the disabled ones of broken files.
  for (const auto& child : _puzzle_list->children()) {
    auto* button = dynamic_cast<Button*>(child.get());
    if (button != nullptr && button->can_take_focus(true)) return *button;
  }
  return back_button();
}

void MenuPuzzleView::use_portrait_layout(Vec2 list_min_size, Vec2 back_min_size) {
  _scroll->set_custom_least_size(list_min_size);
  back_button().set_custom_least_size(back_min_size);
}

LevelButton* MenuPuzzleView::entry(std::size_t index) const {
  return dynamic_cast<LevelButton*>(_puzzle_list->child(index));
}

}  // namespace gf
