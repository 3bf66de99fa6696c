/*
 * Loads the ladder's grade rows, finds a row by section and grade or by score, and checks the rows
 * against the tiers of ladderrankprop. Loading covers what the schema can tell from this table
 * alone; the band rules need the second table, so checkLadderGrades holds them and runs on tables
 * already loaded. It walks the grades from the lowest score upward and carries the expected next
 * start and the previous row from step to step. Faults are gathered in a list, so one run can
 * report several, and an empty list means the bands hold together.
 */
#include "app/props/laddersectiongradeprop.h"

#include <algorithm>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/ladderrankprop.h"

namespace orv::app::props {

LoadResult<LadderSectionGradeProp> LadderSectionGradeProp::load(std::string_view text, const std::string& file) {
  using R = LadderSectionGradeRow;
  Schema<R> s("laddersectiongradeprop", {"Section", "Grade"});
  s.keyRange("Section", 1, kSections, "a ladder section").keyRange("Grade", 1, kGrades, "a grade of a section");
  s.col("Section", &R::Section)
      .col("Grade", &R::Grade)
      .pair("Desc", &R::Desc, PairNaming::BareChinese)
      .col("ScoreFloor", &R::ScoreFloor)
      .col("ScoreCeil", &R::ScoreCeil)
      .col("EncCoinPerHour", &R::EncCoinPerHour)
      .col("EncGoldPerHour", &R::EncGoldPerHour)
      .col("EncFWMedalPerHour", &R::EncFWMedalPerHour);
  return loadTable<LadderSectionGradeProp>(s, text, file);
}

const LadderSectionGradeRow* LadderSectionGradeProp::getProp(int section, int grade) const {
  // The base is named because this overload hides it; a bare getProp here would call itself
  // without end. Section 4 with grade 0 gives the row of section 4, grade 1.
  return KeyedTable::getProp(section, grade == 0 ? 1 : grade);
}

const LadderSectionGradeRow* LadderSectionGradeProp::getDesc(int64_t score) const {
  // Needed because the open band is tested only by its floor, and loading alone does not refuse a
  // negative floor.
  if (score < 0) return nullptr;
  // Both ends count as inside, and the first match in table order wins. With bands 0 to 99 and 100
  // to 199, a score of 100 passes over the first and takes the second.
  for (const auto& r : rows())
    if (r.ScoreFloor <= score && (r.ScoreCeil == 0 || score <= r.ScoreCeil)) return &r;
  return nullptr;
}

const LadderSectionGradeProp& laddersectiongradeprop() { return shippedTable<LadderSectionGradeProp>(); }

std::vector<LoadError> checkLadderGrades(const LadderSectionGradeProp& grades, const LadderRankProp& tiers,
                                         const std::string& file) {
  std::vector<LoadError> faults;
  // The row must be an element of grades.rows(), since its number comes from its distance to the
  // first one; counting starts at 1.
  auto rowNo = [&grades](const LadderSectionGradeRow& r) { return static_cast<int>(&r - grades.rows().data()) + 1; };
  auto keyOf = [](int s, int g) { return "Section " + std::to_string(s) + " Grade " + std::to_string(g); };
  // Wider than the column, so that one above the largest int ceiling still fits.
  int64_t next = 0;  // the score the next band starts at
  const LadderSectionGradeRow* before = nullptr;
  bool openSeen = false;
  for (int s = 1; s <= LadderSectionGradeProp::kSections; ++s) {
    const LadderRankRow* tier = tiers.getProp(s);
    // Grade 3 is the lowest, so counting down visits the bands by rising score: section 1 grades
    // 3, 2, 1, then section 2 grade 3.
    for (int g = LadderSectionGradeProp::kGrades; g >= 1; --g) {
      const LadderSectionGradeRow* r = grades.getProp(s, g);
      const std::string key = keyOf(s, g);
      if (!r) {
        faults.push_back({file, 0, key, "", "every section has a row for each of its grades"});
        // A missing row leaves next and before untouched, so the following band is measured
        // against the last one present.
        continue;
      }
      const int row = rowNo(*r);
      // With five sections this is section 5, grade 1, the one band that may have a ceiling of 0.
      const bool lastBand = s == LadderSectionGradeProp::kSections && g == 1;
      if (openSeen) faults.push_back({file, row, key, "ScoreFloor", "a band follows the open one"});
      if (r->ScoreFloor != next)
        faults.push_back({file, row, key, "ScoreFloor", "a band starts one above the band before (the first at 0)"});
      if (r->ScoreCeil == 0) {
        openSeen = true;
        if (!lastBand) faults.push_back({file, row, key, "ScoreCeil", "only the best diamond grade is open"});
      } else if (r->ScoreCeil < r->ScoreFloor) {
        faults.push_back({file, row, key, "ScoreCeil", "a band ends at or above its start"});
      }
      if (!tier) {
        faults.push_back({file, row, key, "Section", "no tier of ladderrankprop for the section"});
      } else {
        const bool openTier = tier->MaxScore == 0;
        const bool belowTier = r->ScoreFloor < tier->MinScore;
        // In a bounded tier an open band counts as too high; its ceiling of 0 would pass the plain
        // comparison.
        const bool aboveTier = !openTier && (r->ScoreCeil == 0 || r->ScoreCeil > tier->MaxScore);
        if (belowTier || aboveTier)
          faults.push_back({file, row, key, "ScoreFloor", "a band lies inside its section's tier"});
        if (g == LadderSectionGradeProp::kGrades && r->ScoreFloor != tier->MinScore)
          faults.push_back({file, row, key, "ScoreFloor", "the lowest grade starts where its tier starts"});
        // This also covers the open end: where the tier's MaxScore is 0, the best grade's ceiling
        // must be 0 too.
        if (g == 1 && r->ScoreCeil != tier->MaxScore)
          faults.push_back({file, row, key, "ScoreCeil", "the best grade ends where its tier ends"});
      }
      for (const auto& [name, v] :
           {std::pair{"EncCoinPerHour", r->EncCoinPerHour}, std::pair{"EncGoldPerHour", r->EncGoldPerHour},
            std::pair{"EncFWMedalPerHour", r->EncFWMedalPerHour}}) {
        if (v < 0) faults.push_back({file, row, key, name, "an hourly reward is at least 0"});
      }
      // The previous row is kept across sections, so grade 3 of section 2 is compared with grade 1
      // of section 1. Equal rewards pass.
      if (before && (r->EncCoinPerHour < before->EncCoinPerHour || r->EncGoldPerHour < before->EncGoldPerHour ||
                     r->EncFWMedalPerHour < before->EncFWMedalPerHour))
        faults.push_back({file, row, key, "EncCoinPerHour", "an hourly reward never falls from one grade to the next"});
      // A band 0 to 99 makes 100 the next start. An open band has no end to count from, so next
      // stays as it was.
      next = r->ScoreCeil == 0 ? next : int64_t{r->ScoreCeil} + 1;
      before = r;
    }
  }
  return faults;
}

std::vector<LoadError> checkLadderGrades(TableSet& set) {
  return checkLadderGrades(set.slot<LadderSectionGradeProp>()->table, set.slot<LadderRankProp>()->table,
                           set.source().fileFor(LadderSectionGradeProp::kName));
}

}  // namespace orv::app::props
