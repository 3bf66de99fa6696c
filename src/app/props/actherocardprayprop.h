#pragma once
// The pray steps of the card-flip hero game, by how often the player has
// prayed in the current game (0 to 3): the hero shards the game pays after
// that many prays, and for the next pray the rate shown and its diamonds,
// each by the star rating s of the activity's hero (one value up to 3 stars,
// another above). The server's own rate is kept but not read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ActHeroCardPrayRow {
  int PrayNum = 0;
  int GetItemNum = 0;
  LevelFormula CliShowRate;  // percent, by star s
  LevelFormula ServerRate;   // percent, by star s; not read by the client
  LevelFormula NeedGold;     // diamonds, by star s
};

class ActHeroCardPrayProp : public KeyedTable<ActHeroCardPrayRow, 1> {
 public:
  static constexpr std::string_view kName = "actherocardprayprop";
  static constexpr int kMaxPrays = 3;
  static LoadResult<ActHeroCardPrayProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
  // The shown rate and the diamonds of pray row p for a hero of star s;
  // nothing for a row the table does not hold.
  std::optional<int64_t> cliShowRate(int p, int star) const;
  std::optional<int64_t> needGold(int p, int star) const;
};

const ActHeroCardPrayProp& actherocardprayprop();

}  // namespace orv::app::props
