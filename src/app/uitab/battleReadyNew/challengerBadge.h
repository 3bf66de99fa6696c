#pragma once
// The badge of the player fighting a shared stage right now (a demon
// invasion's stage, a union chapter): a 150 by 180 panel with "挑战中..."
// at the top, the player's portrait in its frame with the level plate in
// the middle and the nickname at the bottom. It stands with its bottom right
// corner 30 points from the screen's right edge and 220 up, above the
// screen's widgets.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct ChallengerInfo {
  int64_t MID = 0;
  int64_t Lvl = 0;
  std::string Nickname;
};

class challengerBadge : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 150, kHeight = 180, kRight = 30, kUp = 220, kEdge = 5, kPortrait = 110;
  static constexpr int kZ = 100;
  static constexpr float kFontSize = 20;
  static constexpr const char* kBg = "res/common/texture/background/bg_29.png";
  static constexpr const char* kFrame = "res/common/texture/head/hero_icon_bg_2.png";
  static constexpr const char* kLvlPlate = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";
  static constexpr engine::Color3B kGreen{0, 255, 0};

  // Made for a screen of `screenWidth`; the caller adds it at kZ.
  static std::shared_ptr<challengerBadge> create(const ChallengerInfo& who, float screenWidth);
  const char* typeName() const override { return "challengerBadge"; }
  const ChallengerInfo& who() const { return who_; }
  engine::ui::Text* title() const { return title_.get(); }
  engine::ui::Text* nickname() const { return name_.get(); }
  engine::ui::Text* level() const { return lvl_.get(); }
  engine::ui::ImageView* portrait() const { return head_.get(); }

 private:
  void build(float screenWidth);
  ChallengerInfo who_;
  std::shared_ptr<engine::ui::Text> title_, name_, lvl_;
  std::shared_ptr<engine::ui::ImageView> head_;
};

using challengerBadgePtr = std::shared_ptr<challengerBadge>;

}  // namespace orv::app
