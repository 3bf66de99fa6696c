// A hero's equipment on the detail screen: putting an item on an empty slot,
// taking the worn one off (its gems, the stones of its strengthening and the
// coin of it come back), and replacing the worn item by a held one (its
// level and as many gems as the new item has holes move on; the rest and
// the old item go to the bag). Sub-kinds, use levels, career kinds, holes
// and refunds come from the client's own tables. A hero the player lacks, an
// item not held, a slot in the wrong state or an item the hero cannot wear
// is refused with the shared table's code and changes nothing.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/IdRanges.h"
#include "app/props/equipprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "app/props/strensubitemprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/HeroEntries.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
// A namespace of the family's own, so that its names stay apart from the
// other families' in a unity batch.
namespace equipment_family {

using nlohmann::json;

constexpr int kHoles = 4;

const json* wornView(const json& hero, int64_t pos) {
  if (!hero.contains("EquipIf") || !hero["EquipIf"].is_array()) return nullptr;
  for (const json& e : hero["EquipIf"])
    if (wholeAt(e, "Pos") == pos) return &e;
  return nullptr;
}

int64_t coinOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? wholeAt(*info, "Coin") : 0;
}

std::vector<int> gemsOf(const json& item) {
  std::vector<int> out;
  if (item.contains("InlayGem") && item["InlayGem"].is_array())
    for (const json& g : item["InlayGem"]) {
      const int64_t id = platform::intValue(g).value_or(0);
      if (id > 0 && id <= INT32_MAX) out.push_back(static_cast<int>(id));
    }
  return out;
}

bool fitsCareer(const std::string& fit, int career) {
  if (fit == "0") return true;
  std::stringstream in(fit);
  std::string part;
  while (std::getline(in, part, ',')) {
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty() && part == std::to_string(career)) return true;
  }
  return false;
}

// 0 when the hero may wear `item` at `pos`, else the refusal.
int wearable(const json& hero, int64_t heroId, int64_t item, int64_t pos) {
  if (!app::idInRange(item, app::EQUIP_MIN_ID, app::EQUIP_MAX_ID)) return kErrInvalidParam;
  const app::props::EquipRow* equip = app::props::equipprop().getProp(static_cast<int>(item));
  const app::props::GoodsRow* goods = app::props::goodsprop().rowOf(item);
  if (!equip || !goods || equip->SubKind != (pos + 1) / 2) return kErrInvalidParam;
  if (goods->UseLvl > wholeAt(hero, "Lvl")) return kLevelNotEnough;
  const app::props::HeroRow* heroRow = app::props::heroprop().getProp(static_cast<int>(heroId));
  if (heroRow && !fitsCareer(equip->FitHeroCareerKind, heroRow->CareerKind)) return kErrInvalidParam;
  return 0;
}

json wornList(json& hero) {
  return hero.contains("EquipIf") && hero["EquipIf"].is_array() ? hero["EquipIf"] : json::array();
}

// Takes the slot's entry out of the hero's list and returns it.
json lift(json& hero, int64_t pos) {
  json kept = json::array(), out;
  for (json& e : wornList(hero)) {
    if (wholeAt(e, "Pos") == pos) out = std::move(e);
    else kept.push_back(std::move(e));
  }
  hero["EquipIf"] = std::move(kept);
  return out;
}

// {HeroID, EqpID, DressPos}: one held copy onto the empty slot.
void dress(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  auto item = ex.whole("EqpID", 1, INT32_MAX);
  auto pos = ex.whole("DressPos", 1, 6);
  if (!heroId || !item || !pos) return;
  PlayerRecord& p = ex.player();
  const json* view = heroView(p, *heroId);
  if (!view) return ex.refuse(kHeroNotExist);
  if (wornView(*view, *pos)) return ex.refuse(kErrInvalidParam);
  if (bagCount(p, *item) < 1) return ex.refuse(kGoodsNotExist);
  if (const int err = wearable(*view, *heroId, *item, *pos)) return ex.refuse(err);
  json& hero = *heroOf(p, *heroId);
  setBagCount(p, *item, bagCount(p, *item) - 1);
  json list = wornList(hero);
  list.push_back({{"ID", *item}, {"Pos", *pos}, {"Lvl", 0}, {"InlayGem", json::array({0, 0, 0, 0})}});
  hero["EquipIf"] = std::move(list);
  ex.reply({{"HeroID", *heroId}, {"EqpID", *item}, {"DressPos", *pos}});
}

// {HeroID, DressPos}: the worn item, its gems and its strengthening stones
// into the bag, the coin of its strengthening back to the player.
void undress(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  auto pos = ex.whole("DressPos", 1, 6);
  if (!heroId || !pos) return;
  PlayerRecord& p = ex.player();
  const json* view = heroView(p, *heroId);
  if (!view) return ex.refuse(kHeroNotExist);
  if (!wornView(*view, *pos)) return ex.refuse(kEquipNotExist);
  json& hero = *heroOf(p, *heroId);
  const json item = lift(hero, *pos);
  const int itemId = static_cast<int>(wholeAt(item, "ID"));
  const int lvl = static_cast<int>(std::clamp<int64_t>(wholeAt(item, "Lvl"), 0, INT32_MAX));
  setBagCount(p, itemId, bagCount(p, itemId) + 1);
  for (int gem : gemsOf(item)) setBagCount(p, gem, bagCount(p, gem) + 1);
  const auto& table = app::props::strensubitemprop();
  for (const auto& [stone, n] : table.getStrenSubItems(itemId, lvl))
    if (n > 0) setBagCount(p, stone, bagCount(p, stone) + n);
  const int64_t coin = coinOf(p) + table.getBackToPlayerCoin(itemId, lvl);
  p.edit("PlayerIf")["Coin"] = coin;
  ex.reply({{"CurIf", {{"CurCoin", coin}}}});
}

// {HeroID, DressPos, NewID}: the held item in place of the worn one, with
// its level and the first gems that fit its holes.
void replace(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  auto pos = ex.whole("DressPos", 1, 6);
  auto item = ex.whole("NewID", 1, INT32_MAX);
  if (!heroId || !pos || !item) return;
  PlayerRecord& p = ex.player();
  const json* view = heroView(p, *heroId);
  if (!view) return ex.refuse(kHeroNotExist);
  if (!wornView(*view, *pos)) return ex.refuse(kEquipNotExist);
  if (bagCount(p, *item) < 1) return ex.refuse(kGoodsNotExist);
  if (const int err = wearable(*view, *heroId, *item, *pos)) return ex.refuse(err);
  json& hero = *heroOf(p, *heroId);
  const json old = lift(hero, *pos);
  const int oldId = static_cast<int>(wholeAt(old, "ID"));
  const app::props::GoodsRow* goods = app::props::goodsprop().rowOf(*item);
  const size_t holes = static_cast<size_t>(std::clamp(goods ? goods->Color : 0, 0, kHoles));
  json gems = json::array({0, 0, 0, 0});
  std::vector<int> touched = {oldId, static_cast<int>(*item)};
  const std::vector<int> carried = gemsOf(old);
  for (size_t i = 0; i < carried.size(); ++i) {
    if (i < holes) {
      gems[i] = carried[i];
    } else {
      setBagCount(p, carried[i], bagCount(p, carried[i]) + 1);
      touched.push_back(carried[i]);
    }
  }
  setBagCount(p, oldId, bagCount(p, oldId) + 1);
  setBagCount(p, *item, bagCount(p, *item) - 1);
  const json entry = {{"ID", *item}, {"Pos", *pos}, {"Lvl", wholeAt(old, "Lvl")}, {"InlayGem", gems}};
  json list = wornList(hero);
  list.push_back(entry);
  hero["EquipIf"] = std::move(list);
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  json goodsLst = json::array();
  for (int id : touched) goodsLst.push_back({{"ID", id}, {"Num", bagCount(p, id)}});
  ex.reply({{"CurIf", {{"CurCoin", coinOf(p)}, {"HEIf", {{"EqpLst", json::array({entry})}}}, {"GoodsLst", goodsLst}}}});
}

}  // namespace equipment_family
}  // namespace

void addEquipmentHandlers(World& world) {
  using namespace equipment_family;
  world.on("msgid_P_HERO_DRESS_REQ", dress);
  world.on("msgid_P_HERO_UNDRESS_REQ", undress);
  world.on("msgid_P_REPLACE_EQP_REQ", replace);
}

}  // namespace orv::devserver::world
