/*
 * Registers each layer with the current app, which then draws its content above the screen.
 */
#include "platform/overlay.h"

#include "platform/app.h"

namespace gf {

OverlayLayer::OverlayLayer(std::string name) : Element(std::move(name)), _content(*this) {
  if (App* app = App::current()) {
    app->register_overlay(*this);
    _registered = true;
  }
}

OverlayLayer::~OverlayLayer() {
  App* app = App::current();
  // Only a layer that found an app when it was built was registered, so only that one unregisters.
  if (_registered && app != nullptr) app->unregister_overlay(*this);
  if (app != nullptr) app->request_repaint();
}

void OverlayLayer::draw_overlay(Canvas& canvas) {
  if (is_visible_in_tree()) _content.draw_tree(canvas);
}

OverlayRect::OverlayRect(std::string name, Color fill) : Element(std::move(name)), color(fill) {}

void OverlayRect::draw(Canvas& canvas) {
  App* app = App::current();
  const Vec2 size = app != nullptr ? app->content_size() : this->size();
  // Subtracting the element's own origin puts the fill at the screen's corner.
  const Vec2 origin = global_rect().position();
  canvas.fill_rect(Rect{-origin.x, -origin.y, size.x, size.y}, color);
}

}  // namespace gf
