#pragma once
// A chapter's star box on the chapter map: the closed box, which takes the
// touch, with a star and the chapter's stars won and total beside it; while
// the box can be claimed a turning glow behind it, a marker on its corner and
// a shake that repeats. The widget has no size of its own: the box stands on
// its origin.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class uiStarBox : public engine::ui::Layout {
 public:
  using OnTouch = std::function<void()>;
  static constexpr const char* kBox = "res/common/texture/box/box3_1.png";
  static constexpr const char* kStar = "res/common/texture/star.png";
  static constexpr const char* kGlow = "res/common/texture/decorate/evolve_upgradeEffect.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr float kBoxScale = 0.5f, kStarScale = 0.8f, kGlowScale = 0.6f, kMarkerScale = 1.4f;
  static constexpr float kLabelSize = 20;
  static constexpr engine::Color3B kLabelColor{255, 255, 65};
  static constexpr double kGlowTurn = 2.0;   // seconds a half turn
  static constexpr float kShakeAngle = 5;
  static constexpr double kShakeStep = 0.1, kShakePause = 1.0;
  static constexpr int kShown = 1, kHidden = 2;

  explicit uiStarBox(OnTouch onTouch);
  static std::shared_ptr<uiStarBox> create(OnTouch onTouch);
  const char* typeName() const override { return "uiStarBox"; }

  // kShown: the closed box; kHidden: nothing (a claimed box).
  void showBox(int state);
  void setString(const std::string& text);
  void showEffect();
  void clearEffect();
  bool effectShown() const { return effect_; }

  // The box picture's size as drawn.
  engine::Size boxSize() const;
  engine::ui::ImageView* box() const { return box_.get(); }
  engine::ui::ImageView* star() const { return star_.get(); }
  engine::ui::ImageView* glow() const { return glow_.get(); }
  engine::ui::ImageView* marker() const { return marker_.get(); }
  engine::ui::Text* label() const { return label_.get(); }

 private:
  OnTouch onTouch_;
  bool effect_ = false;
  std::shared_ptr<engine::ui::ImageView> box_, star_, glow_, marker_;
  std::shared_ptr<engine::ui::Text> label_;
};

}  // namespace orv::app
