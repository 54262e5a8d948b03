#pragma once

#include "platform/geometry.h"

namespace gf {

// Where the play screen's rows and its result panel stand: the sideways
// shift that lines the rows up with the cells in landscape, the equal side
// margins of the portrait column, and the panel hung under the picture.
struct PlayArrangement {
  static constexpr float PANEL_PICTURE_GAP = 8.0f;
  static constexpr float PANEL_EDGE_MARGIN = 6.0f;
  static constexpr int PANEL_TIGHT_SPACING = 4;
  static constexpr float PORTRAIT_MODE_BUTTON_H = 72.0f;
  static constexpr float PORTRAIT_PANEL_BUTTON_H = 64.0f;
  static constexpr int PORTRAIT_SPACING = 12;
  static constexpr float PORTRAIT_GRID_PADDING = 10.0f;
  static constexpr float PORTRAIT_SIDE_MARGIN = 12.0f;
  static constexpr int PORTRAIT_BOTTOM_MARGIN = 16;

  struct SidePads {
    float left = 0.0f;
    float right = 0.0f;
    friend constexpr bool operator==(const SidePads&, const SidePads&) = default;
  };

  // Margins that move a row's centred content of `content_width` by `shift`
  // pixels, as far as the layout's width allows.
  static SidePads shifted_row(float layout_width, float content_width, float shift);
  // Both side margins of every row in portrait.
  static float portrait_side_margin(float layout_width);

  // The room below the picture for the panel, from its top to near the bottom.
  static float panel_room(Vec2 visible, const Rect& picture);
  // The panel's top-left corner: centred under the picture, kept on screen
  // and never above the top inset.
  static Vec2 panel_position(Vec2 visible, const Rect& picture, Vec2 panel_size, float top_inset);
};

}  // namespace gf
