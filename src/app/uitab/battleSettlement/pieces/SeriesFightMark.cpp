#include "app/uitab/battleSettlement/pieces/SeriesFightMark.h"

#include <string>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/effect/BaseEffectFactory.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr float kMarkSkinSize = 48;
}  // namespace

SeriesFightMark::SeriesFightMark(bool won) : won_(won) {
  const std::string name = animation();
  const std::string dir = kAnimDir;
  arm_ = BaseEffectFactory({dir + name + ".png", dir + name + ".plist", dir + name + ".xml", name}).build();
  const std::string movement = name + "_1";
  if (arm_ && !arm_->isPlaceholder() && arm_->getAnimation().hasMovement(movement)) {
    arm_->setAnchorPoint({0.5f, 0.5f});
    addChild(arm_);
    arm_->getAnimation().play(movement, 0);
    return;
  }
  arm_.reset();
  skin_ = ui::Text::create(getLangTxt(won ? "胜利" : "失败"), config().FONT_NAME, kMarkSkinSize);
  skin_->setAnchorPoint({0.5f, 0.5f});
  skin_->setColor(won ? Color3B{255, 215, 0} : Color3B{170, 170, 170});
  addChild(skin_);
}

std::shared_ptr<SeriesFightMark> SeriesFightMark::create(bool won) { return make<SeriesFightMark>(won); }

}  // namespace orv::app
