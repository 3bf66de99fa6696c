#pragma once
// The three mining durations (time types 1 to 3): how long a mine of that
// type runs, the least and most diamonds it gives (the server's), and the
// duration's text.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MineTimeTypeRow {
  int TimeType = 0;
  int NeedMineT = 0;   // seconds: a mine ends at its start + this
  int MinGetGold = 0;  // the server's
  int MaxGetGold = 0;  // the server's
  TextPair Desc;       // "1 hour"
};

class MineTimeTypeProp : public KeyedTable<MineTimeTypeRow, 1> {
 public:
  static constexpr std::string_view kName = "minetimetypeprop";
  static constexpr int kFirstTimeType = 1, kLastTimeType = 3;
  static LoadResult<MineTimeTypeProp> load(std::string_view text, const std::string& file);
};

const MineTimeTypeProp& minetimetypeprop();

}  // namespace orv::app::props
