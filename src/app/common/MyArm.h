#pragma once
// The wrapper around the skeletal-animation node that every animated effect
// goes through. It loads an armature from a folder and a name, plays a
// movement a number of times and then removes or hides the node, chains one
// movement after another, and accepts every call before the armature is
// loaded: such calls are stored and replayed when it loads. Completions are
// counted from the animation's own movement events, never by a timer.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/armature/Armature.h"

namespace orv::app {

class MyArm : public engine::Armature {
 public:
  using MovementCallback = engine::ArmatureAnimation::MovementEventCallback;
  static constexpr float kDefaultSpeed = 0.5f;

  MyArm() = default;
  // Loads at once when both a name and a folder are given.
  static std::shared_ptr<MyArm> newArm(std::optional<std::string> name = std::nullopt,
                                       std::optional<std::string> dir = std::nullopt,
                                       std::optional<bool> initHide = std::nullopt);
  const char* typeName() const override { return "MyArm"; }

  // Loads dir + name (.png, .plist, .xml) and replays what was asked before.
  // `dir` ends with a slash.
  void create(const std::string& name, const std::string& dir, bool initHide = false);

  void play(std::optional<std::string> name, std::optional<int> loops = std::nullopt, bool removeWhenDone = false,
            bool hideWhenDone = false);
  void playNext(std::optional<std::string> name, std::optional<int> loops, std::optional<std::string> nextName,
                std::optional<int> nextLoops, bool removeWhenDone = false, bool hideWhenDone = false);
  void playAndHide(std::optional<std::string> name, std::optional<int> loops = std::nullopt);
  void playAndRemove(std::optional<std::string> name, std::optional<int> loops = std::nullopt);
  // Both names first, then both counts.
  void playNextAndHide(std::optional<std::string> name, std::optional<std::string> nextName,
                       std::optional<int> loops = std::nullopt, std::optional<int> nextLoops = std::nullopt);
  void playNextAndRemove(std::optional<std::string> name, std::optional<std::string> nextName,
                         std::optional<int> loops = std::nullopt, std::optional<int> nextLoops = std::nullopt);

  void setCallBack(MovementCallback fn);
  void setMovementEventCallFunc(MovementCallback fn);
  void stop();
  void pause();
  void resume();
  void stopAndHide();
  void pauseAndHide();
  void resumeAndShow();
  // 0.5 when no value is given.
  void setSpeed(std::optional<float> s = std::nullopt);
  float getSpeed() const { return speed_; }
  // The current movement; nothing before loading.
  std::optional<std::string> getCurID();

  bool isLoaded() const { return initFlag_; }

 private:
  struct StoredPlay {
    std::optional<std::string> name;
    std::optional<int> loops;
    std::optional<std::string> nextName;
    std::optional<int> nextLoops;
    bool remove = false;
    bool hide = false;
  };
  // True when the armature's data is there to play.
  bool playable() const { return initFlag_ && !isPlaceholder(); }
  // False when the request waits for the file set, or names no movement.
  bool readyToPlay(StoredPlay request);
  void start(const std::string& name, int loops);
  void finish(bool removeWhenDone, bool hideWhenDone);

  float speed_ = kDefaultSpeed;
  bool initFlag_ = false;
  bool initHide_ = false;
  int loopNum_ = 0;
  std::optional<std::string> nextName_;
  int nextLoopNum_ = 0;
  bool removeSelfFlag_ = false, hideFlag_ = false;
  StoredPlay init_;  // a play asked for before loading
  MovementCallback moveCallFunc4init_;
  std::optional<float> speed4init_;
};

using MyArmPtr = std::shared_ptr<MyArm>;

}  // namespace orv::app
