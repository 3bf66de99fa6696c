/*
 * Builds the divider strip from a centred caption and one flower picture used twice, placing the
 * flowers by the caption's measured width so that they keep their gap whatever the text's length.
 */
#include "app/uitab/heroPanel/heroLayoutView/heroDivier.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"

namespace orv::app::heroDivier {

using namespace engine;

namespace {
constexpr float kDividerFlowerGap = 20;
}

std::shared_ptr<ui::Layout> divider() {
  auto strip = ui::Layout::create();
  strip->setAnchorPoint({0, 0});
  strip->setContentSize({kWidth, kHeight});
  LabelParams p;
  p.text = getLangTxt("以下英雄未达召唤条件");
  p.size = 22;
  p.color = Color3B{153, 155, 176};
  auto caption = MyLabel::create(p);
  caption->setName(kCaptionName);
  caption->setPosition(kWidth / 2, kHeight / 2);
  strip->addChild(caption, 1);
  // Measured once the text is set: a caption 220 wide gives 110, so the left flower ends at 357.5
  // - 110 - 20 = 227.5 and the right one starts at 487.5.
  const float half = caption->getContentSize().width / 2;
  auto left = ui::ImageView::create(kFlower);
  left->setAnchorPoint({1, 0.5f});
  left->setFlippedX(true);
  left->setPosition(kWidth / 2 - half - kDividerFlowerGap, kHeight / 2);
  strip->addChild(left, 0);
  auto right = ui::ImageView::create(kFlower);
  right->setAnchorPoint({0, 0.5f});
  right->setPosition(kWidth / 2 + half + kDividerFlowerGap, kHeight / 2);
  strip->addChild(right, 0);
  return strip;
}

}  // namespace orv::app::heroDivier
