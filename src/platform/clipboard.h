#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// The system's clipboard, as text. On the desktop it is SDL's; in the browser
// it is the page's, which lets a page write it but read it only in a paste
// (that text arrives as a PASTE event). Without a real window (SDL's dummy
// driver, no video at all: tests and headless runs) the text stays in the
// process, so a copy can be checked and pasted back.

// Puts the text on the clipboard; false when the platform refused it.
bool set_clipboard_text(std::string_view text);
// The clipboard's text, or nothing when it holds none or cannot be read here
// (always nothing in a browser).
std::optional<std::string> clipboard_text();

}  // namespace gf
