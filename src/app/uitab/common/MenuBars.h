#pragma once
// The bars most full-screen screens load over themselves: the resource bar,
// the main-menu bars and the chat bar. The router makes each bar's
// controller from the entry its screen registered, so the kit knows no bar
// screen; the layout files and screen names are kept here, where the bar
// screens take them from.
#include <functional>
#include <optional>

#include "app/ScreenTable.h"

namespace orv::app {

class UIController;

namespace menu_bar {
inline constexpr const char* kResLayout = screen_layout::ResMenu;
inline constexpr const char* kResName = "uiResMenu";
inline constexpr const char* kMainLayout = screen_layout::MainMenu;
inline constexpr const char* kMainName = "uiMainMenu";
inline constexpr const char* kChatLayout = screen_layout::ChatMenu;
inline constexpr const char* kChatName = "uiChatMenu";
// The resource bar's top-up and sign-in buttons, which some screens switch off.
inline constexpr const char* kPayButton = "Pay";
inline constexpr const char* kSignInButton = "SignIn";
}  // namespace menu_bar

// What a screen may ask of its resource bar before it is shown.
class ResourceBarButtons {
 public:
  virtual ~ResourceBarButtons() = default;
  virtual void showMagicStoneBtn(bool on) = 0;
  virtual void showBsoulBtn(bool on) = 0;
  // Enables a named button of the bar; a disabled button is hidden too.
  virtual void setButtonEnabled(const char* name, bool on) = 0;
};

// The menu bars' two flags.
struct MenuBarOptions {
  bool fromMainMenu = false;
  bool fromMainCity = false;
};

// Loads the bars of a full-screen screen onto its layer, one a frame so that
// opening the screen does not stall: the resource bar on the first frame
// (withRes), the menu bars on the second (menuOptions given), the chat bar
// on the third (withChat); on the fourth the bars that were made are shown
// and fade in over 2 s and `done` runs with the screen. The steps run as an
// action of the screen's root widget, so a screen destroyed before the
// fourth frame gets no bar and no callback. Screens call it from onEnter.
inline constexpr double kBarFadeSeconds = 2.0;
void syncLoadResMenuChat(UIController& screen, bool withRes, std::optional<MenuBarOptions> menuOptions,
                         bool withChat, std::function<void(UIController&)> done = nullptr);

// Switches off the top-up and sign-in buttons of the screen's resource bar
// (nothing when it has none): the screens whose own flow they would cut into
// call it once their bars are shown.
void switchOffTopUpAndSignIn(UIController& screen);

}  // namespace orv::app
