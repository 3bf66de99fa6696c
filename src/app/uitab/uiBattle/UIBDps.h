#pragma once
// The damage statistics of one battle: per unit id and side, the damage
// dealt and taken and the healing given, as the screen shows them (replays
// included). Summons count for their owners. At the end the totals become
// the record the result and statistics screens show, with per-second values
// rounded to the hundredth as exact decimals.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/models/Decimal.h"

namespace orv::app {

// A unit as the collector sees it.
struct DpsUnit {
  // The view's handle of the unit: tells a unit hitting itself apart from
  // another of the same id.
  int64_t key = 0;
  int id = 0;  // the battle data's ID: hero id, or a monster's model id
  bool mine = false;
  int lvl = 1, star = 1, color = 10;
  // A summon (it has an owner or a limited keep time) counts as its owner;
  // one without an owner is not counted.
  bool summon = false;
  struct Owner {
    int id = 0;
    bool mine = false;
  };
  std::optional<Owner> owner;
};

struct DpsItem {
  int id = 0, lvl = 1, star = 1, color = 10;
  double damage = 0;  // dealt
  Decimal dps;
  double bearTt = 0;  // taken
  Decimal bear;
  double tmTt = 0;  // healing given
  Decimal tm;
};

struct DpsData {
  std::vector<DpsItem> role;   // the player's side, by unit id
  std::vector<DpsItem> enemy;  // the other side, by unit id
};

class UIBDps {
 public:
  // Elapsed time that stands in for a battle that ended at once.
  static constexpr double kEmptyBattleSeconds = 10;

  // A zero record for every unit of both sides (summons skipped).
  void init(const std::vector<DpsUnit>& side1, const std::vector<DpsUnit>& side2);
  // A unit born during the battle; an existing record is kept.
  void onAddHero(const DpsUnit& unit);
  void beHurt(const DpsUnit& victim, const DpsUnit* attacker, double value);
  void beCure(const DpsUnit& target, const DpsUnit* healer, double value);
  // `elapsedSeconds` is the battle time the player's side used.
  DpsData getDpsData(double elapsedSeconds) const;

 private:
  struct Totals {
    int id = 0, lvl = 1, star = 1, color = 10;
    double dps = 0, damage = 0, cure = 0;
  };
  struct Ref {
    int id = 0;
    bool mine = false;
  };
  // The record a unit counts under, or none.
  std::optional<Ref> countedAs(const DpsUnit& unit) const;
  Totals* find(Ref ref);

  std::map<int, Totals> player_, enemy_;
};

}  // namespace orv::app
