/*
 * Caches rasterised glyphs in texture pages. `glyph` looks a key up and, on a miss, has `_place`
 * pack the bitmap into the newest page or a new one, upload it and record where it lies. Earlier
 * pages are not tried again.
 */
#include "platform/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <bit>

namespace gf {

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<std::uint64_t>{}(key.font_id);
  hash = hash * 1000003u ^ std::hash<int>{}(key.pixel_size);
  return hash * 1000003u ^ std::hash<char32_t>{}(key.code_point);
}

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : _renderer(renderer) {}

GlyphAtlas::~GlyphAtlas() {
  // The atlas has to go before its renderer, as SDL frees a renderer's textures along with it.
  for (Page& page : _pages) SDL_DestroyTexture(page.texture);
}

// The reference lasts as long as the atlas: an unordered_map does not move its elements when it
// grows, and nothing here erases them. Blank glyphs are cached too.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, int pixel_size, char32_t code_point) {
  const Key key{font.id(), pixel_size, code_point};
  const auto found = _glyphs.find(key);
  if (found != _glyphs.end()) return found->second;
  const Font::GlyphBitmap bitmap = font.rasterize(code_point, pixel_size);
  return _glyphs.emplace(key, _place(bitmap)).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::_place(const Font::GlyphBitmap& bitmap) {
  Glyph glyph;
  // The metrics are set before any early return, so a space still advances the pen.
  glyph.advance = bitmap.advance;
  glyph.offset_x = bitmap.offset_x;
  glyph.offset_y = bitmap.offset_y;
  const int extent = std::max(bitmap.width, bitmap.height) + PADDING;
  // Larger than the largest page cannot happen at the sizes text is drawn at; draw nothing then.
  if (bitmap.width <= 0 || bitmap.height <= 0 || extent > MAX_PAGE_SIDE) return glyph;
  Page* page = _pages.empty() ? nullptr : &_pages.back();
  int x = 0, y = 0;
  if (page == nullptr || !_fits_in(*page, bitmap.width, bitmap.height, x, y)) {
    // The side is a power of two, at least 256: an extent of 41 gives 256, one of 300 gives 512.
    page = _new_page(std::max(PAGE_SIDE, static_cast<int>(std::bit_ceil(static_cast<unsigned>(extent)))));
    if (page == nullptr || !_fits_in(*page, bitmap.width, bitmap.height, x, y)) return glyph;
  }
  std::vector<std::uint32_t> pixels(bitmap.coverage.size());
  // Coverage becomes the alpha of a white ARGB pixel: 0x80 gives 0x80FFFFFF.
  std::transform(bitmap.coverage.begin(), bitmap.coverage.end(), pixels.begin(),
                 [](unsigned char alpha) { return (std::uint32_t{alpha} << 24) | 0x00FFFFFFu; });
  const SDL_Rect area{x, y, bitmap.width, bitmap.height};
  SDL_UpdateTexture(page->texture, &area, pixels.data(), bitmap.width * 4);
  glyph.texture = page->texture;
  glyph.x = x;
  glyph.y = y;
  glyph.width = bitmap.width;
  glyph.height = bitmap.height;
  glyph.page_side = page->side;
  return glyph;
}

// Shelf packing: left to right, a new shelf below when the row is full.
bool GlyphAtlas::_fits_in(Page& page, int width, int height, int& x, int& y) {
  if (page.shelf_x + width + PADDING > page.side) {
    page.shelf_y += page.shelf_height + PADDING;
    page.shelf_x = 0;
    page.shelf_height = 0;
  }
  if (page.shelf_y + height + PADDING > page.side) return false;
  x = page.shelf_x;
  y = page.shelf_y;
  page.shelf_x += width + PADDING;
  page.shelf_height = std::max(page.shelf_height, height);
  return true;
}

GlyphAtlas::Page* GlyphAtlas::_new_page(int side) {
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Transparent white, so a filtered sample at a glyph's edge changes in alpha but not in colour.
  std::vector<std::uint32_t> clear(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0x00FFFFFFu);
  SDL_UpdateTexture(texture, nullptr, clear.data(), side * 4);
  // The returned pointer holds only until the next page is added, which may move the vector.
  _pages.push_back(Page{texture, side, 0, 0, 0});
  return &_pages.back();
}

}  // namespace gf
