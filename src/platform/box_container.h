#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/element.h"

namespace gf {

enum class Orientation { HORIZONTAL, VERTICAL };
// Where a box puts its children along its axis when none expands.
enum class BoxAlign { BEGIN, CENTER, END };

// Lines up its visible children along one axis with a gap between them.
// Children flagged `expand` on that axis share the room equally; across
// the axis each child fits by its own flags.
class BoxContainer : public Element {
 public:
  static constexpr float DEFAULT_SPACING = 8.0f;

  BoxContainer(Orientation orientation, std::string name = {});

  Orientation orientation() const { return _orientation; }
  float spacing() const { return _spacing.value_or(DEFAULT_SPACING); }
  void set_spacing(float pixels);
  BoxAlign alignment() const { return _alignment; }
  void set_alignment(BoxAlign alignment);

 protected:
  Vec2 compute_least_size() const override;
  void layout_children() override;

 private:
  std::vector<float> _lengths(const std::vector<Element*>& shown) const;

  Orientation _orientation;
  std::optional<float> _spacing;
  BoxAlign _alignment = BoxAlign::BEGIN;
};

class VBox : public BoxContainer {
 public:
  explicit VBox(std::string name = {}) : BoxContainer(Orientation::VERTICAL, std::move(name)) {}
};

class HBox : public BoxContainer {
 public:
  explicit HBox(std::string name = {}) : BoxContainer(Orientation::HORIZONTAL, std::move(name)) {}
};

}  // namespace gf
