/*
 * Checks caravan records and runs one caravan's picture, name and motion on its road. A record
 * passes through readRoadCaravan, then create() builds the touch areas and name and schedules the
 * picture, and doInit() fixes where and when the motion starts. From then on updatePlayerMove()
 * derives the position from that fixed start and the server clock, so it can be called again at
 * any time without drift. Arrival and taps leave through the callbacks in Params, and doRemove()
 * ends it all for good. The static helpers measure a name and compute a way without an item, with
 * the same formulas the item uses.
 */
#include "app/uitab/escort/playerList/EscortPlayerListItem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/TimeEventM.h"
#include "app/common/MyArm.h"
#include "app/guide/GuideM.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "app/uitab/escort/playerList/roadClock.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app::escortUi {

using engine::ui::TouchEventType;

namespace {

constexpr std::string_view kRoadsWhere = "escort roads";
// Up to 2^53 a double holds every whole number exactly.
constexpr int64_t kRoadsMaxPlayerId = int64_t{1} << 53;
constexpr int64_t kRoadsMaxTime = TimeEvent::kLatestServerSecs;
constexpr int64_t kRoadsMaxTravel = INT32_MAX;
// The touchable body of a caravan at scale 1 (the animations are drawn to it).
constexpr float kCaravanBodyW = 110, kCaravanBodyH = 80;
// Moves are found and stopped by tag, so replacing the caravan's move leaves other actions alone;
// moving() relies on this tag too.
constexpr int kCaravanMoveTag = 0x65736d;  // the caravan's one move
constexpr int kNameGlideTag = 0x65736e;    // a name's glide to its tier

// Both the shown name and the measurement in nameRoomHalfWidth come from here, so a change of font
// size or outline reaches both.
std::shared_ptr<engine::ui::Text> makeName(const std::string& nickname) {
  LabelParams lp;
  lp.text = nickname;
  lp.size = EscortPlayerListItem::kNameSize;
  auto name = MyLabel::create(lp);
  name->enableOutline({0, 0, 0, 255}, EscortPlayerListItem::kNameOutline);
  return name;
}

}  // namespace

std::optional<RoadCaravan> readRoadCaravan(const nlohmann::json& record) {
  if (!record.is_object()) {
    logError("escort roads: a caravan that is not a record is not placed");
    return std::nullopt;
  }
  // The id is read before the other fields because the later log line names the player by it.
  const auto id = platform::readInt(record, "PlayerID", 1, kRoadsMaxPlayerId, kRoadsWhere);
  if (!id.present()) {
    logError("escort roads: a caravan without a usable PlayerID is not placed");
    return std::nullopt;
  }
  const auto grade =
      platform::readInt(record, "EscortKind", EscortViewProp::kFirstGrade, EscortViewProp::kLastGrade, kRoadsWhere);
  const auto start = platform::readInt(record, "StartEsctT", 0, kRoadsMaxTime, kRoadsWhere);
  // A negative travel time reads as arrived; a huge one is capped by the range.
  const auto travel = platform::readInt(record, "EscortT", -kRoadsMaxTravel, kRoadsMaxTravel, kRoadsWhere);
  if (!grade.present() || !start.present() || !travel.present()) {
    logError(
        "escort roads: the caravan of player %lld lacks a grade of 1 to 5, a whole start or a whole travel "
        "time; it is not placed",
        static_cast<long long>(*id.value));
    return std::nullopt;
  }
  RoadCaravan c;
  c.PlayerID = *id.value;
  // An unreadable nickname does not reject the record, unlike the fields above.
  c.Nickname = platform::readString(record, "Nickname", kRoadsWhere).valueOr("");
  c.EscortKind = static_cast<int>(*grade.value);
  c.StartEsctT = *start.value;
  c.EscortT = *travel.value;
  c.record = record;
  return c;
}

EscortPlayerListItem::EscortPlayerListItem(Params p) : p_(std::move(p)) {}

// build() is a separate step because it needs a shared pointer to the item itself, which a
// constructor cannot take. The caravan stands still until doInit().
std::shared_ptr<EscortPlayerListItem> EscortPlayerListItem::create(Params p) {
  auto item = engine::make<EscortPlayerListItem>(std::move(p));
  item->build();
  return item;
}

void EscortPlayerListItem::build() {
  const bool legend = p_.caravan.EscortKind == EscortViewProp::kLastGrade;
  const float s = p_.scale;
  setAnchorPoint({0.5f, 0});
  setContentSize({kCaravanBodyW * s, kCaravanBodyH * s});
  setTouchEnabled(true);
  setSwallowTouches(true);
  // The listeners are stored in the item and its child, so they hold it weakly; a strong pointer
  // would make the item keep itself alive.
  std::weak_ptr<EscortPlayerListItem> weak = std::static_pointer_cast<EscortPlayerListItem>(ptr());
  auto onRelease = [weak](engine::ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->tap();
  };
  addTouchEventListener(onRelease);

  // The name over the picture (positions are in the body's frame, whose
  // bottom centre stands on the road). The name stands in its touch area,
  // whose room holds its letters with the plate's padding above and below.
  const float centreX = kCaravanBodyW * s / 2;
  const float nameY = legend ? kLegendNameY : kNameY;
  // Kept as the height of tier 0, from which setNameTier computes every other tier.
  nameY_ = nameY;
  auto name = makeName(p_.caravan.Nickname);
  if (auto color = EscortViewProp::getGradeByType(p_.caravan.EscortKind))
    name->setTextColor({color->txtColor.r, color->txtColor.g, color->txtColor.b, 255});
  const engine::Size nameSize = name->getContentSize();
  // The padding must match nameRoomHalfWidth: a name 84 wide gets a room of 100, thus a half width
  // of 50 in both places.
  const engine::Size room{nameSize.width + kPlatePadW, nameSize.height + kPlatePadH};
  if (p_.own) {
    auto plate = engine::ui::ImageView::create(kOwnPlate);
    plate->setScale9Enabled(true);
    // Only the middle region stretches, so the plate's ends keep their shape whatever the name's
    // width.
    plate->setCapInsets({20, 10, 146, 16});
    plate->setContentSize(room);
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(centreX, nameY);
    addChild(plate, 1);
    plate_ = plate;
  }
  auto touch = engine::ui::Layout::create();
  touch->setAnchorPoint({0.5f, 0.5f});
  touch->setContentSize(room);
  touch->setPosition(centreX, nameY);
  touch->setTouchEnabled(true);
  touch->setSwallowTouches(true);
  touch->addTouchEventListener(onRelease);
  name->setAnchorPoint({0.5f, 0.5f});
  name->setPosition(room.width / 2, room.height / 2);
  touch->addChild(name, 1);
  addChild(touch, 3);
  touch_ = touch;
  name_ = name;

  // Loads are staggered so that the caravans do not move in step.
  const double delay = 0.01 * static_cast<double>(1 + escortRoadRandom().below(9));
  scheduleOnce(guarded(life_, [this](float) { loadPicture(); }), delay, kLoadKey);

  if (p_.guide && GuideM) {
    GuideM->regGuidNodeClickEvent(touch, kGuideNode, [weak](engine::Node&, TouchEventType phase, int) {
      auto me = weak.lock();
      if (!me) return false;
      if (phase == TouchEventType::Ended) me->tap();
      return true;
    });
  }
}

// Does nothing once a picture exists or the item is removed. Without a grade row the name is made
// from the grade, such as "ys_3", and the folder falls back to kAnimDir.
void EscortPlayerListItem::loadPicture() {
  if (removed_ || arm_) return;
  auto row = EscortViewProp::getGradeByType(p_.caravan.EscortKind);
  const std::string name = row ? row->armNameAct : "ys_" + std::to_string(p_.caravan.EscortKind);
  const std::string dir = row && !row->path.empty() ? row->path : kAnimDir;
  arm_ = MyArm::newArm(name, dir);
  arm_->setScale(p_.scale);
  const bool legend = p_.caravan.EscortKind == EscortViewProp::kLastGrade;
  arm_->setPosition(kCaravanBodyW * p_.scale / 2, legend ? -kLegendDrop : 0);
  arm_->play(std::string(EscortViewProp::kCaravanMovement), -1);
  addChild(arm_, 0);
}

float EscortPlayerListItem::wagonWidth(int grade) {
  return grade == EscortViewProp::kLastGrade ? kLegendWagonW : kWagonW;
}

float EscortPlayerListItem::nameRoomHalfWidth(const std::string& nickname) {
  return (makeName(nickname)->getContentSize().width + kPlatePadW) / 2;
}

// Without a startX the place follows from the time travelled: on a road 600 wide, 100 seconds into
// a journey of 300, x is 200. Before the start it is negative. A travel time of 0 or below goes
// straight to the road's end, which also avoids dividing by zero. The own caravan's leave time
// counts from the later of its end and now: with an end at 1300 and now 1310 it is 1315.
RoadPath EscortPlayerListItem::pathFrom(const RoadCaravan& c, std::optional<float> startX, float roadWidth, bool own,
                                        int64_t now) {
  const int64_t start = escortServerZone(c.StartEsctT);
  RoadPath p;
  p.startTime = now;
  p.endTime = satAdd(start, c.EscortT);
  p.endX = roadWidth;
  if (startX) p.startX = *startX;
  else if (c.EscortT <= 0) p.startX = roadWidth;
  else
    p.startX = static_cast<double>(roadWidth) * static_cast<double>(now - start) / static_cast<double>(c.EscortT);
  p.leaveTime = own ? satAdd(std::max(p.endTime, now), kOwnWaitSecs) : p.endTime;
  return p;
}

// Uses the placement stored by doInit(), so that must have run. Here `now` affects only the own
// caravan's leave time, which keeps moving ahead while it waits at the end.
RoadPath EscortPlayerListItem::path(int64_t now) const {
  RoadPath p;
  p.startX = startX_;
  p.endX = p_.roadWidth;
  p.startTime = startTime_;
  p.endTime = endTime_;
  p.leaveTime = p_.own ? satAdd(std::max(endTime_, now), kOwnWaitSecs) : endTime_;
  return p;
}

// The placement is set only here; later re-computations reuse it. If the journey is already over,
// onArrive runs before this returns.
void EscortPlayerListItem::doInit() {
  const RoadPath way = pathFrom(p_.caravan, p_.startX, p_.roadWidth, p_.own, escortNow());
  startTime_ = way.startTime;
  endTime_ = way.endTime;
  startX_ = static_cast<float>(way.startX);
  updatePlayerMove();
}

// With startX 100, a road 600 wide and 50 of 200 seconds gone, x is 100 + 500 * 0.25 = 225. The
// remaining 375 take 150 seconds, a speed of 2.5.
void EscortPlayerListItem::updatePlayerMove() {
  if (removed_) return;
  stopAllActionsByTag(kCaravanMoveTag);
  moveSecs_ = 0;
  const float endX = p_.roadWidth;
  const int64_t elapsed = escortNow() - startTime_;
  const int64_t total = endTime_ - startTime_;
  // The end is not after the placement, so there is no way left to divide by.
  if (total <= 0) {
    arrive();
    return;
  }
  const double x = startX_ + (static_cast<double>(endX) - startX_) * static_cast<double>(elapsed) / total;
  if (x >= endX) {
    arrive();
    return;
  }
  // A clock that reads earlier than before can put an arrived caravan back on its way, so the flag
  // is cleared.
  arrived_ = false;
  setPosition(static_cast<float>(x), 0);
  moveSecs_ = static_cast<double>(total - elapsed);
  speed_ = static_cast<float>((static_cast<double>(endX) - x) / moveSecs_);
  auto move = engine::Sequence::create(engine::MoveTo::create(moveSecs_, {endX, 0}),
                                       engine::CallFunc::create(guarded(life_, [this] {
                                         moveSecs_ = 0;
                                         arrive();
                                       })));
  move->setTag(kCaravanMoveTag);
  runAction(std::move(move));
}

bool EscortPlayerListItem::moving() const { return static_cast<bool>(getActionByTag(kCaravanMoveTag)); }

float EscortPlayerListItem::nameHalfWidth() const { return touch_ ? touch_->getContentSize().width / 2 : 0; }

// Infinity lets a caravan at rest lose any search for the earliest end. speed_ keeps its last
// value after a move, hence the check of moving() first.
double EscortPlayerListItem::moveLeft() const {
  if (!moving() || speed_ <= 0) return std::numeric_limits<double>::infinity();
  return std::max(0.0, static_cast<double>(p_.roadWidth - getPositionX()) / speed_);
}

// An unchanged tier returns early, so a running glide is not restarted. The height is computed
// from nameY_ and not from the current position, so an interrupted glide adds no error: from 90
// with a room 32 high, tier 2 is 154, or 26 where names step down.
void EscortPlayerListItem::setNameTier(int tier) {
  if (tier == tier_ || removed_) return;
  tier_ = tier;
  const float lift = touch_ ? touch_->getContentSize().height : 0;
  const float y = nameY_ + static_cast<float>(tier) * (p_.namesStepDown ? -lift : lift);
  // The name moves with its touch area, which holds it.
  for (engine::Node* n : {plate_.get(), static_cast<engine::Node*>(touch_.get())}) {
    // Only the own caravan has a plate.
    if (!n) continue;
    // A glide still running to the former tier would pull against the new one.
    n->stopAllActionsByTag(kNameGlideTag);
    auto glide = engine::MoveTo::create(kTierGlideSecs, {n->getPositionX(), y});
    glide->setTag(kNameGlideTag);
    n->runAction(std::move(glide));
  }
}

// Also reached from a re-computation while already at the end, where `first` keeps onArrive from
// being called again. The callback stays the last step, since the caravan may be taken off its
// road in it.
void EscortPlayerListItem::arrive() {
  setPosition(p_.roadWidth, 0);
  const bool first = !arrived_;
  arrived_ = true;
  // The own caravan waits at the road's end until the screen ends its escort.
  if (first && !p_.own && p_.onArrive) p_.onArrive(p_.caravan.PlayerID);
}

void EscortPlayerListItem::doRemove() {
  if (removed_) return;
  // Set first, so a second call or a late tap, load or re-computation finds the item removed.
  // Resetting life_ then cuts off the guarded callbacks before the node leaves its parent, whose
  // reference may be the last one.
  removed_ = true;
  life_.reset();
  stopAllActionsByTag(kCaravanMoveTag);
  if (isScheduled(kLoadKey)) unschedule(kLoadKey);
  removeFromParent();
}

// The body, the name and the tutorial's click all end here.
void EscortPlayerListItem::tap() {
  if (removed_ || !p_.onTap) return;
  p_.onTap(p_.caravan.record);
}

}  // namespace orv::app::escortUi
