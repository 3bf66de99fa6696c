// The makers of the climb-tower family's result screens, by the class names
// the battle-over router asks for.
#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"
#include "app/uitab/battleSettlement/UIDamageSettlementControllers.h"
#include "app/uitab/battleSettlement/UIEscortSettlementController.h"
#include "app/uitab/battleSettlement/UIEvilSettlementController.h"
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"
#include "app/uitab/battleSettlement/UIReplaySettlementController.h"
#include "app/uitab/battleSettlement/UISeriesSellementControllers.h"

namespace orv::app {

namespace {

// Hands the router's statistics and replay to a made screen.
std::shared_ptr<UIController> climbFamilyHandOver(std::shared_ptr<UIChapterSettlementController> screen,
                                                  const SettleScreenRequest& req) {
  // The parts are optional: without statistics, extra statistics or a replay in the request, the
  // matching setter is not called and the screen keeps what it had when it was made.
  if (req.dps) screen->setDpsData(*req.dps);
  if (!req.moreDps.empty()) screen->setMoreDpsData(req.moreDps);
  // Several statistics records come from series fights, one for each fight, while dps holds a
  // single fight's; a request may carry either, both or neither.
  if (req.replay)
    screen->setReplayInfo(req.replay->BLIdx, req.replay->pvpType, req.replay->opponentName, req.replay->extra);
  return screen;
}

// Registers a maker under the screen's own kName. Screen must derive from
// UIChapterSettlementController and be constructible from the answer data and the line-up, or the
// make_shared call does not compile.
template <class Screen>
void registerClimbKind() {
  UIBattleSettleController::registerResultScreen(Screen::kName, [](const SettleScreenRequest& req) {
    return climbFamilyHandOver(std::make_shared<Screen>(req.data, req.lineUp), req);
  });
}

}  // namespace

// Must run before the first fight ends: a class name without a maker sends open() down its short
// form, where just an event is posted and the battle screen closes.
void registerClimbFamilyScreens() {
  registerClimbKind<UIClimbTowerSettlementController>();
  registerClimbKind<UIClimbMineSettlementController>();
  registerClimbKind<UIEscortSettlementController>();
  registerClimbKind<UIEvilSettlementController>();
  registerClimbKind<UIFriendPKSettlementController>();
  registerClimbKind<UIPrivateShopSettlementController>();
  registerClimbKind<UIReplaySettlementController>();
  registerClimbKind<UIWBSettlementController>();
  registerClimbKind<UIUnionSettlementController>();
  registerSeriesScreens();
  // Registered by hand because this constructor takes a third argument, the hero ids read from the
  // duel answer, which registerClimbKind does not pass.
  UIBattleSettleController::registerResultScreen(UILadderSettlementController::kName,
                                                 [](const SettleScreenRequest& req) {
                                                   return climbFamilyHandOver(
                                                       std::make_shared<UILadderSettlementController>(
                                                           req.data, req.lineUp, req.heroIds),
                                                       req);
                                                 });
}

}  // namespace orv::app
