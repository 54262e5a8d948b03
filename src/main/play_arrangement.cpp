#include "main/play_arrangement.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/text_rules.h"
#include "main/play_screen.h"
#include "platform/app.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/margin_box.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hint_line.h"
#include "ui/hud.h"
#include "ui/mobile_layout.h"
#include "ui/picture_view.h"
#include "ui/win_panel.h"

namespace gf {

// --- The rules ----------------------------------------------------------------------

PlayArrangement::SidePads PlayArrangement::shifted_row(float layout_width, float content_width, float shift) {
  const float limit = std::max((layout_width - content_width) / 2.0f, 0.0f);
  const float s = std::clamp(shift, -limit, limit);
  const auto pad = static_cast<float>(round_half_away(std::fabs(s) * 2.0f));
  return {s > 0.0f ? pad : 0.0f, s < 0.0f ? pad : 0.0f};
}

PlayArrangement::BoardAreas PlayArrangement::board_areas(Vec2 area_now, float picture_row_h, bool beside_now) {
  const Vec2 row{0.0f, picture_row_h};
  return beside_now ? BoardAreas{area_now - row, area_now} : BoardAreas{area_now, area_now + row};
}

Vec2 PlayArrangement::side_picture_size(int columns, int rows) {
  const float inner = 2.0f * PictureView::INNER_MARGIN;
  const float pixel = std::floor((SIDE_PICTURE_W - inner) / static_cast<float>(std::max({columns, rows, 1})));
  return {SIDE_PICTURE_W, static_cast<float>(std::max(rows, 1)) * pixel + inner};
}

float PlayArrangement::portrait_side_margin(float layout_width) {
  const float side = std::max((layout_width - MobileLayout::CONTENT_WIDTH) / 2.0f, 0.0f) + PORTRAIT_SIDE_MARGIN;
  return static_cast<float>(round_half_away(side));
}

float PlayArrangement::panel_room(Vec2 visible, const Rect& picture) {
  return visible.y - PANEL_EDGE_MARGIN - (picture.bottom() + PANEL_PICTURE_GAP);
}

Vec2 PlayArrangement::panel_position(Vec2 visible, const Rect& picture, Vec2 panel_size, float top_inset) {
  const float top = picture.bottom() + PANEL_PICTURE_GAP;
  const float x = std::clamp(picture.center().x - panel_size.x / 2.0f, 0.0f, std::max(visible.x - panel_size.x, 0.0f));
  const float y = std::min(top, visible.y - PANEL_EDGE_MARGIN - panel_size.y);
  return {x, std::max(y, top_inset)};
}

float PlayArrangement::room_beside(Vec2 visible, const Rect& cells) {
  return std::floor(visible.x - PANEL_EDGE_MARGIN - cells.right() - SIDE_PICTURE_GAP);
}

Vec2 PlayArrangement::panel_beside_position(Vec2 visible, const Rect& cells, Vec2 panel_size, float top_inset) {
  const float middle = cells.center().y - panel_size.y / 2.0f;
  const float y = std::min(middle, visible.y - PANEL_EDGE_MARGIN - panel_size.y);
  return {cells.right() + SIDE_PICTURE_GAP, std::max(y, top_inset)};
}

// --- The play screen's use of them -----------------------------------------------------

namespace {

void set_side_pads(MarginBox& row, PlayArrangement::SidePads pads) {
  Sides margins = row.margins();
  margins.left = pads.left;
  margins.right = pads.right;
  row.set_margins(margins);
}

}  // namespace

void Main::_arrange_for_layout() {
  _shape = MobileLayout::shape();
  if (is_portrait()) {
    _apply_portrait_arrangement();
  } else if (_shape == MobileLayout::Shape::PHONE_LANDSCAPE) {
    _apply_sideways_arrangement();
  } else {
    _win_panel->use_compact_layout();
  }
  MobileLayout::on_turn(*this, [this] { return _rearrange_if_turned(); });
}

// A phone held sideways has height for the board alone: the board takes the
// full height on the left, and the column of the bar, the modes, the hint
// and the picture stands on its right, each control a fingertip's size.
void Main::_apply_sideways_arrangement() {
  const float touch_h = MobileLayout::touch_min_h();
  auto& sideways = static_cast<HBox&>(insert_child(_layout->index_in_parent(), std::make_unique<HBox>("Sideways")));
  sideways.fills_parent = true;
  _grid_view->reparent(sideways);
  _grid_view->h_flags.expand = true;
  _grid_view->set_fit_padding(PlayArrangement::SIDE_BOARD_PADDING);
  _layout->reparent(sideways);
  _layout->fills_parent = false;
  _layout->set_custom_least_size({PlayArrangement::SIDEWAYS_COLUMN_W, 0.0f});
  _layout->set_spacing(PlayArrangement::PORTRAIT_SPACING);
  _hud->use_portrait_layout(touch_h);
  _fit_controls_to_touch(touch_h);
  _win_panel->use_compact_layout(touch_h);
}

// On a phone either way up: the modes share the bar's width, each control
// at least a fingertip's size.
void Main::_fit_controls_to_touch(float mode_button_h) {
  const float touch_h = MobileLayout::touch_min_h();
  _mode_bar->set_spacing(PlayArrangement::PORTRAIT_SPACING);
  _mode_bar->h_flags.fit = Fit::FILL;
  for (Button* button : {_clear_button, _flag_button, _hint_button}) {
    button->set_custom_least_size({0.0f, std::max(mode_button_h, touch_h)});
    button->h_flags = {Fit::FILL, true};
  }
  _hint_line->use_portrait_layout(touch_h);
  _error_menu_button->set_custom_least_size({_error_menu_button->custom_least_size().x, touch_h});
}

// A play goes on in a new screen arranged for the window's shape, which
// takes it up from its saved slot as a reload would; an ended play hands on
// its board and its result. A demo and a play whose end is running keep
// their screen, the latter until its panel is up.
bool Main::_rearrange_if_turned() {
  App* app = App::current();
  if (app == nullptr || MobileLayout::shape() == _shape) return true;
  if (_leaving || !_grid || _demo.any() || _sequence_running || _reveal_pending) return false;
  _leaving = true;
  _save_stats_run();
  auto turned = std::make_unique<Main>();
  turned->source = source;
  Carried& handed = turned->carried.emplace();
  handed.seconds = _play_clock.elapsed(_clock());
  handed.hints_used = _hints_used;
  handed.flag_mode = _grid_view->mode() == GridView::Mode::FLAG;
  handed.hint = _grid_view->shown_hint();
  if (_grid_view->is_zoomed()) handed.zoomed_round = _grid_view->shown_middle();
  handed.restart_asked = _confirm_panel->is_open();
  if (_game_state.is_finished()) {
    handed.ended = Carried::Ended{_game_state.model().snapshot(),
                                  _pending_title,
                                  _pending_summary,
                                  _pending_outcome,
                                  _next_path,
                                  _win_panel->next_button().text(),
                                  _grid_view->is_final_board_shown()};
  }
  app->add_screen(std::move(turned));
  return true;
}

// For a turn that came while the play's end ran.
void Main::_rearrange_if_turned_since() {
  App* app = App::current();
  if (app != nullptr && MobileLayout::shape() != _shape) {
    app->scheduler().defer([this] { _rearrange_if_turned(); }, lifetime());
  }
}

void Main::_apply_portrait_arrangement() {
  _layout->move_child(*_grid_view, _mode_row->index_in_parent());
  _layout->set_spacing(PlayArrangement::PORTRAIT_SPACING);
  _top_inset = MobileLayout::top_inset();
  _hud->use_portrait_layout(MobileLayout::touch_min_h(), _top_inset);
  _grid_view->set_fit_padding(PlayArrangement::PORTRAIT_GRID_PADDING);
  _grid_view->set_mirror_clue_margin(true);
  _fit_controls_to_touch(PlayArrangement::PORTRAIT_MODE_BUTTON_H);
  Sides picture_margins = _picture_row->margins();
  picture_margins.bottom = PlayArrangement::PORTRAIT_BOTTOM_MARGIN;
  _picture_row->set_margins(picture_margins);
  _win_panel->use_portrait_layout(MobileLayout::touch_h(PlayArrangement::PORTRAIT_PANEL_BUTTON_H));
}

void Main::_queue_alignment() {
  if (App* app = App::current()) app->scheduler().defer([this] { _align(); }, lifetime());
}

void Main::_align() {
  if (is_portrait()) {
    _set_side_margins();
  } else if (_shape == MobileLayout::Shape::PHONE_LANDSCAPE) {
    for (MarginBox* row : {&_hud->margin(), _mode_row, _picture_row}) {
      set_side_pads(*row, {PlayArrangement::PORTRAIT_SIDE_MARGIN, PlayArrangement::PORTRAIT_SIDE_MARGIN});
    }
  } else {
    _choose_picture_place();
    _shift_rows();
  }
  _place_panel();
}

// Beside when that gives the cells more room; the choice is the same from
// either arrangement, so moving the preview does not move it back.
void Main::_choose_picture_place() {
  if (!_grid) return;
  const float row_h = _picture_row->least_size().y + _layout->spacing();
  const auto areas = PlayArrangement::board_areas(_grid_view->size(), row_h, _picture_beside);
  const bool beside =
      _grid_view->fitted_cell_size(areas.beside, PlayArrangement::SIDE_ROOM, PlayArrangement::SIDE_BOARD_PADDING) >
      _grid_view->fitted_cell_size(areas.under, 0.0f, 0.0f);
  if (beside != _picture_beside) _set_picture_beside(beside);
  if (_picture_beside) _place_side_picture();
}

// Beside, the preview's row leaves the column and stands over the screen.
void Main::_set_picture_beside(bool beside) {
  _picture_beside = beside;
  if (beside) {
    _picture_row->reparent(*this);
    move_child(*_picture_row, _layout->index_in_parent() + 1);
    set_side_pads(*_picture_row, {});
  } else {
    _picture_row->reparent(*_layout);
  }
  _grid_view->set_side_room(beside ? PlayArrangement::SIDE_ROOM : 0.0f);
  _grid_view->set_fit_padding(beside ? PlayArrangement::SIDE_BOARD_PADDING : 0.0f);
}

// Its frame's top on the cells' top, the gap right of them.
void Main::_place_side_picture() {
  const Rect cells = _grid_view->get_cell_rect_global();
  const Sides margins = _picture_row->margins();
  const Vec2 picture = PlayArrangement::side_picture_size(_grid->width(), _grid->height());
  _picture_row->set_rect({cells.right() + PlayArrangement::SIDE_PICTURE_GAP, cells.y - margins.top, picture.x,
                          picture.y + margins.top + margins.bottom});
}

void Main::_shift_rows() {
  const Rect layout = _layout->global_rect();
  const float shift = _grid_view->get_cell_rect_global().center().x - (layout.x + layout.w / 2.0f);
  set_side_pads(_hud->margin(), PlayArrangement::shifted_row(layout.w, _hud->row().least_size().x, shift));
  set_side_pads(*_mode_row, PlayArrangement::shifted_row(layout.w, _mode_bar->least_size().x, shift));
  if (!_picture_beside) set_side_pads(*_picture_row, PlayArrangement::shifted_row(layout.w, 0.0f, shift));
}

void Main::_set_side_margins() {
  // The screen's width, not the layout's: a row wider than the screen widens the layout, and margins
  // taken from that would widen it again, frame after frame.
  const float side = PlayArrangement::portrait_side_margin(size().x);
  for (MarginBox* row : {_mode_row, _picture_row}) set_side_pads(*row, {side, side});
  // The bar's row and the pad's badge after its Menu button stand centred
  // together, the badge clear of the screen's edge.
  const auto bar =
      PlayArrangement::shifted_row(size().x - 2.0f * side, _hud->row().least_size().x, -_menu_badge_room() / 2.0f);
  set_side_pads(_hud->margin(), {side + bar.left, side + bar.right});
}

void Main::_place_panel() {
  if (!_win_panel->is_visible()) {
    _grid_view->set_picture_lift(0.0f);
    return;
  }
  _win_panel->set_spacing(WinPanel::DEFAULT_SPACING);
  const Vec2 visible = size();
  // Where the picture stands unlifted.
  Rect picture = _grid_view->get_picture_rect_global();
  picture.y = _grid_view->global_rect().y + _grid_view->origin().y;
  // Beside, the panel stands where the preview stood, clear of the final board too.
  const Rect cells = _grid_view->get_cell_rect_global();
  const float column_w = PlayArrangement::room_beside(visible, cells) - 2.0f * WinPanel::COMPACT_MARGIN;
  const bool beside = _picture_beside || _shape == MobileLayout::Shape::PHONE_LANDSCAPE;
  const bool column = beside && column_w >= WinPanel::SIDE_MIN_WIDTH;
  _win_panel->set_side_column(column, std::min(column_w, WinPanel::SIDE_WIDTH));
  if (_win_panel->is_side_column()) {
    _win_panel->set_position(PlayArrangement::panel_beside_position(visible, cells, _win_panel->size(), _top_inset));
    return;
  }
  if (_win_panel->size().y > PlayArrangement::panel_room(visible, picture)) {
    _win_panel->set_spacing(PlayArrangement::PANEL_TIGHT_SPACING);
  }
  // Upright, a panel still too tall lifts the picture into the room above it rather than cover its bottom rows.
  if (is_portrait()) {
    const float short_by = _win_panel->size().y - PlayArrangement::panel_room(visible, picture);
    const float lift = std::clamp(short_by, 0.0f, picture.y - _grid_view->global_rect().y);
    _grid_view->set_picture_lift(lift);
    picture.y -= lift;
  }
  const Vec2 corner = PlayArrangement::panel_position(visible, picture, _win_panel->size(), _top_inset);
  _win_panel->set_position(corner);
}

}  // namespace gf
