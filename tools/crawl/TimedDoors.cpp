#include "crawl/TimedDoors.h"

#include "app/common/ClientConstants.h"
#include "app/props/worldbossbaseprop.h"
#include "app/uitab/maincity/view/buildInformation.h"

namespace orv::crawl {
namespace {

int secondOfDay(const app::props::WorldBossClock& c) { return c.h * 3600 + c.m * 60 + c.s; }

// The city building that opens the feature `buildId`, or none.
const app::BuildInfo* buildingOf(int buildId) {
  for (const app::BuildInfo& b : app::buildInformation())
    if (b.BuildID == buildId) return &b;
  return nullptr;
}

}  // namespace

std::set<std::string> timedCityDoors() {
  std::set<std::string> doors;
  // The table's unused windows read 00:00 to 00:00: no window at all.
  bool timed = false;
  for (const auto& [from, to] : app::props::worldbossbaseprop().getProp().windows)
    if (secondOfDay(from) != secondOfDay(to)) timed = true;
  if (timed)
    if (const auto* b = buildingOf(app::WORLD_BOSS_OPEN)) doors.insert(b->name);
  return doors;
}

}  // namespace orv::crawl
