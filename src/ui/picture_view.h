#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cell_coord.h"
#include "core/color.h"
#include "look/palette.h"
#include "platform/element.h"

namespace gf {

class Grid;
class PlayModel;

// The small preview of the hidden picture: dark at first, one pixel painted
// per cleared safe cell. Also the board's source of picture colours.
class PictureView : public Element {
 public:
  static constexpr Color COLOR_DEFAULT_PIXEL = Color::from_hex(0xa79bd6);
  static constexpr Color COLOR_NEUTRAL = Palette::LILAC;
  static constexpr Color COLOR_DARK = Palette::VIOLET_DARK;
  static constexpr Color COLOR_EMPTY = Color::rgba(0.0f, 0.0f, 0.0f, 0.0f);
  static constexpr Color COLOR_FRAME = Color::rgba(0.05f, 0.01f, 0.13f, 0.75f);
  static constexpr float PLAYING_MIN_HEIGHT = 110.0f;
  static constexpr float FRAME_WIDTH = 2.0f;
  static constexpr float FRAME_ALPHA = 0.8f;
  static constexpr float INNER_MARGIN = 6.0f;

  PictureView();

  // Keeps the grid (owned by the caller) and the picture rows, then resets.
  void setup(const Grid& grid, std::vector<std::string> picture);
  // Turns every pixel dark again.
  void reset();
  // Paints a cleared safe cell; mines and cells off the board are ignored.
  void paint_cell(CellCoord cell);
  // Paints every cell the play has cleared, as a play taken up part-way shows it.
  void paint_cleared(const PlayModel& play);
  bool is_painted(CellCoord cell) const;

  // Fill of a cleared cell on the board.
  Color color_at(CellCoord cell) const;
  // Colour of a cell in the final picture; COLOR_EMPTY for mines and ".".
  Color final_color_at(CellCoord cell) const;

  void draw(Canvas& canvas) override;

 private:
  bool _is_safe_cell(CellCoord cell) const;
  // The picture character of a cell, or "." off the picture.
  char32_t _character(CellCoord cell) const;

  const Grid* _grid = nullptr;
  std::vector<std::vector<char32_t>> _picture;  // one row of characters per grid row
  std::vector<std::uint8_t> _painted;
};

}  // namespace gf
