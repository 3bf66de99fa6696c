#pragma once
// The four resonance grids of an artifact: the artifact level from which each
// can be unlocked and the items the unlock uses up.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArtResonanceUnlockRow {
  int ResGrid = 0;
  int NeedLvl = 0;  // the owner's artifact level
  int NeedItemID = 0;
  int NeedItemNum = 0;
};

class ArtResonanceUnlockProp : public KeyedTable<ArtResonanceUnlockRow, 1> {
 public:
  static constexpr std::string_view kName = "artresonanceunlockprop";
  static LoadResult<ArtResonanceUnlockProp> load(std::string_view text, const std::string& file);
};

const ArtResonanceUnlockProp& artresonanceunlockprop();

}  // namespace orv::app::props
