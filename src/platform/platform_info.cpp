#include "platform/platform_info.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web_page.h"
#endif

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/io.h"
#include "core/text_rules.h"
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

#ifdef __EMSCRIPTEN__
EM_JS(double, page_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
#endif

#ifndef __EMSCRIPTEN__
// GTK's settings are a few lines: a larger file is read as saying nothing.
constexpr std::uintmax_t MAX_GTK_SETTINGS_BYTES = 64 * 1024;

// $XDG_CONFIG_HOME, else ~/.config; empty when neither is an absolute path
// (a relative one would be looked up in the game's own resources).
std::string user_config_folder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::string(home) + "/.config" : std::string();
}

std::optional<std::string> read_gtk_settings(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > MAX_GTK_SETTINGS_BYTES) return std::nullopt;
  return io().read_text(path);
}

bool gtk_settings_reduce_motion() {
  const std::string folder = user_config_folder();
  if (folder.empty()) return false;
  for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
    const std::optional<std::string> text = read_gtk_settings(folder + "/" + version + "/settings.ini");
    if (!text) continue;
    if (const std::optional<bool> said = PlatformInfo::gtk_reduces_motion(*text)) return *said;
  }
  return false;
}
#endif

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

float PlatformInfo::css_pixel_ratio() {
#ifdef __EMSCRIPTEN__
  const double ratio = page_device_pixel_ratio();
  return ratio > 0.0 ? static_cast<float>(ratio) : 1.0f;
#else
  return 1.0f;
#endif
}

bool PlatformInfo::prefers_reduced_motion() {
#ifdef __EMSCRIPTEN__
  return browser_prefers_reduced_motion();
#else
  return gtk_settings_reduce_motion();
#endif
}

// GTK reads the file as a key file: "#" starts a comment, a later key
// replaces an earlier one, and a boolean is written true, false, 1 or 0.
std::optional<bool> PlatformInfo::gtk_reduces_motion(std::string_view settings_ini) {
  std::optional<bool> reduces;
  bool in_settings = false;
  for (const std::string_view raw : split_text(settings_ini, '\n')) {
    const std::string_view line = trimmed_text(raw);
    if (line.starts_with('[')) in_settings = line == "[Settings]";
    const std::size_t equals = line.find('=');
    if (!in_settings || line.starts_with('#') || equals == std::string_view::npos) continue;
    if (trimmed_text(line.substr(0, equals)) != "gtk-enable-animations") continue;
    const std::string_view value = trimmed_text(line.substr(equals + 1));
    if (value == "false" || value == "0") reduces = true;
    if (value == "true" || value == "1") reduces = false;
  }
  return reduces;
}

}  // namespace gf
