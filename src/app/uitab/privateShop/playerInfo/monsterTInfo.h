#pragma once
// The unit tooltip's body: a plate with the unit's name in its quality
// colour, a boss tag for the boss, its level and its stars. It sizes itself
// to what it shows.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/privateShop/playerInfo/unitTip.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::priShop {

class monsterTInfo : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 220, kLineHeight = 28, kPad = 10, kStarSide = 22;
  static constexpr int kMaxStarsDrawn = 10;
  static constexpr const char* kPlate = "res/common/texture/background/bg_51.png";
  static constexpr const char* kStar = "res/common/texture/head/hero_star.png";
  static constexpr const char* kBossTag = "res/common/texture/head/boss.png";

  monsterTInfo();
  const char* typeName() const override { return "monsterTInfo"; }
  // Shows the record's unit (its touch fields are not read here).
  void setData(const UnitTip& tip);

  // The colour a quality colour id names (unknown ids: white).
  static engine::Color3B qualityColour(std::optional<int> color);

  std::string nameText() const;
  std::string levelText() const;
  engine::Color3B nameColour() const;
  int starsShown() const;
  bool bossShown() const;

 protected:
  std::shared_ptr<engine::ui::ImageView> plate_, boss_;
  std::shared_ptr<engine::ui::Text> name_, lvl_;
  std::vector<std::shared_ptr<engine::ui::ImageView>> stars_;
};

}  // namespace orv::app::priShop
