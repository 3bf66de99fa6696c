#pragma once
// The two one-line entry boxes of the login forms: a text field on a
// stretched background, the interface font at size 24 (placeholder 20), at
// most 40 characters, anchored at its lower-left corner, light ink on it.
#include <memory>
#include <string>

#include "engine/ui/EditBox.h"

namespace orv::app {

namespace edit_box {
inline constexpr size_t kMaxCharacters = 40;
inline constexpr float kFontSize = 24, kPlaceholderSize = 20;
// The fields' pictures are dark slate: typed text is light ink on them, the
// hint a softer grey.
inline constexpr engine::Color4B kTextColor{255, 244, 214, 255};
inline constexpr engine::Color4B kPlaceholderColor{150, 146, 158, 255};
// The fields' pictures.
inline constexpr const char* kFieldPicture = "res/common/texture/background/bg_name.png";
inline constexpr const char* kMainFieldPicture = "res/uitab/uiLogin/textures/input_bg.png";
}  // namespace edit_box

// The registration, e-mail and password forms' box (227 by 42).
std::shared_ptr<engine::ui::EditBox> editBox(const std::string& placeholder, bool password = false);
// The account panel's box (256 by 46).
std::shared_ptr<engine::ui::EditBox> editBoxLoginMain(const std::string& placeholder, bool password = false);

}  // namespace orv::app
