/*
 * Builds the confirmation for a paid floor sweep on top of ConfirmDB. The constructor only stores
 * the values; create adds the price, the free VIP level and the question, then initialises the
 * dialog.
 */
#include "app/uitab/climbTower/ClimbTowerSweepCost.h"

#include <string>

#include "app/common/LangM.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

ClimbTowerSweepCost::ClimbTowerSweepCost(int64_t cost, int freeVipLevel, std::function<void()> openFn,
                                         std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC), kTextWidth),
      cost_(cost),
      freeVipLevel_(freeVipLevel) {}

std::shared_ptr<ClimbTowerSweepCost> ClimbTowerSweepCost::create(int64_t cost, int freeVipLevel,
                                                                 std::function<void()> openFn,
                                                                 std::function<void()> closeFn,
                                                                 std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<ClimbTowerSweepCost>(cost, freeVipLevel, std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("扫荡本层需要花费") + ":", dbColor::kBodyBlue);
  d->addPrice(textureProp::gold, std::to_string(cost), true);
  // With freeVipLevel 5 and untranslated texts the line reads "VIP5扫荡本层将永久免费".
  d->addLine(getLangTxt("VIP") + std::to_string(freeVipLevel) + getLangTxt("扫荡本层将永久免费"), dbColor::kBodyBlue,
             kLineGap);
  d->addLine(getLangTxt("是否继续？"), dbColor::kBodyBlue, kLineGap);
  // Called on the complete object: a virtual call made inside a constructor would not reach an
  // override in a more derived class.
  d->virtualInit();
  return d;
}

}  // namespace orv::app
