// The discount sale and the rows other players or the calendar unlock.
#include <algorithm>
#include <string>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/handlers/ActivityPanels.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace ld = orv::app::luaDefine;

constexpr int64_t kShopDay = 86400;

// A whole-number target of a row (0 when absent; nothing when it is no
// whole number in range).
std::optional<int64_t> shopTarget(const json& row, const char* key) {
  auto it = row.find(key);
  return it == row.end() ? std::optional<int64_t>(0) : platform::intValue(*it, 0, INT32_MAX);
}

// A group's count when it belongs to the run of `row`, else 0.
int64_t countOfRun(const json* rec, const char* key, const json& row) {
  if (!rec || !rec->is_object() || wholeAt(*rec, "ActStartT") != wholeAt(row, "StartTime")) return 0;
  return std::max<int64_t>(wholeAt(*rec, key), 0);
}

// The progress row of `first`'s type when it belongs to its run.
const json* progressOfRun(const PlayerRecord& p, const json& first) {
  const json* prog = progressOf(p, wholeAt(first, "ActType"));
  return prog && wholeAt(*prog, "ActStartT") == wholeAt(first, "StartTime") ? prog : nullptr;
}

}  // namespace

std::optional<bool> groupOrDayRowReached(const PlayerRecord& p, const json& row, int64_t position, int64_t now,
                                         int zoneHours) {
  const double target = platform::numberValue(row.value("Target_P1", json(0))).value_or(0);
  switch (wholeAt(row, "ActType")) {
    case ld::ACT_Groupbuy_AllPeople:
      return static_cast<double>(countOfRun(p.section("ActIf"), "CRecPNum", row)) >= target;
    case ld::ACT_Groupbuy_Union:
      // Without a union record (this world keeps no unions) the total is 0.
      return static_cast<double>(countOfRun(p.section("UnionIf"), "LJRecGold", row)) >= target;
    case ld::ACT_Login_Enc: {
      // Row n belongs to the nth server day of the run; only today's pays.
      const int64_t day = dayStart(wholeAt(row, "StartTime"), zoneHours) + (position - 1) * kShopDay;
      return position >= 1 && day <= wholeAt(row, "EndTime") && day == dayStart(now, zoneHours);
    }
    default: return std::nullopt;
  }
}

void buyDiscountRow(Exchange& ex, const json& row, const json& first) {
  const auto price = shopTarget(row, "Target_P1"), vip = shopTarget(row, "Target_P2"),
             limit = shopTarget(row, "Target_P3");
  if (!price || !vip || !limit || *limit <= 0 || !rowRewardsPayable(row)) {
    say("activity " + std::to_string(wholeAt(row, "ActID")) + " row " + std::to_string(wholeAt(row, "Idx")) +
        ": no sale terms this world reads; refused with ErrCode " + std::to_string(kErrActNotHere));
    ex.refuse(kErrActNotHere);
    return;
  }
  PlayerRecord& p = ex.player();
  const int64_t idx = wholeAt(row, "Idx");
  int64_t bought = 0;
  if (const json* prog = progressOfRun(p, first); prog && prog->contains("IdxLst") && prog->at("IdxLst").is_array())
    for (const json& e : prog->at("IdxLst"))
      if (wholeAt(e, "Idx") == idx) bought += std::max<int64_t>(wholeAt(e, "Num"), 0);
  const int64_t gold = playerWhole(p, "Gold");
  const int refusal = bought >= *limit                  ? kErrActUsedUp
                      : playerWhole(p, "VipLvl") < *vip ? kErrActVipShort
                      : gold < *price                   ? kErrActGoldShort
                                                        : 0;
  if (refusal) {
    ex.refuse(refusal);
    return;
  }
  const bool earlierRun = progressOf(p, wholeAt(first, "ActType")) && !progressOfRun(p, first);
  p.edit("PlayerIf")["Gold"] = gold - *price;
  const json granted = payRowRewards(p, row);
  json& prog = progressFor(p, first);
  if (earlierRun) prog["IdxLst"] = json::array();  // the purchases of an earlier run go
  json& list = prog["IdxLst"];
  auto entry = std::find_if(list.begin(), list.end(), [&](const json& e) { return wholeAt(e, "Idx") == idx; });
  if (entry == list.end()) {
    list.push_back({{"Idx", idx}, {"Num", 0}});
    entry = list.end() - 1;
  }
  (*entry)["Num"] = bought + 1;
  ex.reply({{"ActLst", json::array({prog})},
            {"EncLst", {{"EncNum", granted.size()}, {"EncInfo", granted}}},
            {"CurGold", playerWhole(p, "Gold")}});
}

}  // namespace orv::devserver::world
