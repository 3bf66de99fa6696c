/*
 * Turns the server's JSON for the shop and its guard into plain structs, and a cell back into
 * JSON. Record readers take out child objects and hand them down: shop record to grid to cell list
 * to cell, guard record to base record and hero list. Field faults gather in a reader local to the
 * function and are logged before it returns, so a bad field costs its default and not the whole
 * record.
 */
#include "app/models/privateShop/ShopRecords.h"

#include <climits>

#include "app/models/ServerFields.h"

namespace orv::app {

namespace {

// Upper bounds passed to the field reader. The goods id bound fits an int, which the narrowing in
// readShopCell relies on; 2^50 for counts stays below 2^53, so such a count is exact even as a
// double.
constexpr int64_t kShopMaxGoodsId = 99999999;
constexpr int64_t kShopMaxCount = INT64_C(1) << 50;
constexpr int64_t kShopMaxSeconds = INT64_C(1) << 40;

const nlohmann::json& shopRecordsEmpty() {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  return kEmpty;
}

// The result points into the record or at the shared static empty object, so the record has to
// outlive it. An absent child then reads like an object with no fields, and callers need no null
// check.
const nlohmann::json& shopChild(ServerFieldReader& r, const nlohmann::json& record, const char* key) {
  const nlohmann::json* o = r.object(record, key);
  return o ? *o : shopRecordsEmpty();
}

// Absent and null both give an empty text without a fault; a value of another type gives an empty
// text and a fault.
std::string shopText(ServerFieldReader& r, const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return {};
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return {};
  if (!it->is_string()) {
    r.fault(key, "not a text");
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

std::optional<ShopCell> readShopCell(const nlohmann::json& cell, ShopKind kind, const char* what) {
  ServerFieldReader r(what);
  const bool grid = kind == ShopKind::Grid;
  const nlohmann::json* goods = r.object(cell, grid ? "GoodsIf" : "GoodIf");
  // Goods with no usable ID count as no goods at all: both cases leave id absent and drop the
  // cell.
  const auto id = goods ? r.whole(*goods, "ID", 1, kShopMaxGoodsId) : Field<int64_t>{};
  if (!id.present()) {
    r.fault(grid ? "GoodsIf" : "GoodIf", "a cell without goods is skipped");
    r.logFaults();
    return std::nullopt;
  }
  ShopCell c;
  c.ID = static_cast<int>(*id.value);
  c.Num = r.whole(*goods, "Num", 0, kShopMaxCount).valueOr(0);
  c.Discnt = r.number(cell, grid ? "Discnt" : "Discount", 0, 100).valueOr(1);
  c.SelOutSt = static_cast<int>(r.whole(cell, "SelOutSt", 0, 1).valueOr(1));
  if (grid) c.ActvtyFlag = static_cast<int>(r.whole(cell, "ActvtyFlag", 0, 1).valueOr(0));
  r.logFaults();
  return c;
}

std::vector<ShopCell> readShopCells(const nlohmann::json* list, ShopKind kind, const char* what) {
  std::vector<ShopCell> cells;
  if (!list) return cells;
  cells.reserve(list->size());
  for (const auto& e : *list)
    if (auto c = readShopCell(e, kind, what)) cells.push_back(std::move(*c));
  return cells;
}

ShopGrid readShopGrid(const nlohmann::json& grid, ShopKind kind, const char* what) {
  ServerFieldReader r(what);
  ShopGrid g;
  const nlohmann::json* list = r.list(grid, "ItemInfo", kMaxShopCells);
  g.Num = r.whole(grid, "Num", 0, static_cast<int64_t>(kMaxShopCells)).valueOr(0);
  g.RefrNum = r.whole(grid, "RefrNum", 0, INT32_MAX).valueOr(0);
  r.logFaults();
  g.ItemInfo = readShopCells(list, kind, what);
  return g;
}

ShopIf readShopIf(const nlohmann::json& shopIf) {
  ServerFieldReader r("shop record");
  ShopIf s;
  s.MShopData = readShopGrid(shopChild(r, shopIf, "MShopData"), ShopKind::Grid, "mystery shop cell");
  s.HCShopData = readShopGrid(shopChild(r, shopIf, "HCShopData"), ShopKind::SoulBranch, "soul branch cell");
  // No default here: an absent time has to stay distinct from a sent 0, because none means no
  // visit.
  const auto first = r.whole(shopIf, "FirstRefrT", 0, kShopMaxSeconds);
  if (first.present()) s.FirstRefrT = *first.value;
  s.StayTime = r.whole(shopIf, "StayTime", 0, kShopMaxSeconds).valueOr(0);
  s.TrgrType = r.whole(shopIf, "TrgrType", INT32_MIN, INT32_MAX).valueOr(0);
  s.MShopIdx = r.whole(shopIf, "MShopIdx", 0, INT64_MAX).valueOr(0);
  s.GdFlag = r.whole(shopIf, "GdFlag", 0, INT32_MAX).valueOr(0);
  s.RVGNum = r.whole(shopIf, "RVGNum", 0, INT32_MAX).valueOr(0);
  s.RVGState = r.whole(shopIf, "RVGState", INT32_MIN, INT32_MAX).valueOr(0);
  r.logFaults();
  return s;
}

std::vector<GuardHero> readGuardHeroes(const nlohmann::json* list, const char* what) {
  std::vector<GuardHero> heroes;
  if (!list) return heroes;
  // One reader serves the whole list, so its faults are logged together; a hero without an id is
  // dropped and the rest stay.
  ServerFieldReader r(what);
  for (const auto& e : *list) {
    const auto id = r.whole(e, "HeroID", 1, INT32_MAX);
    if (!id.present()) {
      r.fault("HeroID", "a guard hero without an id is skipped");
      continue;
    }
    GuardHero h;
    h.HeroID = static_cast<int>(*id.value);
    if (auto slot = r.whole(e, "FmtIdx", 1, 9); slot.present()) h.FmtIdx = static_cast<int>(*slot.value);
    h.Lvl = static_cast<int>(r.whole(e, "Lvl", 0, 9999).valueOr(0));
    h.Color = static_cast<int>(r.whole(e, "Color", 0, 9999).valueOr(0));
    h.Star = static_cast<int>(r.whole(e, "Star", 0, 99).valueOr(0));
    heroes.push_back(h);
  }
  r.logFaults();
  return heroes;
}

GuardBaseIf readGuardBaseIf(const nlohmann::json& baseIf) {
  ServerFieldReader r("guard base record");
  GuardBaseIf b;
  b.MID = r.whole(baseIf, "MID", 0, INT64_MAX).valueOr(0);
  b.Nickname = shopText(r, baseIf, "Nickname");
  b.Lvl = r.whole(baseIf, "Lvl", 0, 9999).valueOr(0);
  b.UnionNi = shopText(r, baseIf, "UnionNi");
  b.UnionID = r.whole(baseIf, "UnionID", 0, INT64_MAX).valueOr(0);
  r.logFaults();
  return b;
}

// With PublicIf absent, GdPID reads as 0, which gdPlayer takes for the monster guard.
GdPlayerIf readGdPlayerIf(const nlohmann::json& record) {
  ServerFieldReader r("guard record");
  GdPlayerIf g;
  const nlohmann::json& pub = shopChild(r, record, "PublicIf");
  GuardPublicIf& p = g.PublicIf;
  p.GdPID = r.whole(pub, "GdPID", 0, INT64_MAX).valueOr(0);
  p.LastGdPID = r.whole(pub, "LastGdPID", 0, INT64_MAX).valueOr(0);
  p.MShopIdx = r.whole(pub, "MShopIdx", 0, INT64_MAX).valueOr(0);
  p.GdStartT = r.whole(pub, "GdStartT", 0, kShopMaxSeconds).valueOr(0);
  p.GdTime = r.whole(pub, "GdTime", 0, kShopMaxSeconds).valueOr(0);
  p.EncCoin = r.whole(pub, "EncCoin", 0, kShopMaxCount).valueOr(0);
  p.EncGold = r.whole(pub, "EncGold", 0, kShopMaxCount).valueOr(0);
  const nlohmann::json& fmt = shopChild(r, pub, "HeroFmt");
  p.HeroLst = readGuardHeroes(r.list(fmt, "HeroLst", kMaxGuardHeroes), "guard heroes");
  // Read after HeroLst because its size is the fallback: with three heroes sent, one lacking
  // HeroID, and no Num, HeroNum becomes 2.
  p.HeroNum = r.whole(fmt, "Num", 0, static_cast<int64_t>(kMaxGuardHeroes)).valueOr(static_cast<int64_t>(p.HeroLst.size()));
  g.BaseIf = readGuardBaseIf(shopChild(r, record, "BaseIf"));
  r.logFaults();
  return g;
}

// The key names match what readShopCell looks up for the same kind. A grid cell with ID 7, Num 2
// and defaults elsewhere gives GoodsIf with ID 7 and Num 2, Discnt 1, SelOutSt 1, ActvtyFlag 0;
// the soul branch form carries no ActvtyFlag.
nlohmann::json toJson(const ShopCell& cell, ShopKind kind) {
  if (kind == ShopKind::Grid)
    return {{"GoodsIf", {{"ID", cell.ID}, {"Num", cell.Num}}},
            {"Discnt", cell.Discnt},
            {"SelOutSt", cell.SelOutSt},
            {"ActvtyFlag", cell.ActvtyFlag}};
  return {{"GoodIf", {{"ID", cell.ID}, {"Num", cell.Num}}}, {"Discount", cell.Discnt}, {"SelOutSt", cell.SelOutSt}};
}

}  // namespace orv::app
