#pragma once
// A player's head in the record rows and the chat: the portrait on its
// frame with the level badge in the top corner. The mirrored head (the
// opponent's, on the right) is flipped as a whole, its badge flipped back so
// that the level reads normally.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

// Its own namespace: the portrait chain has a step of the same name.
namespace orv::app::recordPanel {

class headIcon : public engine::ui::Layout {
 public:
  static constexpr const char* kFrame = "res/common/texture/head/hero_icon_bg_2.png";
  static constexpr const char* kBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr float kSide = 90;

  struct HeadParams {
    int64_t mid = 1;
    std::optional<int64_t> lvl;
  };

  explicit headIcon(bool flipped);
  static std::shared_ptr<headIcon> create(bool flipped = false) { return engine::make<headIcon>(flipped); }
  const char* typeName() const override { return "headIcon"; }

  // Nothing given: portrait 1 at level 1. A level left out hides the badge.
  void setHead(const std::optional<HeadParams>& params);
  void setHeadScale(float px);

  bool flipBool() const { return flip_; }
  engine::ui::ImageView& bg() { return *bg_; }
  engine::ui::ImageView& icon() { return *icon_; }
  engine::ui::ImageView& lvlBg() { return *lvlBg_; }
  engine::ui::Text& lv() { return *lv_; }

 private:
  bool flip_;
  float w_ = kSide, h_ = kSide;
  std::shared_ptr<engine::ui::ImageView> bg_, icon_, lvlBg_;
  std::shared_ptr<engine::ui::Text> lv_;
};

using headIconPtr = std::shared_ptr<headIcon>;

}  // namespace orv::app::recordPanel
