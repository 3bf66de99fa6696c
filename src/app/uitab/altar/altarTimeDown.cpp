/*
 * Shows a panel's free-summon state as one centred line and switches between a running clock and a
 * count. setData picks the state from its Params; while the clock runs, a repeating event calls
 * tick, which reads the time left from altarM and hands over to showCount when it reaches zero.
 * timer_ holds the event's id and doubles as the sign that the label is counting. Each switch
 * posts ALTAR_TIME_DOWN, so whoever needs the first notice must be listening before create is
 * called.
 */
#include "app/uitab/altar/altarTimeDown.h"

#include <algorithm>
#include <cstdio>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/AltarEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/altar/AltarM.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::altar {

using namespace engine;

namespace {

constexpr double kTickSecs = 1.0;
const Color3B kAltarClockColour{0, 255, 0};
const Color3B kAltarWordsColour{255, 255, 255};
const Color3B kAltarUsedUpColour{172, 176, 206};

}  // namespace

altarTimeDown::altarTimeDown(int kind) : kind_(kind) {}

// listen and setData take weak_from_this, which needs a shared owner, so they run here and not in
// the constructor. build comes before setData because the show methods use both labels without a
// null check.
std::shared_ptr<altarTimeDown> altarTimeDown::create(Params params, int kind) {
  auto t = make<altarTimeDown>(kind);
  t->build();
  t->listen();
  t->setData(params);
  return t;
}

void altarTimeDown::build() {
  setContentSize(Size(kW, kH));
  setBackGroundColorType(BackGroundColorType::None);
  left_ = MyLabel::newOutline("", kFontSize, kAltarWordsColour);
  right_ = MyLabel::newOutline("", kFontSize, kAltarWordsColour);
  addChild(left_);
  addChild(right_);
}

void altarTimeDown::listen() {
  // listening_ keeps a second call from registering twice, and lets exit run again harmlessly
  // after ALTAR_CLOSE has already dropped the listener.
  if (!ObjNotificationM || listening_) return;
  listening_ = true;
  std::weak_ptr<Node> weak = weak_from_this();
  ObjNotificationM->addEventListener(
      ALTAR_CLOSE,
      [weak](EventData*) {
        // The locked pointer keeps the node alive until both calls are done.
        if (auto me = std::static_pointer_cast<altarTimeDown>(weak.lock())) {
          me->removeSech();
          me->exit();
        }
      },
      ListenerKey::object(this), this);
}

void altarTimeDown::exit() {
  if (!listening_) return;
  listening_ = false;
  if (ObjNotificationM) ObjNotificationM->removeEventListener(ALTAR_CLOSE, ListenerKey::object(this));
}

void altarTimeDown::onExit() {
  removeSech();
  exit();
  Layout::onExit();
}

std::string altarTimeDown::clockText(int64_t seconds) {
  // Negative input reads as 00:00:00. Hours are not wrapped into days: 3661 gives 01:01:01 and
  // 90000 gives 25:00:00.
  const int64_t s = std::max<int64_t>(0, seconds);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
}

void altarTimeDown::setData(Params params) {
  params_ = params;
  // Counting needs both a wait and a summon left to wait for. A time of 500 with a count of 0
  // therefore goes to showCount and reads as used up.
  if (params.time > 0 && params.count > 0) {
    showTime(params.time);
    // Posted once on entering the countdown; the ticks that follow only redraw.
    postState(0);
    // The previous event must go before timer_ takes the new id, or nothing would be left to
    // delete it by.
    removeSech();
    if (!TimeEventM) return;
    std::weak_ptr<Node> weak = weak_from_this();
    timer_ = TimeEventM->addForeverDealyEvent(
        kTickSecs,
        [weak] {
          if (auto me = std::static_pointer_cast<altarTimeDown>(weak.lock())) me->tick();
        },
        weak);
    return;
  }
  showCount();
}

void altarTimeDown::removeSech() {
  if (!timer_) return;
  if (TimeEventM) TimeEventM->delEvent(*timer_);
  timer_.reset();
}

void altarTimeDown::tick() {
  if (!altarM) return;
  // Reading the model each time, in place of counting down a local number, keeps the clock right
  // if a tick comes late or the model's time changes.
  const int64_t left = kind_ == 1 ? altarM->getCnFreeCD() : altarM->getGdFreeCD();
  if (left <= 0) showCount();
  else showTime(left);
}

void altarTimeDown::showTime(int64_t seconds) {
  const std::string clock = clockText(seconds);
  const std::string words = getLangTxt("后免费");
  const bool english = config().isEnglish();
  left_->setString(english ? words : clock);
  right_->setString(english ? clock : words);
  left_->setColor(english ? kAltarWordsColour : kAltarClockColour);
  right_->setColor(english ? kAltarClockColour : kAltarWordsColour);
  place();
}

void altarTimeDown::showCount() {
  if (params_.count > 0) {
    left_->setString(getLangTxt("免费次数") + ":");
    right_->setString(std::to_string(params_.count) + " / " + std::to_string(params_.total));
    left_->setColor(kAltarWordsColour);
    right_->setColor(kAltarClockColour);
  } else {
    left_->setString(getLangTxt("今日免费次数已用完"));
    right_->setString("");
    left_->setColor(kAltarUsedUpColour);
  }
  place();
  // Reached from tick, this deletes the very event that is running. The count posted next is the
  // one from the last setData.
  removeSech();
  postState(params_.count);
}

void altarTimeDown::place() {
  // The two runs read as one line centred on the label.
  const float lw = left_->getContentSize().width;
  // An empty right label takes no width and no gap, so the used-up text is centred alone. With
  // widths 80 and 60 the line starts at (210 - 80 - 4 - 60) / 2 = 33 and the right label at 117.
  const float rw = right_->getString().empty() ? 0 : right_->getContentSize().width;
  const float gap = rw > 0 ? 4 : 0;
  const float x0 = (kW - lw - gap - rw) / 2;
  left_->setAnchorPoint(Vec2(0, 0.5f));
  right_->setAnchorPoint(Vec2(0, 0.5f));
  left_->setPosition(x0, kH / 2);
  right_->setPosition(x0 + lw + gap, kH / 2);
}

void altarTimeDown::postState(int64_t count) const {
  // The tag carries the kind, so a listener can tell the coin countdown from the diamond one.
  if (ObjNotificationM) ObjNotificationM->postEvent(ALTAR_TIME_DOWN, EventData{{"count", count}, {"tag", kind_}});
}

}  // namespace orv::app::altar
