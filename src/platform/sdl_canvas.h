#pragma once

#include <SDL.h>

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

  // Starts a frame: clears the state stacks and fills the target.
  void begin_frame(float content_scale, const Color& background);
  float content_scale() const { return _scale; }

  void fill_rect(const Rect& rect, const Color& color) override;
  void stroke_rect(const Rect& rect, const Color& color, float width) override;
  void line(Vec2 from, Vec2 to, const Color& color, float width, bool antialiased) override;
  void fill_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color) override;
  void soft_shadow(const Rect& rect, const CornerRadii& radii, const Color& color, float size) override;
  void fill_convex(const Vec2* points, int count, const Color& color) override;
  void text(const Font& font, int pixel_size, Vec2 baseline_start, std::string_view utf8,
            const Color& color, TextAlign align = TextAlign::LEFT, float width = 0.0f) override;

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
  std::vector<Rim> _rounded_rim(const Rect& rect, const CornerRadii& radii) const;
  // A solid polygon fan plus rings fading outwards: `ring_widths` in pixels
  // and the alpha factor at the outside of each ring.
  void _fill_rim(const std::vector<Rim>& rim, const Color& color, const std::vector<float>& ring_widths,
                 const std::vector<float>& ring_alphas);
  void _draw_triangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                       SDL_Texture* texture = nullptr);

  SDL_Renderer* _renderer;
  GlyphAtlas _atlas;
  float _scale = 1.0f;
  State _state;
  std::vector<State> _stack;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
};

}  // namespace gf
