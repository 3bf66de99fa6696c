// The arena screen's redraws from the model, its countdowns, the challenge,
// the purchase of challenges and the replies that change the figures.
#include <cmath>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/network/MsgID.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/arena/ArenaChallengeSteps.h"
#include "app/uitab/arena/UIArena.h"
#include "app/uitab/arena/myArena/challengeEnemyInfo.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/costDialongBox/arena/arenaCDBuyDialogBox.h"
#include "app/uitab/costDialongBox/arena/costArenaDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {

// Both timers run on the root widget, so their names must differ: each is stopped or looked up by
// its name without touching the other.
constexpr const char* kArenaRefreshTimer = "UIArena.refreshWait";
constexpr const char* kArenaCDTimer = "UIArena.coolDown";
constexpr double kArenaTick = 1.0;

// A dialog over the screen, on its layer (the running scene without one).
void addArenaDialog(const std::shared_ptr<UIControl>& screen, const engine::NodePtr& dialog, int z) {
  // A dialog that already has a parent is left where it is, since a node can hang under only one
  // parent.
  if (!dialog || dialog->getParent()) return;
  if (screen && screen->getLayer()) {
    screen->getLayer()->addChild(dialog, z);
    return;
  }
  if (auto* d = engine::Director::current(); d && d->getRunningScene()) d->getRunningScene()->addChild(dialog, z);
}

// Gives a value only for a real JSON integer: 2 is read, while 2.0, "2", a missing key or a null
// payload all give none.
std::optional<int64_t> arenaPayloadInt(const EventData* p, const char* key) {
  if (!p || !p->is_object()) return std::nullopt;
  auto it = p->find(key);
  if (it == p->end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

}  // namespace

std::string arenaCountdownText(int64_t seconds) {
  if (seconds <= 0) return {};
  // 125 seconds give m = 2 and s = 5, padded to "2:05"; 3605 seconds give "60:05".
  const int64_t m = seconds / 60, s = seconds % 60;
  return std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// ---- replies ----

void UIArena::onOpenReply(const nlohmann::json& ack) {
  // An absent code is success; one that cannot be read is a refusal without a known code.
  int64_t code = -1;
  // Testing for the key first matters: operator[] on a const json object must not be given a
  // missing key. A reply that is no object, or a code such as "5" in quotes, keeps -1 and counts
  // as a refusal.
  if (ack.is_object() && !ack.contains("ErrCode")) code = 0;
  else if (ack.is_object() && ack["ErrCode"].is_number_integer()) code = ack["ErrCode"].get<int64_t>();
  if (code != 0) {
    // A refused arena shows the server's reason; its confirmation leaves the screen.
    logInfo("UIArena: the arena was refused (code %lld)", static_cast<long long>(code));
    std::weak_ptr<UIArena> self = weakSelf();
    std::optional<int> shown;
    // Only codes from 1 to INT32_MAX are passed on; for a negative or larger one the error is
    // shown without a code, which also avoids a narrowing cast.
    if (code > 0 && code <= INT32_MAX) shown = static_cast<int>(code);
    if (NetworkM)
      NetworkM->showReplyError(shown, uiC(), [self] {
        if (auto me = self.lock()) me->close();
      });
    return;
  }
  if (!arenaM) return;
  // The model must be filled first, as both redraws read only from it.
  arenaM->init(ack);
  fullRefresh();
  showCD();
}

void UIArena::onRefreshReply(const nlohmann::json& ack) {
  if (!arenaM) return;
  // All three parts of the reply go into the model before the redraw, because fullRefresh starts
  // the new wait from the stored cool-down and deals the cards again.
  arenaM->setRefreshCD(ack);
  arenaM->setChlgerNum(ack);
  arenaM->setChlgerLst(ack);
  fullRefresh();
}

// The label is redrawn whether or not the reply yields a count; the toast appears only when it
// does.
void UIArena::onBuyReply(const nlohmann::json& ack) {
  const std::optional<int64_t> left = costArenaDB::takeBuyReply(ack);
  showChlgNum();
  if (left) toast(costArenaDB::boughtToast(*left));
}

// Redraws the figures but leaves the opponents and the refresh wait as they are. After a win new
// opponents are requested, and their reply brings the full refresh.
void UIArena::onBattleSettle() {
  if (auto* rules = subScreen(ArenaSubKind::Rules)) rules->setLab();
  partialRefresh();
  if (arenaM && arenaM->getIsWin() && NetworkM)
    NetworkM->sendMsg(MsgID::msgid_P_REFRESHCHLGERS_REQ, nlohmann::json{{"Ext", 0}});
  showCD();
}

void UIArena::onBattleSuccess() {
  if (!arenaM || !arenaM->getIsWin()) return;
  if (auto& show = arenaScreenHooks().showWinPopup) {
    show(*this);
    return;
  }
  logInfo("UIArena: a won fight's rank-up pop-up is not installed in this build");
}

// A quit fight needs both calls, since fullRefresh does not touch the cool-down strip.
void UIArena::onQuitSettled() {
  fullRefresh();
  showCD();
}

void UIArena::onLevelUp() {
  // The row shows as many frames as the new level allows.
  if (fmtIcon_) fmtIcon_->setBgHide();
}

// ---- redraws ----

void UIArena::fullRefresh() {
  ++fullRefreshes_;
  startRefreshWait();
  // A missing rank compares unequal to 1, so a player without a rank is not treated as first.
  IsNoOne = arenaM && arenaM->getData().rank == std::optional<int64_t>(1);
  // While a sub-panel is open the arrows stay hidden; closeSubScreen brings them back.
  setArrowsShown(!IsNoOne && !(overlay_ && overlay_->isOpen()));
  if (rankOne_) rankOne_->setVisible(IsNoOne);
  if (enemyInfo_) enemyInfo_->resetData(IsNoOne);
  partialRefresh();
}

void UIArena::partialRefresh() {
  showChlgNum();
  showRank();
  showDefence();
}

void UIArena::startRefreshWait() {
  auto* root = uiWidget();
  if (!root) return;
  // Stopping the old timer first makes a new refresh restart the wait with a single timer.
  root->unschedule(kArenaRefreshTimer);
  setArrowsTouchable(false);
  refreshCD = arenaM ? arenaM->getData().refrCD.value_or(0) : 0;
  std::weak_ptr<UIArena> self = weakSelf();
  root->schedule(
      [self](float) {
        auto me = self.lock();
        if (!me) return;
        // With a wait of 3 the ticks leave 2, 1 and 0, and the third ends it. A wait of 0 still
        // takes one tick: it falls to -1 and the arrows unlock after a second.
        if (--me->refreshCD > 0) return;
        if (auto* r = me->uiWidget()) r->unschedule(kArenaRefreshTimer);
        // If the arrows are hidden when the wait ends, they stay locked; setArrowsShown(true)
        // unlocks them later because the timer is gone by then.
        me->setArrowsTouchable(!me->IsNoOne && me->arrowsShown());
      },
      kArenaTick, kArenaRefreshTimer);
}

void UIArena::setArrowsTouchable(bool on) {
  for (auto* a : {left_, right_})
    if (a) a->setTouchEnabled(on);
}

void UIArena::setArrowsShown(bool on) {
  for (auto* a : {left_, right_})
    if (a) a->setVisible(on);
  // Hidden arrows are always locked. Shown ones unlock at once only if no wait is running;
  // otherwise the timer does it.
  if (!on) setArrowsTouchable(false);
  else if (uiWidget() && !uiWidget()->isScheduled(kArenaRefreshTimer)) setArrowsTouchable(true);
}

bool UIArena::arrowsTouchable() const { return left_ && left_->isTouchEnabled(); }
bool UIArena::arrowsShown() const { return left_ && left_->isVisibleFlagSet(); }
bool UIArena::rankOneTitleShown() const { return rankOne_ && rankOne_->isVisible(); }
bool UIArena::cdShown() const { return cdStrip_ && cdStrip_->isVisible(); }

void UIArena::showChlgNum(bool withBuyButton) {
  const int64_t n = arenaM ? arenaM->getData().chlgNum.value_or(0) : 0;
  if (chlgNum_) chlgNum_->setString(getLangTxt("剩余：") + std::to_string(n) + getLangTxt("次  "));
  if (withBuyButton && n <= 0)
    if (auto* b = buyButton()) b->setVisible(true);
}

void UIArena::showRank() {
  if (!arenaM || !rank_) return;
  // Without a rank in the model the text drawn before stays.
  if (auto r = arenaM->getData().rank) rank_->setString(std::to_string(*r));
}

// Computes the line-up and its power afresh on every call, stores the power in the model and draws
// both. The row of icons is made on the first call that finds its panel and reused afterwards;
// without the panel only the power is drawn.
void UIArena::showDefence() {
  ArenaDefence defence = arenaDefence();
  defenceSlots_ = std::move(defence.slots);
  const int64_t shown = defence.power;
  if (arenaM) arenaM->setArenaPower(shown);
  if (power_) power_->setString(getLangTxt("防守战斗力") + getLangTxt("：") + std::to_string(shown));
  if (!fmtIcon_) {
    auto* host = widget("Panel_fmt");
    if (!host) return;
    fmtIcon_ = fmtIcon::create(LINEUP_TYPE_WAR);
    fmtIcon_->setScale(kRowScale);
    fmtIcon_->setPosition(0, 0);
    host->addChild(fmtIcon_, 2);
  }
  fmtIcon_->setFmt(defenceSlots_);
}

// ---- the cool-down ----

void UIArena::showCD() {
  auto* root = uiWidget();
  if (!root || !arenaM) return;
  if (arenaM->getFailCD() > 0) {
    if (cdStrip_) cdStrip_->setVisible(true);
    // Two timers would lower the model's wait by two each second, so the old one goes before the
    // new one is scheduled.
    root->unschedule(kArenaCDTimer);
    std::weak_ptr<UIArena> self = weakSelf();
    root->schedule(
        [self](float) {
          if (auto me = self.lock()) me->coolDownTick();
        },
        kArenaTick, kArenaCDTimer);
  }
  drawCD();
}

void UIArena::coolDownTick() {
  if (!arenaM) return;
  arenaM->setFailCD(arenaM->getFailCD() - 1);
  drawCD();
}

// With 61 left the strip reads "1:01", and the next tick gives "1:00". The tick that reaches 0
// hides the strip and ends the timer.
void UIArena::drawCD() {
  const int64_t left = arenaM ? arenaM->getFailCD() : 0;
  if (cd_) cd_->setString(getLangTxt("冷却") + getLangTxt("：") + arenaCountdownText(left));
  if (left > 0) return;
  if (cdStrip_) cdStrip_->setVisible(false);
  if (auto* root = uiWidget()) root->unschedule(kArenaCDTimer);
}

void UIArena::clickClearCD() { arenaCDBuyDialogBox::create(uiCPtr()); }

// ---- a challenge ----

void UIArena::toast(const std::string& text) { showToast(text, uiC()); }

void UIArena::onChooseChallenger(const EventData* payload) {
  auto found = offeredChallenger(payload, "UIArena");
  if (!found) return;
  // The opponent is stored before the checks, so a challenge refused below still replaces the
  // earlier choice. onAttackFight later starts the fight against whoever is stored here.
  chlgObj = std::move(*found);
  if (arenaM->getFailCD() > 0) {
    toast(getLangTxt("挑战冷却中，请稍候再战"));
    return;
  }
  if (arenaM->getData().chlgNum.value_or(0) <= 0) {
    toast(getLangTxt("挑战次数不足"));
    return;
  }
  if (MenuM) MenuM->lineup(FMT_ARENA_CHLG_INS);
}

void UIArena::onAttackFight(const EventData* payload) {
  // Other buttons of the line-up send the same event, or one without a readable btnTyp; both are
  // ignored without a log.
  if (arenaPayloadInt(payload, "btnTyp") != std::optional<int64_t>(BTN_TYP_NEXT)) return;
  if (!chlgObj || !arenaM) {
    logError("UIArena: a fight was confirmed without a chosen opponent; nothing starts");
    return;
  }
  startArenaChallenge(*chlgObj, uiCPtr());
}

// ---- buying a challenge ----

void UIArena::clickBuy() {
  playSound("panel_2_open.mp3");
  if (!arenaM) return;
  auto screen = uiCPtr();
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  const int need = props::vipopenfuncprop().getVipLvl(EVF_BuyArenaChlg);
  if (vip < need) {
    addArenaDialog(screen, arenaBuyNum::create(need, screen), costVipDB::kZ);
    return;
  }
  if (arenaM->getCanBuyNum().value_or(0) <= 0) {
    // With no purchases left, a player at VIP 4 is shown the dialog made for level 5. At the
    // highest level there is no next one to name, so a toast appears instead.
    if (vip >= luaDefine::MAX_VIP_LEVEL) toast(getLangTxt("购买挑战次数已用完"));
    else addArenaDialog(screen, arenaBuyNum::create(static_cast<int>(vip + 1), screen), costVipDB::kZ);
    return;
  }
  // The price is read once and handed to the dialog, so the gold check and the dialog use the same
  // figure.
  const ArenaBuyPrice price = costArenaDB::currentPrice();
  if ((Player ? Player->getGold() : 0) < price.gold) {
    addArenaDialog(screen, costNotEnough::create(costNotEnough::kDiamonds, screen), costNotEnough::kZ);
    return;
  }
  addArenaDialog(screen, costArenaDB::create(nullptr, nullptr, screen, price), costArenaDB::kZ);
}

}  // namespace orv::app
