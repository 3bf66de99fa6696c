#pragma once
// The roster lists, taken once when made: the owned heroes in line-up
// order, the heroes of the hero table not owned, and those split into the
// ones whose shards recruit them now and the ones still waiting. The object
// never changes; whoever needs current lists makes a new one. The roster
// screen, the catalogue, the menu bar's hero marker and the tutorial read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/Hero.h"
#include "app/props/heroprop.h"

namespace orv::app {

// An owned hero as the lists hold it: copies of its record and its row, its
// icon, and its place in the owned list (from 1). The live record is the
// roster's hero of that ID.
struct OwnedHeroEntry {
  HeroData data;
  props::HeroRow prop;
  std::string Icon;
  int ID = 0;
  int key = 0;
};

class heroData {
 public:
  heroData();

  // Copies: a caller may reorder or change them freely.
  std::vector<OwnedHeroEntry> getHave() const { return haveHero_; }
  std::vector<props::HeroRow> getNoHave() const { return notHero_; }
  // The heroes whose shards recruit them now, in reverse walk order (the
  // roster reads it from the end).
  std::vector<props::HeroRow> getCan() const { return canSummon_; }
  // The heroes still waiting: open ones first, then more shards held, then
  // the smaller career, then the higher table star.
  std::vector<props::HeroRow> getNot() const { return chipHero_; }
  // The owned list itself, for the detail screen that pages through it.
  const std::vector<OwnedHeroEntry>& getNoCopyHave() const { return haveHero_; }

  // The shards that recruit a hero of table star `star`: ClipNum of hero 1's
  // star rows from 1 to `star`, whatever the hero (a star without a row adds
  // 0), so that every hero of a star costs the same.
  static int64_t summonCost(int star);
  static int64_t summonCost(const props::HeroRow& row) { return summonCost(row.Star); }
  // The coins that recruit a hero of table star `star` (SummonNeedCoin of
  // the settings); nothing when the settings give no usable number.
  static std::optional<int64_t> recruitCoin(int star);

  // The recruitable hero the tutorial points at: looking from the end of
  // getCan(), the first whose coin price is at most `coins`. A hero without
  // a price is passed over.
  std::optional<int> lastAffordableRecruit(int64_t coins) const;

 private:
  void initHaveData();
  void initNotData();
  void initCanData();
  void initChip();

  std::vector<OwnedHeroEntry> haveHero_;
  std::vector<props::HeroRow> notHero_, canSummon_, chipHero_;
};

}  // namespace orv::app
