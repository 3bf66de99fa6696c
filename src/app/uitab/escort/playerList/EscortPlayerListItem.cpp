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
constexpr int64_t kRoadsMaxPlayerId = int64_t{1} << 53;
constexpr int64_t kRoadsMaxTime = TimeEvent::kLatestServerSecs;
constexpr int64_t kRoadsMaxTravel = INT32_MAX;
// The touchable body of a caravan at scale 1 (the animations are drawn to it).
constexpr float kCaravanBodyW = 110, kCaravanBodyH = 80;
constexpr int kCaravanMoveTag = 0x65736d;  // the caravan's one move
constexpr int kNameGlideTag = 0x65736e;    // a name's glide to its tier

}  // namespace

std::optional<RoadCaravan> readRoadCaravan(const nlohmann::json& record) {
  if (!record.is_object()) {
    logError("escort roads: a caravan that is not a record is not placed");
    return std::nullopt;
  }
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
  c.Nickname = platform::readString(record, "Nickname", kRoadsWhere).valueOr("");
  c.EscortKind = static_cast<int>(*grade.value);
  c.StartEsctT = *start.value;
  c.EscortT = *travel.value;
  c.record = record;
  return c;
}

EscortPlayerListItem::EscortPlayerListItem(Params p) : p_(std::move(p)) {}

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
  std::weak_ptr<EscortPlayerListItem> weak = std::static_pointer_cast<EscortPlayerListItem>(ptr());
  auto onRelease = [weak](engine::ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->tap();
  };
  addTouchEventListener(onRelease);

  // The name over the picture (positions are in the body's frame, whose
  // bottom centre stands on the road).
  const float centreX = kCaravanBodyW * s / 2;
  const float nameY = legend ? kLegendNameY : kNameY;
  nameY_ = nameY;
  LabelParams lp;
  lp.text = p_.caravan.Nickname;
  lp.size = kNameSize;
  auto name = MyLabel::create(lp);
  name->enableOutline({0, 0, 0, 255}, kNameOutline);
  if (auto color = EscortViewProp::getGradeByType(p_.caravan.EscortKind))
    name->setTextColor({color->txtColor.r, color->txtColor.g, color->txtColor.b, 255});
  name->setAnchorPoint({0.5f, 0.5f});
  name->setPosition(centreX, nameY);
  const engine::Size nameSize = name->getContentSize();
  if (p_.own) {
    auto plate = engine::ui::ImageView::create(kOwnPlate);
    plate->setScale9Enabled(true);
    plate->setCapInsets({20, 10, 146, 16});
    plate->setContentSize({nameSize.width + kPlatePadW, nameSize.height + kPlatePadH});
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(centreX, nameY);
    addChild(plate, 1);
    plate_ = plate;
  }
  addChild(name, 2);
  name_ = name;
  auto touch = engine::ui::Layout::create();
  touch->setAnchorPoint({0.5f, 0.5f});
  touch->setContentSize({nameSize.width + kPlatePadW, nameSize.height + kPlatePadH});
  touch->setPosition(centreX, nameY);
  touch->setTouchEnabled(true);
  touch->setSwallowTouches(true);
  touch->addTouchEventListener(onRelease);
  addChild(touch, 3);
  touch_ = touch;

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

void EscortPlayerListItem::doInit() {
  const int64_t now = escortNow();
  const int64_t start = escortServerZone(p_.caravan.StartEsctT);
  startTime_ = now;
  endTime_ = satAdd(start, p_.caravan.EscortT);
  const float endX = p_.roadWidth;
  if (p_.startX) startX_ = *p_.startX;
  else if (p_.caravan.EscortT <= 0) startX_ = endX;
  else
    startX_ = static_cast<float>(static_cast<double>(endX) * static_cast<double>(now - start) /
                                 static_cast<double>(p_.caravan.EscortT));
  updatePlayerMove();
}

void EscortPlayerListItem::updatePlayerMove() {
  if (removed_) return;
  stopAllActionsByTag(kCaravanMoveTag);
  moveSecs_ = 0;
  const float endX = p_.roadWidth;
  const int64_t elapsed = escortNow() - startTime_;
  const int64_t total = endTime_ - startTime_;
  if (total <= 0) {
    arrive();
    return;
  }
  const double x = startX_ + (static_cast<double>(endX) - startX_) * static_cast<double>(elapsed) / total;
  if (x >= endX) {
    arrive();
    return;
  }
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

double EscortPlayerListItem::moveLeft() const {
  if (!moving() || speed_ <= 0) return std::numeric_limits<double>::infinity();
  return std::max(0.0, static_cast<double>(p_.roadWidth - getPositionX()) / speed_);
}

void EscortPlayerListItem::setNameTier(int tier) {
  if (tier == tier_ || removed_) return;
  tier_ = tier;
  const float lift = touch_ ? touch_->getContentSize().height : 0;
  const float y = nameY_ + static_cast<float>(tier) * (p_.namesStepDown ? -lift : lift);
  for (engine::Node* n : {name_.get(), plate_.get(), static_cast<engine::Node*>(touch_.get())}) {
    if (!n) continue;
    n->stopAllActionsByTag(kNameGlideTag);
    auto glide = engine::MoveTo::create(kTierGlideSecs, {n->getPositionX(), y});
    glide->setTag(kNameGlideTag);
    n->runAction(std::move(glide));
  }
}

void EscortPlayerListItem::arrive() {
  setPosition(p_.roadWidth, 0);
  const bool first = !arrived_;
  arrived_ = true;
  // The own caravan waits at the road's end until the screen ends its escort.
  if (first && !p_.own && p_.onArrive) p_.onArrive(p_.caravan.PlayerID);
}

void EscortPlayerListItem::doRemove() {
  if (removed_) return;
  removed_ = true;
  life_.reset();
  stopAllActionsByTag(kCaravanMoveTag);
  if (isScheduled(kLoadKey)) unschedule(kLoadKey);
  removeFromParent();
}

void EscortPlayerListItem::tap() {
  if (removed_ || !p_.onTap) return;
  p_.onTap(p_.caravan.record);
}

}  // namespace orv::app::escortUi
