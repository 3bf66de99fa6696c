#pragma once
// Plays an armature's movements. Time runs in frames: at speed scale 1 the
// playhead moves one frame per director frame (dt / animation interval), so an
// animation made at 24 frames a second plays at its own rate with the speed
// scale 24 x interval (see naturalSpeedScale). The global time scale speeds
// it up like everything else, and pausing the armature node stops it.
//
// A cycle of a movement of N frames runs the playhead from 0 to N. Loop
// counts: 0 plays one cycle, n plays n cycles, kLoopFileDefault (-1) follows
// the movement's own loop flag (forever or once), kLoopForever never ends.
// Events: START on the first step after play; LOOP_COMPLETE at the end of
// every cycle but the last; COMPLETE at the end of the last, which holds the
// final pose. A frame event fires on the first step whose playhead has
// reached its frame, once per cycle.
//
// Callbacks run from the armature's own step and may do anything to it
// (play, stop, pause, remove it from the scene, drop the last reference):
// the step keeps the armature alive and stops at once when a callback
// changes the movement, pauses it or takes it off the scene.
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace orv::engine {

class Armature;
class Bone;

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

struct FrameEvent {
  std::string movementID;
  std::string name;
  int frame = 0;
  Bone* bone = nullptr;  // the bone the event names, if any; valid during the call
};

class ArmatureAnimation {
 public:
  static constexpr int kLoopFileDefault = -1;
  static constexpr int kLoopForever = INT_MAX;

  using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
  using FrameEventCallback = std::function<void(Armature*, const FrameEvent&)>;

  explicit ArmatureAnimation(Armature& owner) : owner_(owner) {}
  ArmatureAnimation(const ArmatureAnimation&) = delete;
  ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

  // Starts a movement from frame 0 (the pose shows at once). An unknown name
  // is logged and changes nothing.
  void play(const std::string& movementID, int loop = kLoopFileDefault);
  void playWithIndex(int index, int loop = kLoopFileDefault);
  // Ends the movement where it stands; no event.
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  // Moves the playhead of the current movement to `frame` (0 .. frames) and
  // shows that pose; events of later frames fire as it plays on.
  void gotoAndPlay(int frame);
  void gotoAndPause(int frame);

  void setSpeedScale(float scale);
  float getSpeedScale() const { return speed_; }
  // The speed scale that plays the armature at the rate it was made for, at
  // the director's current frame interval.
  float naturalSpeedScale() const;

  // The movement being played or paused; empty once it completed or stopped.
  std::string getCurrentMovementID() const;
  int getCurrentFrameIndex() const;
  bool isPlaying() const { return movement_ && !complete_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return !movement_ || complete_; }

  int getMovementCount() const;
  std::vector<std::string> getMovementNames() const;
  bool hasMovement(const std::string& movementID) const;

  void setMovementEventCallFunc(MovementEventCallback cb) { movementCb_ = std::move(cb); }
  void setFrameEventCallFunc(FrameEventCallback cb) { frameCb_ = std::move(cb); }
  // A frame event of this armature only (the shared description is not
  // changed). Frames outside the movement are logged and ignored; a frame
  // the current cycle has already passed fires from the next cycle on.
  void addFrameEvent(const std::string& movementID, int frame, const std::string& name,
                     const std::string& bone = "");

  // Called by the armature's frame step. `dt` is scaled seconds.
  void update(double dt);
  // The armature's data changed: forget the movement (not the callbacks).
  void reset();

 private:
  void start(const MovementData& m, int loop);
  void seek(int frame, bool paused);
  void mergeEvents();
  void applyPose(double frame, bool chooseDisplays);
  // False when the callback changed the movement, paused it or took the
  // armature off the scene: the step must stop.
  bool emitMovement(MovementEventType type, uint64_t token);
  bool emitFrame(const FrameEventData& e, uint64_t token);
  bool stillCurrent(uint64_t token) const;

  Armature& owner_;
  ArmatureDataPtr data_;  // keeps movement_ valid
  const MovementData* movement_ = nullptr;
  std::string movementID_;
  double playhead_ = 0;
  double passed_ = -0.5;  // the playhead the last step ended at
  std::optional<int> cyclesLeft_;  // including the current one; nothing = forever
  bool complete_ = false;
  bool paused_ = false;
  bool startPending_ = false;
  float speed_ = 1;
  std::vector<FrameEventData> events_;  // the movement's and the added ones, by frame
  size_t nextEvent_ = 0;                // first event not fired in this cycle
  uint64_t token_ = 0;                  // changes with every play, stop and seek
  std::map<std::string, std::vector<FrameEventData>> addedEvents_;
  std::vector<const BoneTrack*> trackByBone_;     // per bone of the owner; null: setup pose
  std::vector<std::optional<int>> shownByTrack_;  // per bone: display the track last chose
  MovementEventCallback movementCb_;
  FrameEventCallback frameCb_;
};

}  // namespace orv::engine
