#pragma once
// What a side could deal in a battle, measured by fighting it.
//
// A battle the client runs cannot be fought again on the server: its seeds
// are the client's own draws, its frame steps come from the device's clock,
// and the player's requests during it are reported in no field. What the
// server can do is fight the very sides it knows (both sides' records as
// the client builds them, the stage's field and instance row, the player's
// level) itself, a few times with seeds of its own, the challenger's side on
// automatic play, to the battle's time limit, and note what the challenger's
// side dealt to the other: each evidence unit's largest hit and its damage
// a battle second, and the damage a second of everything else on its side
// (summons, damage over time, one-shot effects). A report is then held to
// that with a margin for the luck of the rolls and the player's own play:
//  - no hit above kHitMargin times the largest any unit of the side dealt
//    (a unit the server's fights saw fall at once may live long in the
//    client's), or for a skill those fights saw the unit cast, times the
//    largest hit it dealt with it where that is larger; a skill they never
//    saw it cast (a unit that fell before its energy filled) is held to kUnseenSkillMargin
//    times the side's largest hit: an energy skill deals several times a
//    plain blow, most on a target of little armour (a boss's summons);
//  - no more damage to the other side than the side could deal: a unit
//    whose evidence lists fewer than ten hits made only those (the evidence
//    keeps a unit's first ten); once any unit lists ten, the side's units
//    together at most kRateMargin times their damage a second, pooled, for
//    the battle's time; the rest of the side at most kRateMargin times its
//    rate, and nothing when none of the side's units lists a hit that took
//    anything (a blow of no damage is no hit). A win claims the other
//    side's hit points at the start; a carried end (a mine's defenders, the
//    world boss) what it took of them.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/battle/BSBattle.h"
#include "app/battle/BattleRecords.h"

namespace orv::devserver::world::battle_bound {

// The margins over what the server's own fights dealt.
inline constexpr double kHitMargin = 3;
inline constexpr double kUnseenSkillMargin = 8;
inline constexpr double kRateMargin = 3;
// The server's fights of one battle.
inline constexpr int kRuns = 2;

struct Capacity {
  double seconds = 0;  // the battle's time limit
  struct Unit {
    double maxHit = 0;  // the largest hit it dealt
    double rate = 0;    // its hits' damage a battle second
  };
  std::vector<Unit> units;  // the challenger's evidence units, in order
  double unlistedRate = 0;  // the damage a second of the rest of his side
  double sideMaxHit = 0;    // the largest hit of any unit of his side
  // By unit (its place) and skill: the largest hit the unit dealt with it.
  std::map<std::pair<int, int>, double> skillMaxHit;
  // The other side's units (their battle index) with their hit points at the start.
  std::vector<std::pair<int64_t, double>> enemyStart;

  double enemyHp() const;
  nlohmann::json toJson() const;
  static std::optional<Capacity> fromJson(const nlohmann::json& j);
};

// The setup the client's battle of these sides enters with: the mode, the
// instance's row and field, the player's level and the carried hit points.
app::battle::BattleSetup clientSetup(app::battle::SideBattleData mine, app::battle::SideBattleData theirs, int pvpType,
                                     app::battle::InsKey ins, int playerLvl);

// Fights the battle kRuns times on seeds drawn from `seed`; none when the
// sides do not build.
std::optional<Capacity> measure(const app::battle::BattleSetup& setup, uint64_t seed);

// Why a hit the challenger's evidence lists is beyond his side; none when none is.
std::optional<std::string> impossibleHit(const Capacity& c, const std::vector<app::battle::EvidenceUnit>& mine);
// The most damage the challenger's side could have dealt to the other in
// `seconds` of battle (at most the battle's limit), given the hits it lists.
double mostDamage(const Capacity& c, const std::vector<app::battle::EvidenceUnit>& mine, double seconds);

}  // namespace orv::devserver::world::battle_bound
