/*
 * Builds the soul summon's confirmation in one factory: the dialog object first, then its three
 * coloured text runs and the confirm event, and only then virtualInit, so text and event are in
 * place when that runs.
 */
#include "app/uitab/altar/SoulsCallDialog.h"

#include <limits>

#include "app/common/LangM.h"
#include "app/props/heroprop.h"

namespace orv::app::altar {

SoulsCallDialog::SoulsCallDialog(std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(nullptr, std::move(closeFn), std::move(uiC)) {}

std::shared_ptr<SoulsCallDialog> SoulsCallDialog::create(int64_t heroID, std::function<void()> confirmFn,
                                                         std::function<void()> closeFn, std::weak_ptr<UIControl> uiC) {
  // Either button sounds the stone, then the caller's close runs.
  auto self = std::make_shared<std::weak_ptr<SoulsCallDialog>>();
  // The close callback is needed before the dialog exists, so it finds the dialog through a shared
  // weak slot filled right after construction. A strong pointer there would make the dialog own
  // itself and never be freed.
  auto d = engine::make<SoulsCallDialog>(
      [closeFn = std::move(closeFn), self]() {
        if (auto me = self->lock()) me->playSound("stone_open");
        if (closeFn) closeFn();
      },
      uiC);
  *self = d;
  d->playSound("panel_1_open");
  const props::HeroRow* row = heroID > 0 && heroID <= std::numeric_limits<int32_t>::max()
                                  ? props::heroprop().getProp(static_cast<int>(heroID))
                                  : nullptr;
  const std::string name = row ? row->Name.pick() : std::to_string(heroID);
  const std::string a = getLangTxt("本次召唤有几率召唤出"), b = getLangTxt("英雄, 你确定进行召唤");
  d->addRun(a, dbColor::kBodyBlue);
  d->addRun(name, dbColor::kYellow);
  d->addRun(b, dbColor::kBodyBlue);
  d->shown_ = a + name + b;
  d->setEvent([confirmFn = std::move(confirmFn)] {
    if (confirmFn) confirmFn();
  });
  d->virtualInit();
  d->setLocalZOrder(kZ);
  return d;
}

}  // namespace orv::app::altar
