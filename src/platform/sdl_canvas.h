#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/canvas.h"
#include "platform/glyph_atlas.h"

namespace gf {

// The canvas over an SDL renderer: the window's, or a software renderer on
// an offscreen surface. Content coordinates are scaled by the content scale
// to pixels; rectangles and glyphs are snapped to whole pixels so that edges
// and text stay crisp at every scale.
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

 private:
  struct State {
    Vec2 offset;
    float opacity = 1.0f;
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    BlendMode blend = BlendMode::NORMAL;
  };
  // Content kept in a texture of its size in pixels.
  struct Picture {
    std::uint64_t id;
    SDL_Texture* texture;
    int w;
    int h;
    bool drawn;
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
                     const std::function<void(Canvas&)>& paint);
  // The offset that puts content onto a picture at `px`: its pixel origin is the rectangle's.
  Vec2 _picture_offset(const SDL_Rect& px) const;
  // Paints into a new texture of `px`'s size; null where the renderer has no target textures.
  SDL_Texture* _paint_picture(const SDL_Rect& px, const std::function<void(Canvas&)>& paint);
  // A new texture of `px`'s size holding pixels painted on the CPU.
  SDL_Texture* _pixel_texture(const SDL_Rect& px, const std::function<void(PixelPainter&)>& paint_pixels);
  // Triangles go into one batch while texture, blend mode and clip stay the
  // same, so a frame costs few renderer calls.
  void _begin_batch(SDL_Texture* texture);
  void _flush();

  SDL_Renderer* _renderer;
  GlyphAtlas _atlas;
  float _scale = 1.0f;
  State _state;
  std::vector<State> _stack;
  std::vector<Rim> _rim;
  std::vector<Rim> _outer_rim;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Picture> _pictures;
  SDL_Texture* _batch_texture = nullptr;
  SDL_BlendMode _batch_blend = SDL_BLENDMODE_BLEND;
};

}  // namespace gf
