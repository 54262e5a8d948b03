/*
 * Works out where the board's cells, clue margins and zoom button stand, hands moves to the play
 * model and runs the reveal at the end of a play. Clue texts are built once by _rebuild_clues and
 * kept. Then _layout derives the margins from the longest clues, the fitted cell size from the
 * margins, and the place of the cells from both. Fitted or zoomed, a layout ends in _place_cells,
 * which sets the cell size, origin and view rectangle the other methods read, and raises
 * layout_changed. The reveal phase and the input switch together decide whether zooming in is
 * possible.
 */
#include "ui/grid_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/grid.h"
#include "core/hack_map.h"
#include "core/text_rules.h"
#include "look/glitch_text.h"
#include "platform/button.h"
#include "ui/mobile_layout.h"

namespace gf {

namespace {

// The zoom button: as large as its text needs, and never under a touch target.
Vec2 zoom_button_size(const Button& button) {
  const float least = MobileLayout::touch_min_h();
  return {std::max(button.least_size().x, least), std::max(button.least_size().y, least)};
}

std::vector<std::string> decimal_entries(const Grid::Clue& clue) {
  std::vector<std::string> entries;
  for (int run : clue) entries.push_back(std::to_string(run));
  return entries;
}

}  // namespace

GridView::GridView() : Element("GridView") {
  pointer_filter = PointerFilter::PASS;
  focus_mode = FocusMode::ALL;
  // Only a new size needs a new layout; the tree's per-frame layout pass
  // must not raise layout_changed again and again.
  resized.subscribe([this] { _layout(); });
  _zoom_offered = MobileLayout::shape() != MobileLayout::Shape::DESKTOP;
  _zoom_button = &add<Button>("ZoomButton", ZOOM_TEXT);
  _zoom_button->set_visible(false);
  _zoom_button->pressed.subscribe([this] { toggle_zoom(); });
}

GridView::~GridView() = default;

// Keeps the pointer but copies the hacked lines and glyphs into the view's own lists, so a map
// changed later shows nothing new until this is called again. Without a grid the pointer just
// waits for setup.
void GridView::set_hacks(const HackMap* hacks) {
  _hacks = hacks;
  if (!_grid()) return;
  _rebuild_clues();
  _layout();
  request_repaint();
}

void GridView::set_fit_padding(float padding) {
  _fit_padding = padding;
  _layout();
  request_repaint();
}

void GridView::set_mirror_clue_margin(bool mirror) {
  _mirror_clue_margin = mirror;
  _layout();
  request_repaint();
}

void GridView::set_side_room(float width) {
  const float kept = std::max(width, 0.0f);
  if (kept == _side_room) return;
  _side_room = kept;
  _layout();
  request_repaint();
}

// Starts on a new model with cached texts and layout rebuilt, so level_id has to be set before
// this for the glyphs to follow it. The reveal, the shown hint and the input switch stay as they
// are; reset() is what clears those.
void GridView::setup(PlayModel& model) {
  // A finger held on the last play's cell must not act on this one.
  _end_press();
  _stop_tracking();
  _model = &model;
  _cursor = {};
  // An empty viewport makes _layout build a fresh fitted one instead of refitting the last play's
  // zoom.
  _viewport = {};
  _rebuild_clues();
  _layout();
  request_repaint();
}

bool GridView::_is_on_board(CellCoord cell) const { return _grid() && _grid()->is_in_bounds(cell.x, cell.y); }

// Row by row: on a board 10 wide, cell {3, 2} has index 2 * 10 + 3 = 23. Needs a grid and a cell
// on the board, for nothing is checked here.
int GridView::_index(CellCoord cell) const { return cell.y * _grid()->width() + cell.x; }

void GridView::apply_mode_to_cell(CellCoord cell) {
  if (_mode == Mode::CLEAR) {
    clear_cell(cell);
  } else {
    toggle_flag(cell);
  }
}

void GridView::clear_cell(CellCoord cell) {
  if (!_input_enabled || !_model) return;
  const PlayModel::ClearOutcome outcome = _model->clear(cell);
  // A refused move changes nothing, so it neither repaints nor raises an event.
  if (outcome == PlayModel::ClearOutcome::REFUSED) return;
  request_repaint();
  // The model has already taken the move when either event goes out, so a listener that asks for
  // the cell's state gets the new one.
  if (outcome == PlayModel::ClearOutcome::DETONATED) {
    mine_detonated.emit(cell);
  } else {
    cell_cleared.emit(cell, _grid()->neighbor_count(cell.x, cell.y));
  }
}

void GridView::toggle_flag(CellCoord cell) {
  if (!_input_enabled || !_model) return;
  const std::optional<bool> flagged = _model->toggle_flag(cell);
  // An empty answer means no flag was toggled; otherwise the value inside goes on to the
  // listeners.
  if (!flagged) return;
  request_repaint();
  cell_flag_toggled.emit(cell, *flagged);
}

// The reveal stops and input comes back before the zoom button is placed, because can_zoom reads
// both; placed earlier, the button would stay hidden. The viewport is left alone here, so cells
// need no new layout, yet layout_changed is still raised.
void GridView::reset() {
  _stop_reveal();
  _shown_hint.reset();
  _end_press();
  if (_model) _model->restart();
  _input_enabled = true;
  _place_zoom_button();
  request_repaint();
  layout_changed.emit();
}

// Zoomed in, the window moves to what the hint concludes, or else to its premise.
void GridView::show_hint(const Hint& hint) {
  _shown_hint = hint;
  std::vector<CellCoord> cells = hint.mines;
  cells.insert(cells.end(), hint.safes.begin(), hint.safes.end());
  if (cells.empty()) cells = hint.premise_cells;
  if (!cells.empty()) {
    // Columns and rows are searched apart, so the span is the box around all the cells and its
    // corners need not be cells of the hint: {2, 5} and {4, 1} give {2, 1} to {4, 5}.
    const auto [left, right] =
        std::minmax_element(cells.begin(), cells.end(), [](CellCoord a, CellCoord b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(cells.begin(), cells.end(), [](CellCoord a, CellCoord b) { return a.y < b.y; });
    _keep_in_view({{left->x, top->y}, {right->x, bottom->y}});
  }
  request_repaint();
}

void GridView::clear_hint() {
  if (!_shown_hint) return;
  _shown_hint.reset();
  request_repaint();
}

// --- Clue texts -----------------------------------------------------------------

std::vector<std::string> GridView::_glyph_list(const char* axis, int index, int count) const {
  std::vector<std::string> glyphs;
  // A clue without entries still gets one glyph, so a hacked line is never left blank.
  for (int slot = 0; slot < std::max(count, 1); ++slot) {
    // The key names the puzzle, axis, line and slot, so a rebuild asks for the same glyph at the
    // same place.
    const std::string key = format_text("%s|%s|%d|%d", level_id.c_str(), axis, index, slot);
    glyphs.push_back(GlitchText::glyph(GlitchText::hash_key(key)));
  }
  return glyphs;
}

std::string GridView::_cell_glyph_key(CellCoord cell) const {
  return format_text("%s|cell|%d,%d", level_id.c_str(), cell.x, cell.y);
}

// Serves rows and columns alike: the member pointers say which clue to fetch and which hacked test
// to ask. The longest count comes from the real clues, hacked or not, so hacking leaves the
// margins as wide as before.
GridView::ClueLines GridView::_clue_lines(const char* axis, int count, LineClue clue_of, LineHacked is_hacked,
                                          const HackMap* hacking) const {
  ClueLines lines;
  for (int index = 0; index < count; ++index) {
    const Grid::Clue clue = (_grid()->*clue_of)(index);
    const bool hacked = hacking && (hacking->*is_hacked)(index);
    lines.longest = std::max(lines.longest, clue.size());
    lines.hacked.push_back(hacked);
    lines.entries.push_back(hacked ? _glyph_list(axis, index, static_cast<int>(clue.size())) : decimal_entries(clue));
  }
  return lines;
}

void GridView::_rebuild_clues() {
  // An empty map counts as none, which spares the later steps a separate case.
  const HackMap* hacking = _hacks && !_hacks->is_empty() ? _hacks : nullptr;
  ClueLines rows = _clue_lines("row", _grid()->height(), &Grid::row_clue, &HackMap::is_row_hacked, hacking);
  ClueLines columns = _clue_lines("col", _grid()->width(), &Grid::column_clue, &HackMap::is_col_hacked, hacking);

  _row_clue_entries = std::move(rows.entries);
  _row_hacked = std::move(rows.hacked);
  _column_clue_entries = std::move(columns.entries);
  _col_hacked = std::move(columns.hacked);

  _cell_glyphs.clear();
  if (hacking) {
    for (const CellCoord& cell : hacking->cells) {
      _cell_glyphs[cell] = GlitchText::glyph(GlitchText::hash_key(_cell_glyph_key(cell)));
    }
  }

  // Still valid after the moves above, which took just the entries and hacked lists out of the two
  // structs.
  _longest_row_clue = rows.longest;
  _longest_column_clue = columns.longest;
}

void GridView::set_text_scale(float scale) {
  // Infinities and NaN fall back to 1 before the clamp, which cannot order a NaN; a scale of 3
  // becomes 2.
  const float kept = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
  if (kept == _text_scale) return;
  _text_scale = kept;
  _layout();
  request_repaint();
}

// --- Layout ------------------------------------------------------------------------

void GridView::_layout() {
  // Without a grid there is nothing to measure; setup calls this again once there is one.
  if (!_grid()) return;
  _zoom_button_size = zoom_button_size(*_zoom_button);
  const double scale = _text_scale;
  // A longest row clue of 4 entries at scale 1 takes 4 * 0.5 + 0.2 = 2.2 cells. Both margins must
  // be set before fitted_cell_size, which reads them through _fit_columns and _fit_rows.
  _clue_left_units = static_cast<double>(_longest_row_clue) * CLUE_UNIT_W * scale + CLUE_PAD;
  _clue_top_units = static_cast<double>(_longest_column_clue) * CLUE_UNIT_H * scale + CLUE_PAD;
  // Taken before the refit changes the viewport, so that a zoomed board can be put back round the
  // same point.
  const BoardViewport::Point middle = _shown_middle();
  const float fit = fitted_cell_size(size(), _side_room, _fit_padding);
  if (_viewport.fit_cell() == 0.0f) {
    _viewport = BoardViewport::fitted(_grid()->width(), _grid()->height(), fit, _zoomed_cell_size(fit));
  } else {
    _viewport.refit(fit, _zoomed_cell_size(fit));
  }
  // A zoom asked for before the board had a size is carried out here. The request is used up even
  // when zooming turns out to be impossible, so it cannot spring up at some later layout.
  if (_zoom_at_layout && size().x > 0.0f) {
    const BoardViewport::Point asked = *std::exchange(_zoom_at_layout, std::nullopt);
    if (can_zoom()) {
      _zoom_to(_viewport.zoomed_cell(), asked, std::nullopt);
      return;
    }
  }
  // The window may have changed its size with the control, so it is reckoned anew round the old
  // middle.
  if (_viewport.is_zoomed()) {
    _zoom_to(_viewport.cell(), middle, std::nullopt);
    return;
  }
  _place_cells();
}

float GridView::_zoomed_cell_size(float fit_cell) const {
  const float least = std::ceil(MobileLayout::css_to_base(MIN_CELL_CSS_PX));
  if (!_zoom_offered || fit_cell >= least) return fit_cell;
  // The font size at which a digit reaches its least height, then the cell that gives such a font.
  // With one base pixel to a CSS pixel and scale 1: 11 / 0.65 rounds up to 17, and 17 / 0.36 up to
  // 48, which beats the 40 for the cell itself. At scale 2 the digits need just 24, so 40 stands.
  const float digits_font = std::ceil(MobileLayout::css_to_base(MIN_CLUE_DIGIT_CSS_PX) / DIGIT_HEIGHT_EM);
  return std::max(least, std::ceil(digits_font / (CLUE_FONT_SCALE * _text_scale)));
}

void GridView::_place_cells() {
  if (_viewport.is_zoomed()) {
    const Rect window = _zoomed_window(_viewport.cell());
    const BoardViewport::Point scroll = _viewport.scroll();
    _cell_size = _viewport.cell();
    _view = window;
    // The origin is that of the whole board, so it may lie outside the window: a window at 60
    // scrolled by 100 puts it at -40.
    _origin = {window.x - scroll.x, window.y - scroll.y};
  } else {
    _place_fitted();
  }
  _place_zoom_button();
  request_repaint();
  layout_changed.emit();
}

void GridView::_place_fitted() {
  const double cell = _viewport.fit_cell();
  // Centres clues and cells together in what the side room leaves. With a width of 400, 10
  // columns, a margin of 2.2 and cells of 30, the block is 366 wide, its corner stands at 17 and
  // the cells start at 17 + 66 = 83.
  const double corner_x = std::floor((size().x - _side_room - _fit_columns() * cell) / 2.0);
  const double corner_y = std::floor((size().y - _fit_rows() * cell) / 2.0);
  _cell_size = static_cast<float>(cell);
  _origin = {static_cast<float>(corner_x + _clue_left_units * cell),
             static_cast<float>(corner_y + _clue_top_units * cell)};
  _view = {_origin.x, _origin.y, static_cast<float>(_grid()->width()) * _cell_size,
           static_cast<float>(_grid()->height()) * _cell_size};
  // Fitted, the window is the whole cell block, so _shown_middle gives the board's own middle.
  _viewport.set_cell(_cell_size, {_view.w, _view.h});
}

// On an axis where the clues and cells fit, they stand centred as when fitted;
// where they do not, the clues keep their margin at the start and the cells
// fill the rest. The clues' corner keeps room for the zoom button.
Rect GridView::_zoomed_window(float cell) const {
  const Vec2 corner = _zoom_button_size + Vec2{ZOOM_BUTTON_GAP, ZOOM_BUTTON_GAP};
  const auto c = static_cast<double>(cell);
  // The window's start on whole pixels, so that the cells the scroll puts there line up with its edge.
  const auto place = [](double length, double padding, double before, double after, double cells) {
    const double room = length - 2.0 * padding;
    // Everything fits: in a length of 400 without padding, a margin of 100 and cells of 200 leave
    // 100 over, so the cells start at 50 + 100 = 150.
    if (before + cells + after <= room) {
      return std::pair{std::ceil(std::floor((length - before - cells - after) / 2.0) + before), cells};
    }
    // Too long to fit: the window runs from the margin to the far padding, and the mirrored margin
    // is given up for more cells. A length of 400, padding 10 and margin 88.5 start it at 99, 291
    // long.
    const double start = std::ceil(padding + before);
    return std::pair{start, length - padding - start};
  };
  const double left = std::max(_clue_left_units * c, static_cast<double>(corner.x));
  const double top = std::max(_clue_top_units * c, static_cast<double>(corner.y));
  const auto [x, w] =
      place(size().x - _side_room, _fit_padding, left, _mirror_clue_margin ? left : 0.0, _grid()->width() * c);
  const auto [y, h] = place(size().y, _fit_padding, top, 0.0, _grid()->height() * c);
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::max(w, 1.0)),
          static_cast<float>(std::max(h, 1.0))};
}

void GridView::_zoom_to(float cell, BoardViewport::Point board, std::optional<Vec2> at) {
  const float kept = _viewport.clamped(cell);
  // At or below the fitted size the board is simply whole again, and the point to hold no longer
  // matters.
  if (kept <= _viewport.fit_cell()) {
    _viewport.set_cell(kept, {});
    _place_cells();
    return;
  }
  const Rect window = _zoomed_window(kept);
  // The new cell size and window go in before hold, which has to place the board point within
  // them.
  _viewport.set_cell(kept, {window.w, window.h});
  const Vec2 point = at ? *at - window.position() : window.size() * 0.5f;
  _viewport.hold(board, {point.x, point.y});
  _place_cells();
}

void GridView::_keep_in_view(BoardViewport::CellSpan span) {
  if (!_viewport.is_zoomed()) return;
  _viewport.keep_in_view(span);
  _place_cells();
}

BoardViewport::Point GridView::_shown_middle() const {
  return _viewport.board_point({_viewport.window().x / 2.0f, _viewport.window().y / 2.0f});
}

// Guards zooming in and the button's showing. Zooming out does not ask it, so a board can be made
// whole after input is off.
bool GridView::can_zoom() const {
  return _model && _viewport.can_zoom() && _input_enabled && _reveal_phase == RevealPhase::NONE;
}

void GridView::set_zoom_offered(bool offered) {
  if (offered == _zoom_offered) return;
  _zoom_offered = offered;
  _layout();
}

void GridView::toggle_zoom() {
  if (_viewport.is_zoomed()) {
    _zoom_to(_viewport.fit_cell(), {}, std::nullopt);
  } else if (can_zoom()) {
    // Half a cell on, to aim at the cell's centre: cursor {3, 2} gives the point 3.5, 2.5.
    const BoardViewport::Point cursor{static_cast<float>(_cursor.x) + 0.5f, static_cast<float>(_cursor.y) + 0.5f};
    _zoom_to(_viewport.zoomed_cell(), cursor, std::nullopt);
  }
}

void GridView::zoom_in_round(BoardViewport::Point board) {
  // No size or no layout yet: the point waits in _zoom_at_layout, and a later call replaces it.
  if (size().x <= 0.0f || _viewport.fit_cell() == 0.0f) {
    _zoom_at_layout = board;
  } else if (can_zoom()) {
    _zoom_to(_viewport.zoomed_cell(), board, std::nullopt);
  }
}

// Its corner at the cells' corner, in the clues' corner that nothing else
// takes; where that is too small, above the column clues.
void GridView::_place_zoom_button() {
  const bool shown = can_zoom();
  _zoom_button->set_visible(shown);
  if (!shown) return;
  // Lit while zoomed in, as a chosen mode is; its text stays, and so does its size.
  _zoom_button->set_pressed(_viewport.is_zoomed());
  const Vec2 size = _zoom_button_size;
  Vec2 at = _view.position() - size - Vec2{ZOOM_BUTTON_GAP, ZOOM_BUTTON_GAP};
  // The margin is narrower than the button: cells starting at 83 with a button 100 wide would put
  // it at -23. It moves to the left edge and up past the column clues, so as not to cover them.
  if (at.x < 0.0f) {
    at.x = ZOOM_BUTTON_GAP;
    at.y = std::min(at.y, _view.y - static_cast<float>(_clue_top_units) * _cell_size - size.y - ZOOM_BUTTON_GAP);
  }
  // Keeps the button inside the control at the top, even if it then overlaps the clues.
  at.y = std::max(at.y, 0.0f);
  _zoom_button->set_rect({at.x, at.y, size.x, size.y});
}

double GridView::_fit_columns() const {
  const double side = _mirror_clue_margin ? 2.0 * _clue_left_units : _clue_left_units;
  return _grid()->width() + side;
}

double GridView::_fit_rows() const { return _grid()->height() + _clue_top_units; }

// Reads no size of its own, so a caller can try an area before giving it to the board. An area of
// 400 by 400 with 12.2 columns and 11.85 rows allows 32.7 and 33.7, so cells are 32. The floor of
// MIN_CELL_SIZE holds even where the board then overflows the area.
float GridView::fitted_cell_size(Vec2 area, float side_room, float padding) const {
  if (!_grid()) return _cell_size;
  const double fit_w = std::max(area.x - side_room - 2.0 * padding, 1.0) / _fit_columns();
  const double fit_h = std::max(area.y - 2.0 * padding, 1.0) / _fit_rows();
  return static_cast<float>(std::max(std::floor(std::min(fit_w, fit_h)), double{MIN_CELL_SIZE}));
}

// Centres the cells without their clue margins, which the picture does not have, while its height
// follows the cells' origin less the lift.
Vec2 GridView::picture_origin() const {
  if (!_grid()) return {};
  return {std::floor((size().x - _side_room - static_cast<float>(_grid()->width()) * _cell_size) / 2.0f),
          _origin.y - _picture_lift};
}

void GridView::set_picture_lift(float lift) {
  if (lift == _picture_lift) return;
  _picture_lift = lift;
  request_repaint();
}

Rect GridView::get_cell_rect_global() const {
  const Rect own = global_rect();
  if (!_grid()) return own;
  return _view.translated(own.position());
}

Vec2 GridView::cell_centre_global(CellCoord cell) const {
  return global_rect().position() + _cell_square(cell).center();
}

Rect GridView::get_picture_rect_global() const {
  const Rect own = global_rect();
  if (!_grid()) return own;
  const Vec2 corner = picture_origin();
  return {own.x + corner.x, own.y + corner.y, static_cast<float>(_grid()->width()) * _cell_size,
          static_cast<float>(_grid()->height()) * _cell_size};
}

// --- Reveal --------------------------------------------------------------------------

void GridView::play_win_reveal(bool reduce_motion, bool only_cleared) {
  if (!_grid()) return;
  // Comes first because it also clears _reveal_only_cleared, which is set just after.
  _stop_reveal();
  _reveal_only_cleared = only_cleared;
  _reveal_reduce_motion = reduce_motion;
  set_input_enabled(false);
  _reveal_phase = RevealPhase::DISSOLVE;
  _reveal_progress = 0.0f;
  request_repaint();
  const double seconds = reduce_motion ? REVEAL_FADE_SECONDS : REVEAL_DISSOLVE_SECONDS;
  const auto set_progress = [this](float value) {
    _reveal_progress = value;
    request_repaint();
  };
  _reveal_animation.start({PropertyTrack::of(set_progress, 0.0f, 1.0f, seconds)}, [this] { _finish_reveal(); });
}

// Skips the animation but still raises win_reveal_finished, and does so before this call returns.
void GridView::show_revealed(bool only_cleared) {
  if (!_grid()) return;
  _stop_reveal();
  _reveal_only_cleared = only_cleared;
  set_input_enabled(false);
  _finish_reveal();
}

void GridView::show_final_board(bool shown) {
  // A request to show the board before the reveal has finished is dropped, not remembered.
  _final_board_shown = shown && _reveal_phase == RevealPhase::FINAL;
  request_repaint();
}

// Raises no event and leaves input as it was; reset() turns input on again.
void GridView::_stop_reveal() {
  _reveal_animation.stop();
  _final_board_shown = false;
  _reveal_phase = RevealPhase::NONE;
  _reveal_progress = 0.0f;
  _reveal_only_cleared = false;
}

void GridView::_finish_reveal() {
  // Set before the event, so a listener may call show_final_board at once.
  _reveal_phase = RevealPhase::FINAL;
  request_repaint();
  win_reveal_finished.emit();
}

}  // namespace gf
