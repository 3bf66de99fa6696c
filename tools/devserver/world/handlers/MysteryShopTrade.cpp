// The mystery shop's trade: buying a cell (2603), refreshing a shop for
// gold (2631), breaking soul stones down into hero chips (2601) and the
// guard's dividend (2609), all on the shop record of MysteryShopState.
#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "app/props/goodsprop.h"
#include "app/props/mysteryshopbaseprop.h"
#include "world/World.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/MysteryShopFixture.h"
#include "world/handlers/MysteryShopState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

void addMysteryShopTradeHandlers(World& world);

namespace {

using nlohmann::json;

// 2^50 lies below 2^53, so a capped total is still exact when held as a double.
constexpr int64_t kShopMaxTotal = INT64_C(1) << 50;
constexpr int64_t kShopSoulKind = 12;  // soul stones (hero shards)
// Limits the entries of one request, not the number of stones in them.
constexpr std::size_t kShopMaxBreak = 200;
constexpr int64_t kShopDividendPercent = 10;  // of a coin or gold price, to another player's guard

int64_t shopHeld(const PlayerRecord& p, const char* currency) { return wholeAt(p.section("PlayerIf"), currency); }

// Hero chips have no code of their own here and fall to the general one.
int shopShortCode(const std::string& currency) {
  return currency == "Coin" ? kCoinNotEnough : currency == "Gold" ? kGoldNotEnough : kNotEnough;
}

json shopTotals(const PlayerRecord& p) {
  return {{"CurCoin", shopHeld(p, "Coin")}, {"CurGold", shopHeld(p, "Gold")}, {"CurHeroChip", shopHeld(p, "HeroChip")}};
}

// {GridIdx 1.., ShopType 5|6}: one cell bought whole.
void shopBuy(Exchange& ex) {
  auto type = ex.whole("ShopType", kShopMystery, kShopHeroChip);
  // This bound only keeps the index in int range; the real limit is the number of cells, checked
  // below.
  auto idx = ex.whole("GridIdx", 1, INT32_MAX);
  if (!type || !idx) return;
  PlayerRecord& p = ex.player();
  MysteryShop shop(p);
  const json* grid = shop.grid(*type);
  if (!shop.present(ex.clock().nowSecs()) || !grid || !grid->contains("ItemInfo") || !(*grid)["ItemInfo"].is_array() ||
      *idx > static_cast<int64_t>((*grid)["ItemInfo"].size()))
    return ex.refuse(kInvalidParam);
  // A copy, so the price and goods used below do not depend on the edits made to the record
  // meanwhile. GridIdx counts from 1, so 1 is element 0.
  const json cell = (*grid)["ItemInfo"][static_cast<std::size_t>(*idx - 1)];
  const auto price = shop.price(*type, cell);
  if (wholeAt(cell, "SelOutSt") != 1 || !price) return ex.refuse(kInvalidParam);
  const int64_t have = shopHeld(p, price->currency);
  // The last check before the first edit: a refused purchase leaves coins, bag and cell as they
  // were.
  if (have < price->amount) return ex.refuse(shopShortCode(price->currency));
  p.edit("PlayerIf")[price->currency] = have - price->amount;
  const json& goods = cell[*type == kShopMystery ? "GoodsIf" : "GoodIf"];
  const int64_t id = wholeAt(goods, "ID");
  // The reply carries the count that setBagCount returns, not the sum passed in.
  const int64_t count = setBagCount(p, id, bagCount(p, id) + wholeAt(goods, "Num"));
  json& cells = shop.editGrid(*type)["ItemInfo"];
  // 0 marks the cell as sold. It stays in the list, so the other cells keep their GridIdx.
  cells[static_cast<std::size_t>(*idx - 1)]["SelOutSt"] = 0;
  // Another player guarding earns a share of what the merchant takes.
  if (*type == kShopMystery && shop.guardId() != kShopMonsterGuard && !shop.selfGuards()) {
    json& pub = shop.editGuard()["PublicIf"];
    // Compared as a string, since comparing the char pointers would not compare the text. Grid
    // prices are in coin or gold, so the other case is gold.
    const char* key = std::string(price->currency) == "Coin" ? "EncCoin" : "EncGold";
    // Taken from the discounted price and rounded down: 250 gives 25, 99 gives 9, and a price
    // below 10 gives nothing.
    pub[key] = std::min(kShopMaxTotal, wholeAt(pub, key) + price->amount * kShopDividendPercent / 100);
  }
  json answer = shopTotals(p);
  answer.update({{"ShopType", *type},
                 {"GridIdx", *idx},
                 {"Shopif", {{"ItemInfo", cells}}},
                 {"CurGoodIf", {{"ID", id}, {"Num", count}}}});
  ex.reply(std::move(answer));
}

// {ShopType 5|6}: new goods for the day's next refresh price in gold.
void shopRefresh(Exchange& ex) {
  auto type = ex.whole("ShopType", kShopMystery, kShopHeroChip);
  if (!type) return;
  PlayerRecord& p = ex.player();
  MysteryShop shop(p);
  const json* grid = shop.grid(*type);
  if (!shop.present(ex.clock().nowSecs()) || !grid) return ex.refuse(kInvalidParam);
  const int64_t refreshes = std::max<int64_t>(wholeAt(*grid, "RefrNum"), 0);
  // The table is asked for the coming refresh, not the last one: with RefrNum 2 the cost is that
  // of number 3. A negative count is treated as 0.
  const int n = static_cast<int>(std::min<int64_t>(refreshes + 1, INT32_MAX));
  const auto& table = app::props::mysteryshopbaseprop();
  const auto cost = *type == kShopMystery ? table.refreshCost(n) : table.heroChipRefreshCost(n);
  // No cost for that number means no further refresh. Negative costs must be refused here too,
  // because adding 0.5 and cutting off rounds correctly only from zero up.
  if (!cost || *cost < 0) return ex.refuse(kInvalidParam);
  const int64_t gold = shopHeld(p, "Gold"), price = static_cast<int64_t>(*cost + 0.5);
  if (gold < price) return ex.refuse(kGoldNotEnough);
  p.edit("PlayerIf")["Gold"] = gold - price;
  // Copied before editGrid, as the old cells are needed for the draw. grid may point at the shared
  // empty record, in which case editGrid creates a different object, so use g from here on.
  const json old = grid->value("ItemInfo", json::array());
  json& g = shop.editGrid(*type);
  g["ItemInfo"] = shopDrawCells(*type, old, ex.random());
  // Taken from the cells actually drawn, which can be fewer than the shop's full number.
  g["Num"] = g["ItemInfo"].size();
  g["RefrNum"] = refreshes + 1;
  ex.reply({{"ShopType", *type},
            {"Shopif", {{"RefrNum", g["RefrNum"]}, {"ItemInfo", g["ItemInfo"]}, {"Num", g["Num"]}}},
            {"CurGold", gold - price}});
}

// {Num, GoodsLst [{ID, Num}]}: soul stones into hero chips.
void shopBreakDown(Exchange& ex) {
  auto num = ex.whole("Num", 1, kShopMaxBreak);
  if (!num) return;
  // The conditional yields a temporary, whose life this reference extends to the end of the
  // handler.
  const json& list = ex.body().contains("GoodsLst") ? ex.body()["GoodsLst"] : json();
  if (!list.is_array() || static_cast<int64_t>(list.size()) != *num) return ex.malformed("GoodsLst is no list of Num");
  PlayerRecord& p = ex.player();
  // The first pass checks the whole list and the second takes the stones, so a bad last entry
  // costs nothing. Repeated ids are refused because each entry is checked against the full bag:
  // two entries of 10 would both pass with 10 held.
  std::set<int64_t> seen;
  int64_t stones = 0;
  for (const json& e : list) {
    const int64_t id = wholeAt(e, "ID"), n = wholeAt(e, "Num");
    const auto* row = id > 0 && id <= INT32_MAX ? app::props::goodsprop().getProp(static_cast<int>(id)) : nullptr;
    if (!row || row->GoodsKind != kShopSoulKind || n < 1 || !seen.insert(id).second) return ex.refuse(kInvalidParam);
    if (bagCount(p, id) < n) return ex.refuse(kGoodsNotEnough);
    stones += n;
  }
  json left = json::array();
  for (const json& e : list) {
    const int64_t id = wholeAt(e, "ID");
    left.push_back({{"ID", id}, {"Num", setBagCount(p, id, bagCount(p, id) - wholeAt(e, "Num"))}});
  }
  // The rate applies to the stones of the whole list together: 3 of one kind and 2 of another
  // count as 5.
  const int64_t chips = std::min(
      kShopMaxTotal, shopHeld(p, "HeroChip") + stones * app::props::mysteryshopbaseprop().getProp().GetHeroChipPerHC);
  p.edit("PlayerIf")["HeroChip"] = chips;
  ex.reply({{"CurHeroChip", chips}, {"LeftIf", std::move(left)}});
}

// {Ext 0}: the guard's sales dividend so far.
void shopDividend(Exchange& ex) {
  // The value of Ext has no further use here; the handler just stops if the request has been
  // marked malformed.
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  MysteryShop shop(ex.player());
  // Reading pays nothing out and resets nothing; the sums stay in the guard's record, where
  // shopBuy adds to them.
  const json& pub = shop.guard().value("PublicIf", json::object());
  ex.reply(
      {{"GdPIf", shop.guardSummary()}, {"EncCoin", wholeAt(pub, "EncCoin")}, {"EncGold", wholeAt(pub, "EncGold")}});
}

}  // namespace

// The handlers have internal linkage, so this registration is what makes them reachable from
// outside.
void addMysteryShopTradeHandlers(World& world) {
  world.on("msgid_P_BUYITEM_REQ", shopBuy);
  world.on("msgid_P_REFRMSHOP_REQ", shopRefresh);
  world.on("msgid_P_BREAK_DOWN_HC_REQ", shopBreakDown);
  world.on("msgid_P_GDENC_REQ", shopDividend);
}

}  // namespace orv::devserver::world
