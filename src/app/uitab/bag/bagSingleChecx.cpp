/*
 * Builds the pictures and the title of a selectable tab and rebuilds them when its size changes.
 * The factories and setSelectSize go through buildLooks, which replaces both looks, the title and
 * the content size together.
 */
#include "app/uitab/bag/bagSingleChecx.h"

#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

using namespace engine;

namespace {

std::shared_ptr<ui::Layout> tabLook(const char* picture, float boxW, float w, float h, bool arrows, float inset) {
  auto look = ui::Layout::create();
  look->setContentSize({boxW, h});
  NineSliceParams p;
  p.path = picture;
  p.x = 10;
  p.y = 10;
  p.width = w;
  p.height = h;
  auto plate = NineEnabledImageView::create(p);
  plate->setPosition(boxW / 2, h / 2);
  look->addChild(plate);
  if (arrows) {
    auto left = ui::ImageView::create(topSingleItem::kArrow);
    left->setFlippedX(true);
    left->setAnchorPoint({0, 0.5f});
    left->setPosition(inset, h / 2);
    look->addChild(left, 1);
    auto right = ui::ImageView::create(topSingleItem::kArrow);
    right->setAnchorPoint({1, 0.5f});
    right->setPosition(boxW - inset, h / 2);
    look->addChild(right, 1);
  }
  return look;
}

}  // namespace

std::shared_ptr<topSingleItem> topSingleItem::create(const std::string& title) {
  auto tab = make<topSingleItem>();
  tab->titleText_ = title;
  tab->buildLooks(kPictureW, kPictureH, kSelectedTitle);
  // Has to follow buildLooks, which sets the content size to the picture box, here 105 + 10 = 115
  // by 50.
  tab->setContentSize({kWidth, kHeight});
  return tab;
}

void topSingleItem::buildLooks(float w, float h, Color3B titleColor) {
  const float boxW = w + 10;
  // The state is read before the looks are replaced and applied again at the end, so a resize
  // keeps a selected tab selected.
  const bool wasSelected = getSelected();
  setUnSelectUi({tabLook(kUnselectPicture, boxW, w, h, false, 0), 0, 0});
  setSelectUi({tabLook(kSelectPicture, boxW, w, h, true, bagSingleChecx::kArrowInset), 0, 0});
  TitleParams t;
  t.x = boxW / 2;
  t.y = h / 2;
  t.text = titleText_;
  t.selectColor = titleColor;
  t.unSelectColor = Color3B::white();
  setTitleUi(t);
  setContentSize({boxW, h});
  setSelected(wasSelected);
}

std::shared_ptr<bagSingleChecx> bagSingleChecx::create(const std::string& title) {
  auto tab = make<bagSingleChecx>();
  tab->titleText_ = title;
  tab->buildLooks(kPictureW, kPictureH, topSingleItem::kSelectedTitle);
  return tab;
}

void bagSingleChecx::setSelectSize(float w, float h) {
  // The label's current text is taken first, because buildLooks makes a new title from titleText_
  // and would otherwise bring back the text given at creation.
  if (title()) titleText_ = title()->getString();
  buildLooks(w, h, kSelectedTitle);
}

}  // namespace orv::app
