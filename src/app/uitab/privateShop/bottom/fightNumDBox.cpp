#include "app/uitab/privateShop/bottom/fightNumDBox.h"

namespace orv::app::priShop {

std::vector<fightNumDBox::Run> fightNumDBox::bodyRuns(int64_t, bool) { return {}; }
fightNumDBox::fightNumDBox(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC), kTextWidth) {}
std::shared_ptr<fightNumDBox> fightNumDBox::create(std::function<void()>, std::function<void()> openFn,
                                                   std::function<void()> closeFn, std::weak_ptr<UIControl> uiC) {
  return engine::make<fightNumDBox>(std::move(openFn), std::move(closeFn), std::move(uiC));
}

}  // namespace orv::app::priShop
