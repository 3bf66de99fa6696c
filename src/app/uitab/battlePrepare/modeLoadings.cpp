/*
 * Thin kinds of the common versus layer: each hands its fight kind to the base constructor, which
 * does the building, and adds only a sound or an adjusted record.
 */
#include "app/uitab/battlePrepare/modeLoadings.h"

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "base/Log.h"

namespace orv::app {

using engine::make;

escortLoading::escortLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, std::move(data), EPVP_Escort) {
  if (Audio) Audio->playEffByKey(kSound, uiC.get());
}

std::shared_ptr<escortLoading> escortLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  return make<escortLoading>(uiC, std::move(data));
}

// Static because it runs while the base's arguments are evaluated, before the object exists;
// setting PvpType in the constructor body would come after the base had already used the record.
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
