#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace gf::testing {

// SDL's software renderer over a transparent ARGB8888 surface of its own,
// as headless runs draw, with the surface's pixels to read back.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height)
      : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        _renderer(_surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr) {}
  ~SoftwareTarget() {
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Renderer* renderer() const { return _renderer; }

  // 0xAARRGGBB, rows from the top without padding, after what was queued is drawn.
  std::vector<std::uint32_t> pixels() const {
    SDL_RenderFlush(_renderer);
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(_surface->w) * static_cast<std::size_t>(_surface->h));
    for (int y = 0; y < _surface->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(_surface->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * _surface->pitch);
      out.insert(out.end(), row, row + _surface->w);
    }
    return out;
  }

 private:
  SDL_Surface* _surface;
  SDL_Renderer* _renderer;
};

// How far two images of one size stand apart: the largest difference of a
// channel, and how many pixels differ at all.
struct PixelDifference {
  int max_channel = 0;
  long pixels = 0;
};
inline PixelDifference difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  PixelDifference found;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] == b[i]) continue;
    ++found.pixels;
    for (int shift = 0; shift < 32; shift += 8) {
      const int channel_a = static_cast<int>((a[i] >> shift) & 0xFF),
                channel_b = static_cast<int>((b[i] >> shift) & 0xFF);
      found.max_channel = std::max(found.max_channel, std::abs(channel_a - channel_b));
    }
  }
  return found;
}

}  // namespace gf::testing
