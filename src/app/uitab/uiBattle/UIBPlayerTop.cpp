// The top bar of the player's side: the battle clock with its warning and
// the time-out that ends a battle on the client, the counter of monsters
// left (kills in the demon invasion) and of drop boxes, the start animation
// and the special-instance prompt.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BattleM.h"
#include "app/battle/BDefine.h"
#include "app/battle/player/BPlayer.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "app/props/instanceprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBBurst.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

using namespace battle;
namespace {

constexpr const char* kKillMonsterPic = "res/common/texture/kill_monster_num.png";
constexpr const char* kPopFont = "res/common/fonts/WhiteNum.fnt";
constexpr const char* kStartAnim = "bui_49";

engine::Node* topChild(engine::Node* parent, const char* name) { return parent ? parent->seekByName(name) : nullptr; }

std::shared_ptr<engine::ui::Widget> topWidget(engine::Node* n) {
  return n ? std::dynamic_pointer_cast<engine::ui::Widget>(n->shared_from_this()) : nullptr;
}

// A null node and a node of another class are both skipped silently, as the dynamic_cast gives
// null for either.
void setBitmapText(engine::Node* n, const std::string& text) {
  if (auto* l = dynamic_cast<engine::ui::TextBMFont*>(n)) l->setString(text);
}

bool topReplay() { return BattleM && BattleM->playLogFlag != PlayLogFlag::Live; }

bool inFamily(int ins, int first) { return ins > first && ins <= first + luaDefine::MAX_SPE_INS_DIFFICULTY; }

}  // namespace

// ---- the top bar ----

void UIBPlayer::initTopCtrlEvent() {
  auto root = root_.lock();
  engine::Node* top = topChild(root.get(), "Panel_TopCtrl");
  if (top) top->setLocalZOrder(kTopBarZOrder);
  if (auto* out = topChild(top, "Image_TimeOut")) out->setVisible(false);
  const bool pve = !BattleM || BattleM->pveView();
  if (auto* monsters = topChild(top, "Image_MonsterBG")) {
    if (!pve) monsters->setVisible(false);
    if (BattleM && BattleM->unlimitMonster())
      if (auto* icon = dynamic_cast<engine::ui::ImageView*>(topChild(monsters, "Image_Monster")))
        icon->loadTexture(kKillMonsterPic);
  }
  changeBoxNum(0);
  initUnimitMonsterView();
  initUnionInsView();
  if (auto* boxes = topChild(top, "Image_BoxBG"); boxes && (!pve || topReplay())) boxes->setVisible(false);
  initAutoEvent();
  initSpeedUpEvent();
}

// ---- the clock ----

std::string UIBPlayer::formatBTime(double seconds) {
  // Negative, infinite and NaN input shows 00:00; for the last two the cast to an integer would be
  // undefined. Fractions are cut, so 125.9 gives 02:05. Minutes are not wrapped into hours: 6000
  // gives 100:00.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const auto whole = static_cast<long long>(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
  return buf;
}

void UIBPlayer::initBTime() {
  // Each battle's own limit: its instance row's, 300 s without one (the
  // limit of an earlier battle never carries over).
  limit_ = UIBattleController::kDefaultMaxBattleTime;
  if (BattleM) {
    const props::InstanceRow* row = props::instanceprop().getProp(BattleM->BattleInsID.ID, BattleM->BattleInsID.SID);
    // The first entry counts only when it is finite and above 0: a limit of 0 would time the
    // battle out on its first update.
    if (row && !row->MaxBattleTime.empty() && std::isfinite(row->MaxBattleTime.front()) &&
        row->MaxBattleTime.front() > 0)
      limit_ = row->MaxBattleTime.front();
  }
  bTime_ = limit_;
  // Setting this starts the clock, as onUpdateBTime returns at once while it is empty. It is also
  // the point from which the duel branch measures its first step.
  lastUpTime_ = orv::clock().monotonicSeconds();
  if (myFlag()) upBTimeV();
}

void UIBPlayer::upBTimeV() {
  auto root = root_.lock();
  setBitmapText(topChild(root.get(), "BitmapLabel_Time"), formatBTime(bTime_));
}

void UIBPlayer::timeArm() {
  timeArmFlag_ = true;
  auto root = root_.lock();
  engine::Node* out = topChild(root.get(), "Image_TimeOut");
  if (!out) return;
  out->setVisible(true);
  out->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeIn::create(1), engine::FadeOut::create(0.5))));
}

void UIBPlayer::onUpdateBTime() {
  // In a replay myTimeOut leaves BATTLEOVERFLAG alone, so timedOut_ is what keeps the time-out
  // from running again with each update.
  if (!lastUpTime_ || uibGlobals().BATTLEOVERFLAG || timedOut_) return;
  // Checked before the clock moves, so the update that reaches 0 still draws 00:00 and the
  // time-out follows on the next one.
  if (bTime_ <= 0) {
    myTimeOut();
    return;
  }
  if (bTime_ < kTimeWarning && !timeArmFlag_) timeArm();
  auto screen = screen_.lock();
  if (BattleM && BattleM->wholePvpType()) {
    // The duel's clock is the server's: counted down on the monotonic clock.
    const double now = orv::clock().monotonicSeconds();
    // Only the time since the last update is taken off, times the speed rate: 0.5 s at rate 2
    // costs 1 s. lastUpTime_ must move on each time, or the same interval would be taken off
    // again.
    bTime_ = std::max(0.0, bTime_ - (now - *lastUpTime_) * speedUpRate_);
    lastUpTime_ = now;
  } else {
    double elapsed = 0;
    if (screen && screen->replayPlaying()) elapsed = screen->playClock();
    else if (BattleM) elapsed = BattleM->session().getBTime();
    // Worked out anew from the limit, not reduced step by step, so no error builds up: a limit of
    // 300 and 12.5 s elapsed give 287.5. With neither a replay playing nor BattleM the clock
    // stands at the limit.
    bTime_ = std::max(0.0, limit_ - elapsed);
  }
  upBTimeV();
}

void UIBPlayer::changBTime(double engineTime) {
  // std::max(0.0, NaN) yields 0, so without this check a NaN could set the clock to 0 and let the
  // next update end the battle.
  if (!std::isfinite(engineTime)) return;
  const double corrected = std::max(0.0, limit_ - engineTime);
  if (std::abs(corrected - bTime_) > kTimeCorrection) bTime_ = corrected;
}

// The first matching case decides, so the unlimited-monster flag goes ahead of the instance id and
// the union type. The first pair of the result is for side 1, the second for side 2.
UIBPlayer::TimeOutRet UIBPlayer::getTimeOutBRet() const {
  namespace ld = luaDefine;
  const int ins = BattleM ? BattleM->BattleInsID.ID : 0;
  if (BattleM && BattleM->session().context().entry.unlimitMonsterFlag) {
    const BPlayer* side1 = BattleM->session().player1();
    // Side 1's own result counts here: a win keeps its stars, while anything else, or a missing
    // side, becomes a plain loss with 0 stars.
    const auto [ret, star] = side1 ? side1->getBattleRet() : std::pair<int, int>{BLOSE, 0};
    if (isWin(ret)) return {ret, star, BLOSE, 0};
    return {BLOSE, 0, BWIN, 0};
  }
  // Lasting until the time runs out is a win in this id range, though with 0 stars. The range
  // includes the trial start id itself, unlike inFamily, which begins one above it.
  if (ins >= ld::TRIAL_START_INS_ID && ins <= ld::BONE_START_INS_ID + ld::MAX_SPE_INS_DIFFICULTY)
    return {BWIN, 0, BLOSE, 0};
  if (BattleM && BattleM->pvpType == EPVP_UnionIns) return {BLOSE, 0, BWIN, 0};
  return {BLOSE_TIMEOUT, 0, BWIN, 0};
}

void UIBPlayer::myTimeOut() {
  timedOut_ = true;
  auto root = root_.lock();
  if (engine::Node* out = topChild(root.get(), "Image_TimeOut")) {
    out->stopAllActions();
    // The blink may be stopped in mid-fade, so full opacity is put back; otherwise the image could
    // stay faint or invisible.
    out->setOpacity(255);
    out->setVisible(true);
  }
  if (topReplay()) return;  // the log ends the battle
  // Raised before the session is told to end, and also for the duels, whose session is not ended
  // from here. onUpdateBTime stops on it.
  uibGlobals().BATTLEOVERFLAG = true;
  if (!BattleM || BattleM->wholePvpType() || !BattleM->session().running()) return;
  const TimeOutRet r = getTimeOutBRet();
  BattleM->session().exitBattle(r.ret1, r.star1, r.ret2, r.star2);
}

// ---- the monster and box counters ----

int UIBPlayer::insMonsterCount(InsKey ins) const {
  if (BattleM && BattleM->pvpType == EPVP_PVEData) {
    const BPlayer* side2 = BattleM->session().player2();
    return (side2 ? static_cast<int>(side2->units().size()) : 0) + 1;
  }
  const props::InstanceRow* row = props::instanceprop().getProp(ins.ID, ins.SID);
  if (!row || !row->MonsterCfg) return 0;
  return static_cast<int>(row->MonsterCfg->fmt.size() + row->MonsterCfg->timing.size());
}

void UIBPlayer::changMonsterNum(std::optional<InsKey> ins, bool revived) {
  auto root = root_.lock();
  engine::Node* bg = topChild(root.get(), "Image_MonsterBG");
  const bool unlimited = BattleM && BattleM->unlimitMonster();
  if (ins) {
    maxMonsterNum_ = insMonsterCount(*ins);
    auto screen = screen_.lock();
    // The + 1 makes up for the decrement further down, which this call runs through as well: 10
    // monsters with 3 dead give 8 here and 7 on the label. This holds for a call with revived
    // false.
    curMonsterNum_ = maxMonsterNum_ - (screen ? screen->enemyHaveDieNum() : 0) + 1;
    if (unlimited) {
      for (const char* name : {"BitmapLabel_LimitNum", "BitmapLabel__"})
        if (auto* n = topChild(bg, name)) n->setVisible(false);
      // The increment below turns this into 0, the number of kills at the start.
      curMonsterNum_ = -1;
      if (auto* cur = topChild(bg, "BitmapLabel_CurNum"))
        cur->setPosition(cur->getPositionX() + 10, cur->getPositionY());
    }
    setBitmapText(topChild(bg, "BitmapLabel_LimitNum"), std::to_string(maxMonsterNum_));
  }
  if (unlimited) {
    ++curMonsterNum_;
  } else {
    curMonsterNum_ += revived ? 1 : -1;
    if (curMonsterNum_ < 0) {
      logInfo("curMonsterNum < 0");
      curMonsterNum_ = 0;
    }
  }
  popNumber(topChild(bg, "BitmapLabel_CurNum"), curMonsterNum_, true);
}

void UIBPlayer::popNumber(engine::Node* label, int value, bool rightAnchored) {
  if (!label || !label->getParent()) return;
  setBitmapText(label, std::to_string(value));
  auto copy = engine::ui::TextBMFont::create(std::to_string(value), kPopFont);
  if (rightAnchored) copy->setAnchorPoint({1.0f, 0.5f});
  copy->setPosition(label->getPositionX(), label->getPositionY() + 10);
  copy->setScale(2);
  label->getParent()->addChild(copy, label->getLocalZOrder() + 1);
  copy->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.2, {label->getPositionX(), label->getPositionY()}),
                            engine::ScaleTo::create(0.2, 1.0f)),
      engine::RemoveSelf::create()));
  label->runAction(engine::Sequence::create(engine::FadeOut::create(0.01), engine::DelayTime::create(0.18),
                                            engine::FadeIn::create(0.01)));
}

void UIBPlayer::changeBoxNum(int n) {
  boxNum_ = n;
  auto root = root_.lock();
  popNumber(topChild(topChild(root.get(), "Image_BoxBG"), "BitmapLabel_BoxNum"), n, false);
}

void UIBPlayer::onMonsterDead(UIBHero& unit) {
  // Keep these conditions the same as in onMonsterAlive: a unit counted in only one of the two
  // would leave the number of monsters left off by one.
  if (!myFlag() || !BattleM || !BattleM->pveView() || unit.isCaller()) return;
  changMonsterNum(std::nullopt);
  if (BattleM->unlimitMonster()) changeUnlimitView();
  burstItem(unit);
}

void UIBPlayer::burstItem(UIBHero& unit) {
  auto burst = uibGlobals().UIBBURSTB.lock();
  if (!burst) return;
  for (const BurstBox& box : burst->onMonsterDie(unit.bossFlag()))
    for (int i = 0; i < box.Num; ++i) burst->playBox(unit.getPos());
}

engine::Node* UIBPlayer::rootWidget() const { return root_.lock().get(); }

void UIBPlayer::onMonsterAlive(UIBHero& unit) {
  if (!myFlag() || !BattleM || !BattleM->pveView() || unit.isCaller()) return;
  changMonsterNum(std::nullopt, true);
}

// ---- the start and the end ----

void UIBPlayer::startOpView() {
  auto root = root_.lock();
  auto mask = topWidget(topChild(root.get(), "Panel_MaskStart"));
  if (!mask) return;
  if (BattleM && BattleM->BattleGuide_HaveGuide) {
    battleOverNoTouch(true);
    return;
  }
  battleOverNoTouch(false);
  auto arm = armM_->createArm(bdef::kBuiFolder, kStartAnim);
  const engine::Size s = mask->getContentSize();
  arm->setPosition(s.width / 2, s.height / 2);
  mask->addChild(arm, MAXPRIORITY);
  // Held weakly, since the animation may finish after this side is gone, and a strong pointer
  // would keep the side alive as long as the callback exists.
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  const bool playing = arm->play(kStartAnim, 0, true, false, [self](UIBSingleArm&, const std::string&) {
    if (auto side = self.lock()) side->battleOverNoTouch(true);
  });
  // Without the animation the field opens at once.
  if (!playing) {
    arm->removeSelfArm();
    battleOverNoTouch(true);
  }
}

void UIBPlayer::speInsPrompt() {
  const int ins = BattleM ? BattleM->BattleInsID.ID : 0;
  auto screen = screen_.lock();
  if (!screen) return;
  if (inFamily(ins, luaDefine::TRIAL_START_INS_ID)) screen->errPrompt(kTrialPromptMsg, 5);
  else if (inFamily(ins, luaDefine::BONE_START_INS_ID)) screen->errPrompt(kBonePromptMsg, 5);
}

}  // namespace orv::app
