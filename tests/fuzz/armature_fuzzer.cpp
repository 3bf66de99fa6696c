// Skeletal animation descriptions from any text. What the parser accepts
// keeps its promises (parents before children, tracks sorted and inside the
// movement, events sorted), and every track gives a pose and a display at
// any playhead, before, inside and after the movement.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "engine/armature/ArmatureDataParser.h"

namespace {
constexpr size_t kMaxInput = 256 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = orv::engine::parseArmatureFile(text, "res/fuzz/fuzz.xml");
  if (!parsed) return 0;
  for (const auto& a : *parsed) {
    FUZZ_CHECK(a.secondsPerFrame > 0 && std::isfinite(a.secondsPerFrame));
    for (size_t i = 0; i < a.bones.size(); ++i) {
      const auto& b = a.bones[i];
      FUZZ_CHECK(b.parentIndex < static_cast<int>(i));
      FUZZ_CHECK(b.display >= -1 && b.display < static_cast<int>(std::max<size_t>(b.displays.size(), 1)));
      FUZZ_CHECK(a.findBone(b.name) == static_cast<int>(i));
    }
    for (const auto& m : a.movements) {
      FUZZ_CHECK(m.frames >= 1);
      FUZZ_CHECK(a.findMovement(m.name) != nullptr);
      for (size_t i = 1; i < m.events.size(); ++i) FUZZ_CHECK(m.events[i - 1].frame <= m.events[i].frame);
      for (const auto& [bone, track] : m.tracks) {
        FUZZ_CHECK(a.findBone(bone) >= 0);
        FUZZ_CHECK(!track.keys.empty());
        for (size_t i = 0; i < track.keys.size(); ++i) {
          FUZZ_CHECK(track.keys[i].frame >= 0 && track.keys[i].frame <= m.frames);
          if (i > 0) FUZZ_CHECK(track.keys[i - 1].frame <= track.keys[i].frame);
        }
        const double at[] = {-1, 0, 0.5, m.frames / 3.0, m.frames - 0.25, static_cast<double>(m.frames),
                             m.frames + 7.0, std::nan(""), 1e300};
        for (double f : at) {
          (void)track.poseAt(f);
          (void)track.displayAt(f);
        }
      }
    }
  }
  return 0;
}
