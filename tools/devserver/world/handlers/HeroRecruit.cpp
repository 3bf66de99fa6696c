// Recruiting a hero from its shards. The hero joins the roster at its table
// star, fresh, for the shards and coins the roster screen counts: the shards
// are the star rows of hero 1 up to the hero's table star (the roster offers
// a hero by that count), the coins SummonNeedCoin of the settings row at that
// star. A hero without a row or a shard item, one already owned, or a state
// that cannot pay is refused with the shared table's code and changes
// nothing.
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/props/commonprop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/HeroReward.h"
#include "world/handlers/Reward.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {
// The family's own names, kept apart from the others' in a unity batch.
namespace hero_recruit_family {

using nlohmann::json;

// Whose star rows count the shards every hero needs.
constexpr int kShardRuleHero = 1;

int64_t shardsNeeded(int tableStar) {
  int64_t need = 0;
  for (int s = 1; s <= tableStar; ++s)
    if (const auto* row = app::props::herostarprop().getProp(kShardRuleHero, s)) need += std::max(row->ClipNum, 0);
  return need;
}

std::optional<int64_t> price(int tableStar) {
  const std::optional<double> v = app::props::commonprop().getProp().SummonNeedCoin.at(tableStar);
  if (!v || !std::isfinite(*v) || *v < 0 || *v > static_cast<double>(INT64_MAX / 2)) return std::nullopt;
  return static_cast<int64_t>(std::floor(*v));
}

int64_t coinOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? wholeAt(*info, "Coin") : 0;
}

// {ID}: the hero for its shards and coins.
void recruit(Exchange& ex) {
  auto heroId = ex.whole("ID", 1, INT32_MAX);
  if (!heroId) return;
  PlayerRecord& p = ex.player();
  const auto* row = app::props::heroprop().getProp(static_cast<int>(*heroId));
  const std::optional<int64_t> cost = row ? price(row->Star) : std::nullopt;
  if (!row || row->ClipItemID <= 0 || !cost) {
    ex.refuse(kHeroNotExist);
    return;
  }
  if (ownsHero(p, *heroId)) {
    ex.refuse(kAlreadyRecruited);
    return;
  }
  const int64_t held = bagCount(p, row->ClipItemID), need = shardsNeeded(row->Star);
  if (held < need) {
    ex.refuse(kRecruitNumLack);
    return;
  }
  const int64_t coins = coinOf(p);
  if (coins < *cost) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  const int64_t left = setBagCount(p, row->ClipItemID, held - need);
  p.edit("PlayerIf")["Coin"] = coins - *cost;
  joinHero(p, *heroId, row->Star);
  ex.reply({{"HeroIf", {{"HeroID", *heroId}, {"Star", row->Star}}}, {"ClipNum", left}, {"CurCoin", coins - *cost}});
}

}  // namespace hero_recruit_family
}  // namespace

void addHeroRecruitHandlers(World& world) { world.on("msgid_P_HERO_CLIP_RECUIT_REQ", hero_recruit_family::recruit); }

}  // namespace orv::devserver::world
