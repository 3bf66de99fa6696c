/*
 * Turns the JSON text of a description into ArmatureData values. Each armature is read in two
 * steps: its bones are collected and put in parent-first order, and then its movements are read
 * against those finished bones, since tracks find bones by name and display indices are checked
 * against the bone's display list. The small readers at the top treat a missing or wrongly typed
 * field as absent, so callers choose the default. Ctx carries the file and armature names into the
 * log lines for skipped entries.
 */
#include "engine/armature/ArmatureDataParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/Log.h"

namespace orv::engine {
namespace {

using Json = nlohmann::json;

// Frames beyond this are certainly a broken file (about 11 hours at 24 fps).
constexpr double kMaxFrames = 1e6;

// On a value that is not an object, find() returns end(), so this and text() may be called before
// the type is checked.
std::optional<double> number(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return std::nullopt;
  double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

float numberOr(const Json& o, const char* key, float def) {
  auto v = number(o, key);
  return v ? static_cast<float>(*v) : def;
}

// The range is tested before rounding down: with hi = 24, 23.9 gives 23 but 24.5 is refused. The
// limits also keep the cast within int.
std::optional<int> wholeNumber(const Json& o, const char* key, double lo, double hi) {
  auto v = number(o, key);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(std::floor(*v));
}

std::string text(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Fields present in `o` replace those of `base`.
BonePose readPose(const Json& o, const BonePose& base) {
  BonePose p = base;
  p.x = numberOr(o, "x", base.x);
  p.y = numberOr(o, "y", base.y);
  p.rotation = numberOr(o, "rotation", base.rotation);
  p.scaleX = numberOr(o, "scaleX", base.scaleX);
  p.scaleY = numberOr(o, "scaleY", base.scaleY);
  // Clamped before the narrowing cast, so 300 becomes 255 instead of wrapping to 44.
  if (auto op = number(o, "opacity")) p.opacity = static_cast<uint8_t>(std::clamp(std::lround(*op), 0L, 255L));
  return p;
}

// Holds a reference to the source name, so it must not outlive the string given to
// parseArmatureFile.
struct Ctx {
  const std::string& source;
  std::string armature;
  template <typename... A>
  void bad(const char* fmt, A... a) const {
    std::string what;
    if constexpr (sizeof...(A) == 0) what = fmt;
    else what = strfmt(fmt, a...);
    logError("animation %s, armature %s: %s", source.c_str(), armature.c_str(), what.c_str());
  }
};

// Collects the usable bones in file order, then returns them reordered so that a bone's
// parentIndex is always smaller than its own index, or -1 for a root.
std::vector<BoneData> readBones(const Json& list, const Ctx& ctx) {
  std::vector<BoneData> raw;
  std::set<std::string> seen;
  for (const auto& b : list) {
    if (!b.is_object() || text(b, "name").empty()) {
      ctx.bad("a bone without a name is skipped");
      continue;
    }
    BoneData d;
    d.name = text(b, "name");
    // Names must be unique from here on: parents and movement tracks refer to bones by name alone.
    if (!seen.insert(d.name).second) {
      ctx.bad("bone %s appears twice; the second is skipped", d.name.c_str());
      continue;
    }
    d.parent = text(b, "parent");
    d.z = wholeNumber(b, "z", -1e6, 1e6).value_or(0);
    if (auto it = b.find("displays"); it != b.end() && it->is_array())
      for (const auto& f : *it)
        if (f.is_string()) d.displays.push_back(f.get<std::string>());
    d.display = d.displays.empty() ? -1 : 0;
    if (b.contains("display")) {
      // The size becomes a double before 1 is subtracted; in size_t an empty list would wrap to a
      // huge limit. Two displays allow -1..1, none allows only -1.
      auto idx = wholeNumber(b, "display", -1, static_cast<double>(d.displays.size()) - 1);
      if (idx) d.display = *idx;
      else ctx.bad("bone %s: display index out of range", d.name.c_str());
    }
    d.pose = readPose(b, BonePose{});
    raw.push_back(std::move(d));
  }
  // Order parents before children; an unknown parent or a cycle makes a root.
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < raw.size(); ++i) byName[raw[i].name] = i;
  enum : uint8_t { Unseen, Walking, Placed };
  std::vector<uint8_t> state(raw.size(), Unseen);
  std::vector<int> orderedIndex(raw.size(), -1);
  std::vector<BoneData> ordered;
  ordered.reserve(raw.size());
  // Climbs from each unplaced bone towards its root, then places the chain backwards. With hand ->
  // arm -> body listed in that order, the chain is 0, 1, 2; body is placed first, then arm, then
  // hand, with parent indices -1, 0 and 1.
  for (size_t start = 0; start < raw.size(); ++start) {
    std::vector<size_t> chain;  // from `start` up to the first placed ancestor
    for (size_t i = start; state[i] == Unseen;) {
      state[i] = Walking;
      chain.push_back(i);
      if (raw[i].parent.empty()) break;
      auto it = byName.find(raw[i].parent);
      if (it == byName.end()) {
        ctx.bad("bone %s: parent %s does not exist; it becomes a root", raw[i].name.c_str(), raw[i].parent.c_str());
        raw[i].parent.clear();
        break;
      }
      // Earlier chains are fully Placed by now, so a Walking parent is on this very chain. For a
      // -> b -> a the walk from a reaches b, b loses its parent, and a stays its child. A bone
      // naming itself is caught here too.
      if (state[it->second] == Walking) {
        ctx.bad("bone %s: its parents form a cycle; it becomes a root", raw[i].name.c_str());
        raw[i].parent.clear();
        break;
      }
      i = it->second;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      BoneData& d = raw[*it];
      // The lookup always succeeds, as unknown parents were cleared above, and the parent has its
      // ordered index because it was placed earlier.
      d.parentIndex = d.parent.empty() ? -1 : orderedIndex[byName[d.parent]];
      orderedIndex[*it] = static_cast<int>(ordered.size());
      state[*it] = Placed;
      ordered.push_back(d);
    }
  }
  return ordered;
}

// Yields nothing only when the name or frame count is unusable; a bad track, keyframe or event is
// dropped alone and the rest of the movement stays.
std::optional<MovementData> readMovement(const Json& m, const ArmatureData& arm,
                                        const std::map<std::string, int>& boneIndex, const Ctx& ctx) {
  MovementData mv;
  mv.name = text(m, "name");
  if (!m.is_object() || mv.name.empty()) {
    ctx.bad("a movement without a name is skipped");
    return std::nullopt;
  }
  auto frames = wholeNumber(m, "frames", 1, kMaxFrames);
  if (!frames) {
    ctx.bad("movement %s: frames must be a count from 1; it is skipped", mv.name.c_str());
    return std::nullopt;
  }
  mv.frames = *frames;
  if (auto it = m.find("loop"); it != m.end() && it->is_boolean()) mv.loop = it->get<bool>();

  if (auto it = m.find("bones"); it != m.end() && it->is_object()) {
    for (const auto& [boneName, keys] : it->items()) {
      auto found = boneIndex.find(boneName);
      if (found == boneIndex.end() || !keys.is_array()) {
        ctx.bad("movement %s: track for unknown bone %s is skipped", mv.name.c_str(), boneName.c_str());
        continue;
      }
      const BoneData& bone = arm.bones[found->second];
      // The pointers lead into the parsed document, which outlives this function, so sorting moves
      // no JSON.
      std::vector<std::pair<int, const Json*>> sorted;
      for (const auto& k : keys) {
        auto f = k.is_object() ? wholeNumber(k, "frame", 0, mv.frames) : std::nullopt;
        if (!f) {
          ctx.bad("movement %s, bone %s: a keyframe outside 0..%d is skipped", mv.name.c_str(), boneName.c_str(),
                  mv.frames);
          continue;
        }
        sorted.emplace_back(*f, &k);
      }
      // Must come before the carry-over below, which follows time and not file order. Being
      // stable, it lets keyframes on the same frame keep their file order.
      std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      BoneTrack track;
      BonePose carried = bone.pose;
      for (const auto& [frame, k] : sorted) {
        BoneKeyframe kf;
        kf.frame = frame;
        // The merged pose becomes the base for the next keyframe: {"x": 5} at frame 0 and {"y": 4}
        // at frame 12 give x 5, y 4 at frame 12.
        kf.pose = carried = readPose(*k, carried);
        if (k->contains("display")) {
          auto d = wholeNumber(*k, "display", -1, static_cast<double>(bone.displays.size()) - 1);
          // A display index out of range is left unset, while the keyframe's pose is still used.
          if (d) kf.display = d;
          else ctx.bad("movement %s, bone %s: display index out of range at frame %d", mv.name.c_str(),
                       boneName.c_str(), kf.frame);
        }
        if (auto t = k->find("tween"); t != k->end() && t->is_boolean()) kf.tween = t->get<bool>();
        track.keys.push_back(kf);
      }
      // A track with no usable keyframe is not stored, which leaves the bone as if the movement
      // had not named it.
      if (!track.keys.empty()) mv.tracks[boneName] = std::move(track);
    }
  }

  if (auto it = m.find("events"); it != m.end() && it->is_array()) {
    for (const auto& e : *it) {
      auto f = e.is_object() ? wholeNumber(e, "frame", 0, mv.frames) : std::nullopt;
      if (!f || text(e, "name").empty()) {
        ctx.bad("movement %s: an event without a name or outside 0..%d is skipped", mv.name.c_str(), mv.frames);
        continue;
      }
      mv.events.push_back({*f, text(e, "name"), text(e, "bone")});
    }
    // Events on the same frame keep their file order.
    std::stable_sort(mv.events.begin(), mv.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
  }
  return mv;
}

}  // namespace

// An empty "armatures" list is a success with an empty result; nullopt means that the document
// itself has the wrong shape.
std::optional<std::vector<ArmatureData>> parseArmatureFile(std::string_view body, const std::string& source) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested first
  // below.
  Json root = Json::parse(body, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("armatures") || !root["armatures"].is_array()) {
    logError("animation file is malformed: %s", source.c_str());
    return std::nullopt;
  }
  double fileRate = 1.0 / 24.0;
  // A rate of zero or less is ignored, here and in the per-armature override, so secondsPerFrame
  // stays positive.
  if (auto r = number(root, "secondsPerFrame"); r && *r > 0) fileRate = *r;

  std::vector<ArmatureData> out;
  for (const auto& a : root["armatures"]) {
    Ctx ctx{source, a.is_object() ? text(a, "name") : std::string()};
    if (ctx.armature.empty()) {
      logError("animation %s: an armature without a name is skipped", source.c_str());
      continue;
    }
    ArmatureData arm;
    arm.name = ctx.armature;
    arm.secondsPerFrame = fileRate;
    if (auto r = number(a, "secondsPerFrame"); r && *r > 0) arm.secondsPerFrame = *r;
    if (auto it = a.find("bones"); it != a.end() && it->is_array()) arm.bones = readBones(*it, ctx);
    std::map<std::string, int> boneIndex;
    // Built from the ordered list, so the indices match arm.bones, which must not change while
    // movements are read.
    for (size_t i = 0; i < arm.bones.size(); ++i) boneIndex[arm.bones[i].name] = static_cast<int>(i);
    if (auto it = a.find("movements"); it != a.end() && it->is_array()) {
      std::set<std::string> names;
      for (const auto& m : *it) {
        auto mv = readMovement(m, arm, boneIndex, ctx);
        if (!mv) continue;
        // The first of two equal names wins. Skipped entries take no index: if the second of three
        // movements is dropped, the third gets index 1.
        if (!names.insert(mv->name).second) {
          ctx.bad("movement %s appears twice; the second is skipped", mv->name.c_str());
          continue;
        }
        arm.movements.push_back(std::move(*mv));
      }
    }
    out.push_back(std::move(arm));
  }
  return out;
}

}  // namespace orv::engine
