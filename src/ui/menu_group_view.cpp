/*
 * Cuts the flat list of puzzle files into groups and shows a button for each, with the progress
 * made in it. Label, mean fill and the test for wins without hints all take their files from
 * LevelGroups::range, so they agree on what a group holds. The build method turns those answers
 * into buttons, and a press emits the group's index, counted from 0.
 */
#include "ui/menu_group_view.h"

#include <algorithm>

#include "core/stats.h"
#include "core/text_rules.h"
#include "platform/label.h"
#include "ui/level_button.h"

namespace gf {

// Rounds up, so a part-filled last group counts: with groups of ten, 25 files make 3 groups, and
// no files make none.
int LevelGroups::count(std::size_t file_count) { return static_cast<int>((file_count + GROUP_SIZE - 1) / GROUP_SIZE); }

LevelGroups::Range LevelGroups::range(int group, std::size_t file_count) {
  // A negative group is read as 0, and one past the end gives an empty range: of 25 files, group 2
  // is 20 to 25 and group 3 is 25 to 25.
  const std::size_t begin = std::min(static_cast<std::size_t>(std::max(group, 0)) * GROUP_SIZE, file_count);
  return {begin, std::min(begin + GROUP_SIZE, file_count)};
}

std::string LevelGroups::label(int group, std::size_t file_count) {
  const Range files = range(group, file_count);
  // The end is exclusive and counted from 0, so it already equals the last file's number counted
  // from 1: 20 to 25 is shown as 21 and 25.
  return format_text(LABEL_FORMAT, static_cast<int>(files.begin) + 1, static_cast<int>(files.end));
}

float LevelGroups::mean_fill(const std::vector<std::string>& paths, int group, const Stats& stats) {
  const Range files = range(group, paths.size());
  if (files.end == files.begin) return 0.0f;
  float sum = 0.0f;
  for (std::size_t i = files.begin; i < files.end; ++i) {
    sum += LevelButton::fill_fraction(stats.best_fails(Stats::level_file_of(paths[i])));
  }
  // Divides by the files really there, so a short last group can also reach a full mean.
  return sum / static_cast<float>(files.end - files.begin);
}

bool LevelGroups::all_won_without_hints(const std::vector<std::string>& paths, int group, const Stats& stats) {
  const Range files = range(group, paths.size());
  // Needed because all_of is true for an empty range, which would mark a group without files as
  // won.
  if (files.end == files.begin) return false;
  return std::all_of(
      paths.begin() + static_cast<std::ptrdiff_t>(files.begin), paths.begin() + static_cast<std::ptrdiff_t>(files.end),
      [&stats](const std::string& path) { return stats.is_won_without_hints(Stats::level_file_of(path)); });
}

MenuGroupView::MenuGroupView() : MenuView("GroupView") {
  _heading = &add<Label>("HeadingLabel", HEADING);
  style_heading(*_heading);
  _group_list = &add<VBox>("GroupList");
  _group_list->set_spacing(LIST_SPACING);
  _add_back_button("GroupBackButton");
}

void MenuGroupView::build(const std::vector<std::string>& paths, const Stats& stats, Vec2 button_min_size) {
  back_button().set_custom_least_size(button_min_size);
  // Adds to the list without emptying it, so a second call would show the groups twice.
  for (int group = 0; group < LevelGroups::count(paths.size()); ++group) {
    auto& button =
        _group_list->add<LevelButton>("Group" + std::to_string(group + 1), LevelGroups::label(group, paths.size()));
    button.set_custom_least_size(button_min_size);
    button.pressed.subscribe([this, group] { group_chosen.emit(group); });
    // The base looks are those the button shows once in its list.
    button.set_fill_fraction(LevelGroups::mean_fill(paths, group, stats));
    button.set_won_without_hints(LevelGroups::all_won_without_hints(paths, group, stats));
  }
}

Button& MenuGroupView::first_focus() const {
  if (LevelButton* first = group_button(0)) return *first;
  return back_button();
}

LevelButton* MenuGroupView::group_button(int group) const {
  // Checked before the cast, which would turn -1 into a huge index.
  if (group < 0) return nullptr;
  return dynamic_cast<LevelButton*>(_group_list->child(static_cast<std::size_t>(group)));
}

}  // namespace gf
