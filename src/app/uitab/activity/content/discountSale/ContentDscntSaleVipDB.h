#pragma once
// The notice a discount-sale bundle opens when the player's VIP level is
// below the bundle's: "至尊 N 及以上可兑换", "当前至尊等级不足", then the VIP
// notices' footer; its OK ("查看特权") opens the VIP screen on its
// privileges page. The activity screen adds it to its layer at kZ.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/costDialongBox/vip/costVipDB.h"

namespace orv::app::activityUi {

class ContentDscntSaleVipDB : public costVipDB {
 public:
  static constexpr engine::Color3B kLevelColor{255, 255, 0};
  static constexpr float kReasonSpacing = 40;

  // A missing level shows as an empty text.
  static std::shared_ptr<ContentDscntSaleVipDB> create(std::optional<int64_t> vipLvl, std::weak_ptr<UIControl> uiC,
                                                       std::function<void()> openFn = nullptr,
                                                       std::function<void()> closeFn = nullptr);
  ContentDscntSaleVipDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC,
                        std::optional<int64_t> vipLvl);
  const char* typeName() const override { return "ContentDscntSaleVipDB"; }
  const std::optional<int64_t>& vipLvl() const { return vipLvl_; }

 private:
  std::optional<int64_t> vipLvl_;
};

}  // namespace orv::app::activityUi
