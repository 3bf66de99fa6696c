/*
 * Prepares a player's shop record in two ways: seeding turns a section with relative times into
 * live state, and drawing supplies the cells for a refresh. Seeding shifts the times by now, puts
 * the player in wherever the id is -1, and moves the Server record into the notes that MysteryShop
 * reads and addRecord extends. Drawing filters a goods pool by price, shuffles it and fills the
 * empty cells from its front. The cells use the field names that MysteryShop::price reads, so a
 * renamed field must change in both places.
 */
#include "world/handlers/MysteryShopFixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/props/goodsprop.h"
#include "app/props/shopkindprop.h"
#include "world/handlers/MysteryShopState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

namespace {

constexpr int64_t kShopSelfId = -1;

struct ShopStock {
  int64_t id;
  int64_t num;
};

// Coin goods (equipment, EXP books) and gold goods (soul stones).
constexpr ShopStock kShopGridPool[] = {
    {2, 1},     {3, 1},     {14, 1},    {15, 1},    {26, 1},    {27, 1},    {38, 1},    {50, 1},    {12001, 2},
    {12002, 1}, {12003, 1}, {30004, 5}, {30005, 5}, {30006, 3}, {30007, 5}, {30008, 5}, {30009, 3},
};
// Picked evenly, so the repeats act as weights: full price comes up three times in five, 0.9 and
// 0.8 once in five each.
constexpr double kShopDiscounts[] = {1, 1, 1, 0.9, 0.8};
constexpr int64_t kShopSoulFirst = 30001, kShopSoulLast = 30045;
constexpr int64_t kShopSoulNums[] = {1, 2, 3, 5};

template <typename T, std::size_t N>
const T& shopPick(const T (&from)[N], std::mt19937_64& random) {
  return from[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Looks at the price field that MysteryShop::price would charge, since a cell without a price
// there cannot be bought. Goods with no row, or of a kind the shop table lacks, count as unpriced.
bool shopPriced(int64_t id, bool chips) {
  const auto* row = app::props::goodsprop().getProp(static_cast<int>(id));
  if (!row) return false;
  if (chips) return row->BuyHeroChip > 0;
  const auto* kind = app::props::shopkindprop().getProp(static_cast<int>(kShopMystery), row->GoodsKind);
  if (!kind) return false;
  return kind->CoinOrGold == app::props::ShopKindProp::kCoin ? row->BuyCoin > 0 : row->BuyGold > 0;
}

int64_t shopSelfOr(const json& v, int64_t self) {
  return v.is_number_integer() && v.get<int64_t>() == kShopSelfId ? self
                                                                  : (v.is_number_integer() ? v.get<int64_t>() : 0);
}

// The records of the fixture with absolute times and the player's id.
json shopSeedLogs(const json& list, const PlayerRecord& p, int64_t now, const json& self) {
  json out = json::array();
  if (!list.is_array()) return out;
  for (json e : list) {
    if (!e.is_object() || !e.contains("LogIf") || !e["LogIf"].is_object()) continue;
    json& log = e["LogIf"];
    // With now 100000 and a stored -600, the fight took place at 99400.
    log["ChlgTime"] = now + wholeAt(log, "ChlgTime");
    for (const char* key : {"ChlgID", "BeChlgID"})
      if (log.contains(key)) log[key] = shopSelfOr(log[key], p.id());
    for (const char* key : {"ChlgPIf", "BeChlgPIf"})
      if (e.contains(key) && e[key].is_object() && wholeAt(e[key], "PlayerID") == kShopSelfId) e[key] = self;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

// Run this once per record: a second run would add now to the times again and, with Server already
// gone, replace the notes by empty ones.
void shopSeedRecord(PlayerRecord& p, int64_t now) {
  MysteryShop shop(p);
  if (!shop.held()) return;
  json& section = p.edit("MShopIf");
  json server = section.contains("Server") ? section["Server"] : json::object();
  section.erase("Server");
  json& shopIf = shop.editShopIf();
  shopIf["FirstRefrT"] = now + wholeAt(shopIf, "FirstRefrT");
  json& guard = shop.editGuard();
  json& pub = guard["PublicIf"];
  if (!pub.is_object()) pub = json::object();
  if (!guard["BaseIf"].is_object()) guard["BaseIf"] = json::object();
  if (wholeAt(pub, "GdPID") == kShopSelfId) {
    pub["GdPID"] = p.id();
    const json self = shop.selfSummary();
    json& base = guard["BaseIf"];
    base["Nickname"] = self["Nickname"];
    base["MID"] = self["MID"];
    base["Lvl"] = self["Lvl"];
    if (!base.contains("UnionNi")) base["UnionNi"] = "";
    if (!base.contains("UnionID")) base["UnionID"] = 0;
  }
  // Tested after -1 has become the real id. The monster guard, id 0, keeps its start time
  // unshifted.
  if (wholeAt(pub, "GdPID") != 0) pub["GdStartT"] = now + wholeAt(pub, "GdStartT");
  if (!server.is_object()) return;
  json& notes = shop.editNotes();
  const json self = shop.selfSummary();
  notes["Sides"] = server.contains("Sides") && server["Sides"].is_object() ? server["Sides"] : json::object();
  notes["PubLogs"] = shopSeedLogs(server.value("PubLogs", json::array()), p, now, self);
  notes["PerLogs"] = shopSeedLogs(server.value("PerLogs", json::array()), p, now, self);
  notes["Challengers"] = std::clamp<int64_t>(wholeAt(server, "Challengers"), 0, kShopMaxChallengers);
  // addRecord numbers from LogNext + 1, so the highest seeded Idx is kept: after records 3 and 7
  // the next one gets 8.
  int64_t last = 0;
  for (const char* key : {"PubLogs", "PerLogs"})
    for (const json& e : notes[key]) last = std::max(last, wholeAt(e["LogIf"], "Idx"));
  notes["LogNext"] = last;
}

json shopDrawCells(int64_t shopType, const json& oldCells, std::mt19937_64& random) {
  const bool chips = shopType == kShopHeroChip;
  const std::size_t count = chips ? kShopSoulCells : kShopGridCells;
  std::vector<json> cells(count);
  std::set<int64_t> taken;
  if (!chips && oldCells.is_array())
    for (std::size_t i = 0; i < oldCells.size() && i < count; ++i) {
      const json& c = oldCells[i];
      // An activity cell still for sale keeps its place, and its goods leave the pool so that they
      // cannot turn up twice.
      if (wholeAt(c, "ActvtyFlag") == 1 && wholeAt(c, "SelOutSt") == 1) {
        cells[i] = c;
        taken.insert(wholeAt(c.value("GoodsIf", json::object()), "ID"));
      }
    }
  std::vector<ShopStock> pool;
  if (chips) {
    for (int64_t id = kShopSoulFirst; id <= kShopSoulLast; ++id)
      if (shopPriced(id, true)) pool.push_back({id, 0});
  } else {
    for (const ShopStock& s : kShopGridPool)
      if (!taken.count(s.id) && shopPriced(s.id, false)) pool.push_back(s);
  }
  // Taking from the front of a shuffled pool draws without repeats.
  std::shuffle(pool.begin(), pool.end(), random);
  std::size_t next = 0;
  json out = json::array();
  for (json& c : cells) {
    if (c.is_null()) {
      // When the pool runs dry the cell is left out, so the result can be shorter than count.
      if (next >= pool.size()) continue;
      const ShopStock s = pool[next++];
      // The discount is drawn before the pile size; swapping the two would change the stock that a
      // given seed produces.
      const double discount = shopPick(kShopDiscounts, random);
      if (chips)
        c = {{"GoodIf", {{"ID", s.id}, {"Num", shopPick(kShopSoulNums, random)}}},
             {"Discount", discount},
             {"SelOutSt", 1}};
      else c = {{"GoodsIf", {{"ID", s.id}, {"Num", s.num}}}, {"Discnt", discount}, {"SelOutSt", 1}, {"ActvtyFlag", 0}};
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace orv::devserver::world
