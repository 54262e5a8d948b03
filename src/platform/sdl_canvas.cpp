/*
 * Turns canvas calls into SDL renderer work, gathering triangles into one batch for as long as the
 * texture and blend mode stay the same. Drawing calls map their coordinates through the current
 * offset and scale, put the opacity into the vertex colours, and add to the batch that _flush
 * sends out. Whatever SDL applies at drawing time, such as the clip and the render target, may
 * change only after a flush. Pictures are kept as textures between frames while they are drawn,
 * and on a software renderer filled shapes may be taken out of the batch and painted tile by tile
 * on the CPU. Calls belong between begin_frame and end_frame, and each push needs its pop.
 */
#include "platform/sdl_canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/pixel_painter.h"

namespace gf {

namespace {

int snap(float value) { return static_cast<int>(std::lround(value)); }

constexpr int MAX_ARC_SEGMENTS = 16;
using QuarterArc = std::array<Vec2, MAX_ARC_SEGMENTS + 1>;

// Unit directions along a quarter circle for each segment count, computed once.
const std::array<QuarterArc, MAX_ARC_SEGMENTS + 1>& quarter_arcs() {
  // Built on the first call and then shared. Row n uses entries 0 to n: with 2 segments, entry 1
  // is the 45 degree direction, about (0.707, 0.707).
  static const auto arcs = [] {
    std::array<QuarterArc, MAX_ARC_SEGMENTS + 1> table{};
    for (int segments = 1; segments <= MAX_ARC_SEGMENTS; ++segments) {
      for (int i = 0; i <= segments; ++i) {
        const float angle = std::numbers::pi_v<float> / 2.0f * static_cast<float>(i) / static_cast<float>(segments);
        table[segments][i] = {std::cos(angle), std::sin(angle)};
      }
    }
    return table;
  }();
  return arcs;
}

// A quarter-arc direction turned to a corner, clockwise from the top left,
// whose arc starts pointing left, up, right and down in turn.
Vec2 corner_direction(int corner, Vec2 d) {
  // `d` runs from (1, 0) to (0, 1), with y growing downwards. The top left arc thus goes from (-1,
  // 0) to (0, -1), where the top right one starts, so the four arcs join into one closed rim.
  switch (corner) {
    case 0: return {-d.x, -d.y};
    case 1: return {d.y, -d.x};
    case 2: return d;
    default: return {-d.y, d.x};
  }
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect result{0, 0, 0, 0};
  // Gives a plain zero rectangle when nothing overlaps, so that tests of w and h see it as empty.
  if (SDL_IntersectRect(&a, &b, &result) == SDL_FALSE) return SDL_Rect{0, 0, 0, 0};
  return result;
}

}  // namespace

void SdlCanvas::_release_texture(SDL_Texture*& texture) {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  // Clears the caller's own pointer, so a second release does nothing.
  texture = nullptr;
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : _renderer(renderer), _atlas(renderer) {
  SDL_RendererInfo info{};
  // A renderer that cannot be queried is treated as not being a software one.
  _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  paint_shapes_on_cpu(true);
}

SdlCanvas::~SdlCanvas() {
  // The renderer is not destroyed here and has to outlive the canvas, since SDL frees a renderer's
  // textures along with it.
  for (Picture& kept : _pictures) {
    _release_texture(kept.texture);
    _release_texture(kept.flat);
  }
  for (const KeptText& kept : _kept_texts) SDL_DestroyTexture(kept.result);
  _release_texture(_scratch);
  _release_texture(_tile);
}

void SdlCanvas::begin_frame(float content_scale, const Color& background) {
  // A scale of zero or less becomes 1, because _picture_offset divides by it.
  _scale = content_scale > 0.0f ? content_scale : 1.0f;
  _vertices.clear();
  _indices.clear();
  _fills.clear();
  _stack.clear();
  // Starts from a clean state even if the last frame left pushes without a pop.
  _state = State{};
  ++_frame;
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  if (_software && !_screen_probed) _probe_screen();
  _clear_color = {Color::to_byte(background.r), Color::to_byte(background.g), Color::to_byte(background.b),
                  Color::to_byte(background.a)};
  // In software the clear waits for the first drawing: a picture that
  // covers the screen makes it needless.
  _clear_pending = true;
  if (!_software) _settle_clear();
  _screen_untouched = true;
  // _draw_picture sets the mark again; end_frame drops the pictures that stayed without it.
  for (Picture& kept : _pictures) kept.drawn = false;
}

void SdlCanvas::end_frame() {
  _flush();
  _settle_clear();
  // The flush above has to come first: waiting triangles may still refer to a texture released
  // here.
  std::erase_if(_pictures, [](Picture& kept) {
    if (kept.drawn) return false;
    _release_texture(kept.texture);
    _release_texture(kept.flat);
    return true;
  });
  // Kept a few frames unused: a shaking screen moves text between a few placements.
  constexpr std::uint64_t KEPT_TEXT_FRAMES = 8;
  std::erase_if(_kept_texts, [this](const KeptText& kept) {
    // A text last used in frame 10 is kept through frame 18 and goes at the end of frame 19.
    if (kept.last_frame + KEPT_TEXT_FRAMES >= _frame) return false;
    SDL_DestroyTexture(kept.result);
    return true;
  });
}

void SdlCanvas::picture(std::uint64_t picture_id, const Rect& rect, const std::function<void(Canvas&)>& paint) {
  _draw_picture(
      picture_id, rect, [&](const SDL_Rect& px) { return _paint_picture(px, paint); }, paint, false);
}

void SdlCanvas::pixel_picture(std::uint64_t picture_id, const Rect& rect,
                              const std::function<void(PixelPainter&)>& paint_pixels,
                              const std::function<void(Canvas&)>& paint) {
  _draw_picture(
      picture_id, rect, [&](const SDL_Rect& px) { return _pixel_texture(px, paint_pixels); }, paint, true);
}

// Finds or makes the texture for a picture and draws it over the snapped rectangle. When `make`
// yields null, `paint` draws straight onto the canvas, so the picture still appears.
void SdlCanvas::_draw_picture(std::uint64_t picture_id, const Rect& rect,
                              const std::function<SDL_Texture*(const SDL_Rect&)>& make,
                              const std::function<void(Canvas&)>& paint, bool paints_cheaply) {
  if (_clipped_away()) return;
  const SDL_Rect px = _snapped(rect);
  if (px.w <= 0 || px.h <= 0) return;
  // Read before `make` runs, because painting the picture goes through _begin_batch, which clears
  // the flag. A picture drawn inside another one has a texture as its target and does not count as
  // on the screen.
  const bool on_cleared_screen = _screen_untouched && SDL_GetRenderTarget(_renderer) == nullptr;
  // The pixel size is part of the key, so one id drawn at two sizes has two entries.
  auto kept = std::find_if(_pictures.begin(), _pictures.end(),
                           [&](const Picture& p) { return p.id == picture_id && p.w == px.w && p.h == px.h; });
  if (kept == _pictures.end()) {
    SDL_Texture* texture = make(px);
    if (texture == nullptr) {
      paint(*this);
      return;
    }
    _pictures.push_back({picture_id, texture, px.w, px.h, false});
    // Taken again after the insertion, which may move the vector's storage; `make` can also have
    // added pictures of its own.
    kept = _pictures.end() - 1;
  }
  kept->drawn = true;
  // White leaves the texture's colours as they are, and the alpha carries the current opacity.
  const SDL_Color tint = _sdl_color(Color::rgba(1, 1, 1, 1));
  // Only a fully opaque, normally blended picture on the bare cleared screen may use or make a
  // flattened copy. The others go through the blended texture.
  const bool flattens = on_cleared_screen && tint.a == 255 && _state.blend == BlendMode::NORMAL;
  if (SDL_Texture* flat = flattens ? _flattened(*kept) : nullptr) {
    _copy_texture(flat, px);
    return;
  }
  // The texture is empty here when an earlier draw kept only the flattened copy.
  if (kept->texture == nullptr) kept->texture = make(px);
  if (kept->texture == nullptr) {
    paint(*this);
    return;
  }
  _begin_batch(kept->texture);
  _quad(static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.x + px.w),
        static_cast<float>(px.y + px.h), tint, {0, 0}, {1, 1});
  if (!flattens) return;
  _keep_flattened(*kept, px);
  // Pixels cost little to paint again: once flattened, the copy alone is
  // kept, and the picture is painted anew should it be drawn otherwise.
  if (paints_cheaply && _flattened(*kept) != nullptr) {
    // The quad added above still waits with this texture, so it must be drawn before the release.
    _flush();
    _release_texture(kept->texture);
  }
}

// Paints into a new target texture with a state of its own, then puts target, state, stack and
// clip back. Null tells the caller to paint directly instead.
SDL_Texture* SdlCanvas::_paint_picture(const SDL_Rect& px, const std::function<void(Canvas&)>& paint) {
  if (SDL_RenderTargetSupported(_renderer) == SDL_FALSE) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, px.w, px.h);
  if (texture == nullptr) return nullptr;
  // The waiting batch belongs to the old target and would land in the texture if it were sent
  // after the switch.
  _flush();
  SDL_Texture* screen_target = SDL_GetRenderTarget(_renderer);
  if (SDL_SetRenderTarget(_renderer, texture) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  // Starts fully transparent, so what the picture leaves unpainted shows the screen behind it.
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  // The picture's pixel origin is the rectangle's; opacity and clip apply when it is drawn.
  const State outside = _state;
  std::vector<State> outside_stack;
  // With an empty stack, a surplus pop inside `paint` cannot reach the caller's saved states.
  outside_stack.swap(_stack);
  // Worked out before the state is reset, as it reads the caller's offset.
  const Vec2 offset = _picture_offset(px);
  _state = State{};
  _state.offset = offset;
  paint(*this);
  // Must run while the texture is still the target.
  _flush();
  _state = outside;
  _stack.swap(outside_stack);
  SDL_SetRenderTarget(_renderer, screen_target);
  // The clip was lifted for the painting, so the caller's is set again.
  _apply_clip();
  return texture;
}

Vec2 SdlCanvas::_picture_offset(const SDL_Rect& px) const {
  // At scale 2 with offset 10, a rectangle at x = 10 starts at pixel 40. The result is 10 - 40 / 2
  // = -10, which maps that same x to pixel 0 of the picture.
  return _state.offset - Vec2{static_cast<float>(px.x), static_cast<float>(px.y)} * (1.0f / _scale);
}

SDL_Texture* SdlCanvas::_pixel_texture(const SDL_Rect& px, const std::function<void(PixelPainter&)>& paint_pixels) {
  // A software renderer's streaming texture is plain pixels, painted in
  // place. Other renderers would keep a second copy of one, so theirs is
  // static, and the pixels are painted apart, uploaded and let go.
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                        _software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, px.w, px.h);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const auto paint = [&](std::uint32_t* pixels, int stride) {
    // Locked texture memory holds no defined content, so all of it is cleared, including any
    // padding at the row ends.
    std::fill_n(pixels, static_cast<std::size_t>(stride) * static_cast<std::size_t>(px.h), 0u);
    PixelPainter painter({pixels, px.w, px.h, stride}, _picture_offset(px), _scale);
    paint_pixels(painter);
  };
  void* locked = nullptr;
  int pitch = 0;
  if (_software && SDL_LockTexture(texture, nullptr, &locked, &pitch) == 0) {
    // SDL gives the pitch in bytes and the painter wants pixels, of 4 bytes each.
    paint(static_cast<std::uint32_t*>(locked), pitch / 4);
    SDL_UnlockTexture(texture);
    return texture;
  }
  // Also reached when the lock fails on a software renderer, since a streaming texture takes an
  // upload too.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(px.w) * static_cast<std::size_t>(px.h));
  paint(pixels.data(), px.w);
  if (SDL_UpdateTexture(texture, nullptr, pixels.data(), px.w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

// The offset is in canvas units, so it is added before scaling: x = 5 with offset 10 at scale 2 is
// pixel 30.
Vec2 SdlCanvas::_to_px(Vec2 p) const { return (p + _state.offset) * _scale; }

SDL_Rect SdlCanvas::_snapped(const Rect& rect) const {
  const PixelRect px = snapped_pixels(rect, _state.offset, _scale);
  return SDL_Rect{px.x, px.y, px.w, px.h};
}

SDL_Color SdlCanvas::_sdl_color(const Color& color, float alpha_scale) const {
  return SDL_Color{Color::to_byte(color.r), Color::to_byte(color.g), Color::to_byte(color.b),
                   Color::to_byte(color.a * _state.opacity * alpha_scale)};
}

SDL_BlendMode SdlCanvas::_sdl_blend() const {
  return _state.blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool SdlCanvas::_clipped_away() const {
  // Fully transparent or clipped to nothing. Drawing calls leave early on this, before they touch
  // the batch.
  return _state.opacity <= 0.0f || (_state.clipped && (_state.clip.w <= 0 || _state.clip.h <= 0));
}

void SdlCanvas::_apply_clip() { SDL_RenderSetClipRect(_renderer, _state.clipped ? &_state.clip : nullptr); }

void SdlCanvas::_fill_px(const SDL_Rect& rect, const SDL_Color& color) {
  if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
  if (_software) {
    _fill_px_software(rect, color);
    return;
  }
  if (_state.blend == BlendMode::ADDITIVE) {
    // The software renderer draws a lone rectangle of triangles without the
    // additive mode; its own rectangle fill keeps it.
    _flush();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer, &rect);
    return;
  }
  _begin_batch(nullptr);
  _quad(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.x + rect.w),
        static_cast<float>(rect.y + rect.h), color);
}

void SdlCanvas::_quad(float x0, float y0, float x1, float y1, const SDL_Color& color, SDL_FPoint uv0, SDL_FPoint uv1) {
  // Indices count from the start of the batch, so the base is read before the corners are added.
  // The corners go clockwise from the top left, and both triangles share the diagonal from the
  // first to the third.
  const int base = static_cast<int>(_vertices.size());
  _vertices.push_back({{x0, y0}, color, {uv0.x, uv0.y}});
  _vertices.push_back({{x1, y0}, color, {uv1.x, uv0.y}});
  _vertices.push_back({{x1, y1}, color, {uv1.x, uv1.y}});
  _vertices.push_back({{x0, y1}, color, {uv0.x, uv1.y}});
  _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Has to be called before any vertex is added. It sends out what waits when the texture or blend
// mode differs, or when plain rectangles are waiting, which keeps the drawing order. A new colour
// needs no flush, as each vertex has its own.
void SdlCanvas::_begin_batch(SDL_Texture* texture) {
  _settle_clear();
  const SDL_BlendMode blend = _sdl_blend();
  if (!_fills.empty() || texture != _batch_texture || blend != _batch_blend) _flush();
  _batch_texture = texture;
  _batch_blend = blend;
  _screen_untouched = false;
}

void SdlCanvas::_flush() {
  // The waiting rectangles share one colour and blend mode, so a single call draws them all.
  if (!_fills.empty()) {
    SDL_SetRenderDrawBlendMode(_renderer, _fill_blend);
    SDL_SetRenderDrawColor(_renderer, _fill_color.r, _fill_color.g, _fill_color.b, _fill_color.a);
    SDL_RenderFillRects(_renderer, _fills.data(), static_cast<int>(_fills.size()));
    _fills.clear();
  }
  if (_indices.empty()) return;
  if (_batch_texture != nullptr) {
    // SDL takes the blend mode of textured triangles from the texture and that of plain ones from
    // the renderer.
    SDL_SetTextureBlendMode(_batch_texture, _batch_blend);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, _batch_blend);
  }
  SDL_RenderGeometry(_renderer, _batch_texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
  _vertices.clear();
  _indices.clear();
}

void SdlCanvas::fill_rect(const Rect& rect, const Color& color) {
  if (_clipped_away()) return;
  _fill_px(_snapped(rect), _sdl_color(color));
}

void SdlCanvas::stroke_rect(const Rect& rect, const Color& color, float width) {
  if (_clipped_away() || width <= 0.0f) return;
  const SDL_Rect outer = _snapped(rect);
  // A thin line never vanishes: a width of 0.3 pixels rounds to 0 and is raised to 1.
  const int thickness = std::max(1, snap(width * _scale));
  const SDL_Color sdl_color = _sdl_color(color);
  // Where opposite sides would meet or overlap, the whole rectangle is filled once.
  if (2 * thickness >= outer.w || 2 * thickness >= outer.h) {
    _fill_px(outer, sdl_color);
    return;
  }
  const int inner_h = outer.h - 2 * thickness;
  _fill_px({outer.x, outer.y, outer.w, thickness}, sdl_color);
  _fill_px({outer.x, outer.y + outer.h - thickness, outer.w, thickness}, sdl_color);
  // The sides leave out the corners, which would otherwise be painted twice and look denser in a
  // translucent colour. A 10 high box with thickness 2 has sides 6 high.
  _fill_px({outer.x, outer.y + thickness, thickness, inner_h}, sdl_color);
  _fill_px({outer.x + outer.w - thickness, outer.y + thickness, thickness, inner_h}, sdl_color);
}

void SdlCanvas::line(Vec2 from, Vec2 to, const Color& color, float width, bool antialiased) {
  if (_clipped_away() || width <= 0.0f) return;
  const SDL_Color solid = _sdl_color(color);
  const LineBands lines =
      line_bands(_to_px(from), _to_px(to), width * _scale, {solid.r, solid.g, solid.b, solid.a}, antialiased);
  if (lines.count == 0) return;
  _begin_batch(nullptr);
  for (int band = 0; band < lines.count; ++band) {
    const LineBand& quad = lines.bands[band];
    const int base = static_cast<int>(_vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
      const Vec2 p = quad.corners[corner];
      // The first two corners take the inner colour and the last two the outer, so a band can fade
      // across its width.
      const Rgba8 c = corner < 2 ? quad.inner : quad.outer;
      _vertices.push_back({{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0, 0}});
    }
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// Fills _rim with the outline in pixels, clockwise from the top left, each point with the normal
// along which it can be moved. `segments_for` sets the number of points per corner from other
// radii, so that two rims can be joined point by point.
void SdlCanvas::_rounded_rim(const Rect& rect, const CornerRadii& radii, const CornerRadii* segments_for) {
  // No radius exceeds half the shorter side: a 100 by 20 box with radius 15 gets 10, so arcs
  // cannot cross.
  const float limit = std::max(0.0f, std::min(rect.w, rect.h) / 2.0f);
  const float corner_radii[4] = {std::clamp(radii.top_left, 0.0f, limit), std::clamp(radii.top_right, 0.0f, limit),
                                 std::clamp(radii.bottom_right, 0.0f, limit),
                                 std::clamp(radii.bottom_left, 0.0f, limit)};
  const Vec2 corners[4] = {
      {rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
  const Vec2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const CornerRadii& arcs = segments_for != nullptr ? *segments_for : radii;
  const float arc_radii[4] = {arcs.top_left, arcs.top_right, arcs.bottom_right, arcs.bottom_left};
  _rim.clear();
  for (int corner = 0; corner < 4; ++corner) {
    const float radius = corner_radii[corner];
    const Vec2 centre = _to_px(corners[corner] + inward[corner] * radius);
    const float radius_px = radius * _scale;
    // A square corner is one point: repeated points would make zero-area
    // triangles, which the software rasteriser draws as seams. Its normal
    // reaches the corner of the offset square, not the unit circle.
    if (radius_px <= 0.0f && arc_radii[corner] <= 0.0f) {
      _rim.push_back({centre, corner_direction(corner, {1.0f, 1.0f})});
      continue;
    }
    // Keeps the chords within half a pixel of the arc at small radii.
    const int segments =
        std::clamp(static_cast<int>(std::ceil(arc_radii[corner] * _scale / 4.0f)), 2, MAX_ARC_SEGMENTS);
    // Both ends are included: a radius of 12 pixels gives 3 segments and 4 points. An inner radius
    // of 0 under a rounded outer corner puts them all on one spot, which keeps the count equal.
    for (int i = 0; i <= segments; ++i) {
      const Vec2 normal = corner_direction(corner, quarter_arcs()[segments][i]);
      _rim.push_back({centre + normal * radius_px, normal});
    }
  }
}

void SdlCanvas::_fill_rim(const Color& color, std::span<const float> ring_widths, std::span<const float> ring_alphas) {
  const int count = static_cast<int>(_rim.size());
  if (count < 3) return;
  _begin_batch(nullptr);
  Vec2 centre;
  for (const Rim& r : _rim) centre = centre + r.point;
  // The average of the rim points lies inside the shape because the outline is convex, so a fan
  // from it covers the shape without overlap.
  centre = centre * (1.0f / static_cast<float>(count));
  const SDL_Color solid = _sdl_color(color);
  const int base = static_cast<int>(_vertices.size());
  const std::size_t first_index = _indices.size();
  _vertices.push_back({{centre.x, centre.y}, solid, {0, 0}});
  for (const Rim& r : _rim) _vertices.push_back({{r.point.x, r.point.y}, solid, {0, 0}});
  // The remainder closes the fan: with 8 rim points, the last triangle joins point 7 to point 0.
  for (int i = 0; i < count; ++i) _indices.insert(_indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % count});
  float reach = 0.0f;
  int inner_base = base + 1;
  for (std::size_t ring = 0; ring < ring_widths.size(); ++ring) {
    // Each width is added to those before it: widths 4 and 4 put the rings 4 and 8 pixels out. The
    // alpha blends from one ring to the next.
    reach += ring_widths[ring];
    const int outer_base = static_cast<int>(_vertices.size());
    const SDL_Color shade = _sdl_color(color, ring_alphas[ring]);
    for (const Rim& r : _rim) {
      const Vec2 p = r.point + r.normal * reach;
      _vertices.push_back({{p.x, p.y}, shade, {0, 0}});
    }
    for (int i = 0; i < count; ++i) {
      const int next = (i + 1) % count;
      _indices.insert(_indices.end(), {inner_base + i, outer_base + i, outer_base + next, inner_base + i,
                                       outer_base + next, inner_base + next});
    }
    inner_base = outer_base;
  }
  // Hands over where this shape begins, so that it can be cut out of the batch again.
  _paint_shape(static_cast<std::size_t>(base), first_index);
}

void SdlCanvas::paint_shapes_on_cpu(bool on) {
  if (!on || !_software) {
    _shapes_on_cpu = false;
    return;
  }
  // SDL blends a triangle in from a scratch surface in the target's format,
  // or in ARGB8888 where that has no alpha. The tiles are ARGB8888, so they
  // go in through the same blitter on such targets: this canvas's textures,
  // and the surfaces of headless runs and windows.
  SDL_Window* window = SDL_RenderGetWindow(_renderer);
  const SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  // Without a window the canvas counts as matching. A window whose surface cannot be had does not,
  // and shapes then stay with SDL's triangles.
  const bool same_blit =
      window == nullptr ||
      (surface != nullptr && (surface->format->Amask == 0 || surface->format->format == SDL_PIXELFORMAT_ARGB8888));
  _shapes_on_cpu = same_blit;
}

void SdlCanvas::_paint_shape(std::size_t first_vertex, std::size_t first_index) {
  // Returning here leaves the shape in the batch, to be drawn by the next flush.
  if (!_shapes_on_cpu || _state.blend != BlendMode::NORMAL) return;
  // The pixels SDL would visit, a pixel more to the right and below for a
  // rectangle it fills at least a pixel wide, cut to the clip and the target.
  constexpr float FAR = 1 << 24;
  // Limits the value first, because converting a float that does not fit an int is undefined.
  const auto whole = [&](float value) { return static_cast<int>(std::clamp(value, -FAR, FAR)); };
  SDL_Rect box{INT_MAX, INT_MAX, 0, 0};
  int right = INT_MIN, bottom = INT_MIN;
  for (std::size_t i = first_vertex; i < _vertices.size(); ++i) {
    const SDL_FPoint p = _vertices[i].position;
    box.x = std::min(box.x, whole(p.x));
    box.y = std::min(box.y, whole(p.y));
    // The right and bottom edges are exclusive: x from 3.7 to 9.2 gives a box from 3 to 10,
    // covering pixels 3 to 9.
    right = std::max(right, whole(p.x) + 1);
    bottom = std::max(bottom, whole(p.y) + 1);
  }
  box.w = right - box.x;
  box.h = bottom - box.y;
  SDL_Rect target{0, 0, 0, 0};
  if (SDL_GetRendererOutputSize(_renderer, &target.w, &target.h) == 0) box = intersect(box, target);
  if (_state.clipped) box = intersect(box, _state.clip);
  // Out of the batch: it goes in now, after what came before it.
  _shape.assign(_vertices.begin() + static_cast<std::ptrdiff_t>(first_vertex), _vertices.end());
  _shape_indices.assign(_indices.begin() + static_cast<std::ptrdiff_t>(first_index), _indices.end());
  // The copy starts at vertex 0, so with 20 vertices before the shape, index 20 becomes 0.
  for (int& index : _shape_indices) index -= static_cast<int>(first_vertex);
  _vertices.resize(first_vertex);
  _indices.resize(first_index);
  // An entirely hidden shape has already left the batch by now and is simply dropped.
  if (box.w <= 0 || box.h <= 0) return;
  // What remains in the batch was drawn before this shape and must reach the target before it.
  _flush();
  _shape_pixels.clear();
  for (const SDL_Vertex& v : _shape) {
    _shape_pixels.push_back({{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}});
  }
  // One texture serves all tiles and is kept between shapes. If it cannot be made, each tile falls
  // back to SDL's triangles.
  if (_tile == nullptr) {
    _tile = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, TILE_W, TILE_H);
    if (_tile != nullptr) SDL_SetTextureBlendMode(_tile, SDL_BLENDMODE_BLEND);
  }
  for (int y = box.y; y < box.y + box.h; y += TILE_H) {
    for (int x = box.x; x < box.x + box.w; x += TILE_W) {
      // The last column and row are cut to the box: one TILE_W + 5 wide takes two columns, the
      // second 5 wide.
      const SDL_Rect tile{x, y, std::min(TILE_W, box.x + box.w - x), std::min(TILE_H, box.y + box.h - y)};
      _paint_shape_tile(tile);
    }
  }
}

void SdlCanvas::_paint_shape_tile(const SDL_Rect& tile) {
  const SDL_Rect part{0, 0, tile.w, tile.h};
  void* locked = nullptr;
  int pitch = 0;
  if (_tile != nullptr && SDL_LockTexture(_tile, &part, &locked, &pitch) == 0) {
    auto* pixels = static_cast<std::uint32_t*>(locked);
    const int stride = pitch / 4;
    // Clears what the previous tile left, row by row, as the stride may be longer than the tile's
    // width.
    for (int row = 0; row < tile.h; ++row) std::fill_n(pixels + row * stride, tile.w, 0u);
    PixelPainter painter = PixelPainter::for_sources({pixels, tile.w, tile.h, stride, tile.x, tile.y});
    painter.triangles(_shape_pixels, _shape_indices);
    SDL_UnlockTexture(_tile);
    // If the painter reports that its sources do not hold, its pixels are discarded and the
    // renderer draws this tile below.
    if (painter.sources_hold()) {
      if (painter.painted_any()) SDL_RenderCopy(_renderer, _tile, &part, &tile);
      return;
    }
  }
  // The renderer's own triangles, kept to the tile.
  SDL_RenderSetClipRect(_renderer, &tile);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(_renderer, nullptr, _shape.data(), static_cast<int>(_shape.size()), _shape_indices.data(),
                     static_cast<int>(_shape_indices.size()));
  _apply_clip();
}

void SdlCanvas::fill_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color) {
  if (_clipped_away() || rect.w <= 0.0f || rect.h <= 0.0f) return;
  const bool square = radii.top_left <= 0 && radii.top_right <= 0 && radii.bottom_right <= 0 && radii.bottom_left <= 0;
  // Square boxes take the pixel-snapped path and so get hard edges, without a feathered ring.
  if (square) {
    fill_rect(rect, color);
    return;
  }
  // Half a pixel inside and half outside the edge, so the box keeps its size.
  _rounded_rim(rect, radii);
  for (Rim& r : _rim) r.point = r.point - r.normal * (FEATHER_PX / 2.0f);
  constexpr float WIDTHS[] = {FEATHER_PX};
  constexpr float ALPHAS[] = {0.0f};
  _fill_rim(color, WIDTHS, ALPHAS);
}

void SdlCanvas::stroke_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color, float width) {
  if (_clipped_away() || width <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
  // A border at least half the shorter side wide leaves no hole, so the box is filled instead.
  if (2.0f * width >= std::min(rect.w, rect.h)) {
    fill_rounded_rect(rect, radii, color);
    return;
  }
  _rounded_rim(rect, radii);
  // The inner rim is built next in _rim; the outer one moves aside, capacity and all.
  _outer_rim.swap(_rim);
  const std::vector<Rim>& outer = _outer_rim;
  const Rect inner_rect{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
  // Taking the width off each radius keeps both arcs around one centre: radius 10 with width 4
  // gives 6 inside.
  const CornerRadii inner_radii{std::max(0.0f, radii.top_left - width), std::max(0.0f, radii.top_right - width),
                                std::max(0.0f, radii.bottom_right - width), std::max(0.0f, radii.bottom_left - width)};
  // Passing the outer radii gives both rims the same number of points, which the pairing below
  // relies on.
  _rounded_rim(inner_rect, inner_radii, &radii);
  _begin_batch(nullptr);
  const SDL_Color solid = _sdl_color(color);
  const int count = static_cast<int>(outer.size());
  const int base = static_cast<int>(_vertices.size());
  for (int i = 0; i < count; ++i) {
    _vertices.push_back({{outer[i].point.x, outer[i].point.y}, solid, {0, 0}});
    _vertices.push_back({{_rim[i].point.x, _rim[i].point.y}, solid, {0, 0}});
  }
  for (int i = 0; i < count; ++i) {
    // Outer points sit at even places from the base with their inner partners right after, so `a +
    // 1` is the partner of `a`. The remainder joins the last pair to the first.
    const int a = base + 2 * i, b = base + 2 * ((i + 1) % count);
    _indices.insert(_indices.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
}

void SdlCanvas::soft_shadow(const Rect& rect, const CornerRadii& radii, const Color& color, float size) {
  if (_clipped_away() || rect.w <= 0.0f || rect.h <= 0.0f) return;
  const float size_px = std::max(size * _scale, 1.0f);
  // Falls off as (1 - t)^2 over the shadow's reach, sampled at two rings.
  constexpr int RINGS = 2;
  float widths[RINGS];
  float alphas[RINGS];
  for (int ring = 0; ring < RINGS; ++ring) {
    // With two rings, t is 0.5 and 1, so the alphas are 0.25 and 0. A 12 pixel shadow has rings 6
    // wide.
    const float t = static_cast<float>(ring + 1) / RINGS;
    widths[ring] = size_px / RINGS;
    alphas[ring] = (1.0f - t) * (1.0f - t);
  }
  _rounded_rim(rect, radii);
  _fill_rim(color, widths, alphas);
}

void SdlCanvas::fill_convex(const Vec2* points, int count, const Color& color) {
  if (_clipped_away() || points == nullptr || count < 3) return;
  _begin_batch(nullptr);
  const SDL_Color solid = _sdl_color(color);
  const int base = static_cast<int>(_vertices.size());
  for (int i = 0; i < count; ++i) {
    const Vec2 p = _to_px(points[i]);
    _vertices.push_back({{p.x, p.y}, solid, {0, 0}});
  }
  // A fan from the first point, correct only for convex outlines: 5 points make 3 triangles.
  for (int i = 1; i + 1 < count; ++i) _indices.insert(_indices.end(), {base, base + i, base + i + 1});
}

void SdlCanvas::text(const Font& font, int pixel_size, Vec2 baseline_start, std::string_view utf8, const Color& color,
                     TextAlign align, float width) {
  _quads.clear();
  _glyph_quads(font, pixel_size, baseline_start, utf8, color, align, width, _quads);
  _draw_glyph_quads(_quads);
}

// Turns text into placed glyph quads without drawing them. Positions are whole target pixels, and
// the tint already holds the current opacity.
void SdlCanvas::_glyph_quads(const Font& font, int pixel_size, Vec2 baseline_start, std::string_view utf8,
                             const Color& color, TextAlign align, float width, std::vector<GlyphQuad>& quads) {
  if (_clipped_away() || utf8.empty() || pixel_size <= 0) return;
  // Glyphs are rasterised at the size they cover on the target, then placed on whole pixels.
  const int device_size = std::max(1, snap(static_cast<float>(pixel_size) * _scale));
  const Vec2 start = _to_px(baseline_start);
  float pen_x = start.x;
  if (align != TextAlign::LEFT) {
    // Text 60 pixels long in a width of 100 leaves 40, so it starts 20 further right when centred
    // and 40 when right-aligned. The advance is measured at device size and needs no scaling.
    const float free_px = width * _scale - font.advance(utf8, device_size);
    pen_x += align == TextAlign::CENTER ? free_px / 2.0f : free_px;
  }
  // Rounded once, so that all glyphs share one pixel row. The pen keeps its fraction and is
  // rounded for each glyph, so the errors do not add up.
  const int baseline = snap(start.y);
  const SDL_Color tint = _sdl_color(color);
  if (tint.a == 0) return;
  char32_t previous = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Moves `at` past the character it read, which is what ends the loop.
    const char32_t code_point = Font::next_code_point(utf8, at);
    if (previous != 0) pen_x += font.kerning(previous, code_point, device_size);
    const GlyphAtlas::Glyph& glyph = _atlas.glyph(font, device_size, code_point);
    // A glyph without a texture adds no quad but still moves the pen.
    if (glyph.texture != nullptr) {
      quads.push_back({glyph.texture,
                       {glyph.x, glyph.y, glyph.width, glyph.height},
                       {snap(pen_x) + glyph.offset_x, baseline + glyph.offset_y, glyph.width, glyph.height},
                       tint,
                       glyph.page_side});
    }
    pen_x += glyph.advance;
    previous = code_point;
  }
}

void SdlCanvas::_draw_glyph_quads(const std::vector<GlyphQuad>& quads, int dx, int dy) {
  for (const GlyphQuad& quad : quads) {
    // Glyphs on the same atlas page stay in one batch; a change of page sends it out.
    _begin_batch(quad.page);
    const auto x0 = static_cast<float>(quad.place.x + dx);
    const auto y0 = static_cast<float>(quad.place.y + dy);
    // SDL wants texture coordinates from 0 to 1: on a page 512 wide, pixel 128 becomes 0.25.
    const float texel = 1.0f / static_cast<float>(quad.page_side);
    _quad(x0, y0, x0 + static_cast<float>(quad.place.w), y0 + static_cast<float>(quad.place.h), quad.tint,
          {static_cast<float>(quad.atlas.x) * texel, static_cast<float>(quad.atlas.y) * texel},
          {static_cast<float>(quad.atlas.x + quad.atlas.w) * texel,
           static_cast<float>(quad.atlas.y + quad.atlas.h) * texel});
  }
}

void SdlCanvas::push_offset(Vec2 offset) {
  // Each push saves the whole state, so one pop undoes whichever kind came last. No flush is
  // needed, as waiting vertices already hold their final positions.
  _stack.push_back(_state);
  _state.offset = _state.offset + offset;
}

void SdlCanvas::push_opacity(float opacity) {
  _stack.push_back(_state);
  // Nested opacities multiply: 0.5 within 0.5 gives 0.25.
  _state.opacity *= std::clamp(opacity, 0.0f, 1.0f);
}

void SdlCanvas::push_clip(const Rect& rect) {
  // SDL applies the clip when a batch is drawn, so earlier shapes must go out before it changes.
  _flush();
  _stack.push_back(_state);
  const SDL_Rect area = _snapped(rect);
  // A nested clip can only narrow the one around it.
  _state.clip = _state.clipped ? intersect(_state.clip, area) : area;
  _state.clipped = true;
  _apply_clip();
}

void SdlCanvas::push_blend(BlendMode mode) {
  _stack.push_back(_state);
  // Needs no flush here, because _begin_batch compares the blend mode before adding more.
  _state.blend = mode;
}

void SdlCanvas::pop() {
  if (_stack.empty()) return;
  const bool clip_changed =
      _stack.back().clipped != _state.clipped || !SDL_RectEquals(&_stack.back().clip, &_state.clip);
  // Has to come before the state is restored, while SDL still holds the clip these shapes were
  // drawn under. Other changes of state leave the batch whole.
  if (clip_changed) _flush();
  _state = _stack.back();
  _stack.pop_back();
  if (clip_changed) _apply_clip();
}

}  // namespace gf
