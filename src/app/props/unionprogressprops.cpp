/*
 * Loads the union's level, chapter and donation tables and checks their rows against the rules
 * that a key range alone can't express. Each load describes its columns in a schema and hands it
 * to loadTable, and each accessor returns the shipped table. Gaps, rising values and the tie to
 * the member formula of unionbaseprop are left to checkUnionTables. It runs three checks that
 * append to one fault list, so one call reports on all three tables. The TableSet overload picks
 * the four tables out of their slots and passes them on.
 */
#include "app/props/unionprogressprops.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/unionbaseprop.h"

namespace orv::app::props {

LoadResult<UnionUpgradeProp> UnionUpgradeProp::load(std::string_view text, const std::string& file) {
  using R = UnionUpgradeRow;
  Schema<R> s("unionupgradeprop", {"Lvl"});
  // The range only bounds each key: levels 1, 2 and 4 all lie within it, and it is checkLevels
  // that reports the gap.
  s.keyRange("Lvl", 1, 100, "a union level");
  s.col("Lvl", &R::Lvl).col("NeedExp", &R::NeedExp);
  return loadTable<UnionUpgradeProp>(s, text, file);
}
const UnionUpgradeProp& unionupgradeprop() { return shippedTable<UnionUpgradeProp>(); }

LoadResult<UnionInsChapterProp> UnionInsChapterProp::load(std::string_view text, const std::string& file) {
  using R = UnionInsChapterRow;
  Schema<R> s("unioninschapterprop", {"ChapterID"});
  s.keyRange("ChapterID", 1, 100, "a union-instance chapter");
  s.col("ChapterID", &R::ChapterID)
      .pair("Name", &R::Name)
      .pair("Desc", &R::Desc)
      .col("NeedLiveness", &R::NeedLiveness)
      .col("LimitTime", &R::LimitTime)
      .col("EndID", &R::EndID);
  return loadTable<UnionInsChapterProp>(s, text, file);
}
const UnionInsChapterProp& unioninschapterprop() { return shippedTable<UnionInsChapterProp>(); }

LoadResult<UnionContributeProp> UnionContributeProp::load(std::string_view text, const std::string& file) {
  using R = UnionContributeRow;
  Schema<R> s("unioncontributeprop", {"Type"});
  s.keyRange("Type", 1, 20, "a donation kind");
  s.col("Type", &R::Type)
      .pair("Name", &R::Name)
      .col("CostType", &R::CostType)
      .col("CostNum", &R::CostNum)
      .col("GetConV", &R::GetConV)
      .col("GetLiveness", &R::GetLiveness)
      .col("GetUnionExp", &R::GetUnionExp);
  return loadTable<UnionContributeProp>(s, text, file);
}
const UnionContributeProp& unioncontributeprop() { return shippedTable<UnionContributeProp>(); }

namespace {

// Builds the key text of a fault, such as "Lvl 7", so that the checks below name rows in one form.
std::string keyText(const char* name, int v) { return std::string(name) + " " + std::to_string(v); }

void checkLevels(const UnionTables& t, std::vector<LoadError>& faults) {
  const std::string file = tableFileName(UnionUpgradeProp::kName);
  const auto rows = t.upgrade.rows();
  // Starting from 0 holds the first level to the rule as well: it must need at least 1 experience.
  int prevExp = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    // Row numbers count from 1, and the same number is the level expected there, so the third row
    // must hold level 3.
    const int row = static_cast<int>(i + 1);
    if (r.Lvl != row) faults.push_back({file, row, keyText("Lvl", r.Lvl), "Lvl", "levels run from 1 without a gap"});
    if (r.NeedExp <= prevExp)
      faults.push_back({file, row, keyText("Lvl", r.Lvl), "NeedExp", "each level needs more experience than the one below"});
    // Moves on even after a fault, so each row is compared with its direct neighbour. Needs of 10,
    // 5 and 7 give one fault, at the 5, because 7 is above 5 again.
    prevExp = r.NeedExp;
  }
  // Has to come before rows.back(), which needs at least one row. Row 0 with an empty key marks a
  // fault of the table as a whole.
  if (rows.empty()) {
    faults.push_back({file, 0, "", "", "the table holds no level"});
    return;
  }
  const int top = rows.back().Lvl;
  // Two probes of the formula pin the top level from both sides. If the table ends at level 20,
  // the formula must give 50 members at 20 and fewer at 19. Fewer than 50 at 20 means the table
  // stops too early, and 50 already at 19 means it runs too long. A probe without a value counts
  // as a fault and is tested before it is read.
  const auto atTop = t.base.maxMemberNum(top);
  const auto below = t.base.maxMemberNum(top - 1);
  if (!atTop || *atTop != kUnionMaxMembers || !below || *below >= kUnionMaxMembers)
    faults.push_back({file, static_cast<int>(rows.size()), keyText("Lvl", top), "Lvl",
                      "the highest level must be the first at which MaxMemberNum of unionbaseprop gives " +
                          std::to_string(kUnionMaxMembers)});
}

void checkChapters(const UnionTables& t, std::vector<LoadError>& faults) {
  const std::string file = tableFileName(UnionInsChapterProp::kName);
  const auto rows = t.chapters.rows();
  // With 40000 as the end before the first chapter, that chapter's EndID must be at least 40001.
  // If the first two chapters end at 40010 and 40025, the second holds 40011 to 40025. An EndID
  // equal to the previous one is refused, since such a chapter would hold no instance.
  int prevEnd = kUnionInsStartId;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const int row = static_cast<int>(i + 1);
    if (r.ChapterID != row)
      faults.push_back({file, row, keyText("ChapterID", r.ChapterID), "ChapterID", "chapters run from 1 without a gap"});
    if (r.EndID <= prevEnd)
      faults.push_back({file, row, keyText("ChapterID", r.ChapterID), "EndID",
                        "a chapter's instances follow the previous chapter's, from " + std::to_string(kUnionInsStartId + 1)});
    // NeedLiveness may be 0, but LimitTime must be at least 1 second. One fault entry covers both
    // columns.
    if (r.NeedLiveness < 0 || r.LimitTime <= 0)
      faults.push_back({file, row, keyText("ChapterID", r.ChapterID), "LimitTime",
                        "a chapter needs a positive open time and no negative liveness"});
    prevEnd = r.EndID;
  }
}

void checkContributions(const UnionTables& t, std::vector<LoadError>& faults) {
  const std::string file = tableFileName(UnionContributeProp::kName);
  const auto rows = t.contribute.rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const int row = static_cast<int>(i + 1);
    if (r.Type != row) faults.push_back({file, row, keyText("Type", r.Type), "Type", "donation kinds run from 1 without a gap"});
    // The cost and the member's contribution must be at least 1, while the union's liveness and
    // experience may be 0.
    if (r.CostNum <= 0 || r.GetConV <= 0 || r.GetLiveness < 0 || r.GetUnionExp < 0)
      faults.push_back({file, row, keyText("Type", r.Type), "CostNum", "a donation costs something and gives contribution"});
  }
}

}  // namespace

std::vector<LoadError> checkUnionTables(const UnionTables& tables) {
  std::vector<LoadError> faults;
  checkLevels(tables, faults);
  checkChapters(tables, faults);
  checkContributions(tables, faults);
  return faults;
}

std::vector<LoadError> checkUnionTables(TableSet& set) {
  // UnionTables holds references, so it must not outlive the tables it names; here it lasts for
  // this one call.
  const UnionTables tables{set.slot<UnionBaseProp>()->table, set.slot<UnionUpgradeProp>()->table,
                           set.slot<UnionInsChapterProp>()->table, set.slot<UnionContributeProp>()->table};
  return checkUnionTables(tables);
}

}  // namespace orv::app::props
