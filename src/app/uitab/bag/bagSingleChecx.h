#pragma once
// The bag's top tabs: a titled radio box with a stretched button picture when
// selected (an arrow at each end, the left one mirrored) and another when
// not, and a centred title, yellow when selected and white when not.
// `topSingleItem` is the shared 145 by 55 tab with an optional exit
// callback; `bagSingleChecx` resizes it (setSelectSize).
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/uiBaseSuper/singleCheckBox.h"

namespace orv::app {

class topSingleItem : public singleTitleChex {
 public:
  static constexpr const char* kSelectPicture = "res/common/texture/button/btn_2.png";
  static constexpr const char* kUnselectPicture = "res/common/texture/button/btn_1.png";
  static constexpr const char* kArrow = "res/common/texture/button/chex_box_arrow2.png";
  static constexpr float kWidth = 145, kHeight = 55, kPictureW = 105, kPictureH = 50;
  static constexpr engine::Color3B kSelectedTitle{238, 228, 52};

  static std::shared_ptr<topSingleItem> create(const std::string& title);
  const char* typeName() const override { return "topSingleItem"; }

  void setExitEvent(std::function<void()> fn) { exitEvent_ = std::move(fn); }
  void exitExecute() {
    if (exitEvent_) exitEvent_();
  }

 protected:
  // The two looks of w by h pictures in a (w + 10) by h box, the title
  // centred in `titleColor` when selected.
  void buildLooks(float w, float h, engine::Color3B titleColor);
  std::string titleText_;

 private:
  std::function<void()> exitEvent_;
};

class bagSingleChecx : public topSingleItem {
 public:
  static constexpr engine::Color3B kSelectedTitle{254, 243, 0};
  static constexpr float kArrowInset = 2;

  static std::shared_ptr<bagSingleChecx> create(const std::string& title);
  const char* typeName() const override { return "bagSingleChecx"; }
  void setSelectSize(float w, float h);
};

}  // namespace orv::app
