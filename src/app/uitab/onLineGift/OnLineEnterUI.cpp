/*
 * Builds a row of round activity entries with a countdown plate above it, and links the online-bag
 * model, the network replies and the gift popup. mountOn attaches the strip, registers the reply
 * handlers and then asks for the state. The answer fills OnlineBagM and starts a one-second timer,
 * whose ticks write the same countdown to the strip and to an open popup. Draw replies update the
 * model and pass the reward to the popup, or straight to the player when none is open. Activity
 * events only redo the layout and the markers, so the cells must exist before the listeners do.
 */
#include "app/uitab/onLineGift/OnLineEnterUI.h"

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/DyStatM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/onLineGift/GiftTime.h"
#include "app/uitab/onLineGift/OnLineGiftUI.h"
#include "app/uitab/onLineGift/uiFirstRecharge.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

using namespace engine;

namespace {

// The background is drawn a little smaller than its 90-point cell, and the icon sits 5 points
// above the centre to leave room for the caption.
constexpr float kStripBgScale = 0.9f, kStripIconUp = 5, kStripPressScale = 1.25f;
// An English caption takes two lines: 24 points apart, so that the upper
// line's descenders and the lower one's capitals, outlines and all, keep clear;
// the lower one high enough that its descenders stay on the cell.
constexpr float kStripCaptionSize = 20, kStripCaptionY = 32, kStripSecondLineY = 15, kStripLineGap = 24;
// The inset is taken from the cell's top right corner: 90 - 20 puts the marker at (70, 70).
constexpr float kStripMarkerScale = 0.75f, kStripMarkerIn = 20;
constexpr float kStripTimeBgScale = 0.8f, kStripTimeSize = 20, kStripTimeGap = 6;
constexpr int kStripFirstRechargeModule = 2;
// Highest DrawIdx that onDraw accepts; the index counts from 1.
constexpr int kStripGiftCount = 10;

// Gives each strip its own listener key ("OnLineEnterUI#1", then "#2"), so that removing one
// strip's listeners leaves another's in place.
std::string stripKey() {
  static uint64_t n = 0;
  return "OnLineEnterUI#" + std::to_string(++n);
}

// The cast is unchecked: pass only a weak pointer taken from an OnLineEnterUI. The result is null
// once the strip has gone, and callers must test it.
std::shared_ptr<OnLineEnterUI> lockStrip(const std::weak_ptr<Node>& weak) {
  return std::static_pointer_cast<OnLineEnterUI>(weak.lock());
}

}  // namespace

// Children and listeners wait for create: their callbacks need weak_from_this, which has nothing
// to point to until a shared pointer owns the strip.
OnLineEnterUI::OnLineEnterUI(std::weak_ptr<UIControl> owner) : owner_(std::move(owner)) {
  setName("OnLineEnterUI");
  setContentSize({kWidth, kHeight});
}

// Both calls return at once when their work is already done, so an owner that made them earlier
// changes nothing here.
OnLineEnterUI::~OnLineEnterUI() {
  doClear();
  removeListen();
}

// The order matters: listen registers handlers that reach into the cells made by build, and
// setIconsStatus needs those cells and the countdown plate to place them.
std::shared_ptr<OnLineEnterUI> OnLineEnterUI::create(std::weak_ptr<UIControl> owner) {
  auto strip = make<OnLineEnterUI>(std::move(owner));
  strip->build();
  strip->listen();
  strip->setIconsStatus();
  return strip;
}

// On a 1136 x 640 screen the strip's origin lands at (676, 450). The handlers are registered
// before the request goes out, so that the answer finds them.
std::shared_ptr<OnLineEnterUI> OnLineEnterUI::mountOn(Node& layer, std::weak_ptr<UIControl> owner, Size screen,
                                                      int zOrder) {
  auto strip = create(std::move(owner));
  strip->setPosition(screen.width - kCityFromRight, screen.height - kCityBelowTop);
  layer.addChild(strip, zOrder);
  strip->listenNetWork();
  strip->sendMes();
  return strip;
}

// Returns the cell already attached to the strip, but neither placed nor stored: the caller keeps
// it in cells_ and setIconsStatus gives it its x. Inside, the icon lies over the background, the
// caption over the icon, and a marker added later over them all.
std::shared_ptr<ui::Layout> OnLineEnterUI::makeCell(Cell c, const char* icon) {
  auto cell = ui::Layout::create();
  cell->setName(c == First ? "firstRecharge" : c == Recharge ? "rechargeGift" : c == Tree ? "moneyTree" : "heroCard");
  cell->setContentSize({kCell, kCell});
  auto bg = ui::ImageView::create(kCellBg);
  bg->setScale(kStripBgScale);
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition(kCell / 2, kCell / 2);
  cell->addChild(bg);
  auto pic = ui::ImageView::create(icon);
  pic->setName("icon");
  pic->setAnchorPoint({0.5f, 0.5f});
  pic->setPosition(kCell / 2, kCell / 2 + kStripIconUp);
  cell->addChild(pic, 1);

  const bool english = config().isEnglish();
  // A non-empty second line is what switches the caption to the two-line layout below; only the
  // English first-recharge and recharge cells have one.
  std::string first, second;
  if (c == First) {
    first = english ? "First" : "首充礼包";
    if (english) second = "Recharge";
  } else if (c == Recharge) {
    first = getLangTxt("充值大礼");
    if (english) second = "Gift";
  } else if (c == Tree) {
    first = getLangTxt("摇一摇");
  } else {
    first = getLangTxt("英雄翻牌");
  }
  auto caption = MyLabel::newOutline(first, kStripCaptionSize);
  caption->setName("caption");
  // A single line sits at y 32; with a second line the upper one moves to 15 + 24 = 39 and the
  // lower one takes 15.
  caption->setPosition(kCell / 2, second.empty() ? kStripCaptionY : kStripSecondLineY + kStripLineGap);
  // Neighbouring cells stand edge to edge: a caption keeps to its own.
  caption->setFitWidth(kCell);
  cell->addChild(caption, 2);
  if (!second.empty()) {
    auto more = MyLabel::newOutline(second, kStripCaptionSize);
    more->setName("caption2");
    more->setPosition(kCell / 2, kStripSecondLineY);
    more->setFitWidth(kCell);
    cell->addChild(more, 2);
  }

  cell->setTouchEnabled(true);
  // The strip holds the cell and the cell holds this listener, so a shared pointer captured here
  // would keep the strip alive for ever.
  std::weak_ptr<Node> weak = weak_from_this();
  std::weak_ptr<ui::ImageView> weakPic = pic;
  cell->addTouchEventListener([weak, weakPic, c](ui::Widget&, ui::TouchEventType phase) {
    auto p = weakPic.lock();
    if (phase == ui::TouchEventType::Began) {
      if (p) p->setScale(kStripPressScale);
      return;
    }
    // Any phase after Began puts the icon back to full size, so a drag or a cancelled touch
    // doesn't leave it enlarged; only Ended counts as a tap.
    if (p) p->setScale(1);
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = lockStrip(weak)) me->tapCell(c);
  });
  addChild(cell);
  return cell;
}

// Makes only the two recharge cells and the countdown. The money tree and the card flip get their
// cells in setIconsStatus, the first time their activity is found running.
void OnLineEnterUI::build() {
  cells_[First] = makeCell(First, kFirstIcon);
  cells_[Recharge] = makeCell(Recharge, kRechargeIcon);
  // The countdown stands over the recharge gift's place; it belongs to the
  // strip, so it shows also while the recharge gift is not running.
  timeBg_ = ui::ImageView::create(kTimeBg);
  timeBg_->setName("timeBg");
  timeBg_->setScale(kStripTimeBgScale);
  // Centred on the gift's place: from its corner it stood to the right and
  // up on the gift's caption.
  timeBg_->setAnchorPoint({0.5f, 0.5f});
  timeBg_->setVisible(false);
  addChild(timeBg_, 3);
  // The label is a sibling of the plate, not its child, so the two must be shown, hidden and moved
  // together.
  timeLab_ = MyLabel::create("", kStripTimeSize, Color3B::white());
  timeLab_->setName("timeLabel");
  timeLab_->enableOutline({0, 0, 0, 255}, 1);
  timeLab_->setVisible(false);
  addChild(timeLab_, 4);
  // A tap on the countdown opens the gift popup.
  timeBg_->setTouchEnabled(true);
  std::weak_ptr<Node> weak = weak_from_this();
  timeBg_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = lockStrip(weak)) me->openGift();
  });
}

// A non-empty key_ means the listeners are in place, so a second call adds none. Without
// ObjNotificationM the key stays empty and a later call can still register.
void OnLineEnterUI::listen() {
  if (!ObjNotificationM || !key_.empty()) return;
  key_ = stripKey();
  std::weak_ptr<Node> weak = weak_from_this();
  ObjNotificationM->addEventListener(
      ACTIVITY_MARKER_UPDATE,
      [weak](EventData*) {
        if (auto me = lockStrip(weak)) me->setIconsStatus();
      },
      ListenerKey(key_));
  ObjNotificationM->addEventListener(
      MTREE_MARKER,
      [weak](EventData*) {
        if (auto me = lockStrip(weak)) me->setMarker(Tree, ActivityM && ActivityM->mTreeMarker());
      },
      ListenerKey(key_));
  // Skipped while the timer runs, because showDrawsLeft would then hide the running countdown.
  ObjNotificationM->addEventListener(
      ONLINE_DRAW_CHANGE,
      [weak](EventData*) {
        if (auto me = lockStrip(weak); me && !me->counting()) me->showDrawsLeft();
      },
      ListenerKey(key_));
  // The cell is hidden but kept: setIconsStatus makes a tree cell only where there is none and
  // never shows an existing one, so the tree doesn't come back on the next activity update.
  ObjNotificationM->addEventListener(
      MTREE_TIME_OUT,
      [weak](EventData*) {
        auto me = lockStrip(weak);
        if (!me || !me->cells_[Tree]) return;
        me->treeGone_ = true;
        me->cells_[Tree]->setVisible(false);
      },
      ListenerKey(key_));
}

// The event list must match the one in listen; an event added there has to be added here too.
// Clearing the key makes a second call do nothing and lets listen register anew.
void OnLineEnterUI::removeListen() {
  if (key_.empty()) return;
  if (ObjNotificationM)
    for (auto event : {ACTIVITY_MARKER_UPDATE, MTREE_MARKER, ONLINE_DRAW_CHANGE, MTREE_TIME_OUT})
      ObjNotificationM->removeEventListener(event, ListenerKey(key_));
  key_.clear();
}

// The marker image is made the first time it is switched on. As a child of the cell it moves and
// hides with it.
void OnLineEnterUI::setMarker(Cell c, bool on) {
  if (!cells_[c]) return;
  if (!markers_[c]) {
    if (!on) return;
    markers_[c] = ui::ImageView::create(kMarker);
    markers_[c]->setName("marker");
    markers_[c]->setScale(kStripMarkerScale);
    markers_[c]->setPosition(kCell - kStripMarkerIn, kCell - kStripMarkerIn);
    cells_[c]->addChild(markers_[c], 5);
  }
  markers_[c]->setVisible(on);
}

// Lays the cells out from the left; next is the number of places already taken. With the first
// recharge off and the recharge gift and the tree on, the gift stands at x 5 and the tree at x
// 100. Runs at creation and on every ACTIVITY_MARKER_UPDATE, so it must bear being repeated.
void OnLineEnterUI::setIconsStatus() {
  size_t next = 0;
  auto place = [&](Cell c) {
    cells_[c]->setPosition(kPlaces[std::min(next, kPlaces.size() - 1)], 0);
  };
  ActivityObjBase* first = ActivityM ? ActivityM->getDataObjByActivityType(luaDefine::ACT_First_Recharge) : nullptr;
  // All conditions must hold: the activity is active, something in it is still to be received, and
  // its module is open. A module without an answer counts as closed.
  const bool firstOn = first && first->getIsActive() && !first->checkActivityHasAllReceived() && DyStatM &&
                       DyStatM->getModelIsOpen(kStripFirstRechargeModule).value_or(false);
  if (firstOn) {
    place(First);
    cells_[First]->setVisible(true);
    ++next;
    // Once on, the dot stays while the cell shows.
    if (first->checkCanReceived()) setMarker(First, true);
  } else {
    cells_[First]->setVisible(false);
  }

  // Placed even when hidden, because the countdown below takes its position from this cell.
  // Hidden, it doesn't use up the place: with the first recharge on and the gift off, both this
  // cell and the next one get x 100.
  place(Recharge);
  const bool rechargeOn = ActivityM && ActivityM->checkHasRechargeActivity();
  cells_[Recharge]->setVisible(rechargeOn);
  if (rechargeOn) ++next;

  // Looked up only until the cell exists, so treeObj_ keeps the ids found at that moment.
  if (ActivityM && !cells_[Tree]) {
    auto [on, obj] = ActivityM->checkMoneytreeIsActive();
    if (on && obj) {
      treeObj_ = {{"ActivityType", obj->getActivityType()}, {"ActivityID", obj->getActivityID()}};
      cells_[Tree] = makeCell(Tree, kTreeIcon);
      setMarker(Tree, ActivityM->mTreeMarker());
    }
  }
  if (cells_[Tree]) {
    place(Tree);
    ++next;
  }

  // The card-flip draw shows while its activity runs.
  auto [cardOn, cardAct] = ActivityM ? ActivityM->checkHeroCardIsActive() : std::pair<bool, ActivityObjBase*>{};
  // Unlike the tree's, this record is refreshed on every pass while the activity runs, so a tap
  // passes on the latest ids.
  if (cardOn && cardAct) {
    cardObj_ = {{"ActivityType", cardAct->getActivityType()}, {"ActivityID", cardAct->getActivityID()}};
    if (!cells_[HeroCard]) cells_[HeroCard] = makeCell(HeroCard, kHeroCardIcon);
  }
  // Once made, the cell stays and is only shown or hidden. It is the last in the row, so next need
  // not move on.
  if (cells_[HeroCard]) {
    cells_[HeroCard]->setVisible(cardOn && cardAct);
    place(HeroCard);
  }

  // The countdown stands over the recharge gift's place, wholly above the
  // cell: it is a touch target of its own (the online gift), so it must not
  // lie on the recharge gift, nor on the cell that takes that place when the
  // gift is off, nor, below the strip, on the city's buildings. Above the
  // strip there is room up to the resource bar.
  const Vec2 at = cells_[Recharge]->getPosition();
  // The content size is unscaled, so the scale is applied by hand. For a plate 40 points high this
  // gives 16, and the centre lands at 90 + 6 + 16 = 112 above the cell's bottom.
  const float halfPlate = timeBg_->getContentSize().height * kStripTimeBgScale / 2;
  const float y = at.y + kCell + kStripTimeGap + halfPlate;
  timeBg_->setPosition(at.x + kCell / 2, y);
  timeLab_->setPosition(at.x + kCell / 2, y);
}

void OnLineEnterUI::tapCell(Cell c) {
  switch (c) {
    case First:
      uiFirstRecharge::create();
      break;
    case Recharge:
      if (MenuM) MenuM->clickSignIn(nullptr, "recharge");
      break;
    case Tree:
      if (MenuM) MenuM->clickMoneyTree(treeObj_);
      break;
    case HeroCard:
      if (MenuM) MenuM->clickHeroCard(cardObj_);
      break;
  }
}

void OnLineEnterUI::sendMes() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GET_OLBAG_DATA_REQ, MsgData{{"Ext", 0}}, false);
}

// The owner's pointer is the registration key, while the handlers hold the strip weakly: a reply
// that comes after the strip has gone does nothing. With no owner or no NetworkM nothing is
// registered.
void OnLineEnterUI::listenNetWork() {
  auto owner = owner_.lock();
  if (!owner || !NetworkM) return;
  std::weak_ptr<Node> weak = weak_from_this();
  NetworkM->registerMsg(
      MsgID::msgid_P_GET_OLBAG_DATA_ACK,
      [weak](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = lockStrip(weak)) me->onBagData(reply);
      },
      owner.get());
  // The draw takes its own errors: the popup's button must come back on.
  NetworkM->registerMsg(
      MsgID::msgid_P_DRAW_OLBAG_ACK,
      [weak](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = lockStrip(weak)) me->onDraw(reply);
      },
      owner.get(), true);
}

// The model is filled first, since the popup's init reads the gift list from it and the countdown
// is computed from it. A reply without a usable record still runs init, with an empty object.
void OnLineEnterUI::onBagData(const nlohmann::json& reply) {
  if (!OnlineBagM) return;
  static const nlohmann::json kNone = nlohmann::json::object();
  const nlohmann::json* bag = reply.is_object() ? &reply : &kNone;
  auto it = bag->find("OLBagIf");
  if (it == bag->end() || !it->is_object()) {
    logError("OnLineEnterUI: the online-bag reply has no OLBagIf record; the gift starts empty");
    OnlineBagM->init(kNone);
  } else {
    OnlineBagM->init(*it);
  }
  setVisible(true);
  if (auto popup = gift()) popup->init();
  addCouter();
}

// The same redraw as after a bag reply, but from what the model already holds.
void OnLineEnterUI::refresh() {
  setVisible(true);
  if (auto popup = gift()) popup->init();
  addCouter();
}

// A draw succeeds only with an ErrCode that is present and 0; a missing or unreadable code takes
// the failure path. There drawFailed unlocks the popup's button, which onLottery locked when it
// sent the request.
void OnLineEnterUI::onDraw(const nlohmann::json& reply) {
  static const nlohmann::json kNone = nlohmann::json::object();
  const nlohmann::json& r = reply.is_object() ? reply : kNone;
  ServerFieldReader read("online-bag draw reply");
  auto code = read.whole(r, "ErrCode", INT32_MIN, INT32_MAX);
  auto popup = gift();
  if (!code.present() || *code.value != 0) {
    read.logFaults();
    if (NetworkM)
      NetworkM->showReplyError(code.present() ? std::optional<int>(static_cast<int>(*code.value)) : std::nullopt,
                               owner_.lock().get());
    if (popup) popup->drawFailed();
    return;
  }
  // Upper limit for DrawNum below; without a model it is 0.
  const int most = OnlineBagM ? OnlineBagM->getMaxDrawNum() : 0;
  const int used = static_cast<int>(read.whole(r, "DrawNum", 0, most).valueOr(0));
  auto idx = read.whole(r, "DrawIdx", 1, kStripGiftCount);
  nlohmann::json encIf = nlohmann::json::object();
  if (const nlohmann::json* e = read.object(r, "EncIf")) encIf = *e;
  read.logFaults();
  // The model takes the new count before the wheel starts, so whatever lottery sets off already
  // reads it.
  if (OnlineBagM) OnlineBagM->setDrawNum(used);
  if (popup) {
    // A missing index is passed as 0, which names no gift: the popup then skips the wheel and
    // gives the reward at once.
    popup->lottery(idx.present() ? static_cast<int>(*idx.value) : 0, encIf);
    return;
  }
  // No popup to run the wheel: the gift still reaches the player.
  if (Player && !encIf.empty()) Player->setEncourage(encIf);
}

// Stops the old timer first, so that repeated replies and refreshes leave one timer running, not
// several.
void OnLineEnterUI::addCouter() {
  doClear();
  auto* s = Scheduler::current();
  if (!s) return;
  std::weak_ptr<Node> weak = weak_from_this();
  timer_ = s->schedule(
      [weak](float) {
        if (auto me = lockStrip(weak)) me->tick();
      },
      1.0);
  // Both timer fields must be set before the tick below: with nothing to count, that tick already
  // ends the timer through timeUpdate and doClear.
  timerGeneration_ = s->generation();
  // The label shows at once, not a second later.
  tick();
}

void OnLineEnterUI::tick() {
  if (!OnlineBagM) return;
  // Kept in a member so that openGift can hand the latest value to a new popup without waiting for
  // the next tick.
  countdown_ = OnlineBagM->getNextDrawlastTimesObj();
  timeUpdate(countdown_);
  if (auto popup = gift()) popup->timeUpdate(countdown_);
}

void OnLineEnterUI::timeUpdate(const std::optional<OnlineBagModel::Countdown>& countdown) {
  if (countdown && OnlineBagM && !OnlineBagM->getAllDraws()) {
    timeLab_->setString(giftTime::minutesSeconds(countdown->lastT));
    timeLab_->setVisible(true);
    timeBg_->setVisible(true);
    return;
  }
  // The timer must be stopped first: showDrawsLeft shows nothing while counting() is true. This
  // may run inside the timer's own callback.
  doClear();
  showDrawsLeft();
}

void OnLineEnterUI::showDrawsLeft() {
  // With nothing more to count, the countdown's place stays the way to the
  // draws earned and not used yet; it goes with the last of them.
  const int left = OnlineBagM ? OnlineBagM->getLastDrawNum() : 0;
  // With two draws left and no timer the label reads "x2" after the draw caption. While the timer
  // runs this is false and both nodes are hidden, so callers check counting() or clear the timer
  // first.
  const bool on = left > 0 && !counting();
  if (on) timeLab_->setString(getLangTxt("抽奖") + " x" + std::to_string(left));
  timeLab_->setVisible(on);
  timeBg_->setVisible(on);
}

// The generation tells whether the id still belongs to the current scheduler. If the timer was
// made in generation 3 and the scheduler is now at 4, the id is just forgotten, since there it
// could name somebody else's timer.
void OnLineEnterUI::doClear() {
  if (!timer_) return;
  // Only on the scheduler the timer was made on; one that has gone took it along.
  if (auto* s = Scheduler::current(); s && s->generation() == timerGeneration_) s->unschedule(timer_);
  timer_ = 0;
}

void OnLineEnterUI::openGift() {
  // One popup at a time: a second tap while one is open does nothing.
  if (gift()) return;
  auto owner = owner_.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!layer) return;
  std::weak_ptr<Node> weak = weak_from_this();
  auto popup = OnLineGiftUI::create(owner_, [weak] {
    if (auto me = lockStrip(weak)) me->dropGift();
  });
  layer->addChild(popup, kPopupZ);
  // gift_ is only a weak reference; the layer keeps the popup alive. The last countdown is handed
  // over right after, otherwise the popup would show its default text until the next tick, or for
  // good if no timer runs.
  setGift(popup);
  popup->timeUpdate(countdown_);
}

}  // namespace orv::app
