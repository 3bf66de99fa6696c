#pragma once
// The shops' goods icon: the kit's goods icon with the count at its lower
// right (none for a single piece). The altar's result icon is another class.
#include <cstdint>
#include <memory>

#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::shop {

struct GoodsIconArgs {
  int64_t id = 0;
  int64_t num = 0;
};

class goodsIcon : public engine::ui::Layout {
 public:
  static constexpr float kSide = 80;

  explicit goodsIcon(GoodsIconArgs args);
  static std::shared_ptr<goodsIcon> create(GoodsIconArgs args);
  const char* typeName() const override { return "shopGoodsIcon"; }

  int64_t goodsId() const { return args_.id; }
  int64_t num() const { return args_.num; }
  uiBaseGoodsIcon& icon() const { return *icon_; }
  engine::ui::Text& numLab() const { return *numLab_; }

 private:
  GoodsIconArgs args_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
  std::shared_ptr<engine::ui::Text> numLab_;
};

}  // namespace orv::app::shop
