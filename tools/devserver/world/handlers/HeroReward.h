#pragma once
// Paying a hero as a reward. A hero the player lacks joins the roster at
// level 1 with the star its table row starts it at; one already owned turns
// into the shards of its base star (herotoherochipprop) on its shard item,
// as the client's hero table tells it. The answer is the hero's entry of a
// granted list:
//   {GoodType: HERO_INFO_ID, GoodsIf: {HeroIf: {HeroID, GoodType: 0 new | 1 shards,
//                                               GoodsIf: [{ID: shard item, Num: new count}]}}}
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

// Whether the client's tables know the hero, its shard item and its shards.
bool heroPayable(int64_t heroId);
// Whether the player's roster holds the hero.
bool ownsHero(const PlayerRecord& p, int64_t heroId);
// Adds the hero to the roster as a fresh one (level 1, quality 10, skill
// levels 1 0 0 0, nothing worn) at `star`; the caller checks it is not owned.
void joinHero(PlayerRecord& p, int64_t heroId, int64_t star);
// Nothing (and no change) for a hero that is not payable.
std::optional<nlohmann::json> payHero(PlayerRecord& p, int64_t heroId);

}  // namespace orv::devserver::world
