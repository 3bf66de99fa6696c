#pragma once
// The tooltips of the item screens: the goods card (itemInfo) that the item
// information popup and reward icons show while an icon is held, and the
// resource card (resItemInfo) with the amount the player owns.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/uitab/common/touchInfo/itemTInfo.h"
#include "app/uitab/common/touchInfo/touchInfoBase.h"

namespace orv::app {

// The goods card: hidden until setData shows it, anchored at its
// bottom-left corner. `flag` is the reward icon's hideInfoArrow setting.
class itemInfo : public itemTInfo {
 public:
  explicit itemInfo(std::optional<bool> flag = std::nullopt);
  static std::shared_ptr<itemInfo> create(std::optional<bool> flag = std::nullopt);
  const char* typeName() const override { return "itemInfo"; }
};

// What the resource card is filled for: the resource kind (an ERK_ kind).
struct ResTouchData {
  int id = 0;
};

// The resource card: name, level 1, the amount the player owns now, the
// description and the resource's icon. setData fills it and neither shows
// nor places it: its caller does.
class resItemInfo : public touchInfoBase {
 public:
  static constexpr const char* kOwnLab = "own";
  static constexpr float kIconWidth = 50;

  resItemInfo();
  static std::shared_ptr<resItemInfo> create();
  const char* typeName() const override { return "resItemInfo"; }

  void setData(const ResTouchData& p);
  void setIcon(int kind);

  engine::ui::Text& ownLab() { return *labs().at(kOwnLab); }
  engine::ui::Text& ownCaption() { return *ownCaption_; }

 private:
  std::shared_ptr<engine::ui::Text> ownCaption_;
};

}  // namespace orv::app
