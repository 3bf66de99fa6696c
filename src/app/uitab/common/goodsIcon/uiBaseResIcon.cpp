/*
 * Lays a resource picture inside a frame whose measured size sets the size of the whole icon. The
 * frame is therefore made first, even when it ends up hidden.
 */
#include "app/uitab/common/goodsIcon/uiBaseResIcon.h"

#include "app/data/ResIconPictures.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

uiBaseResIcon::uiBaseResIcon(int kind, std::optional<int> useIconType) : kind_(kind), useIconType_(useIconType) {
  setAnchorPoint({0, 0});
  kuanImg_ = ui::ImageView::create(kResIconFrame);
  kuanImg_->setAnchorPoint({0, 0});
  addChild(kuanImg_, 1);
  const Size size = kuanImg_->getContentSize();
  setContentSize(size);
  auto pic = resIconPicture(kind, useIconType == kBareType);
  // iconImg_ stays null on this path.
  if (!pic) {
    logInfo("uiBaseResIcon: resource kind %d has no picture; the frame shows alone", kind);
    return;
  }
  iconImg_ = ui::ImageView::create(pic->path);
  iconImg_->setAnchorPoint({0, 0});
  iconImg_->ignoreContentAdaptWithSize(false);
  // The inset applies on both sides: a 90-wide frame holds an 80-wide picture starting at 5.
  iconImg_->setContentSize({size.width - 2 * kInset, size.height - 2 * kInset});
  iconImg_->setPosition(kInset, kInset);
  addChild(iconImg_, 0);
  kuanImg_->setVisible(pic->framed);
}

std::shared_ptr<uiBaseResIcon> uiBaseResIcon::create(int kind, std::optional<int> useIconType) {
  return make<uiBaseResIcon>(kind, useIconType);
}

}  // namespace orv::app
