#include "app/uitab/common/actorIcon/ColorFrame.h"

#include <set>

#include "app/props/herocolorprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int64_t kTier = 10;  // a colour code is its tier x 10 + its plus steps

std::set<int64_t>& loggedColours() {
  static std::set<int64_t> logged;
  return logged;
}

}  // namespace

int64_t colorFrameCode(int64_t color) {
  std::set<int64_t> codes{0};
  for (const auto& row : props::herocolorprop().rows()) codes.insert(row.Color);
  if (codes.count(color)) return color;
  // The nearest code below, in the colour's own tier when it has one there.
  int64_t best = 0;
  for (int64_t code : codes)
    if (code <= color) best = code;
  for (int64_t code : codes)
    if (code <= color && color >= 0 && code / kTier == color / kTier) best = code;
  if (loggedColours().insert(color).second)
    logInfo("colour %lld has no frame of its own; the frame of %lld is drawn", static_cast<long long>(color),
            static_cast<long long>(best));
  return best;
}

std::string colorFramePath(int64_t color) { return kColorFrameDir + std::to_string(colorFrameCode(color)) + ".png"; }

}  // namespace orv::app
