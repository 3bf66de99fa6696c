/*
 * Finds, creates and stamps the player's progress rows, kept by activity type under ActInfo.ActLst
 * in the ActIf section, and pays the rewards of table rows. Lookups through progressOf leave the
 * record as it is and give null where a level is missing, while progressFor builds the missing
 * levels. A run is told by its StartTime, copied into the row as ActStartT. Stamping keeps the old
 * entries, so a caller that counts per run must compare ActStartT before it calls progressFor.
 */
#include "world/handlers/ActivityState.h"

#include <algorithm>

#include "app/common/LuaDefine.h"
#include "app/common/ClientConstants.h"
#include "world/handlers/HeroReward.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

const json* ActivityTable::firstOfType(int64_t type) const {
  for (const json& r : rows)
    if (wholeAt(r, "ActType") == type) return &r;
  return nullptr;
}

bool activityRunsAt(const json& row, int64_t now) {
  if (wholeAt(row, "ActKind") == app::luaDefine::KIND_FOREVER) return true;
  // Both ends count: with StartTime 100 and EndTime 200 the activity still runs at 200 and is over
  // at 201.
  return now >= wholeAt(row, "StartTime") && now <= wholeAt(row, "EndTime");
}

json& progressList(PlayerRecord& p) {
  json& act = p.edit("ActIf");
  json& info = act["ActInfo"];
  if (!info.is_object()) info = json::object();
  json& list = info["ActLst"];
  if (!list.is_array()) list = json::array();
  return list;
}

const json* progressOf(const PlayerRecord& p, int64_t type) {
  const json* act = p.section("ActIf");
  if (!act || !act->is_object() || !act->contains("ActInfo") || !act->at("ActInfo").is_object()) return nullptr;
  const json& info = act->at("ActInfo");
  if (!info.contains("ActLst") || !info["ActLst"].is_array()) return nullptr;
  for (const json& r : info["ActLst"])
    if (r.is_object() && wholeAt(r, "ActType") == type) return &r;
  return nullptr;
}

// Leaves the entries of IdxLst and the other fields of ActCond alone, so a row of start 100
// stamped with 200 still holds its old counts. All four keys read from `first` must exist, since
// indexing a const json cannot add a missing one.
void stampRun(json& progress, const json& first) {
  progress["ActID"] = first["ActID"];
  progress["ActType"] = first["ActType"];
  progress["ActStartT"] = first["StartTime"];
  if (!progress.contains("ActCond") || !progress["ActCond"].is_object()) progress["ActCond"] = json::object();
  progress["ActCond"]["ActKind"] = first["ActKind"];
  if (!progress.contains("IdxLst") || !progress["IdxLst"].is_array()) progress["IdxLst"] = json::array();
}

json& progressFor(PlayerRecord& p, const json& first) {
  const int64_t type = wholeAt(first, "ActType");
  json& list = progressList(p);
  auto it = std::find_if(list.begin(), list.end(), [&](const json& r) { return r.is_object() && wholeAt(r, "ActType") == type; });
  if (it == list.end()) {
    list.push_back(json::object());
    // push_back may move the array's elements, so the iterator is taken anew.
    it = list.end() - 1;
  }
  stampRun(*it, first);
  return *it;
}

const json* claimedEntries(const PlayerRecord& p, int64_t type) {
  const json* prog = progressOf(p, type);
  if (!prog || !prog->contains("IdxLst") || !prog->at("IdxLst").is_array()) return nullptr;
  return &prog->at("IdxLst");
}

const json& rowRewards(const json& row) {
  static const json kNone = json::array();
  auto enc = row.find("EncIf");
  if (enc == row.end() || !enc->is_object()) return kNone;
  auto info = enc->find("EncInfo");
  return info != enc->end() && info->is_array() ? *info : kNone;
}

bool rowRewardsPayable(const json& row) {
  for (const json& e : rowRewards(row)) {
    const int64_t kind = wholeAt(e, "ID");
    if (kind == app::ERK_Hero ? !heroPayable(wholeAt(e, "Param2")) : !rewardKindPaid(static_cast<int>(kind)))
      return false;
  }
  return true;
}

// A reward whose payment gives no record is skipped, so the list can be shorter than the row's.
json payRowRewards(PlayerRecord& p, const json& row) {
  json granted = json::array();
  for (const json& e : rowRewards(row)) {
    const int kind = static_cast<int>(wholeAt(e, "ID"));
    if (kind == app::ERK_Hero) {
      if (auto hero = payHero(p, wholeAt(e, "Param2"))) granted.push_back(std::move(*hero));
    } else if (auto rec = payReward(p, kind, wholeAt(e, "Param1"), wholeAt(e, "Param2"))) {
      granted.push_back({{"GoodType", kGrantedOther}, {"GoodsIf", {{"GoodsIf", std::move(*rec)}}}});
    }
  }
  return granted;
}

int64_t playerWhole(const PlayerRecord& p, const char* key) {
  const json* player = p.section("PlayerIf");
  return player ? wholeAt(*player, key) : 0;
}

}  // namespace orv::devserver::world
