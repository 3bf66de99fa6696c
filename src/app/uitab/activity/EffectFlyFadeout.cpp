/*
 * Shows a short text that either flies and fades out or pops up, stays and shrinks away. Creation
 * runs in a fixed order: the mode is chosen, the label and optional background are built hidden,
 * the effect joins its parent, and only then does the action sequence start. Both modes finish
 * with the caller's callback and the effect's own removal.
 */
#include "app/uitab/activity/EffectFlyFadeout.h"

#include <algorithm>

#include "app/uitab/common/effect/FadeEffect.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<EffectFlyFadeout> EffectFlyFadeout::create(Params params) {
  auto effect = make<EffectFlyFadeout>();
  effect->params_ = std::move(params);
  // Any other value, an empty one included, gives the pop mode.
  effect->fly_ = effect->params_.effType == "fly";
  effect->build();
  // The point is used only with a parent; without one, the caller has to place the returned
  // effect.
  if (Node* parent = effect->params_.parTarget) {
    parent->addChild(effect);
    if (effect->params_.point) effect->setPosition(*effect->params_.point);
  }
  effect->start();
  return effect;
}

double EffectFlyFadeout::duration() const {
  // The pop mode ignores delayTime: its three steps are overshoot, settle and shrink, with flyTime
  // as the pause before the last.
  return fly_ ? kFlyDelayShare * params_.delayTime + params_.flyTime : params_.flyTime + 3 * kPopStep;
}

void EffectFlyFadeout::build() {
  LabelParams lp;
  lp.text = params_.text;
  lp.size = params_.size;
  lp.color = params_.color;
  lp.outlineColor = LabelColor(params_.outlineColor);
  auto text = MyLabel::newOutline(lp);
  text->setAnchorPoint({0.5f, 0.0f});
  const Size textSize = text->getContentSize();
  if (params_.hasBg) {
    auto bg = ui::ImageView::create(params_.bgPath);
    bg->setScale9Enabled(true);
    bg->setAnchorPoint({0.5f, 0.0f});
    bg->setContentSize({std::max(textSize.width + kBgPadX, kMinBgWidth), params_.size + kBgPadY});
    addChild(bg);
    // With a background 40 high and a text 30 high, the text starts at 5.
    bg_ = bg;
    // The text sits in the middle of the background's height.
    text->setPosition({0, (bg->getContentSize().height - textSize.height) / 2});
  }
  addChild(text);
  label_ = text;
  // Hidden until the sequence reaches Show, so nothing appears during the delay.
  setVisible(false);
}

void EffectFlyFadeout::start() {
  std::weak_ptr<Node> self = shared_from_this();
  // The end callback, then the effect leaves its parent.
  auto finish = [end = params_.endBackFun] {
    return Sequence::create(CallFunc::create([end] {
                              if (end) end();
                            }),
                            RemoveSelf::create());
  };
  if (!fly_) {
    setScale(0);
    runAction(Sequence::create(Show::create(), ScaleTo::create(kPopStep, kPopOvershoot), ScaleTo::create(kPopStep, 1.0f),
                               DelayTime::create(params_.flyTime), ScaleTo::create(kPopStep, 0.0f), finish()));
    return;
  }
  const double flyTime = params_.flyTime;
  // The call itself takes no time, so the fade and the move start together and are given the same
  // flyTime.
  auto fadeAll = CallFunc::create([self, flyTime] {
    if (auto node = self.lock()) FadeEffect().doObjFadeInOut({node.get(), flyTime, "fadeOut"});
  });
  runAction(Sequence::create(DelayTime::create(kFlyDelayShare * params_.delayTime), Show::create(), std::move(fadeAll),
                             MoveBy::create(flyTime, {0, params_.flyHeight}), finish()));
}

}  // namespace orv::app
