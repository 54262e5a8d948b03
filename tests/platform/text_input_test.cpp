/*
 * Checks the way from SDL's event queue to the focused element in a headless app. The push helpers
 * only queue SDL events; the next app step hands them on as input events, after which a test reads
 * the field, a recording element or the clipboard. SDL's text input state follows the focus at a
 * step as well, so a focus change needs a step before its effect can be seen.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/button.h"
#include "platform/clipboard.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/text_field.h"
#include "screen_support/bare_app.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

// A headless app showing a text field and a button.
class TextInputApp : public ::testing::Test {
 protected:
  // Done here and not in a constructor because ASSERT_TRUE returns from the function, which a
  // constructor does not allow. If the app fails to start, the test body is not run and the null
  // pointers are never used.
  void SetUp() override {
    testing::use_play_font();
    App::StartResult started = testing::start_bare_app({320, 180}, {320, 180});
    ASSERT_TRUE(started.ok()) << started.message;
    app = std::move(started.app);
    screen = &app->add_screen(std::make_unique<Screen>("root"));
    field = &screen->add<TextField>("field");
    field->set_rect({10, 10, 300, 50});
    button = &screen->add<Button>("button", "Go");
    button->set_rect({10, 100, 80, 40});
  }
  void push_key(SDL_Keycode sym, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&event);
  }
  void push_text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // At most size minus one bytes are copied into a zeroed event, so the text stays terminated
    // even when it is cut.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }

  std::unique_ptr<App> app;
  Screen* screen = nullptr;
  TextField* field = nullptr;
  Button* button = nullptr;
};

TEST_F(TextInputApp, TextInputRunsOnlyWhileATextFieldHasTheFocus) {
  app->step(0.016);
  EXPECT_FALSE(SDL_IsTextInputActive()) << "off from the start";
  screen->set_focus(field);
  app->step(0.016);
  EXPECT_TRUE(SDL_IsTextInputActive());
  screen->set_focus(button);
  app->step(0.016);
  EXPECT_FALSE(SDL_IsTextInputActive());
  // The focus goes back to the field first, so that text input is running when the field is
  // removed; otherwise the last check would hold for the button's sake.
  screen->set_focus(field);
  app->step(0.016);
  screen->remove_child(*field);
  app->step(0.016);
  EXPECT_FALSE(SDL_IsTextInputActive()) << "a removed field takes its text input along";
}

TEST_F(TextInputApp, TypedTextAndTheEditingKeysReachTheFocusedField) {
  screen->set_focus(field);
  app->step(0.016);
  // All of this is handled in one step and in order: "K7éx" loses "x" to Backspace, then "K" to
  // Home and Delete, and "!" lands after End, which gives "7é!".
  for (const char* piece : {"K", "7", "é", "x"}) push_text(piece);
  push_key(SDLK_BACKSPACE, KMOD_NONE);
  push_key(SDLK_HOME, KMOD_NONE);
  push_key(SDLK_DELETE, KMOD_NONE);
  push_key(SDLK_END, KMOD_NONE);
  push_text("!");
  app->step(0.016);
  EXPECT_EQ(field->text(), "7é!");
}

TEST_F(TextInputApp, PasteKeysBringTheClipboardAndCtrlCCopies) {
  screen->set_focus(field);
  app->step(0.016);
  ASSERT_TRUE(set_clipboard_text("K7Q2M"));
  push_key(SDLK_v, KMOD_LCTRL);
  // Shift+Insert pastes as Ctrl+V does, so the clipboard's text appears twice, the second time at
  // the caret the first paste left behind.
  push_key(SDLK_INSERT, KMOD_LSHIFT);
  push_key(SDLK_v, KMOD_NONE);  // a plain V is only a key; its letter comes as typed text
  app->step(0.016);
  EXPECT_EQ(field->text(), "K7Q2MK7Q2M");
  ASSERT_TRUE(set_clipboard_text("other"));
  push_key(SDLK_c, KMOD_RCTRL);
  app->step(0.016);
  EXPECT_EQ(clipboard_text(), "K7Q2MK7Q2M");
}

// Keeps the last key event it saw; takes typed text when told to.
struct Recorder : Element {
  InputEvent seen;
  bool text_input = false;
  Recorder() { focus_mode = FocusMode::CLICK; }
  void on_key(InputEvent& event) override { seen = event; }
  // The answer can change while the element keeps the focus, which lets one recorder see Ctrl+V
  // both as a key and as a paste.
  bool takes_text_input() const override { return text_input; }
};

TEST_F(TextInputApp, PasteKeysReadTheClipboardOnlyForTextInputAndCutALongText) {
  auto& recorder = screen->add<Recorder>();
  screen->set_focus(&recorder);
  app->step(0.016);
  ASSERT_TRUE(set_clipboard_text("abc"));
  push_key(SDLK_v, KMOD_LCTRL);
  app->step(0.016);
  EXPECT_EQ(recorder.seen.type, InputType::KEY_DOWN) << "without text input Ctrl+V stays a key";
  EXPECT_TRUE(recorder.seen.ctrl);

  recorder.text_input = true;
  app->step(0.016);
  // One "a" and 3000 two-byte characters make 6001 bytes. With the single byte in front, a cut
  // between characters always leaves an odd size, while an even size would mean half an "é".
  std::string long_text = "a";
  for (int i = 0; i < 3000; ++i) long_text += "é";
  ASSERT_TRUE(set_clipboard_text(long_text));
  push_key(SDLK_v, KMOD_LCTRL);
  app->step(0.016);
  EXPECT_EQ(recorder.seen.type, InputType::PASTE);
  EXPECT_LT(recorder.seen.text.size(), long_text.size());
  EXPECT_GT(recorder.seen.text.size(), 1000u);
  EXPECT_EQ(recorder.seen.text.size() % 2, 1u) << "the 'a' and whole two-byte characters";
}

TEST_F(TextInputApp, TheHintLetterHasAKeyOfItsOwn) {
  auto& recorder = screen->add<Recorder>();
  screen->set_focus(&recorder);
  push_key(SDLK_h, KMOD_NONE);
  app->step(0.016);
  EXPECT_EQ(recorder.seen.key, Key::H);
}

TEST_F(TextInputApp, KeysCarryTheCtrlFlagForCtrlAndCommand) {
  auto& recorder = screen->add<Recorder>();
  screen->set_focus(&recorder);
  struct Case {
    Uint16 mod;
    bool ctrl;
  };
  // Left GUI is the Command key on a Mac. The letter A has no key value of its own here and
  // arrives as OTHER, yet still carries the flag.
  for (const Case c : {Case{KMOD_LCTRL, true}, Case{KMOD_LGUI, true}, Case{KMOD_LSHIFT, false}}) {
    push_key(SDLK_a, c.mod);
    app->step(0.016);
    EXPECT_EQ(recorder.seen.key, Key::OTHER);
    EXPECT_EQ(recorder.seen.ctrl, c.ctrl) << c.mod;
  }
}

}  // namespace
}  // namespace gf
