/*
 * Builds one figure's node tree and drives it. Body, effect twin and emote face hang in an inner
 * group that is mirrored; name, bubble and touch panel hang beside it and are not. What the bound
 * model announces arrives in onEvent and becomes a loop, a show act, an emote or speech, while
 * touches on the panel leave through the two sinks. View and model hold each other weakly, so
 * neither keeps the other alive.
 */
#include "app/uitab/maincity/partner/PartnerView.h"

#include <cmath>

#include "app/common/GameplayConstants.h"
#include "app/common/MyArm.h"
#include "app/props/skillheroprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/upHero/herobBones.h"
#include "app/uitab/maincity/partner/WallActorVO.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

std::shared_ptr<PartnerView> PartnerView::create(PartnerLook look, PartnerBubble bubble,
                                                 std::shared_ptr<Random> random) {
  auto view = engine::make<PartnerView>();
  view->look_ = look;
  view->random_ = random ? std::move(random) : std::make_shared<Random>();
  view->bubble_ = std::move(bubble);
  view->figure_ = engine::Node::create();
  view->addChild(view->figure_, 0);

  view->face_ = MyArm::newArm(std::string(kFace), std::string(kFaceDir), true);
  view->face_->setSpeed(kFaceSpeed);
  view->face_->setVisible(false);
  view->figure_->addChild(view->face_, 3);

  LabelParams p;
  p.size = kNameSize;
  p.color = engine::Color3B{255, 255, 255};
  view->name_ = MyLabel::create(p);
  view->name_->enableOutline({0, 0, 0, 255}, kNameOutline);
  view->addChild(view->name_, 4);

  if (view->bubble_.node) {
    view->addChild(view->bubble_.node, 5);
    if (view->bubble_.say) view->bubble_.say("");
  }

  view->touch_ = engine::ui::Layout::create();
  view->touch_->setTouchEnabled(true);
  view->touch_->setSwallowTouches(true);
  // The panel is a child of this view, so a strong pointer in its listener would be a cycle that
  // keeps both alive.
  std::weak_ptr<engine::Node> weak = view;
  view->touch_->addTouchEventListener([weak](engine::ui::Widget&, engine::ui::TouchEventType type) {
    if (auto self = std::static_pointer_cast<PartnerView>(weak.lock())) self->onPanelTouch(static_cast<int>(type));
  });
  view->addChild(view->touch_, 6);

  // Comes after the other parts are made, because layoutParts uses name_, face_ and touch_ without
  // a null test.
  view->buildBody();
  view->playLoop(kRun);
  return view;
}

void PartnerView::buildBody() {
  auto body = engine::make<herobBones>();
  body->doInit({look_.mid, look_.star}, true);
  body_ = body;
  figure_->addChild(body_, 1);
  twin_ = MyArm::newArm("act_" + std::to_string(look_.mid), std::string(herobBones::kHeroDir), true);
  twin_->setVisible(false);
  twin_->setPosition(kTwinFront, 0);
  figure_->addChild(twin_, 2);

  const auto size = props::skillheroprop().getSize(look_.mid);
  modelHeight_ = static_cast<float>(size.second);
  bodyWidth_ = body_->getContentSize().width;
  // The armature's own width comes first; the body table's width serves only a real body that
  // reports none. Height is taken from the table in either case.
  if (bodyWidth_ <= 0) bodyWidth_ = body_->standIn() ? herobBones::kStandInWidth : static_cast<float>(size.first);
  layoutParts();
}

void PartnerView::layoutParts() {
  name_->setPosition(0, modelHeight_);
  if (bubble_.node) bubble_.node->setPosition(0, modelHeight_ + kBubbleRise);
  face_->setPosition(bodyWidth_ / 2, modelHeight_);
  placeTouch();
}

void PartnerView::placeTouch() {
  // The finger goes where the figure is drawn: the body's own box, mirrored
  // with it. A box of the body table's size centred on the foot stood
  // beside a figure drawn off its foot point, so a figure at the screen's
  // edge showed a touch area with nothing of it there.
  engine::Rect drawn = body_ && !body_->standIn() ? body_->getBoundingBox() : engine::Rect();
  if (drawn.size.width <= 0 || drawn.size.height <= 0)
    drawn = engine::Rect(-bodyWidth_ / 2, 0, bodyWidth_, modelHeight_);
  else if (!facingRight_) drawn.origin.x = -drawn.maxX();
  touch_->setAnchorPoint({0, 0});
  touch_->setContentSize(drawn.size);
  touch_->setPosition(drawn.origin);
}

// The flags are kept beside the visibility because the wall's nameClear counts a name hidden here
// as still standing in its place, but skips one that is invisible for another reason.
void PartnerView::giveWay(bool nameAway, bool bubbleAway) {
  nameAway_ = nameAway;
  bubbleAway_ = bubbleAway;
  name_->setVisible(!nameAway);
  if (bubble_.node) bubble_.node->setVisible(!bubbleAway);
}

// The act is cancelled first, while the armature it plays on still exists, and the new
// PartnerShowAct begins again at set 1. Cancelling drops the act's end handler, so a model in
// state ShowAct would stay there if the caller did not set it running.
void PartnerView::rebuild(PartnerLook look) {
  showAct_.cancel();
  showAct_ = PartnerShowAct();
  look_ = look;
  if (body_) body_->removeFromParent();
  if (twin_) twin_->removeFromParent();
  body_.reset();
  twin_.reset();
  buildBody();
  playLoop(loopAction_);
}

void PartnerView::applyStar(int star) {
  look_.star = star;
  if (body_) body_->setAwakenArm(star);
}

MyArm* PartnerView::body() const { return body_.get(); }

void PartnerView::bind(const std::shared_ptr<WallActorVO>& model) {
  model_ = model;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  model->setListener([weak](ActorEvent event, const std::string& text) {
    if (auto self = std::static_pointer_cast<PartnerView>(weak.lock())) self->onEvent(event, text);
  });
  // A name set before the listener was installed reached no view, so it is read once here.
  name_->setString(model->nickName());
}

void PartnerView::setFacingRight(bool right) {
  facingRight_ = right;
  // The mirror goes on the inner group, since the wall sets the scale of the view itself on every
  // move and would overwrite it.
  figure_->setScaleX(right ? 1.0f : -1.0f);
  placeTouch();
}

void PartnerView::setTouchSinks(std::function<void(const CityTouch&)> phases, std::function<void()> tap) {
  phaseSink_ = std::move(phases);
  tapSink_ = std::move(tap);
}

void PartnerView::playLoop(const std::string& action) {
  // Noted before the body is tested, so that a rebuild can replay the action.
  loopAction_ = action;
  if (!body_) return;
  body_->setSpeed(kBodySpeed);
  body_->play(action, MaxLoopNum);
}

void PartnerView::onEvent(ActorEvent event, const std::string& text) {
  switch (event) {
    case ActorEvent::Run:
      showAct_.cancel();
      playLoop(kRun);
      break;
    case ActorEvent::Stand:
      showAct_.cancel();
      playLoop(kStand);
      break;
    case ActorEvent::ShowAct:
      // The standing loop must already play when the act starts: a set without movement 1 waits
      // for that loop to complete.
      playLoop(kStand);
      startShowAct();
      break;
    case ActorEvent::Express: playEmote(); break;
    case ActorEvent::ClearExpress:
      face_->setVisible(false);
      face_->stop();
      break;
    case ActorEvent::Say:
      lastSaid_ = text;
      if (bubble_.say) bubble_.say(text);
      break;
    case ActorEvent::NicknameChange: name_->setString(text); break;
  }
}

void PartnerView::startShowAct() {
  auto model = model_.lock();
  if (!body_) return;
  std::weak_ptr<WallActorVO> weakModel = model_;
  const bool started = showAct_.start(*body_, twin_.get(), [weakModel] {
    auto m = weakModel.lock();
    if (!m) return;
    m->state = ActorState::Stand;
    // A rest that ran out while the act played ends at once; else the
    // figure would stand for good.
    if (m->restTime <= 0) {
      m->say("");
      m->run();
    }
  });
  // With no set to play there will be no end handler either; as a plain rest the figure comes
  // under the wall's rest countdown.
  if (!started && model) model->state = ActorState::Stand;
}

void PartnerView::playEmote() {
  // below(16) gives 0 to 15, so n runs from 1 to 16. Face 5 plays "bui_20_5_2"; face 13 has two
  // variants, "bui_20_13_1_2" and "bui_20_13_2_2".
  const int n = 1 + static_cast<int>(random_->below(kFaces));
  std::string movement = std::string(kFace) + "_" + std::to_string(n) + "_2";
  if (n == 13) movement = std::string(kFace) + "_13_" + std::to_string(1 + random_->below(2)) + "_2";
  face_->setVisible(true);
  face_->play(movement, -1);
}

// Turns panel events into city touches. A press at x 100, moves to 110 and 125 and a release at
// 126 give began 100/100, moved 100/110, moved 110/125 and ended 110/126, as previous/current x.
void PartnerView::onPanelTouch(int phase) {
  const auto type = static_cast<engine::ui::TouchEventType>(phase);
  CityTouch t;
  switch (type) {
    case engine::ui::TouchEventType::Began: {
      pressPanel_ = touch_->convertToWorldSpace({0, 0});
      const auto p = touch_->getTouchBeganPosition();
      t = {"began", p.x, p.y, p.x, p.y};
      lastPrev_ = lastPoint_ = p;
      break;
    }
    case engine::ui::TouchEventType::Moved: {
      const auto p = touch_->getTouchMovePosition();
      t = {"moved", lastPoint_.x, lastPoint_.y, p.x, p.y};
      lastPrev_ = lastPoint_;
      lastPoint_ = p;
      break;
    }
    case engine::ui::TouchEventType::Ended: {
      const auto p = touch_->getTouchEndPosition();
      // As the city's own touch panel: the previous point stays.
      t = {"ended", lastPrev_.x, lastPrev_.y, p.x, p.y};
      break;
    }
    case engine::ui::TouchEventType::Canceled:
      // No touch is in progress, for instance after a release, so there is no phase to repeat.
      if (lastPhase_ < 0) return;
      // A cancel repeats the last phase, so the city's scroll ends its drag.
      t = {lastPhase_ == 0 ? "began" : (lastPhase_ == 1 ? "moved" : "ended"), lastPrev_.x, lastPrev_.y, lastPoint_.x,
           lastPoint_.y};
      break;
  }
  if (type != engine::ui::TouchEventType::Canceled) lastPhase_ = phase;
  // The sinks may remove this view: keep it alive for the call.
  auto keep = shared_from_this();
  if (phaseSink_) phaseSink_(t);
  if (type == engine::ui::TouchEventType::Ended) {
    // Measures how far the panel moved on the screen, not the finger, and does so after the phase
    // sink has run: a drag that carries the city and this panel along by 60 px or more on an axis
    // is no tap.
    const auto now = touch_->convertToWorldSpace({0, 0});
    lastPhase_ = -1;
    if (std::fabs(now.x - pressPanel_.x) < kTapSlack && std::fabs(now.y - pressPanel_.y) < kTapSlack && tapSink_)
      tapSink_();
  }
}

}  // namespace orv::app
