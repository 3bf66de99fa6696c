/*
 * Makes portraits for icon rows, with or without tooltip messages, and accepts entries without a
 * unit. The fixed part of the tooltip is computed once in tip_ when the icon is built; tipAt
 * copies it and adds position and visibility for each message. Touches go through onTouch to show_
 * or hidden_, which post under the same event name and differ in the isShow flag.
 */
#include "app/uitab/privateShop/playerInfo/heroIcon.h"

#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/events/TowerEvents.h"
#include "app/props/callerprop.h"
#include "app/props/heroprop.h"
#include "app/props/monsterprop.h"
#include "app/uitab/common/KitScene.h"

namespace orv::app::priShop {

using namespace engine;

HeroIconParams heroIconParamsOf(const HeroIconEntry& e, int bgType) {
  HeroIconParams p;
  p.bgType = bgType;
  // An empty slot: the frame alone.
  if (!e.id) return p;
  p.id = *e.id;
  p.color = e.color;
  p.star = e.star;
  p.boss = e.boss;
  p.isMecry = e.isMecry;
  if (e.lvl) p.lvl = HeroIconParams::levelText(*e.lvl);
  // The entries carry no energy: a health bar alone, and only with both ends.
  if (e.hp && e.maxHp) {
    // A maximum of zero or less becomes 1, so a shown bar has a positive range.
    p.hp = *e.hp;
    p.maxHp = *e.maxHp > 0 ? *e.maxHp : 1;
  }
  return p;
}

// tipOf reads the member entry_, as the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so entry_ must stay declared ahead of tip_.
heroIcon::heroIcon(const HeroIconParams& params, HeroIconEntry entry)
    : myActorIconPlus(params), entry_(std::move(entry)), tip_(tipOf(entry_)) {}

std::shared_ptr<heroIcon> heroIcon::create(HeroIconEntry entry, float size) {
  // Must precede the move of the entry on the next line.
  const HeroIconParams params = heroIconParamsOf(entry, kBgType);
  auto icon = make<heroIcon>(params, std::move(entry));
  icon->init(params);
  // Built at the portrait's own side, drawn at `size`.
  icon->setScale(size / HeroIconParams::kDefaultWidth);
  // An empty slot is a frame with nothing to tell: a press on it goes to
  // the strip beneath. Presses also start drags of the strip that may hold
  // the icon.
  icon->setTouchEnabled(icon->entry_.id.has_value());
  icon->setSwallowTouches(false);
  std::weak_ptr<heroIcon> weak = std::static_pointer_cast<heroIcon>(icon->shared_from_this());
  icon->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (auto me = weak.lock()) me->onTouch(t);
  });
  return icon;
}

// Picks the property table by the id's range. An id outside the three ranges and an id without a
// row both give nullopt, which lets a caller tell an unknown unit from one whose name is empty;
// unitName folds the two together.
std::optional<std::string> heroIcon::rowName(int id) {
  if (idInRange(id, HERO_MIN_ID, HERO_MAX_ID)) {
    if (const auto* row = props::heroprop().getProp(id)) return row->Name.pick();
  } else if (idInRange(id, CALLER_MIN_ID, CALLER_MAX_ID)) {
    if (const auto* row = props::callerprop().getProp(id)) return row->Name.pick();
  } else if (idInRange(id, MONSTER_MIN_ID, MONSTER_MAX_ID)) {
    if (const auto* row = props::monsterprop().getProp(id)) return row->Name.pick();
  }
  return std::nullopt;
}

std::string heroIcon::unitName(int id) { return rowName(id).value_or(""); }

UnitTip heroIcon::tipOf(const HeroIconEntry& e) {
  UnitTip t;
  // A tip without an id marks an empty slot, and show_ and hidden_ post nothing for it.
  if (!e.id) return t;
  t.id = e.id;
  t.star = e.star;
  t.color = e.color;
  t.Boss = e.boss;
  // The unit's own level goes first: with lvl 12 and Lvl 60 the tip says 12.
  if (e.lvl) t.Lvl = *e.lvl;
  else if (e.Lvl) t.Lvl = *e.Lvl;
  t.mid = e.monsterID;
  t.name = unitName(*e.id);
  return t;
}

UnitTip heroIcon::tipAt(Vec2 world) const {
  UnitTip t = tip_;
  const float centre = screenSize().width / 2;
  // On a screen 1136 wide the centre is 568, so x from 208 to 728 counts as shown, both ends
  // included.
  t.isShow = world.x >= centre - kShowLeftOfCentre && world.x <= centre + kShowRightOfCentre;
  t.x = world.x;
  t.y = world.y;
  return t;
}

void heroIcon::show_() {
  if (!tip_.id || !ObjNotificationM) return;
  // The place is read anew for each post, so the tooltip keeps up while a drag moves the strip and
  // the icon with it.
  ObjNotificationM->postEvent(TOWER_SHOW_EMENY_INFO, tipAt(convertToWorldSpace({0, 0})).toJson());
}

void heroIcon::hidden_() {
  if (!tip_.id || !ObjNotificationM) return;
  UnitTip t = tipAt(convertToWorldSpace({0, 0}));
  // Overrides what tipAt worked out from the position, so a release hides the tooltip wherever the
  // icon stands.
  t.isShow = false;
  ObjNotificationM->postEvent(TOWER_SHOW_EMENY_INFO, t.toJson());
}

void heroIcon::onTouch(ui::TouchEventType type) {
  // A press and each move post a show; a release, a cancel or any other type hides.
  if (type == ui::TouchEventType::Began || type == ui::TouchEventType::Moved) show_();
  else hidden_();
}

// Scales like heroIcon::create, so both kinds of row draw at the same size. The entry is not kept
// and no listener is added here.
std::shared_ptr<myActorIcon> plainHeroIcon(const HeroIconEntry& e, float size) {
  const HeroIconParams params = heroIconParamsOf(e, 1);
  auto icon = make<myActorIcon>(params);
  icon->setScale(size / HeroIconParams::kDefaultWidth);
  return icon;
}

}  // namespace orv::app::priShop
