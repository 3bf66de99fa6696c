/*
 * Picks what the result screen shows after a fight over the shop. The fight's result chooses
 * between the hero list and a failure plate, and the record's ExRet code chooses the note under
 * line2_. The ladder screen follows the same path but swaps the texts and turns sharing off.
 */
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"

#include "app/common/BattleOverConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"

namespace orv::app {

namespace {

constexpr float kShopShareY = 60;

}  // namespace

void UIPrivateShopSettlementController::onEnter() {
  UIClimbTowerSettlementController::onEnter();
  if (offersShare()) createShareBtn(screenSize().width / 2, kShopShareY);
}

std::optional<int> UIPrivateShopSettlementController::getBattleOverData() const {
  if (!priShopM) return std::nullopt;
  // Clamped while still 64 bits wide, so a huge value cannot wrap when narrowed to int: 250
  // becomes 100 and -5 becomes 0.
  return static_cast<int>(std::clamp<int64_t>(priShopM->getBattleOverData(), 0, 100));
}

std::string UIPrivateShopSettlementController::failureNote() const {
  return getLangTxt("本次挑战神秘商店看守失败，请重新整备，再次挑战");
}

void UIPrivateShopSettlementController::showHeroIcon() {
  if (bRet() == battle::BWIN) showHeroList();
  else showFailBlock(makeNotePlate(failureNote()));
  // onEnter() creates the button only if offersShare() agrees, so the pointer can be null here.
  if (shareButton()) shareButton()->setVisible(true);
}

std::optional<std::string> UIPrivateShopSettlementController::propNote() const {
  // The codes are tested before the fight's result, so a won fight whose shop changed meanwhile
  // gets that explanation and not the success note.
  const int64_t ex = whole("ExRet");
  if (ex == MSHOP_AWAY_TYPE) return "      " + getLangTxt("神秘商人已经离开了您的主城") + "      ";
  if (ex == MSHOP_GD_ENC_SEND_OUT_TYPE) return getLangTxt("对方在战败前已经不再看守神秘商店，请重新挑战新的看守");
  if (ex == MSHOP_GDPLAYER_CHANGED_TYPE) return getLangTxt("战斗结束前，神秘商店已更替看守，请重新挑战新的看守");
  // Any other non-zero code gives no note, even after a win.
  if (ex != 0) return std::nullopt;
  if (bRet() == battle::BWIN) return getLangTxt("本次挑战神秘商店看守成功，您的队伍成功入驻神秘商店");
  return std::nullopt;
}

void UIPrivateShopSettlementController::showPropInfo() {
  if (!line2_) return;
  if (auto note = propNote()) addNote(*note, line2_->getPosition().y - kNoteGap);
}

// ---- the free-PK ladder ----

std::string UILadderSettlementController::failureNote() const {
  return getLangTxt("胜败乃兵家常事，友谊第一，比赛第二") + langMarks("。\n") +
         getLangTxt("自由PK无挑战限制，可以调整英雄和战略再次挑战") + langMarks("。");
}

void UILadderSettlementController::showOthers() {
  if (nextButton()) nextButton()->setVisible(true);
}

}  // namespace orv::app
