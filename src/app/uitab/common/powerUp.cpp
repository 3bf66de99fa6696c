/*
 * Turns a HERO_POWER_GAIN event into a pop-up that removes itself: the listener reads the gain
 * from the payload, showPowerUp picks a parent and setPowerValue writes the text and starts the
 * animation. The constructor only prepares the plate and its label, so a pop-up goes away by
 * itself only once it has been given a value.
 */
#include "app/uitab/common/powerUp.h"

#include "app/ObjNotificationM.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/KitHooks.h"
#include "app/uitab/common/KitScene.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

powerUp::powerUp() {
  loadTexture(kPlate);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(kX, kY);
  // The plate and the label fade side by side; the plate passing its own
  // fade on to the label would make the label's fade a double one.
  setCascadeOpacityEnabled(false);
  LabelParams p;
  p.font = kFont;
  auto [label, filled] = MyLabel::newBMFont(p);
  lab_ = label;
  Size s = getContentSize();
  lab_->setPosition(s.width / 2 - 15, s.height / 2 - 5);
  addChild(lab_, 1);
}

std::shared_ptr<powerUp> powerUp::create() { return make<powerUp>(); }

void powerUp::setPowerValue(int64_t value) {
  value_ = value;
  lab_->setString(getLangTxt("战力") + "+" + std::to_string(value));
  stopAllActions();
  // An earlier sequence left running would remove the pop-up in the middle of the new one.
  lab_->stopAllActions();
  setScale(0);
  // Held weakly so that the callback stored in the action doesn't keep the label alive.
  std::weak_ptr<ui::TextBMFont> label = lab_;
  runAction(Sequence::create(
      ScaleTo::create(kPopTime, kPopScale), ScaleTo::create(kSettleTime, 1.0f), DelayTime::create(kHoldTime),
      Spawn::create(MoveBy::create(kRiseTime, Vec2(0, kRise)), FadeOut::create(kRiseTime),
                    CallFunc::create([label] {
                      if (auto l = label.lock()) l->runAction(FadeOut::create(kRiseTime));
                    })),
      RemoveSelf::create()));
}

void showPowerUp(int64_t gain) {
  if (gain <= 0) return;
  NodePtr parent;
  // uiLayer is a weak reference, so a screen whose layer is gone also falls through to the running
  // scene.
  if (auto screen = kitCurrentScreen()) parent = screen->uiLayer.lock();
  if (!parent) {
    if (Scene* scene = runningScene()) parent = scene->ptr();
  }
  if (!parent) {
    logError("powerUp: no screen to show the gain of %lld on", static_cast<long long>(gain));
    return;
  }
  auto p = powerUp::create();
  p->setPowerValue(gain);
  parent->addChild(p, MAXPRIORITY + 1);
}

void listenForPowerGains(ObjNotification& bus) {
  bus.addEventListener(
      HERO_POWER_GAIN,
      [](EventData* payload) {
        if (!payload) return;
        auto gain = platform::readInt(*payload, "gain", 1, INT64_MAX, "HERO_POWER_GAIN");
        if (gain.present()) showPowerUp(*gain.value);
      },
      "powerUp");
}

}  // namespace orv::app
