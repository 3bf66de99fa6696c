#pragma once
// The nominal size of each formation type's line-up (3, 4 or 5 heroes),
// from which the line-ups pick the size group that opens their places
// step by step. Types 1, 2, 4 and 5 name no line-up and have no row.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct FmtHeroNumRow {
  int FmtType = 0;
  int FmtHeroNum = 0;     // the nominal number of heroes
  std::string Name_Desc;  // a note for the content authors, shown nowhere
};

class FmtHeroNumProp : public KeyedTable<FmtHeroNumRow, 1> {
 public:
  static constexpr std::string_view kName = "fmtheronumprop";
  static constexpr int kMinHeroes = 3;
  static constexpr int kMaxHeroes = 5;
  static LoadResult<FmtHeroNumProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const FmtHeroNumProp& fmtheronumprop();

}  // namespace orv::app::props
