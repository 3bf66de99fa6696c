#pragma once
// Quality-colour steps per hero: each row is the step that reaches its colour
// code (tier x 10 + plus-steps), with the emblems it consumes. Beside the rows:
// the emblem index (emblem -> hero -> highest colour whose step uses it).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/props/AttrAmounts.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "app/props/emblemprop.h"

namespace orv::app::props {

struct HeroColorRow {
  int ID = 0;
  int Color = 0;
  int NeedLvl = 0;
  int CostCoin = 0;
  int Item1ID = 0, Item2ID = 0, Item3ID = 0, Item4ID = 0;
  int Item1Num = 0, Item2Num = 0, Item3Num = 0, Item4Num = 0;
};

class HeroColorProp : public KeyedTable<HeroColorRow, 2> {
 public:
  static constexpr std::string_view kName = "herocolorprop";
  static LoadResult<HeroColorProp> load(std::string_view text, const std::string& file);

  // The next code of the hero's ladder (c + 1, else the first code of the next
  // tier); nothing at the top or for a hero without rows.
  std::optional<int> getNextHeroColorVal(int heroId, int colour) const;
  // The highest code of the hero below `colour`; nothing at the bottom.
  std::optional<int> getUponHeroColorVal(int heroId, int colour) const;
  // The attributes the emblems of the step reaching `colour` add; empty when
  // there is no such step.
  AttrAmounts getToCurColorRefAddAttrLst(int heroId, int colour, const EmblemProp& emblems = emblemprop()) const;
  // Hero id -> the highest colour whose step consumes the emblem; empty when none.
  const std::map<int, int>& getEmblemID2HeroIDLst(int emblemId) const;

 private:
  std::unordered_map<int, std::map<int, int>> emblemIndex_;
};

const HeroColorProp& herocolorprop();

}  // namespace orv::app::props
