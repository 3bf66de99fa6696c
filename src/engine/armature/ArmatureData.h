#pragma once
// The in-memory form of a skeletal animation: an armature's bones in their
// setup pose and its movements (per-bone keyframe tracks and frame events).
// Built by ArmatureDataParser from an animation file; shared read-only by
// every Armature made from it, so a file can be unloaded while armatures
// made from it are still on screen.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::engine {

// A bone's local transform relative to its parent bone.
struct BonePose {
  float x = 0, y = 0;
  float rotation = 0;  // degrees, clockwise like nodes
  float scaleX = 1, scaleY = 1;
  uint8_t opacity = 255;
};

struct BoneData {
  std::string name;
  std::string parent;  // empty for a root bone
  int parentIndex = -1;  // into ArmatureData::bones; parents come before children
  int z = 0;
  std::vector<std::string> displays;  // sprite frame names of the atlas
  int display = 0;                    // shown at setup; -1 shows nothing
  BonePose pose;
};

struct BoneKeyframe {
  int frame = 0;
  BonePose pose;               // complete: fields a keyframe leaves out carry over
  std::optional<int> display;  // switches the bone's display when reached
  bool tween = true;           // false holds this pose until the next keyframe
};

struct BoneTrack {
  std::vector<BoneKeyframe> keys;  // sorted by frame, at least one

  BonePose poseAt(double frame) const;
  // The display chosen by the last keyframe at or before `frame` that sets one.
  std::optional<int> displayAt(double frame) const;
};

struct FrameEventData {
  int frame = 0;
  std::string name;
  std::string bone;  // may be empty
};

struct MovementData {
  std::string name;
  int frames = 1;     // length of one cycle in frames; the playhead runs 0 .. frames
  bool loop = false;  // the file's own loop setting
  std::map<std::string, BoneTrack> tracks;  // by bone name
  std::vector<FrameEventData> events;       // sorted by frame
};

struct ArmatureData {
  std::string name;
  double secondsPerFrame = 1.0 / 24.0;  // the rate the animation was made for
  std::vector<BoneData> bones;          // parents before children
  std::vector<MovementData> movements;  // file order (playWithIndex counts in it)

  const MovementData* findMovement(const std::string& name) const;
  int findBone(const std::string& name) const;
};

using ArmatureDataPtr = std::shared_ptr<const ArmatureData>;

}  // namespace orv::engine
