/*
 * Answers questions about the current climb-tower run from ClimbTowerM: the heroes' health, how
 * many can still fight, the hired hero's last health and the floor. Health changed during the run
 * takes precedence over the server section. Both kinds of health record go through healthOf.
 */
#include "app/models/TowerRunReads.h"

#include <nlohmann/json.hpp>

#include "app/models/HeroM.h"
#include "app/models/ServerFields.h"
#include "app/models/StandInModels.h"

namespace orv::app::towerRun {

namespace {

constexpr double kMaxTowerHp = 1e15;
constexpr int64_t kMaxFloor = 1000;

// Only CurHP is required. MP stays empty when absent, which keeps it distinct from 0.
std::optional<TowerHealth> healthOf(const nlohmann::json& e, const char* what) {
  if (!e.is_object()) return std::nullopt;
  ServerFieldReader r(what);
  TowerHealth h;
  h.Idx = r.whole(e, "Idx", 0, int64_t{1} << 40).valueOr(0);
  auto cur = r.number(e, "CurHP", 0, kMaxTowerHp);
  h.MaxHP = r.number(e, "MaxHP", 0, kMaxTowerHp).valueOr(0);
  h.MP = r.number(e, "MP", 0, kMaxTowerHp).value;
  h.HirePID = r.whole(e, "HirePID", 0, int64_t{1} << 53).valueOr(0);
  r.logFaults();
  // A record whose health cannot be read tells nothing about the hero.
  if (!cur.present()) return std::nullopt;
  h.CurHP = *cur.value;
  return h;
}

const nlohmann::json* recordField(const char* key) {
  if (!ClimbTowerM || !ClimbTowerM->section() || !ClimbTowerM->section()->is_object()) return nullptr;
  auto it = ClimbTowerM->section()->find(key);
  return it == ClimbTowerM->section()->end() ? nullptr : &*it;
}

}  // namespace

// A changed list replaces the section's entirely: a hero missing from it is not looked up in the
// section.
std::optional<TowerHealth> getHeroIfByID(int heroId) {
  if (!ClimbTowerM) return std::nullopt;
  const auto& changed = ClimbTowerM->fight().heroInfoByChange;
  const nlohmann::json* list = changed ? &*changed : recordField("HeroIf");
  if (!list || !list->is_array()) return std::nullopt;
  for (const auto& e : *list) {
    if (!e.is_object()) continue;
    auto idx = e.find("Idx");
    if (idx == e.end() || !idx->is_number_integer() || idx->get<int64_t>() != heroId) continue;
    return healthOf(e, "tower hero health");
  }
  return std::nullopt;
}

int getLiveHeroNum() {
  if (!HeroM) return 0;
  int live = 0;
  for (const auto& [id, hero] : HeroM->getHeroLst()) {
    if (!hero) continue;
    const auto h = getHeroIfByID(id);
    // A hero without a readable record counts as live. Of five heroes, with one at 0 and one at
    // 300, four are live.
    if (!h || h->CurHP != 0) ++live;
  }
  return live;
}

const nlohmann::json* getMcryIf() { return ClimbTowerM ? ClimbTowerM->getMcryIf() : nullptr; }

std::optional<TowerHealth> getMcryLastHM() {
  if (!ClimbTowerM || !ClimbTowerM->fight().mcryLastHM) return std::nullopt;
  auto h = healthOf(*ClimbTowerM->fight().mcryLastHM, "tower mercenary health");
  // This MP value marks a mercenary that has not fought, so there is no last health to report.
  if (!h || (h->MP && *h->MP == kNotFoughtMp)) return std::nullopt;
  if (h->MaxHP == 0) h->MaxHP = 1;
  return h;
}

int getLstChlgLyr() {
  // Also guarantees that the section exists for the read below. Floor 0 and an unreadable floor
  // give 1 as well.
  if (!recordField("CurLayer")) return 1;
  ServerFieldReader r("tower floor");
  const int64_t f = r.whole(*ClimbTowerM->section(), "CurLayer", 0, kMaxFloor).valueOr(1);
  r.logFaults();
  return f == 0 ? 1 : static_cast<int>(f);
}

}  // namespace orv::app::towerRun
