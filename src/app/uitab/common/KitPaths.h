/*
 * Gives the kit's textures one compile-time name each, so that widgets share a single spelling of
 * every path listed here.
 */
#pragma once
// The pictures the kit's widgets draw.
namespace orv::app::kit {

// LiveBoxOpenDialog::kPlate spells this same path out for itself, so a new plate picture has to be
// set in both places.
inline constexpr const char* kBg1 = "res/common/texture/background/bg_1.png";     // dialog and message plates
inline constexpr const char* kBg18 = "res/common/texture/background/bg_18.png";   // the toast's plate
inline constexpr const char* kBg29 = "res/common/texture/background/bg_29.png";   // spinner and hint plates
inline constexpr const char* kBg51 = "res/common/texture/background/bg_51.png";   // a dialog's text area
inline constexpr const char* kBtn1 = "res/common/texture/button/btn_1.png";
inline constexpr const char* kBtn2 = "res/common/texture/button/btn_2.png";
inline constexpr const char* kBtn4 = "res/common/texture/button/btn_4.png";
inline constexpr const char* kBtn5 = "res/common/texture/button/btn_5.png";
// LiveBoxOpenDialog::addCloseBtn hands this and kCloseBtn2 to its button as a pair, in this order;
// replace them together so that both states of the button still match.
inline constexpr const char* kCloseBtn = "res/common/texture/button/close_btn.png";
inline constexpr const char* kCloseBtn2 = "res/common/texture/button/close_btn_2.png";
inline constexpr const char* kDivision = "res/common/texture/division.png";
inline constexpr const char* kFlower = "res/common/texture/decorate/load_flower.png";
inline constexpr const char* kFlowerBg = "res/common/texture/decorate/load_flower_bg.png";
inline constexpr const char* kTitle1 = "res/common/texture/title_1.png";
inline constexpr const char* kTitleFlower = "res/common/texture/flower.png";
inline constexpr const char* kLightStar = "res/common/texture/light_star.png";

}  // namespace orv::app::kit
