/*
 * Ties the shared versus layer to the ladder duel by passing EPVP_Ladder to the base constructor.
 */
#include "app/uitab/freePK/ladderLoadingLayout.h"

#include "app/common/ClientConstants.h"

namespace orv::app::ladderLoading {

myLoadingLayout::myLoadingLayout(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : orv::app::myLoadingLayout(uiC, std::move(data), EPVP_Ladder) {}

}  // namespace orv::app::ladderLoading
