#pragma once

#include <string>

#include "core/event.h"
#include "look/palette.h"
#include "platform/box_container.h"

namespace gf {

class Button;
class Label;
class MarginBox;

// The line under the mode bar that says why the shown hint holds, in words
// that wrap rather than run off the screen; with a hint that offers a safe
// cell, a "Reveal" button beside the words. Empty, it keeps the height of its
// lines of words (one, or two in portrait) so the board does not move when a
// hint comes or goes; only the button, on a landscape screen, makes it taller.
class HintLine : public HBox {
 public:
  static constexpr int FONT_SIZE = 20;
  // 16 pixels of a 390-pixel-wide phone's page, from the portrait base width.
  static constexpr int PORTRAIT_FONT_SIZE = 30;
  static constexpr const char* REVEAL_TEXT = "Reveal";
  static constexpr float LINE_HEIGHT_SCALE = 1.35f;
  static constexpr Color BACKING_COLOR = Palette::NAVY_DEEP.with_alpha(0.92f);

  explicit HintLine(std::string name = "HintLine");

  Event<> reveal_requested;

  // The words of a hint; `offers_reveal` shows the Reveal button.
  void show(const std::string& text, bool offers_reveal);
  void clear();
  void use_portrait_layout(float button_min_h);

  const std::string& text() const;
  bool offers_reveal() const;
  Label& label() const { return *_label; }
  Button& reveal_button() const { return *_reveal_button; }

  // A dark backing behind the words, so they read over the backdrop.
  void draw(Canvas& canvas) override;

 private:
  void _fit_words();
  void _keep_lines(int lines);

  MarginBox* _pad;
  Label* _label;
  Button* _reveal_button;
};

}  // namespace gf
