#pragma once
// The hero picture widgets of the hero screens as the catalogue uses them:
// the 215 by 240 picture with its real-star background, the star row with
// the awakened stars, and the skill tooltip (introduceimg).
#include <array>
#include <memory>
#include <string>

#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class imgHero : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 215, kHeight = 240;
  static std::shared_ptr<imgHero> create();
  const char* typeName() const override { return "imgHero"; }
  void setHeroView(int heroId);
  void setHeroRealStarBg(int bucket);
  engine::ui::ImageView& hero() { return *hero_; }
  engine::ui::ImageView& realStarBg() { return *realStarBg_; }

 private:
  std::shared_ptr<engine::ui::ImageView> hero_, realStarBg_;
};

class imgStar : public engine::ui::Layout {
 public:
  static constexpr const char* kStar = "res/common/texture/head/hero_star.png";
  static constexpr const char* kAwakened = "res/common/texture/head/hero_star_awaken.png";
  static constexpr float kStep = 30;
  static std::shared_ptr<imgStar> create();
  const char* typeName() const override { return "imgStar"; }
  // Stars 1 to min(n, 5); stars 1 to n - 5 awakened when n is above 5.
  void setStar(int n);
  int shown() const { return shown_; }
  int awakened() const { return awakened_; }

 private:
  std::array<std::shared_ptr<engine::ui::ImageView>, 5> stars_;
  int shown_ = 0, awakened_ = 0;
};

}  // namespace orv::app
