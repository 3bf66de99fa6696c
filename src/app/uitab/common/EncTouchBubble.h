#pragma once
// The bubble a reward icon shows while the finger rests on it: for an item
// its picture, name and description; for a resource its picture, name and
// the amount the player holds. It stands on the running scene above every
// screen, so no list clips it, and takes no touches. Its owner places it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EncTouchBubble : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_1.png";
  static constexpr float kWidth = 300, kIconSide = 50, kMargin = 12, kFontSize = 18;
  static constexpr int kDepth = 100000;  // above every screen of the stack

  // `hideArrow` is kept for the item bubbles that draw a pointer to the icon.
  explicit EncTouchBubble(bool hideArrow = false);
  static std::shared_ptr<EncTouchBubble> create(bool hideArrow = false);
  const char* typeName() const override { return "EncTouchBubble"; }

  void setItem(int64_t goodsId);
  void setResource(int kind);
  bool hideArrow() const { return hideArrow_; }

  engine::ui::Text& nameLabel() { return *name_; }
  engine::ui::Text& detailLabel() { return *detail_; }

 private:
  void layoutParts(engine::NodePtr icon);
  bool hideArrow_;
  std::shared_ptr<engine::ui::ImageView> plate_;
  engine::NodePtr icon_;
  std::shared_ptr<engine::ui::Text> name_, detail_;
};

using EncTouchBubblePtr = std::shared_ptr<EncTouchBubble>;

}  // namespace orv::app
