/*
 * Keeps a local copy of the skill points and their countdown and draws it in two labels.
 * getSkillIf loads the copy from the player record, pointEvent advances it by one second, and
 * setPointDesc draws it. create draws one tick but starts no timer; the repeating tick begins with
 * setPointData. Timer and close listener hold the widget weakly, and both the close event and the
 * destructor end them, so removeTime and stopListening must bear being called twice.
 */
#include "app/uitab/heroAttr/heroSkill/skillPoint.h"

#include <cstdio>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/Player.h"
#include "app/props/commonprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// Gives each widget its own listener key, "skillPoint1", "skillPoint2" and so on, so that removing
// one counter's close listener leaves another's in place.
std::string skillPointListenerKey() {
  static int64_t counter = 0;
  return "skillPoint" + std::to_string(++counter);
}

std::shared_ptr<ui::Text> skillPointLabel() {
  LabelParams p;
  p.size = skillPoint::kFontSize;
  p.color = skillPoint::kDescColour;
  auto t = MyLabel::create(p);
  t->setAnchorPoint({0, 0.5f});
  return t;
}

}  // namespace

// build comes first because the closing pointEvent writes to both labels, and getSkillIf must fill
// the numbers before that tick uses them.
std::shared_ptr<skillPoint> skillPoint::create(bool readOnly, std::weak_ptr<ui::Widget> buyBtn) {
  auto w = make<skillPoint>();
  w->readOnly_ = readOnly;
  w->buyBtn_ = std::move(buyBtn);
  w->build();
  w->listenForClose();
  w->getSkillIf();
  w->pointEvent();
  return w;
}

skillPoint::~skillPoint() {
  removeTime();
  stopListening();
}

void skillPoint::build() {
  setContentSize({kWidth, kHeight});
  pointDesc1_ = skillPointLabel();
  pointDesc1_->setPosition(kDescX, kHeight / 2);
  addChild(pointDesc1_);
  pointDesc2_ = skillPointLabel();
  pointDesc2_->setPosition(kDescX, kHeight / 2);
  addChild(pointDesc2_);
}

void skillPoint::listenForClose() {
  if (!ObjNotificationM.tryGet()) return;
  listenerKey_ = skillPointListenerKey();
  std::weak_ptr<skillPoint> self = std::static_pointer_cast<skillPoint>(shared_from_this());
  ObjNotificationM->addEventListener(
      HERO_ATTR_CLOSE,
      [self](EventData*) {
        if (auto me = self.lock()) {
          me->removeTime();
          me->stopListening();
        }
      },
      ListenerKey(listenerKey_));
  listening_ = true;
}

void skillPoint::stopListening() {
  if (!listening_) return;
  listening_ = false;
  if (ObjNotificationM.tryGet()) ObjNotificationM->removeEventListener(HERO_ATTR_CLOSE, ListenerKey(listenerKey_));
}

// The base maximum also serves when there is no player or the function's row is missing.
int64_t skillPoint::_getMaxPoint() {
  const int64_t base = props::commonprop().getProp().MaxSkillP;
  if (!Player.tryGet() || !Player->ckOpenFunc(EVF_SkillPTo20)) return base;
  const props::VipOpenFuncRow* row = props::vipopenfuncprop().getProp(EVF_SkillPTo20);
  return row ? row->FixedVal : base;
}

void skillPoint::getSkillIf() {
  const PlayerData* d = Player.tryGet() ? Player->getData() : nullptr;
  curPoint_ = d ? d->skillPoint.value_or(0) : 0;
  curCD_ = d ? d->skPRefrCD.value_or(0) : 0;
  maxPoint_ = _getMaxPoint();
  refreshCD_ = props::commonprop().getProp().SkillPRefreshCD;
}

void skillPoint::setPointData() {
  getSkillIf();
  // Drops the running timer before a new one is added; otherwise two would count and the seconds
  // would run at double speed.
  removeTime();
  if (!TimeEventM.tryGet()) return;
  std::weak_ptr<skillPoint> self = std::static_pointer_cast<skillPoint>(shared_from_this());
  eventID_ = TimeEventM->addForeverDealyEvent(
      kTickSeconds,
      [self] {
        if (auto me = self.lock()) me->pointEvent();
      },
      self);
}

void skillPoint::removeTime() {
  if (eventID_ != 0 && TimeEventM.tryGet()) TimeEventM->delEvent(eventID_);
  eventID_ = 0;
}

void skillPoint::pointEvent() {
  // At or above the maximum the countdown stands still. Below it, with a period of 300, 4 points
  // and 1 second left, this tick reaches 0, makes 5 points, starts again at 300 and stores both
  // numbers.
  if (curPoint_ < maxPoint_) {
    if (curCD_ > refreshCD_) {
      logInfo("%s", kCutWarning);
      curCD_ = refreshCD_;
    }
    --curCD_;
    if (curCD_ <= 0) {
      ++curPoint_;
      curCD_ = refreshCD_;
      if (Player.tryGet()) Player->setPointByClient(curPoint_, curCD_);
    }
  }
  setPointDesc();
}

void skillPoint::setPointDesc() {
  auto buy = buyBtn_.lock();
  if (readOnly_) {
    if (buy) buy->setEnabled(false);
    pointDesc1_->setString("");
    pointDesc2_->setString("");
    return;
  }
  pointDesc1_->setString(getLangTxt("技能点") + ": " + std::to_string(curPoint_));
  const bool full = curPoint_ >= maxPoint_;
  pointDesc2_->setString("(" + (full ? getLangTxt("已满") : _toTime(curCD_)) + ")");
  // Placed after the first label has its new text, since its width changes with the digits.
  pointDesc2_->setPosition(kDescX + pointDesc1_->getContentSize().width + kGap, kHeight / 2);
  if (curPoint_ <= 0 && buy) buy->setEnabled(true);
}

void skillPoint::resetPoint() {
  getSkillIf();
  setPointDesc();
}

std::string skillPoint::_toTime(int64_t seconds) {
  // A negative time shows as "00:00"; 125 seconds give "02:05".
  const int64_t s = seconds < 0 ? 0 : seconds;
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d", static_cast<int>((s / 60) % 60), static_cast<int>(s % 60));
  return out;
}

}  // namespace orv::app
