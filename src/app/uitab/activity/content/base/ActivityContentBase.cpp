/*
 * Runs the shared life of an activity panel: it binds to a template's widgets, takes an activity's
 * data, turns the pushed seconds into countdown text and leads row taps to a claim request or a
 * warning. init must come first, since setData writes into the label and flowers found there.
 * doSetCurSeconds stores the time and calls the virtual doCountDonw, where the base writes only
 * the text for the wait before the start. The countdown and the taps both ask isReadyActive, which
 * goes through actDataObj, so a data object the manager has dropped counts as not waiting.
 */
#include "app/uitab/activity/content/base/ActivityContentBase.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/base/ActivityCountdown.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }
}  // namespace

ActivityContentBase::ActivityContentBase(std::weak_ptr<UIControl> screen, ui::WidgetPtr layoutCopy)
    : screen_(std::move(screen)), mainUi_(std::move(layoutCopy)) {}

ActivityContentBase::~ActivityContentBase() = default;

// Has to run outside the constructor: a virtual call made there would not reach a subclass's
// initWidget or doInit.
void ActivityContentBase::init() {
  initWidget();
  doInit();
}

void ActivityContentBase::initWidget() {
  if (!mainUi_) {
    logError("activity panel: no template copy, an empty frame stands in");
    auto frame = ui::Layout::create();
    frame->setContentSize({700, 500});
    mainUi_ = frame;
  }
  mainUi_->setVisible(true);
  mainUi_->setAnchorPoint({0, 0});
  mainUi_->setPosition({0, 0});
  // A template without one of its parts still gets an empty one, so that
  // every panel finds its widgets.
  auto part = [this](const char* name) -> ui::Widget* {
    if (ui::Widget* w = ui::seekWidgetByName(mainUi_.get(), name)) return w;
    logError("activity panel: the template has no %s", name);
    auto stand = ui::Layout::create();
    stand->setName(name);
    mainUi_->addChild(stand);
    return stand.get();
  };
  // These raw pointers stay valid only while the parts remain inside mainUi_, which owns them.
  titleUi_ = part(kTitleName);
  imgFlowerL_ = part(kFlowerLName);
  imgFlowerR_ = part(kFlowerRName);
  contentUi_ = part(kBodyName);
  bottomUi_ = part(kBottomName);
  labTitle_ = MyLabel::newOutline(" ", kTitleFont, Color3B::white());
  const Size strip = titleUi_->getContentSize();
  labTitle_->setPosition({strip.width / 2, strip.height / 2});
  titleUi_->addChild(labTitle_);
  setContentSize(mainUi_->getContentSize());
  addChild(mainUi_);
}

void ActivityContentBase::setData(ActivityObjBase* dataObj) {
  // A null object leaves the earlier data, title and countdown as they were.
  if (!dataObj) return;
  dataObj_ = dataObj;
  actType_ = dataObj->getActivityType();
  // An object the manager does not hold cannot be checked later: actDataObj then returns it as it
  // is, so whoever passed it in must keep it alive while the panel uses it.
  managed_ = ActivityM && ActivityM->getDataObjByActivityType(actType_) == dataObj;
  startTime_ = dataObj->getStartTimeSeconds();
  endTime_ = dataObj->getActEndTimeSeconds();
  // The colour is decided here once: a panel opened before the start keeps
  // its white title after the start.
  const bool ready = dataObj->getIsReadyActive();
  setBodyTitle(dataObj->getTitle());
  labTitle_->setTextColor(ready ? opaque(Color3B::white()) : opaque(kYellow));
  // Set on every new object, so a panel whose countdown had run out takes the pushes again.
  needCountDown_ = true;
}

// The manager is asked anew on each call and the pointers are only compared, so a dropped object
// is never read here. The lookup uses the stored actType_ for the same reason. Callers should ask
// again each time rather than keep the result.
ActivityObjBase* ActivityContentBase::actDataObj() const {
  if (!dataObj_) return nullptr;
  if (managed_ && (!ActivityM || ActivityM->getDataObjByActivityType(actType_) != dataObj_)) return nullptr;
  return dataObj_;
}

// Null when the screen is gone or its controler is no ActivityPanelHost. The lock ends on return,
// so use the pointer at once and do not store it.
ActivityPanelHost* ActivityContentBase::host() const {
  auto s = screen_.lock();
  return s ? dynamic_cast<ActivityPanelHost*>(s->getControler()) : nullptr;
}

UIControl* ActivityContentBase::uiC() const { return screen_.lock().get(); }

bool ActivityContentBase::isReadyActive() const {
  const ActivityObjBase* obj = actDataObj();
  return obj && obj->getIsReadyActive();
}

void ActivityContentBase::doSetCurSeconds(int64_t seconds) {
  // The first push is taken even when no countdown is wanted, so that curTime_ holds a real time.
  // Later ones are dropped once needCountDown_ is false, and curTime_ then stands still.
  if (timeSeen_ && !needCountDown_) return;
  timeSeen_ = true;
  curTime_ = seconds;
  doCountDonw();
}

void ActivityContentBase::doUpdateMarker(const nlohmann::json&) {}

void ActivityContentBase::onExit() { Layout::onExit(); }

void ActivityContentBase::doCountDonw() {
  // setBottomInfo tests the same condition the other way round, so at a given moment only one of
  // the two writes the labels. This class does not create those labels, hence the null checks in
  // both.
  if (!isReadyActive()) return;
  if (labBottomTitle_) {
    labBottomTitle_->setString(getLangTxt("距离开始") + ": ");
    labBottomTitle_->setTextColor(opaque(kRed));
  }
  if (labBottom_) labBottom_->setString(chageReadyActiveTimeToString());
}

void ActivityContentBase::standardCountDownEnd() {
  const std::string left = changeTimeToString();
  // The text is empty once the end is reached and also when there is no end time; both stop the
  // countdown until setData starts it again.
  if (left.empty()) {
    needCountDown_ = false;
    if (labBottom_) labBottom_->setString("0" + getLangTxt("秒"));
    return;
  }
  setBottomInfo(left);
}

void ActivityContentBase::setBottomInfo(const std::string& text) {
  if (isReadyActive()) return;
  if (labBottomTitle_) {
    labBottomTitle_->setString(getLangTxt("剩余时间") + ": ");
    labBottomTitle_->setTextColor(opaque(kCyan));
  }
  if (labBottom_) labBottom_->setString(text);
  // The value follows its caption, whose width the text changes.
  if (labBottomTitle_ && labBottom_)
    labBottom_->setPosition(
        {labBottomTitle_->getPositionX() + labBottomTitle_->getContentSize().width, labBottom_->getPosition().y});
}

void ActivityContentBase::onBtnClick(ActCTOneItemBase* row) {
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  onBtnClickAfterCheckIsReadyActive(row);
}

std::function<void(ActCTOneItemBase*)> ActivityContentBase::rowClickHandler() {
  std::weak_ptr<engine::Node> self = shared_from_this();
  return [self](ActCTOneItemBase* row) {
    if (auto panel = std::static_pointer_cast<ActivityContentBase>(self.lock())) panel->onBtnClick(row);
  };
}

void ActivityContentBase::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase*) {}

void ActivityContentBase::standardClaim(ActCTOneItemBase* row) {
  // Checked again here, because a subclass can call this without passing through onBtnClick.
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  if (!row) return;
  switch (row->getItemType()) {
    case kActRowClaimable: {
      const ActivityObjBase* obj = actDataObj();
      if (!obj || !ActivityM) {
        logError("activity panel: claim of type %lld without its activity", static_cast<long long>(actType_));
        return;
      }
      // Idx is the sum of the row's two numbers: a getIdx of 2 with a getIdxDis of 1 is sent as 3.
      ActivityM->doReceivedReq({{"ActID", obj->getActivityID()}, {"Idx", row->getIdx() + row->getIdxDis()}});
      return;
    }
    case kActRowDayPassed: showWarning(ActivityWarning::named(warning::kPassedReceived)); return;
    // Tapping a claimed row does nothing, without a warning; states not listed, unknown ones
    // included, fall to the default.
    case kActRowClaimed: return;
    default: showWarning(ActivityWarning::named(warning::kNotReceived));
  }
}

void ActivityContentBase::showWarning(const ActivityWarning& w) const {
  if (ActivityPanelHost* h = host()) h->showWarningMsg(w);
  else logInfo("activity panel: warning %s with no screen", w.msgType.c_str());
}

void ActivityContentBase::setBodyTitle(const std::string& title) {
  labTitle_->setString(" " + title + " ");
  // The label's middle is carried through world space because a flower may hang under another
  // parent than titleUi_.
  const Vec2 world = titleUi_->convertToWorldSpace(labTitle_->getPosition());
  const float half = labTitle_->getContentSize().width / 2;
  // Each flower's centre moves beside the label; the flowers keep their height.
  auto place = [&](Widget* flower, float side) {
    Node* parent = flower->getParent();
    const float centre = parent ? parent->convertToNodeSpace(world).x : world.x;
    const float w = flower->getContentSize().width * flower->getScaleX();
    // With the middle at 200, a label 100 wide and flowers 40 wide, the flowers' centres land at
    // 130 and 270. The last term turns a centre into a node position: with an x anchor of 0 it
    // takes off half the width, giving 110 and 250.
    const float x = centre + side * (half + w / 2) + (flower->getAnchorPoint().x - 0.5f) * w;
    flower->setPosition({x, flower->getPosition().y});
  };
  place(imgFlowerL_, -1);
  place(imgFlowerR_, 1);
}

std::string ActivityContentBase::changeTimeToString() const {
  if (!endTime_ || activityStampNow(*endTime_) <= curTime_) return "";
  return _getDisTimeToString(*endTime_, curTime_);
}

std::string ActivityContentBase::chageReadyActiveTimeToString() const {
  // At the very second of the start this still gives the text of a zero interval, whereas
  // changeTimeToString is already empty at the very second of the end.
  if (!startTime_ || activityStampNow(*startTime_) < curTime_) return "";
  return _getDisTimeToString(*startTime_, curTime_);
}

// Takes the target as stored and applies activityStampNow itself, so do not pass one already
// converted; now is used unchanged.
std::string ActivityContentBase::_getDisTimeToString(int64_t target, int64_t now) const {
  return activityIntervalText(activityStampNow(target) - now);
}

ui::ButtonPtr ActivityContentBase::createButton(const ActivityButtonParams& p) {
  // The scale-9 flag, cap insets, font size and colour are not asked about: given alone, they
  // still yield a plain button.
  if (!p.textureNormal && !p.texturePressed && !p.title && !p.name && !p.clickFun && !p.width && !p.height)
    return ui::Button::create();
  auto btn = ui::Button::create();
  if (p.textureNormal) btn->loadTextureNormal(*p.textureNormal);
  if (p.texturePressed) btn->loadTexturePressed(*p.texturePressed);
  const bool nine = p.setScale9Enabled != false;
  btn->setScale9Enabled(nine);
  if (nine && p.setCapInsets) btn->setCapInsets(*p.setCapInsets);
  // Measured after the textures are loaded, since a missing side is taken from here: with only a
  // width of 145 given, the height is the texture's.
  const Size tex = btn->getVirtualRendererSize();
  if (p.width || p.height) {
    btn->ignoreContentAdaptWithSize(false);
    btn->setContentSize({p.width.value_or(tex.width), p.height.value_or(tex.height)});
  }
  // Comes after the sizing, because setBtnTitle centres the label on the button's size at that
  // moment.
  if (p.title) setBtnTitle(*btn, *p.title, p.fontSize, p.color);
  if (p.name) btn->setName(*p.name);
  if (p.clickFun)
    btn->addTouchEventListener([fn = p.clickFun](ui::Widget& sender, ui::TouchEventType phase) {
      if (phase == ui::TouchEventType::Ended) fn(static_cast<ui::Button&>(sender), phase);
    });
  return btn;
}

// Each call adds a further label and leaves earlier ones in place. The label is centred once and
// does not follow a later resize.
ui::TextPtr ActivityContentBase::setBtnTitle(ui::Button& obj, const std::string& title, std::optional<float> fontSize,
                                             std::optional<Color3B> color) {
  auto label = MyLabel::newOutline(title, fontSize.value_or(kBtnTitleFont), color.value_or(Color3B::white()));
  const Size s = obj.getContentSize();
  label->setPosition({s.width / 2, s.height / 2});
  obj.addChild(label);
  return label;
}

std::shared_ptr<ui::Layout> ActivityContentBase::createBlankLayout(float width, float height, int opacity) {
  auto layout = ui::Layout::create();
  layout->setContentSize({width, height});
  if (opacity > 0) {
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
    layout->setBackGroundColor({255, 0, 0});
    // Capped before the narrowing, where 256 would otherwise wrap round to 0. An opacity of 0 or
    // less leaves the layout without a fill.
    layout->setBackGroundColorOpacity(static_cast<uint8_t>(std::min(opacity, 255)));
  }
  return layout;
}

ui::ButtonPtr ActivityContentBase::createBottomBtn(const std::string& title, std::function<void()> action) {
  ActivityButtonParams p;
  p.textureNormal = kBtnNormal;
  p.texturePressed = kBtnPressed;
  p.width = kBottomBtnW;
  p.height = kBottomBtnH;
  p.title = title;
  p.fontSize = kBottomBtnFont;
  // The action lives as long as the button's listener, so it must not hold the panel strongly, or
  // panel and button would keep each other alive.
  p.clickFun = [action = std::move(action)](ui::Button&, ui::TouchEventType) { action(); };
  auto btn = createButton(p);
  const Size bar = bottomUi_->getContentSize();
  btn->setAnchorPoint({1, 0.5f});
  // The right edge sits 10 from the bar's end: on a bar 700 wide the button spans 545 to 690.
  // Every button made here takes this same place, so a second one would cover the first.
  btn->setPosition({bar.width - kBottomBtnRight, bar.height / 2});
  bottomUi_->addChild(btn);
  return btn;
}

ui::ButtonPtr ActivityContentBase::createVipLvlBtn() {
  return createBottomBtn(getLangTxt("VIP特权"), [] {
    if (MenuM) MenuM->clickVip(1);
  });
}

ui::ButtonPtr ActivityContentBase::createRechargeBtn() {
  return createBottomBtn(getLangTxt("充  值"), [] {
    if (MenuM) MenuM->clickVip(2);
  });
}

ui::ButtonPtr ActivityContentBase::createGoBtn() {
  std::weak_ptr<Node> self = shared_from_this();
  return createBottomBtn(getLangTxt("前往问卷"), [self] {
    auto panel = std::static_pointer_cast<ActivityContentBase>(self.lock());
    const ActivityObjBase* obj = panel ? panel->actDataObj() : nullptr;
    // By the time of the tap the panel may be gone or its activity dropped; either way the tap
    // does nothing.
    if (!obj) return;
    // The address comes from the server: openUrl opens http and https only.
    if (DeviceBridgeM && !openUrl(obj->getDesc2())) logInfo("activity panel: not an address to open");
  });
}

}  // namespace orv::app::activityUi
