#pragma once

#include <memory>
#include <string>

#include "platform/element.h"

namespace gf {

class Font;

// The game's name as a neon sign: bold letters with a glow and a cyan and
// magenta split, as if the signal were slightly out of step.
class MenuLogo : public Element {
 public:
  static constexpr const char* TEXT = "GLITCHFIELD";
  static constexpr const char* BOLD_FONT_PATH = "fonts/Play-Bold.ttf";
  static constexpr int FONT_SIZE = 72;
  static constexpr int PORTRAIT_FONT_SIZE = 80;
  static constexpr float SPLIT = 3.0f;

  explicit MenuLogo(std::string name = "Logo");

  void set_font_size(int pixel_size);
  void draw(Canvas& canvas) override;

 protected:
  Vec2 compute_least_size() const override;

 private:
  const Font* _font() const;

  std::shared_ptr<Font> _bold;
  int _font_size = FONT_SIZE;
};

}  // namespace gf
