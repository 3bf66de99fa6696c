// Checked reads of the run's records and their record form.
#include <nlohmann/json.hpp>

#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "base/Log.h"

namespace orv::app {

namespace {
constexpr double kMaxTowerHp = 1e15;
// A longer list is dropped as a whole, not cut to this length.
constexpr std::size_t kMaxTowerRecords = 200;
}  // namespace

std::optional<UnitHpMp> readTowerHpMp(const nlohmann::json& record, const char* what) {
  if (!record.is_object()) {
    logError("%s: a health record that is no record is skipped", what);
    return std::nullopt;
  }
  ServerFieldReader r(what);
  auto idx = r.whole(record, "Idx", 0, INT32_MAX);
  auto cur = r.number(record, "CurHP", 0, kMaxTowerHp);
  auto mp = r.number(record, "MP", 0, kMaxTowerHp);
  auto max = r.number(record, "MaxHP", 0, kMaxTowerHp);
  // 2^53 is the limit up to which a double holds every whole number exactly.
  auto hire = r.whole(record, "HirePID", 0, int64_t{1} << 53);
  if (!idx.present()) r.fault("Idx", "missing: the record is skipped");
  else if (!cur.present()) r.fault("CurHP", "missing: the record is skipped");
  // Logged before the return below, so a skipped record still reports its faults.
  r.logFaults();
  // Without its unit or its health a record tells nothing.
  if (!idx.present() || !cur.present()) return std::nullopt;
  UnitHpMp h;
  h.Idx = static_cast<int>(*idx.value);
  h.CurHP = *cur.value;
  // A missing MP becomes 0, but MaxHP and HirePID stay unset so that readers can tell a missing
  // value from 0.
  h.MP = mp.valueOr(0);
  h.MaxHP = max.value;
  h.HirePID = hire.value;
  return h;
}

std::vector<UnitHpMp> readTowerHpMpList(const nlohmann::json* list, const char* what) {
  std::vector<UnitHpMp> out;
  // No list at all is an ordinary empty result and is not logged, unlike a value of the wrong
  // type.
  if (!list || list->is_null()) return out;
  if (!list->is_array()) {
    logError("%s: not a list, read as empty", what);
    return out;
  }
  if (list->size() > kMaxTowerRecords) {
    logError("%s: %zu records are too many, read as empty", what, list->size());
    return out;
  }
  out.reserve(list->size());
  // A bad record drops only itself, so the result can be shorter than the list; find a unit by its
  // Idx, not by its position.
  for (const auto& e : *list)
    if (auto h = readTowerHpMp(e, what)) out.push_back(*h);
  return out;
}

nlohmann::json towerHpMpJson(const UnitHpMp& h) {
  // Uses the keys readTowerHpMp reads, so the output can be read back; the two optional fields are
  // written only when set.
  nlohmann::json j{{"Idx", h.Idx}, {"CurHP", h.CurHP}, {"MP", h.MP}};
  if (h.MaxHP) j["MaxHP"] = *h.MaxHP;
  if (h.HirePID) j["HirePID"] = *h.HirePID;
  return j;
}

nlohmann::json TowerTeamInfo::toJson() const {
  nlohmann::json j = nlohmann::json::object();
  if (MID) j["MID"] = *MID;
  if (Nickname) j["Nickname"] = *Nickname;
  if (Lvl) j["Lvl"] = *Lvl;
  if (Name_CN) j["Name_CN"] = *Name_CN;
  nlohmann::json fmt = nlohmann::json::array();
  for (const TowerTeamMember& m : Fmt) {
    // Starts from the entry's other fields and then overwrites the known ones, so the member's
    // values win where both have a key.
    nlohmann::json e = m.extra.is_object() ? m.extra : nlohmann::json::object();
    e["HeroID"] = m.HeroID;
    if (m.monsterID) e["monsterID"] = *m.monsterID;
    if (m.Lvl) e["Lvl"] = *m.Lvl;
    if (m.Color) e["Color"] = *m.Color;
    if (m.Star) e["Star"] = *m.Star;
    e["MaxHP"] = m.MaxHP;
    e["CurHP"] = m.CurHP;
    e["MP"] = m.MP;
    // Written only for bosses; readers must take a missing key as false.
    if (m.isBoss) e["isBoss"] = true;
    fmt.push_back(std::move(e));
  }
  // Fmt is written even when it is empty, unlike the leader's fields.
  j["Fmt"] = std::move(fmt);
  return j;
}

}  // namespace orv::app
