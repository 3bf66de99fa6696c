/*
 * Decorates a goods icon with its count, making the label and strip only once a count above 1
 * arrives. Later counts reuse these nodes: each one sets the text, then stretches the strip to the
 * new label width. The icon is held weakly, so a count arriving after it is gone changes nothing.
 */
#include "app/uitab/common/goodsIcon/goodsNumLabController.h"

#include "app/common/IdRanges.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"

namespace orv::app {

using namespace engine;

goodsNumLabController::goodsNumLabController(std::weak_ptr<uiBaseGoodsIcon> icon, int64_t goodsId, int64_t count)
    : icon_(std::move(icon)), id_(goodsId) {
  setNum(count);
}

// Division drops the remainder: 129999 reads "12万", or "129K" in English, while 99999 is written
// in full.
std::string goodsNumLabController::countText(int64_t n) {
  if (n >= 100000) return config().isEnglish() ? std::to_string(n / 1000) + "K" : std::to_string(n / 10000) + "万";
  return std::to_string(n);
}

float goodsNumLabController::stripFactor(int64_t n) {
  if (n < 10) return 1.5f;
  if (n <= 99) return 1.2f;
  if (n <= 999) return 1.15f;
  return 1.1f;
}

void goodsNumLabController::setNum(int64_t n) {
  if (n <= 1) {
    if (isInit_ && isShow_) {
      lab_->setVisible(false);
      if (bg_) bg_->setVisible(false);
      isShow_ = false;
    }
    return;
  }
  auto icon = icon_.lock();
  if (!icon) return;
  if (!isInit_) {
    isInit_ = true;
    // Hero shards get no strip, so bg_ stays null for them and later uses must check it.
    if (!idInRange(id_, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID)) {
      bg_ = ui::ImageView::create(kStrip);
      bg_->setAnchorPoint({1, 0});
      bg_->setPosition(uiBaseGoodsIcon::kSide, 0);
      bg_->setScaleY(0.45f);
      icon->addChild(bg_, 2);
      // The frame at 5 covers the strip at 2, and the number at 10 stays above both.
      icon->frame().setLocalZOrder(5);
    }
    LabelParams p;
    p.color = Color3B{255, 255, 255};
    lab_ = MyLabel::newShadow(p);
    lab_->setAnchorPoint({1, 0});
    lab_->setPosition(73, 0);
    icon->addChild(lab_, 10);
  }
  lab_->setString(countText(n));
  lab_->setVisible(true);
  if (bg_) {
    bg_->setVisible(true);
    const float sw = bg_->getContentSize().width;
    // The text must be set before this measurement. A 20-wide label on a 100-wide strip with count
    // 15 gives 20 / 100 * 1.2 = 0.24.
    if (sw > 0) bg_->setScaleX(lab_->getContentSize().width / sw * stripFactor(n));
  }
  isShow_ = true;
}

}  // namespace orv::app
