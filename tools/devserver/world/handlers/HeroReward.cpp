/*
 * Turns a hero id into either a new roster entry or shards in the bag, and builds the answer for
 * it. payHero first asks heroPayable, which looks only at the tables, and then lets ownsHero pick
 * the branch. The roster is read anew on each call, so paying the same missing hero twice gives
 * the hero first and shards the second time.
 */
#include "world/handlers/HeroReward.h"

#include "app/common/LuaDefine.h"
#include "app/props/heroprop.h"
#include "app/props/herotoherochipprop.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

namespace {

constexpr int kHeroRewardNew = 0, kHeroRewardShards = 1;
constexpr int kNewHeroColour = 10;

const app::props::HeroToHeroChipRow* shardsOfStar(int star) {
  return app::props::herotoherochipprop().getProp(star);
}

}  // namespace

bool ownsHero(const PlayerRecord& p, int64_t heroId) {
  const json* lst = p.section("HeroLst");
  if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !lst->at("HeroIf").is_array()) return false;
  for (const json& h : lst->at("HeroIf"))
    if (wholeAt(h, "ID") == heroId) return true;
  return false;
}

void joinHero(PlayerRecord& p, int64_t heroId, int64_t star) {
  json& lst = p.edit("HeroLst");
  if (!lst.is_object()) lst = json::object();
  json& heroes = lst["HeroIf"];
  if (!heroes.is_array()) heroes = json::array();
  heroes.push_back({{"ID", heroId},
                    {"Color", kNewHeroColour},
                    {"Star", star},
                    {"Lvl", 1},
                    {"Exp", 0},
                    {"SelSkill", 1},
                    {"SkillLvl", json::array({1, 0, 0, 0})},
                    {"FmtIdx", 0},
                    {"EquipIf", json::array()},
                    {"ArtifactLvl", 0},
                    {"ResHeroInfo", json::array()}});
  // Num is taken from the array after the push, so the two agree whatever Num held before.
  lst["Num"] = heroes.size();
}

bool heroPayable(int64_t heroId) {
  // The upper bound keeps the casts to int from changing the id.
  if (heroId <= 0 || heroId > INT32_MAX) return false;
  const app::props::HeroRow* row = app::props::heroprop().getProp(static_cast<int>(heroId));
  return row && row->ClipItemID > 0 && shardsOfStar(row->Star);
}

std::optional<json> payHero(PlayerRecord& p, int64_t heroId) {
  if (!heroPayable(heroId)) return std::nullopt;
  // heroPayable has found this row and its shard row, so both are dereferenced without another
  // null check.
  const app::props::HeroRow& row = *app::props::heroprop().getProp(static_cast<int>(heroId));
  json hero{{"HeroID", heroId}};
  if (ownsHero(p, heroId)) {
    const int64_t shards = shardsOfStar(row.Star)->HeroChipNum;
    // With 5 shards held and 30 due, 35 is requested; the answer carries the count setBagCount
    // returns, not the gain.
    const int64_t total = setBagCount(p, row.ClipItemID, bagCount(p, row.ClipItemID) + shards);
    hero["GoodType"] = kHeroRewardShards;
    hero["GoodsIf"] = json::array({{{"ID", row.ClipItemID}, {"Num", total}}});
  } else {
    joinHero(p, heroId, row.Star);
    hero["GoodType"] = kHeroRewardNew;
    hero["GoodsIf"] = json::array();
  }
  return json{{"GoodType", app::luaDefine::HERO_INFO_ID}, {"GoodsIf", {{"HeroIf", std::move(hero)}}}};
}

}  // namespace orv::devserver::world
