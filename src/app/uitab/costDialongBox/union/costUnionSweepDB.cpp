/*
 * Builds the dialog that quotes the price of a union sweep and the VIP level from which it is
 * free. The factory writes the text from its arguments and then initialises the dialog, doing no
 * check of level or diamonds.
 */
#include "app/uitab/costDialongBox/union/costUnionSweepDB.h"

#include <string>

#include "app/common/LangM.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

// Both numbers are stored for the getters only; changing them later would not alter the text.
costUnionSweepDB::costUnionSweepDB(int64_t price, int freeVipLvl, std::function<void()> openFn,
                                   std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC)), price_(price), freeVipLvl_(freeVipLvl) {}

// The text must be complete before virtualInit. The price follows its label on the first line, and
// the other two lines each start 40 below.
std::shared_ptr<costUnionSweepDB> costUnionSweepDB::create(int64_t price, int freeVipLvl, std::function<void()> openFn,
                                                           std::function<void()> closeFn,
                                                           std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costUnionSweepDB>(price, freeVipLvl, std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("扫荡需要花费") + ":", dbColor::kBody);
  d->addPrice(textureProp::gold, std::to_string(price), true);
  d->addLine("VIP" + std::to_string(freeVipLvl) + getLangTxt("本挑战扫荡永久免费"), dbColor::kBody, 40.0f);
  d->addLine(getLangTxt("是否继续？"), dbColor::kBody, 40.0f);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
