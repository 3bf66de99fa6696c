#pragma once
// The shops' sold-out overlay: the stamp picture `sellImg` on a layout of the
// picture's size, so a card may stretch the overlay while the stamp keeps
// its proportions.
#include <memory>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app::shop {

class sellState : public engine::ui::Layout {
 public:
  static constexpr const char* kPicture = "res/uitab/uiShop/texture/soldOut.png";

  sellState();
  static std::shared_ptr<sellState> create();
  const char* typeName() const override { return "shopSellState"; }

  engine::ui::ImageView& sellImg() const { return *sellImg_; }

 private:
  std::shared_ptr<engine::ui::ImageView> sellImg_;
};

}  // namespace orv::app::shop
