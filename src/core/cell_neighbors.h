#pragma once

#include <algorithm>

#include "core/cell_coord.h"

namespace gf {

// The up to eight cells around one cell that lie on a width x height board, the cell itself excluded, in
// reading order. Walked in place, so the solver's and hint finder's inner loops neither allocate nor copy.
class CellNeighbors {
 public:
  class Iterator {
   public:
    constexpr CellCoord operator*() const { return _at; }
    constexpr Iterator& operator++() {
      _step();
      if (_at == _walk->_centre) _step();
      return *this;
    }
    friend constexpr bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }

   private:
    friend class CellNeighbors;
    constexpr Iterator(const CellNeighbors* walk, CellCoord at) : _walk(walk), _at(at) {}
    constexpr void _step() {
      if (++_at.x > _walk->_last.x) _at = {_walk->_first.x, _at.y + 1};
    }

    const CellNeighbors* _walk;
    CellCoord _at;
  };

  static constexpr CellNeighbors of(CellCoord cell, int width, int height) {
    return CellNeighbors(cell, {std::max(cell.x - 1, 0), std::max(cell.y - 1, 0)},
                         {std::min(cell.x + 1, width - 1), std::min(cell.y + 1, height - 1)});
  }

  constexpr Iterator begin() const {
    if (_first.x > _last.x || _first.y > _last.y) return end();
    Iterator first(this, _first);
    return _first == _centre ? ++first : first;
  }
  constexpr Iterator end() const { return Iterator(this, {_first.x, _last.y + 1}); }

 private:
  constexpr CellNeighbors(CellCoord centre, CellCoord first, CellCoord last)
      : _centre(centre), _first(first), _last(last) {}

  CellCoord _centre;
  CellCoord _first;  // top-left of the clipped 3 x 3 block
  CellCoord _last;   // bottom-right
};

}  // namespace gf
