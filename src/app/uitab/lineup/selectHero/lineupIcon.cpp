/*
 * Builds a line-up portrait from a slot's hero. LineupIconData::ofSlot supplies the look and
 * owner, and withHealth adds the fight's bars before the base class draws anything.
 */
#include "app/uitab/lineup/selectHero/lineupIcon.h"

#include "app/models/Player.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/upHero/lineupHealth.h"

namespace orv::app {

std::optional<LineupIconData> LineupIconData::ofSlot(const SlotRecord& slot, int mode) {
  std::optional<HeroIconParams> look = fmtIcon::paramsOf(slot, mode);
  if (!look) return std::nullopt;
  look->isMecry.reset();  // the line-up marks hired heroes on the figure, not the portrait
  return LineupIconData{*look, slot.PlayerID};
}

// Works on a copy, so data_ keeps the look without the added bars. An explicit mode wins over the
// open screen's, and 0 is used when there is neither. The bars stay as given if the mode carries
// no health or the hero has no record.
HeroIconParams lineupIcon::withHealth(const LineupIconData& data, std::optional<int> mode) {
  HeroIconParams p = data.look;
  p.bgType = 1;
  const int m = mode.value_or(LINEUP_DEF ? LINEUP_DEF->TYPE : 0);
  const int64_t me = Player ? Player->getID() : 0;
  if (p.id && lineupCarriesHealth(m)) {
    if (auto h = lineupHealthOf(m, static_cast<int>(*p.id), data.PlayerID != me)) {
      p.hp = h->hp;
      p.maxHp = h->maxHp;
      p.mp = h->mp;
    }
  }
  return p;
}

lineupIcon::lineupIcon(const LineupIconData& data, std::optional<int> mode)
    : myActorIconPlus(withHealth(data, mode)), data_(data) {
  if (uiMap().lvlBg) uiMap().lvlBg->setLocalZOrder(kLvlZ);
}

std::shared_ptr<lineupIcon> lineupIcon::create(const LineupIconData& data, std::optional<int> mode) {
  return engine::make<lineupIcon>(data, mode);
}

}  // namespace orv::app
