#pragma once

#include "platform/geometry.h"

namespace gf {

// What the page around the game offers in a browser build (web/shell.html and
// web/storage.js). Only the browser build defines these.

// Writes the per-user folder back to the browser's storage.
void flush_browser_storage();

// The part of the page that no notch or rounded corner covers, in canvas
// pixels, which are the window's pixels.
Rect browser_safe_area();

}  // namespace gf
