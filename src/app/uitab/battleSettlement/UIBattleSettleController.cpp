#include "app/uitab/battleSettlement/UIBattleSettleController.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/battle/BDefine.h"
#include "app/common/EventNames.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

void UIBattleSettleController::finish(std::string line, bool win) {
  lastResult_ = std::move(line);
  logInfo("UIBattleSettleController: %s", lastResult_.c_str());
  if (ObjNotificationM) ObjNotificationM->postEvent(win ? BATTLE_SUCCESS : BATTLE_FAILURE);
  auto* s = engine::Scheduler::current();
  if (!s) return;
  std::weak_ptr<UIControl> screen = uiC_;
  s->scheduleOnce(guarded(token_,
                          [screen](float) {
                            // Only the battle screen this router ended, if it is still open.
                            auto uiC = screen.lock();
                            if (!uiC || !ScenesM || ScenesM->screenOf(uiC->getRealName()) != uiC) return;
                            ScenesM->destroyCCSUI(uiC->getRealName());
                          }),
                  kCloseDelay);
}

void UIBattleSettleController::onBattleTerminalExtern(battle::InsKey ins, int pvpType) {
  finish("instance " + std::to_string(ins.ID) + "-" + std::to_string(ins.SID) + " of kind " +
             std::to_string(pvpType) + " ended from outside",
         false);
}

void UIBattleSettleController::onPveBattleOver(battle::InsKey ins, int ret, int star, const battle::HpMpInfo& info,
                                               int boxes, int speBossDead) {
  finish("instance " + std::to_string(ins.ID) + "-" + std::to_string(ins.SID) + " result " + std::to_string(ret) +
             " star " + std::to_string(star) + " boxes " + std::to_string(boxes) + " boss " +
             std::to_string(speBossDead) + " units " + std::to_string(info.HeroIf.size()) + "/" +
             std::to_string(info.MonsterIf.size()),
         battle::isWin(ret));
}

void UIBattleSettleController::onHalfPvpReported(int ret, int star) {
  finish("kind " + std::to_string(pvpFlag_) + " reported, result " + std::to_string(ret) + " star " +
             std::to_string(star),
         battle::isWin(ret));
}

void UIBattleSettleController::onPveBattleOver4BLogView(int64_t bsid, int pvpType, int64_t battleIdx, int ret,
                                                        int star, const std::string& nickname1,
                                                        const std::string& nickname2, int64_t maxBattleNum) {
  finish("live battle " + std::to_string(bsid) + " kind " + std::to_string(pvpType) + " fight " +
             std::to_string(battleIdx) + "/" + std::to_string(maxBattleNum) + " " + nickname1 + " vs " + nickname2 +
             ": result " + std::to_string(ret) + " star " + std::to_string(star),
         battle::isWin(ret));
}

void UIBattleSettleController::onPveBattleOver4Replay(int ret, int star, const std::string& nickname1,
                                                      const std::string& nickname2) {
  finish("replay " + nickname1 + " vs " + nickname2 + ": result " + std::to_string(ret) + " star " +
             std::to_string(star),
         battle::isWin(ret));
}

}  // namespace orv::app
