/*
 * Maps a counted star or a grid number to its name and colour through clamped table lookups, and
 * cuts a bag count down to a short text by whole division.
 */
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateText.h"

#include <algorithm>
#include <array>

#include "app/common/LangM.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::resonate {

namespace {

constexpr std::array<const char*, 10> kRsStarNames = {"一星",     "二星",     "三星",     "四星",     "五星",
                                                    "觉醒一阶", "觉醒二阶", "觉醒三阶", "觉醒四阶", "觉醒五阶"};
// Shares its index with the names above, so the two tables and the bounds in rsStarIndex have to
// change together.
constexpr std::array<engine::Color3B, 10> kRsStarColours = {kWhite, kGreen, kCyan,    kMagenta, kYellow,
                                                          kGreen, kCyan,  kMagenta, kYellow,  kRed};
constexpr int64_t kRsShortFrom = 100000;

// Clamps before subtracting, so star 0 reads entry 0 and star 11 reads entry 9; star 6 gives index
// 5, the first awakened rank.
size_t rsStarIndex(int realStar) { return static_cast<size_t>(std::clamp(realStar, 1, 10) - 1); }

}  // namespace

std::string starName(int realStar) { return getLangTxt(kRsStarNames[rsStarIndex(realStar)]); }

engine::Color3B starColour(int realStar) { return kRsStarColours[rsStarIndex(realStar)]; }

engine::Color3B gridColour(int grid) {
  constexpr std::array<engine::Color3B, 4> colours = {kWhite, kGreen, kCyan, kMagenta};
  return colours[static_cast<size_t>(std::clamp(grid, 1, 4) - 1)];
}

std::string shortCount(int64_t count) {
  if (count < kRsShortFrom) return std::to_string(count);
  // The remainder is dropped, not rounded: 129999 becomes "129K" here and "12万" below.
  if (buildLanguageIs("en")) return std::to_string(count / 1000) + "K";
  return std::to_string(count / 10000) + getLangTxt("万");
}

}  // namespace orv::app::resonate
