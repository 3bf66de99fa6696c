#pragma once
// The kit's named button styles (see ButtonStyle.h).
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/button/ButtonStyle.h"

namespace orv::app::kit {

// A dialog's confirm and cancel buttons; dialogs size them.
inline constexpr ButtonStyle kDialogButton =
    ButtonStyle{}.withPictures(kBtn1, kBtn2).withBorders({30, 20}).withSize({150, 55}).withTitleSize(24);

// A result panel's confirm button.
inline constexpr ButtonStyle kConfirmButton =
    ButtonStyle{}.withPictures(kBtn1, kBtn2).withBorders({20, 20}).withSize({150, 55}).withTitleSize(30);

// The name dialog's buttons.
inline constexpr ButtonStyle kEditBoxButton =
    ButtonStyle{}.withPictures(kBtn1, kBtn2).withBorders({}).withSize({115, 45}).withTitleSize(22);

// A battle record's check button; it has no pressed picture.
inline constexpr ButtonStyle kRecordCheckButton =
    ButtonStyle{}.withPictures(kBtn4).withBorders({20, 20}).withSize({116, 51}).withTitleSize(30);

// The share dialog's send button.
inline constexpr ButtonStyle kShareSendButton =
    ButtonStyle{}.withPictures(kBtn4, kBtn5).withBorders({20, 20}).withSize({185, 50}).withTitleSize(24);

// A message box's buttons, stretched about the middle third of the picture.
inline constexpr ButtonStyle kMessageButton =
    ButtonStyle{}.withPictures(kBtn1, kBtn2).withInsets({}).withSize({155, 52}).withAnchor({0.5f, 0.5f});
// The top-up notice's button: a message box's, its title above later children.
inline constexpr ButtonStyle kTopUpButton = kMessageButton.withTitleZ(1);

// A CustomButtonGroup's buttons: the CustomButton's pictures, stretched.
inline constexpr ButtonStyle kGroupButton = ButtonStyle{}.withInsets({}).withSize({155, 50});

// Bar buttons: fixed insets on the standard button picture; the callers size them.
inline constexpr engine::ui::CapInsets kBarInsets{20, 20, 47, 11};
// A PvP result's confirm button (a CustomButton: its pictures stay).
inline constexpr ButtonStyle kResultConfirmButton = ButtonStyle{}.withInsets(kBarInsets);
// The head bar's account binding button; it has no pressed picture.
inline constexpr ButtonStyle kBindButton = ButtonStyle{}.withPictures(kBtn1).withInsets(kBarInsets).withTitleSize(20);

// A rules popup's close button, placed by its bottom left corner.
inline constexpr ButtonStyle kPopupCloseButton = ButtonStyle{}.withPictures(kCloseBtn, kCloseBtn2);
// A dialog's close button: the same, centred on its corner.
inline constexpr ButtonStyle kCloseButton = kPopupCloseButton.withAnchor({0.5f, 0.5f});
// A plate's stretched close button (baseTowLvlUI; its callers may change it).
inline constexpr ButtonStyle kPlateCloseButton = kPopupCloseButton.withBorders({1, 1}).withSize({80, 80});

}  // namespace orv::app::kit
