/*
 * Turns one unit entry into a touchable portrait that posts tooltip records through
 * ObjNotificationM. create derives the drawing parameters from the entry, then builds, scales and
 * wires the icon, which keeps the entry for later. Each touch event joins that kept entry with the
 * icon's present place on screen, so the record follows an icon that is being dragged.
 */
#include "app/uitab/privateShop/heroIcon.h"

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/common/IdRanges.h"
#include "app/props/callerprop.h"
#include "app/props/heroprop.h"
#include "app/props/monsterprop.h"
#include "app/uitab/common/KitScene.h"

namespace orv::app::priShop {

using namespace engine;

namespace {

HeroIconParams iconParamsOf(const HeroIconEntry& e) {
  HeroIconParams p;
  p.id = e.id;
  p.bgType = 1;
  p.color = e.color;
  p.star = e.star;
  p.boss = e.boss;
  if (e.lvl) p.lvl = HeroIconParams::levelText(*e.lvl);
  // The entries carry no energy: a health bar alone.
  if (e.hp) {
    p.hp = *e.hp;
    // A maximum that is missing, zero or negative becomes 1, so maxHp is above zero whenever hp is
    // set.
    p.maxHp = e.maxHp && *e.maxHp > 0 ? *e.maxHp : 1;
  }
  return p;
}

}  // namespace

heroIcon::heroIcon(const HeroIconParams& params, HeroIconEntry entry)
    : myActorIconPlus(params), entry_(std::move(entry)) {}

std::shared_ptr<heroIcon> heroIcon::create(HeroIconEntry entry, float size) {
  // Worked out before the next line moves the entry into the icon and leaves the local one
  // unusable.
  const HeroIconParams params = iconParamsOf(entry);
  auto icon = make<heroIcon>(params, std::move(entry));
  icon->init(params);
  // Built at the portrait's own side, drawn at `size`.
  icon->setScale(size / HeroIconParams::kDefaultWidth);
  icon->setTouchEnabled(true);
  // Presses also start drags of the list that may hold the icon.
  icon->setSwallowTouches(false);
  // The icon holds this listener itself, so a shared pointer in the capture would be a cycle that
  // keeps the icon alive for good.
  std::weak_ptr<heroIcon> weak = std::static_pointer_cast<heroIcon>(icon->shared_from_this());
  icon->addTouchEventListener([weak](ui::Widget& w, ui::TouchEventType t) {
    if (auto me = weak.lock()) me->onTouch(w, t);
  });
  return icon;
}

std::string heroIcon::unitName(int id) {
  if (idInRange(id, HERO_MIN_ID, HERO_MAX_ID)) {
    if (const auto* row = props::heroprop().getProp(id)) return row->Name.pick();
  } else if (idInRange(id, CALLER_MIN_ID, CALLER_MAX_ID)) {
    if (const auto* row = props::callerprop().getProp(id)) return row->Name.pick();
  } else if (idInRange(id, MONSTER_MIN_ID, MONSTER_MAX_ID)) {
    if (const auto* row = props::monsterprop().getProp(id)) return row->Name.pick();
  }
  return "";
}

nlohmann::json heroIcon::tooltipData(Vec2 world) const {
  const float centre = screenSize().width / 2;
  // Both bounds count as inside: on a screen 960 wide the centre is 480, so x from 120 to 640
  // shows the tooltip.
  const bool show = world.x >= centre - kShowLeftOfCentre && world.x <= centre + kShowRightOfCentre;
  nlohmann::json d{{"id", entry_.id},
                   {"boss", entry_.boss},
                   {"name", unitName(entry_.id)},
                   {"isShow", show},
                   {"x", world.x},
                   {"y", world.y},
                   {"modelID", entry_.monsterID.value_or(entry_.id)}};
  if (entry_.star) d["star"] = *entry_.star;
  if (entry_.color) d["color"] = *entry_.color;
  // The unit's own level wins over the team's; with neither, the key is left out.
  if (entry_.lvl) d["lvl"] = *entry_.lvl;
  else if (entry_.Lvl) d["lvl"] = *entry_.Lvl;
  return d;
}

void heroIcon::onTouch(ui::Widget&, ui::TouchEventType type) {
  if (!ObjNotificationM) return;
  nlohmann::json d = tooltipData(convertToWorldSpace({0, 0}));
  if (type == ui::TouchEventType::Ended || type == ui::TouchEventType::Canceled) d["isShow"] = false;
  ObjNotificationM->postEvent(TOWER_SHOW_EMENY_INFO, std::move(d));
}

}  // namespace orv::app::priShop
