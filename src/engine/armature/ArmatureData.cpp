/*
 * Answers questions about shared animation data without changing it: a bone's pose and display at
 * a fractional frame, and movements or bones by name. Both track lookups depend on keys being
 * sorted by frame.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>

namespace orv::engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

BonePose BoneTrack::poseAt(double frame) const {
  if (keys.empty()) return {};
  if (frame <= keys.front().frame) return keys.front().pose;
  // First keyframe after `frame`; the one before it is where we stand.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](double f, const BoneKeyframe& k) { return f < k.frame; });
  // Past the last key its pose is held.
  if (next == keys.end()) return keys.back().pose;
  const BoneKeyframe& from = *(next - 1);
  if (!from.tween || next->frame == from.frame) return from.pose;
  // Keys at 10 and 20 with frame 12.5 give t = 0.25, so an x going from 0 to 40 becomes 10.
  float t = static_cast<float>((frame - from.frame) / (next->frame - from.frame));
  const BonePose& a = from.pose;
  const BonePose& b = next->pose;
  BonePose p;
  p.x = lerp(a.x, b.x, t);
  p.y = lerp(a.y, b.y, t);
  p.rotation = lerp(a.rotation, b.rotation, t);
  p.scaleX = lerp(a.scaleX, b.scaleX, t);
  p.scaleY = lerp(a.scaleY, b.scaleY, t);
  p.opacity = static_cast<uint8_t>(std::lround(lerp(a.opacity, b.opacity, t)));
  return p;
}

std::optional<int> BoneTrack::displayAt(double frame) const {
  std::optional<int> shown;
  for (const auto& k : keys) {
    // The tolerance accepts a playhead that rounding left just short of the key.
    if (k.frame > frame + 1e-6) break;
    if (k.display) shown = k.display;
  }
  return shown;
}

const MovementData* ArmatureData::findMovement(const std::string& n) const {
  for (const auto& m : movements)
    if (m.name == n) return &m;
  // Null means no such name; with duplicates the first match wins.
  return nullptr;
}

int ArmatureData::findBone(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

}  // namespace orv::engine
