/*
 * Turns a team level and a mode into the number of heroes a line-up may hold. The mode leads to a
 * formation type, that type's table row picks a size group, and the group's steps are searched
 * from the largest down for one the level has opened. getMaxNum stores the group in keys_ and
 * nums_, and nextStep and getErrStr read it from there, so getMaxNum has to be called for the
 * wanted mode first.
 */
#include "app/models/HeroLineupMaxNum.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/props/buildopenprop.h"
#include "app/props/fmtheronumprop.h"

namespace orv::app {

namespace {

// keys[i] opens nums[i] places. Both lists run from the highest step down, and the searches below
// depend on that order.
struct Group {
  std::vector<int> keys;
  std::vector<int> nums;
};

const Group& groupOf(int warType) {
  static const Group kFive{{FMT5_OPEN, FMT4_OPEN, FMT3_OPEN}, {6, 5, 4}};
  static const Group kFour{{FMT4_OPEN, FMT3_OPEN}, {4, 3}};
  static const Group kThree{{FMT3_OPEN}, {3}};
  switch (warType) {
    case 2: return kFour;
    case 3: return kThree;
    default: return kFive;
  }
}

int formationTypeOf(int mode) {
  switch (mode) {
    case LINEUP_TYPE_INS: return FMT_NORMAL_INS;
    case LINEUP_TYPE_WAR: return FMT_ARENA_DES_INS;
    case LINEUP_TYPE_WALF: return FMT_LADDER_INS;
    case LINEUP_TYPE_SHOPA: return FMT_MSHOP_INS;
    case LINEUP_TYPE_CLIMBTOWER: return FMT_CLIMB_INS;
    case LINEUP_TYPE_ESCORT: return FMT_ESCORT_INS;
    case LINEUP_TYPE_FRIENDPK: return luaDefine::FMT_FRIEND_CHLG_INS;
    default: return mode;
  }
}

// A key's unlock level; a key without a row never opens.
std::optional<int> openLevel(int key) { return props::buildopenprop().openLevel(key); }

int capped(int heroes) { return std::min(heroes, LINEUP_MAX_HERO); }

}  // namespace

// Stands for the five-hero group until the first getMaxNum. Its top step is 5 where groupOf has 6,
// which the cap makes equal.
HeroLineupMaxNum::HeroLineupMaxNum() : keys_{FMT5_OPEN, FMT4_OPEN, FMT3_OPEN}, nums_{5, 4, 3} {}

int HeroLineupMaxNum::getWarTypeID(int mode) {
  const props::FmtHeroNumRow* row = props::fmtheronumprop().getProp(formationTypeOf(mode));
  if (!row) return 1;
  if (row->FmtHeroNum == 4) return 2;
  if (row->FmtHeroNum == 3) return 3;
  return 1;
}

int HeroLineupMaxNum::getMaxNum(int level, int mode) {
  const Group& g = groupOf(getWarTypeID(mode));
  keys_ = g.keys;
  nums_ = g.nums;
  return allowed(level);
}

int HeroLineupMaxNum::allowed(int level) const {
  for (size_t i = 0; i < keys_.size() && i < nums_.size(); ++i) {
    const auto open = openLevel(keys_[i]);
    // The first open step is the largest one reached, so the search can stop here.
    if (open && *open <= level) return capped(nums_[i]);
  }
  return kBelowEveryStep;
}

std::optional<HeroLineupMaxNum::Step> HeroLineupMaxNum::nextStep(int level) const {
  const int now = allowed(level);
  std::optional<Step> step;
  for (size_t i = 0; i < keys_.size() && i < nums_.size(); ++i) {
    const auto open = openLevel(keys_[i]);
    if (!open) continue;
    // Going down, each closed step overwrites the one before, so the nearest remains. If the steps
    // 6, 5 and 4 opened at levels 30, 20 and 10, level 12 would first note level 30, then level 20
    // with 5 heroes, and stop at the open step. At level 25 the capped 6 adds nothing and there is
    // no next step.
    if (*open <= level) break;
    // A step that would only repeat the places already open is no step.
    if (capped(nums_[i]) > now) step = Step{*open, capped(nums_[i])};
  }
  return step;
}

std::string HeroLineupMaxNum::getErrStr(int level, std::optional<int> /*mode*/) const {
  const auto step = nextStep(level);
  if (!step) return "上阵英雄已满";
  return "战队等级达" + std::to_string(step->level) + "级后可同时上阵" + std::to_string(step->heroes) + "个英雄";
}

}  // namespace orv::app
