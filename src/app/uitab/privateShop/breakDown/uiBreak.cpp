/*
 * Runs the break-down view: it builds the grid and the value panel, then lets events from the
 * shared bus drive them. A count set in the dialog or lowered by the bag is stored in the
 * controller and then announced as TALENT_GOODS_ICON_CLICK with a signed difference; a tap is
 * announced without one and counts as one stone. onChosen() answers that event by moving the value
 * and the chosen entries together. Opening follows a fixed order: build, add to the layer, listen,
 * post the tab. leave() takes down timers, listeners and counts once, whichever way the view goes.
 */
#include "app/uitab/privateShop/breakDown/uiBreak.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/models/BagM.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/network/MsgID.h"
#include "app/props/mysteryshopbaseprop.h"
#include "app/tools/WindowM.h"
#include "app/uitab/bag/bagListView/listViewBaseDelegate.h"
#include "app/uitab/bag/goodsInfo/bagGoodsSell.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/privateShop/breakDown/breakVal.h"
#include "app/uitab/privateShop/breakDown/goodsIcon.h"
#include "app/uitab/privateShop/breakDown/iconStateController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "platform/JsonFields.h"

namespace orv::app::priShop {

using namespace engine;

namespace {

// Seconds from start to button for one stone; the fade fills the last 40 percent of it.
constexpr double kBreakFlightTime = 0.5;
constexpr int kBreakFlightZ = 500;

// A whole-number field of an event payload, within a range.
std::optional<int64_t> breakField(const EventData& p, const char* key, int64_t lo = 0, int64_t hi = INT64_MAX) {
  if (!p.is_object()) return std::nullopt;
  auto it = p.find(key);
  return it == p.end() ? std::nullopt : platform::intValue(*it, lo, hi);
}

// The goods id a payload names ("id", else "obj"), a soul stone only.
std::optional<int64_t> breakStoneId(const EventData& p) {
  auto id = breakField(p, "id", HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID);
  // An "id" outside the soul-stone range also falls through to "obj", rather than ending the
  // lookup.
  if (!id) id = breakField(p, "obj", HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID);
  return id;
}

// Read from the property table at each call, not cached; onChosen() multiplies it by the signed
// stone count.
int64_t breakPerStone() { return props::mysteryshopbaseprop().getProp().GetHeroChipPerHC; }

}  // namespace

uiBreak::uiBreak(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

uiBreak::~uiBreak() {
  // Covers a view destroyed without leave(). After leave() the name list is already empty, so this
  // removes nothing twice.
  removeListeners();
  if (list_) list_->rmListen();
}

std::shared_ptr<uiBreak> uiBreak::create(std::weak_ptr<UIControl> uiC) {
  auto owner = uiC.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!layer) {
    logError("uiBreak: no screen layer to open on");
    return nullptr;
  }
  // Building is a separate step from construction because weak_from_this() yields nothing until a
  // shared_ptr owns the view.
  auto view = make<uiBreak>(uiC);
  if (!view->build()) return nullptr;
  // The reply belongs to the shop screen: registered under its wrapper (so
  // it ends with the screen) unless the screen registered its own.
  if (NetworkM && !NetworkM->hasHandler(MsgID::msgid_P_BREAK_DOWN_HC_ACK))
    NetworkM->registerMsg(
        MsgID::msgid_P_BREAK_DOWN_HC_ACK,
        [](int32_t, uint32_t, int32_t, MsgData& ack) { shopReplies::applyBreakDown(ack); }, owner.get(), true);
  layer->addChild(view, kZOrder);
  view->listen();
  // The list fills once it hears the tab.
  if (ObjNotificationM) ObjNotificationM->postEvent(BAG_TOP_CHECKBOX, EventData{{"rig", kBagRig}, {"top", kBagTop}});
  // Has to follow the tab event: before it the list has no ids, and the empty picture would be
  // pushed for a full bag too.
  view->showEmptyIfNone();
  return view;
}

bool uiBreak::build() {
  auto widget = ui::loadLayout(kLayout);
  if (!widget) {
    logError("uiBreak: the break-down layout cannot be read");
    return false;
  }
  // A raw pointer into the loaded tree, which may be the tree's top itself. It stays valid because
  // the view becomes the tree's parent below.
  root_ = widget->getName() == "Panel_root" ? widget.get() : widget->seekByNameAs<ui::Widget>("Panel_root");
  LayoutParts found(*widget);
  auto* main = found.find("Panel_main");
  auto* left = found.find("Panel_left");
  auto* right = found.find("Panel_right");
  auto* listView = found.find<ui::ListView>("ListView_1");
  auto* close = found.find<ui::Button>("Button_close");
  found.report("uiBreak");
  // The close button is not required; without it the view still opens, with no click listener.
  // Failing here happens before a child is added or a listener registered.
  if (!root_ || !main || !left || !right || !listView) return false;

  const Size screen = screenSize();
  setContentSize(screen);
  setAnchorPoint({0, 0});
  // Centred across the screen; the view takes every touch from the shop below.
  const Size rs = widget->getContentSize();
  widget->setAnchorPoint({0, 0});
  // A root 960 wide on a screen 1280 wide starts at x = 160; a root wider than the screen gets a
  // negative offset and overhangs both sides equally.
  widget->setPosition((screen.width - rs.width) / 2, (screen.height - rs.height) / 2);
  addChild(widget);
  setTouchEnabled(true);

  if (auto* top = found.find("Image_top_bg")) {
    auto t = MyLabel::newOutline(getLangTxt("我的灵魂石"), 22);
    t->setPosition(top->getContentSize().width / 2, top->getContentSize().height / 2);
    top->addChild(t, 2);
  }

  controller_ = std::make_shared<iconStateController>();
  controller_->reset();
  value_ = breakVal::create(right, uiC_, weak_from_this());
  // This is the panel value_ exposes, not a second one. It stays null when value_ could not be
  // made, so the handlers test both pointers.
  if (value_) chosen_ = std::static_pointer_cast<DonateGoodsPanel>(value_->chosen()->ptr());

  list_ = std::make_shared<listViewBaseDelegate>(kSortType);
  list_->setViewDelegate(std::static_pointer_cast<ui::ListView>(listView->ptr()));
  BagIconClass icons = iconClassOf<goodsIcon>();
  icons.setListViewDelegate = [](ui::Widget& w, listViewBaseDelegate& d) {
    static_cast<goodsIcon&>(w).setListViewDelegate(d);
  };
  list_->setIconDelegate(std::move(icons));
  // Both list callbacks hold the controller weakly, so they do not prolong its life and do nothing
  // once it is gone.
  std::weak_ptr<iconStateController> state = controller_;
  list_->setNewIconEvent([state](ui::Widget& w) {
    if (auto c = state.lock()) c->setState(static_cast<goodsIcon&>(w));
  });
  list_->setIconTouchEndEvent([state](ui::Widget& w) {
    if (auto c = state.lock()) c->push(static_cast<goodsIcon&>(w));
  });
  // Must run before listen(): the bag handlers registered there read the list's ids and rely on
  // the list having heard the same event first.
  list_->listenBaseNotification();

  if (close) {
    // The button sits inside the view, so a strong capture here would form a cycle that keeps the
    // view alive.
    std::weak_ptr<Node> weak = weak_from_this();
    close->addClickEventListener([weak](ui::Widget&) {
      if (auto me = std::static_pointer_cast<uiBreak>(weak.lock())) me->close();
    });
  }
  WindowM::popup(*root_);
  return true;
}

void uiBreak::listen() {
  // leave() runs once, so handlers added after it would stay registered until the destructor. A
  // view that has left therefore takes none.
  if (!ObjNotificationM || left_) return;
  std::weak_ptr<Node> weak = weak_from_this();
  auto on = [&](std::string_view name, auto fn) {
    // The object key passed here must match the one in removeListeners(), and the name is
    // remembered in events_ for the same purpose.
    ObjNotificationM->addEventListener(
        name,
        [weak, fn](EventData* p) {
          // The lock keeps the view alive while the handler runs, even if the handler leads to its
          // removal. The left_ test drops events that arrive during or after leave().
          auto me = std::static_pointer_cast<uiBreak>(weak.lock());
          if (!me || me->left_) return;
          // Handlers take a reference, so an event without a payload is given one shared empty
          // object, in which breakField() finds no key.
          static const EventData kNone = EventData::object();
          fn(*me, p ? *p : kNone);
        },
        ListenerKey::object(this), this);
    events_.emplace_back(name);
  };
  // A grid tap arrives under this name, and onIconClick() reposts it as TALENT_GOODS_ICON_CLICK,
  // the event onChosen() counts.
  on(BAG_GOODS_ICON_CLICK, [](uiBreak& v, const EventData& p) { v.onIconClick(p); });
  on(TALENT_GOODS_ICON_CLICK, [](uiBreak& v, const EventData& p) { v.onChosen(p); });
  on(TALENT_BAG_DONATE_NUM_SEL_SHOW, [](uiBreak& v, const EventData& p) { v.onNumSelShow(p); });
  on(TALENT_BAG_DONATE_NUM_SURE, [](uiBreak& v, const EventData& p) { v.onNumSure(p); });
  on(TALENT_BAG_DONATE_BTN, [](uiBreak& v, const EventData&) { v.onBreak(); });
  on(TALENT_BAG_DONATE_NULL_GOODS, [](uiBreak& v, const EventData&) { v.onNullGoods(); });
  on(TALENT_BAG_DONATE_UPDATE, [](uiBreak& v, const EventData&) { v.onUpdate(); });
  on(TALENT_BAG_DONATE_BAG_UPDATE, [](uiBreak& v, const EventData&) { v.onBagUpdate(); });
  // The list rebuilt itself on these (it heard them first).
  on(BAG_ADD_GOODS, [](uiBreak& v, const EventData& p) {
    v.showEmptyIfNone();
    v.onBagChanged(p);
  });
  on(BAG_SELL, [](uiBreak& v, const EventData& p) {
    v.showEmptyIfNone();
    v.onBagChanged(p);
  });
  on(GOODS_ADD_HERO_CHIP, [](uiBreak& v, const EventData& p) { v.onBagChanged(p); });
  on(SOUND_EFF, [](uiBreak& v, const EventData& p) { v.onSound(p); });
}

void uiBreak::removeListeners() {
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    for (const auto& name : events_) bus->removeEventListener(name, ListenerKey::object(this));
  events_.clear();
}

void uiBreak::onExit() {
  leave();
  // An owner may call this before the engine does; the engine's part runs once.
  if (isRunning()) ui::Layout::onExit();
}

void uiBreak::leave() {
  if (left_) return;
  // Set before anything is posted: BAG_EXIT may lead back into this view, and a nested leave()
  // must then return at once.
  left_ = true;
  stopFlights();
  // Cuts off callbacks wrapped with guarded(life_, ...), such as the landing step of stones still
  // in the air, which stopFlights() does not cover.
  life_.reset();
  // Goes out before rmListen(), while this view's list is still registered.
  if (ObjNotificationM) ObjNotificationM->postEvent(BAG_EXIT, EventData{{"type", kSortType}});
  removeListeners();
  if (list_) list_->rmListen();
  // Drops the counts but keeps the object, so controller() still returns one after the view has
  // left.
  if (controller_) controller_->reset();
}

void uiBreak::close() {
  // Kept apart from left_ because a view whose owner already called leave() still stands on the
  // layer: its close() must still pop it in and remove it, but only once.
  if (closing_) return;
  closing_ = true;
  leave();
  std::weak_ptr<Node> weak = weak_from_this();
  // The animation may outlast the view, hence the weak capture. While it runs, the locked pointer
  // keeps the view alive as the parent lets go of it.
  auto done = [weak] {
    if (auto me = weak.lock()) me->removeFromParent();
  };
  if (root_) WindowM::popin(*root_, std::nullopt, done);
  else done();
}

goodsIcon* uiBreak::iconOf(int64_t goodsId) const {
  // Null when there is no list, no icon for the id, or an icon of another class; callers have to
  // test the result.
  return list_ ? dynamic_cast<goodsIcon*>(list_->icon(goodsId)) : nullptr;
}

// Counts stones not yet launched, not those in the air: just after a series of five starts, 4 are
// waiting.
int uiBreak::flightsWaiting() const {
  int n = 0;
  for (const auto& [key, left] : flightsLeft_) n += left;
  return n;
}

// ---- the events ----

void uiBreak::onIconClick(const EventData& p) {
  auto id = breakStoneId(p);
  goodsIcon* icon = id ? iconOf(*id) : nullptr;
  // A full icon's tap chose nothing: it only pulsed.
  if (!icon || icon->isFull()) return;
  // Taken before the event is posted, so the stone starts at the tapped icon even if a handler
  // changes the grid.
  const Vec2 from = iconCentre(*id);
  // Carries no "subNum", which onChosen() reads as one stone.
  if (ObjNotificationM) ObjNotificationM->postEvent(TALENT_GOODS_ICON_CLICK, EventData{{"obj", *id}, {"icon", *id}});
  flyStones(*id, from, 1);
}

void uiBreak::onChosen(const EventData& p) {
  auto id = breakStoneId(p);
  if (!id) {
    logError("uiBreak: a choice without a soul stone; nothing counted");
    return;
  }
  // An absent "subNum" is a plain tap and gives 1. One that is present but unreadable or out of
  // bounds gives 0 and is dropped below, so a malformed change is not mistaken for a tap.
  const int64_t n =
      p.contains("subNum")
          ? breakField(p, "subNum", -iconStateController::kMaxCount, iconStateController::kMaxCount).value_or(0)
          : 1;
  if (n == 0) return;
  // n may be negative: with 10 shards per stone, a change of -2 takes 20 off the value shown.
  if (value_) value_->addDonateVal(breakPerStone() * n);
  if (chosen_) chosen_->addDonateGoods(*id, n, BagM ? BagM->getObjById(*id) : nullptr);
}

void uiBreak::onNumSelShow(const EventData& p) {
  auto id = breakField(p, "goods", HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID);
  auto goods = id && BagM ? BagM->getObjById(*id) : nullptr;
  if (!goods) return;
  // The dialog opens at the present choice, so a kind with 4 chosen starts at 4.
  const int64_t start = controller_ ? controller_->numOf(*id) : 0;
  std::weak_ptr<Node> icon;
  if (goodsIcon* i = iconOf(*id)) icon = i->ptr();
  auto dialog = bagGoodsSell::create(goods, 5, uiC_, start, icon);
  auto owner = uiC_.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!dialog || !layer) return;
  layer->addChild(dialog, kZOrder);
  // The view only observes the dialog; countDialog() turns null once the dialog is destroyed.
  countDialog_ = dialog;
}

void uiBreak::onNumSure(const EventData& p) {
  auto id = breakStoneId(p);
  auto num = breakField(p, "num", 0, iconStateController::kMaxCount);
  auto sub = breakField(p, "subNum", -iconStateController::kMaxCount, iconStateController::kMaxCount);
  if (!id || !num || !sub || !controller_) {
    logError("uiBreak: a count without stone, count or change; the choice stays");
    return;
  }
  // The change is taken from the choice itself, the count capped at the
  // count held: the bag may have changed while the count dialog was open,
  // and then the dialog's own difference no longer matches the choice.
  const int64_t before = controller_->numOf(*id);
  // With 3 chosen, 8 asked for and 6 held, now is 6 and change is +3, whatever difference the
  // dialog sent.
  const int64_t now = std::min(*num, heldCountOf(*id));
  const int64_t change = now - before;
  if (change != *sub)
    logInfo("uiBreak: stone %lld counted %lld, a change of %lld", static_cast<long long>(*id),
            static_cast<long long>(now), static_cast<long long>(change));
  // Controller and icon are set before the event goes out, so a handler that reads either one
  // meets the new count.
  controller_->setNum(*id, now);
  if (goodsIcon* icon = iconOf(*id)) icon->setUseNum(now);
  // A copy keeps the payload's other fields for the next event; the count and the change are
  // overwritten with the values worked out here.
  EventData chosen = p;
  chosen.erase("name");
  chosen["num"] = now;
  chosen["subNum"] = change;
  if (ObjNotificationM) ObjNotificationM->postEvent(TALENT_GOODS_ICON_CLICK, std::move(chosen));
  // A lowered or unchanged count flies nothing, and a rise of 12 flies kMaxCountFlights stones,
  // that is 5.
  if (change > 0) flyStones(*id, iconCentre(*id), static_cast<int>(std::min<int64_t>(change, kMaxCountFlights)));
}

void uiBreak::onBreak() {
  // Cancels stones still waiting to start; those already flying finish their path.
  stopFlights();
  if (!controller_) return;
  auto request = controller_->buildRequest();
  if (!ObjNotificationM) return;
  // A successful send leaves the counts as they are. They are cleared in onUpdate(), when
  // TALENT_BAG_DONATE_UPDATE arrives.
  if (request && shopRequests::send(*request)) {
    ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 1}, {"name", "donate"}});
    return;
  }
  ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 3}, {"name", "donate"}});
  ObjNotificationM->postEvent(TALENT_BAG_DONATE_NULL_GOODS);
}

void uiBreak::onNullGoods() {
  if (value_) value_->setBtnUsable();
  if (chosen_) chosen_->setNullDonateGoods();
  auto toast = InfoPanel::create();
  toast->setText(getLangTxt("尚未添加任何捐献材料"));
  toast->fadeInOut(screenRefOf(uiC_.lock().get()));
}

void uiBreak::onUpdate() {
  // The counts must be gone before the bag update is posted: it refreshes the list, and new icons
  // take their number from the controller through setState().
  if (controller_) controller_->reset();
  if (value_) value_->resetVal();
  if (ObjNotificationM) ObjNotificationM->postEvent(TALENT_BAG_DONATE_BAG_UPDATE);
}

void uiBreak::onBagUpdate() {
  if (list_) list_->refreshLstView(kBagRig, kBagTop);
  // Follows the refresh because it judges by the ids the list holds afterwards.
  showEmptyIfNone();
}

void uiBreak::showEmptyIfNone() {
  if (list_ && list_->listedIds().empty()) list_->pushNilLayout();
}

void uiBreak::onBagChanged(const EventData& p) {
  if (!controller_) return;
  // The stone named shows its new count held.
  if (auto id = breakField(p, "goodID", HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID))
    if (goodsIcon* icon = iconOf(*id)) icon->setUseNum(std::min(controller_->numOf(*id), heldCountOf(*id)));
  // A kind now held fewer times than chosen is lowered to the count held,
  // its value and chosen entry with it.
  for (const auto& [id, held] : controller_->overHeld()) {
    // Read before setNum() overwrites it. With 5 chosen and 3 held, the event carries num 3 and
    // subNum -2, and onChosen() takes two stones off.
    const int64_t before = controller_->numOf(id);
    // setNum() erases the entry when held is 0. The loop is not disturbed, because overHeld()
    // returned a vector of its own.
    controller_->setNum(id, held);
    if (goodsIcon* icon = iconOf(id)) icon->setUseNum(held);
    if (ObjNotificationM)
      ObjNotificationM->postEvent(TALENT_GOODS_ICON_CLICK,
                                  EventData{{"id", id}, {"num", held}, {"subNum", held - before}, {"obj", id}});
  }
}

void uiBreak::onSound(const EventData& p) {
  auto eff = breakField(p, "eff", 0, 1000);
  // Indexing a const JSON object requires the key to exist, so contains() has to be asked first.
  auto name = p.is_object() && p.contains("name") ? platform::stringValue(p["name"]) : std::nullopt;
  if (!eff || !name || !Audio) return;
  const char* key = nullptr;
  if (*name == "donate" && *eff == 1) key = "t_donate_use";
  else if (*name == "bag" && *eff == 1) key = "bag_sel";
  else if (*name == "bag" && *eff == 203) key = "panel_2_open";
  // Pairs not listed above leave key null and make no sound here.
  if (key) Audio->playEffByKey(key, soundOwner());
}

const void* uiBreak::soundOwner() const { return soundOwnerOf(screenRefOf(uiC_.lock().get())); }

// ---- the stone flights ----

Vec2 uiBreak::iconCentre(int64_t goodsId) const {
  // Half of kSide in both directions is the icon's middle in its own space. Without a built icon
  // the view's centre serves as the starting point.
  if (goodsIcon* icon = iconOf(goodsId)) return icon->convertToWorldSpace({goodsIcon::kSide / 2, goodsIcon::kSide / 2});
  return convertToWorldSpace({getContentSize().width / 2, getContentSize().height / 2});
}

void uiBreak::flyStones(int64_t goodsId, Vec2 fromWorld, int count) {
  if (left_ || count <= 0) return;
  flyOne(goodsId, fromWorld);
  if (count == 1) return;
  // The counter only grows, so each series has its own key and several can run at once without
  // stopping one another.
  const std::string key = "flight_" + std::to_string(++flightSeries_);
  // The first stone has already started, so a count of 5 leaves 4.
  flightsLeft_[key] = count - 1;
  std::weak_ptr<Node> weak = weak_from_this();
  // The last argument is the number of repeats after the first firing: for a count of 5 it is 3,
  // giving 1 + 3 = 4 delayed stones. A count of 2 repeats 0 times and fires once.
  schedule(guarded(life_,
                   [weak, key, goodsId, fromWorld](float) {
                     auto me = std::static_pointer_cast<uiBreak>(weak.lock());
                     if (!me || me->left_) return;
                     auto it = me->flightsLeft_.find(key);
                     // The entry is gone if stopFlights() ran in the meantime, and this firing
                     // then launches nothing.
                     if (it == me->flightsLeft_.end()) return;
                     if (--it->second <= 0) {
                       me->flightsLeft_.erase(it);
                       me->unschedule(key);
                     }
                     me->flyOne(goodsId, fromWorld);
                   }),
           kFlightGap, key, count - 2);
}

void uiBreak::flyOne(int64_t goodsId, Vec2 fromWorld) {
  if (left_ || !value_) return;
  auto stone = uiBaseGoodsIcon::create(goodsId);
  // Lets the fade on the icon reach its child pictures as well.
  stone->setCascadeOpacityEnabled(true);
  stone->setScale(kFlightScale);
  // The flight's end points are centres, while the stone is placed by its corner. A side of 100
  // would be shown as 70, so 35 is subtracted.
  const float half = uiBaseGoodsIcon::kSide * kFlightScale / 2;
  // Both points are brought into the view's space because the stone becomes the view's child.
  const Vec2 from = convertToNodeSpace(fromWorld), to = convertToNodeSpace(value_->getBtnWorldPos());
  stone->setPosition(from.x - half, from.y - half);
  addChild(stone, kBreakFlightZ);
  ++flightsInAir_;
  ++flightsStarted_;
  std::weak_ptr<Node> weak = weak_from_this();
  // Move and fade run side by side for 0.5 seconds: the fade waits 0.3 and takes 0.2. After both,
  // the air count drops and the stone removes itself.
  stone->runAction(Sequence::create(
      Spawn::create(
          MoveTo::create(kBreakFlightTime, {to.x - half, to.y - half}),
          Sequence::create(DelayTime::create(kBreakFlightTime * 0.6), FadeOut::create(kBreakFlightTime * 0.4))),
      CallFunc::create(guarded(life_,
                               [weak] {
                                 if (auto me = std::static_pointer_cast<uiBreak>(weak.lock()))
                                   me->flightsInAir_ = std::max(0, me->flightsInAir_ - 1);
                               })),
      RemoveSelf::create()));
}

void uiBreak::stopFlights() {
  // The map holds the timer keys, so they are unscheduled before it is cleared.
  for (const auto& [key, left] : flightsLeft_) unschedule(key);
  flightsLeft_.clear();
}

}  // namespace orv::app::priShop
