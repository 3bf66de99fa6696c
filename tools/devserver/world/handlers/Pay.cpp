/*
 * Adds a reward to the place in a player's record that its kind selects, and does the server-zone
 * calendar arithmetic for callers that think in days and months. A reward goes to the VitIf
 * object, to a bag entry or to a plain total in PlayerIf, and all three share one capped addition.
 * The calendar functions shift the epoch second by the zone's hours first, so the host's own time
 * zone plays no part.
 */
#include "world/handlers/Pay.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "platform/JsonFields.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kPayMaxTotal = 1'000'000'000'000'000;
constexpr int kPayCoin = 1, kPayGold = 2, kPayVit = 3, kPayItem = 4, kPayExp = 5;

int64_t payNumberAt(const json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it).value_or(0);
}

}  // namespace

std::optional<json> payReward(PlayerRecord& p, int kind, int64_t amount, int64_t goodsId) {
  // A negative amount becomes 0, so a reward can't lower a total.
  amount = std::clamp<int64_t>(amount, 0, kPayMaxTotal);
  auto add = [&](json& where, const char* key) {
    const int64_t now = payNumberAt(where, key);
    // The cap is tested by subtraction, so no sum above it is formed: with now at the cap and
    // amount 5, now > cap - 5 holds and the total stays at the cap.
    const int64_t total = now > kPayMaxTotal - amount ? kPayMaxTotal : now + amount;
    where[key] = total;
    return total;
  };
  static const std::map<int, const char*> kFields = {{kPayCoin, "Coin"},     {kPayGold, "Gold"},      {kPayExp, "Exp"},
                                                     {7, "TqMedal"},      {8, "FWMedal"},       {9, "SunMoney"},
                                                     {10, "MagicStone"},  {11, "VipExp"},       {13, "UnionMedal"},
                                                     {14, "HeroChip"},    {16, "BSoul"},        {17, "AlCoin"},
                                                     {18, "SkyCoin"}};
  if (kind == kPayVit) {
    json& vit = p.edit("PlayerIf")["VitIf"];
    if (!vit.is_object()) vit = json::object();
    const int64_t total = add(vit, "CurVit");
    return json{{"ID", kind}, {"CurValue", total}, {"Param2", payNumberAt(vit, "RefrCD")}, {"Param3", 0}};
  }
  if (kind == kPayItem) {
    json& bag = p.edit("BagIf");
    json& goods = bag["GoodsLst"];
    if (!goods.is_array()) goods = json::array();
    auto it = std::find_if(goods.begin(), goods.end(), [&](const json& g) { return payNumberAt(g, "ID") == goodsId; });
    if (it == goods.end()) {
      goods.push_back({{"ID", goodsId}, {"Num", 0}});
      // push_back may move the array's storage, so the iterator is taken afresh.
      it = goods.end() - 1;
    }
    const int64_t total = add(*it, "Num");
    // The bag's Num counts its distinct entries, not the pieces in them.
    bag["Num"] = goods.size();
    return json{{"ID", kind}, {"CurValue", total}, {"Param2", goodsId}, {"Param3", 0}};
  }
  // The kind is looked up before p.edit, so an unknown kind leaves the record untouched.
  if (auto f = kFields.find(kind); f != kFields.end())
    return json{{"ID", kind}, {"CurValue", add(p.edit("PlayerIf"), f->second)}, {"Param2", 0}, {"Param3", 0}};
  return std::nullopt;
}

ZoneDate zoneDate(int64_t epochSecs, int zoneHours) {
  const std::time_t local = static_cast<std::time_t>(epochSecs + static_cast<int64_t>(zoneHours) * 3600);
  std::tm tm{};
  gmtime_r(&local, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int64_t dayStart(int64_t epochSecs, int zoneHours) {
  const int64_t local = epochSecs + static_cast<int64_t>(zoneHours) * 3600;
  // Rounds down before 1970 too: local -1 gives -((1 + 86399) / 86400) = -1, where plain division
  // would give day 0.
  const int64_t day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
  return day * 86400 - static_cast<int64_t>(zoneHours) * 3600;
}

int64_t monthStart(int64_t epochSecs, int zoneHours) {
  const ZoneDate d = zoneDate(epochSecs, zoneHours);
  // Going back whole days is exact because the zone is a fixed offset: on the 15th, 14 days are
  // taken off.
  return dayStart(epochSecs, zoneHours) - static_cast<int64_t>(d.day - 1) * 86400;
}

}  // namespace orv::devserver::world
