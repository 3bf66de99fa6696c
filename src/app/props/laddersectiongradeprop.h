#pragma once
// The ladder's grades: each of the five sections (the tiers of
// ladderrankprop, bronze to diamond) in three grades, 3 the lowest and 1 the
// best. A grade holds a band of scores (the diamond's best grade is open at
// the top), its name ("黄金II") and what an hour in the ladder earns at it.
// The ladder screens and the mail texts name a grade by its row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;
class LadderRankProp;

struct LadderSectionGradeRow {
  int Section = 0;  // 1 bronze .. 5 diamond
  int Grade = 0;    // 3 lowest .. 1 best
  TextPair Desc;    // Desc (Chinese) and Desc_EN: the tier word and the grade's numeral
  int ScoreFloor = 0;
  int ScoreCeil = 0;  // included; 0: no upper bound (the diamond's best grade)
  int EncCoinPerHour = 0;
  int EncGoldPerHour = 0;
  int EncFWMedalPerHour = 0;
};

class LadderSectionGradeProp : public KeyedTable<LadderSectionGradeRow, 2> {
 public:
  static constexpr std::string_view kName = "laddersectiongradeprop";
  static constexpr int kSections = 5;
  static constexpr int kGrades = 3;
  static LoadResult<LadderSectionGradeProp> load(std::string_view text, const std::string& file);

  // The row of a section and grade; a grade of 0 is read as 1. None for any other pair.
  const LadderSectionGradeRow* getProp(int section, int grade) const;
  // The grade whose band holds the score; none for a negative score.
  const LadderSectionGradeRow* getDesc(int64_t score) const;
};

const LadderSectionGradeProp& laddersectiongradeprop();

// One row for every section and grade, the bands following one another from
// 0 without gap or overlap (grade 3 up to grade 1 in each section), each
// inside its section's tier of ladderrankprop, and the hourly rewards never
// falling from one grade to the next.
std::vector<LoadError> checkLadderGrades(const LadderSectionGradeProp& grades, const LadderRankProp& tiers,
                                         const std::string& file);
std::vector<LoadError> checkLadderGrades(TableSet& set);

}  // namespace orv::app::props
