#pragma once
// The touch card of a goods item: its icon, name, use level and
// description. setData shows or hides the card and, when shown, fills it
// for the item and places it beside the touched point.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/uitab/common/touchInfo/touchInfoBase.h"

namespace orv::app {

// What a touch asks the card to show: the goods id, whether it shows, and
// the point (in the card's parent) of the touched icon.
struct ItemTouchData {
  int64_t id = 0;
  bool isShow = false;
  float x = 0, y = 0;
};

class itemTInfo : public touchInfoBase {
 public:
  static constexpr float kOffsetX = 35, kOffsetY = 58;

  explicit itemTInfo(std::optional<bool> hideInfoArrow = std::nullopt);
  static std::shared_ptr<itemTInfo> create(std::optional<bool> hideInfoArrow = std::nullopt);
  const char* typeName() const override { return "itemTInfo"; }

  // Sets the visibility to p.isShow; when shown, fills the card for goods
  // p.id and places it at (p.x + 35, p.y + 58). Hiding keeps the contents
  // and place.
  void setData(const ItemTouchData& p);
  // The goods id shown now (0 before the first fill).
  int64_t shownId() const { return shownId_; }

 private:
  void fill(int64_t goodsId);
  int64_t shownId_ = 0;
};

using itemTInfoPtr = std::shared_ptr<itemTInfo>;

}  // namespace orv::app
