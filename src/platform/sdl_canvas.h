#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/canvas.h"
#include "platform/glyph_atlas.h"
#include "platform/pixel_painter.h"

namespace gf {

// The canvas over an SDL renderer: the window's, or a software renderer on
// an offscreen surface. Content coordinates are scaled by the content scale
// to pixels; rectangles and glyphs are snapped to whole pixels so that edges
// and text stay crisp at every scale.
//
// On the software renderer, whose every pixel costs the processor, drawing
// takes shorter ways to the very bytes SDL would write
// (sdl_canvas_software.cpp): runs of filled rectangles go to SDL at once,
// opaque ones unblended; larger fills are made here; a picture drawn first
// on the cleared screen is copied as it came out over it, the clear waiting
// until something needs it; and layered text is copied from what it came to
// before, while it and what lay beneath it are unchanged.
class SdlCanvas : public Canvas {
 public:
  explicit SdlCanvas(SDL_Renderer* renderer);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Starts a frame: clears the state stacks and fills the target.
  void begin_frame(float content_scale, const Color& background);
  // Hands the last batch of triangles to the renderer and lets go of the
  // pictures this frame did not draw; call before presenting.
  void end_frame();
  float content_scale() const { return _scale; }

  void fill_rect(const Rect& rect, const Color& color) override;
  void stroke_rect(const Rect& rect, const Color& color, float width) override;
  void line(Vec2 from, Vec2 to, const Color& color, float width, bool antialiased) override;
  void fill_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color) override;
  void stroke_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color, float width) override;
  void soft_shadow(const Rect& rect, const CornerRadii& radii, const Color& color, float size) override;
  void fill_convex(const Vec2* points, int count, const Color& color) override;
  void text(const Font& font, int pixel_size, Vec2 baseline_start, std::string_view utf8, const Color& color,
            TextAlign align = TextAlign::LEFT, float width = 0.0f) override;
  void layered_text(const Font& font, int pixel_size, std::span<const TextLayer> layers, std::string_view utf8,
                    TextAlign align = TextAlign::LEFT, float width = 0.0f) override;

  void picture(std::uint64_t picture_id, const Rect& rect, const std::function<void(Canvas&)>& paint) override;
  void pixel_picture(std::uint64_t picture_id, const Rect& rect, const std::function<void(PixelPainter&)>& paint_pixels,
                     const std::function<void(Canvas&)>& paint) override;
  void push_offset(Vec2 offset) override;
  void push_opacity(float opacity) override;
  void push_clip(const Rect& rect) override;
  void push_blend(BlendMode mode) override;
  void pop() override;
  Vec2 offset() const override { return _state.offset; }

  GlyphAtlas& atlas() { return _atlas; }
  // On a software renderer, rounded boxes and shadows are painted on the
  // CPU tile by tile and copied in, wherever that gives their triangles'
  // very bytes, for a fraction of the renderer's work. Off, they all go to
  // the renderer as triangles, as other renderers get them.
  void paint_shapes_on_cpu(bool on);

 private:
  struct State {
    Vec2 offset;
    float opacity = 1.0f;
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    BlendMode blend = BlendMode::NORMAL;
  };
  // Content kept in a texture of its size in pixels; in software, also as
  // it comes out over the cleared screen of colour `flat_over`.
  struct Picture {
    std::uint64_t id;
    SDL_Texture* texture;
    int w;
    int h;
    bool drawn;
    SDL_Texture* flat = nullptr;
    SDL_Color flat_over{0, 0, 0, 0};
  };
  // A glyph as the renderer draws it: a part of an atlas page, tinted, on
  // whole pixels of the target.
  struct GlyphQuad {
    SDL_Texture* page;
    SDL_Rect atlas;
    SDL_Rect place;
    SDL_Color tint;
    int page_side;  // of the atlas page, for texture coordinates
    friend bool operator==(const GlyphQuad& a, const GlyphQuad& b) {
      return a.page == b.page && SDL_RectEquals(&a.atlas, &b.atlas) == SDL_TRUE &&
             SDL_RectEquals(&a.place, &b.place) == SDL_TRUE && a.tint.r == b.tint.r && a.tint.g == b.tint.g &&
             a.tint.b == b.tint.b && a.tint.a == b.tint.a;
    }
  };
  // What layered text came to over the pixels beneath it, in software.
  struct KeptText {
    std::vector<GlyphQuad> quads;  // placed from the corner of `result`
    std::vector<std::uint32_t> beneath;
    SDL_Texture* result;
    int w;
    int h;
    std::uint64_t last_frame;
  };
  // An outline point in pixels with its outward direction.
  struct Rim {
    Vec2 point;
    Vec2 normal;
  };

  Vec2 _to_px(Vec2 p) const;
  SDL_Rect _snapped(const Rect& rect) const;
  SDL_Color _sdl_color(const Color& color, float alpha_scale = 1.0f) const;
  SDL_BlendMode _sdl_blend() const;
  bool _clipped_away() const;
  void _apply_clip();
  void _fill_px(const SDL_Rect& rect, const SDL_Color& color);
  // Appends the glyphs `text` would draw, in order.
  void _glyph_quads(const Font& font, int pixel_size, Vec2 baseline_start, std::string_view utf8, const Color& color,
                    TextAlign align, float width, std::vector<GlyphQuad>& quads);
  void _draw_glyph_quads(const std::vector<GlyphQuad>& quads, int dx = 0, int dy = 0);

  // The software renderer's shorter ways (sdl_canvas_software.cpp).
  void _probe_screen();
  void _settle_clear();
  // What the target shows at `px`, kept in a new texture for _copy_texture
  // to copy back; null where it cannot be read.
  SDL_Texture* _kept_copy(const SDL_Rect& px);
  void _copy_texture(SDL_Texture* texture, const SDL_Rect& px);
  // Whether the current target's pixels read back as they are, so that they
  // can be worked on here.
  bool _reads_back_exactly() const;
  // The target's pixels inside the clip.
  SDL_Rect _drawable_px() const;
  bool _read_px(const SDL_Rect& px, std::vector<std::uint32_t>& pixels);
  void _fill_px_software(const SDL_Rect& rect, const SDL_Color& color);
  // A fill made in the scratch texture and copied over: blended here, or
  // opaque; false where it is better left to SDL.
  bool _fill_through_scratch(const SDL_Rect& rect, const SDL_Color& color);
  bool _fill_band(const SDL_Rect& band, const SDL_Color& color);
  // What the picture came to over the screen cleared as it is now, if kept.
  SDL_Texture* _flattened(const Picture& picture) const;
  // Keeps what the picture just drawn at `px` on the cleared screen came to.
  void _keep_flattened(Picture& picture, const SDL_Rect& px);
  // An axis-aligned quad in pixels into the current batch.
  void _quad(float x0, float y0, float x1, float y1, const SDL_Color& color, SDL_FPoint uv0 = {0, 0},
             SDL_FPoint uv1 = {0, 0});
  // Fills `_rim` with the outline of a rounded rectangle; the corners of
  // `segments_for` (the rectangle's own when null) decide how many points each arc gets.
  void _rounded_rim(const Rect& rect, const CornerRadii& radii, const CornerRadii* segments_for = nullptr);
  // A solid polygon fan over `_rim` plus rings fading outwards: each ring's
  // width in pixels and the alpha factor at its outside.
  void _fill_rim(const Color& color, std::span<const float> ring_widths, std::span<const float> ring_alphas);
  // Draws the picture kept under `picture_id` at `rect`'s size in pixels,
  // made first by `make` (null when it cannot: then `paint` draws directly).
  void _draw_picture(std::uint64_t picture_id, const Rect& rect,
                     const std::function<SDL_Texture*(const SDL_Rect&)>& make,
                     const std::function<void(Canvas&)>& paint, bool paints_cheaply);
  // The offset that puts content onto a picture at `px`: its pixel origin is the rectangle's.
  Vec2 _picture_offset(const SDL_Rect& px) const;
  // Paints into a new texture of `px`'s size; null where the renderer has no target textures.
  SDL_Texture* _paint_picture(const SDL_Rect& px, const std::function<void(Canvas&)>& paint);
  // A new texture of `px`'s size holding pixels painted on the CPU.
  SDL_Texture* _pixel_texture(const SDL_Rect& px, const std::function<void(PixelPainter&)>& paint_pixels);
  // Destroys a texture that may be none, and forgets it.
  static void _release_texture(SDL_Texture*& texture);
  // Takes the batch's triangles from `first_vertex` and `first_index` on out
  // and draws them now, as tiles painted on the CPU where it can.
  void _paint_shape(std::size_t first_vertex, std::size_t first_index);
  // The part of that shape within `tile`: painted and copied in, or the
  // renderer's triangles kept to it where painting cannot give their bytes.
  void _paint_shape_tile(const SDL_Rect& tile);
  // Triangles go into one batch while texture, blend mode and clip stay the
  // same, so a frame costs few renderer calls.
  void _begin_batch(SDL_Texture* texture);
  void _flush();

  SDL_Renderer* _renderer;
  GlyphAtlas _atlas;
  bool _software = false;
  // Whether the screen keeps 8-bit channels that read back as written: probed once.
  bool _screen_probed = false;
  bool _screen_reads_back = false;
  // Nothing drawn on the screen since it was cleared, in this colour; the
  // clear itself may still wait.
  bool _screen_untouched = false;
  bool _clear_pending = false;
  SDL_Color _clear_color{0, 0, 0, 0};
  std::uint64_t _frame = 0;
  // Filled rectangles of one colour and SDL blend mode waiting for the
  // software renderer, which fills them one after the other.
  std::vector<SDL_Rect> _fills;
  SDL_Color _fill_color{0, 0, 0, 0};
  SDL_BlendMode _fill_blend = SDL_BLENDMODE_NONE;
  // A band of a fill made here, on its way to the target.
  SDL_Texture* _scratch = nullptr;
  int _scratch_w = 0;
  int _scratch_h = 0;
  std::vector<KeptText> _kept_texts;
  // Reused from call to call: the glyphs of the text at hand, the pixels beneath it.
  std::vector<GlyphQuad> _quads;
  std::vector<std::uint32_t> _beneath;
  float _scale = 1.0f;
  State _state;
  std::vector<State> _stack;
  std::vector<Rim> _rim;
  std::vector<Rim> _outer_rim;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Picture> _pictures;
  bool _shapes_on_cpu = false;
  // Where shapes are painted, a tile at a time, and the shape in hand.
  static constexpr int TILE_W = 256;
  static constexpr int TILE_H = 64;
  SDL_Texture* _tile = nullptr;
  std::vector<SDL_Vertex> _shape;
  std::vector<PixelVertex> _shape_pixels;
  std::vector<int> _shape_indices;
  SDL_Texture* _batch_texture = nullptr;
  SDL_BlendMode _batch_blend = SDL_BLENDMODE_BLEND;
};

}  // namespace gf
