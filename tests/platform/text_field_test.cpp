/*
 * Drives one focused text field through its screen and checks its text, its caret, the events it
 * raises and what it draws. Keys, typed text, pastes and clicks are sent to the screen, not to the
 * field, so the focus decides where keys and text end up, while the text, filter and maximum
 * length are set on the field itself. The handlers subscribed in the fixture gather changes and
 * submits in two lists that tests compare afterwards. Caret positions are byte offsets into UTF-8
 * text, so an "é" counts for two.
 */
#include "platform/text_field.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/clipboard.h"
#include "screen_support/recording_canvas.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

using testing::key;
using testing::send;
using testing::typed;

// A focused field and a button after it; every change and submit recorded.
class FieldFixture : public ::testing::Test {
 protected:
  FieldFixture() {
    testing::use_play_font();
    field = &screen->add<TextField>("field", "Enter code");
    field->set_rect({20, 20, 300, 50});
    next = &screen->add<Button>("next", "Next");
    next->set_rect({20, 100, 100, 40});
    field->changed.subscribe([this](const std::string& text) { changes.push_back(text); });
    field->submitted.subscribe([this](const std::string& text) { submits.push_back(text); });
    // Typed text and keys go to the focused element, so without this type() and press() would not
    // reach the field.
    screen->set_focus(field);
  }
  void type(const std::string& text) { send(*screen, typed(InputType::TEXT_INPUT, text)); }
  void press(Key k) { send(*screen, key(k)); }

  // Built by its member initialiser, so it exists before the constructor body adds the widgets to
  // it.
  std::unique_ptr<Screen> screen = testing::make_screen();
  TextField* field = nullptr;
  Button* next = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> submits;
};

TEST_F(FieldFixture, TypedTextGoesInAtTheCaretAndEveryChangeIsRaised) {
  for (const char* piece : {"a", "b", "é"}) type(piece);
  // After "abé" the caret is at byte 4. The first Left steps over both bytes of "é" to 2, the
  // second to 1, so "X" goes in after "a" and leaves the caret at 2. Moving the caret raises no
  // change.
  press(Key::LEFT);
  press(Key::LEFT);
  type("X");
  EXPECT_EQ(field->text(), "aXbé");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abé", "aXbé"}));
  EXPECT_EQ(field->caret(), 2u);
}

TEST_F(FieldFixture, EditingKeysMoveTheCaretAndDeleteWholeCharacters) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string text;
    std::size_t caret;
  };
  // Each case starts from "aéb" with the caret at its end (byte 4).
  const Case cases[] = {
      {"backspace", {Key::BACKSPACE}, "aé", 3},
      {"backspace over two bytes", {Key::LEFT, Key::BACKSPACE}, "ab", 1},
      {"delete at the end", {Key::DELETE}, "aéb", 4},
      {"home then delete", {Key::HOME, Key::DELETE}, "éb", 0},
      {"backspace at the start", {Key::HOME, Key::BACKSPACE}, "aéb", 0},
      {"right stops at the end", {Key::RIGHT, Key::RIGHT}, "aéb", 4},
      {"left stops at the start", {Key::LEFT, Key::LEFT, Key::LEFT, Key::LEFT}, "aéb", 0},
      {"end after home", {Key::HOME, Key::RIGHT, Key::END, Key::BACKSPACE}, "aé", 3},
  };
  for (const Case& c : cases) {
    // Setting the text also puts the caret at its end, which makes the cases independent of each
    // other. In the two-byte case Left goes from 4 to 3, and Backspace then removes bytes 1 and 2
    // together.
    field->set_text("aéb");
    // A key counts as handled even when it has nothing to do, as with Delete at the end or Left at
    // byte 0.
    for (Key k : c.keys) EXPECT_TRUE(send(*screen, key(k))) << c.name;
    EXPECT_EQ(field->text(), c.text) << c.name;
    EXPECT_EQ(field->caret(), c.caret) << c.name;
  }
  EXPECT_EQ(screen->focused(), field) << "Left and Right stay in the field";
}

TEST_F(FieldFixture, FilterAndMaximumLengthCutAPastedText) {
  // The filter takes one character as its bytes and returns what goes in instead: "k" gives "K",
  // "-" gives nothing, and the size check refuses characters of several bytes. The cast to
  // unsigned char is needed because isalnum and toupper are undefined for negative values.
  field->set_filter([](std::string_view c) {
    const unsigned char ch = static_cast<unsigned char>(c.front());
    return c.size() == 1 && std::isalnum(ch) ? std::string(1, static_cast<char>(std::toupper(ch))) : std::string();
  });
  field->set_max_length(10);
  // Of these 12 characters the hyphen and the line break are dropped, and the ten left just fit
  // the maximum, so refused characters use up no room.
  send(*screen, typed(InputType::PASTE, "k7q2m-9xda3\n"));
  EXPECT_EQ(field->text(), "K7Q2M9XDA3");
  send(*screen, typed(InputType::PASTE, "more"));
  EXPECT_EQ(field->text(), "K7Q2M9XDA3") << "a full field takes nothing";
  EXPECT_EQ(changes.size(), 1u) << "a refused paste changes nothing";
  // A lower maximum cuts the text already in the field, keeping its start.
  field->set_max_length(4);
  EXPECT_EQ(field->text(), "K7Q2");
}

TEST_F(FieldFixture, WithoutAMaximumALongPasteStillStopsAndLineBreaksGo) {
  send(*screen, typed(InputType::PASTE, std::string(10000, 'a')));
  EXPECT_EQ(field->text().size(), TextField::DEFAULT_MAX_LENGTH);
  // The byte 0xFF never occurs in valid UTF-8, so it becomes U+FFFD, which takes three bytes: 11
  // letters and 3 bytes put the caret at 14.
  field->set_text("one\ttwo\r\nthree\xff");
  EXPECT_EQ(field->text(), "onetwothree\xEF\xBF\xBD") << "control characters dropped, bad bytes replaced";
  EXPECT_EQ(field->caret(), field->text().size());
}

TEST_F(FieldFixture, EnterSubmitsAndTheScreenKeepsEscapeTabAndTheArrowsAcross) {
  int cancels = 0;
  screen->cancel_requested.subscribe([&] { ++cancels; });
  int presses = 0;
  next->pressed.subscribe([&] { ++presses; });
  type("K7Q2M");
  press(Key::ENTER);
  // A held Enter sends further key events with the repeat flag set; these must not submit again,
  // so one entry is expected.
  InputEvent repeated = key(Key::ENTER);
  repeated.repeat = true;
  send(*screen, repeated);
  EXPECT_EQ(submits, (std::vector<std::string>{"K7Q2M"}));
  press(Key::SPACE);
  EXPECT_EQ(presses, 0);
  // The Escape key is left unhandled by the field; the cancel request comes from the separate
  // CANCEL action.
  EXPECT_FALSE(send(*screen, key(Key::ESCAPE)));
  send(*screen, testing::action(InputType::CANCEL));
  EXPECT_EQ(cancels, 1);
  press(Key::TAB);
  EXPECT_EQ(screen->focused(), next);
  press(Key::UP);
  EXPECT_EQ(screen->focused(), field);
}

TEST_F(FieldFixture, CopyPutsTheTextOnTheClipboardAndPasteBringsItBack) {
  set_clipboard_text("before");
  send(*screen, testing::action(InputType::COPY));
  EXPECT_EQ(clipboard_text(), "before") << "an empty field copies nothing";
  type("AB12");
  EXPECT_TRUE(send(*screen, testing::action(InputType::COPY)));
  EXPECT_EQ(clipboard_text(), "AB12");
  field->set_text("");
  // The pasted text travels inside the event, and clipboard_text() is optional, hence the
  // fallback. The field was emptied first, so "AB12" can only have come from the paste.
  send(*screen, typed(InputType::PASTE, clipboard_text().value_or("")));
  EXPECT_EQ(field->text(), "AB12");
}

TEST_F(FieldFixture, APressPlacesTheCaretNearestThePoint) {
  field->set_text("WWWW");
  const float left = field->global_rect().x + 18;  // the theme's text margin
  const float glyph = theme().font->advance("W", field->font_size());
  struct Case {
    float x;
    std::size_t caret;
  };
  // Points before the text and past its end give the first and last positions. Between them the
  // nearest gap wins: 1.2 glyphs is closest to 1, 2.8 to 3. Each "W" is one byte, so the caret
  // equals the number of letters before it.
  for (const Case c : {Case{left - 10, 0}, Case{left + glyph * 1.2f, 1}, Case{left + glyph * 2.8f, 3},
                       Case{field->global_rect().right() - 2, 4}}) {
    testing::click(*screen, {c.x, 45});
    EXPECT_EQ(field->caret(), c.caret) << c.x;
  }
}

TEST_F(FieldFixture, DrawsThePlaceholderWhenEmptyAndTheCaretOnlyWithTheFocus) {
  struct Drawn {
    std::vector<std::string> texts;
    bool caret = false;
  };
  const auto draw = [&] {
    testing::RecordingCanvas canvas;
    field->draw(canvas);
    EXPECT_TRUE(canvas.balanced());
    Drawn drawn{canvas.texts(), false};
    // The caret is recognised by its colour alone among the filled rectangles.
    for (const auto& fill : canvas.of_kind(testing::RecordingCanvas::Kind::FILL)) {
      drawn.caret = drawn.caret || fill.color == theme().text_field_caret_color;
    }
    return drawn;
  };
  const Drawn empty = draw();
  EXPECT_EQ(empty.texts, (std::vector<std::string>{"Enter code"}));
  EXPECT_TRUE(empty.caret);
  type("K7");
  EXPECT_EQ(draw().texts, (std::vector<std::string>{"K7"}));
  screen->set_focus(next);
  EXPECT_FALSE(draw().caret);
}

}  // namespace
}  // namespace gf
