#include "app/uitab/battlePrepare/modeLoadings.h"

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/uitab/battlePrepare/coopLoadingData.h"
#include "base/Log.h"

namespace orv::app {

using engine::make;

EvilPvpLoading::EvilPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, std::move(data), EPVP_DevilInvade) {}

std::shared_ptr<EvilPvpLoading> EvilPvpLoading::create(const std::shared_ptr<UIControl>& uiC,
                                                       const PvpLoadingData& fallback) {
  return make<EvilPvpLoading>(uiC, EvilPvpData() ? *EvilPvpData() : fallback);
}

PvpLoadingData UnionPvpLoading::asUnion(PvpLoadingData data) {
  data.PvpType = EPVP_UnionIns;
  return data;
}

UnionPvpLoading::UnionPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, asUnion(std::move(data)), EPVP_UnionIns) {}

std::shared_ptr<UnionPvpLoading> UnionPvpLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  return make<UnionPvpLoading>(uiC, std::move(data));
}

}  // namespace orv::app
