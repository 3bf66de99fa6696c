#include "app/uitab/mine/mineDialogBox.h"

#include "app/common/LangM.h"
#include "base/Log.h"
#include "engine/core/Node.h"

namespace orv::app {

std::shared_ptr<mineDialogBox> mineDialogBox::create(std::function<void()> okFn, std::function<void()> cancelFn,
                                                     std::weak_ptr<UIControl> uiC, int kind) {
  if (kind != kBuyEnergy) {
    logError("mineDialogBox: kind %d is not known; no dialog", kind);
    return nullptr;
  }
  auto d = engine::make<mineDialogBox>(nullptr, std::move(cancelFn), std::move(uiC));
  d->kind_ = kind;
  d->setEvent(std::move(okFn));
  d->addRun(getLangTxt("掠夺能量不足，无法发起掠夺"), dbColor::kBody);
  d->addLine(getLangTxt("是否购买掠夺能量？"), dbColor::kBody, 40.0f);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
