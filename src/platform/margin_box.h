#pragma once

#include <string>

#include "platform/element.h"
#include "platform/style.h"

namespace gf {

// Keeps its children inside margins on its four sides.
class MarginBox : public Element {
 public:
  explicit MarginBox(std::string name = {}, Sides margins = {});

  const Sides& margins() const { return _margins; }
  void set_margins(Sides margins);

 protected:
  Vec2 compute_least_size() const override;
  void layout_children() override;

 private:
  Sides _margins;
};

}  // namespace gf
