/*
 * Brings the script's values for a guide step into ranges the display can work with, and derives
 * sizes, angles, clip names and swipe directions from them. A whole step goes through
 * sanitizedStep, which corrects a copy and leaves the input as it was. It shares faceClip and
 * fingerArm with later callers, so names are judged by one rule. No nodes are touched, and only
 * SwipeTracker keeps state between calls.
 */
#include "app/guide/GuideStepLook.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace orv::app::guide_look {
namespace {

constexpr float kDefaultBoxWidth = 400;
constexpr float kDefaultBoxHeight = 70;
constexpr float kWrapMargin = 40;
constexpr float kNarrowBoxWidth = 60;
constexpr float kSwipeDistance = 40;
constexpr double kDefaultFontSize = 20;

// A number of the script within [lo, hi]; `fallback` for one that is not
// finite, the nearer bound for one outside. Corrections are logged.
double bounded(double v, double lo, double hi, double fallback, const char* what) {
  // Tested first because NaN fails both comparisons below and would pass as a value in range.
  if (!std::isfinite(v)) {
    logError("guide step: %s is not a number, %g taken", what, fallback);
    return fallback;
  }
  if (v < lo || v > hi) {
    double c = std::clamp(v, lo, hi);
    logError("guide step: %s %g is out of range, %g taken", what, v, c);
    return c;
  }
  return v;
}

props::GuidePoint boundedPoint(const props::GuidePoint& p, const char* what) {
  return {bounded(p.x, -kMaxCoordinate, kMaxCoordinate, 0, what),
          bounded(p.y, -kMaxCoordinate, kMaxCoordinate, 0, what)};
}

// Clamps without logging: 300 becomes 255 and -5 becomes 0. The display narrows the channels to
// bytes and relies on this.
props::GuideColor boundedColor(const props::GuideColor& c) {
  auto ch = [](int v) { return std::clamp(v, 0, 255); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

}  // namespace

// Negative on a screen narrower than the design, which moves positions to the left.
float designOffsetX(float screenWidth) { return (screenWidth - kDesignWidth) / 2; }

// Each side falls back on its own, so a size of 300 by 0 gives a box of 300 by 70.
engine::Size speechBoxSize(const props::GuidePoint& msgSize) {
  float w = msgSize.x > 0 ? static_cast<float>(msgSize.x) : kDefaultBoxWidth;
  float h = msgSize.y > 0 ? static_cast<float>(msgSize.y) : kDefaultBoxHeight;
  return {w, h};
}

float speechWrapWidth(const props::GuidePoint& msgSize) {
  // The box's default width holds for the column too: a default-sized box
  // would otherwise wrap its text at 20 units, a word a line.
  float w = msgSize.x > 0 ? static_cast<float>(msgSize.x) : kDefaultBoxWidth;
  // Keeps the result above zero: a box of 30 is taken as 60 and wraps at 20, while one of 300
  // wraps at 260.
  if (w <= kWrapMargin) w = kNarrowBoxWidth;
  return w - kWrapMargin;
}

std::string fingerArm(const std::string& posArm) {
  if (posArm.empty() || posArm == kDefaultFinger) return kDefaultFinger;
  if (posArm == kSwipeFinger) return kSwipeFinger;
  logError("guide step: no finger animation \"%s\", the default one is shown", posArm.c_str());
  return kDefaultFinger;
}

// The two animations turn opposite ways for 1 and 2, so arm has to be the name that fingerArm
// returned. For 3 and 4 they turn alike, and other numbers leave the finger unturned.
float fingerRotation(const std::string& arm, int posArmFlipY) {
  const bool swipe = arm == kSwipeFinger;
  switch (posArmFlipY) {
    case 1: return swipe ? 0 : 180;
    case 2: return swipe ? 180 : 0;
    case 3: return 90;
    case 4: return -90;
    default: return 0;
  }
}

// Gives 1 for a move of more than 40 towards larger y, 2 for one towards smaller y, and 0
// otherwise; exactly 40 is no swipe. The start is cleared, so a second release without a new press
// gives 0.
int SwipeTracker::release(engine::Vec2 p) {
  if (!start_) return 0;
  float dy = p.y - start_->y;
  start_.reset();
  if (dy > kSwipeDistance) return 1;
  if (dy < -kSwipeDistance) return 2;
  return 0;
}

// Allows one extra screen on each side, edges included. On a screen of 960 by 640, x may run from
// -960 to 1920 and y from -640 to 1280.
bool withinScreenRange(engine::Vec2 world, engine::Size screen) {
  return world.x >= -screen.width && world.x <= 2 * screen.width && world.y >= -screen.height &&
         world.y <= 2 * screen.height;
}

std::optional<std::string> faceClip(const std::string& lastFace) {
  if (lastFace.empty() || lastFace.size() > 2) return std::nullopt;
  // With at most two characters, all digits, std::stoi can neither throw nor overflow. "07" is
  // read as 7, and "0" and "00" give no face.
  if (!std::all_of(lastFace.begin(), lastFace.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int n = std::stoi(lastFace);
  if (n < 1) return std::nullopt;
  std::string clip = "bui_20_" + std::to_string(n);
  if (n == 13) clip += "_1";
  return clip;
}

props::GuideStep sanitizedStep(const props::GuideStep& in) {
  props::GuideStep s = in;
  if (!s.isTarget()) s.Force = 1;  // a message step is always forced
  if (auto* d = std::get_if<double>(&s.DelayTime)) {
    *d = bounded(*d, 0, kMaxDelaySeconds, 0, "DelayTime");
  } else if (auto* r = std::get_if<props::GuideReplyDelay>(&s.DelayTime)) {
    r->Time = bounded(r->Time, 0, kMaxDelaySeconds, 0, "DelayTime.Time");
  }
  if (auto* p = std::get_if<props::GuidePoint>(&s.CBNodeID)) *p = boundedPoint(*p, "CBNodeID");
  s.NodePosFix = boundedPoint(s.NodePosFix, "NodePosFix");
  s.NpcPos = boundedPoint(s.NpcPos, "NpcPos");
  s.MsgPos = boundedPoint(s.MsgPos, "MsgPos");
  s.MsgSize = boundedPoint(s.MsgSize, "MsgSize");
  if (s.NPCID < 0 || s.NPCID > kMaxNpcId) {
    logError("guide step: NPCID %d is no NPC, none shown", s.NPCID);
    s.NPCID = 0;
  }
  // A scale of 0 or less would hide or mirror the portrait; 1 is its size.
  if (!(s.NpcScale > 0)) {
    logError("guide step: NpcScale %g is not a size, 1 taken", s.NpcScale);
    s.NpcScale = 1;
  }
  // Zero, negative and NaN scales are already replaced above. What is left to correct is infinity,
  // which becomes 1, and a scale above kMaxScale.
  s.NpcScale = bounded(s.NpcScale, 0, kMaxScale, 1, "NpcScale");
  s.NpcTitleFontSize = bounded(s.NpcTitleFontSize, 1, kMaxFontSize, kDefaultFontSize, "NpcTitleFontSize");
  s.MsgFontSize = bounded(s.MsgFontSize, 1, kMaxFontSize, kDefaultFontSize, "MsgFontSize");
  s.NpcTitleColor = boundedColor(s.NpcTitleColor);
  s.MsgColor = boundedColor(s.MsgColor);
  if (s.Msg.size() > kMaxMsgBytes) {
    logError("guide step: a speech of %zu bytes is cut to %zu", s.Msg.size(), kMaxMsgBytes);
    // The byte at cut is the first one dropped. If it continues a UTF-8 character, cut moves back
    // to that character's first byte, so a three-byte character starting one byte before the limit
    // is dropped whole. The size test above makes the first read valid.
    size_t cut = kMaxMsgBytes;
    while (cut > 0 && (static_cast<unsigned char>(s.Msg[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    s.Msg.resize(cut);
  }
  if (!s.LastFace.empty() && !faceClip(s.LastFace)) {
    logError("guide step: LastFace \"%s\" is no face number, none shown", s.LastFace.c_str());
    s.LastFace.clear();
  }
  s.PosArm = fingerArm(s.PosArm);
  return s;
}

}  // namespace orv::app::guide_look
