/*
 * Plays the opening title of a result screen as a chain of timed steps. Each play method hands
 * playTitle a word, an armature movement and a follow-up step; the follow-up adds the glow and
 * ends in moveThenFinish, which calls the owner's finish step. Victory puts its stars between the
 * title and the move. The steps hold the title weakly through weakStep, so a title removed halfway
 * ends its chain without calling back.
 */
#include "app/uitab/battleSettlement/pieces/SettleTitleEffects.h"

#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/effect/BaseEffectFactory.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kTitleWordSize = 72;
// The plates' dark middle is 364 wide: a longer word is drawn smaller.
constexpr float kTitleWordFit = 350;
constexpr float kTitleStarGap = 56;
// The star events of the skin fall where the animation's frames would (24 a second).
constexpr double kTitleFrameSeconds = 1.0 / 24.0;

Vec2 titleScreenCentre() {
  auto* d = Director::current();
  const Size s = d ? d->getVisibleSize() : Size{1136, 640};
  return {s.width / 2, s.height / 2};
}

std::shared_ptr<Armature> titleArmatureOf(const std::string& name) {
  const std::string dir = SettleTitleEffect::kAnimDir;
  BaseEffectFactory factory({dir + name + ".png", dir + name + ".plist", dir + name + ".xml", name});
  return factory.build();
}

}  // namespace

// On the fallback screen of 1136 by 640 the centre is 568, 320 and the title comes to rest at
// 255.6, 320.
Vec2 SettleTitleEffect::restingPoint() {
  const Vec2 c = titleScreenCentre();
  return {0.45f * c.x, c.y};
}

// Needs a title already held by a shared pointer, so it cannot serve in a constructor. Callers
// cast the reference down to their own class, which holds because each makes the step from its own
// object.
std::function<void()> SettleTitleEffect::weakStep(std::function<void(SettleTitleEffect&)> fn) {
  std::weak_ptr<Node> weak = weak_from_this();
  return [weak, fn = std::move(fn)] {
    if (auto self = std::static_pointer_cast<SettleTitleEffect>(weak.lock())) fn(*self);
  };
}

void SettleTitleEffect::playTitle(const std::string& name, const std::string& movement, std::optional<float> speed,
                                  const std::string& word, Color3B wordColour, bool createHidden,
                                  std::function<void()> done) {
  // The word is the title in the player's language, always the screen's own
  // text: the title's plate is a picture without words behind it.
  word_ = ui::Text::create(word, config().FONT_NAME, kTitleWordSize);
  word_->setAnchorPoint({0.5f, 0.5f});
  word_->setFitWidth(kTitleWordFit);
  word_->setColor(wordColour);
  word_->enableOutline({20, 14, 10, 255}, 3);
  word_->setScale(2.0f);
  addChild(word_, 2);
  title_ = titleArmatureOf(name);
  // Both a placeholder armature and one lacking this movement count as absent. The word's own
  // scaling then carries the follow-up step, so `done` runs after half a second instead of on the
  // movement's end.
  if (title_->isPlaceholder() || !title_->getAnimation().hasMovement(movement)) {
    logInfo("%s: no animation %s; the title is its word alone", typeName(), name.c_str());
    title_.reset();
    word_->runAction(Sequence::create(ScaleTo::create(kWordInSeconds, 1.0f), CallFunc::create(std::move(done))));
    return;
  }
  word_->runAction(ScaleTo::create(kWordInSeconds, 1.0f));
  title_->setAnchorPoint({0.5f, 0.5f});
  if (createHidden) title_->setVisible(false);
  addChild(title_, 1);
  auto* raw = title_.get();
  title_->getAnimation().setMovementEventCallFunc(
      [done = std::move(done), movement](Armature* a, MovementEventType type, const std::string& id) {
        // Other event types and the end of other movements must not start the follow-up.
        if (type != MovementEventType::COMPLETE || id != movement || !a) return;
        a->getAnimation().setMovementEventCallFunc(nullptr);
        done();
      });
  raw->setVisible(true);
  raw->getAnimation().play(movement, 0);
  if (speed) raw->getAnimation().setSpeedScale(*speed);
}

// The first call wins and later ones change nothing. Half a turn takes 2 seconds, so a full one
// takes 4. Depth 0 puts the glow behind the plate at 1 and the word at 2.
void SettleTitleEffect::addLight(const std::string& path) {
  if (light_) return;
  light_ = Sprite::create(path);
  light_->setAnchorPoint({0.5f, 0.5f});
  light_->runAction(RepeatForever::create(RotateBy::create(kLightTurnSeconds, 180)));
  addChild(light_, 0);
}

// The actions run on the title node itself, so word, plate, glow and stars shrink and move
// together.
void SettleTitleEffect::moveThenFinish(double after, std::unique_ptr<Action> move) {
  auto finish = weakStep([](SettleTitleEffect& self) {
    if (self.finished_) return;
    // Set before the callback, so an owner that asks finished() from inside it already gets true.
    self.finished_ = true;
    if (self.finishCallBack_) self.finishCallBack_();
  });
  runAction(Sequence::create(DelayTime::create(after), std::move(move), CallFunc::create(std::move(finish))));
}

// ---- victory ----

std::shared_ptr<SuccessEffectUI> SuccessEffectUI::create(std::function<void()> onFinish) {
  return make<SuccessEffectUI>(std::move(onFinish));
}

std::optional<SuccessEffectUI::StarMovement> SuccessEffectUI::starMovementFor(int stars) {
  switch (stars) {
    case 1: return StarMovement{"tab_18_2_1", {5}};
    case 2: return StarMovement{"tab_18_2_2", {2, 5}};
    case 3: return StarMovement{"tab_18_2_20", {2, 5, 10}};
    default: return std::nullopt;
  }
}

void SuccessEffectUI::play(int stars) {
  playTitle("tab_18", "tab_18_1", 24.0f / AniFPS, getLangTxt("胜利"), Color3B{255, 214, 64}, false,
            weakStep([stars](SettleTitleEffect& self) { static_cast<SuccessEffectUI&>(self).onTitleDone(stars); }));
}

void SuccessEffectUI::star() {
  ++starsCalled_;
  if (starCallBack_) starCallBack_();
}

// Runs once the title has played. Without a star movement, as for 0 stars, the move starts at
// once; otherwise the stars start now and the move waits kStarWait. Scaling and moving follow each
// other here, half a second each.
void SuccessEffectUI::onTitleDone(int stars) {
  addLight(kLight);
  auto move = [] {
    return Sequence::create(ScaleTo::create(kMoveSeconds, 0.8f), MoveTo::create(kMoveSeconds, restingPoint()));
  };
  const auto starMove = starMovementFor(stars);
  if (!starMove) {
    moveThenFinish(0, move());
    return;
  }
  starArm_ = titleArmatureOf("tab_18");
  if (!starArm_->isPlaceholder() && starArm_->getAnimation().hasMovement(starMove->movement)) {
    starArm_->setAnchorPoint({0.5f, 0.5f});
    addChild(starArm_, 2);
    // The star events are added in code, one per star won, so star() runs once for each: 3 stars
    // give events at frames 2, 5 and 10.
    for (int frame : starMove->frames) starArm_->getAnimation().addFrameEvent(starMove->movement, frame, "star");
    std::weak_ptr<Node> weak = weak_from_this();
    starArm_->getAnimation().setFrameEventCallFunc([weak](Armature*, const FrameEvent& e) {
      if (e.name != "star") return;
      if (auto self = std::static_pointer_cast<SuccessEffectUI>(weak.lock())) self->star();
    });
    starArm_->getAnimation().play(starMove->movement, 0);
    starArm_->getAnimation().setSpeedScale(24.0f / AniFPS);
  } else {
    // The skin's stars light in a row under the word, at the event frames.
    const float y = -kTitleWordSize * 0.75f;
    // Centres the row on the title: 3 stars stand at -56, 0 and 56, and 2 stars at -28 and 28.
    const float x0 = -kTitleStarGap * static_cast<float>(starMove->frames.size() - 1) / 2;
    for (size_t i = 0; i < starMove->frames.size(); ++i) {
      auto s = Sprite::create(kStarSkin);
      s->setAnchorPoint({0.5f, 0.5f});
      s->setPosition(x0 + kTitleStarGap * static_cast<float>(i), y);
      s->setVisible(false);
      addChild(s, 2);
      // The step is held by the star's own action, so a strong pointer to the star would form a
      // cycle.
      std::weak_ptr<Sprite> weakStar = s;
      auto lit = weakStep([weakStar](SettleTitleEffect& self) {
        if (auto st = weakStar.lock()) st->setVisible(true);
        static_cast<SuccessEffectUI&>(self).star();
      });
      // Frame 10, the latest event, comes at about 0.42 seconds, so the last star lights before
      // the 0.5 second wait is over and the title starts to move.
      s->runAction(
          Sequence::create(DelayTime::create(starMove->frames[i] * kTitleFrameSeconds), CallFunc::create(lit)));
      skinStars_.push_back(std::move(s));
    }
  }
  moveThenFinish(kStarWait, move());
}

// ---- defeat and time-out ----

std::shared_ptr<FailureEffectUI> FailureEffectUI::create(std::function<void()> onFinish) {
  return make<FailureEffectUI>(std::move(onFinish));
}

void FailureEffectUI::play() {
  playTitle("tab_19", "tab_19_1", 24.0f / AniFPS, getLangTxt("失败"), Color3B{170, 170, 190}, false,
            weakStep([](SettleTitleEffect& self) { static_cast<FailureEffectUI&>(self).afterTitle(); }));
}

// Shared by defeat and time-out. Shrinking and moving run side by side, so the finish step comes
// 1.5 seconds after the title has played.
void FailureEffectUI::afterTitle() {
  addLight(kLight);
  moveThenFinish(kHoldSeconds,
                 Spawn::create(ScaleTo::create(kMoveSeconds, 0.7f), MoveTo::create(kMoveSeconds, restingPoint())));
}

std::shared_ptr<TimeoutEffectUI> TimeoutEffectUI::create(std::function<void()> onFinish) {
  return make<TimeoutEffectUI>(std::move(onFinish));
}

// The step casts to TimeoutEffectUI because C++ lets a derived class reach the protected
// afterTitle only through its own type.
void TimeoutEffectUI::play() {
  // The time-out title keeps the armature's own speed.
  playTitle("tab_20", "tab_20_1", std::nullopt, getLangTxt("超时"), Color3B{230, 150, 60}, true,
            weakStep([](SettleTitleEffect& self) { static_cast<TimeoutEffectUI&>(self).afterTitle(); }));
}

}  // namespace orv::app
