#include "platform/web_page.h"

#include <nlohmann/json.hpp>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/slider.h"
#include "platform/text_field.h"

namespace gf {

namespace {

const char* control_kind(const Element& element) {
  if (dynamic_cast<const CheckBox*>(&element) != nullptr) return "check box";
  if (dynamic_cast<const Button*>(&element) != nullptr) return "button";
  if (dynamic_cast<const Slider*>(&element) != nullptr) return "slider";
  if (dynamic_cast<const TextField*>(&element) != nullptr) return "text field";
  return nullptr;
}

nlohmann::json pixel_rect(const Rect& rect, float scale, Vec2 offset) {
  return {{"x", (rect.x + offset.x) * scale},
          {"y", (rect.y + offset.y) * scale},
          {"w", rect.w * scale},
          {"h", rect.h * scale}};
}

// `shown`: what the clipping parents leave of the element's area, on the screen.
void list_controls(const Element& element, Rect shown, float scale, Vec2 offset, nlohmann::json& into) {
  if (!element.is_visible() || element.opacity() <= 0.0f) return;
  const Rect rect = element.global_rect();
  if (const char* kind = control_kind(element)) {
    const auto* button = dynamic_cast<const Button*>(&element);
    const auto* field = dynamic_cast<const TextField*>(&element);
    const Rect visible = rect.intersection(shown);
    if (visible.w > 0.0f && visible.h > 0.0f) {
      into.push_back({{"kind", kind},
                      {"name", element.name()},
                      {"text", button != nullptr  ? button->text()
                               : field != nullptr ? field->text()
                                                  : ""},
                      {"disabled", button != nullptr && button->is_disabled()},
                      {"rect", pixel_rect(rect, scale, offset)},
                      {"shown", pixel_rect(visible, scale, offset)}});
    }
    return;
  }
  const Rect inside = element.clips_children ? rect.intersection(shown) : shown;
  for (const auto& child : element.children()) list_controls(*child, inside, scale, offset, into);
}

}  // namespace

std::string controls_listing(const Element& root, float scale, Vec2 offset) {
  nlohmann::json listing = nlohmann::json::array();
  list_controls(root, root.global_rect(), scale, offset, listing);
  return listing.dump();
}

}  // namespace gf

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <array>
#include <utility>

#include "core/store_merge.h"
#include "platform/app.h"
#include "platform/screen.h"

// The controls of the screen on the canvas, for the page's tests; the text
// lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glitchfield_controls() {
  static std::string listing;
  const gf::App* app = gf::App::current();
  const gf::Screen* screen = app != nullptr ? app->screen() : nullptr;
  listing = screen != nullptr ? gf::controls_listing(*screen, app->content_scale(), app->screen_offset()) : "[]";
  return listing.c_str();
}

namespace gf {

namespace {

// The merge web/storage.js asks for while it writes: the file's name inside
// the per-user folder, then its base, mine and theirs (see StoredVersions),
// and the result.
struct PageMerge {
  std::array<std::optional<std::string>, 4> inputs;
  std::optional<std::string> result;
};

PageMerge& page_merge() {
  static PageMerge merge;
  return merge;
}

EM_JS(int, page_take_storage_trouble, (), {
  var trouble = Module.glitchfieldTakeStorageTrouble ? Module.glitchfieldTakeStorageTrouble() : "";
  return trouble == "not-kept" ? 1 : trouble == "write-failed" ? 2 : 0;
});

EM_JS(void, page_storage_notice, (const char* bytes, int size),
      { Module.glitchfieldStorageNotice = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size)); });

EM_JS(void, page_offer_controls, (), {
  Module.glitchfieldControls = function() { return JSON.parse(UTF8ToString(Module._glitchfield_controls())); };
});

EM_JS(void, page_flush_storage, (), {
  if (Module.glitchfieldFlushStorage) Module.glitchfieldFlushStorage();
});

// Fills x, y, width and height; leaves zeros when the page offers no area.
EM_JS(void, page_safe_area, (float* area), {
  if (!Module.glitchfieldSafeArea) return;
  var rect = Module.glitchfieldSafeArea();
  HEAPF32.set([ rect.x, rect.y, rect.w, rect.h ], area >> 2);
});

// Text crosses as UTF-8 bytes, which the page decodes and encodes itself.
EM_JS(int, page_copy_text, (const char* bytes, int size), {
  if (!Module.glitchfieldCopyText) return 0;
  return Module.glitchfieldCopyText(new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size))) ? 1 : 0;
});

// The page keeps the name of the screen drawn last, so a test that comes
// after the first frame can still tell which screen it was.
EM_JS(void, page_screen_shown, (const char* bytes, int size), {
  Module.glitchfieldShownScreen = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size));
  if (Module.glitchfieldScreenShown) Module.glitchfieldScreenShown(Module.glitchfieldShownScreen);
});

// Texts wait in the page as UTF-8 bytes: pastes (queue 0) and the keyboard
// box's typing (queue 1).
// The byte size of the oldest waiting text, or -1 when none waits.
EM_JS(int, page_queue_size, (int queue), {
  var waiting = queue ? Module.glitchfieldTyped : Module.glitchfieldPastes;
  return waiting && waiting.length > 0 ? waiting[0].length : -1;
});

// Copies the oldest waiting text into `into` and lets go of it.
EM_JS(void, page_take_queued, (int queue, char* into),
      { HEAPU8.set((queue ? Module.glitchfieldTyped : Module.glitchfieldPastes).shift(), into); });

constexpr int PASTES = 0;
constexpr int TYPED = 1;

std::optional<std::string> take_page_text(int queue) {
  const int size = page_queue_size(queue);
  if (size < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  page_take_queued(queue, text.data());
  return text;
}

EM_JS(void, page_sleep, (int wake_after_ms), {
  if (Module.glitchfieldSleep) Module.glitchfieldSleep(wake_after_ms);
});

EM_JS(void, page_show_keyboard, (int shown), {
  if (Module.glitchfieldShowKeyboard) Module.glitchfieldShowKeyboard(shown > 0);
});

EM_JS(int, page_prefers_reduced_motion, (),
      { return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });

}  // namespace

void flush_browser_storage() { page_flush_storage(); }

StorageTrouble take_browser_storage_trouble() {
  switch (page_take_storage_trouble()) {
    case 1: return StorageTrouble::NOT_KEPT;
    case 2: return StorageTrouble::WRITE_FAILED;
    default: return StorageTrouble::NONE;
  }
}

void tell_page_storage_notice(std::string_view text) {
  page_storage_notice(text.data(), static_cast<int>(text.size()));
}
void offer_page_controls() { page_offer_controls(); }

Rect browser_safe_area() {
  float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  page_safe_area(area);
  return Rect{area[0], area[1], area[2], area[3]};
}

bool browser_copy_text(std::string_view text) {
  return page_copy_text(text.data(), static_cast<int>(text.size())) != 0;
}

void tell_page_screen_shown(std::string_view screen_name) {
  page_screen_shown(screen_name.data(), static_cast<int>(screen_name.size()));
}

bool browser_prefers_reduced_motion() { return page_prefers_reduced_motion() != 0; }

std::optional<std::string> take_browser_paste() { return take_page_text(PASTES); }

void sleep_until_woken(int wake_after_ms) { page_sleep(wake_after_ms); }

void show_browser_keyboard(bool shown) { page_show_keyboard(shown ? 1 : 0); }

// The box gives a key as its name after a U+0001, which no typing brings.
std::optional<BrowserTyping> take_browser_typing() {
  std::optional<std::string> text = take_page_text(TYPED);
  if (!text) return std::nullopt;
  if (!text->starts_with('\x01')) return BrowserTyping{std::move(*text), Key::NONE};
  static constexpr std::pair<std::string_view, Key> KEYS[] = {
      {"Backspace", Key::BACKSPACE}, {"Delete", Key::DELETE}, {"Enter", Key::ENTER}, {"ArrowLeft", Key::LEFT},
      {"ArrowRight", Key::RIGHT},    {"Home", Key::HOME},     {"End", Key::END}};
  const std::string_view name = std::string_view(*text).substr(1);
  for (const auto& [key_name, key] : KEYS) {
    if (key_name == name) return BrowserTyping{{}, key};
  }
  return BrowserTyping{{}, Key::OTHER};
}

}  // namespace gf

// Room for input `which` of the next merge, `size` bytes that the page
// copies in; a size below 0 stands for no file.
extern "C" EMSCRIPTEN_KEEPALIVE char* glitchfield_merge_input(int which, int size) {
  auto& inputs = gf::page_merge().inputs;
  if (which < 0 || static_cast<std::size_t>(which) >= inputs.size()) return nullptr;
  std::optional<std::string>& input = inputs[static_cast<std::size_t>(which)];
  if (size < 0) {
    input.reset();
    return nullptr;
  }
  input.emplace(static_cast<std::size_t>(size), '\0');
  return input->data();
}

// Merges the inputs; the result's size, or -1 for no file. The bytes stay
// at glitchfield_merged() until the next merge.
extern "C" EMSCRIPTEN_KEEPALIVE int glitchfield_merge() {
  gf::PageMerge& merge = gf::page_merge();
  const auto& [name, base, mine, theirs] = merge.inputs;
  merge.result = gf::merge_stored_file(name.value_or(""), {base, mine, theirs});
  return merge.result ? static_cast<int>(merge.result->size()) : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* glitchfield_merged() {
  const std::optional<std::string>& result = gf::page_merge().result;
  return result ? result->data() : nullptr;
}
#endif
