/*
 * Gives a hidden label one action sequence that holds its whole life, from the wait to its
 * removal; a batch of texts is staggered by index alone, with no state shared between the labels.
 */
#include "app/uitab/heroAttr/textEffect.h"

#include <algorithm>

#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"

namespace orv::app {

textEffect::textEffect(const std::optional<TextEffectStyle>& style, int index, std::optional<float> distance) {
  const std::string text = style && style->text ? *style->text : std::string();
  lab_ = engine::ui::TextBMFont::create(text, kFont);
  lab_->setVisible(false);
  textAction(index, distance);
}

void textEffect::textAction(int index, std::optional<float> distance) {
  using namespace engine;
  // Index 2 waits 0.8 s; the label was hidden at construction and stays so until Show runs.
  const double wait = std::max(index, 0) * kStep;
  const float rise = distance.value_or(kDistance);
  lab_->runAction(Sequence::create(DelayTime::create(wait), Show::create(),
                                   Spawn::create(MoveBy::create(kRiseSeconds, {0, rise}), FadeOut::create(kRiseSeconds)),
                                   DelayTime::create(kLingerSeconds), RemoveSelf::create()));
}

void flyTexts(engine::Node& host, const std::vector<std::string>& texts, float x, float y, float rise, int z) {
  for (size_t i = 0; i < texts.size(); ++i) {
    textEffect fx(TextEffectStyle{texts[i], std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                  static_cast<int>(i), rise);
    fx.lab()->setPosition(x, y);
    // The host has to hold the label here, since fx dies at the end of this pass.
    host.addChild(fx.lab(), z);
  }
}

}  // namespace orv::app
