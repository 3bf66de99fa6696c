#include "crawl/TimedDoors.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/props/evilbaseprop.h"
#include "app/props/worldbossbaseprop.h"
#include "app/uitab/evil/EvilCityEntry.h"
#include "app/uitab/maincity/view/buildInformation.h"

namespace orv::crawl {
namespace {

int64_t secondOfDay(const app::props::WorldBossClock& c) { return int64_t{c.h} * 3600 + c.m * 60 + c.s; }

// The longest of the world boss's daily windows in seconds; 0 when none has
// a length (the table's unused windows read 00:00 to 00:00). A window that
// ends after midnight runs into the next day.
int64_t longestBossWindow() {
  int64_t longest = 0;
  for (const auto& [from, to] : app::props::worldbossbaseprop().getProp().windows) {
    const int64_t start = secondOfDay(from), end = secondOfDay(to);
    if (start != end) longest = std::max(longest, end > start ? end - start : end + 86400 - start);
  }
  return longest;
}

// The city building that opens the feature `buildId`, or none.
const app::BuildInfo* buildingOf(int buildId) {
  for (const app::BuildInfo& b : app::buildInformation())
    if (b.BuildID == buildId) return &b;
  return nullptr;
}

}  // namespace

std::vector<std::string> timedCityDoors() {
  std::vector<std::pair<int64_t, std::string>> doors;
  if (const int64_t window = longestBossWindow(); window > 0)
    if (const auto* b = buildingOf(app::WORLD_BOSS_OPEN)) doors.emplace_back(window, b->name);
  if (const int64_t stay = app::props::evilbaseprop().getProp().EvilStayTime; stay > 0)
    doors.emplace_back(stay, app::evilUi::EvilCityEntry::kName);
  std::stable_sort(doors.begin(), doors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& [seconds, name] : doors) names.push_back(std::move(name));
  return names;
}

}  // namespace orv::crawl
