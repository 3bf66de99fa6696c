/*
 * Runs the card-flip screen: checks the router's argument, builds the panels, keeps the counters
 * current and closes when time runs out. onEnter lays the screen out in a fixed order, since later
 * steps use the widgets and panels that earlier ones set. After that, control comes from
 * callbacks: a one-second timer, taps, the purchase event, the activity's day change and the
 * result panel's collect signal. They hold the controller weakly and do nothing once it is gone.
 * Activity data is read through actObj at the time of use, so each path copes with a null.
 */
#include "app/uitab/altar/heroCard/UIHeroCardController.h"

#include <climits>
#include <cstdio>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/altar/heroCard/HeroCardDeal.h"
#include "app/uitab/altar/heroCard/cardHeroInfo.h"
#include "app/uitab/altar/heroCard/cardInfo.h"
#include "app/uitab/altar/heroCard/heroCardDialog.h"
#include "app/uitab/altar/heroCard/heroCardResult.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "platform/JsonFields.h"

namespace orv::app::altar {

using namespace engine;

namespace {

constexpr float kHcLeftX = 30, kHcLeftY = 17, kHcLeftSize = 20;
constexpr float kHcTimeX = 190, kHcTimeY = 525, kHcTimeCaptionSize = 20, kHcTimeSize = 24;
constexpr double kHcTickSecs = 1.0, kHcBlinkSecs = 0.5;
// Upper bound accepted for the two counts in a purchase reply.
constexpr int64_t kHcMaxCount = 1000000;

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

// Puts `label` where `before` ends, both centred on the same height. This holds only if `before`
// is already anchored at its left edge: a caption at x 30, 150 wide at scale 1, puts the label at
// 180.
std::shared_ptr<ui::Text> labelAfter(ui::Widget& parent, const ui::Text& before, std::shared_ptr<ui::Text> label) {
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(before.getPositionX() + before.getContentSize().width * before.getScaleX(), before.getPositionY());
  parent.addChild(label);
  return label;
}

}  // namespace

UIHeroCardController::PanelHooks& UIHeroCardController::panelHooks() {
  static PanelHooks hooks;
  return hooks;
}

// The hooks are copied, so changing panelHooks() later affects new screens but not this one.
UIHeroCardController::UIHeroCardController(int64_t activityType, std::optional<int64_t> activityId)
    : panels(panelHooks()), type_(activityType), id_(activityId) {}

UIHeroCardController::~UIHeroCardController() = default;

// Needs a shared_ptr already owning the controller, so it cannot be used from the constructor; the
// setup that calls it starts in onEnter.
std::weak_ptr<UIHeroCardController> UIHeroCardController::weakSelf() {
  return std::static_pointer_cast<UIHeroCardController>(shared_from_this());
}

// Null for a null wrapper and also for a screen run by another kind of controller.
std::shared_ptr<UIHeroCardController> heroCardScreenOf(UIControl* screen) {
  return screen ? std::dynamic_pointer_cast<UIHeroCardController>(screen->controllerPtr()) : nullptr;
}

std::shared_ptr<UIHeroCardController> UIHeroCardController::fromRouterArgs(const nlohmann::json& args) {
  const nlohmann::json* arg = args.is_array() && !args.empty() && args[0].is_object() ? &args[0] : nullptr;
  ServerFieldReader r("card-flip screen argument");
  // An empty object stands in for a missing or malformed argument, so the same field reads handle
  // both cases.
  static const nlohmann::json kNone = nlohmann::json::object();
  auto type = r.whole(arg ? *arg : kNone, "ActivityType", 0, INT32_MAX);
  auto id = r.whole(arg ? *arg : kNone, "ActivityID", 0, INT64_MAX);
  r.logFaults();
  if (!type.present()) {
    logError("UIHeroCardController: the argument names no activity type; nothing opens");
    return nullptr;
  }
  auto* obj =
      ActivityM ? dynamic_cast<ActivityObjHeroCard*>(ActivityM->getDataObjByActivityType(*type.value)) : nullptr;
  // The id is optional: without one, whichever card-flip activity has this type is accepted. With
  // one it must match, so a stale link to an earlier activity of the same type opens nothing.
  if (!obj || (id.present() && obj->getActivityID() != *id.value)) {
    logError("UIHeroCardController: activity type %lld names no card-flip draw; nothing opens",
             static_cast<long long>(*type.value));
    return nullptr;
  }
  return std::make_shared<UIHeroCardController>(*type.value, id.value);
}

ActivityObjHeroCard* UIHeroCardController::actObj() const {
  auto* obj = ActivityM ? dynamic_cast<ActivityObjHeroCard*>(ActivityM->getDataObjByActivityType(type_)) : nullptr;
  // The type may come to name a different activity while the screen is open. A mismatch counts as
  // gone, so the screen never shows or changes another activity's data.
  if (obj && id_ && obj->getActivityID() != *id_) return nullptr;
  return obj;
}

// initCCS must precede the steps that fill main_, hero_ and add_. The result panel is built before
// the hero panel, which is why initHeroInfo hands heroInfo_ over afterwards.
void UIHeroCardController::onEnter() {
  closing_ = false;
  if (Audio) Audio->playSound(kOpenSound, uiC());
  syncLoadResMenuChat(*this, true, std::nullopt, false);
  createBackButton();
  initCCS();
  initUI();
  initCardResult();
  initHeroInfo();
  initCardInfo();
  initBtnOnClickEvent();
}

void UIHeroCardController::createBackButton() {
  auto uic = uiCPtr();
  // Prefers the screen's layer and falls back to the root widget when there is none.
  Node* parent = uic && uic->getLayer() ? static_cast<Node*>(uic->getLayer().get()) : uiWidget();
  if (!parent) return;
  // The button is held by this controller, so a strong capture here would make an ownership cycle
  // and keep both alive.
  std::weak_ptr<UIHeroCardController> self = weakSelf();
  back_ = PanelBackButton::create(parent, [self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->onBackClick();
  });
}

void UIHeroCardController::initCCS() {
  auto* root = uiWidget();
  // A missing panel is logged and left null; the later steps test for it and skip their part
  // rather than stop the whole screen.
  auto find = [root](const char* name) -> std::shared_ptr<ui::Widget> {
    auto* w = root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
    if (!w) logError("UIHeroCardController: the layout lacks %s", name);
    return w ? std::static_pointer_cast<ui::Widget>(w->ptr()) : nullptr;
  };
  main_ = find(kMainPanel);
  hero_ = find(kHeroPanel);
  add_ = find(kAddPanel);
  auto uic = uiCPtr();
  auto layer = uic ? uic->getLayer() : nullptr;
  // Without a layer the card area simply stays where the layout put it.
  if (!main_ || !layer || !main_->getParent()) return;
  // The card area goes over the bars and the hero panel, where it stood.
  const Vec2 world = main_->getParent()->convertToWorldSpace(main_->getPosition());
  // The world position has to be taken before this line, since a detached widget has no parent to
  // convert from. main_ itself keeps the widget alive between the two parents.
  main_->removeFromParent();
  main_->setPosition(layer->convertToNodeSpace(world));
  layer->addChild(main_, kCardAreaZ);
}

void UIHeroCardController::initUI() {
  if (add_) {
    leftCaption_ = MyLabel::create(getLangTxt("今日剩余次数") + ": ", kHcLeftSize, Color3B::white());
    // Anchor and position come before labelAfter, which computes the count's place from them.
    leftCaption_->setAnchorPoint({0, 0.5f});
    leftCaption_->setPosition(kHcLeftX, kHcLeftY);
    add_->addChild(leftCaption_);
    leftCount_ = labelAfter(*add_, *leftCaption_, MyLabel::create("", kHcLeftSize, Color3B::white()));
  }
  if (main_) {
    timeCaption_ = MyLabel::create(getLangTxt("活动剩余时间") + ": ", kHcTimeCaptionSize, kTimeCaptionColour);
    timeCaption_->setAnchorPoint({0, 0.5f});
    timeCaption_->setPosition(kHcTimeX, kHcTimeY);
    main_->addChild(timeCaption_);
    LabelParams p;
    p.size = kHcTimeSize;
    p.color = kTimeColour;
    time_ = labelAfter(*main_, *timeCaption_, MyLabel::newShadow(p));
  }
}

void UIHeroCardController::initHeroInfo() {
  // A hook replaces the whole step, so heroInfo_ stays null unless the screen builds the panel
  // itself.
  if (panels.initHeroInfo) return panels.initHeroInfo(*this);
  const ActivityObjHeroCard* obj = actObj();
  if (!obj || !hero_) {
    logError("UIHeroCardController: no hero panel without the draw's activity and its Panel_Hero");
    return;
  }
  heroInfo_ = cardFlip::cardHeroInfo::create(uiC(), hero_.get(), obj->getActivityID());
  // Completes the link that initCardResult could not make, as it ran while heroInfo_ was still
  // null.
  if (result_) result_->setHeroInfo(heroInfo_);
}

void UIHeroCardController::initCardResult() {
  if (panels.initCardResult) return panels.initCardResult(*this);
  const ActivityObjHeroCard* obj = actObj();
  if (!obj) {
    logError("UIHeroCardController: no result panel without the draw's activity");
    return;
  }
  result_ = cardFlip::heroCardResult::create(uiC(), obj->getActivityID(), heroInfo_);
  std::weak_ptr<UIHeroCardController> self = weakSelf();
  result_->setCollectedCallback([self] {
    if (auto me = self.lock()) me->onResultCollected();
  });
}

void UIHeroCardController::showCardResult() {
  if (panels.showCardResult) return panels.showCardResult(*this);
  if (result_) result_->show();
  else logError("UIHeroCardController: a finished game with no result panel to show it");
}

void UIHeroCardController::onResultCollected() {
  if (!cards_) return;
  if (auto* start = cards_->startBtn()) start->setVisible(true);
  cards_->resetCard();
  // Comes after the reset, so the cards end up untouchable whatever the reset does to them.
  cards_->setCardTouchEnabled(false);
}

void UIHeroCardController::initCardInfo() {
  cards_ = cardInfo::create(weakSelf());
  if (main_) main_->addChild(cards_);
}

void UIHeroCardController::initBtnOnClickEvent() {
  std::weak_ptr<UIHeroCardController> self = weakSelf();
  if (add_) {
    add_->setTouchEnabled(true);
    add_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->openBuyDialog();
    });
  }
  setLeftTime();
  setFreeOpenNum();
  // The activity object can outlive the screen, so onExit clears this callback again.
  if (auto* obj = actObj())
    obj->setPassTodayCallback([self] {
      if (auto me = self.lock()) me->setFreeOpenNum();
    });
  // The flag keeps a repeated call from registering twice and tells onExit whether there is a
  // listener to remove.
  if (ObjNotificationM && !listening_) {
    listening_ = true;
    ObjNotificationM->addEventListener(
        EVT_BUY_OPEN_HC_NUM,
        [self](EventData* payload) {
          // An event without a payload is read as an empty object.
          if (auto me = self.lock()) me->buyOCHNumAck(payload ? *payload : EventData::object());
        },
        ListenerKey(kListenerKey), uiWidget());
  }
}

// Called at setup, after a purchase and when the activity reports a new day. Shows 0 when the
// activity is gone.
void UIHeroCardController::setFreeOpenNum() {
  const ActivityObjHeroCard* obj = actObj();
  if (leftCount_) leftCount_->setString(std::to_string(obj ? obj->getLeftOpenNum() : 0));
}

// Each call adds another endless timer to the root widget, so it belongs to setup only. The first
// tick comes one second after that, and only then does the time label get its text.
void UIHeroCardController::setLeftTime() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<UIHeroCardController> self = weakSelf();
  root->runAction(RepeatForever::create(Sequence::create(DelayTime::create(kHcTickSecs), CallFunc::create([self] {
                                                           if (auto me = self.lock()) me->tick();
                                                         }))));
}

// Seconds until the activity ends, with the end time converted by getServTZTimes before the
// subtraction. A missing activity, end time or clock gives 0, which makes the next tick close the
// screen.
int64_t UIHeroCardController::timeLeft() const {
  const ActivityObjHeroCard* obj = actObj();
  const auto end = obj ? obj->getActEndTimeSeconds() : std::nullopt;
  if (!end || !TimeEventM) return 0;
  return TimeEventM->getServTZTimes(*end) - TimeEventM->getTimes();
}

// Negative input shows as zero. 3661 gives "01:01:01" and 90000 gives "25:00:00", as only minutes
// and seconds wrap at 60.
std::string UIHeroCardController::timeText(int64_t left) {
  if (left < 0) left = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  return buf;
}

void UIHeroCardController::tick() {
  const int64_t left = timeLeft();
  if (left <= 0) {
    close();
    return;
  }
  if (!time_) return;
  // In the last stretch, from kBlinkFrom seconds down, each tick turns the text white and half a
  // second later red, so it blinks once a second.
  if (left <= kBlinkFrom) {
    time_->setTextColor(opaque(Color3B::white()));
    // A raw pointer is enough here because the label runs the action itself, so the callback
    // cannot fire after the label is destroyed.
    ui::Text* label = time_.get();
    time_->runAction(Sequence::create(DelayTime::create(kHcBlinkSecs),
                                      CallFunc::create([label] { label->setTextColor(opaque(kBlinkRed)); })));
  }
  time_->setString(timeText(left));
}

void UIHeroCardController::openBuyDialog() {
  const ActivityObjHeroCard* obj = actObj();
  if (!obj) {
    logError("UIHeroCardController: the card-flip activity is gone; no game can be bought");
    return;
  }
  // Reaching the limit already blocks the dialog, not just passing it.
  if (obj->getCurBuyOHCNum() >= heroCardMaxBoughtGames()) {
    toast(getLangTxt("购买次数已达每日上限"));
    return;
  }
  addToLayer(heroCardDialog::create(weakSelf()), kPanelZ);
}

// Handles the purchase event. Each of the three fields is stored only if it reads as a whole
// number within its range; otherwise the activity keeps its old value and the fault is logged.
void UIHeroCardController::buyOCHNumAck(const nlohmann::json& reply) {
  ActivityObjHeroCard* obj = actObj();
  if (!obj) return;
  ServerFieldReader r("hero card game purchase");
  static const nlohmann::json kNone = nlohmann::json::object();
  const nlohmann::json* data = r.object(reply, "data");
  const nlohmann::json& d = data ? *data : kNone;
  if (auto n = r.whole(d, "CurBuyOHCNum", 0, kHcMaxCount); n.present()) obj->setCurBuyOHCNum(*n.value);
  if (auto t = r.whole(d, "LstBuyOHCT", 0, TimeEvent::kLatestServerSecs); t.present()) obj->setLstBuyOHCT(*t.value);
  if (auto n = r.whole(d, "ExOHCNum", 0, kHcMaxCount); n.present()) obj->setExOHCNum(*n.value);
  r.logFaults();
  // The games left are not taken from the reply: one reply stands for one bought game, so the
  // count goes up by one and the strip is redrawn.
  obj->setLeftOpenNum(obj->getLeftOpenNum() + 1);
  setFreeOpenNum();
}

// Does nothing without a layer or with a null node, so callers may pass the result of a create
// call directly.
void UIHeroCardController::addToLayer(const std::shared_ptr<Node>& node, int z) {
  auto uic = uiCPtr();
  auto layer = uic ? uic->getLayer() : nullptr;
  if (layer && node) layer->addChild(node, z);
}

void UIHeroCardController::toast(const std::string& text) {
  auto panel = InfoPanel::create();
  panel->setText(text);
  panel->fadeInOut(screenRefOf(uiC()));
}

void UIHeroCardController::notEnoughDiamonds() {
  addToLayer(costNotEnough::create(costNotEnough::kDiamonds, uiCPtr()), costNotEnough::kZ);
}

void UIHeroCardController::onBackClick() { close(); }

void UIHeroCardController::close() {
  // The timer and the back button can both ask to close. The flag lets only the first request
  // through, until onEnter clears it.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

// Undoes what initBtnOnClickEvent registered outside the screen's own widgets. The activity may
// already be gone, in which case there is no callback to clear.
void UIHeroCardController::onExit() {
  if (auto* obj = actObj()) obj->setPassTodayCallback(nullptr);
  if (ObjNotificationM && listening_)
    ObjNotificationM->removeEventListener(EVT_BUY_OPEN_HC_NUM, ListenerKey(kListenerKey));
  listening_ = false;
}

}  // namespace orv::app::altar
