/*
 * Turns a mode's own record of a hero into one LineupHealth: the climb tower gives a typed record,
 * the mine robbery a JSON object, and both pass through sound() on the way out. An unset result
 * means the mode has no bars, while a default one means a full bar.
 */
#include "app/uitab/lineup/upHero/lineupHealth.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"

namespace orv::app {
namespace {

// NaN and infinity count as missing too, so the caller's value_or supplies the default.
std::optional<double> numberAt(const nlohmann::json& rec, const char* key) {
  if (!rec.is_object()) return std::nullopt;
  auto it = rec.find(key);
  if (it == rec.end() || !it->is_number()) return std::nullopt;
  double v = it->get<double>();
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A full bar for a maximum that would divide by nothing.
LineupHealth sound(LineupHealth h) {
  // Written as a negation so that a NaN maximum also becomes 1.
  if (!(h.maxHp > 0)) h.maxHp = 1;
  if (h.hp < 0) h.hp = 0;
  if (h.mp < 0) h.mp = 0;
  return h;
}

}  // namespace

bool lineupCarriesHealth(int mode) { return mode == LINEUP_TYPE_CLIMBTOWER || mode == FMT_ROB_MINE_INS; }

std::optional<LineupHealth> lineupHealthOf(int mode, int heroId, bool hired) {
  if (mode == LINEUP_TYPE_CLIMBTOWER) {
    if (!ClimbTowerM) return LineupHealth{};
    std::optional<UnitHpMp> rec;
    if (!hired) {
      if (const UnitHpMp* h = ClimbTowerM->getHeroIfByID(heroId)) rec = *h;
    } else if (ClimbTowerM->getMcryFlag() == 1) {
      // A hired hero's record is not looked up by heroId; with any other flag rec stays empty and
      // reads as full health.
      rec = ClimbTowerM->getMcryLastHM();
    }
    if (!rec) return LineupHealth{};
    return sound({rec->CurHP, rec->MaxHP.value_or(0), rec->MP});
  }
  if (mode == FMT_ROB_MINE_INS) {
    const nlohmann::json* rec = mineM ? mineM->getHeroIfByID(heroId) : nullptr;
    if (!rec) return LineupHealth{};
    return sound(
        {numberAt(*rec, "CurHP").value_or(1), numberAt(*rec, "MaxHP").value_or(1), numberAt(*rec, "MP").value_or(0)});
  }
  return std::nullopt;
}

}  // namespace orv::app
