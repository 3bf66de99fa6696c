/*
 * Makes the portraits of the hero list and turns taps on them into line-up events. Both create
 * overloads go through portraitOf for the look and keep a SlotRecord of owner and hero id, which
 * later serves as key and event payload. A tap runs from onTap through selectState, which asks
 * refusalOf before placing a hero. The icon does not change the line-up itself: it posts an event
 * and updates its own selection. The moving flag is shared beyond the single icon and blocks taps
 * while it is set.
 */
#include "app/uitab/lineup/selectHero/heroIcon.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/LineUpEvents.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/LineupPayload.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"
#include "app/uitab/lineup/upHero/lineupHealth.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;
using json = nlohmann::json;

namespace {

// Reads a number from a record that may be null or no object. A missing key, another type or a
// non-finite value all give none, so callers need only one check.
std::optional<double> numberAt(const json* record, const char* key) {
  if (!record || !record->is_object()) return std::nullopt;
  auto it = record->find(key);
  if (it == record->end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Without a player this is 0, and own heroes are then created with owner 0, so portraitOf still
// takes them as own.
int64_t myId() { return Player ? Player->getID() : 0; }

}  // namespace

namespace selectHero {

heroIcon::heroIcon(const HeroIconParams& params, SlotRecord fmtValue, int tab)
    : myActorIconPlus(params), fmtValue_(fmtValue), tab_(tab) {
  if (isHired()) addPrice();
}

std::shared_ptr<heroIcon> heroIcon::create(const Hero& hero, int tab) {
  const HeroData& d = hero.getData();
  return make<heroIcon>(portraitOf(myId(), d.id, d.color, d.star, d.lvl), SlotRecord{myId(), d.id}, tab);
}

std::shared_ptr<heroIcon> heroIcon::create(const HiredHero& hero, int tab) {
  return make<heroIcon>(portraitOf(hero.PlayerID, hero.HeroID, hero.Color, hero.Star, hero.Lvl),
                        SlotRecord{hero.PlayerID, hero.HeroID}, tab);
}

HeroIconParams heroIcon::portraitOf(int64_t owner, int heroId, std::optional<int> color, std::optional<int> star,
                                    std::optional<int> lvl) {
  HeroIconParams p;
  p.id = heroId;
  p.bgType = 1;
  p.color = color;
  p.star = star;
  if (lvl) p.lvl = HeroIconParams::levelText(*lvl);
  // A hero without a record of the run is fresh.
  if (auto h = lineupHealthOf(LINEUP_DEF ? LINEUP_DEF->TYPE : 0, heroId, owner != myId())) {
    p.hp = h->hp;
    p.maxHp = h->maxHp;
    p.mp = h->mp;
  }
  return p;
}

std::string heroIcon::keyOf(int64_t owner, int heroId) { return std::to_string(owner) + "_" + std::to_string(heroId); }

// Works out the price from the "Power" in the union's record of this hero. Without a record or a
// readable number, hirePrice is given none and decides the price itself. Coin and text are
// anchored at their top left, so both hang below the icon's origin, with the text 38 to the right.
void heroIcon::addPrice() {
  std::optional<double> power;
  if (UnionM)
    if (const json* r = UnionM->getAllMcryIfByPHID(fmtValue_.PlayerID, fmtValue_.HeroID)) power = numberAt(r, "Power");
  coin_ = ui::ImageView::create(textureProp::coin.path);
  coin_->setScale(textureProp::coin.scale);
  coin_->setAnchorPoint({0, 1});
  coin_->setPosition(0, 0);
  addChild(coin_);
  LabelParams lp;
  lp.text = std::to_string(sortHeroLst::hirePrice(power));
  lp.size = kPriceSize;
  lp.color = textureProp::coin.color;
  price_ = MyLabel::newOutline(lp);
  price_->setAnchorPoint({0, 1});
  price_->setPosition(kPriceGap, 0);
  addChild(price_);
}

void heroIcon::initTouchEvnet() {
  setTouchEnabled(true);
  // The listener is stored in the icon itself, so a strong pointer here would form a cycle and the
  // icon would never be freed.
  std::weak_ptr<heroIcon> self = std::static_pointer_cast<heroIcon>(ptr());
  addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->onTap();
  });
}

void heroIcon::showMes(const json& payload) {
  if (ObjNotificationM) ObjNotificationM->postEvent(LINEUP_SHOW_MES, payload);
}

void heroIcon::startPause() {
  paused_ = true;
  std::weak_ptr<heroIcon> self = std::static_pointer_cast<heroIcon>(ptr());
  runAction(Sequence::create(DelayTime::create(kTapPause), CallFunc::create([self] {
                               if (auto me = self.lock()) me->paused_ = false;
                             })));
}

// The checks for a second hired hero and for the same hero apply only when placing; taking a hero
// off skips them. A dead hero or a full line-up is found later, in selectState, so such a tap
// still starts the pause and returns true.
bool heroIcon::onTap() {
  if (lineupIconMoving() || paused_) return false;
  inSideLineup* model = lineupModel();
  if (!model) return false;
  if (!isSelect()) {
    if (isHired() && model->getUpAllAndMcryNum().second > 0) {
      showMes({{"str", getLangTxt("每场战斗只能雇佣上阵一个佣兵")}});
      return false;
    }
    if (model->getIsUseSameHero(heroID())) {
      showMes({{"str", getLangTxt("您只能上阵一个相同的英雄")}});
      return false;
    }
  }
  startPause();
  // The flag goes up only when the selection changed. This class never clears it, so whoever
  // handles the flight has to, or later taps on icons are ignored.
  if (selectState({!isSelect(), true, std::nullopt})) setLineupIconMoving(true);
  return true;
}

bool heroIcon::isErr() const {
  if (isDead()) return true;
  inSideLineup* model = lineupModel();
  return model && model->isFull();
}

// Death is tested first, so a dead hero reports that even when the line-up is full. With 3 placed
// of 3 allowed the answer is kShowNextStep, unless 3 is also LINEUP_MAX_HERO, which gives
// kShowFull; with 2 of 3 there is no refusal.
std::optional<int> heroIcon::refusalOf() const {
  if (!isErr()) return std::nullopt;
  if (isDead()) return kShowDead;
  inSideLineup* model = lineupModel();
  const auto [placed, max] = model ? model->getHeroNum() : std::pair<int, int>{0, 0};
  if (placed == LINEUP_MAX_HERO) return kShowFull;
  if (placed >= max) return kShowNextStep;
  // Full only because every hero on offer stands on it: there is room.
  return std::nullopt;
}

// Handles three kinds of call. A mark is stored and returns false without touching the selection;
// a tap may be refused and posts an event; a refresh just sets the state and returns false if
// nothing changed.
bool heroIcon::selectState(const SelectParams& params) {
  if (params.mineType) {
    if (mineType_) return false;  // the first mark stays
    mineType_ = *params.mineType;
    if (*params.mineType == kMarkRecommended) setCommended();
    else if (*params.mineType == kMarkMine || *params.mineType == kMarkBarracks) setKeep(*params.mineType);
    return false;
  }
  if (params.isTouch) {
    // This stands before the split into placing and removing, so a busy hero's tap is refused in
    // both directions.
    if (mineType_ == kMarkMine || mineType_ == kMarkBarracks) {
      showToast(getLangTxt(mineType_ == kMarkMine ? "该英雄已在开采其它宝藏中,无法再上阵" : "该英雄已在公会兵营驻守,无法再上阵"),
                nullptr);
      return false;
    }
    // The icon's place in world space is where the flight starts when placing and where it ends
    // when removing.
    const Vec2 at = convertToWorldSpace({0, 0});
    const json fmtValue = lineupPayload::slotJson(FmtSlot{fmtValue_});
    const json point = lineupPayload::pointJson(at);
    if (params.isSelect) {
      if (std::optional<int> refusal = refusalOf()) {
        showMes({{"type", *refusal}});
        return false;
      }
      if (ObjNotificationM)
        ObjNotificationM->postEvent(LINEUP_SELECT_HERO, {{"startPos", point}, {"id", heroID()}, {"fmtValue", fmtValue}});
    } else if (ObjNotificationM) {
      ObjNotificationM->postEvent(LINEUP_SELECT_HERO_RMV, {{"id", heroID()}, {"endPos", point}, {"fmtValue", fmtValue}});
    }
  }
  if (params.isSelect == isSelect() && !params.isTouch) return false;
  // Runs after the event is posted, so a listener called during the post still sees the old
  // selection.
  setSelState(params.isSelect);
  return true;
}

}  // namespace selectHero
}  // namespace orv::app
