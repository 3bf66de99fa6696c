/*
 * Fills the shared pre-battle screen with one campaign instance and answers its buttons and
 * events. The constructor takes the instance's two ids from InsM and fetches its data, so onEnter
 * can hand texts, enemies, drops and costs to the base's setters once the base has built the
 * widgets. The base calls addListen while entering; the listeners registered there keep the tries
 * and the sweep cards current until onExit removes them. A fight on an elite instance with no
 * tries left turns into the offer of a reset.
 */
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/battleReadyNew/campaignLineUp.h"
#include "app/uitab/costDialongBox/heroIns/EliteReset.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

UIBattleReadyControllerNew::UIBattleReadyControllerNew(int64_t goodsId) {
  needGoodsID = goodsId;
  fmtType = LINEUP_TYPE_INS;
  if (auto instp = InsM ? InsM->getInstp() : std::nullopt) {
    ID = instp->first;
    SID = instp->second;
  } else {
    logError("UIBattleReadyControllerNew: no instance was chosen; the screen shows instance 0");
  }
  isHero_ = ID > ELITE_BASE_ID;
  ins = insObjOf(ID, SID);
}

// Integer division turns the first entry's Color into a number and the clamp keeps it within 1 to
// 5: 34 gives 3, 7 gives 0 and so 1, 80 gives 8 and so 5. Later entries have no say.
std::optional<int> UIBattleReadyControllerNew::bgNumberOf(const ShowMonsterTable& table) {
  if (table.entries.empty()) return std::nullopt;
  return std::clamp(table.entries.front().second.Color / 10, 1, 5);
}

void UIBattleReadyControllerNew::onEnter() {
  // The base comes first because the calls below fill widgets it builds; setUseVit, for one, does
  // nothing while its label is missing.
  UIBattleReadyControllerNewBase::onEnter();
  auto ui = uiCPtr();
  if (Audio) Audio->playSound(kOpenSound, ui.get(), false);
  addBackButton();
  setIntroduceTxt(ins->description());
  setTitle(1, ins->name());
  setPassStars(ins->getData().score);
  const ShowMonsterTable enemies = ins->getShowMonster();
  if (auto n = bgNumberOf(enemies)) setBgFrame(kBgDir + std::to_string(*n) + ".png");
  setEnemyTeam(enemies);
  setSelfTeam(cleanCampaignLineUp(ui.get()));
  setSuggest(getLangTxt("击败所有对手"));
  setGetItems(ins->getInsItem());
  const props::InstanceRow* row = ins->getProp();
  setUseVit(row ? row->CostVit : 0);
  // Must precede refreshTimes, which places the new button behind the count and decides whether it
  // shows.
  if (isHero_) addResetButton();
  refreshTimes();
  showSweepCarNum();
  // Entering left the sweep buttons hidden and initSweepControl shows them, so an instance that
  // misses either condition keeps them hidden and loses the card count too.
  if (ins->getData().score >= INS_MAX_SCORE && SID == 0) {
    initSweepControl();
    setSweepCarNumVisible(true);
  } else {
    setSweepCarNumVisible(false);
  }
  addInsImg();
}

void UIBattleReadyControllerNew::addInsImg() {
  auto* panel = widget("Panel_big_icon");
  if (!panel) return;
  auto img = ui::ImageView::create(std::string(kBigHeroDir) + (isHero_ ? "10001.png" : "1.png"));
  img->setName("bigHero");
  img->setAnchorPoint({1, 0});
  img->setPosition(panel->getContentSize().width, 0);
  panel->addChild(img);
}

// Looks the instance up anew by its ids instead of reading ins, and stops at 0 when the count
// passes the maximum.
int UIBattleReadyControllerNew::triesLeft() const {
  return std::max(0, HERO_INS_MAX_COUNT - insObjOf(ID, SID).getLpNum());
}

void UIBattleReadyControllerNew::refreshTimes() {
  setLastTimes(isHero_, triesLeft(), HERO_INS_MAX_COUNT);
  if (!reset_) return;
  // Right behind the count, which changes width with it.
  if (auto* value = timesLabel())
    reset_->setPosition(value->getPositionX() + value->getContentSize().width + kRowGap, value->getPositionY());
  reset_->setVisible(triesLeft() <= 0);
}

void UIBattleReadyControllerNew::addResetButton() {
  auto* row = widget("Panel_battle_times");
  if (!row) return;
  reset_ = ui::Button::create(kResetPic, kResetPicDown);
  reset_->setName(kResetName);
  reset_->setAnchorPoint({0, 0.5f});
  // As tall as the row, whatever the picture's size.
  const float h = reset_->getContentSize().height;
  // A row 30 high and a picture 60 high give a scale of 0.5; the test avoids dividing by a zero
  // height.
  if (h > 0) reset_->setScale(row->getContentSize().height / h);
  // The controller owns the button and the button holds this listener, so a strong pointer here
  // would keep both alive.
  std::weak_ptr<UIController> self = weak_from_this();
  reset_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<UIBattleReadyControllerNew>(self.lock())) me->openReset();
  });
  row->addChild(reset_);
}

void UIBattleReadyControllerNew::openReset() { EliteReset::open(ID, uiCPtr()); }

void UIBattleReadyControllerNew::addListen() {
  if (!ObjNotificationM) return;
  auto* owner = uiC();
  // onExit builds the same key from this object to remove these listeners.
  const auto key = ListenerKey::object(this);
  std::weak_ptr<UIController> self = weak_from_this();
  auto me = [self] { return std::static_pointer_cast<UIBattleReadyControllerNew>(self.lock()); };
  ObjNotificationM->addEventListener(
      INSTANCE_DISTORY_UI,
      [me] {
        if (auto s = me()) s->closeSelf();
      },
      key, owner);
  ObjNotificationM->addEventListener(
      SWEEP_SUCCESS,
      [me](EventData* p) {
        auto s = me();
        // A payload without an integer insID is dropped here, and a sweep of another instance is
        // ignored by the comparison below.
        if (!s || !p || !p->is_object() || !p->contains("insID") || !(*p)["insID"].is_number_integer()) return;
        if ((*p)["insID"].get<int64_t>() == s->getID()) s->onSweepSuccess();
      },
      key, owner);
  ObjNotificationM->addEventListener(
      INSTANCE_BUY_HERO,
      [me] {
        if (auto s = me()) s->onBuyHeroInsSweepTimes();
      },
      key, owner);
}

void UIBattleReadyControllerNew::onSweepSuccess() {
  refreshTimes();
  showSweepCarNum();
}

void UIBattleReadyControllerNew::onBuyHeroInsSweepTimes() { refreshTimes(); }

void UIBattleReadyControllerNew::goLineup() {
  if (MenuM) MenuM->lineup(LINEUP_TYPE_INS);
}

void UIBattleReadyControllerNew::doFight() {
  if (isHero_ && triesLeft() <= 0) {
    openReset();
    return;
  }
  OutSideLineupParams p;
  p.uiC = uiCPtr();
  p.fmtTyp = LINEUP_TYPE_INS;
  p.rmCCSself = true;
  std::weak_ptr<UIController> self = weak_from_this();
  // May run after the screen has gone; the expired pointer then makes it do nothing.
  p.netCallBack = [self] {
    auto me = std::static_pointer_cast<UIBattleReadyControllerNew>(self.lock());
    if (me && me->back_) me->back_->removeFromParent();
  };
  outSideLineup::create(std::move(p))->numWaring();
}

void UIBattleReadyControllerNew::closeSelf() {
  if (back_) back_->removeFromParent();
  auto ui = uiCPtr();
  if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName(), true);
}

// Redraws the own team from FmtM, so a line-up changed while this screen was paused shows on
// return.
void UIBattleReadyControllerNew::onResume() {
  UIBattleReadyControllerNewBase::onResume();
  if (FmtM) setSelfTeam(FmtM->getNormal());
}

void UIBattleReadyControllerNew::onExit() {
  UIBattleReadyControllerNewBase::onExit();
  if (!ObjNotificationM) return;
  const auto key = ListenerKey::object(this);
  for (auto ev : {INSTANCE_DISTORY_UI, SWEEP_SUCCESS, INSTANCE_BUY_HERO}) ObjNotificationM->removeEventListener(ev, key);
}

}  // namespace orv::app
