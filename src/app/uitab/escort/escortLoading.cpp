/*
 * Completes the versus data with the player's own side, hands it to the base layer as an escort
 * battle and plays the opening sound.
 */
#include "app/uitab/escort/escortLoading.h"

#include "app/Audio.h"
#include "app/common/ClientConstants.h"

namespace orv::app::escortUi {

std::vector<PvpLoadingHero> escortLoading::lineUpHeroes(const LineUp& robLineUp) {
  return lineUpLoadingHeroes(robLineUp, "escortLoading");
}

// Runs while the base class is still being constructed, so it may not use any member. Without FmtM
// the own hero list is empty.
PvpLoadingData escortLoading::withOwnSide(PvpLoadingData data) {
  data.myData = ownLoadingPlayer();
  data.myHeroLst = FmtM ? lineUpHeroes(FmtM->getEscortAttack()) : std::vector<PvpLoadingHero>{};
  data.tagerData.guildName.clear();
  return data;
}

escortLoading::escortLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, withOwnSide(std::move(data)), EPVP_Escort) {
  if (Audio) Audio->playEffByKey(kSound, uiC.get());
}

std::shared_ptr<escortLoading> escortLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  return engine::make<escortLoading>(uiC, std::move(data));
}

}  // namespace orv::app::escortUi
