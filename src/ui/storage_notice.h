#pragma once

#include <functional>
#include <string>

#include "look/palette.h"
#include "platform/margin_box.h"
#include "platform/web_page.h"

namespace gf {

class Label;

// A line at the foot of the menu's main view when the browser cannot keep
// the player's progress: it has no storage for the game or refused it, or a
// write failed even when tried again. The page reports each trouble once, and
// a notice stays with the menu that showed it, so the player hears it once.
// Presses pass through it to whatever lies below.
class StorageNotice : public MarginBox {
 public:
  static constexpr const char* NOT_KEPT_TEXT = "Progress cannot be kept in this browser";
  static constexpr const char* WRITE_FAILED_TEXT = "Progress could not be saved in this browser";
  static constexpr int FONT_SIZE = 20;
  static constexpr int PORTRAIT_FONT_SIZE = 26;
  static constexpr float MARGIN = 24.0f;
  static constexpr Color BACKING_COLOR = Palette::NAVY_DEEP.with_alpha(0.92f);

  // The next trouble not yet reported, or NONE.
  using TroubleSource = std::function<StorageTrouble()>;
  // The page's troubles in the browser; elsewhere there are none.
  static TroubleSource page_troubles();

  explicit StorageNotice(TroubleSource take_trouble = page_troubles());

  // Shown only with the main view, which takes in a trouble not yet told.
  void follow_view(bool main_view_shown);
  void use_portrait_layout();
  // A menu built anew for a turned phone goes on telling what the one before told.
  void keep_told(const StorageNotice& earlier);

  // Empty while there is nothing to tell.
  const std::string& text() const;
  Label& label() const { return *_label; }

  // A dark backing behind the words, so they read over the backdrop.
  void draw(Canvas& canvas) override;

 private:
  TroubleSource _take_trouble;
  Label* _label;
};

}  // namespace gf
