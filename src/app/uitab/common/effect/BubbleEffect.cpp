/*
 * Gives widgets two kinds of bounce. touchBubble installs a handler that shrinks the widget while
 * it is pressed, restores it on release or cancel and runs the caller's callbacks. bubbleAction
 * plays two squeeze-and-release bounces without a touch, at once or after a wait. The first turns
 * off the widget's own touch, the second its parent's, and each turns it on again at the end of
 * its sequence.
 */
#include "app/uitab/common/effect/BubbleEffect.h"

#include "app/Audio.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::BubbleEffect {

using namespace engine;
using engine::ui::TouchEventType;
using engine::ui::Widget;

std::optional<std::pair<std::shared_ptr<Widget>, TouchFunction>> touchBubble(TouchParams p) {
  if (!p.ui) {
    logError("BubbleEffect new err , params.ui is nil");
    return std::nullopt;
  }
  // Moving the pointer out leaves p.ui null, so the p kept by the handler does not own the widget;
  // otherwise the two would keep each other alive.
  std::shared_ptr<Widget> target = std::move(p.ui);
  std::weak_ptr<Widget> weakUi = target;
  // The handler lives inside the widget: it holds the widget weakly.
  TouchFunction fn = [weakUi, p = std::move(p)](Widget&, TouchEventType type) {
    auto ui = weakUi.lock();
    if (!ui) return;
    switch (type) {
      case TouchEventType::Began:
        ui->runAction(ScaleTo::create(0.05, 0.9f));
        if (p.touchEventBegan) p.touchEventBegan();
        break;
      case TouchEventType::Moved:
        if (p.touchEventMoved) p.touchEventMoved();
        break;
      case TouchEventType::Canceled:
        ui->runAction(ScaleTo::create(0.05, 1.0f));
        if (p.touchEventCanceled) p.touchEventCanceled();
        break;
      case TouchEventType::Ended: {
        // Touch stays off until the release animation and the callback are done, so a second tap
        // cannot start another ending meanwhile.
        ui->setTouchEnabled(false);
        if (p.uiC && Audio) Audio->playEffByKey(p.isOpen ? "panel_1_open" : "bubble", p.uiC->soundOwner);
        Widget* self = ui.get();  // the sequence belongs to the widget itself
        auto ended = p.touchEventEnded;
        ui->runAction(Sequence::create(ScaleTo::create(0.05, 1.0f), CallFunc::create([self, ended] {
                                         if (ended) ended();
                                         // This comes after the callback, so it overrides a touch
                                         // state the callback sets on this widget.
                                         self->setTouchEnabled(true);
                                       })));
        break;
      }
    }
  };
  target->setTouchEnabled(true);
  target->addTouchEventListener(fn);
  return std::make_pair(target, fn);
}

namespace {

// Squeeze by d in t: down by d while the scale widens by d and flattens by d.
ActionPtr squeeze(const Size& size, float d, double t) {
  // A 100 by 50 widget with d = 12 scales by 1.12 and 0.76. A side of zero keeps factor 1, which
  // avoids dividing by it.
  float sx = size.width > 0 ? (size.width + d) / size.width : 1;
  float sy = size.height > 0 ? (size.height - d) / size.height : 1;
  return Spawn::create(MoveBy::create(t, {0, -d}), ScaleBy::create(t, sx, sy));
}

// Release by d in t: up by d in t / 2 while the scale returns to 1 in t.
ActionPtr release(float d, double t) {
  // The move undoes the squeeze's only if both get the same d. The scale goes to 1 outright,
  // whatever it was before.
  return Spawn::create(MoveBy::create(t / 2, {0, d}), ScaleTo::create(t, 1.0f));
}

void setParentTouch(Node* ui, bool on) {
  // Does nothing when the parent is missing or is no Widget.
  if (auto* parent = ui ? dynamic_cast<Widget*>(ui->getParent()) : nullptr) parent->setTouchEnabled(on);
}

}  // namespace

void bubbleAction(BounceParams p) {
  if (!p.ui) {
    logError("BubbleEffect bubbleAction err , params.ui is nil");
    return;
  }
  // The defaults are 12 and 8 points, and the four default times below add up to 0.392 s.
  float first = p.firstVal.value_or(0.8f * 15), second = p.secondVal.value_or(0.8f * 10);
  double z11 = p.zoom1Time1.value_or(0.8 * 0.08), z21 = p.zoom2Time1.value_or(0.8 * 0.2);
  double z12 = p.zoom1Time2.value_or(0.8 * 0.1), z22 = p.zoom2Time2.value_or(0.8 * 0.11);
  Widget* ui = p.ui.get();  // every action below belongs to the widget itself
  auto ended = p.touchEventEnded;
  auto bounce = [ui, first, second, z11, z21, z12, z22, ended] {
    setParentTouch(ui, false);
    // Read when the bounce starts, so a size changed during the wait is taken into account.
    Size size = ui->getContentSize();
    ui->runAction(Sequence::create(squeeze(size, first, z11), release(first, z21), squeeze(size, second, z12),
                                   release(second, z22), CallFunc::create([ui, ended] {
                                     ui->setTouchEnabled(true);
                                     setParentTouch(ui, true);
                                     if (ended) ended();
                                   })));
  };
  if (!p.waitTiem || *p.waitTiem == 0) {
    bounce();
    return;
  }
  ui->runAction(Sequence::create(DelayTime::create(*p.waitTiem), CallFunc::create([ui, bounce] {
                                   bounce();
                                   ui->setTouchEnabled(true);
                                 })));
}

}  // namespace orv::app::BubbleEffect
