#pragma once

#include <string>
#include <vector>

#include "core/event.h"
#include "ui/menu_view.h"

namespace gf {

class Button;
class HBox;
class Label;
class LevelButton;
class ScrollArea;
class Stats;

// The puzzles of one group in a list that scrolls, each a button that
// shows the puzzle's glitched name and size and the player's best result,
// with the mark of a level won without hints (told under the list once a
// level in it has it).
// A file that does not load stays in its place as a disabled entry that
// tells why.
class MenuPuzzleView : public MenuView {
 public:
  static constexpr const char* ENTRY_FORMAT = "%s %dx%d";
  static constexpr const char* BROKEN_ENTRY_FORMAT = "%s: %s";
  static constexpr Vec2 LANDSCAPE_LIST_MIN_SIZE{380, 420};
  static constexpr float LIST_SPACING = 8.0f;
  // The widest a name may be in an entry: with the size it stays within
  // the narrowest list, the portrait one.
  static constexpr float NAME_MAX_W = 400.0f;
  static constexpr const char* LEGEND_TEXT = "won without hints";

  MenuPuzzleView();

  // Raised with the puzzle file's path when its button is pressed.
  Event<const std::string&> puzzle_chosen;

  // Replaces the list by the given files, each loaded anew.
  void show(const std::vector<std::string>& paths, const Stats& stats, const std::string& heading);
  // The first puzzle button that can take the focus, else the back button.
  Button& first_focus() const;
  void use_portrait_layout(Vec2 list_min_size, Vec2 back_min_size);
  // Of the entries shown from now on.
  void set_entry_min_size(Vec2 size) { _entry_min_size = size; }

  Label& heading() const { return *_heading; }
  ScrollArea& scroll() const { return *_scroll; }
  VBox& puzzle_list() const { return *_puzzle_list; }
  LevelButton* entry(std::size_t index) const;
  HBox& legend() const { return *_legend; }

 private:
  // Whether the entry carries the mark.
  bool _add_entry(const std::string& path, const Stats& stats);

  Label* _heading;
  ScrollArea* _scroll;
  VBox* _puzzle_list;
  HBox* _legend;
  Vec2 _entry_min_size = BUTTON_MIN_SIZE;
};

}  // namespace gf
