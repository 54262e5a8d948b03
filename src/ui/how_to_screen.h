#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/play_model.h"
#include "platform/screen.h"

namespace gf {

class Button;
class GameArgs;
class GridView;
class Label;
class MarginBox;
class MenuView;
class PictureView;

// How to play, one card at a time over the backdrop: each card's title and
// lines beside the game's own board (shown, not played) and its picture
// preview. Back and Next turn the cards (so do Left and Right; Enter presses
// the focused button); Skip, Escape and Next on the last card (Done) leave,
// and the platform's back turns back or leaves from the first card. Leaving
// records the how-to as seen beside the statistics; the next screen follows.
class HowToScreen : public Screen {
 public:
  static constexpr const char* DEMO_CARD_PREFIX = "--demo-how-to=";
  static constexpr const char* NEXT_TEXT = "Next";
  static constexpr const char* DONE_TEXT = "Done";
  static constexpr const char* STEP_FORMAT = "%d / %d";
  static constexpr float CENTER_MARGIN = 36.0f;
  static constexpr float BUTTON_SPACING = 12.0f;
  // 16 CSS px on a phone 390 px wide, where 720 content px span the width:
  // 16 * 720 / 390 = 29.5.
  static constexpr int PORTRAIT_MIN_FONT_SIZE = 30;

  // What the how-to's parts measure in one layout. The board's room fits
  // the 5 x 5 board with its clue margins (6.7 x 6.3 cells) to whole pixels.
  struct Sizes {
    int title_font;
    int text_font;
    int step_font;
    int button_font;
    Vec2 board;
    Vec2 picture;
    float text_width;
    Vec2 button;
  };
  static constexpr Sizes LANDSCAPE{34, 24, 20, 22, {349, 328}, {120, 110}, 420, {150, 56}};
  static constexpr Sizes PORTRAIT{44, 32, 30, 32, {592, 560}, {150, 120}, 592, {184, 64}};

  using NextScreenFactory = std::function<std::unique_ptr<Screen>()>;

  // The card "--demo-how-to=" names (counted from 1), as an index; nothing
  // without a number or for one past the cards.
  static std::optional<int> demo_card(const GameArgs& args);

  explicit HowToScreen(NextScreenFactory make_next, int first_card = 0);
  ~HowToScreen() override;

  void on_entered() override;

  // Indices past either end are clamped.
  void show_card(int index);
  void previous();
  // On the last card: finish().
  void next();
  // Records the how-to as seen and opens the next screen; once.
  void finish();

  // --- Looking inside, for tests ------------------------------------------------------
  int current_card() const { return _card; }
  bool is_portrait() const { return _portrait; }
  Label& step_label() const { return *_step; }
  Button& back_button() const { return *_back; }
  Button& skip_button() const { return *_skip; }
  Button& next_button() const { return *_next; }
  GridView& board() const { return *_board; }
  PictureView& picture() const { return *_picture; }

 private:
  const Sizes& _sizes() const { return _portrait ? PORTRAIT : LANDSCAPE; }
  void _build();
  void _add_heading(Element& parent);
  void _add_board(Element& parent);
  void _add_lines(Element& parent);
  void _add_buttons(Element& parent);
  // The lines keep the room of the card that needs most, so the card does
  // not change size from card to card.
  void _reserve_line_room();
  void _show_texts(int index);

  NextScreenFactory _make_next;
  bool _portrait = false;
  int _card = 0;
  bool _started = false;
  bool _leaving = false;
  PlayModel _play;
  MarginBox* _center = nullptr;
  MenuView* _card_view = nullptr;
  Label* _step = nullptr;
  Label* _title = nullptr;
  Element* _line_box = nullptr;
  std::vector<Label*> _lines;
  GridView* _board = nullptr;
  PictureView* _picture = nullptr;
  Button* _back = nullptr;
  Button* _skip = nullptr;
  Button* _next = nullptr;
};

}  // namespace gf
