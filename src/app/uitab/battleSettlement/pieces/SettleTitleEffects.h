#pragma once
// The titles a result screen opens with: victory (with the stars won),
// defeat and time-out. Each plays its animation at the point its screen
// gives it, then lights a rotating glow behind itself, moves to the left
// part of the screen and calls its finish step. The title's word is the
// screen's text in the player's language, drawn over the animation's plate;
// when the animation files are not shipped the word stands alone (with its
// own stars for a victory) and keeps the same timing, so the screen goes on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class SettleTitleEffect : public engine::ui::Layout {
 public:
  static constexpr const char* kAnimDir = "res/common/animations/battle/";
  // The word scales in this long; alone, without a title animation, it
  // stands for this long before the title goes on.
  static constexpr double kWordInSeconds = 0.5;
  static constexpr double kMoveSeconds = 0.5;
  static constexpr double kLightTurnSeconds = 2.0;

  // The point the title moves to once it has played: 0.45 of the centre's x.
  static engine::Vec2 restingPoint();

  bool finished() const { return finished_; }
  // The rotating glow, once added.
  engine::Sprite* light() const { return light_.get(); }
  // The title's word, drawn over the plate or alone.
  engine::ui::Text* word() const { return word_.get(); }
  engine::Armature* titleArmature() const { return title_.get(); }

 protected:
  explicit SettleTitleEffect(std::function<void()> onFinish) : finishCallBack_(std::move(onFinish)) {}
  // Plays `movement` of the armature `name` once at `speed` (none: the
  // armature's own) under `word` and runs `done` when it completes; without
  // its files the word stands alone for kWordInSeconds instead.
  void playTitle(const std::string& name, const std::string& movement, std::optional<float> speed,
                 const std::string& word, engine::Color3B wordColour, bool createHidden,
                 std::function<void()> done);
  void addLight(const std::string& path);
  // Waits `after`, then runs `move`, then the finish step.
  void moveThenFinish(double after, std::unique_ptr<engine::Action> move);
  std::function<void()> weakStep(std::function<void(SettleTitleEffect&)> fn);

  std::shared_ptr<engine::Armature> title_;
  std::shared_ptr<engine::ui::Text> word_;

 private:
  std::function<void()> finishCallBack_;
  std::shared_ptr<engine::Sprite> light_;
  bool finished_ = false;
};

class SuccessEffectUI : public SettleTitleEffect {
 public:
  static constexpr const char* kLight = "res/common/texture/decorate/sweep_effect.png";
  static constexpr const char* kStarSkin = "res/common/texture/star_ins.png";
  static constexpr double kStarWait = 0.5;

  explicit SuccessEffectUI(std::function<void()> onFinish) : SettleTitleEffect(std::move(onFinish)) {}
  static std::shared_ptr<SuccessEffectUI> create(std::function<void()> onFinish);
  const char* typeName() const override { return "SuccessEffectUI"; }

  void setStarCallBack(std::function<void()> fn) { starCallBack_ = std::move(fn); }
  void play(int stars);

  // The star movement of a count and the frames of its star events; none
  // outside 1 to 3.
  struct StarMovement {
    std::string movement;
    std::vector<int> frames;
  };
  static std::optional<StarMovement> starMovementFor(int stars);
  int starsCalled() const { return starsCalled_; }
  const std::vector<std::shared_ptr<engine::Sprite>>& skinStars() const { return skinStars_; }

 private:
  void onTitleDone(int stars);
  void star();
  std::function<void()> starCallBack_;
  std::shared_ptr<engine::Armature> starArm_;
  std::vector<std::shared_ptr<engine::Sprite>> skinStars_;
  int starsCalled_ = 0;
};

class FailureEffectUI : public SettleTitleEffect {
 public:
  static constexpr const char* kLight = "res/common/texture/decorate/evolve_upgradeEffect.png";
  static constexpr double kHoldSeconds = 1.0;

  explicit FailureEffectUI(std::function<void()> onFinish) : SettleTitleEffect(std::move(onFinish)) {}
  static std::shared_ptr<FailureEffectUI> create(std::function<void()> onFinish);
  const char* typeName() const override { return "FailureEffectUI"; }
  virtual void play();

 protected:
  void afterTitle();
};

class TimeoutEffectUI : public FailureEffectUI {
 public:
  explicit TimeoutEffectUI(std::function<void()> onFinish) : FailureEffectUI(std::move(onFinish)) {}
  static std::shared_ptr<TimeoutEffectUI> create(std::function<void()> onFinish);
  const char* typeName() const override { return "TimeoutEffectUI"; }
  void play() override;
};

}  // namespace orv::app
