#include "app/uitab/common/actorIcon/ColorFrame.h"

#include <cstddef>
#include <set>
#include <string>

#include "app/props/herocolorprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int64_t kTier = 10;  // a colour code is its tier x 10 + its plus steps

std::set<int64_t>& loggedColours() {
  static std::set<int64_t> logged;
  return logged;
}

// The table's colour codes and the plain frame's 0, gathered once per table
// content (a resource update reloads the table): icons are made by the
// hundred, and the table has a row per hero and colour.
const std::set<int64_t>& frameCodes() {
  static std::string version;
  static std::size_t rows = 0;
  static std::set<int64_t> codes;
  const auto& table = props::herocolorprop();
  if (codes.empty() || version != table.contentVersion() || rows != table.rowCount()) {
    codes = {0};
    for (const auto& row : table.rows()) codes.insert(row.Color);
    version = table.contentVersion();
    rows = table.rowCount();
  }
  return codes;
}

}  // namespace

int64_t colorFrameCode(int64_t color) {
  const std::set<int64_t>& codes = frameCodes();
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
