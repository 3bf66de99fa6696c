// Items: selling, using stamina packs and experience books, opening boxes. The player's bag
// (BagIf), coins, diamonds and stamina (PlayerIf) are the state; prices and
// stamina per pack come from the client's goods table, box contents from the
// box fixture (boxes.json). What the state cannot pay is refused with the
// shared table's code and changes nothing.
#include <algorithm>
#include <map>

#include "app/common/ClientConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LuaDefine.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/HeroLevel.h"
#include "world/handlers/Reward.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {
namespace items_family {

using nlohmann::json;

constexpr int64_t kMaxCount = INT32_MAX;
constexpr int64_t kMaxAmount = 9'000'000'000'000'000;

// The bag and the currencies of one request, changed through the record's edit.
class Items {
 public:
  explicit Items(PlayerRecord& p) : p_(p) {}

  int64_t count(int64_t id) const { return bagCount(p_, id); }
  int64_t setCount(int64_t id, int64_t n) { return setBagCount(p_, id, n); }
  // The amount of a currency kind (coins, diamonds, stamina).
  int64_t amount(int kind) const {
    const json* info = p_.section("PlayerIf");
    if (!info) return 0;
    if (kind == app::ERK_Vit) return info->contains("VitIf") ? wholeAt((*info)["VitIf"], "CurVit") : 0;
    return wholeAt(*info, kind == app::ERK_Coin ? "Coin" : "Gold");
  }
  int64_t setAmount(int kind, int64_t v) {
    v = std::clamp<int64_t>(v, 0, kMaxAmount);
    json& info = p_.edit("PlayerIf");
    if (kind == app::ERK_Vit) info["VitIf"]["CurVit"] = v;
    else info[kind == app::ERK_Coin ? "Coin" : "Gold"] = v;
    return v;
  }

 private:
  PlayerRecord& p_;
};

// {Num, GoodsLst [{ID, Num}]}: each entry sold at the goods table's price.
void sellItems(Exchange& ex) {
  ex.whole("Num", 1, 64);
  const json& body = ex.body();
  if (!body.contains("GoodsLst") || !body["GoodsLst"].is_array() || body["GoodsLst"].empty() ||
      body["GoodsLst"].size() > 64) {
    ex.malformed("GoodsLst is no list of 1 to 64 entries");
    return;
  }
  Items g(ex.player());
  std::map<int64_t, int64_t> sold;
  for (const json& e : body["GoodsLst"]) {
    auto id = platform::intValue(e.value("ID", json()), 1, INT32_MAX);
    auto n = platform::intValue(e.value("Num", json()), 1, kMaxCount);
    if (!id || !n) {
      ex.malformed("a GoodsLst entry has no ID and Num above 0");
      return;
    }
    sold[*id] += *n;
  }
  int64_t coins = 0;
  for (const auto& [id, n] : sold) {
    const auto* row = app::props::goodsprop().rowOf(id);
    if (!row) {
      ex.refuse(kGoodsNotExist);
      return;
    }
    if (g.count(id) < n) {
      ex.refuse(kGoodsNotEnough);
      return;
    }
    coins += static_cast<int64_t>(row->SellCoin) * n;
  }
  json left = json::array();
  for (const auto& [id, n] : sold) left.push_back({{"ID", id}, {"Num", g.setCount(id, g.count(id) - n)}});
  ex.reply({{"CurCoin", g.setAmount(app::ERK_Coin, g.amount(app::ERK_Coin) + coins)}, {"LeftIf", left}});
}

// {ID, Num}: the pack's stamina (the goods table's Param1Val) times Num.
void useVit(Exchange& ex) {
  auto id = ex.whole("ID", 1, INT32_MAX);
  auto n = ex.whole("Num", 1, kMaxCount);
  if (!id || !n) return;
  const auto* row = app::props::goodsprop().rowOf(*id);
  if (!row || !app::props::goodskindprop().inKind(app::VIT_KIND_ID, *id)) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  Items g(ex.player());
  if (g.count(*id) < *n) {
    ex.refuse(kGoodsNotEnough);
    return;
  }
  const int64_t gain = static_cast<int64_t>(row->Param1Val) * *n;
  const int64_t left = g.setCount(*id, g.count(*id) - *n);
  const int64_t vit = g.setAmount(app::ERK_Vit, g.amount(app::ERK_Vit) + gain);
  ex.reply({{"LeftIf", {{"ID", *id}, {"Num", left}}},
            {"Enc", {{"ID", app::ERK_Vit}, {"CurValue", vit}, {"Param1", gain}, {"Param2", 0}, {"Param3", 0}}}});
}

// {ID, OpenNum}: every content of the box's fixture row OpenNum times.
void openBox(Exchange& ex) {
  auto id = ex.whole("ID", 1, INT32_MAX);
  auto n = ex.whole("OpenNum", 1, app::luaDefine::MAX_OPEN_BOX_NUM);
  if (!id || !n) return;
  const json* fixture = ex.world().fixture("boxes");
  const json* contents = nullptr;
  if (fixture)
    for (const json& box : (*fixture)["boxes"])
      if (wholeAt(box, "ID") == *id) contents = &box["Contents"];
  if (!contents) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  Items g(ex.player());
  if (g.count(*id) < *n) {
    ex.refuse(kGoodsNotEnough);
    return;
  }
  const int64_t left = g.setCount(*id, g.count(*id) - *n);
  // Contents of one kind and id add up into one record of the new total.
  std::map<std::pair<int, int64_t>, int64_t> gains;
  for (const json& c : *contents) {
    const int kind = static_cast<int>(wholeAt(c, "Kind"));
    gains[{kind, kind == app::ERK_Item ? wholeAt(c, "ID") : 0}] += wholeAt(c, "Num") * *n;
  }
  json enc = json::array();
  for (const auto& [key, gain] : gains) {
    const auto [kind, goodsId] = key;
    const int64_t total = kind == app::ERK_Item ? g.setCount(goodsId, g.count(goodsId) + gain)
                                                : g.setAmount(kind, g.amount(kind) + gain);
    enc.push_back({{"ID", kind}, {"CurValue", total}, {"Param1", gain}, {"Param2", goodsId}, {"Param3", 0}});
  }
  ex.reply({{"LeftIf", {{"ID", *id}, {"Num", left}}}, {"EncLst", {{"EncNum", enc.size()}, {"EncInfo", enc}}}});
}

// {Num, ID, HeroID}: the books' experience (the goods table's Param1Val)
// raises the hero's level by heroupgradeprop while it passes a level's need
// (as the client's hero does); once the player is above level 10 no higher
// than the player's level, never above MaxPlayerLvl, and a level held back
// keeps one point short of the next.
void useExp(Exchange& ex) {
  auto n = ex.whole("Num", 1, kMaxCount);
  auto id = ex.whole("ID", 1, INT32_MAX);
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  if (!n || !id || !heroId) return;
  const auto* row = app::props::goodsprop().rowOf(*id);
  if (!row || !app::idInRange(*id, app::EXPBOOK_MIN_ID, app::EXPBOOK_MAX_ID)) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  Items g(ex.player());
  if (g.count(*id) < *n) {
    ex.refuse(kGoodsNotEnough);
    return;
  }
  const json* lst = ex.player().section("HeroLst");
  json* hero = nullptr;
  if (lst && lst->is_object() && lst->contains("HeroIf") && lst->at("HeroIf").is_array())
    for (json& h : ex.player().edit("HeroLst")["HeroIf"])
      if (wholeAt(h, "ID") == *heroId) hero = &h;
  if (!hero) {
    ex.refuse(42);  // no such hero
    return;
  }
  addHeroExp(*hero, static_cast<int64_t>(row->Param1Val) * *n, heroLevelCap(ex.player()));
  const int64_t left = g.setCount(*id, g.count(*id) - *n);
  ex.reply({{"LeftIf", {{"ID", *id}, {"Num", left}}},
            {"HeroIf", {{"HeroID", *heroId}, {"Lvl", (*hero)["Lvl"]}, {"Exp", (*hero)["Exp"]}}}});
}

}  // namespace items_family
}  // namespace

void addItemHandlers(World& world) {
  using namespace items_family;
  world.on("msgid_P_SELLITEM_REQ", sellItems);
  world.on("msgid_P_USEVIT_REQ", useVit);
  world.on("msgid_P_OPENBOX_REQ", openBox);
  world.on("msgid_P_USEEXP_REQ", useExp);
}

}  // namespace orv::devserver::world
