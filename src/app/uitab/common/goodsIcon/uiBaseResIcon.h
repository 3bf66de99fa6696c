#pragma once
// The icon of a resource kind (coins, diamonds, stamina, medals ...): the
// kind's picture inside the goods frame, or bare (frame hidden, its size
// kept) for icon type 2 and for the kinds that always show bare. A kind
// without a picture shows the frame alone.
#include <memory>
#include <optional>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class uiBaseResIcon : public engine::ui::Layout {
 public:
  static constexpr int kBareType = 2;
  static constexpr float kInset = 5;

  uiBaseResIcon(int kind, std::optional<int> useIconType);
  static std::shared_ptr<uiBaseResIcon> create(int kind, std::optional<int> useIconType = std::nullopt);
  const char* typeName() const override { return "uiBaseResIcon"; }

  int ERK_ID() const { return kind_; }
  std::optional<int> UseIconType() const { return useIconType_; }
  // The picture; null for a kind without one.
  engine::ui::ImageView* iconImg() const { return iconImg_.get(); }
  engine::ui::ImageView& kuanImg() { return *kuanImg_; }

 private:
  int kind_;
  std::optional<int> useIconType_;
  std::shared_ptr<engine::ui::ImageView> iconImg_, kuanImg_;
};

}  // namespace orv::app
