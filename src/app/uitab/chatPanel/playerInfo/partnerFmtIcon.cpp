/*
 * Fills the inherited row of hero icons from another player's record: setBgHide() sets the number
 * of frames from that player's level, and setFmt() puts the heroes into the slots.
 */
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/models/HeroLineupMaxNum.h"
#include "base/Log.h"

namespace orv::app {

partnerFmtIcon::partnerFmtIcon() : fmtIcon(FmtIconParams{false, LINEUP_TYPE_WAR}) {}

std::shared_ptr<partnerFmtIcon> partnerFmtIcon::create() { return engine::make<partnerFmtIcon>(); }

void partnerFmtIcon::setBgHide(int level) {
  packFrames(heroLineupMaxNumProp ? heroLineupMaxNumProp->getMaxNum(level, LINEUP_TYPE_WAR)
                                  : HeroLineupMaxNum::kBelowEveryStep);
}

void partnerFmtIcon::setFmt(const nlohmann::json& heroes) {
  // Anything but an array counts as no heroes, which hides each slot's icon; heroes past kSlots
  // are left out and only logged.
  const size_t count = heroes.is_array() ? std::min(heroes.size(), static_cast<size_t>(kSlots)) : 0;
  if (heroes.is_array() && heroes.size() > count)
    logInfo("partnerFmtIcon: a line-up of %zu heroes shows its first %d", heroes.size(), kSlots);
  filled_.clear();
  for (size_t k = 0; k < static_cast<size_t>(kSlots); ++k) {
    auto& shown = static_cast<ActorIcon&>(*icon_[k]);
    if (k >= count) {
      shown.setVisible(false);
      continue;
    }
    const nlohmann::json& entry = heroes[k];
    if (entry.is_object()) {
      // Maps the server's keys to the ones the record takes. A missing key becomes null instead of
      // throwing.
      const nlohmann::json rec{{"id", entry.value("HeroID", nlohmann::json())},
                               {"star", entry.value("Star", nlohmann::json())},
                               {"color", entry.value("Color", nlohmann::json())},
                               {"lvl", entry.value("Lvl", nlohmann::json())}};
      shown.init(HeroIconParams::fromRecord(rec));
    }
    shown.setVisible(true);
    filled_.push_back(icon_[k]);
  }
}

}  // namespace orv::app
