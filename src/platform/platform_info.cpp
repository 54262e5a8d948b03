#include "platform/platform_info.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web_page.h"
#endif

#include <string>

#include "platform/app.h"

namespace gf {

namespace {

#ifdef __EMSCRIPTEN__
bool user_agent_matches(const char* pattern) {
  const std::string script = std::string("(/") + pattern + "/i.test(navigator.userAgent)) ? '1' : '0'";
  const char* answer = emscripten_run_script_string(script.c_str());
  return answer != nullptr && answer[0] == '1';
}
// Safari on an iPad presents itself as a Mac; only its touch screen tells it apart.
bool is_touch_mac() {
  return emscripten_run_script_int("navigator.maxTouchPoints > 1 && /Macintosh/.test(navigator.userAgent)") == 1;
}
#else
bool user_agent_matches(const char*) { return false; }
bool is_touch_mac() { return false; }
#endif

bool platform_named(const char* name) { return std::string(SDL_GetPlatform()) == name; }

int display_of_window() {
  App* app = App::current();
  SDL_Window* window = app != nullptr ? app->window() : nullptr;
  const int index = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
  return index < 0 ? 0 : index;
}

}  // namespace

bool PlatformInfo::is_web() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

bool PlatformInfo::is_android() { return platform_named("Android"); }
bool PlatformInfo::is_web_android() { return is_web() && user_agent_matches("Android"); }
bool PlatformInfo::is_ios() {
  return platform_named("iOS") || (is_web() && (user_agent_matches("iPhone|iPad|iPod") || is_touch_mac()));
}
// In a browser, a handset says so in its user agent: tablets leave out "Mobile".
bool PlatformInfo::is_phone() {
  return is_android() || platform_named("iOS") || (is_web() && user_agent_matches("Android.+Mobile|iPhone|iPod"));
}

Rect PlatformInfo::safe_area() {
#ifdef __EMSCRIPTEN__
  return browser_safe_area();
#else
  // Phones report their usable bounds without the system bars; a desktop's
  // usable bounds only leave out its task bars, which are no safe area.
  SDL_Rect usable{0, 0, 0, 0};
  if (!is_phone() || SDL_GetDisplayUsableBounds(display_of_window(), &usable) != 0) return {};
  return Rect{static_cast<float>(usable.x), static_cast<float>(usable.y), static_cast<float>(usable.w),
              static_cast<float>(usable.h)};
#endif
}

Vec2 PlatformInfo::display_position() {
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(display_of_window(), &bounds) != 0) return {};
  return Vec2{static_cast<float>(bounds.x), static_cast<float>(bounds.y)};
}

}  // namespace gf
