/*
 * Copies and reads text through the browser, SDL or a string kept in this process, chosen by
 * platform and video driver. Reading answers nullopt for empty text as well as for failure, and
 * the web build reads nothing back.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include "platform/web_page.h"
#endif

namespace gf {
namespace {

#ifndef __EMSCRIPTEN__
// A real clipboard needs a window system: the dummy driver, and no video at
// all, keep the text here instead.
bool has_system_clipboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

std::string& process_clipboard() {
  static std::string text;
  return text;
}
#endif

}  // namespace

bool set_clipboard_text(std::string_view text) {
#ifdef __EMSCRIPTEN__
  return browser_copy_text(text);
#else
  if (!has_system_clipboard()) {
    process_clipboard() = std::string(text);
    return true;
  }
  // A string_view need not end in a NUL, which the C call relies on, so the text is copied first.
  return SDL_SetClipboardText(std::string(text).c_str()) == 0;
#endif
}

std::optional<std::string> clipboard_text() {
#ifdef __EMSCRIPTEN__
  return std::nullopt;
#else
  if (!has_system_clipboard()) {
    if (process_clipboard().empty()) return std::nullopt;
    return process_clipboard();
  }
  char* held = SDL_GetClipboardText();
  if (held == nullptr) return std::nullopt;
  std::string text = held;
  // SDL hands over ownership of the buffer, so it is freed once copied.
  SDL_free(held);
  if (text.empty()) return std::nullopt;
  return text;
#endif
}

}  // namespace gf
