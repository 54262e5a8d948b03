#include "platform/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace gf {

namespace {

EM_JS(void, page_flush_storage, (), {
  if (Module.glitchfieldFlushStorage) Module.glitchfieldFlushStorage();
});

// Fills x, y, width and height; leaves zeros when the page offers no area.
EM_JS(void, page_safe_area, (float* area), {
  if (!Module.glitchfieldSafeArea) return;
  var rect = Module.glitchfieldSafeArea();
  HEAPF32.set([ rect.x, rect.y, rect.w, rect.h ], area >> 2);
});

}  // namespace

void flush_browser_storage() { page_flush_storage(); }

Rect browser_safe_area() {
  float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  page_safe_area(area);
  return Rect{area[0], area[1], area[2], area[3]};
}

}  // namespace gf
#endif
