#pragma once
// The free label of a coin or diamond panel: the single price with the
// currency icon, or "免 费" with a looping glow behind the one-summon button
// while a free summon is ready. It mirrors the last ALTAR_TIME_DOWN of its
// kind and drops its listeners on ALTAR_CLOSE or when it leaves the scene.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class MyArm;
}

namespace orv::app::altar {

class freeLab : public engine::ui::Layout {
 public:
  static constexpr float kW = 100, kH = 40;
  static constexpr const char* kCoinIcon = "res/common/texture/coin.png";
  static constexpr const char* kDiamondIcon = "res/common/texture/gold.png";
  static constexpr const char* kGlowDir = "res/common/animations/effect/upStarAndGrade/";
  static constexpr const char* kGlowFile = "tab_6";
  static constexpr const char* kGlowMovement = "tab_6_2_2";

  static std::shared_ptr<freeLab> create(int kind);
  explicit freeLab(int kind);
  const char* typeName() const override { return "freeLab"; }

  // The glow behind `oneButton`, a child of `parentLayout`.
  void createFreeArm(engine::Node* parentLayout, engine::Node* oneButton);
  void stopUpEffect();
  void exit();
  void onExit() override;

  bool isFree() const { return free_; }
  std::string text() const { return price_ ? price_->getString() : std::string(); }
  bool iconShown() const { return icon_ && icon_->isVisibleFlagSet(); }
  bool glowShown() const;
  MyArm* glow() const { return glow_.get(); }

 private:
  void build();
  void listen();
  void onTimeDown(const nlohmann::json& payload);
  void showPrice();
  void showFree();

  int kind_;
  bool free_ = false;
  bool listening_ = false;
  std::shared_ptr<engine::ui::ImageView> icon_;
  std::shared_ptr<engine::ui::Text> price_;
  std::shared_ptr<MyArm> glow_;
};

}  // namespace orv::app::altar
