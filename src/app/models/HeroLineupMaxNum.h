#pragma once
// How many heroes a line-up may hold at the player's team level. A mode's
// nominal size (the formation size table) picks one of three size groups;
// each group opens its places step by step at the levels of the
// feature-unlock rows FMT5_OPEN, FMT4_OPEN and FMT3_OPEN, and below every
// step of its group a line-up holds 2 heroes. No line-up ever holds more
// than LINEUP_MAX_HERO, so the largest group's top step (6) is capped at 5
// and a step that adds no place is not announced.
//
// The module remembers the group of its last getMaxNum, whoever asked: the
// line-up screen tells the next step of that group.
#include <optional>
#include <string>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::app {

class HeroLineupMaxNum {
 public:
  static constexpr int kBelowEveryStep = 2;
  // The next place to open: the team level and the heroes allowed from it.
  struct Step {
    int level = 0;
    int heroes = 0;
    bool operator==(const Step&) const = default;
  };

  HeroLineupMaxNum();

  // The size group (1 five heroes or no row, 2 four, 3 three) of a mode: a
  // line-up type mapped to its formation type, any other value taken as a
  // formation type. The mystery-shop guard is not mapped.
  static int getWarTypeID(int mode);
  // The heroes allowed in `mode` at `level`; remembers the mode's group.
  int getMaxNum(int level, int mode);
  // The remembered group's next step beyond `level`, when it adds a place.
  std::optional<Step> nextStep(int level) const;
  // The next step as the line-up screen shows it in Chinese (not looked up).
  std::string getErrStr(int level, std::optional<int> mode = std::nullopt) const;

  const std::vector<int>& upHerokeys() const { return keys_; }
  const std::vector<int>& upHeroNums() const { return nums_; }

 private:
  // The remembered group's allowance at `level`.
  int allowed(int level) const;
  std::vector<int> keys_;
  std::vector<int> nums_;
};

inline ServiceRef<HeroLineupMaxNum> heroLineupMaxNumProp{"heroLineupMaxNumProp"};

}  // namespace orv::app
