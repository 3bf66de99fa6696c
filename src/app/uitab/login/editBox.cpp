/*
 * Builds the entry boxes of the login forms through one shared helper, so that font, colours,
 * length limit and anchor stay the same in both. The two public functions differ only in size and
 * background picture.
 */
#include "app/uitab/login/editBox.h"

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"

namespace orv::app {
namespace {

// The placeholder is shown as passed, so a caller hands in text that is already translated. The
// box comes back without a parent at (0, 0); placing it and adding it to a form is left to the
// caller.
std::shared_ptr<engine::ui::EditBox> make(engine::Size size, const char* background, engine::ui::CapInsets insets,
                                          const std::string& placeholder, bool password) {
  auto box = engine::ui::EditBox::create(size, background);
  box->setBackgroundCapInsets(insets);
  box->setAnchorPoint({0, 0});
  box->setPosition(0, 0);
  box->setFontName(config().FONT_NAME);
  box->setFontSize(edit_box::kFontSize);
  box->setPlaceHolderFontSize(edit_box::kPlaceholderSize);
  box->setTextColor(edit_box::kTextColor);
  box->setPlaceHolderColor(edit_box::kPlaceholderColor);
  box->setPlaceHolder(placeholder);
  box->setMaxLength(edit_box::kMaxCharacters);
  box->setPasswordEnabled(password);
  return box;
}

}  // namespace

std::shared_ptr<engine::ui::EditBox> editBox(const std::string& placeholder, bool password) {
  return make({227, 42}, edit_box::kFieldPicture, engine::Rect(50, 10, 61, 11), placeholder,
               password);
}

std::shared_ptr<engine::ui::EditBox> editBoxLoginMain(const std::string& placeholder, bool password) {
  return make({256, 46}, edit_box::kMainFieldPicture, engine::Rect(50, 10, 61, 11), placeholder,
              password);
}

}  // namespace orv::app
