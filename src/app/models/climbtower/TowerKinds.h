#pragma once
// The kinds of the climb tower's secret areas. The server names an area by a
// code: below 10 the code is the kind itself, from 10 up the kind sits in the
// tens and the units tell areas of one kind apart. Every reader of a code
// takes its kind here, so a single-digit code acts like its two-digit kin.

namespace orv::app {

inline constexpr int kTowerKindNone = 0;        // no area (an empty offer)
inline constexpr int kTowerKindGuards = 1;      // ordinary guards
inline constexpr int kTowerKindGroup = 2;       // a large group of guards
inline constexpr int kTowerKindElite = 3;       // a rare elite
inline constexpr int kTowerKindAdventurer = 4;  // another player's defence team
inline constexpr int kTowerKindBoss = 5;        // the final boss
inline constexpr int kTowerKindPortal = 6;      // re-deals the offer
inline constexpr int kTowerKindMerchant = 7;    // opens the mystery shop
inline constexpr int kTowerKindDwarves = 8;     // gives stamina
inline constexpr int kTowerKindCamp = 9;        // heals the heroes

// The kind of an area code (0 and negative codes name no area: kind 0).
constexpr int towerKindOf(int code) {
  if (code <= 0) return kTowerKindNone;
  return code < 10 ? code : code / 10;
}

// Whether a kind is fought against the floor's monsters.
constexpr bool checkIsMonster(int kind) {
  return kind == kTowerKindGuards || kind == kTowerKindGroup || kind == kTowerKindElite || kind == kTowerKindBoss;
}

// Whether a kind is a fight at all (monsters or the adventurer team).
constexpr bool towerKindFights(int kind) { return checkIsMonster(kind) || kind == kTowerKindAdventurer; }

}  // namespace orv::app
