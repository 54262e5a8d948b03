// The software renderer's shorter ways to the very bytes it would write
// itself. SDL 2's software renderer fills and blends in 8-bit integer
// arithmetic, one pixel at a time: what it would compute from given pixels
// is computed here once, or copied from what it came to before over the same
// pixels. tests/platform/canvas_software_test.cpp holds each way against
// SDL's own drawing.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl_canvas.h"

namespace gf {

namespace {

// Below this many pixels a fill is left to SDL: going through the scratch
// texture would cost more than it saves.
constexpr std::int64_t SCRATCH_FILL_MIN_PIXELS = 32 * 32;
// SDL's plain fill stores rows of this many pixels and more past the cache.
constexpr int CACHE_BYPASS_MIN_PX = 16;
// The scratch texture holds a band of a fill this large at most.
constexpr int SCRATCH_BAND_BYTES = 64 * 1024;
// From this size on an opaque fill is left to SDL's plain fill all the same.
constexpr std::int64_t PLAIN_FILL_MIN_PIXELS = 256 * 256;

using PixelBlock = std::uint32_t __attribute__((vector_size(16)));  // four ARGB8888 pixels
using LaneBlock = std::uint16_t __attribute__((vector_size(16)));   // their channels, two to a pixel
constexpr int BLOCK_PIXELS = 4;
// SDL copies rows that start on a 16-byte boundary with stores that bypass
// the cache, and what it copies here is read again at once: pixels kept for
// copying start one pixel in from their texture's left edge.
constexpr int KEPT_MARGIN_PX = 1;
constexpr int PIXEL_BYTES = 4;

// x / 255 rounded down, for x up to 255 * 255, in every lane.
LaneBlock by_255(LaneBlock x) { return (x + 1 + (x >> 8)) >> 8; }

std::uint32_t byte_product(std::uint32_t a, std::uint32_t b) { return a * b / 255u; }

// SDL's blend of one colour over pixels: each channel d becomes
// d (255 - a) / 255 + c a / 255, each part rounded down, alpha counting as a
// channel of colour 255; `added` holds the second parts, packed as a pixel.
PixelBlock blend_block(PixelBlock pixels, std::uint16_t keep, std::uint32_t added) {
  // Red with blue and alpha with green, in 16-bit lanes: each product fits.
  const LaneBlock red_blue = by_255(reinterpret_cast<LaneBlock>(pixels & 0x00FF00FFu) * keep);
  const LaneBlock alpha_green = by_255(reinterpret_cast<LaneBlock>((pixels >> 8) & 0x00FF00FFu) * keep);
  return (reinterpret_cast<PixelBlock>(red_blue) | (reinterpret_cast<PixelBlock>(alpha_green) << 8)) + added;
}

void blend_color_over(std::uint8_t* pixels, int pitch, int w, int h, const SDL_Color& color) {
  const auto keep = static_cast<std::uint16_t>(255 - color.a);
  const std::uint32_t added = (std::uint32_t{color.a} << 24) | (byte_product(color.r, color.a) << 16) |
                              (byte_product(color.g, color.a) << 8) | byte_product(color.b, color.a);
  const int whole_blocks = w / BLOCK_PIXELS * BLOCK_PIXELS;
  const auto rest = static_cast<std::size_t>((w - whole_blocks) * PIXEL_BYTES);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    PixelBlock block;
    for (int x = 0; x < whole_blocks; x += BLOCK_PIXELS) {
      std::memcpy(&block, row + x * PIXEL_BYTES, sizeof block);
      block = blend_block(block, keep, added);
      std::memcpy(row + x * PIXEL_BYTES, &block, sizeof block);
    }
    if (rest == 0) continue;
    // The last pixels of the row make a block of their own, partly empty.
    block = PixelBlock{};
    std::memcpy(&block, row + whole_blocks * PIXEL_BYTES, rest);
    block = blend_block(block, keep, added);
    std::memcpy(row + whole_blocks * PIXEL_BYTES, &block, rest);
  }
}

void fill_color(std::uint8_t* pixels, int pitch, int w, int h, const SDL_Color& color) {
  const std::uint32_t pixel =
      (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
  for (int y = 0; y < h; ++y) {
    auto* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < w; ++x) std::memcpy(row + x * PIXEL_BYTES, &pixel, PIXEL_BYTES);
  }
}

bool same_color(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void SdlCanvas::_probe_screen() {
  // One pixel written and read back before the frame clears it: a screen of
  // 8-bit channels returns the colour, with its alpha or with none.
  _screen_probed = true;
  const SDL_Rect pixel{0, 0, 1, 1};
  SDL_SetRenderDrawColor(_renderer, 0x12, 0x34, 0x56, 0x78);
  SDL_RenderFillRect(_renderer, &pixel);
  std::uint32_t read = 0;
  _screen_reads_back = SDL_RenderReadPixels(_renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &read, PIXEL_BYTES) == 0 &&
                       (read == 0x78123456u || read == 0xFF123456u);
}

void SdlCanvas::_settle_clear() {
  if (!_clear_pending || SDL_GetRenderTarget(_renderer) != nullptr) return;
  _clear_pending = false;
  SDL_SetRenderDrawColor(_renderer, _clear_color.r, _clear_color.g, _clear_color.b, _clear_color.a);
  SDL_RenderClear(_renderer);
}

bool SdlCanvas::_reads_back_exactly() const {
  // The canvas's own target textures are ARGB8888.
  return _software && (SDL_GetRenderTarget(_renderer) != nullptr || _screen_reads_back);
}

SDL_Rect SdlCanvas::_drawable_px() const {
  SDL_Rect target{};
  SDL_RenderGetViewport(_renderer, &target);
  const SDL_Rect whole{0, 0, target.w, target.h};
  SDL_Rect drawable{0, 0, 0, 0};
  if (!_state.clipped) return whole;
  if (SDL_IntersectRect(&whole, &_state.clip, &drawable) == SDL_FALSE) return SDL_Rect{0, 0, 0, 0};
  return drawable;
}

bool SdlCanvas::_read_px(const SDL_Rect& px, std::vector<std::uint32_t>& pixels) {
  _settle_clear();
  _flush();
  pixels.resize(static_cast<std::size_t>(px.w) * static_cast<std::size_t>(px.h));
  return SDL_RenderReadPixels(_renderer, &px, SDL_PIXELFORMAT_ARGB8888, pixels.data(), px.w * PIXEL_BYTES) == 0;
}

void SdlCanvas::_fill_px_software(const SDL_Rect& rect, const SDL_Color& color) {
  _settle_clear();
  const bool additive = _state.blend == BlendMode::ADDITIVE;
  const std::int64_t pixels = std::int64_t{rect.w} * rect.h;
  // An opaque colour blended over anything is the colour itself, alpha and
  // all: a plain fill writes the same bytes. SDL's plain fill stores rows of
  // 16 pixels and more past the cache, which costs dearly when they are read
  // again at once, as they mostly are: the scratch texture makes those.
  const bool plain = !additive && color.a == 255 && (rect.w < CACHE_BYPASS_MIN_PX || pixels >= PLAIN_FILL_MIN_PIXELS);
  if (!additive && !plain && pixels >= SCRATCH_FILL_MIN_PIXELS && _fill_through_scratch(rect, color)) return;
  const SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const bool same_run = blend == _fill_blend && same_color(color, _fill_color);
  if (!_indices.empty() || (!_fills.empty() && !same_run)) _flush();
  _fill_color = color;
  _fill_blend = blend;
  _fills.push_back(rect);
  _screen_untouched = false;
}

bool SdlCanvas::_fill_through_scratch(const SDL_Rect& rect, const SDL_Color& color) {
  if (!_reads_back_exactly()) return false;
  // What SDL would fill: the rectangle within the target and the clip.
  const SDL_Rect drawable = _drawable_px();
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_IntersectRect(&rect, &drawable, &area) == SDL_FALSE) return true;
  // In bands that stay in the processor's cache from the read to the copy.
  const int band_rows = std::clamp(SCRATCH_BAND_BYTES / (area.w * PIXEL_BYTES), 1, area.h);
  if (area.w + KEPT_MARGIN_PX > _scratch_w || band_rows > _scratch_h) {
    _release_texture(_scratch);
    _scratch_w = std::max(area.w + KEPT_MARGIN_PX, _scratch_w);
    _scratch_h = std::max(band_rows, _scratch_h);
    _scratch =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, _scratch_w, _scratch_h);
    if (_scratch == nullptr) {
      _scratch_w = _scratch_h = 0;
      return false;
    }
    SDL_SetTextureBlendMode(_scratch, SDL_BLENDMODE_NONE);
  }
  _flush();
  _screen_untouched = false;
  for (int y = area.y; y < area.y + area.h; y += band_rows) {
    const SDL_Rect band{area.x, y, area.w, std::min(band_rows, area.y + area.h - y)};
    if (!_fill_band(band, color)) {
      // SDL fills the rest; the bands done hold the bytes it would have written.
      _fills.push_back({area.x, y, area.w, area.y + area.h - y});
      _fill_color = color;
      _fill_blend = SDL_BLENDMODE_BLEND;
      return true;
    }
  }
  return true;
}

bool SdlCanvas::_fill_band(const SDL_Rect& band, const SDL_Color& color) {
  const SDL_Rect inside{KEPT_MARGIN_PX, 0, band.w, band.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_scratch, &inside, &pixels, &pitch) != 0) return false;
  bool ready = true;
  if (color.a == 255) {
    fill_color(static_cast<std::uint8_t*>(pixels), pitch, band.w, band.h, color);
  } else {
    ready = SDL_RenderReadPixels(_renderer, &band, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    if (ready) blend_color_over(static_cast<std::uint8_t*>(pixels), pitch, band.w, band.h, color);
  }
  SDL_UnlockTexture(_scratch);
  return ready && SDL_RenderCopy(_renderer, _scratch, &inside, &band) == 0;
}

SDL_Texture* SdlCanvas::_kept_copy(const SDL_Rect& px) {
  _settle_clear();
  _flush();
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, px.w + KEPT_MARGIN_PX, px.h);
  if (texture == nullptr) return nullptr;
  const SDL_Rect inside{KEPT_MARGIN_PX, 0, px.w, px.h};
  void* pixels = nullptr;
  int pitch = 0;
  bool read = SDL_LockTexture(texture, &inside, &pixels, &pitch) == 0;
  if (read) {
    read = SDL_RenderReadPixels(_renderer, &px, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(texture);
  }
  if (!read) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

void SdlCanvas::_copy_texture(SDL_Texture* texture, const SDL_Rect& px) {
  _flush();
  // Covering the whole target, the copy leaves nothing of a clear to come.
  SDL_Rect target{};
  SDL_RenderGetViewport(_renderer, &target);
  const SDL_Rect whole{0, 0, target.w, target.h};
  if (contains(px, whole) && (!_state.clipped || contains(_state.clip, whole))) _clear_pending = false;
  _settle_clear();
  const SDL_Rect inside{KEPT_MARGIN_PX, 0, px.w, px.h};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(_renderer, texture, &inside, &px);
  _screen_untouched = false;
}

SDL_Texture* SdlCanvas::_flattened(const Picture& picture) const {
  return picture.flat != nullptr && same_color(picture.flat_over, _clear_color) ? picture.flat : nullptr;
}

void SdlCanvas::_keep_flattened(Picture& picture, const SDL_Rect& px) {
  // Read back from the screen it was just drawn on, whole: blended over one
  // colour, each pixel came to what depends on its own alone, wherever the
  // picture stands.
  if (!_reads_back_exactly() || !contains(_drawable_px(), px)) return;
  SDL_Texture* flat = _kept_copy(px);
  if (flat == nullptr) return;
  _release_texture(picture.flat);
  picture.flat = flat;
  picture.flat_over = _clear_color;
}

void SdlCanvas::layered_text(const Font& font, int pixel_size, std::span<const TextLayer> layers, std::string_view utf8,
                             TextAlign align, float width) {
  _quads.clear();
  for (const TextLayer& layer : layers) {
    _glyph_quads(font, pixel_size, layer.baseline_start, utf8, layer.color, align, width, _quads);
  }
  if (_quads.empty()) return;
  SDL_Rect px = _quads.front().place;
  for (const GlyphQuad& quad : _quads) SDL_UnionRect(&px, &quad.place, &px);
  // Kept only where every pixel it covers can be read back and is drawn.
  const bool keepable = _state.blend == BlendMode::NORMAL && _reads_back_exactly() && contains(_drawable_px(), px);
  if (!keepable || !_read_px(px, _beneath)) {
    _draw_glyph_quads(_quads);
    return;
  }
  for (GlyphQuad& quad : _quads) {
    quad.place.x -= px.x;
    quad.place.y -= px.y;
  }
  const auto kept = std::find_if(_kept_texts.begin(), _kept_texts.end(), [&](const KeptText& k) {
    return k.w == px.w && k.h == px.h && k.quads == _quads && k.beneath == _beneath;
  });
  if (kept != _kept_texts.end()) {
    kept->last_frame = _frame;
    _copy_texture(kept->result, px);
    return;
  }
  _draw_glyph_quads(_quads, px.x, px.y);
  SDL_Texture* result = _kept_copy(px);
  if (result == nullptr) return;
  _kept_texts.push_back({_quads, std::move(_beneath), result, px.w, px.h, _frame});
}

}  // namespace gf
