/*
 * Builds the tutorial engine and gives it lambdas that look up the screens at each call, so the
 * engine itself holds no screen.
 */
#include "app/ClientGuideViews.h"

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/uiBattle/UIBattleController.h"

namespace orv::app {

std::unique_ptr<Guide> makeClientGuide() {
  auto guide = std::make_unique<Guide>();
  guide->setStepView(std::make_unique<GuideStepDisplay>(*guide, *guide));
  Guide::Hooks& h = guide->hooks();
  h.currentScreenClass = [] {
    // The screen is held weakly; once it is gone the class name comes back empty.
    auto current = screenGlobals().CurUiControler.lock();
    return current ? std::string(current->className()) : std::string();
  };
  h.setMainCityAlign = [](const std::string& side) {
    if (!MenuM) return;
    if (auto city = std::dynamic_pointer_cast<UIMainCityController>(MenuM->mainCityController.lock()))
      city->setMainCityAlign(side);
  };
  // While GuidCondIDM is not installed, a condition counts as met. CoreServices installs it only
  // after the guide's init has run.
  guide->setConditionSource([](int condID) { return !GuidCondIDM || GuidCondIDM->ckCond(condID); });
  h.battleTouchPrompt = [] {
    if (auto battle = std::dynamic_pointer_cast<UIBattleController>(screenGlobals().BATTLEUIC.lock()))
      battle->errPrompt(getLangTxt("引导中，请按提示点击的引导操作"));
  };
  return guide;
}

}  // namespace orv::app
