// Hero growth on the detail screen: a star bought with the hero's shards and
// coins, the next quality step bought with emblems and coins, and a level-up
// by experience potions. Prices, needs and experience come from the client's
// own tables (herostarprop, herocolorprop, heroprop's shard item, goodsprop,
// heroupgradeprop); a hero the player lacks, a step past the top or a state
// that cannot pay is refused with the shared table's code and changes
// nothing.
#include <algorithm>
#include <utility>
#include <vector>

#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/HeroLevel.h"
#include "world/handlers/Reward.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {
// A namespace of the family's own, so that its names stay apart from the
// other families' in a unity batch.
namespace hero_growth_family {

using nlohmann::json;

// Stars 1 to 5 are bought here; from 5 on the hero awakens elsewhere.
constexpr int64_t kTopBoughtStar = 5;
// The experience potions: goods kind 3, five ids from the kind's first.
constexpr int kPotionKind = 3, kPotions = 5;
// The answer's ExtType when no potion is left.
constexpr int kNoPotion = 1;

json* ownedHero(PlayerRecord& p, int64_t heroId) {
  const json* lst = p.section("HeroLst");
  if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !lst->at("HeroIf").is_array()) return nullptr;
  for (json& h : p.edit("HeroLst")["HeroIf"])
    if (wholeAt(h, "ID") == heroId) return &h;
  return nullptr;
}

int64_t coinOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? wholeAt(*info, "Coin") : 0;
}

int64_t setCoin(PlayerRecord& p, int64_t c) {
  p.edit("PlayerIf")["Coin"] = c;
  return c;
}

// {ID}: the next star for the shards and coins of its row.
void starUp(Exchange& ex) {
  auto heroId = ex.whole("ID", 1, INT32_MAX);
  if (!heroId) return;
  PlayerRecord& p = ex.player();
  json* hero = ownedHero(p, *heroId);
  const auto* heroRow = app::props::heroprop().getProp(static_cast<int>(*heroId));
  if (!hero || !heroRow) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const int64_t star = std::max<int64_t>(wholeAt(*hero, "Star"), 1);
  const auto* row = star < kTopBoughtStar
                        ? app::props::herostarprop().getProp(static_cast<int>(*heroId), static_cast<int>(star + 1))
                        : nullptr;
  if (!row) {
    ex.refuse(kReachMaxLevel);
    return;
  }
  const int64_t shards = bagCount(p, heroRow->ClipItemID);
  if (shards < row->ClipNum) {
    ex.refuse(kGoodsNotEnough);
    return;
  }
  if (coinOf(p) < row->CostCoin) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  const int64_t left = setBagCount(p, heroRow->ClipItemID, shards - row->ClipNum);
  const int64_t coin = setCoin(p, coinOf(p) - row->CostCoin);
  (*hero)["Star"] = star + 1;
  ex.reply({{"ID", *heroId}, {"Star", star + 1}, {"ClipNum", left}, {"CurCoin", coin}});
}

// {ID}: the next quality step for the emblems, hero level and coins of its row.
void colourUp(Exchange& ex) {
  auto heroId = ex.whole("ID", 1, INT32_MAX);
  if (!heroId) return;
  PlayerRecord& p = ex.player();
  json* hero = ownedHero(p, *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const auto& table = app::props::herocolorprop();
  const int id = static_cast<int>(*heroId);
  const auto next = table.getNextHeroColorVal(id, static_cast<int>(wholeAt(*hero, "Color")));
  const auto* row = next ? table.getProp(id, *next) : nullptr;
  if (!row) {
    ex.refuse(kReachMaxLevel);
    return;
  }
  if (wholeAt(*hero, "Lvl") < row->NeedLvl) {
    ex.refuse(kLevelNotEnough);
    return;
  }
  std::vector<std::pair<int, int>> items;
  for (auto [item, num] : {std::pair{row->Item1ID, row->Item1Num}, std::pair{row->Item2ID, row->Item2Num},
                           std::pair{row->Item3ID, row->Item3Num}, std::pair{row->Item4ID, row->Item4Num}})
    if (item > 0 && num > 0) items.emplace_back(item, num);
  for (auto [item, num] : items)
    if (bagCount(p, item) < num) {
      ex.refuse(kGoodsNotEnough);
      return;
    }
  if (coinOf(p) < row->CostCoin) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  json goods = json::array();
  for (auto [item, num] : items) goods.push_back({{"ID", item}, {"Num", setBagCount(p, item, bagCount(p, item) - num)}});
  const int64_t coin = setCoin(p, coinOf(p) - row->CostCoin);
  (*hero)["Color"] = row->Color;
  ex.reply({{"HeroID", *heroId}, {"Color", row->Color}, {"GoodsIf", goods}, {"CurCoin", coin}});
}

// {HeroID}: one potion, the smallest that is held, adds its experience; the
// hero rises while the experience passes a level's need, up to the cap, where
// it keeps one point short of the next level. No potion: ExtType 1, nothing
// applied. A hero at the cap is refused.
void levelUp(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  if (!heroId) return;
  PlayerRecord& p = ex.player();
  json* hero = ownedHero(p, *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const int64_t cap = heroLevelCap(p);
  if (std::max<int64_t>(wholeAt(*hero, "Lvl"), 1) >= cap) {
    ex.refuse(kReachMaxLevel);
    return;
  }
  if (!heroMayTakePotions(p, wholeAt(*hero, "Lvl"))) {
    ex.refuse(kLevelNotEnough);
    return;
  }
  const auto* kind = app::props::goodskindprop().getProp(kPotionKind);
  int potion = 0;
  for (int i = 0; kind && i < kPotions && potion == 0; ++i)
    if (bagCount(p, kind->MinID + i) > 0) potion = kind->MinID + i;
  const auto* row = potion ? app::props::goodsprop().rowOf(potion) : nullptr;
  if (!row) {
    ex.reply({{"ExtType", kNoPotion}});
    return;
  }
  addHeroExp(*hero, static_cast<int64_t>(row->Param1Val), cap);
  const int64_t left = setBagCount(p, potion, bagCount(p, potion) - 1);
  ex.reply({{"ExtType", 0}, {"HeroLvl", (*hero)["Lvl"]}, {"Exp", (*hero)["Exp"]}, {"LeftIf", json::array({{{"ID", potion}, {"Num", left}}})}});
}

}  // namespace hero_growth_family
}  // namespace

void addHeroGrowthHandlers(World& world) {
  using namespace hero_growth_family;
  world.on("msgid_P_HERO_STAR_REQ", starUp);
  world.on("msgid_P_HERO_COLOR_REQ", colourUp);
  world.on("msgid_P_HERO_UPGRADE_REQ", levelUp);
}

}  // namespace orv::devserver::world
