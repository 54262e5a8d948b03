#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/event.h"
#include "ui/menu_view.h"

namespace gf {

class Button;
class Label;
class LevelButton;
class Stats;

// How the puzzle files fall into groups of ten, in catalogue order.
struct LevelGroups {
  static constexpr int GROUP_SIZE = 10;
  static constexpr const char* LABEL_FORMAT = "Levels %d-%d";

  struct Range {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last file
  };

  static int count(std::size_t file_count);
  static Range range(int group, std::size_t file_count);
  // "Levels 11-14": the first and last file numbers, counted from 1.
  static std::string label(int group, std::size_t file_count);
  // The mean progress fill of the group's files; a file never won counts 0.
  static float mean_fill(const std::vector<std::string>& paths, int group, const Stats& stats);
  // Whether every file of a group that has any was won without hints.
  static bool all_won_without_hints(const std::vector<std::string>& paths, int group, const Stats& stats);
};

// The list of level groups, each a button showing the group's mean fill
// (and the hint-free mark once all its levels have it), under a heading and
// above a way back.
class MenuGroupView : public MenuView {
 public:
  static constexpr const char* HEADING = "Choose levels";
  static constexpr float LIST_SPACING = 8.0f;

  MenuGroupView();

  Event<int> group_chosen;

  // Makes one button per group, sized `button_min_size`, with its fill.
  void build(const std::vector<std::string>& paths, const Stats& stats, Vec2 button_min_size);
  // The first group button, or the back button when there is no group.
  Button& first_focus() const;

  Label& heading() const { return *_heading; }
  VBox& group_list() const { return *_group_list; }
  LevelButton* group_button(int group) const;

 private:
  Label* _heading;
  VBox* _group_list;
};

}  // namespace gf
