#pragma once
// The count line of a break-down grid icon: the stones chosen, a slash and
// the count held ("2/5"), only the count held while none is chosen. The
// count held is read from the bag each time the line is set, so a bag that
// changed under the view shows at once. Counts of 10000 or more are written
// in whole ten-thousands with "万" (whole thousands with "K" in English).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::priShop {

class numberLab : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 80, kHeight = 22, kFontSize = 18;

  explicit numberLab(int64_t goodsId);
  static std::shared_ptr<numberLab> create(int64_t goodsId);
  const char* typeName() const override { return "numberLab"; }

  // Shows n chosen (the count held re-read); with `resetFull` the line is
  // full exactly when n reaches the count held.
  void setUseNum(int64_t n, bool resetFull = true);
  // One more chosen, but never above the count held: then the line is full.
  void addAction();
  // A tap's count: addAction(); true when something was added.
  bool clickAction();

  int64_t getUseNum() const { return use_; }
  int64_t getBagNum() const { return bag_; }
  bool isFull() const { return useIsFull_; }
  // Nothing of this kind is held.
  bool isNull() const { return bag_ <= 0; }
  std::string text() const { return lab_ ? lab_->getString() : std::string(); }

  // The text of a count as the line writes it.
  static std::string countText(int64_t n);
  static std::string lineText(int64_t use, int64_t bag);

 private:
  void show();

  int64_t id_;
  int64_t use_ = 0, bag_ = 0;
  bool useIsFull_ = false;
  std::shared_ptr<engine::ui::Text> lab_;
};

}  // namespace orv::app::priShop
