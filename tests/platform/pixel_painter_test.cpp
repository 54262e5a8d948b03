/*
 * Holds PixelPainter's triangles to the exact pixels that SDL's software renderer gives for the
 * same vertices and indices. cases() builds named batches of awkward geometry, and each test but
 * the last runs through them: painted directly, as sources copied over a backdrop, as a part of a
 * larger image, and as a plan of solid rectangles. SDL's output is the reference for the first
 * two, and the whole image from painted() for the other two. The last test checks how an offset
 * and a scale map content to pixels.
 */
#include "platform/pixel_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "screen_support/software_target.h"

namespace gf {
namespace {

using testing::difference;
using testing::SoftwareTarget;

// The coordinates in cases() are chosen against this size, such as corners at 130 or 200 to pass
// the right edge, so changing it changes what the cases exercise.
constexpr int WIDTH = 96;
constexpr int HEIGHT = 64;

// An indexed triangle list in the form both painters take: three indices to a triangle, drawn in
// the order they were added.
struct Batch {
  std::vector<PixelVertex> vertices;
  std::vector<int> indices;

  void triangle(PixelVertex a, PixelVertex b, PixelVertex c) {
    // Taken before the insertion, so the new indices point at the new corners: a second triangle
    // gets base 3 and indices 3, 4 and 5.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
  }
  // Corners in order, as two triangles sharing the first and third.
  void quad(PixelVertex a, PixelVertex b, PixelVertex c, PixelVertex d) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void line(Vec2 from, Vec2 to, float width, Rgba8 color, bool antialiased) {
    const LineBands lines = line_bands(from, to, width, color, antialiased);
    for (int i = 0; i < lines.count; ++i) {
      const LineBand& band = lines.bands[i];
      // The first two corners of a band carry its inner colour and the last two its outer one, so
      // the colour runs across the band from one long side to the other.
      quad({band.corners[0], band.inner}, {band.corners[1], band.inner}, {band.corners[2], band.outer},
           {band.corners[3], band.outer});
    }
  }
};

// Gives the reference pixels. Without a texture, SDL_RenderGeometry blends by the renderer's draw
// blend mode, so that is set to BLEND first.
std::vector<std::uint32_t> drawn_by_sdl(const Batch& batch) {
  SoftwareTarget target(WIDTH, HEIGHT);
  std::vector<SDL_Vertex> vertices;
  for (const PixelVertex& v : batch.vertices) {
    vertices.push_back({{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
  }
  SDL_SetRenderDrawBlendMode(target.renderer(), SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(target.renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     batch.indices.data(), static_cast<int>(batch.indices.size()));
  return target.pixels();
}

std::vector<std::uint32_t> painted(const Batch& batch) {
  // The vector starts zeroed, so a pixel that no triangle reaches stays 0. The plan test relies on
  // this to tell untouched pixels apart.
  std::vector<std::uint32_t> pixels(WIDTH * HEIGHT);
  PixelPainter painter({pixels.data(), WIDTH, HEIGHT, WIDTH});
  painter.triangles(batch.vertices, batch.indices);
  return pixels;
}

constexpr Rgba8 PINK{255, 64, 160, 255};
constexpr Rgba8 CYAN_HALF{0, 230, 255, 128};
constexpr Rgba8 CLEAR_YELLOW{255, 220, 0, 0};

Batch random_triangles(unsigned seed, int count) {
  std::minstd_rand random(seed);
  // Corners fall up to 30 pixels outside the image on each side, so many triangles are cut by an
  // edge.
  std::uniform_real_distribution<float> x(-30, WIDTH + 30), y(-30, HEIGHT + 30);
  std::uniform_int_distribution<int> byte(0, 255);
  const auto color = [&] {
    return Rgba8{static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                 static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random))};
  };
  Batch batch;
  for (int i = 0; i < count; ++i)
    batch.triangle({{x(random), y(random)}, color()}, {{x(random), y(random)}, color()},
                   {{x(random), y(random)}, color()});
  return batch;
}

// The name labels failures and is also the key by which
// SourcesCopiedInGiveTheSoftwareRenderersBlend looks a case up in its list. Renaming a case in one
// place alone turns its expectation round.
struct Case {
  std::string name;
  Batch batch;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  const auto add = [&](std::string name, auto build) {
    Batch batch;
    build(batch);
    all.push_back({std::move(name), std::move(batch)});
  };
  add("a long antialiased diagonal", [](Batch& b) { b.line({3.3f, 60.2f}, {91.7f, 1.4f}, 1, CYAN_HALF, true); });
  add("a wide antialiased line past the edges", [](Batch& b) {
    b.line({-20.5f, 10.25f}, {130.f, 75.5f}, 5, PINK, true);
  });
  add("both windings, a colour at each corner", [](Batch& b) {
    b.triangle({{4, 4}, PINK}, {{60, 10}, CYAN_HALF}, {{20, 50}, CLEAR_YELLOW});
    b.triangle({{90, 4}, PINK}, {{70, 60}, CYAN_HALF}, {{50, 8}, CLEAR_YELLOW});
  });
  add("negative fractions cut towards zero", [](Batch& b) {
    // Cutting towards zero takes -0.7 to 0 and -1.5 to -1, where rounding down would give -1 and
    // -2 and move the edges by a pixel.
    b.triangle({{-0.7f, -0.9f}, PINK}, {{30.6f, 0.4f}, PINK}, {{-1.5f, 40.9f}, CYAN_HALF});
  });
  add("corners off every side", [](Batch& b) {
    // The corners lie left of the image, above it, and beyond both its right and bottom edges, so
    // clipping has to work on all four sides at once.
    b.triangle({{-40, 30}, CYAN_HALF}, {{48, -50}, PINK}, {{200, 120}, CLEAR_YELLOW});
  });
  add("entirely off the image", [](Batch& b) { b.triangle({{-40, -5}, PINK}, {{-2, -30}, PINK}, {{-10, -1}, PINK}); });
  add("flat and repeated corners are skipped", [](Batch& b) {
    // Three corners on one diagonal enclose no area; the next triangle repeats a corner.
    b.triangle({{5, 5}, PINK}, {{25, 25}, PINK}, {{45, 45}, PINK});
    b.triangle({{30, 5}, PINK}, {{30, 5}, PINK}, {{60, 40}, PINK});
    // The x values 10, 10.4 and 10.9 are all cut to 10, so this triangle is flat only after the
    // cut.
    b.triangle({{10, 40}, PINK}, {{10.4f, 20}, PINK}, {{10.9f, 60}, PINK});
    // This one has an area and must still be painted after the three that are skipped.
    b.triangle({{50, 30}, CYAN_HALF}, {{80, 35}, CYAN_HALF}, {{60, 60}, CYAN_HALF});
  });
  add("a rectangle of one colour is filled as one", [](Batch& b) {
    b.quad({{2.6f, 3.5f}, CYAN_HALF}, {{40.3f, 3.5f}, CYAN_HALF}, {{40.3f, 20.2f}, CYAN_HALF},
           {{2.6f, 20.2f}, CYAN_HALF});
    b.line({0, 30.4f}, {96, 30.4f}, 1, PINK, false);
    // All four corners have x = 50, so this rectangle has no width.
    b.quad({{50, 40}, PINK}, {{50, 40}, PINK}, {{50, 60}, PINK}, {{50, 60}, PINK});
  });
  add("a quad wound the other way stays two triangles", [](Batch& b) {
    b.line({20.5f, 2}, {20.5f, 60}, 3, CYAN_HALF, false);
    b.line({70.2f, 60}, {70.2f, 2}, 1, CYAN_HALF, false);
  });
  add("a rectangle of two colours", [](Batch& b) {
    // The colour changes from the top corners to the bottom ones, so the quad cannot be filled as
    // one solid rectangle.
    b.quad({{10, 10}, PINK}, {{80, 10}, PINK}, {{80, 50}, CYAN_HALF}, {{10, 50}, CYAN_HALF});
  });
  add("translucent layers over each other", [](Batch& b) {
    b.quad({{0, 0}, CYAN_HALF}, {{96, 0}, CYAN_HALF}, {{96, 64}, CYAN_HALF}, {{0, 64}, CYAN_HALF});
    b.quad({{8, 8}, {40, 0, 90, 200}}, {{70, 8}, {40, 0, 90, 200}}, {{70, 40}, {40, 0, 90, 200}},
           {{8, 40}, {40, 0, 90, 200}});
    b.triangle({{4, 60}, {255, 255, 255, 100}}, {{90, 50}, {255, 255, 255, 30}}, {{50, 2}, PINK});
    b.line({0, 0}, {96, 64}, 1, {255, 255, 255, 90}, true);
  });
  add("a fan whose triangles share two corners", [](Batch& b) {
    // Written out by hand because triangle() and quad() add new vertices with each call, while
    // here five triangles share vertex 0 and each neighbouring pair shares an outer corner too.
    // The last triple, 0, 5, 1, closes the ring.
    b.vertices = {{{48, 32}, PINK}, {{48, 4}, PINK},  {{80, 20}, PINK},
                  {{80, 50}, PINK}, {{48, 60}, PINK}, {{16, 40}, CYAN_HALF}};
    b.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1};
  });
  all.push_back({"two hundred scattered triangles", random_triangles(7, 200)});
  return all;
}

TEST(PixelPainter, PaintsTrianglesAsTheSoftwareRenderer) {
  for (const Case& c : cases()) {
    const auto expected = drawn_by_sdl(c.batch);
    const auto actual = painted(c.batch);
    ASSERT_EQ(actual.size(), expected.size()) << c.name;
    const auto apart = difference(actual, expected);
    // No tolerance is allowed: a single channel off by one counts as a differing pixel. The
    // largest channel difference is reported to tell a rounding slip from a misplaced edge.
    EXPECT_EQ(apart.pixels, 0) << c.name << ": channels up to " << apart.max_channel << " apart";
  }
}

// Blocks of many colours and alphas, for blending over.
void paint_backdrop(SDL_Renderer* renderer) {
  // Without blending the alphas below are written as they are, so the backdrop itself is partly
  // translucent.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  for (int y = 0; y < HEIGHT; y += 2) {
    for (int x = 0; x < WIDTH; x += 3) {
      // The casts keep the low eight bits. At x = 3, y = 2, k is 47, which gives red 235, green
      // 577 - 512 = 65, blue 114 and alpha 799 - 768 = 31.
      const int k = x * 7 + y * 13;
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(k * 5), static_cast<Uint8>(k * 11 + 60),
                             static_cast<Uint8>(255 - k * 3), static_cast<Uint8>(k % 5 == 0 ? 255 : k * 17));
      const SDL_Rect block{x, y, 3, 2};
      SDL_RenderFillRect(renderer, &block);
    }
  }
}

TEST(PixelPainter, SourcesCopiedInGiveTheSoftwareRenderersBlend) {
  // Where one triangle reaches only pixels no other does, and none pair into a rectangle.
  const std::vector<std::string> holding = {"a long antialiased diagonal",
                                            "a wide antialiased line past the edges",
                                            "negative fractions cut towards zero",
                                            "corners off every side",
                                            "entirely off the image",
                                            "flat and repeated corners are skipped",
                                            "a quad wound the other way stays two triangles",
                                            "a rectangle of two colours",
                                            "a fan whose triangles share two corners"};
  for (const Case& c : cases()) {
    // The reference draws the triangles straight onto the backdrop; the other target gets the same
    // backdrop and then one blended copy of the painted sources.
    SoftwareTarget expected(WIDTH, HEIGHT);
    paint_backdrop(expected.renderer());
    std::vector<SDL_Vertex> vertices;
    for (const PixelVertex& v : c.batch.vertices) {
      vertices.push_back({{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
    }
    SDL_SetRenderDrawBlendMode(expected.renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(expected.renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       c.batch.indices.data(), static_cast<int>(c.batch.indices.size()));

    SoftwareTarget actual(WIDTH, HEIGHT);
    paint_backdrop(actual.renderer());
    SDL_Texture* sources =
        SDL_CreateTexture(actual.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, WIDTH, HEIGHT);
    void* locked = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(sources, nullptr, &locked, &pitch), 0);
    // A locked streaming texture need not hold its earlier contents, so it is cleared to let
    // unpainted pixels copy as nothing. The pitch is in bytes and may exceed WIDTH * 4, hence the
    // fill and the stride both use pitch / 4.
    std::fill_n(static_cast<std::uint32_t*>(locked), pitch / 4 * HEIGHT, 0u);
    PixelPainter painter = PixelPainter::for_sources({static_cast<std::uint32_t*>(locked), WIDTH, HEIGHT, pitch / 4});
    painter.triangles(c.batch.vertices, c.batch.indices);
    // The lock must end before the copy, since SDL takes the written pixels over on unlocking.
    SDL_UnlockTexture(sources);
    SDL_SetTextureBlendMode(sources, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(actual.renderer(), sources, nullptr, nullptr);
    SDL_DestroyTexture(sources);

    const bool holds = std::find(holding.begin(), holding.end(), c.name) != holding.end();
    EXPECT_EQ(painter.sources_hold(), holds) << c.name;
    // When the painter says its sources do not hold, a copy is not expected to match, so the
    // pixels are compared just for the cases that hold.
    if (!painter.sources_hold()) continue;
    const auto apart = difference(actual.pixels(), expected.pixels());
    EXPECT_EQ(apart.pixels, 0) << c.name << ": channels up to " << apart.max_channel << " apart";
  }
}

TEST(PixelPainter, APartOfTheImageGetsTheWholeImagesPixels) {
  struct Part {
    int x, y, w, h;
  };
  // The whole image, the rows below 23, an inner part, the bottom right corner (90 + 6 = 96, 60 +
  // 4 = 64) and the single bottom left pixel.
  const Part parts[] = {
      {0, 0, WIDTH, HEIGHT}, {0, 23, WIDTH, HEIGHT - 23}, {17, 5, 40, 31}, {90, 60, 6, 4}, {0, 63, 1, 1}};
  for (const Case& c : cases()) {
    const auto whole = painted(c.batch);
    for (const Part& part : parts) {
      // Three pixels wider than the part, so a painter that stepped rows by the width instead of
      // the stride would slant the picture.
      const int stride = part.w + 3;
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride * part.h));
      PixelPainter painter({pixels.data(), part.w, part.h, stride, part.x, part.y});
      painter.triangles(c.batch.vertices, c.batch.indices);
      long apart = 0;
      for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w; ++x) {
          // The part's own pixel (x, y) belongs at (part.x + x, part.y + y): for the part at 17,5
          // the first pixel is compared with whole[5 * 96 + 17], which is whole[497].
          apart += pixels[y * stride + x] != whole[(part.y + y) * WIDTH + part.x + x] ? 1 : 0;
        }
      }
      EXPECT_EQ(apart, 0) << c.name << " in the part at " << part.x << "," << part.y;
    }
  }
}

TEST(PixelPainter, APlansSolidsGiveTheRowsAboveItsFirstBlendedRow) {
  std::vector<Case> all = cases();
  Batch bands;
  // Opaque bands overlapping over rows 0 to 42, a translucent band and lines below.
  for (int i = 0; i < 8; ++i) {
    // The tops run from 0 to 7 * 5.3 = 37.1 and each band is 6 high, so neighbours overlap by 0.7
    // and leave no gap.
    const auto top = static_cast<float>(i) * 5.3f;
    const Rgba8 color{static_cast<std::uint8_t>(30 * i), 40, 200, 255};
    bands.quad({{0, top}, color}, {{WIDTH, top}, color}, {{WIDTH, top + 6}, color}, {{0, top + 6}, color});
  }
  bands.quad({{30.2f, 12.4f}, PINK}, {{50.7f, 12.4f}, PINK}, {{50.7f, 30.1f}, PINK}, {{30.2f, 30.1f}, PINK});
  bands.quad({{0, 46}, CYAN_HALF}, {{WIDTH, 46}, CYAN_HALF}, {{WIDTH, 50}, CYAN_HALF}, {{0, 50}, CYAN_HALF});
  bands.line({0, 45.2f}, {WIDTH, 45.2f}, 2, PINK, false);
  bands.line({48, 44.6f}, {-200, 64}, 1, CYAN_HALF, true);
  all.push_back({"opaque bands above lines", bands});
  for (const Case& c : all) {
    PixelPlan plan;
    // This painter is given a plan and the image size in place of pixels; its triangles are
    // recorded in the plan, which is finished before being read.
    PixelPainter planner(plan, WIDTH, HEIGHT);
    planner.triangles(c.batch.vertices, c.batch.indices);
    plan.finish();
    const auto whole = painted(c.batch);
    // Filled over pixels that are neither clear nor any colour painted.
    constexpr std::uint32_t UNDER = 0x12345678u;
    std::vector<std::uint32_t> filled(WIDTH * HEIGHT, UNDER);
    for (const SolidRect& solid : plan.solids) {
      // A solid reaching into the blended rows would break the split, in which rows above
      // first_blended_row come from the solids alone.
      ASSERT_LE(solid.rect.y + solid.rect.h, plan.first_blended_row) << c.name;
      for (int y = solid.rect.y; y < solid.rect.y + solid.rect.h; ++y) {
        // Solids are filled in their listed order, so a later one covers an earlier one where they
        // overlap, as in the painted image.
        std::fill_n(filled.begin() + y * WIDTH + solid.rect.x, solid.rect.w,
                    0xFF000000u | solid.color.r << 16 | solid.color.g << 8 | solid.color.b);
      }
    }
    long apart = 0;
    // Where the painted image is still 0, no solid may have been filled either, so the pixel must
    // keep UNDER.
    for (int i = 0; i < plan.first_blended_row * WIDTH; ++i) apart += filled[i] != (whole[i] != 0 ? whole[i] : UNDER);
    EXPECT_EQ(apart, 0) << c.name;
  }
  // The slanted line's feather reaches up to 43.6: its box starts on row 43.
  PixelPlan plan;
  PixelPainter planner(plan, WIDTH, HEIGHT);
  planner.triangles(bands.vertices, bands.indices);
  plan.finish();
  EXPECT_EQ(plan.first_blended_row, 43);
  // The eight bands and the pink rectangle over them; the line about 45.2 lies below row 43 and is
  // not among them.
  EXPECT_EQ(plan.solids.size(), 9u);
}

TEST(PixelPainter, FillsAndLinesLandWhereContentMaps) {
  // Content at twice the size, moved by a fraction of a pixel.
  std::vector<std::uint32_t> pixels(WIDTH * HEIGHT);
  // The offset is added before the scale: a left edge at 1.1 maps to (1.1 + 0.3) * 2 = 2.8, and a
  // top at 2 to (2 - 0.6) * 2 = 2.8.
  PixelPainter painter({pixels.data(), WIDTH, HEIGHT, WIDTH}, {0.3f, -0.6f}, 2.0f);
  painter.fill_rect({1.1f, 2, 10, 5.2f}, Color::from_hex(0xFF0000));
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * WIDTH + x)]; };
  // Columns 3 to 22 (2.8 to 22.8 rounded), rows 3 to 12 (2.8 to 13.2).
  EXPECT_EQ(at(3, 3), 0xFFFF0000u);
  EXPECT_EQ(at(22, 12), 0xFFFF0000u);
  EXPECT_EQ(at(2, 3), 0u);
  EXPECT_EQ(at(23, 12), 0u);
  EXPECT_EQ(at(3, 13), 0u);
  painter.line({0, 25}, {40, 25}, Color::from_hex(0x00FF00), 1, false);
  // 2 pixels wide about y = (25 - 0.6) * 2 = 48.8, cut down to row 47.
  EXPECT_EQ(at(10, 47), 0xFF00FF00u);
  EXPECT_EQ(at(10, 48), 0xFF00FF00u);
  EXPECT_EQ(at(10, 49), 0u);
}

}  // namespace
}  // namespace gf
