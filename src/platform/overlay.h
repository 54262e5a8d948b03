#pragma once

#include "core/color.h"
#include "platform/element.h"

namespace gf {

// A layer drawn above the whole screen, after it and outside its shake
// offset. The layer itself stays in the tree where it was added (and dies
// with its owner); what it shows lives in `content()`, a separate root in
// screen coordinates that takes no input.
class OverlayLayer : public Element {
 public:
  explicit OverlayLayer(std::string name = {});
  ~OverlayLayer() override;

  Element& content() { return _content; }
  // Draws the content; the app calls it after the screen.
  void draw_overlay(Canvas& canvas);

 private:
  // The content's root: what its elements ask to be repainted, the layer's
  // screen repaints.
  class Content : public Element {
   public:
    explicit Content(OverlayLayer& layer) : Element("OverlayContent"), _layer(layer) {}

   protected:
    void repaint_requested_at_root() override { _layer.request_repaint(); }

   private:
    OverlayLayer& _layer;
  };

  Content _content;
  bool _registered = false;
};

// A rectangle of one colour over the whole screen, for flashes and fades.
class OverlayRect : public Element {
 public:
  explicit OverlayRect(std::string name = {}, Color color = Color::from_hex(0xFFFFFF));

  Color color;
  // Follows the size of the visible content on every draw.
  void draw(Canvas& canvas) override;
};

}  // namespace gf
