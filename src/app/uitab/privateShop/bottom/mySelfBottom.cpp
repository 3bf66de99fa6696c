/*
 * Fills the own-guard bar from priShopM: the guard time left, the team's icon row and its power.
 * buildParts sets everything up once; afterwards a saved team goes through onTeamSaved to
 * buildTeam, and a re-timed term goes through reloadTime. The countdown runs on left_, a local
 * copy of the model's time that tick lowers, so the model is read again only in reloadTime. Once
 * the bar has ended, neither event changes it.
 */
#include "app/uitab/privateShop/bottom/mySelfBottom.h"

#include <algorithm>
#include <utility>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/Decimal.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/privateShop/shopTime.h"
#include "base/Log.h"

namespace orv::app::priShop {

using namespace engine;

mySelfBottom::mySelfBottom(std::weak_ptr<UIControl> uiC) : baseBottom(kOwnGuardBar, std::move(uiC)) {}

// Needed when the bar dies without end having run: the base destructor can no longer reach this
// override.
mySelfBottom::~mySelfBottom() {
  if (!isEnded()) removeOwnListeners();
}

// build needs the finished, shared-owned object, so it follows make.
std::shared_ptr<mySelfBottom> mySelfBottom::create(std::weak_ptr<UIControl> uiC) {
  auto bar = make<mySelfBottom>(std::move(uiC));
  bar->build();
  return bar;
}

int64_t mySelfBottom::refreshGuardTeam(std::vector<GuardHero>& heroes) {
  Decimal power;
  for (GuardHero& h : heroes) {
    // The lookup can give null for a hero the player no longer has; that entry is skipped with its
    // old level, star and colour.
    const Hero* hero = HeroM ? HeroM->getHeroById(h.HeroID) : nullptr;
    if (!hero) continue;
    const HeroData& d = hero->getData();
    h.Lvl = d.lvl;
    h.Star = d.star;
    h.Color = d.color;
    power += hero->getExactPower();
  }
  // The exact powers are summed first and rounded once: 10.2 and 20.5 give 30.7 and so 31, where
  // rounding each would give 32. After ceil the value is whole, so the division by kScale drops
  // nothing.
  return power.ceil().raw() / Decimal::kScale;
}

void mySelfBottom::buildParts() {
  // Both dividends read 0 until the first dividend reply.
  showEnc(0, 0);
  if (auto* t = dynamic_cast<ui::Text*>(part("Label_time_title"))) t->setString(getLangTxt("看守剩余时间"));
  if (auto* t = dynamic_cast<ui::Text*>(part("Label_power_title"))) t->setString(getLangTxt("看守战力"));
  time_ = textPart("Label_time");
  power_ = textPart("Label_power");
  // A label the layout lacks is a detached one without a parent, so there is nothing to line up.
  if (Node* t = part("Label_time_title"); t && time_->getParent()) placeAfter(*t, *time_);
  if (Node* t = part("Label_power_title"); t && power_->getParent()) placeAfter(*t, *power_);
  if (auto* b = dynamic_cast<ui::Button*>(part("Button_adjust"))) {
    adjust_ = std::static_pointer_cast<ui::Button>(b->ptr());
    adjust_->setTitleText(getLangTxt("调 整"));
    std::weak_ptr<mySelfBottom> weak = std::static_pointer_cast<mySelfBottom>(shared_from_this());
    adjust_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
      auto me = weak.lock();
      if (me && !me->isEnded() && type == ui::TouchEventType::Ended && MenuM) MenuM->lineup(LINEUP_TYPE_SHOPD);
    });
  } else if (panel()) {
    logError("priShop own-guard bar: the layout has no Button_adjust; the team cannot be changed from the bar");
  }
  if (auto* host = part("Panel_heroes")) rowHost_ = host->ptr();

  reloadTime();
  buildTeam();
}

void mySelfBottom::reloadTime() {
  // Without this check a late event could start the timer again after end had stopped it.
  if (isEnded()) return;
  // A term already over shows 00:00:00 and does not count.
  left_ = std::max<int64_t>(0, priShopM ? priShopM->getWatchStayTime() : 0);
  showTime();
  // A countdown already running is kept and simply goes on from the new left_; a second one is
  // never scheduled under the key.
  if (left_ <= 0) stopTimer();
  else if (!isScheduled(kTimerKey)) startTimer();
}

void mySelfBottom::startTimer() {
  std::weak_ptr<mySelfBottom> weak = std::static_pointer_cast<mySelfBottom>(shared_from_this());
  schedule(guarded(life_,
                   [weak](float) {
                     if (auto me = weak.lock()) me->tick();
                   }),
           1.0, kTimerKey);
}

// With 3 seconds left, three ticks show 2, 1 and 0, and the third stops the timer. left_ does not
// go below 0.
void mySelfBottom::tick() {
  if (left_ > 0) --left_;
  showTime();
  if (left_ <= 0) stopTimer();
}

void mySelfBottom::showTime() {
  if (time_) time_->setString(shopTime::getStringTime(left_));
}

void mySelfBottom::stopTimer() {
  if (isScheduled(kTimerKey)) unschedule(kTimerKey);
}

void mySelfBottom::buildTeam() {
  std::vector<GuardHero>* heroes = priShopM ? priShopM->getPlayerFmt() : nullptr;
  std::vector<GuardHero> none;
  // Runs before the row is created, because it writes the current level, star and colour into the
  // entries the row is built from. Without a model the empty list gives power 0 and a row without
  // heroes.
  const int64_t power = refreshGuardTeam(heroes ? *heroes : none);
  if (power_) power_->setString(std::to_string(power));
  // A row is built once: a new team gets a new row.
  if (row_) row_->removeFromParent();
  row_ = heroIconLst::create(true, kIconSize, heroes ? *heroes : none, Player ? Player->getLvl() : 1);
  if (rowHost_) rowHost_->addChild(row_, 1);
  else addChild(row_, 1);
}

void mySelfBottom::onTeamSaved() {
  if (!isEnded()) buildTeam();
}

void mySelfBottom::addOwnListeners() {
  if (!ObjNotificationM) return;
  std::weak_ptr<mySelfBottom> weak = std::static_pointer_cast<mySelfBottom>(shared_from_this());
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_SET_FMT,
      [weak] {
        if (auto me = weak.lock()) me->onTeamSaved();
      },
      ListenerKey(listenerKey()), this);
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_GDPLAER_GDTIME,
      [weak] {
        if (auto me = weak.lock()) me->reloadTime();
      },
      ListenerKey(listenerKey()), this);
}

// Reached from end or from this class's destructor. An empty key means build never got as far as
// subscribing.
void mySelfBottom::removeOwnListeners() {
  if (!ObjNotificationM || listenerKey().empty()) return;
  ObjNotificationM->removeEventListener(PRIVATE_SHOP_SET_FMT, ListenerKey(listenerKey()));
  ObjNotificationM->removeEventListener(PRIVATE_SHOP_GDPLAER_GDTIME, ListenerKey(listenerKey()));
}

}  // namespace orv::app::priShop
