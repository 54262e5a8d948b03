#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/board_viewport.h"
#include "core/cell_coord.h"
#include "core/color.h"
#include "core/event.h"
#include "core/hint_finder.h"
#include "core/play_model.h"
#include "look/palette.h"
#include "platform/animation.h"
#include "platform/element.h"

namespace gf {

class Button;
class Font;
class Grid;
class HackMap;
class Screen;

// The interactive board: clue margins and cells, drawn by the view itself,
// and the player's presses on them. It shows a play model (the caller's) and
// passes the presses to it as moves; the model keeps the state and the rules,
// the board raises an event for each move taken and the play screen decides
// what follows.
//
// Mouse: the left button applies the current mode to the cell it presses;
// the right (or middle) button takes the secondary action: it toggles the
// flag of a covered cell whatever the mode, and on a cleared cell it chords
// (core/chord_move.h). A press on a cell is consumed, one on the margins
// passes on.
//
// Touch (the pointer events SDL makes from a finger are left alone): a tap
// applies the mode when the finger lifts on the cell it landed on; sliding
// off that cell cancels it. Held LONG_PRESS_SECONDS on a covered cell, a
// finger toggles its flag instead, while a ring fills around it; the lift
// then does nothing. A second finger anywhere on the screen cancels the
// press, no press starts while another finger is down (by SDL's count, so a
// lift the board never saw cannot hold it back), and a finger landing off the
// cells does nothing.
//
// Keyboard, for players without a mouse: the board takes the focus by Tab
// or by a press. While it has the focus, the arrow keys move a cell cursor
// (and are consumed, so they do not move the focus away; a pad's arrow at
// the board's edge is not, so the pad reaches the buttons), Enter applies the
// current mode to the cursor's cell and Space (a pad's X) takes the secondary
// action. Without the focus the board leaves every key to the buttons.
//
// Zoom, where it is offered (on phones) and the fitted cells would be
// smaller than MIN_CELL_CSS_PX: two fingers pinch the board larger or
// smaller and drag it, and the zoom button in the clues' corner zooms in
// round the cursor's cell or back out, for one hand (it is lit while zoomed
// in). The clues stay pinned beside the rows and above the columns the
// window shows, and the window follows the cursor and a shown hint. The end
// of a play shows the whole board again.
class GridView : public Element {
 public:
  enum class Mode { CLEAR, FLAG };
  enum class CellState { HIDDEN, CLEARED, FLAGGED };
  enum class RevealPhase { NONE, DISSOLVE, FINAL };
  using ColorProvider = std::function<Color(CellCoord)>;

  // Layout, in cells.
  static constexpr double CLUE_UNIT_W = 0.5;
  static constexpr double CLUE_UNIT_H = 0.55;
  static constexpr double CLUE_PAD = 0.2;
  static constexpr float MIN_CELL_SIZE = 8.0f;
  static constexpr double REVEAL_DISSOLVE_SECONDS = 1.2;
  static constexpr double REVEAL_FADE_SECONDS = 0.5;
  // A finger held this long flags instead of tapping.
  static constexpr double LONG_PRESS_SECONDS = 0.4;
  // Zoomed in, cells are at least this large on the page and the clues'
  // digits at least this tall (Play's digits stand DIGIT_HEIGHT_EM high).
  static constexpr float MIN_CELL_CSS_PX = 40.0f;
  static constexpr float MIN_CLUE_DIGIT_CSS_PX = 11.0f;
  static constexpr float DIGIT_HEIGHT_EM = 0.65f;
  static constexpr float CLUE_FONT_SCALE = 0.36f;
  // Between the zoom button and the cells' corner.
  static constexpr float ZOOM_BUTTON_GAP = 6.0f;
  static constexpr const char* ZOOM_TEXT = "Zoom";

  // Colours of play.
  static constexpr Color COLOR_BG = Color::rgba(0.05f, 0.01f, 0.13f, 0.92f);
  static constexpr Color COLOR_BG_SOLID = COLOR_BG.with_alpha(1.0f);
  static constexpr Color COLOR_HIDDEN = Palette::VIOLET_DARK;
  static constexpr Color COLOR_CLEARED = Palette::LILAC;
  static constexpr Color COLOR_MINE = Color::from_hex(0x5a0a3c);
  static constexpr Color COLOR_MINE_SYMBOL = Color::from_hex(0xff3b3b);
  static constexpr Color COLOR_FLAG = Palette::ORANGE;
  static constexpr Color COLOR_LINE = Palette::CYAN;
  static constexpr Color COLOR_CLUE = Palette::CYAN;
  static constexpr Color COLOR_COUNT = Palette::NAVY_DEEP;
  static constexpr Color COLOR_HACKED = Palette::MAGENTA;
  static constexpr Color COLOR_MINE_CROSS = Palette::LILAC;
  // A finished clue: half as bright, still readable over the scenery's
  // brightest (a finished count's ink is CellInk's).
  static constexpr Color COLOR_CLUE_FINISHED = COLOR_CLUE.darkened(0.3f);
  // Laid under a cell's mark where its fill is too close to the mark's ink
  // (ui/cell_ink.h): counts on a light one, the bright marks on a dark one.
  static constexpr Color COLOR_LIGHT_PLATE = Palette::LILAC.with_alpha(0.9f);
  static constexpr Color COLOR_DARK_PLATE = Palette::NAVY_DEEP;
  // The keyboard cursor's ring: a bright band outside the cell between a dark
  // one inside it and a dark line outside, so it stands out on any fill. The shown hint's yellow
  // frames have the same dark band inside them.
  static constexpr Color COLOR_CURSOR = Palette::SUN_YELLOW;
  static constexpr Color COLOR_RING_DARK = Palette::NAVY_DEEP;
  static constexpr std::array<float, 3> GLOW_ALPHAS = {0.22f, 0.12f, 0.06f};

  // The ring of a held finger, round the cell and wider than a fingertip; it
  // shows once a quarter of the long press has passed, so taps draw none.
  static constexpr Color COLOR_PRESS_RING = COLOR_FLAG;
  static constexpr Color COLOR_PRESS_TRACK = COLOR_BG_SOLID.with_alpha(0.75f);
  static constexpr float PRESS_RING_SHOWN_FROM = 0.25f;
  static constexpr float PRESS_RING_RADIUS_CELLS = 0.8f;
  static constexpr float PRESS_RING_MIN_RADIUS = 26.0f;
  static constexpr float PRESS_RING_WIDTH = 6.0f;

  // A shown hint: its premise framed (two-tone) and washed, a concluded mine
  // ringed and crossed, a concluded safe cell ringed with a dot.
  static constexpr Color COLOR_HINT_PREMISE = Palette::SUN_YELLOW;
  static constexpr float HINT_PREMISE_WASH_ALPHA = 0.16f;
  static constexpr Color COLOR_HINT_MINE = Palette::PINK;
  static constexpr Color COLOR_HINT_SAFE = Color::from_hex(0x39ff88);

  // Blast scars: each damaged cell is cut into 6 x 6 sub-pixels.
  static constexpr int DAMAGE_PIXELS = 6;
  static constexpr int DAMAGE_HOLE_EDGE_PCT = 55;
  static constexpr int DAMAGE_HOLE_INNER_PCT = 22;
  static constexpr int DAMAGE_DEBRIS_PCT = 35;
  static constexpr int DAMAGE_SCORCH_PCT = 30;
  static constexpr Color COLOR_HOLE = Color::rgba(0.02f, 0.0f, 0.06f, 1.0f);
  static constexpr Color COLOR_SCORCH = COLOR_HOLE.with_alpha(0.55f);
  static constexpr std::uint8_t PX_INTACT = 0;
  static constexpr std::uint8_t PX_HOLE = 1;
  static constexpr std::uint8_t PX_SCORCH = 2;
  static constexpr std::uint8_t PX_DEBRIS = 3;
  using DamageMask = std::array<std::uint8_t, DAMAGE_PIXELS * DAMAGE_PIXELS>;

  // The end-of-game dissolve and the final picture.
  static constexpr int REVEAL_BLOCKS_PER_CELL = 4;
  static constexpr float REVEAL_AREA_MARGIN = 4.0f;
  static constexpr int FINAL_HASH_SALT = 101;
  static constexpr int FINAL_KEEP_PCT = 22;
  static constexpr int FINAL_SCORCH_PCT = 40;
  static constexpr float FINAL_SCORCH_DARKEN = 0.55f;
  static constexpr int FINAL_DISPLACED_PCT = 12;
  static constexpr float FINAL_DISPLACED_DARKEN = 0.3f;
  static constexpr float FINAL_FRAME_WIDTH = 2.0f;
  static constexpr float FINAL_FRAME_ALPHA = 0.8f;
  // The final board after a loss: mines never cleared, the exploded ones
  // (which cost the lives) ringed, flags on safe cells struck through.
  static constexpr Color COLOR_FATAL = Palette::SUN_YELLOW;
  static constexpr Color COLOR_WRONG_FLAG = Palette::MAGENTA;

  GridView();
  ~GridView() override;

  // --- Set by the play screen -------------------------------------------------
  // Seed text of the hacked glyphs (the puzzle's path as the screen holds it).
  std::string level_id;
  // Fill of a cleared safe cell; LILAC when unset.
  ColorProvider cleared_color_provider;
  // Colour of a cell in the final picture; LILAC when unset, skipped at alpha 0.
  ColorProvider final_color_provider;

  // The hacked clues (owned by the caller, or nullptr). With a grid set up,
  // rebuilds the clue texts and the layout at once.
  void set_hacks(const HackMap* hacks);
  const HackMap* hacks() const { return _hacks; }
  // Room kept free around the fitted board, in pixels.
  void set_fit_padding(float padding);
  float fit_padding() const { return _fit_padding; }
  // Reserves a blank margin on the right as wide as the row clues, so the
  // cells stand in the horizontal middle.
  void set_mirror_clue_margin(bool mirror);
  bool mirror_clue_margin() const { return _mirror_clue_margin; }
  // Keeps `width` pixels free right of the board for something the caller
  // places there; the board and that room stand centred together.
  void set_side_room(float width);
  float side_room() const { return _side_room; }
  // The cell size the board would take in an area of `area` with `side_room`
  // and `padding` kept free; the current one without a grid.
  float fitted_cell_size(Vec2 area, float side_room, float padding) const;
  // Dims the clues and counts the player has finished (core/finished_clues.h); on by default.
  void set_mark_finished(bool mark) { _mark_finished = mark; }
  // Scales the clues and counts (1 is the game's own size); the clue margins
  // grow with them, so the cells get smaller.
  void set_text_scale(float scale);
  float text_scale() const { return _text_scale; }
  // Whether small cells may be zoomed; on by default on phones and in the portrait layout.
  void set_zoom_offered(bool offered);

  // --- Operations -------------------------------------------------------------
  // Shows the model's play (the model is the caller's); a finger's pending press is dropped.
  void setup(PlayModel& model);
  void set_mode(Mode mode) { _mode = mode; }
  Mode mode() const { return _mode; }
  // Disabling also drops a finger's pending press.
  void set_input_enabled(bool enabled);
  bool is_input_enabled() const { return _input_enabled; }
  // HIDDEN before setup or off the board; an exploded mine is CLEARED.
  // Inline: every repaint asks for each cell a few times.
  CellState get_cell_state(CellCoord cell) const {
    switch (_model ? _model->cell(cell) : PlayModel::CellState::HIDDEN) {
      case PlayModel::CellState::HIDDEN: return CellState::HIDDEN;
      case PlayModel::CellState::FLAGGED: return CellState::FLAGGED;
      case PlayModel::CellState::CLEARED:
      case PlayModel::CellState::EXPLODED: return CellState::CLEARED;
    }
    return CellState::HIDDEN;
  }
  void apply_mode_to_cell(CellCoord cell);
  void clear_cell(CellCoord cell);
  void toggle_flag(CellCoord cell);
  // Clears the neighbours ChordMove names, one by one as clear_cell does,
  // stopping after the first detonation.
  void chord(CellCoord cell);
  // Stops a reveal, restarts the model's play (hiding every cell; nothing
  // changes when its owner has just restarted it) and enables input.
  void reset();
  void play_win_reveal(bool reduce_motion, bool only_cleared = false);
  // The board as a finished reveal leaves it, at once (an ended play taken
  // up by a new screen).
  void show_revealed(bool only_cleared);
  // Once the reveal has finished: the final board in place of the picture,
  // or the picture again. A reset shows the picture.
  void show_final_board(bool shown);
  bool is_final_board_shown() const { return _final_board_shown; }
  // A hint drawn over the play until it is cleared (or the board resets);
  // the board only shows it, the moves stay the player's.
  void show_hint(const Hint& hint);
  void clear_hint();
  const std::optional<Hint>& shown_hint() const { return _shown_hint; }
  // Small cells may be zoomed now: offered, and a play going on.
  bool can_zoom() const;
  bool is_zoomed() const { return _viewport.is_zoomed(); }
  // In to the zoomed size round the cursor's cell, or back out to the whole board.
  void toggle_zoom();
  // Zooms in with `board` (in cells from the board's corner) in the middle,
  // where the board can zoom: now, or at its first layout if it has none yet.
  void zoom_in_round(BoardViewport::Point board);
  // The board point in the middle of the cells shown.
  BoardViewport::Point shown_middle() const { return _shown_middle(); }
  const BoardViewport& viewport() const { return _viewport; }
  Button& zoom_button() const { return *_zoom_button; }

  // Screen rectangles of the cell block (zoomed in, of the window the cells
  // show through) and of the final picture; the control's own without a grid.
  Rect get_cell_rect_global() const;
  // Where a cell's centre stands on the screen, zoomed or not.
  Vec2 cell_centre_global(CellCoord cell) const;
  Rect get_picture_rect_global() const;
  // The final picture stands this much above the cells' place, to leave
  // room under it; 0 by default.
  void set_picture_lift(float lift);

  // --- Queries of the layout and the reveal -----------------------------------
  float cell_size() const { return _cell_size; }
  // Top-left corner of the cell block in the control's own coordinates.
  Vec2 origin() const { return _origin; }
  // Top-left corner of the final picture in the control's own coordinates.
  Vec2 picture_origin() const;
  RevealPhase reveal_phase() const { return _reveal_phase; }
  float reveal_progress() const { return _reveal_progress; }
  // The keyboard's cell; shown while the board has the focus.
  CellCoord cursor() const { return _cursor; }
  // The cell a finger holds while its tap or long press may still come.
  std::optional<CellCoord> pressed_cell() const;

  // --- Events -------------------------------------------------------------------
  Event<CellCoord, int> cell_cleared;  // a safe cell and its mine neighbours
  Event<CellCoord> mine_detonated;
  Event<CellCoord, bool> cell_flag_toggled;
  Event<> layout_changed;
  Event<> win_reveal_finished;

  // --- Element ------------------------------------------------------------------
  void draw(Canvas& canvas) override;
  void on_pointer(InputEvent& event) override;
  void on_key(InputEvent& event) override;
  void on_focus_changed(bool focused) override;

 private:
  friend struct GridViewProbe;
  // What a sub-pixel of a broken final-picture cell shows.
  enum class BrokenPixel { MISSING, KEPT, SCORCHED, FRAGMENT };
  // The clues of one axis: every line's entries and whether it is hacked,
  // and the most entries of any line.
  struct ClueLines {
    std::vector<std::vector<std::string>> entries;
    std::vector<bool> hacked;
    std::size_t longest = 0;
  };
  using LineClue = Grid::Clue (Grid::*)(int) const;
  using LineHacked = bool (HackMap::*)(int) const;

  // The model's grid; nullptr before setup.
  const Grid* _grid() const { return _model ? _model->grid() : nullptr; }
  bool _is_on_board(CellCoord cell) const;
  int _index(CellCoord cell) const;
  // The entries are decimal numbers, or glyphs on a line `hacking` hides.
  ClueLines _clue_lines(const char* axis, int count, LineClue clue_of, LineHacked is_hacked,
                        const HackMap* hacking) const;
  void _rebuild_clues();
  std::vector<std::string> _glyph_list(const char* axis, int index, int count) const;
  std::string _cell_glyph_key(CellCoord cell) const;
  void _layout();
  // The cell size that zooming in reaches from `fit_cell`: no larger where zoom is not offered or not needed.
  float _zoomed_cell_size(float fit_cell) const;
  // Lays the board out at the viewport's cell size: fitted as ever, or zoomed in.
  void _place_cells();
  void _place_fitted();
  // The window the cells show through at a zoomed cell size, in the control.
  Rect _zoomed_window(float cell) const;
  // Zooms to `cell` with the board point under `at`, in the control's
  // coordinates (the window's middle when none).
  void _zoom_to(float cell, BoardViewport::Point board, std::optional<Vec2> at);
  // Scrolls as little as shows the cells, while zoomed in.
  void _keep_in_view(BoardViewport::CellSpan span);
  void _place_zoom_button();
  // The board point at the middle of what is shown.
  BoardViewport::Point _shown_middle() const;
  // The board's extent in cells, its clue margins included.
  double _fit_columns() const;
  double _fit_rows() const;
  void _stop_reveal();
  void _finish_reveal();
  // False when the cursor stands at the board's edge that way.
  bool _move_cursor(int dx, int dy);

  // Input (board_input.cpp).
  // The cell under a screen point, if any.
  std::optional<CellCoord> _cell_at(Vec2 screen_point) const;
  // The flag key's action: a covered cell's flag, a cleared cell's chord.
  void _secondary_action(CellCoord cell);
  void _on_mouse(InputEvent& event);
  void _on_touch(InputEvent& event);
  void _start_press(int finger, CellCoord cell);
  void _end_press();
  void _long_press();
  void _draw_press_ring(Canvas& canvas);
  // Fingers that landed on the board, and the pinch two of them make.
  void _track_finger(const InputEvent& event);
  void _on_watched_touch(InputEvent& event);
  void _start_pinch();
  void _follow_pinch();
  void _stop_tracking();

  // Board drawing.
  const Font* _font() const;
  int _clue_font_size() const;
  int _number_font_size() const;
  Rect _cell_square(CellCoord cell) const;
  Color _cell_fill(CellCoord cell) const;
  const HackMap& _shown_hacks() const;
  // The clues, the cells and the scars, as the play and the final board share them.
  void _draw_play(Canvas& canvas);
  // Zoomed in, what `draw` draws stays inside `clip`.
  void _push_zoom_clip(Canvas& canvas, const Rect& clip) const;
  void _pop_zoom_clip(Canvas& canvas) const;
  void _draw_row_clues(Canvas& canvas, const Font& font);
  void _draw_column_clues(Canvas& canvas, const Font& font);
  void _draw_row_clue(Canvas& canvas, const Font& font, const Rect& box, const std::vector<std::string>& entries,
                      const Color& color);
  std::vector<Color> _draw_cell_fills(Canvas& canvas);
  void _draw_cell_decorations(Canvas& canvas, const Font* font, const std::vector<Color>& fills);
  float _stroke_width() const;
  void _draw_cleared_mine(Canvas& canvas, const Rect& square, const Color& fill);
  void _draw_cleared_safe(Canvas& canvas, const Font* font, CellCoord cell, const Rect& square, const Color& fill);
  void _draw_covered(Canvas& canvas, bool flagged, const Rect& square, const Color& fill);
  void _draw_flag(Canvas& canvas, const Rect& square, const Color& fill);
  void _draw_cursor(Canvas& canvas);
  static void _draw_glow(Canvas& canvas, const Rect& rect, const Color& color);
  // The square's two diagonals, `m` in from its corners on either axis.
  static void _draw_cross(Canvas& canvas, const Rect& square, float m, const Color& color, float width);

  // The shown hint's drawing (hint_drawing.cpp).
  void _draw_shown_hint(Canvas& canvas);
  void _draw_hint_marks(Canvas& canvas, const Hint& hint);
  Rect _hint_premise_frame(const Hint& hint) const;
  // The premise's yellow outline `width` thick with a thin dark band inside.
  static void _draw_two_tone_frame(Canvas& canvas, const Rect& frame, float width);
  // The glowing ring inside the cell that marks a concluded cell; returns it.
  Rect _draw_hint_ring(Canvas& canvas, CellCoord cell, const Color& color);
  void _draw_hint_mine(Canvas& canvas, CellCoord cell);
  void _draw_hint_safe(Canvas& canvas, CellCoord cell);
  static void _draw_centred_text(Canvas& canvas, const Font& font, int size, const Rect& box, std::string_view text,
                                 const Color& color);
  static void _draw_glow_text(Canvas& canvas, const Font& font, int size, const Rect& box, std::string_view text,
                              const Color& color);

  // Damage and reveal drawing.
  static std::int64_t _pixel_hash(std::int64_t x, std::int64_t y, std::int64_t i, std::int64_t j);
  static DamageMask _compute_damage_mask(CellCoord cell);
  static float _dissolve_threshold(int bx, int by);
  static BrokenPixel _broken_pixel(CellCoord cell, int i, int j);
  static Vec2 _fragment_offset(int i, int j, float px);
  const DamageMask& _damage_mask(CellCoord cell);
  void _draw_damage(Canvas& canvas, CellCoord cell, const Color& fill);
  void _draw_dissolve(Canvas& canvas);
  Rect _dissolve_area() const;
  void _draw_final_picture(Canvas& canvas);
  void _draw_broken_cell(Canvas& canvas, CellCoord cell, const Rect& square, const Color& color);

  // The final board (final_board_drawing.cpp).
  void _draw_final_board(Canvas& canvas);
  void _draw_final_mark(Canvas& canvas, CellCoord cell, const Rect& square);
  void _draw_hidden_mine(Canvas& canvas, const Rect& square);

  PlayModel* _model = nullptr;
  const HackMap* _hacks = nullptr;
  Mode _mode = Mode::CLEAR;
  bool _input_enabled = true;
  float _fit_padding = 0.0f;
  bool _mirror_clue_margin = false;
  float _side_room = 0.0f;
  float _picture_lift = 0.0f;
  bool _mark_finished = true;
  float _text_scale = 1.0f;

  float _cell_size = MIN_CELL_SIZE;
  Vec2 _origin;
  // The cells shown: the whole cell block, or zoomed in the window they show through.
  Rect _view;
  BoardViewport _viewport;
  std::optional<BoardViewport::Point> _zoom_at_layout;
  bool _zoom_offered = false;
  Button* _zoom_button = nullptr;
  // Reckoned once a layout: a pinch lays the cells out again at every move.
  Vec2 _zoom_button_size;

  // Each line's clue entries, drawn one by one.
  std::vector<std::vector<std::string>> _row_clue_entries;
  std::vector<std::vector<std::string>> _column_clue_entries;
  std::vector<bool> _row_hacked;
  std::vector<bool> _col_hacked;
  std::map<CellCoord, std::string> _cell_glyphs;
  // The most entries of a row's and of a column's clue.
  std::size_t _longest_row_clue = 0;
  std::size_t _longest_column_clue = 0;
  // Kept in double so that the layout floors exactly where it should.
  double _clue_left_units = CLUE_PAD;
  double _clue_top_units = CLUE_PAD;

  RevealPhase _reveal_phase = RevealPhase::NONE;
  float _reveal_progress = 0.0f;
  bool _reveal_reduce_motion = false;
  bool _reveal_only_cleared = false;
  bool _final_board_shown = false;
  AnimationGroup _reveal_animation;

  std::map<CellCoord, DamageMask> _damage_masks;
  std::optional<Hint> _shown_hint;
  CellCoord _cursor;
  // The cursor shows once the keyboard is used, not after a pointer press.
  bool _cursor_shown = false;

  // A finger on a cell whose tap or long press may still come.
  struct FingerPress {
    int finger = 0;
    CellCoord cell;
  };
  // The screen's touches, every one of them, while a finger that landed on
  // the board is down; stops with the last of them or the board.
  class FingerWatch {
   public:
    FingerWatch() = default;
    ~FingerWatch() { stop(); }
    FingerWatch(const FingerWatch&) = delete;
    FingerWatch& operator=(const FingerWatch&) = delete;
    void start(Screen& screen, std::function<void(InputEvent&)> listener);
    void stop();

   private:
    Screen* _screen = nullptr;
    std::weak_ptr<void> _screen_alive;
    std::uint64_t _listener = 0;
  };
  std::optional<FingerPress> _press;
  // The fingers down since one landed on the board (two at most), in the control's coordinates.
  struct TrackedFinger {
    int finger = 0;
    Vec2 at;
  };
  std::vector<TrackedFinger> _fingers;
  // Two fingers zooming and dragging: the board point under their middle and their spread when they landed.
  struct Pinch {
    BoardViewport::Point board;
    float spread = 0.0f;
    float cell = 0.0f;
  };
  std::optional<Pinch> _pinch;
  float _press_progress = 0.0f;
  AnimationGroup _press_animation;
  FingerWatch _finger_watch;
};

}  // namespace gf
