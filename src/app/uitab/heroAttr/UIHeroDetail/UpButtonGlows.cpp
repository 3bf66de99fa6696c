/*
 * Hangs two glow animations on a button, one in front and one behind, and fills them with their
 * motions only once the delay has run out. The returned pair points at the same nodes the button
 * now holds, so a later show acts on both at once.
 */
#include "app/uitab/heroAttr/UIHeroDetail/UpButtonGlows.h"

#include <string>

#include "app/common/MyArm.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"

namespace orv::app {

UpButtonGlows addUpButtonGlows(engine::ui::Widget& button, double delay) {
  using namespace engine;
  UpButtonGlows g{MyArm::newArm(), MyArm::newArm()};
  const Size s = button.getContentSize();
  g.front->setPosition(s.width / 2 - 1, s.height / 2);
  g.back->setPosition(s.width / 2 - 1, s.height / 2);
  button.addChild(g.front, 1);
  button.addChild(g.back, -10);
  std::weak_ptr<MyArm> front = g.front, back = g.back;
  // The action runs on the button, and either glow may be gone when the delay ends, so each is
  // looked up separately.
  button.runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([front, back] {
    if (auto f = front.lock()) {
      f->create(UpButtonGlows::kName, UpButtonGlows::kDir);
      f->play(std::string(UpButtonGlows::kName) + "_1", 0);
    }
    if (auto k = back.lock()) {
      k->create(UpButtonGlows::kName, UpButtonGlows::kDir);
      k->play(std::string(UpButtonGlows::kName) + "_2", 0);
    }
  })));
  return g;
}

void UpButtonGlows::show(bool on) const {
  for (MyArm* g : {front.get(), back.get()}) {
    if (!g) continue;
    if (on) {
      g->resumeAndShow();
    } else {
      g->pauseAndHide();
    }
  }
}

}  // namespace orv::app
