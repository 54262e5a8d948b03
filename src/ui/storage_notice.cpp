/*
 * Shows a storage trouble as a line of text and keeps it there. follow_view() asks the source for
 * a trouble, puts its words in the label and decides whether the notice is visible; the label's
 * text is the only record of what was told, and draw() sizes the backing from it.
 */
#include "ui/storage_notice.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/label.h"
#include "platform/theme.h"

namespace gf {

namespace {

constexpr float BACKING_PAD = 14.0f;
constexpr float BACKING_PAD_V = 6.0f;
constexpr float BACKING_RADIUS = 8.0f;

const char* text_of(StorageTrouble trouble) {
  switch (trouble) {
    case StorageTrouble::NOT_KEPT: return StorageNotice::NOT_KEPT_TEXT;
    case StorageTrouble::WRITE_FAILED: return StorageNotice::WRITE_FAILED_TEXT;
    case StorageTrouble::NONE: break;
  }
  return "";
}

}  // namespace

StorageNotice::TroubleSource StorageNotice::page_troubles() {
#ifdef __EMSCRIPTEN__
  return take_browser_storage_trouble;
#else
  return [] { return StorageTrouble::NONE; };
#endif
}

StorageNotice::StorageNotice(TroubleSource take_trouble)
    : MarginBox("StorageNotice", Sides{MARGIN, 0.0f, MARGIN, MARGIN}), _take_trouble(std::move(take_trouble)) {
  fills_parent = true;
  _label = &add<Label>("StorageNoticeText");
  _label->set_wrap(true);
  _label->set_color(Palette::ORANGE);
  _label->set_align(TextAlign::CENTER);
  _label->set_font_size(FONT_SIZE);
  _label->h_flags.fit = Fit::FILL;
  _label->v_flags.fit = Fit::END;
  set_visible(false);
}

// The source is asked only while the main view shows, so a trouble is not taken while the notice
// would be hidden. NONE leaves the earlier words standing; another trouble replaces them.
void StorageNotice::follow_view(bool main_view_shown) {
  if (main_view_shown && _take_trouble) {
    const StorageTrouble trouble = _take_trouble();
    if (trouble != StorageTrouble::NONE) {
      _label->set_text(text_of(trouble));
#ifdef __EMSCRIPTEN__
      tell_page_storage_notice(text());
#endif
    }
  }
  set_visible(main_view_shown && !text().empty());
}

// Copies the words only; the next follow_view() makes them visible.
void StorageNotice::keep_told(const StorageNotice& earlier) { _label->set_text(earlier.text()); }

void StorageNotice::use_portrait_layout() { _label->set_font_size(PORTRAIT_FONT_SIZE); }

const std::string& StorageNotice::text() const { return _label->text(); }

void StorageNotice::draw(Canvas& canvas) {
  if (text().empty()) return;
  const Rect words = _label->rect();
  const Font* font = theme().font.get();
  // This is the text's width on one line. Wrapped text measures wider than the label, so the
  // label's width is then used instead.
  const float line = font ? font->advance(text(), _label->font_size()) : words.w;
  const float w = std::min(line, words.w) + 2.0f * BACKING_PAD;
  // Centres the backing on the label: with a label 600 wide at x 24 and words 400 wide, w is 428
  // and x is 110, so both have their middle at 324.
  const Rect backing{words.x + (words.w + 2.0f * BACKING_PAD - w) / 2.0f - BACKING_PAD, words.y - BACKING_PAD_V, w,
                     words.h + 2.0f * BACKING_PAD_V};
  canvas.fill_rounded_rect(backing, CornerRadii::all(BACKING_RADIUS), BACKING_COLOR);
}

}  // namespace gf
