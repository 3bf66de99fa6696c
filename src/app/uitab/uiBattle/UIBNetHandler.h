#pragma once
// The battle screen's door to the battle engine. It registers, for the
// screen, the handler of every battle-band notification (the same for a
// local battle, a replay, a watched live battle and the duel relay), reads
// each body strictly into its typed record and hands it to the view it
// concerns: a unit, a side, a field object, a projectile or a ground
// effect. Every request of the screen goes out through sendBattleDataMsg.
// When the battle ends it closes the view side once, collects the end
// records and hands over to the battle-over router.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "app/NetworkM.h"
#include "app/battle/BNotice.h"
#include "app/battle/BattleEndRecords.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class UIBArmM;
class UIBattleController;
class UIBattleFlyItem;
class UIBattleSettleController;
class UIBSceneBuff;
class UIBSideView;
class UIBField;
class UIBUnitView;
class UIControl;

class UIBNetHandler : public std::enable_shared_from_this<UIBNetHandler> {
 public:
  // The router takes over this long after the end (the frame that ended the
  // battle finishes first); the field mask lifts after kNoTouchRelease s.
  static constexpr double kHandOverDelay = 0.01;
  static constexpr double kNoTouchRelease = 10;

  UIBNetHandler();
  ~UIBNetHandler();
  UIBNetHandler(const UIBNetHandler&) = delete;
  UIBNetHandler& operator=(const UIBNetHandler&) = delete;

  // Keeps the screen's pieces, files both sides by their player ids (either
  // may be none), makes the router and registers every handler with the
  // screen's wrapper as owner (errors taken).
  void init(const std::shared_ptr<UIBattleController>& screen, const std::shared_ptr<engine::Node>& moveLayer,
            const std::shared_ptr<UIBArmM>& armM, std::shared_ptr<UIBSideView> side1,
            std::shared_ptr<UIBSideView> side2);
  // Files the two sides by their player ids (either may be none).
  void setSides(std::shared_ptr<UIBSideView> side1, std::shared_ptr<UIBSideView> side2);
  // Cancels the field mask's timer.
  void unInit();

  // The one way the screen sends a battle request: nothing in a replay or
  // a watched battle, the relay request in the ladder, else the message
  // layer (which hands battle-band ids to the local engine).
  void sendBattleDataMsg(int msgId, MsgData body);

  // A body as it came (engine record, replay entry, relay): read strictly,
  // dropped with a line when it does not read, else dealt.
  void onNotification(int msgId, const MsgData& body);
  // A typed notification.
  void deal(const battle::BNotice& n);

  UIBSideView* getPlayer(int64_t pid) const;
  UIBUnitView* getUIBHero(int64_t pid, int id) const;
  // The player's own side id (the own side's, else the screen's side 1).
  int64_t myPlayerId() const;

  // Ends the battle on the view side (once per screen).
  void onBattleOver(int ret, int star, bool endedFromOutside = false);
  void onBattleOver4Replay(int ret, int star);
  bool overHandled() const { return overTime_.has_value(); }

  battle::HpMpInfo getHpMpInfo() const;
  battle::HalfPvpResultBlock getHalfPvpRetP(int64_t kills, int64_t coinsOrBoxes, const battle::HpMpInfo& info) const;
  void clrAllFlyItem();

  UIBattleSettleController* router() const { return uiBattleSettlement_.get(); }
  std::size_t flyItemCount() const { return flyItemLst_.size(); }
  std::size_t sceneBuffCount() const { return sceneBuffLst_.size(); }
  // Bodies that did not read and were dropped.
  int droppedBodies() const { return droppedBodies_; }

 private:
  void registerAll(UIControl* uiC);
  void onExitNotice(const battle::NBattleExit& n);
  void afterOver();
  template <class T> void on(const T& n);
  template <class Notice>
  void forwardAttackPhase(const Notice& n, void (UIBField::*field)(int, int),
                          void (UIBUnitView::*unit)(const Notice&));
  UIBSideView* mySide() const;
  bool isMine(int64_t pid) const;

  std::weak_ptr<UIBattleController> screen_;
  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::Node> moveLayer_;
  std::shared_ptr<UIBArmM> armM_;
  std::map<int64_t, std::shared_ptr<UIBSideView>> playerLst_;
  std::shared_ptr<UIBSideView> side1_;
  std::map<int, std::unique_ptr<UIBattleFlyItem>> flyItemLst_;
  std::map<int, std::unique_ptr<UIBSceneBuff>> sceneBuffLst_;
  std::optional<double> overTime_;
  engine::TimerId performHandle_ = 0;
  std::unique_ptr<UIBattleSettleController> uiBattleSettlement_;
  int droppedBodies_ = 0;
  LifeToken token_;
};

}  // namespace orv::app
