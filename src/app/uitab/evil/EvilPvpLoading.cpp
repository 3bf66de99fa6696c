#include "app/uitab/evil/EvilPvpLoading.h"

#include "app/common/ClientConstants.h"

namespace orv::app::evilUi {

PvpLoadingData EvilPvpLoading::withOwnSide(PvpLoadingData handOver) { return handOver; }

EvilPvpLoading::EvilPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData handOver)
    : myLoadingLayout(uiC, withOwnSide(std::move(handOver)), EPVP_DevilInvade) {}

std::shared_ptr<EvilPvpLoading> EvilPvpLoading::create(const std::shared_ptr<UIControl>& uiC,
                                                       const PvpLoadingData& handOver) {
  return engine::make<EvilPvpLoading>(uiC, handOver);
}

}  // namespace orv::app::evilUi
