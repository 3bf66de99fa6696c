#pragma once
// The measures of a tutorial step's layers, kept apart from the nodes so
// that they can be checked alone: where a design position lands on a screen
// of another width, the speech box's size and wrap, the finger's turn, the
// swipe direction, the screen range a target must lie in, and the step
// record with every field brought into range.
#include <optional>
#include <string>

#include "app/props/core/GuideStepRecord.h"
#include "engine/core/Geometry.h"

namespace orv::app::guide_look {

// The design space the scripts' positions are written for.
inline constexpr float kDesignWidth = 1136;
inline constexpr float kDesignHeight = 640;

// How far a design x moves on a screen `screenWidth` wide: the design is
// centred, so half the difference (-88 at 960, 0 at 1136, +72 at 1280).
float designOffsetX(float screenWidth);

// The speech box's size: a width or height of 0 or less takes 400 or 70.
engine::Size speechBoxSize(const props::GuidePoint& msgSize);
// The rich-text column's wrap width: the box width less 40, where a width
// of 0 or less is the box's default 400 and one of 40 or less counts as 60.
float speechWrapWidth(const props::GuidePoint& msgSize);

// The finger's turn in clockwise degrees for `posArmFlipY` (the finger
// animation already resolved: "tab_4" or "tab_32").
float fingerRotation(const std::string& arm, int posArmFlipY);
// The finger animation a step names: "" is the default "tab_4"; a name the
// tutorial has no animation of falls back to it too (the name builds a path).
std::string fingerArm(const std::string& posArm);
inline constexpr const char* kSwipeFinger = "tab_32";
inline constexpr const char* kDefaultFinger = "tab_4";
inline constexpr const char* kHintFinger = "tab_4_2";

// The gesture a touch on a target reports when it ends: 1 when the end lies
// more than 40 above the start, 2 when more than 40 below, else 0.
class SwipeTracker {
 public:
  void press(engine::Vec2 p) { start_ = p; }
  void move(engine::Vec2 p) {
    if (!start_) start_ = p;
  }
  // Compares with the start and forgets it.
  int release(engine::Vec2 p);

 private:
  std::optional<engine::Vec2> start_;
};

// A target point is usable while it lies within one screen's size beyond
// each edge.
bool withinScreenRange(engine::Vec2 world, engine::Size screen);

// The face animation's clip for a face number ("13" has two variants, the
// first is taken); nothing for a text that is no face number from 1 to 99.
std::optional<std::string> faceClip(const std::string& lastFace);

// The step with every number brought into range (delays, sizes, scales,
// font sizes, colours, positions, the finger name), each correction logged
// once; a message step becomes forced.
props::GuideStep sanitizedStep(const props::GuideStep& step);

inline constexpr double kMaxDelaySeconds = 60;
inline constexpr double kMaxFontSize = 120;
inline constexpr double kMaxScale = 10;
inline constexpr double kMaxCoordinate = 10000;
inline constexpr size_t kMaxMsgBytes = 2000;
inline constexpr int kMaxNpcId = 9999;

}  // namespace orv::app::guide_look
