#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/input.h"

namespace gf {

class Element;

// What the page around the game offers in a browser build (web/shell.html,
// web/storage.js, web/clipboard.js, web/wake.js and web/keyboard.js). Only
// the browser build defines these, except controls_listing, which native
// tests use too.

// The controls a player can touch in the tree under `root` (buttons, list
// entries, sliders, check boxes, text fields) that show, as a JSON array of
// their kind, name, text and place in window pixels ({x, y, w, h}, the
// content's `scale` applied after `offset`) with the part of it not clipped
// away ("shown"). The page's tests read it through Module.glitchfieldControls().
std::string controls_listing(const Element& root, float scale, Vec2 offset = {});

// Gives the page Module.glitchfieldControls(), the controls_listing of the
// screen on the canvas.
void offer_page_controls();

// Writes the per-user folder back to the browser's storage, merged with
// what other tabs wrote there meanwhile.
void flush_browser_storage();

// What the player should hear about the browser's storage: it keeps nothing
// (no IndexedDB, or it refused to open), or a write failed even after the
// storage was opened again.
enum class StorageTrouble { NONE, NOT_KEPT, WRITE_FAILED };
// The oldest trouble not yet taken; each is reported once in a page's life.
StorageTrouble take_browser_storage_trouble();
// Tells the page the words of the storage notice the game shows.
void tell_page_storage_notice(std::string_view text);

// The part of the page that no notch or rounded corner covers, in canvas
// pixels, which are the window's pixels.
Rect browser_safe_area();

// Hands the text to the page's clipboard; false when the page has no way to
// write it. The write itself finishes later, or fails, in the browser.
bool browser_copy_text(std::string_view text);

// Tells the page that a screen's first frame is on the canvas, by its name
// ("Main", "MainMenu"), so the page can time how long a switch took.
void tell_page_screen_shown(std::string_view screen_name);

// Whether the page's prefers-reduced-motion media query matches.
bool browser_prefers_reduced_motion();

// The oldest text the page's paste event brought and the game has not yet
// taken, or nothing.
std::optional<std::string> take_browser_paste();

// Stops the page's animation frames until its listeners see input, a resize,
// the tab shown or hidden, a pad, or `wake_after_ms` have passed (never when
// negative); then frames come again.
void sleep_until_woken(int wake_after_ms);

// On a touch screen, shows the system's keyboard (by focusing a hidden text
// box of the page) or hides it; elsewhere the real keys type and it does nothing.
void show_browser_keyboard(bool shown);

// What the page's keyboard box took: a typed text, or one press of an
// editing key (Backspace, Delete, Enter, Left, Right, Home, End).
struct BrowserTyping {
  std::string text;
  Key key = Key::NONE;
};
// The oldest typing the game has not yet taken, or nothing.
std::optional<BrowserTyping> take_browser_typing();

}  // namespace gf
