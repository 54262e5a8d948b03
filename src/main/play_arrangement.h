#pragma once

#include "platform/geometry.h"

namespace gf {

// Where the play screen's rows and its result panel stand: the sideways
// shift that lines the rows up with the cells in landscape, the picture
// preview under the board or, in landscape when that gives the cells more
// room, beside it, the equal side margins of the portrait column, and the
// panel hung under the picture.
struct PlayArrangement {
  // The preview beside the board: its width and its gap from the cells.
  static constexpr float SIDE_PICTURE_W = 240.0f;
  static constexpr float SIDE_PICTURE_GAP = 24.0f;
  static constexpr float SIDE_ROOM = SIDE_PICTURE_W + SIDE_PICTURE_GAP;
  // Round the board once it reaches down to the screen's edge.
  static constexpr float SIDE_BOARD_PADDING = 10.0f;
  static constexpr float PANEL_PICTURE_GAP = 8.0f;
  static constexpr float PANEL_EDGE_MARGIN = 6.0f;
  static constexpr int PANEL_TIGHT_SPACING = 4;
  static constexpr float PORTRAIT_MODE_BUTTON_H = 72.0f;
  static constexpr float PORTRAIT_PANEL_BUTTON_H = 64.0f;
  static constexpr int PORTRAIT_SPACING = 12;
  static constexpr float PORTRAIT_GRID_PADDING = 10.0f;
  static constexpr float PORTRAIT_SIDE_MARGIN = 12.0f;
  static constexpr int PORTRAIT_BOTTOM_MARGIN = 16;
  // The column right of the board on a phone held sideways.
  static constexpr float SIDEWAYS_COLUMN_W = 520.0f;

  struct SidePads {
    float left = 0.0f;
    float right = 0.0f;
    friend constexpr bool operator==(const SidePads&, const SidePads&) = default;
  };

  // Margins that move a row's centred content of `content_width` by `shift`
  // pixels, as far as the layout's width allows.
  static SidePads shifted_row(float layout_width, float content_width, float shift);
  // The board's area with the preview under it and with the preview beside
  // it, from its area now: the preview's row (`picture_row_h`, its spacing
  // included) is the difference.
  struct BoardAreas {
    Vec2 under;
    Vec2 beside;
  };
  static BoardAreas board_areas(Vec2 area_now, float picture_row_h, bool beside_now);
  // The preview's frame beside a board of `columns` x `rows` cells: the
  // side's width, as tall as its picture needs.
  static Vec2 side_picture_size(int columns, int rows);
  // Both side margins of every row in portrait.
  static float portrait_side_margin(float layout_width);

  // The room below the picture for the panel, from its top to near the bottom.
  static float panel_room(Vec2 visible, const Rect& picture);
  // The panel's top-left corner: centred under the picture, kept on screen
  // and never above the top inset.
  static Vec2 panel_position(Vec2 visible, const Rect& picture, Vec2 panel_size, float top_inset);
  // Beside the board's cells instead, right of them and level with their
  // middle, in the width left there.
  static float room_beside(Vec2 visible, const Rect& cells);
  static Vec2 panel_beside_position(Vec2 visible, const Rect& cells, Vec2 panel_size, float top_inset);
};

}  // namespace gf
