#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/font.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gf {

// Glyphs rasterised once per face and pixel size into shared textures:
// white with the coverage as alpha, so one texture serves every colour.
class GlyphAtlas {
 public:
  struct Glyph {
    SDL_Texture* texture = nullptr;  // null for blank glyphs (spaces)
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int offset_x = 0;
    int offset_y = 0;
    float advance = 0.0f;
    int page_side = 0;  // of the texture, for texture coordinates
  };

  explicit GlyphAtlas(SDL_Renderer* renderer);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Glyph& glyph(const Font& font, int pixel_size, char32_t code_point);
  std::size_t page_count() const { return _pages.size(); }

  // Small pages, as a menu needs few glyphs; a glyph larger than a page
  // starts a page as large as it needs, up to the largest side.
  static constexpr int PAGE_SIDE = 256;
  static constexpr int MAX_PAGE_SIDE = 4096;

 private:
  static constexpr int PADDING = 1;
  struct Page {
    SDL_Texture* texture = nullptr;
    int side = 0;
    int shelf_x = 0;
    int shelf_y = 0;
    int shelf_height = 0;
  };
  struct Key {
    std::uint64_t font_id;
    int pixel_size;
    char32_t code_point;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  Glyph _place(const Font::GlyphBitmap& bitmap);
  bool _fits_in(Page& page, int width, int height, int& x, int& y);
  Page* _new_page(int side);

  SDL_Renderer* _renderer;
  std::vector<Page> _pages;
  std::unordered_map<Key, Glyph, KeyHash> _glyphs;
};

}  // namespace gf
