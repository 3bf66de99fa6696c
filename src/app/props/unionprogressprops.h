#pragma once
// The union's tables whose rows are our own: the experience of each union
// level (unionupgradeprop), the union-instance chapters (unioninschapterprop)
// and the kinds of donation (unioncontributeprop), with the rule that holds
// them to the member formula and the union-instance id band.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;
class UnionBaseProp;

// The id before the first union instance (the shared constant UNION_INS_START_ID).
inline constexpr int kUnionInsStartId = 40000;
// The most members a union holds, and the first level at which it holds them.
inline constexpr int kUnionMaxMembers = 50;

struct UnionUpgradeRow {
  int Lvl = 0;
  int NeedExp = 0;  // experience that level needs (reached from the level below)
};

class UnionUpgradeProp : public KeyedTable<UnionUpgradeRow, 1> {
 public:
  static constexpr std::string_view kName = "unionupgradeprop";
  static LoadResult<UnionUpgradeProp> load(std::string_view text, const std::string& file);
};
const UnionUpgradeProp& unionupgradeprop();

// Chapter k holds the instances from the previous chapter's EndID + 1 (from
// kUnionInsStartId + 1 for the first) to its own EndID.
struct UnionInsChapterRow {
  int ChapterID = 0;
  TextPair Name;
  TextPair Desc;
  int NeedLiveness = 0;  // union liveness to open a passed chapter again
  int LimitTime = 0;     // seconds a chapter stays open
  int EndID = 0;         // the chapter's last instance
};

class UnionInsChapterProp : public KeyedTable<UnionInsChapterRow, 1> {
 public:
  static constexpr std::string_view kName = "unioninschapterprop";
  static LoadResult<UnionInsChapterProp> load(std::string_view text, const std::string& file);
};
const UnionInsChapterProp& unioninschapterprop();

// One kind of donation: what it costs (a resource kind and amount) and what
// it gives the member and the union.
struct UnionContributeRow {
  int Type = 0;
  TextPair Name;
  int CostType = 0;     // resource kind (ERK_)
  int CostNum = 0;
  int GetConV = 0;      // contribution the member gains
  int GetLiveness = 0;  // liveness the union gains
  int GetUnionExp = 0;  // experience the union gains
};

class UnionContributeProp : public KeyedTable<UnionContributeRow, 1> {
 public:
  static constexpr std::string_view kName = "unioncontributeprop";
  static LoadResult<UnionContributeProp> load(std::string_view text, const std::string& file);
};
const UnionContributeProp& unioncontributeprop();

struct UnionTables {
  const UnionBaseProp& base;
  const UnionUpgradeProp& upgrade;
  const UnionInsChapterProp& chapters;
  const UnionContributeProp& contribute;
};

// Levels run from 1 without a gap, each needs more experience than the one
// below, and the highest is the first at which the member formula gives its
// most; chapters run from 1 with instance ids following each other from
// kUnionInsStartId + 1; donation kinds run from 1 with positive costs and gains.
std::vector<LoadError> checkUnionTables(const UnionTables& tables);
std::vector<LoadError> checkUnionTables(TableSet& set);

}  // namespace orv::app::props
