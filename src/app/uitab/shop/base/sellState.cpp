/*
 * Wraps the stamp in a layout that takes the loaded picture's size, so the picture is measured
 * first and then centred inside.
 */
#include "app/uitab/shop/base/sellState.h"

namespace orv::app::shop {

sellState::sellState() {
  sellImg_ = engine::ui::ImageView::create(kPicture);
  const engine::Size s = sellImg_->getContentSize();
  setContentSize(s);
  setAnchorPoint({0.5f, 0.5f});
  sellImg_->setAnchorPoint({0.5f, 0.5f});
  sellImg_->setPosition({s.width / 2, s.height / 2});
  addChild(sellImg_);
}

std::shared_ptr<sellState> sellState::create() { return engine::make<sellState>(); }

}  // namespace orv::app::shop
