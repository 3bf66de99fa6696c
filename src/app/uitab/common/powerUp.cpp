#include "app/uitab/common/powerUp.h"

#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

std::shared_ptr<powerUp> powerUp::create() {
  auto p = engine::make<powerUp>();
  p->setName("powerUp");
  p->setPosition(kX, kY);
  p->setCascadeOpacityEnabled(true);
  p->addChild(engine::ui::ImageView::create(kPlate), 0, "plate");
  auto label = engine::ui::Text::create("", config().FONT_NAME, 28);
  p->addChild(label, 1, "value");
  return p;
}

void powerUp::setPowerValue(int64_t gain) {
  gain_ = gain;
  text_ = getLangTxt("战力") + "+" + std::to_string(gain);
  if (auto* label = dynamic_cast<engine::ui::Text*>(getChildByName("value"))) label->setString(text_);
  using namespace engine;
  setScale(0);
  runAction(Sequence::create(ScaleTo::create(0.18, 1.75f), ScaleTo::create(0.05, 1.0f), DelayTime::create(0.8),
                             Spawn::create(MoveBy::create(0.5, Vec2(0, 100)), FadeOut::create(0.5)),
                             RemoveSelf::create()));
}

void showPowerUp(int64_t gain) {
  engine::Director* director = engine::Director::current();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return;
  auto p = powerUp::create();
  p->setPowerValue(gain);
  scene->addChild(p, MAXPRIORITY + 1);
}

}  // namespace orv::app
