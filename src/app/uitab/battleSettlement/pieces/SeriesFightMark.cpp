#include "app/uitab/battleSettlement/pieces/SeriesFightMark.h"

#include <string>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/effect/BaseEffectFactory.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr float kMarkWordSize = 48;
// The title's plate, drawn smaller behind the word: its dark middle holds a
// word of this size, and the word shrinks to stay on it.
constexpr float kPlateScale = 0.65f;
constexpr float kWordFitWidth = 220;
}  // namespace

SeriesFightMark::SeriesFightMark(bool won) : won_(won) {
  const std::string name = animation();
  const std::string dir = kAnimDir;
  arm_ = BaseEffectFactory({dir + name + ".png", dir + name + ".plist", dir + name + ".xml", name}).build();
  const std::string movement = name + "_1";
  if (arm_ && !arm_->isPlaceholder() && arm_->getAnimation().hasMovement(movement)) {
    arm_->setAnchorPoint({0.5f, 0.5f});
    arm_->setScale(kPlateScale);
    addChild(arm_);
    arm_->getAnimation().play(movement, 0);
  } else {
    arm_.reset();
  }
  // The outcome's word is the screen's text in the player's language, over
  // the plate or alone.
  word_ = ui::Text::create(getLangTxt(won ? "胜利" : "失败"), config().FONT_NAME, kMarkWordSize);
  word_->setAnchorPoint({0.5f, 0.5f});
  word_->setFitWidth(kWordFitWidth);
  word_->setColor(won ? Color3B{255, 215, 0} : Color3B{170, 170, 170});
  word_->enableOutline({20, 14, 10, 255}, 2);
  addChild(word_, 1);
}

std::shared_ptr<SeriesFightMark> SeriesFightMark::create(bool won) { return make<SeriesFightMark>(won); }

}  // namespace orv::app
