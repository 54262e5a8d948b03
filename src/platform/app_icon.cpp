/*
 * Turns a PNG resource into the window's icon: its bytes are read through io(), decoded to RGBA
 * and wrapped in an SDL surface for the window.
 */
#include <SDL.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "core/io.h"
#include "platform/app.h"

namespace gf {

bool App::set_icon(const std::string& png_resource_path) {
#ifdef __EMSCRIPTEN__
  // A browser tab shows the page's own icon.
  (void)png_resource_path;
  return _window != nullptr;
#else
  if (_window == nullptr) return false;
  const auto bytes = io().read_text(png_resource_path);
  // The decoder takes the length as an int, so a larger file is refused before the cast.
  if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return false;
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &width, &height, &channels, 4);
  if (pixels == nullptr) return false;
  // The surface borrows the pixels without copying them, so they are freed only after it.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon != nullptr) {
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(pixels);
  return icon != nullptr;
#endif
}

}  // namespace gf
