#pragma once
// The ladder's ranks: a section (bronze up to champion) and a grade within
// it, with the rank's display name. The ladder screens and the mail texts
// name a rank by it.
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct LadderSectionGradeRow {
  int Section = 0;
  int Grade = 0;
  TextPair Desc;  // Desc (Chinese) and Desc_EN
};

class LadderSectionGradeProp : public KeyedTable<LadderSectionGradeRow, 2> {
 public:
  static constexpr std::string_view kName = "laddersectiongradeprop";
  static LoadResult<LadderSectionGradeProp> load(std::string_view text, const std::string& file);
};

const LadderSectionGradeProp& laddersectiongradeprop();

}  // namespace orv::app::props
