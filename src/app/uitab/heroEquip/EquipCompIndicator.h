#pragma once
// The breadcrumb strip of the compose tree (360 by 100): one crumb per level
// walked down, each the icon of its level's target (later ones behind an
// arrow), a highlight frame behind the newest. A release on a crumb drops
// the crumbs after it and tells the tree.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class EquipCompIndicator : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 360, kHeight = 100, kFrameSide = 70, kMargin = 9;
  static constexpr const char* kFrame = "res/common/texture/background/bg_17.png";
  static constexpr const char* kArrow = "res/common/texture/button/next_3.png";

  explicit EquipCompIndicator(std::function<void()> callback);
  static std::shared_ptr<EquipCompIndicator> create(std::function<void()> callback);
  const char* typeName() const override { return "EquipCompIndicator"; }

  void addItem(bool arrow, int64_t id);
  // Removes the crumbs from position `from` (counted from 1) to the end and
  // runs the callback; a `from` below 1 is ignored.
  void removeItems(int from);
  void removeAllItems();
  int getChildrenNum() const { return static_cast<int>(ids_.size()); }
  // Rectangle clipping of the strip, once the panel stands where it stays.
  void stClipType();

  const std::vector<int64_t>& ids() const { return ids_; }
  engine::ui::ListView* list() const { return list_.get(); }
  engine::ui::ImageView* frame() const { return frame_.get(); }
  // The crumb at `position` (from 1), for touches.
  engine::ui::Widget* crumb(int position) const;

 private:
  void build();
  void placeFrame();

  std::function<void()> callback_;
  std::vector<int64_t> ids_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::shared_ptr<engine::ui::ImageView> frame_;
};

}  // namespace orv::app
