#pragma once
// One talent of a side: its one or two attribute bonuses, evaluated at the
// talent's level once, added to every unit that joins the side.
#include <optional>

#include "app/battle/BattleLookups.h"
#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

class BHero;

class BTalent {
 public:
  // The talent, or none when its row does not exist.
  static std::optional<BTalent> make(const TalentEntry& entry, const BattleLookups& lookups);

  // The first bonus, then the second; a percentage reads the unit's value
  // as it stands, so it includes what came before it.
  void onAddHero(BHero& unit) const;

  const TalentEntry& data() const { return data_; }
  const TalentRowInfo& bonuses() const { return row_; }

 private:
  TalentEntry data_;
  TalentRowInfo row_;
};

}  // namespace orv::app::battle
