/*
 * Sets up the bag's list delegate and keeps track of the highlighted item. The base delegate calls
 * setState for each icon it builds and push for each finished tap, and both work on one shared
 * record. An id of 0 in that record means that nothing is highlighted.
 */
#include "app/uitab/bag/bagListView/bagListViewDelegate.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/LangM.h"

namespace orv::app {

namespace {

struct SelectLight {
  int64_t id = 0;
  std::weak_ptr<uiBagGoodsIcon> icon;
};

SelectLight& light() {
  static SelectLight l;
  return l;
}

std::shared_ptr<uiBagGoodsIcon> sharedIcon(uiBagGoodsIcon& icon) {
  return std::static_pointer_cast<uiBagGoodsIcon>(icon.ptr());
}

}  // namespace

void bagIconSelectLight::reset() { light() = {}; }

void bagIconSelectLight::push(uiBagGoodsIcon& icon) {
  SelectLight& l = light();
  if (l.id != 0 && l.id == icon.getId()) icon.runBlink();
  else if (l.id != 0) pop();
  // Stored after pop, which clears the whole record and would otherwise wipe the new id. With 5
  // held, a tap on 7 hides 5's glow and then records 7; a second tap on 7 blinks it.
  l.id = icon.getId();
  l.icon = sharedIcon(icon);
}

void bagIconSelectLight::pop() {
  SelectLight& l = light();
  if (l.id == 0) return;
  if (auto held = l.icon.lock()) held->hiddenEff();
  l = {};
}

void bagIconSelectLight::setState(uiBagGoodsIcon& icon) {
  SelectLight& l = light();
  if (l.id == 0 || l.id != icon.getId()) return;
  icon.runBlink();
  // Points the record at the rebuilt icon, so that a later pop hides the glow on the one now in
  // the list.
  l.icon = sharedIcon(icon);
}

int64_t bagIconSelectLight::heldId() { return light().id; }
uiBagGoodsIcon* bagIconSelectLight::heldIcon() { return light().icon.lock().get(); }

bagListViewDelegate::bagListViewDelegate() : listViewBaseDelegate(kSortType) {}

// Listening starts here rather than in the constructor, because weak_from_this is empty until a
// shared pointer owns the object.
std::shared_ptr<bagListViewDelegate> bagListViewDelegate::create() {
  auto d = std::make_shared<bagListViewDelegate>();
  d->setIconDelegate(iconClassOf<uiBagGoodsIcon>());
  d->setEmptyText(getLangTxt(kEmptyText));
  d->setGap(kCellGap);
  // A new list starts without a highlight, whatever an earlier one left in the shared record.
  bagIconSelectLight::reset();
  d->setNewIconEvent([](engine::ui::Widget& icon) { bagIconSelectLight::setState(static_cast<uiBagGoodsIcon&>(icon)); });
  d->setIconTouchEndEvent([](engine::ui::Widget& icon) { bagIconSelectLight::push(static_cast<uiBagGoodsIcon&>(icon)); });
  d->listenBaseNotification();
  for (auto name : {BAG_NUM_UPDATE, BAG_COM_GOODS, INSTANCE_UPDATA, BATTLE_SUCCESS}) d->listenRebuild(name);
  return d;
}

}  // namespace orv::app
