#pragma once
// The count of a bag icon: a shadowed white number at the icon's bottom
// right on a backing strip sized to it. Counts of 0 and 1 never show; from
// 100,000 on the count is shortened to whole ten-thousands with "万" (whole
// thousands with "K" in English). The controller only decorates the goods
// icon it is given: its label and strip are made on the first count above 1
// and live on that icon.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class uiBaseGoodsIcon;

class goodsNumLabController {
 public:
  static constexpr const char* kStrip = "res/common/texture/background/bg_25.png";

  goodsNumLabController(std::weak_ptr<uiBaseGoodsIcon> icon, int64_t goodsId, int64_t count);
  void setNum(int64_t n);
  // The text of a count as this label shows it.
  static std::string countText(int64_t n);
  // The strip's stretch over the label's width for a count.
  static float stripFactor(int64_t n);

  bool isShow() const { return isShow_; }
  bool isInit() const { return isInit_; }
  engine::ui::Text* lab() const { return lab_.get(); }
  engine::ui::ImageView* bg() const { return bg_.get(); }

 private:
  std::weak_ptr<uiBaseGoodsIcon> icon_;
  int64_t id_;
  bool isShow_ = false, isInit_ = false;
  std::shared_ptr<engine::ui::Text> lab_;
  std::shared_ptr<engine::ui::ImageView> bg_;
};

}  // namespace orv::app
