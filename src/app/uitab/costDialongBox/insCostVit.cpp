/*
 * Words the stamina purchase dialog for the action that was refused, leaving the offer and the
 * purchase itself to the base class.
 */
#include "app/uitab/costDialongBox/insCostVit.h"

#include "app/common/LangM.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

insCostVit::insCostVit(int kind, std::function<void()> openFn, std::weak_ptr<UIControl> uiC)
    : costVitDB(std::move(openFn), std::move(uiC)), kind_(kind) {}

std::shared_ptr<insCostVit> insCostVit::create(int kind, std::function<void()> openFn, std::function<void()>,
                                               std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<insCostVit>(kind, std::move(openFn), std::move(uiC));
  // The reply handler is set up before the dialog is handed out, so it is in place before OK can
  // be pressed.
  d->listenNetWork();
  const auto grey = dbColor::kBodyBlue;
  std::string head = getLangTxt("当前体力不足以开始");
  if (kind == kBattle) head += getLangTxt("战斗");
  if (kind == kSweep) head += getLangTxt("扫荡");
  d->addRun(head, grey);
  d->addLine(getLangTxt("花费"), grey, 40.0f);
  // offer_ is only read here, so the base must have filled it by the time make returns.
  d->addPrice(textureProp::gold, std::to_string(d->offer_.gold), true);
  d->addRun(getLangTxt("可以购买"), grey);
  d->addPrice(textureProp::vit, std::to_string(d->offer_.vit), true);
  d->replenishText();
  d->virtualInit();
  return d;
}

}  // namespace orv::app
