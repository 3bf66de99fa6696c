/*
 * Carries the battle manager's screen requests out on the client's own UI. A battle takes two
 * calls: makeBattleScreen builds and fills the controller, then openBattleScreen hands that same
 * object to the screen stack together with the loading callbacks. The watch question and the
 * versus layer go onto the running scene instead, so they need one at the moment of the call. When
 * the stack or scene is absent, the call logs an error and the battle goes on without that
 * display.
 */
#include "app/ClientBattleViews.h"

#include "app/BattleM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"

namespace orv::app {

// The controller gets its data before it is published in the screen globals, so whoever finds it
// there finds it filled.
std::shared_ptr<BattleScreen> ClientBattleViews::makeBattleScreen(BattleScreenData data) {
  auto controller = std::make_shared<UIBattleController>(data.replaying);
  controller->setData(std::move(data.myData), std::move(data.enemyData), data.insID, std::move(data.encItemData),
                      std::move(data.myHPMP), std::move(data.enemyHPMP));
  screenGlobals().BATTLEUIC = controller;
  return controller;
}

void ClientBattleViews::openBattleScreen(const std::shared_ptr<BattleScreen>& screen, BattleLoading loading) {
  // A null screen, or one of another class, gives a null controller here. The function then
  // returns with `loading` untouched, so neither `loaded` nor `percent` is called.
  auto controller = std::dynamic_pointer_cast<UIBattleController>(screen);
  if (!ScenesM || !controller) {
    logError("BattleM.battle: no screen stack, the battle screen cannot open");
    return;
  }
  SyncLoadOptions options;
  options.cb = std::move(loading.loaded);
  options.hidePercent = loading.hidePercent;
  options.percentCB = std::move(loading.percent);
  ScenesM->addCCSUISync(controller, BattleManager::kBattleLayout, BattleManager::kBattleScreenName, std::move(options));
}

std::shared_ptr<engine::Node> ClientBattleViews::askToWatch(const std::string& text, std::function<void()> watch) {
  engine::Scene* scene = runningScene();
  if (!scene) {
    logError("BattleM.VieBLog: no running scene for the question, nothing is watched");
    return nullptr;
  }
  LabelParams lp;
  lp.text = text;
  lp.size = static_cast<float>(config().FONT_SIZE_2);
  auto label = MyLabel::create(lp);
  // The dialog places its body by the top-left corner, and lines wrap at
  // the body's width, centred in it.
  label->setAnchorPoint({0, 1});
  label->setTextAreaSize({kQuestionTextWidth, 0});
  label->setTextHorizontalAlignment(engine::ui::TextHAlignment::Center);
  DialogParams dp;
  dp.ui = label;
  // Keep this equal to the label's text width, since the lines are centred within that width.
  dp.w = kQuestionTextWidth;
  dp.sEvent = [watch = std::move(watch)](engine::ui::Widget&, engine::ui::TouchEventType) {
    // Calling an empty std::function throws, so a question without an action does nothing on yes.
    if (watch) watch();
  };
  auto d = dialogBoxNew::create();
  d->init(std::move(dp));
  scene->addChild(d, kQuestionDepth);
  return d;
}

std::unique_ptr<PvpLoadingLayer> ClientBattleViews::makePvpLoading(const battle::SideBattleData& myData,
                                                                   const battle::SideBattleData& enemyData) {
  auto layer = basePvpLoading::create(myData, enemyData);
  if (engine::Scene* scene = runningScene()) scene->addChild(layer, MAXPRIORITY);
  else logError("BattleM: no running scene for the versus layer");
  // The caller gets a holder even when no scene took the layer, so a non-null result does not
  // prove that it is displayed.
  return std::make_unique<PvpLoadingHolder>(std::move(layer));
}

void ClientBattleViews::showBusy(double seconds) { MumPanel::show(std::nullopt, seconds); }
void ClientBattleViews::hideBusy() { MumPanel::hide(); }
void ClientBattleViews::openPrompt(int errCode) { PromptPanel::open(errCode); }

}  // namespace orv::app
