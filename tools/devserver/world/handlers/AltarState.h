#pragma once
// The altar's rules on a player's AltarIf and the client's table
// (altarbaseprop), as the altar model counts them: when the next free coin
// and diamond summons are due, what ten diamond summons cost today, and
// what a summon draws, with the ten summons' certain reward and the pity
// runs' certain hero.
#include <cstdint>
#include <vector>

#include "base/Random.h"
#include "world/PlayerRecord.h"
#include "world/handlers/AltarFixture.h"

namespace orv::devserver::world {

class ServerClock;
struct ActivityTable;

struct AltarRecord {
  int64_t firstInTime = 0;
  int64_t coinFreeUsed = 0;  // as written; counts only on the day of coinLastFree
  int64_t coinLastFree = 0;  // 0: never
  int64_t dmdLastFree = 0;   // 0: never
  int64_t dmdByOne = 0;
  int64_t soulNum = 0;
};
AltarRecord altarRecordOf(const PlayerRecord& p);

// Free coin summons used on the server's current day.
int64_t coinFreeUsedToday(const AltarRecord& a, const ServerClock& clock);
// The second from which the next free coin summon is due: FirstInTime plus
// the first cooldown for a player who never had one, else the cooldown from
// the last one today, or from today's midnight after an earlier day's.
int64_t coinFreeDue(const AltarRecord& a, const ServerClock& clock);
// FirstInTime plus the first cooldown before any, else 23 h after the last.
int64_t dmdFreeDue(const AltarRecord& a);
// The price of ten diamond summons at `now`: the single price times ten
// times the running ten-summon discount's factor (one in (0, 1] of the
// activity's first row), else times the plain 0.9; rounded down.
int64_t dmdTenCost(const ActivityTable* activities, int64_t now);

// One place of a summon: a hero, or `num` of an item.
struct AltarPick {
  int64_t heroId = 0;
  int64_t itemId = 0;
  int64_t num = 0;
  bool isHero() const { return heroId != 0; }
  bool operator==(const AltarPick&) const = default;
};

// The sequence of a player's summon number `n` on a world seeded `seed`:
// the same world seed gives a player the same draws again, players never
// share one, and a restart goes on where the player's summons stopped.
Random altarSource(uint64_t seed, int64_t playerId, int64_t n);

// `count` coin places; ten hold an item of colour 2 or better.
std::vector<AltarPick> drawCoin(const AltarPool& pool, int count, Random& r);
// Ten diamond places, one at least a hero of three stars or more.
std::vector<AltarPick> drawDiamondTen(const AltarPool& pool, Random& r);

// A pity run's summon: the places drawn, and the run's count after it.
struct PityDraw {
  std::vector<AltarPick> picks;
  int64_t count = 0;
};
// One diamond place; the summon that brings the count to `runLength` gives
// a hero, and any hero starts the run again.
PityDraw drawDiamondOne(const AltarPool& pool, int64_t count, int64_t runLength, Random& r);
// Five soul places, the soul hero at most once; the summon that brings the
// count to `runLength` gives it, and it starts the run again.
PityDraw drawSoul(const AltarPool& pool, int64_t count, int64_t runLength, Random& r);

}  // namespace orv::devserver::world
