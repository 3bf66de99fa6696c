/*
 * Prepares the loading layer's hand-over by replacing the player's side with current data, then
 * lets the base class take over and plays the launch sound.
 */
#include "app/uitab/evil/EvilPvpLoading.h"

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/models/FmtM.h"
#include "app/uitab/battlePrepare/pvpLoadingParts.h"

namespace orv::app::evilUi {

PvpLoadingData EvilPvpLoading::withOwnSide(PvpLoadingData handOver) {
  handOver.myData = ownLoadingPlayer();
  // Cleared first, so without a line-up type no hero from the hand-over survives.
  handOver.myHeroLst.clear();
  if (FmtM && handOver.fmtTyp) handOver.myHeroLst = lineUpLoadingHeroes(FmtM->get(*handOver.fmtTyp), "EvilPvpLoading");
  return handOver;
}

// withOwnSide is static, so it can run before the base is constructed.
EvilPvpLoading::EvilPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData handOver)
    : myLoadingLayout(uiC, withOwnSide(std::move(handOver)), EPVP_DevilInvade) {
  if (Audio) Audio->playEffByKey(kSound, uiC.get());
}

std::shared_ptr<EvilPvpLoading> EvilPvpLoading::create(const std::shared_ptr<UIControl>& uiC,
                                                       const PvpLoadingData& handOver) {
  return engine::make<EvilPvpLoading>(uiC, handOver);
}

}  // namespace orv::app::evilUi
