#pragma once

#include <string>

#include "platform/element.h"

namespace gf {

// Holds each child at its least size in its middle.
class CenterBox : public Element {
 public:
  explicit CenterBox(std::string name = {}) : Element(std::move(name)) {}

 protected:
  Vec2 compute_least_size() const override { return largest_child_least_size(*this); }
  void layout_children() override;
};

}  // namespace gf
