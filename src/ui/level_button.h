#pragma once

#include <array>
#include <memory>
#include <string>

#include "look/palette.h"
#include "platform/button.h"
#include "platform/style.h"
#include "platform/theme.h"

namespace gf {

// A box style that draws a button's usual look and then a translucent bar
// over the share of its width that the player's best result earned.
class FillStyle : public StyleBox {
 public:
  static std::shared_ptr<FillStyle> setup(std::shared_ptr<StyleBox> base, float fraction);

  void draw(Canvas& canvas, const Rect& rect) const override;

  const StyleBox& base() const { return *_base; }
  const FlatStyle& fill() const { return *_fill; }
  float fraction() const { return _fraction; }
  float inset() const { return _inset; }

 private:
  std::shared_ptr<StyleBox> _base;
  std::shared_ptr<FlatStyle> _fill;
  float _fraction = 1.0f;
  float _inset = 0.0f;
};

// The mark of a level won without hints: a small neon diamond, drawn on the
// level's button and, as an element, in the list's legend.
class HintFreeMark : public Element {
 public:
  static constexpr Color COLOR = Palette::SUN_YELLOW;
  // The diamond's width and height.
  static constexpr float SIZE = 18.0f;

  explicit HintFreeMark(std::string name = "HintFreeMark");

  static void draw_at(Canvas& canvas, Vec2 centre);
  void draw(Canvas& canvas) override;
};

// The menu's push button, showing a level's (or a group's) progress as a
// fill from its left edge, and the mark of a level won without hints near
// its right edge; it keeps the look, text and behaviour of a button.
class LevelButton : public Button {
 public:
  static constexpr Color FILL_COLOR = Palette::LEVEL_FILL;
  // From the right edge to the mark's centre.
  static constexpr float MARK_RIGHT_INSET = 22.0f;
  static constexpr std::array<ButtonLook, 4> FILLED_STATES = {ButtonLook::NORMAL, ButtonLook::HOVER,
                                                              ButtonLook::PRESSED, ButtonLook::HOVER_PRESSED};

  using Button::Button;

  // 1 for a win without a life lost, 1/2 with one, 1/3 with two, else 0.
  static float fill_fraction(int fails);
  void set_best_fails(int fails);
  void set_fill_fraction(float fraction);
  void set_won_without_hints(bool won);
  bool is_won_without_hints() const { return _won_without_hints; }

  void draw(Canvas& canvas) override;

 private:
  bool _won_without_hints = false;
};

}  // namespace gf
