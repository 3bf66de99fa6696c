/*
 * Shows the result of a ranked arena fight by steering the chapter screen it derives from. onEnter
 * reads the answer into the record and picks the win or defeat sequence, which runs later through
 * delayCall_; the base class then asks the overrides here for the texts and the player's record.
 * After the content, showOthers leads either to the rank panel or straight to the message board,
 * and closing the panel leads to the board as well.
 */
#include "app/uitab/battleSettlement/UIArenaSettlementController.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/uitab/common/pvp/RankPanel.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {

// Over the result's buttons, which it keeps from being touched.
constexpr int kArenaRankZ = 20;
constexpr float kArenaShareY = 60;

}  // namespace

std::unique_ptr<BonusVO> UIArenaSettlementController::makeVO() const { return std::make_unique<ArenaBattleSettleVO>(); }

// The battle data and the widgets must be in place before the record is read, since the sequence
// chosen below works on both.
void UIArenaSettlementController::onEnter() {
  setBattle(lineUp_.get());
  startMusicDip();
  initWidget();
  // The record reads the arena's rank now, before the model takes the answer.
  VO_ = makeVO();
  VO_->init(data_);
  // The sequence is stored and not run here, so the widgets and the share button exist before it
  // starts.
  if (VO_->pass) delayCall_ = [this] { successFunc(0); };
  else delayCall_ = [this] { failureFunc(0); };
  const Size s = screenSize();
  createShareBtn(s.width / 2, kArenaShareY);
}

// The level falls back to 1 without a player, and the rank is set only once onEnter has made the
// record.
SettlePlayerRecord UIArenaSettlementController::successRecord() const {
  SettlePlayerRecord rec;
  rec.lvl = Player ? Player->getLvl() : 1;
  if (VO_) rec.rank = VO_->rank;
  return rec;
}

SettlePlayerRecord UIArenaSettlementController::failureRecord() const { return successRecord(); }

std::string UIArenaSettlementController::failureInfo() const {
  return getLangTxt("胜败乃兵家常事，友谊第一，比赛第二。") + "\n" + getLangTxt("英雄可提升战力，调整战略后重新挑战。");
}

void UIArenaSettlementController::showOthers() {
  UIChapterSettlementController::showOthers();
  if (VO_ && VO_->rank > 0) showRank(true);
  else offerBoard();
}

void UIArenaSettlementController::offerBoard() {
  // An existing board is kept, so the several paths that end here do not stack a second one.
  if (board()) return;
  BattleMSGBoardOptions o;
  o.showType = getWinOrLoseNum();
  o.PvpType = EPVP_Arean;
  showBattleMSGBoard(o);
}

void UIArenaSettlementController::showRank(bool show) {
  if (!VO_ || !root()) return;
  // Lower is better: only a new best rank earns the panel.
  if (!(VO_->curRank < VO_->htRank)) {
    offerBoard();
    return;
  }
  // Built on the first call and kept; later calls just switch its visibility.
  if (!rankLayer_) {
    const Size s = screenSize();
    rankLayer_ = LayerColor::create(Color4B{0, 0, 0, kRankDim}, s);
    rankLayer_->setTouchEnabled(true);
    rankLayer_->setSwallowTouches(true);
    // The panel is owned by this screen and its callback may run late, so it holds a weak pointer;
    // a strong one would form a cycle and keep the screen alive.
    std::weak_ptr<UIController> weak = weak_from_this();
    rankPanel_ = RankPanel::create([weak](int) {
      auto self = std::static_pointer_cast<UIArenaSettlementController>(weak.lock());
      if (!self) return;
      self->playSound("panel_2_close");
      if (self->rankLayer_) self->rankLayer_->setVisible(false);
      self->offerBoard();
    });
    // The panel's HTRank is worked out from the current rank plus the change, not read from
    // htRank: curRank 40 and rank 10 give 50.
    rankPanel_->setHTRank(VO_->curRank + VO_->rank);
    rankPanel_->setCurRank(VO_->curRank);
    rankPanel_->setAddRank(VO_->rank);
    rankPanel_->setGold(VO_->addGold);
    rankPanel_->setAnchorPoint({0.5f, 0.5f});
    rankPanel_->setPosition(s.width / 2, s.height / 2);
    rankLayer_->addChild(rankPanel_);
    root()->addChild(rankLayer_, kArenaRankZ);
  }
  rankLayer_->setVisible(show);
}

}  // namespace orv::app
