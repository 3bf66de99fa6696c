/*
 * Pairs one icon's chosen count with the bag's count and draws both as text. setUseNum() and
 * addAction() re-read the bag before drawing, so getBagNum() is as recent as the last of those
 * calls.
 */
#include "app/uitab/privateShop/breakDown/numberLab.h"

#include <algorithm>

#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/privateShop/breakDown/iconStateController.h"

namespace orv::app::priShop {

numberLab::numberLab(int64_t goodsId) : id_(goodsId) {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0});
}

std::shared_ptr<numberLab> numberLab::create(int64_t goodsId) {
  auto lab = engine::make<numberLab>(goodsId);
  lab->lab_ = MyLabel::newOutline("", kFontSize);
  lab->lab_->setPosition(kWidth / 2, kHeight / 2);
  lab->addChild(lab->lab_);
  // Comes after the label is attached, because show() writes nothing without one.
  lab->setUseNum(0);
  return lab;
}

std::string numberLab::countText(int64_t n) {
  // Division truncates: 12999 becomes "12K" in English and "1万" otherwise.
  if (n >= 10000) return config().isEnglish() ? std::to_string(n / 1000) + "K" : std::to_string(n / 10000) + "万";
  return std::to_string(n);
}

std::string numberLab::lineText(int64_t use, int64_t bag) {
  if (use <= 0) return countText(bag);
  return countText(use) + "/" + countText(bag);
}

void numberLab::setUseNum(int64_t n, bool resetFull) {
  bag_ = heldCountOf(id_);
  use_ = std::max<int64_t>(0, n);
  // With nothing chosen and nothing held, 0 >= 0 makes the line full.
  if (resetFull) useIsFull_ = use_ >= bag_;
  show();
}

void numberLab::addAction() {
  bag_ = heldCountOf(id_);
  // Going from 4 to 5 of 5 leaves the flag false; the next tap, which adds nothing, sets it.
  if (use_ < bag_) {
    ++use_;
    useIsFull_ = false;
  } else {
    useIsFull_ = true;
  }
  show();
}

bool numberLab::clickAction() {
  const int64_t before = use_;
  addAction();
  return use_ > before;
}

void numberLab::show() {
  if (lab_) lab_->setString(lineText(use_, bag_));
}

}  // namespace orv::app::priShop
