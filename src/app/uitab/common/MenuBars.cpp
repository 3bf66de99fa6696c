/*
 * Spreads the making of up to three bars over successive frames, then reveals them together.
 * syncLoadResMenuChat starts a repeating action on the screen's root widget, and each turn calls
 * syncLoadStep, which picks its work from the counter syncLoadOtherTabIdx kept on the screen. The
 * making steps hand their bars to the last step through the screen's weak slots uiResMenu,
 * uiMainMenu and uiChatMenu. switchOffTopUpAndSignIn later reads the first of these slots.
 */
#include "app/uitab/common/MenuBars.h"

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {
namespace {

// One bar of syncLoadResMenuChat: made on the screen's layer and kept hidden
// until the last step.
std::shared_ptr<UIControl> addHiddenBar(UIController& screen, const char* entry, const Menu::ScreenArgs& args,
                                        const char* layout, const char* name) {
  if (!MenuM || !ScenesM) return nullptr;
  auto* owner = screen.uiC();
  if (!owner) return nullptr;
  auto controller = MenuM->makeController(entry, args);
  if (!controller) return nullptr;
  auto bar = ScenesM->addCCSUI(controller, layout, name, owner->getLayer());
  if (bar)
    if (auto* w = bar->getWidget()) w->setVisible(false);
  return bar;
}

// An empty or expired slot is skipped, so a bar that was not asked for or could not be made needs
// no flag here. Opacity drops to 0 before the fade starts, so the bar does not flash up at full
// strength.
void showBar(const std::weak_ptr<UIControl>& slot) {
  auto bar = slot.lock();
  auto* w = bar ? bar->getWidget() : nullptr;
  if (!w) return;
  w->setVisible(true);
  w->setOpacity(0);
  w->runAction(engine::FadeIn::create(kBarFadeSeconds));
}

void syncLoadStep(UIController& screen, bool withRes, const std::optional<MenuBarOptions>& menuOptions,
                  bool withChat, const std::function<void(UIController&)>& done) {
  // A bar that is not wanted still uses up its turn: with all three left out, `done` still runs on
  // the fourth.
  switch (screen.syncLoadOtherTabIdx) {
    case 0:
      if (withRes) {
        auto bar = addHiddenBar(screen, menu_entry::ResMenu, Menu::ScreenArgs::array(), menu_bar::kResLayout,
                                menu_bar::kResName);
        screen.uiResMenu = bar;
        if (auto* res = bar ? dynamic_cast<ResourceBarButtons*>(bar->getControler()) : nullptr) {
          // The screen's two flags are read at this step and not looked at again by the loader, so
          // they must be set before it runs.
          if (screen.showMagicStoneBtn) res->showMagicStoneBtn(true);
          if (screen.showBsoulBtn) res->showBsoulBtn(true);
        }
      }
      break;
    case 1:
      if (menuOptions)
        screen.uiMainMenu =
            addHiddenBar(screen, menu_entry::MainMenu,
                         Menu::ScreenArgs::array({menuOptions->fromMainMenu, menuOptions->fromMainCity}),
                         menu_bar::kMainLayout, menu_bar::kMainName);
      break;
    case 2:
      if (withChat)
        screen.uiChatMenu = addHiddenBar(screen, menu_entry::ChatMenu, Menu::ScreenArgs::array(),
                                         menu_bar::kChatLayout, menu_bar::kChatName);
      break;
    case 3:
      // Without this stop the repeating action would go on turning for as long as the root widget
      // lives.
      if (auto* root = screen.uiWidget()) root->stopAction(screen.syncLoadResMenuChatAction);
      showBar(screen.uiResMenu);
      showBar(screen.uiMainMenu);
      showBar(screen.uiChatMenu);
      if (done) done(screen);
      break;
    default:
      break;
  }
  ++screen.syncLoadOtherTabIdx;
}

}  // namespace

void syncLoadResMenuChat(UIController& screen, bool withRes, std::optional<MenuBarOptions> menuOptions,
                         bool withChat, std::function<void(UIController&)> done) {
  auto* root = screen.uiWidget();
  if (!root) {
    logError("syncLoadResMenuChat: the screen has no layout yet");
    return;
  }
  screen.syncLoadOtherTabIdx = 0;
  // The action holds its step for as long as it repeats, so a strong handle here would keep the
  // screen alive with it.
  std::weak_ptr<UIController> self = screen.weak_from_this();
  auto step = [self, withRes, menuOptions, withChat, done = std::move(done)] {
    if (auto s = self.lock()) syncLoadStep(*s, withRes, menuOptions, withChat, done);
  };
  screen.syncLoadResMenuChatAction = root->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create(std::move(step)))));
}

// Has no effect before the first loading step has filled uiResMenu.
void switchOffTopUpAndSignIn(UIController& screen) {
  auto res = screen.uiResMenu.lock();
  if (!res) return;
  if (auto* bar = dynamic_cast<ResourceBarButtons*>(res->getControler())) {
    bar->setButtonEnabled(menu_bar::kPayButton, false);
    bar->setButtonEnabled(menu_bar::kSignInButton, false);
  }
}

}  // namespace orv::app
