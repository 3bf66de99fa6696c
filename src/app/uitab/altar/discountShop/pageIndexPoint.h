#pragma once
// The page dots under a page view: one dot a page, `space` apart, the current
// page's dot lit. The strip is as wide as the dots' centres span.
#include <memory>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app::discountShop {

class pageIndexPoint : public engine::ui::Layout {
 public:
  static constexpr const char* kDot = "res/uitab/uiChptSelect/textures/index_bg.png";
  static constexpr const char* kDotSelected = "res/uitab/uiChptSelect/textures/index_sel.png";
  static constexpr float kHeight = 10;

  pageIndexPoint(int count, float spacing);
  // Made with its dots, the first one lit. A negative count makes none.
  static std::shared_ptr<pageIndexPoint> create(int count, float spacing);
  const char* typeName() const override { return "pageIndexPoint"; }

  void createPoints();
  // Lights dot n (from 1); a number outside the dots lights none.
  void setSelectePoint(int n);

  int pointNum() const { return pointNum_; }
  float space() const { return space_; }
  const std::vector<std::shared_ptr<engine::ui::ImageView>>& points() const { return points_; }

 private:
  int pointNum_ = 0;
  float space_ = 0;
  std::vector<std::shared_ptr<engine::ui::ImageView>> points_;
};

}  // namespace orv::app::discountShop
