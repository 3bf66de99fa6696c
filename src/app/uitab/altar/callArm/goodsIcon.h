#pragma once
// The goods icon of a summon result place: an 80 by 80 layout around the
// kit's goods icon, with the goods' quality colour (0 white, 1 green, 2 blue,
// 3 purple, 4 orange; nothing for an id the catalogue lacks).
#include <cstdint>
#include <memory>
#include <optional>

#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "engine/ui/Layout.h"

namespace orv::app::altar {

class goodsIcon : public engine::ui::Layout {
 public:
  static constexpr float kSide = 80;

  explicit goodsIcon(int64_t goodsId);
  static std::shared_ptr<goodsIcon> create(int64_t goodsId);
  const char* typeName() const override { return "altarGoodsIcon"; }

  int64_t goodsId() const { return id_; }
  std::optional<int> color() const { return color_; }
  uiBaseGoodsIcon& icon() const { return *icon_; }

 private:
  int64_t id_;
  std::optional<int> color_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
};

}  // namespace orv::app::altar
