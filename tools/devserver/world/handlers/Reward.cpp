/*
 * Adds an amount to one total in a player's record and answers with the new total. payReward first
 * clamps the amount, then advances the tasks that count coins or goods, and last switches on the
 * kind to find the total to raise. Kinds that need no step of their own share one table, which
 * rewardKindPaid reads too.
 */
#include "world/handlers/Reward.h"

#include <algorithm>
#include <map>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/handlers/TeamLevel.h"
#include "world/handlers/TaskLines.h"

namespace orv::devserver::world {

using nlohmann::json;

namespace {
// Stays under 2^53, so a total remains exact even for a reader that holds numbers as doubles.
constexpr int64_t kMaxTotal = 1'000'000'000'000'000;

const std::map<int, const char*>& rewardFields() {
  static const std::map<int, const char*> kFields = {
      {app::ERK_TqMedal, "TqMedal"},       {app::ERK_FWMedal, "FWMedal"}, {app::ERK_SunMoney, "SunMoney"},
      {app::ERK_MagicStone, "MagicStone"}, {app::ERK_VipExp, "VipExp"},   {app::ERK_UnionMedal, "UnionMedal"},
      {app::ERK_HeroChip, "HeroChip"},     {app::ERK_BSoul, "BSoul"},     {app::ERK_AlCoin, "AlCoin"},
      {app::ERK_SkyCoin, "SkyCoin"}};
  return kFields;
}
}  // namespace

// Outside the run from ERK_Coin to ERK_Exp a kind counts only when rewardFields names it, so a row
// added there is reported here and paid by payReward's default branch.
bool rewardKindPaid(int kind) {
  return (kind >= app::ERK_Coin && kind <= app::ERK_Exp) || rewardFields().count(kind) > 0;
}

int64_t wholeAt(const json& rec, const char* key) { return wholeAt(&rec, key, 0); }

// A null pointer, or a value that is no object, gives the fallback too.
int64_t wholeAt(const json* rec, const char* key, int64_t fallback) {
  if (!rec || !rec->is_object()) return fallback;
  auto it = rec->find(key);
  return it == rec->end() ? fallback : platform::intValue(*it).value_or(fallback);
}

std::optional<json> payReward(PlayerRecord& p, int kind, int64_t amount, int64_t param2) {
  // A negative amount from a table or fixture takes nothing away.
  amount = std::clamp<int64_t>(amount, 0, kMaxTotal);
  // Subtracts before comparing, so the sum can't pass the cap: with 999,999,999,999,990 held and
  // 20 paid, the limit is 999,999,999,999,980 and the total becomes kMaxTotal.
  auto add = [&](json& where, const char* key) {
    const int64_t now = wholeAt(where, key);
    const int64_t total = now > kMaxTotal - amount ? kMaxTotal : now + amount;
    where[key] = total;
    return total;
  };
  // Coins and goods earned any way count for the tasks that ask for them.
  if (kind == app::ERK_Coin) tasks::advance(p, app::luaDefine::ETT_GetCoinAnyWay, amount);
  if (kind == app::ERK_Item)
    tasks::advance(p, app::luaDefine::ETT_GetGoodsAnyWay, amount,
                   [param2](const app::props::TaskRow& row) { return row.Target_Param1 == param2; });
  const std::map<int, const char*>& kFields = rewardFields();
  json& player = p.edit("PlayerIf");
  switch (kind) {
    case app::ERK_Coin: return json{{"ID", kind}, {"CurValue", add(player, "Coin")}, {"Param2", 0}, {"Param3", 0}};
    case app::ERK_Gold: return json{{"ID", kind}, {"CurValue", add(player, "Gold")}, {"Param2", 0}, {"Param3", 0}};
    case app::ERK_Exp: {
      // The team's experience raises its level; the record names the level
      // it leaves the team at, as the client's reward record reads it.
      addTeamExp(p, amount);
      const json& info = *p.section("PlayerIf");
      return json{{"ID", kind}, {"CurValue", wholeAt(info, "Exp")}, {"Param2", 0}, {"Param3", teamLevel(p)}};
    }
    case app::ERK_Vit: {
      json& vit = player["VitIf"];
      if (!vit.is_object()) vit = json::object();
      const int64_t total = add(vit, "CurVit");
      return json{{"ID", kind}, {"CurValue", total}, {"Param2", wholeAt(vit, "RefrCD")}, {"Param3", 0}};
    }
    case app::ERK_Item: {
      json& bag = p.edit("BagIf");
      json& goods = bag["GoodsLst"];
      if (!goods.is_array()) goods = json::array();
      auto it = std::find_if(goods.begin(), goods.end(), [&](const json& g) { return wholeAt(g, "ID") == param2; });
      if (it == goods.end()) {
        // Starts at 0 so that add below makes the first total; push_back may move the array, so
        // the iterator is taken anew.
        goods.push_back({{"ID", param2}, {"Num", 0}});
        it = goods.end() - 1;
      }
      const int64_t total = add(*it, "Num");
      // Counts the entries of the list, not the pieces held: 5 of one ID and 3 of another give 2.
      bag["Num"] = goods.size();
      return json{{"ID", kind}, {"CurValue", total}, {"Param2", param2}, {"Param3", 0}};
    }
    default:
      if (auto f = kFields.find(kind); f != kFields.end())
        return json{{"ID", kind}, {"CurValue", add(player, f->second)}, {"Param2", 0}, {"Param3", 0}};
      return std::nullopt;
  }
}

}  // namespace orv::devserver::world
