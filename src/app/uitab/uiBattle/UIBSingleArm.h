#pragma once
// The form of every skeletal animation on the battle screen (bodies,
// effects, projectiles, cards, faces). Beside the engine's armature it counts
// completions, chains a follow-up movement, removes or hides itself when a
// movement is done, holds a manual stop (while set only "die" plays), shows
// paused poses and plays at a speed tied to the battle's frame rate.
//
// Loop counts follow MyArm: 0 plays a movement once, a positive count
// repeats it, and the completions are counted from the animation's own
// movement events (never by a timer); kMaxLoopNum is the "for good" count.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/armature/Armature.h"

namespace orv::app {

class UIBArmM;

class UIBSingleArm : public engine::Armature {
 public:
  using EndFunc = std::function<void(UIBSingleArm& arm, const std::string& movement)>;
  // Battle animations are made at 24 frames a second and the battle screen
  // draws at 48, so factor 1 is the animation speed scale 0.5.
  static constexpr float kAniFPS = 24.0f;
  static constexpr float kAniFPSBattle = 48.0f;
  static constexpr int kMaxLoopNum = 999999;

  UIBSingleArm() = default;
  const char* typeName() const override { return "UIBSingleArm"; }

  // Loads the armature `name` (its files registered by the registry) and
  // takes the registry and the id it was given there. False, and an empty
  // node that ignores plays, when no such armature is loaded.
  bool initS(const std::shared_ptr<UIBArmM>& registry, const std::string& name, int id);
  int getID() const { return singleID_; }

  // Without a factor the current one is kept (and applied again).
  void setSpeed(std::optional<float> factor = std::nullopt);
  void setSpeedDefault() { setSpeed(1.0f); }
  float speedFactor() const { return speedScale_; }

  // False when the request was refused (manual stop, no name).
  bool play(std::optional<std::string> name, int loops = 0, bool removeWhenDone = false, bool hideWhenDone = false,
            EndFunc endCallback = nullptr);
  // `nextName` defaults to `name`; removal and hiding apply to the follow-up.
  bool playNext(std::optional<std::string> name, int loops = 0, std::optional<std::string> nextName = std::nullopt,
                int nextLoops = 0, bool removeWhenDone = false, bool hideWhenDone = false);
  // Replaces the movement callback; refused while manually stopped.
  bool setMovementEventCallFunc(engine::ArmatureAnimation::MovementEventCallback callback);

  // Leaves the registry and its parent.
  void removeSelfArm();
  void stop();
  void pause();
  void resume();
  std::string getCurrentMovementID();

  // Start the movement once and stand paused at `frame`.
  void gotoHurtAndPause(int frame = 1);
  void gotoStandAndPause(int frame = 1);
  // "stand" for good, running.
  void resumeByPause();
  // A pause that a general resume (the end of a spotlight or of the
  // battle's pause) leaves alone, until released or a movement is started.
  // The paused poses hold theirs.
  void holdPause();
  void releasePause();
  bool pauseHeld() const { return holdPause_; }

  void manualStop(bool flag) { manualStopFlag_ = flag; }
  bool manualStopped() const { return manualStopFlag_; }

  // The unit layer the animation was made for, if any (set by the registry).
  std::shared_ptr<engine::Node> heroLayer() const { return heroLayer_.lock(); }
  void setHeroLayer(const std::shared_ptr<engine::Node>& layer) { heroLayer_ = layer; }
  // Marks kept for the registry's spotlight.
  bool skillPause = false;
  bool topFlag = false;

 private:
  bool playable() const { return !isPlaceholder(); }
  bool refused(const std::optional<std::string>& name, const char* stopLine, const char* nilLine) const;
  void start(const std::string& name, int loops);
  void setCallback(engine::ArmatureAnimation::MovementEventCallback callback);
  void finish(const std::string& movement);
  void gotoAndPauseIn(const std::string& movement, int frame);
  void dropPending();

  std::weak_ptr<UIBArmM> armM_;
  int singleID_ = 0;
  std::weak_ptr<engine::Node> heroLayer_;
  float speedScale_ = 1.0f;
  int loopNum_ = 0;
  std::optional<std::string> nextName_;
  int nextLoopNum_ = 0;
  bool removeSelfFlag_ = false;
  bool hideFlag_ = false;
  EndFunc endFunc_;
  bool manualStopFlag_ = false;
  bool holdPause_ = false;
};

using UIBSingleArmPtr = std::shared_ptr<UIBSingleArm>;

}  // namespace orv::app
