/*
 * Wraps a callback in a glow button whose release does nothing while the button is blocked or has
 * no callback. The glow and the block are separate states, so a lit button stays lit while
 * blocked.
 */
#include "app/uitab/privateShop/breakDown/breakBtn.h"

#include "app/common/LangM.h"

namespace orv::app::priShop {

std::shared_ptr<breakBtn> breakBtn::create(std::function<void()> fn) {
  auto btn = engine::make<breakBtn>(plainButtonSkin(kWidth, kHeight));
  btn->fn_ = std::move(fn);
  btn->setOutlineTitle({getLangTxt("分 解"), kTitleSize, std::nullopt, std::nullopt});
  std::weak_ptr<engine::Node> weak = btn;
  btn->setEvent({nullptr, nullptr, [weak](engine::ui::Widget&, engine::ui::TouchEventType) {
                   if (auto me = std::static_pointer_cast<breakBtn>(weak.lock())) me->press();
                 }});
  return btn;
}

void breakBtn::press() {
  if (blocked_ || !fn_) return;
  // The copy stays valid even if the callback destroys this button.
  auto fn = fn_;
  fn();
}

void breakBtn::light() {
  lit_ = true;
  showEff();
}

void breakBtn::unLight() {
  lit_ = false;
  hiddenEff();
}

void breakBtn::setBlocked(bool on) {
  blocked_ = on;
  setTouchEnabled(!on);
  setHighlighted(on);
}

}  // namespace orv::app::priShop
