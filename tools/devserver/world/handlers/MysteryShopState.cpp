/*
 * Reads and edits one player's shop section and the notes beside it, and works out prices, guard
 * data and fight records from them. MysteryShop holds a reference to the player record and no
 * state of its own, so an edit through one instance shows in the next read. The const readers fall
 * back to shared empty or monster records where data is absent, while the edit methods create the
 * missing objects. Prices depend on who guards, and a new guard block is built from the guard it
 * follows, so the order of reading and replacing the guard matters.
 */
#include "world/handlers/MysteryShopState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/common/GameplayConstants.h"
#include "app/props/goodsprop.h"
#include "app/props/mysteryshopbaseprop.h"
#include "app/props/shopkindprop.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

namespace {

// Static, so that a reference to it outlives the call; the readers return it in place of a missing
// object and can be chained without null checks.
const json& shopNone() {
  static const json none = json::object();
  return none;
}

const json& shopChildOf(const json& rec, const char* key) {
  if (!rec.is_object()) return shopNone();
  auto it = rec.find(key);
  return it != rec.end() && it->is_object() ? *it : shopNone();
}

// A missing child is created, and a child of another type is overwritten with an empty object.
json& shopEditChild(json& parent, const char* key) {
  json& child = parent[key];
  if (!child.is_object()) child = json::object();
  return child;
}

// A discount in whole hundredths (0.9 -> 90), so prices round exactly.
int64_t shopHundredths(const json& cell, const char* key) {
  // A cell without a numeric discount sells at full price, 100.
  auto it = cell.is_object() ? cell.find(key) : cell.end();
  if (it == cell.end() || !it->is_number()) return 100;
  // Rounded, not truncated: 0.29 * 100 comes to slightly less than 29 in a double and would
  // otherwise become 28.
  return std::clamp<int64_t>(std::llround(it->get<double>() * 100), 0, 10000);
}

int64_t shopBaseHundredths(double factor) { return std::llround(factor * 100); }

}  // namespace

bool MysteryShop::held() const {
  const json* s = p_.section("MShopIf");
  return s && s->is_object() && s->contains("ShopIf") && (*s)["ShopIf"].is_object();
}

bool MysteryShop::present(int64_t now) const {
  if (!held()) return false;
  const json& s = shopIf();
  // Without a start time the merchant counts as away. With FirstRefrT 1000 and StayTime 600 it is
  // there from 1000 to 1599 and gone at 1600.
  if (!s.contains("FirstRefrT")) return false;
  const int64_t first = wholeAt(s, "FirstRefrT");
  return first <= now && now < first + wholeAt(s, "StayTime");
}

const json& MysteryShop::shopIf() const {
  const json* s = p_.section("MShopIf");
  return s ? shopChildOf(*s, "ShopIf") : shopNone();
}

const json& MysteryShop::guard() const {
  // Stands in when the section or its guard is missing, so guardId() gives 0 and the rest of the
  // class sees the monster guard.
  static const json monster = {{"PublicIf", {{"GdPID", 0}}}, {"BaseIf", json::object()}};
  const json* s = p_.section("MShopIf");
  if (!held() || !s->contains("GdPlayerIf") || !(*s)["GdPlayerIf"].is_object()) return monster;
  return (*s)["GdPlayerIf"];
}

int64_t MysteryShop::guardId() const { return wholeAt(shopChildOf(guard(), "PublicIf"), "GdPID"); }
int64_t MysteryShop::guardTerm() const { return wholeAt(shopChildOf(guard(), "PublicIf"), "MShopIdx"); }

// Union id 0 means no union, so two players without one do not count as members of the same union.
bool MysteryShop::sameUnion() const {
  const int64_t theirs = wholeAt(shopChildOf(guard(), "BaseIf"), "UnionID");
  const json* pi = p_.section("PlayerIf");
  const int64_t mine = pi ? wholeAt(*pi, "UnionID") : 0;
  return guardId() != kShopMonsterGuard && theirs != 0 && mine != 0 && theirs == mine;
}

// Two fields of the same name are compared: ShopIf.MShopIdx on the player's side and
// PublicIf.MShopIdx on the guard's. With the guard at term 4, a player still at 3 challenges free
// and one at 4 does not.
bool MysteryShop::freeChallenge() const {
  return guardId() == kShopMonsterGuard || wholeAt(shopIf(), "MShopIdx") != guardTerm();
}

// Null means an unknown type or no shop. A known type whose data is missing gives an empty object,
// so callers still have to check ItemInfo.
const json* MysteryShop::grid(int64_t shopType) const {
  const char* key = shopType == kShopMystery ? "MShopData" : shopType == kShopHeroChip ? "HCShopData" : nullptr;
  if (!key || !held()) return nullptr;
  return &shopChildOf(shopIf(), key);
}

// Types other than kShopMystery land in HCShopData here, so the type must be checked beforehand.
// ItemInfo is an array on return.
json& MysteryShop::editGrid(int64_t shopType) {
  json& g = shopEditChild(editShopIf(), shopType == kShopMystery ? "MShopData" : "HCShopData");
  if (!g.contains("ItemInfo") || !g["ItemInfo"].is_array()) g["ItemInfo"] = json::array();
  return g;
}

std::optional<ShopPrice> MysteryShop::price(int64_t shopType, const json& cell) const {
  const bool chips = shopType == kShopHeroChip;
  const json& goods = shopChildOf(cell, chips ? "GoodIf" : "GoodsIf");
  const int64_t id = wholeAt(goods, "ID"), num = wholeAt(goods, "Num");
  // The range is checked before the cast to int, so a large id cannot wrap round to another goods
  // row.
  const app::props::GoodsRow* row =
      id > 0 && id <= INT32_MAX ? app::props::goodsprop().getProp(static_cast<int>(id)) : nullptr;
  if (!row || num <= 0) return std::nullopt;
  ShopPrice out;
  int64_t unit = 0;
  int64_t discount = shopHundredths(cell, chips ? "Discount" : "Discnt");
  if (chips) {
    unit = row->BuyHeroChip;
    out.currency = "HeroChip";
  } else {
    // The client's shop-kind table names the currency of the goods' kind.
    const auto* kind = app::props::shopkindprop().getProp(static_cast<int>(kShopMystery), row->GoodsKind);
    if (kind && kind->CoinOrGold == app::props::ShopKindProp::kCoin) {
      unit = row->BuyCoin;
      out.currency = "Coin";
    } else if (kind && kind->CoinOrGold == app::props::ShopKindProp::kGold) {
      unit = row->BuyGold;
      out.currency = "Gold";
    }
    const auto& base = app::props::mysteryshopbaseprop().getProp();
    // The guard's discount competes with the cell's and the lower factor wins; they are not
    // multiplied. A cell at 80 with a guard factor of 90 stays at 80. Guarding oneself is tested
    // first, so the union factor is not looked at then. The soul branch has neither.
    if (selfGuards()) discount = std::min(discount, shopBaseHundredths(base.Discnt));
    else if (sameUnion()) discount = std::min(discount, shopBaseHundredths(base.UnionDiscnt));
  }
  // Also catches goods whose kind names no known currency, as unit is still 0 then.
  if (unit <= 0) return std::nullopt;
  // Integer arithmetic that rounds half up: 3 pieces at 25 with discount 90 give 6750, plus 50,
  // over 100, which is 68.
  out.amount = (num * unit * discount + 50) / 100;
  return out;
}

json& MysteryShop::editShopIf() { return shopEditChild(p_.edit("MShopIf"), "ShopIf"); }

json& MysteryShop::editGuard() { return shopEditChild(p_.edit("MShopIf"), "GdPlayerIf"); }

void MysteryShop::setGuard(json guard) { p_.edit("MShopIf")["GdPlayerIf"] = std::move(guard); }

// Builds the block without storing it. The last guard's id and term are read from the guard now in
// place, so call this before setGuard: after a guard of term 4 the player gets term 5. The
// dividend sums start again at 0.
json MysteryShop::selfAsGuard(int64_t now) const {
  const json* pi = p_.section("PlayerIf");
  // The saved guard team, else the attack team that won the post, else the
  // heroes placed on the player's own grid.
  auto team = shopSavedTeam(p_, app::FMT_MSHOP_GD_INS);
  if (!team) team = shopSavedTeam(p_, app::FMT_MSHOP_INS);
  if (!team) team = shopPlacedTeam(p_);
  // With no team to be found the player still becomes a guard, with an empty hero list.
  json fmt = team.value_or(json{{"HeroLst", json::array()}, {"Num", 0}});
  return {{"PublicIf",
           {{"GdPID", p_.id()},
            {"LastGdPID", guardId()},
            {"MShopIdx", guardTerm() + 1},
            {"GdStartT", now},
            {"GdTime", kShopGuardTerm},
            {"EncCoin", 0},
            {"EncGold", 0},
            {"HeroFmt", std::move(fmt)}}},
          {"BaseIf",
           {{"MID", wholeAt(pi, "MID")},
            {"Nickname", pi && pi->contains("Nickname") ? (*pi)["Nickname"] : json("")},
            {"Lvl", wholeAt(pi, "Lvl")},
            {"UnionNi", pi && pi->contains("UnionNi") ? (*pi)["UnionNi"] : json("")},
            {"UnionID", wholeAt(pi, "UnionID")}}}};
}

const json& MysteryShop::notes() const { return shopChildOf(p_.meta(), "MShop"); }

json& MysteryShop::editNotes() { return shopEditChild(p_.editMeta(), "MShop"); }

json MysteryShop::selfSummary() const {
  const json* pi = p_.section("PlayerIf");
  return {{"PlayerID", p_.id()},
          {"MID", wholeAt(pi, "MID")},
          {"Lvl", wholeAt(pi, "Lvl")},
          {"Nickname", pi && pi->contains("Nickname") ? (*pi)["Nickname"] : json("")}};
}

json MysteryShop::guardSummary() const {
  const json& base = shopChildOf(guard(), "BaseIf");
  return {{"PlayerID", guardId()},
          {"MID", wholeAt(base, "MID")},
          {"Lvl", wholeAt(base, "Lvl")},
          {"Nickname", base.contains("Nickname") ? base["Nickname"] : json("")}};
}

// The result is the challenger's, not the player's: when the player was challenged and lost,
// ChlgRlt is 1. `other` must carry its four keys, since reading a missing key of a const json is
// undefined.
void MysteryShop::addRecord(bool playerChallenged, const json& other, bool challengerWon, int64_t now) {
  json& notes = editNotes();
  // LogNext holds the last number given out. Both lists store the same log under that number.
  const int64_t idx = wholeAt(notes, "LogNext") + 1;
  notes["LogNext"] = idx;
  const json me = selfSummary();
  const json& challenger = playerChallenged ? me : other;
  const json& defender = playerChallenged ? other : me;
  const json log = {{"Idx", idx},      {"ChlgID", challenger["PlayerID"]}, {"BeChlgID", defender["PlayerID"]},
                    {"ChlgTime", now}, {"ChlgRlt", challengerWon ? 1 : 0}, {"DpsData", "{}"}};
  const json otherBase = {{"Nickname", other["Nickname"]}, {"MID", other["MID"]}, {"Lvl", other["Lvl"]}};
  for (auto [key, entry] : {std::pair<const char*, json>{"PerLogs", {{"LogIf", log}, {"BaseIf", otherBase}}},
                            {"PubLogs", {{"LogIf", log}, {"ChlgPIf", challenger}, {"BeChlgPIf", defender}}}}) {
    json& list = notes[key];
    if (!list.is_array()) list = json::array();
    // Newest first, so trimming at the end drops the oldest: a 51st record pushes out the first.
    list.insert(list.begin(), std::move(entry));
    if (list.size() > kShopMaxLogs) list.erase(list.begin() + kShopMaxLogs, list.end());
  }
}

namespace {

// One hero of a guard team, {HeroID, FmtIdx, Lvl, Color, Star}, from the
// player's hero record.
json shopTeamHero(int64_t id, int64_t slot, const json& hero) {
  // Level, colour and star are copied, so the team keeps the values of the moment it was built.
  return {{"HeroID", id},
          {"FmtIdx", slot},
          {"Lvl", wholeAt(hero, "Lvl")},
          {"Color", wholeAt(hero, "Color")},
          {"Star", wholeAt(hero, "Star")}};
}

}  // namespace

std::optional<json> shopPlacedTeam(const PlayerRecord& p) {
  const json* heroes = p.section("HeroLst");
  if (!heroes || !heroes->contains("HeroIf") || !(*heroes)["HeroIf"].is_array()) return std::nullopt;
  json list = json::array();
  for (const json& h : (*heroes)["HeroIf"]) {
    const int64_t slot = wholeAt(h, "FmtIdx");
    if (slot >= 1 && slot <= 9 && wholeAt(h, "ID") > 0) list.push_back(shopTeamHero(wholeAt(h, "ID"), slot, h));
  }
  if (list.empty()) return std::nullopt;
  // Counted before the list is moved from; inside the braces the move would come first and the
  // size would be 0.
  const std::size_t n = list.size();
  return json{{"HeroLst", std::move(list)}, {"Num", n}};
}

std::optional<json> shopSavedTeam(const PlayerRecord& p, int64_t fmtType) {
  const json* fmt = p.section("FmtIf");
  const json* heroes = p.section("HeroLst");
  if (!fmt || !fmt->contains("FmtIf") || !(*fmt)["FmtIf"].is_array() || !heroes || !heroes->contains("HeroIf") ||
      !(*heroes)["HeroIf"].is_array())
    return std::nullopt;
  for (const json& line : (*fmt)["FmtIf"]) {
    // The first line-up of the type that has a hero array decides; if no hero of it qualifies, the
    // answer is none and later ones are not tried.
    if (wholeAt(line, "FmtType") != fmtType || !line.contains("HeroIf") || !line["HeroIf"].is_array()) continue;
    json list = json::array();
    int64_t slot = 0;
    for (const json& s : line["HeroIf"]) {
      // Counted before the skips, so empty seats keep their number: hero ids 5, 0, 8 give slots 1
      // and 3.
      ++slot;
      const int64_t id = wholeAt(s, "HeroID");
      // Entries with a HirePID are left out, and an id without a hero record of the player adds
      // nothing.
      if (id <= 0 || wholeAt(s, "HirePID") != 0) continue;
      for (const json& h : (*heroes)["HeroIf"])
        if (wholeAt(h, "ID") == id) list.push_back(shopTeamHero(id, slot, h));
    }
    if (list.empty()) return std::nullopt;
    const std::size_t n = list.size();
    return json{{"HeroLst", std::move(list)}, {"Num", n}};
  }
  return std::nullopt;
}

}  // namespace orv::devserver::world
