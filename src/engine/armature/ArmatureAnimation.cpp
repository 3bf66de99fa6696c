/*
 * Turns elapsed time into a playhead in frames, poses the owner's bones from it and reports events
 * through callbacks. play() resolves a movement, start() prepares its loop count, events and
 * per-bone tracks, and seek() shows the first pose; update() then advances step by step. Since a
 * callback may call back into this object, each step remembers token_ and gives up when it has
 * changed. The per-bone arrays follow the order of the owner's bones, so reset() has to run when
 * those are rebuilt.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"

namespace orv::engine {
namespace {

// Absorbs rounding in the summed playhead: 9.9999999 counts as having reached frame 10.
constexpr double kFrameEps = 1e-6;
// A step never runs more cycles than this (a huge dt on a one-frame loop);
// the rest of such a stall is dropped, as the scheduler drops missed timers.
constexpr int kMaxCyclesPerStep = 10000;

// The result is above zero even without a director, because update() divides by it.
double frameInterval() {
  Director* d = Director::current();
  double i = d ? d->getAnimationInterval() : 0;
  return i > 0 ? i : 1.0 / 60.0;
}

}  // namespace

void ArmatureAnimation::reset() {
  data_ = owner_.getArmatureData();
  movement_ = nullptr;
  movementID_.clear();
  complete_ = false;
  paused_ = false;
  startPending_ = false;
  events_.clear();
  trackByBone_.clear();
  shownByTrack_.clear();
  // A step that is waiting on a callback sees the new token and stops before it touches the
  // cleared state.
  ++token_;
}

void ArmatureAnimation::play(const std::string& movementID, int loop) {
  const MovementData* m = data_ ? data_->findMovement(movementID) : nullptr;
  if (!m) {
    if (!data_)
      logError("armature %s is not loaded; cannot play %s", owner_.getArmatureName().c_str(), movementID.c_str());
    else
      logError("armature %s has no movement %s", owner_.getArmatureName().c_str(), movementID.c_str());
    return;
  }
  start(*m, loop);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
  if (!data_ || index < 0 || index >= getMovementCount()) {
    logError("armature %s has no movement number %d", owner_.getArmatureName().c_str(), index);
    return;
  }
  start(data_->movements[index], loop);
}

void ArmatureAnimation::start(const MovementData& m, int loop) {
  movement_ = &m;
  movementID_ = m.name;
  // An empty cyclesLeft_ means forever. Loop 0 becomes 1 cycle and 3 stays 3; -1 becomes forever
  // when the movement's loop flag is set, otherwise max(-1, 1) = 1 cycle.
  if (loop == kLoopForever || (loop < 0 && m.loop)) cyclesLeft_.reset();
  else cyclesLeft_ = std::max(loop, 1);
  complete_ = false;
  paused_ = false;
  startPending_ = true;
  // Has to precede seek(), which searches events_ for the first one to fire.
  mergeEvents();
  const auto& bones = owner_.getBones();
  trackByBone_.assign(bones.size(), nullptr);
  shownByTrack_.assign(bones.size(), std::nullopt);
  for (size_t i = 0; i < bones.size(); ++i) {
    auto t = m.tracks.find(bones[i]->getBoneName());
    if (t != m.tracks.end()) trackByBone_[i] = &t->second;
  }
  seek(0, false);
}

void ArmatureAnimation::seek(int frame, bool paused) {
  playhead_ = frame;
  // Half a frame back marks the target frame as not yet passed: after seek(10) this is 9.5, so an
  // event added at frame 10 still fires in this cycle.
  passed_ = frame - 0.5;
  // Events on the target frame itself still fire: with events at 5, 10 and 10, seek(10) sets
  // nextEvent_ to 1.
  nextEvent_ = static_cast<size_t>(
      std::lower_bound(events_.begin(), events_.end(), frame,
                       [](const FrameEventData& e, int f) { return e.frame < f; }) -
      events_.begin());
  complete_ = false;
  paused_ = paused;
  ++token_;
  applyPose(playhead_, true);
}

void ArmatureAnimation::stop() {
  if (!movement_) return;
  complete_ = true;
  // Without this, a gotoAndPlay() after the stop would still send the START of the stopped play.
  startPending_ = false;
  ++token_;
}

void ArmatureAnimation::gotoAndPlay(int frame) {
  if (!movement_) {
    logError("armature %s: no movement to go to frame %d in", owner_.getArmatureName().c_str(), frame);
    return;
  }
  if (frame < 0 || frame > movement_->frames) {
    logError("armature %s: movement %s has no frame %d", owner_.getArmatureName().c_str(), movementID_.c_str(),
             frame);
    // An out-of-range frame is logged, then play goes on from the nearest valid one.
    frame = std::clamp(frame, 0, movement_->frames);
  }
  seek(frame, false);
}

void ArmatureAnimation::gotoAndPause(int frame) {
  gotoAndPlay(frame);
  // Set last, because seek() has just cleared the flag.
  if (movement_) paused_ = true;
}

void ArmatureAnimation::setSpeedScale(float scale) {
  // The playhead runs forward only, so a negative or non-finite scale leaves the old one in place.
  // Zero is accepted and holds the playhead still.
  if (!std::isfinite(scale) || scale < 0) {
    logError("armature %s: speed scale %f ignored", owner_.getArmatureName().c_str(), static_cast<double>(scale));
    return;
  }
  speed_ = scale;
}

float ArmatureAnimation::naturalSpeedScale() const {
  double spf = data_ ? data_->secondsPerFrame : 1.0 / 24.0;
  // With a 1/60 s interval and 1/24 s per frame this gives 0.4, so 60 steps advance 24 frames.
  return static_cast<float>(frameInterval() / spf);
}

std::string ArmatureAnimation::getCurrentMovementID() const {
  return movement_ && !complete_ ? movementID_ : std::string();
}

int ArmatureAnimation::getCurrentFrameIndex() const { return static_cast<int>(std::floor(playhead_ + kFrameEps)); }

int ArmatureAnimation::getMovementCount() const { return data_ ? static_cast<int>(data_->movements.size()) : 0; }

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
  std::vector<std::string> out;
  if (data_)
    for (const auto& m : data_->movements) out.push_back(m.name);
  return out;
}

bool ArmatureAnimation::hasMovement(const std::string& id) const { return data_ && data_->findMovement(id); }

void ArmatureAnimation::addFrameEvent(const std::string& movementID, int frame, const std::string& name,
                                      const std::string& bone) {
  const MovementData* m = data_ ? data_->findMovement(movementID) : nullptr;
  if (!m || frame < 0 || frame > m->frames) {
    logError("armature %s: frame event %s at frame %d of movement %s ignored", owner_.getArmatureName().c_str(),
             name.c_str(), frame, movementID.c_str());
    return;
  }
  FrameEventData e{frame, name, bone};
  addedEvents_[movementID].push_back(e);
  // For another movement the event just waits in addedEvents_ until start() merges it.
  if (movement_ != m) return;
  // Inserting after events of the same frame gives the same order as mergeEvents().
  auto at = std::upper_bound(events_.begin(), events_.end(), frame,
                             [](int f, const FrameEventData& x) { return f < x.frame; });
  // Example: events at 3 and 9, playhead at 7.2, nextEvent_ 1. Adding one at 5 puts it at position
  // 1 and moves nextEvent_ to 2, so 9 is still next.
  size_t pos = static_cast<size_t>(at - events_.begin());
  events_.insert(at, e);
  // Already behind the playhead in this cycle: it first fires in the next one.
  if (pos < nextEvent_ || (pos == nextEvent_ && frame <= passed_ + kFrameEps)) ++nextEvent_;
}

void ArmatureAnimation::mergeEvents() {
  // Works on a copy, as the movement's own list is shared with other armatures.
  events_ = movement_->events;
  auto it = addedEvents_.find(movement_->name);
  if (it != addedEvents_.end()) events_.insert(events_.end(), it->second.begin(), it->second.end());
  // Stability keeps the movement's own events ahead of added ones on the same frame.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
}

void ArmatureAnimation::applyPose(double frame, bool chooseDisplays) {
  const auto& bones = owner_.getBones();
  for (size_t i = 0; i < bones.size() && i < trackByBone_.size(); ++i) {
    Bone& bone = *bones[i];
    const BoneTrack* track = trackByBone_[i];
    if (!track) {
      // Returns the bone to its setup pose, so nothing lingers from a movement that did animate
      // it.
      bone.applyPose(bone.getSetupPose());
      continue;
    }
    bone.applyPose(track->poseAt(frame));
    // Only a change made by the track switches the display, so a display the
    // game chose (an overlay) stays until a keyframe says otherwise.
    std::optional<int> wanted = track->displayAt(frame);
    if (wanted && (chooseDisplays || wanted != shownByTrack_[i])) bone.changeDisplayWithIndex(*wanted);
    // Stored even when empty: if a step lands before the first display key after a wrap, reaching
    // that key again counts as a change.
    shownByTrack_[i] = wanted;
  }
}

bool ArmatureAnimation::stillCurrent(uint64_t token) const {
  return token == token_ && !paused_ && owner_.isRunning();
}

bool ArmatureAnimation::emitMovement(MovementEventType type, uint64_t token) {
  if (movementCb_) {
    auto cb = movementCb_;  // the callback may replace itself
    cb(&owner_, type, movementID_);
  }
  return stillCurrent(token);
}

bool ArmatureAnimation::emitFrame(const FrameEventData& e, uint64_t token) {
  if (frameCb_) {
    auto cb = frameCb_;
    FrameEvent fe{movementID_, e.name, e.frame, e.bone.empty() ? nullptr : owner_.getBone(e.bone)};
    cb(&owner_, fe);
  }
  return stillCurrent(token);
}

void ArmatureAnimation::update(double dt) {
  if (!movement_ || complete_ || paused_) return;
  NodePtr keepAlive = owner_.ptr();  // a callback may drop the last reference
  const uint64_t token = token_;
  if (startPending_) {
    startPending_ = false;
    // Sent before the playhead moves, so the callback sees the starting frame.
    if (!emitMovement(MovementEventType::START, token)) return;
  }
  const double frames = movement_->frames;
  // For example, 1/60 s at a 1/60 s interval and speed 0.4 advances 0.4 frames. A negative dt
  // counts as zero.
  double advance = std::max(0.0, dt) / frameInterval() * speed_;
  playhead_ += std::min(advance, frames * kMaxCyclesPerStep);
  for (;;) {
    double reached = std::min(playhead_, frames);
    applyPose(reached, false);
    while (nextEvent_ < events_.size() && events_[nextEvent_].frame <= reached + kFrameEps) {
      // Copied and counted before the call, because the callback may add events and so move the
      // vector's contents.
      FrameEventData e = events_[nextEvent_++];
      if (!emitFrame(e, token)) return;
    }
    if (playhead_ + kFrameEps < frames) break;
    bool last = cyclesLeft_ && *cyclesLeft_ <= 1;
    if (last) {
      playhead_ = frames;
      passed_ = frames;
      // The final state is set before the callback, so a play() made inside it is not overwritten
      // afterwards.
      complete_ = true;
      emitMovement(MovementEventType::COMPLETE, token);
      return;
    }
    if (cyclesLeft_) --*cyclesLeft_;
    // The surplus carries into the next cycle: 20.4 of 20 frames leaves 0.4. The max() catches a
    // playhead that reached the end only through the tolerance.
    playhead_ = std::max(0.0, playhead_ - frames);
    nextEvent_ = 0;
    // Leaves frame 0 ahead, so an event added there by the LOOP_COMPLETE callback fires in the new
    // cycle.
    passed_ = -0.5;
    if (!emitMovement(MovementEventType::LOOP_COMPLETE, token)) return;
  }
  passed_ = playhead_;
}

}  // namespace orv::engine
