#include "app/uitab/privateShop/priShopLoading.h"

namespace orv::app::priShop {

priShopLoading::priShopLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : basePvpLoading(uiC, withOwnSide(std::move(data))) {}

std::shared_ptr<priShopLoading> priShopLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  auto layer = engine::make<priShopLoading>(uiC, std::move(data));
  layer->scheduleStart();
  return layer;
}

PvpLoadingData priShopLoading::withOwnSide(PvpLoadingData data) { return data; }

void priShopLoading::scheduleStart() {}

}  // namespace orv::app::priShop
