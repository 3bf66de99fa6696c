#pragma once
// A player's portrait line: the head portrait at three quarters, a level
// badge and the nickname to its right.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/arena/icon/playerIcon.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::priShop {

class horizontalPlayer : public engine::ui::Layout {
 public:
  static constexpr float kHeadScale = 0.75f, kHeight = 90;
  static constexpr const char* kBadge = "res/common/texture/head/hero_lvl_bg.png";

  horizontalPlayer(int64_t mid, int64_t lvl, std::string nickname);
  static std::shared_ptr<horizontalPlayer> create(int64_t mid, int64_t lvl, std::string nickname);
  const char* typeName() const override { return "priShopHorizontalPlayer"; }

  arenaIcon::playerIcon* head() const { return head_.get(); }
  engine::ui::Text* lvlLabel() const { return lvl_.get(); }
  engine::ui::Text* nameLabel() const { return name_.get(); }

 private:
  std::shared_ptr<arenaIcon::playerIcon> head_;
  std::shared_ptr<engine::ui::ImageView> badge_;
  std::shared_ptr<engine::ui::Text> lvl_, name_;
};

}  // namespace orv::app::priShop
