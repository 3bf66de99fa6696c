#pragma once
// What the roster and the catalogue read of the hero and equipment screens
// and of the skill mechanics table, in its least form until those land: the
// roster snapshot with the heroes owned, not yet summonable and summonable,
// the six dress-position states of a hero, and a hero's damage type. No
// position can be improved unless a test says so.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/models/Hero.h"
#include "app/props/heroprop.h"

namespace orv::app {

// An owned hero as the snapshot holds it: copies of its record and its row.
struct OwnedHeroEntry {
  HeroData data;
  props::HeroRow prop;
};

// A snapshot of the roster and the bag's hero chips, taken at construction.
class heroData {
 public:
  heroData();
  // The owned heroes in the order the roster received them (a copy).
  std::vector<OwnedHeroEntry> getHave() const { return have_; }
  // The heroes not owned whose chips fall short of the summon cost: opened
  // heroes first, then more chips held, then career ascending, then the
  // higher starting star (a copy).
  std::vector<props::HeroRow> getNot() const { return not_; }
  // The heroes not owned whose chips reach the summon cost, by id (a copy).
  std::vector<props::HeroRow> getCan() const { return can_; }

  // The chips that summon a hero: ClipNum of its star rows from 1 to its
  // starting star; a star without a row adds 0.
  static int64_t summonCost(const props::HeroRow& row);

 private:
  std::vector<OwnedHeroEntry> have_;
  std::vector<props::HeroRow> not_, can_;
};

// One dress position as the equipment selector rates it.
struct EquipSlotState {
  // 1 empty, 2 worn; 3 empty and a fitting item is in the bag, 4 worn and a
  // better item is in the bag, 5 a better item can be composed.
  int state = 1;
};

// The equipment selector's view of one hero's six dress positions.
class EquipSelectorVO {
 public:
  explicit EquipSelectorVO(int heroId) { reset(heroId); }
  void reset(int heroId);
  // The six positions, or nothing for a hero without a record.
  const std::optional<std::array<EquipSlotState, 6>>& getState() const { return state_; }

  // The states every selector rating that hero answers from now on (none: back to plain).
  static void setStatesOf(int heroId, std::optional<std::array<int, 6>> states);
  static void clearStates();

 private:
  std::optional<std::array<EquipSlotState, 6>> state_;
};

// A unit's damage type, PMType of its normal attack (1 physical, 2 spell,
// 3 holy); nothing for an id without a normal-attack mechanics row (the hero
// table's MPType keeps holy heroes on the physical attack column).
std::optional<int> normalAttackPMType(int unitId);

}  // namespace orv::app
