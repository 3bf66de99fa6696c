/*
 * Assembles the notice for a bundle whose VIP level the player has not reached. The factory
 * constructs the dialog, writes the level line and the reason line, then runs the costVipDB steps
 * that follow the text. The caller gets a finished node that still has to be added to a layer.
 */
#include "app/uitab/activity/content/discountSale/ContentDscntSaleVipDB.h"

#include "app/common/LangM.h"

namespace orv::app::activityUi {

ContentDscntSaleVipDB::ContentDscntSaleVipDB(std::function<void()> openFn, std::function<void()> closeFn,
                                             std::weak_ptr<UIControl> uiC, std::optional<int64_t> vipLvl)
    : costVipDB(std::move(openFn), std::move(closeFn), std::move(uiC)), vipLvl_(vipLvl) {}

std::shared_ptr<ContentDscntSaleVipDB> ContentDscntSaleVipDB::create(std::optional<int64_t> vipLvl,
                                                                     std::weak_ptr<UIControl> uiC,
                                                                     std::function<void()> openFn,
                                                                     std::function<void()> closeFn) {
  auto d = engine::make<ContentDscntSaleVipDB>(std::move(openFn), std::move(closeFn), std::move(uiC), vipLvl);
  // Before translation, a level of 5 makes the coloured run "至尊 5"; without a level the run is
  // only "至尊 ".
  const std::string level = vipLvl ? std::to_string(*vipLvl) : std::string();
  d->addRun(getLangTxt("至尊 ") + level, kLevelColor);
  d->plain(getLangTxt(" 及以上可兑换"));
  d->addLine(getLangTxt("当前至尊等级不足"), dbColor::kBodyBlue, kReasonSpacing);
  d->replenishText();
  d->virtualInit();
  d->setLocalZOrder(kZ);
  return d;
}

}  // namespace orv::app::activityUi
