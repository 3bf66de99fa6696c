/*
 * Shows the sign-in view over sample data. startDevSignIn fills the player and the sign-in model
 * first and then adds the screen, whose onEnter builds the view inside the layout's panels and
 * whose onExit releases it.
 */
#include "app/host/DevSignIn.h"

#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/sign/SignM.h"
#include "app/uitab/signIn/uiSignInController.h"
#include "base/Log.h"

namespace orv::app {

void DevSignInScreen::onEnter() {
  auto* root = uiWidget();
  if (!root) return;
  // Yields a shared pointer to the named widget, or null when the layout has no such name.
  auto find = [root](const char* name) -> engine::ui::WidgetPtr {
    auto* w = root->seekByName(name);
    return w ? std::dynamic_pointer_cast<engine::ui::Widget>(w->shared_from_this()) : nullptr;
  };
  view_ = uiSignInController::create(find("Panel_Body"), uiCPtr(), find("Panel_Bottom"));
}

void DevSignInScreen::onExit() {
  // The view gets its own onExit before the reference is dropped; it is null if onEnter found no
  // root widget.
  if (view_) view_->onExit();
  view_.reset();
}

bool startDevSignIn(std::string& fault) {
  if (!signM || !Player || !TimeEventM || !ScenesM) {
    fault = "the game models or the screen stack do not run";
    return false;
  }
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  Player->init({{"ID", 1}, {"Nickname", "Tester"}, {"Lvl", 30}, {"VipLvl", 2}, {"Gold", 150}, {"Coin", 3000}});
  nlohmann::json list = nlohmann::json::array();
  for (int v : {0, 0, 2, 2}) list.push_back({{"SiVipLvl", v}});
  // Times are in seconds and 86400 is one day, so the last signing lies one day back and the
  // server's opening 40 days, or 3456000 seconds.
  signM->init({{"LstSignT", now - 86400},
               {"SignNum", 4},
               {"ReSignNum", 0},
               {"ServerOpentTime", now - 40 * 86400},
               {"SignLst", list},
               {"ShareT", 0}});
  auto ui = ScenesM->addCCSUI(std::make_shared<DevSignInScreen>(), kDevSignInLayout, "uiDevSignIn");
  if (!ui) {
    fault = std::string("the screen ") + kDevSignInLayout + " does not load";
    return false;
  }
  logInfo("dev sign-in: %d signed, %d to make up", signM->getSignNum(), signM->getCanNum());
  return true;
}

}  // namespace orv::app

