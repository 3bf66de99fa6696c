/*
 * Puts together a title banner: its picture, a flower near each end, one of them flipped, and a
 * centred caption that exists from construction on, so its text can be set at once.
 */
#include "app/uitab/common/uiBaseSuper/UIBaseTitle.h"

#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/KitPaths.h"

namespace orv::app {

UIBaseTitle::UIBaseTitle(float flowerInset) {
  setAnchorPoint({0.5f, 0.5f});
  loadTexture(kit::kTitle1);
  engine::Size s = getContentSize();
  auto plain = engine::ui::ImageView::create(kit::kTitleFlower);
  plain->setAnchorPoint({0.5f, 0.5f});
  // Both flowers keep the same distance from their edge: an inset of 40 on a banner 300 wide puts
  // them at x 260 and x 40.
  plain->setPosition(s.width - flowerInset, 25);
  addChild(plain);
  auto mirrored = engine::ui::ImageView::create(kit::kTitleFlower);
  mirrored->setAnchorPoint({0.5f, 0.5f});
  mirrored->setFlippedX(true);
  mirrored->setPosition(flowerInset, 25);
  addChild(mirrored);
  LabelParams p;
  p.size = 25;
  title_ = MyLabel::newOutline(p);
  title_->setPosition(s.width / 2, s.height / 2);
  addChild(title_);
}

std::shared_ptr<UIBaseTitle> UIBaseTitle::create(float flowerInset) { return engine::make<UIBaseTitle>(flowerInset); }

void UIBaseTitle::setTitleString(const std::string& text) { title_->setString(text); }

}  // namespace orv::app
