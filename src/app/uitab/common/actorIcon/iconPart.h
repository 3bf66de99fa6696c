#pragma once
// The small overlays of the portrait: the HP and energy bars, the dark
// selection veil with its line-up tick, the "recommended" badge and the
// keep veil of a hero busy elsewhere.
#include <memory>
#include <optional>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::iconPart {

// A bar of `width` by `height` on a dark back bar: kind 1 HP (red), kind 2
// energy. The pictures are stretched to that size, whatever their own.
class progressBar : public engine::ui::ImageView {
 public:
  static constexpr const char* kBack = "res/uitab/uiBattle/textures/mpbut.png";
  static constexpr const char* kHpFill = "res/uitab/uiBattle/textures/hpbut.png";
  static constexpr const char* kMpFill = "res/uitab/uiBattle/textures/mpbut.png";
  static constexpr int kZOrder = 11;
  static constexpr uint8_t kBackOpacity = 180;

  progressBar(float width, float height, int kind);
  static std::shared_ptr<progressBar> create(float width, float height, int kind);
  const char* typeName() const override { return "progressBar"; }
  // The fill's share of the bar; above 1 (or not a number) draws full, below 0 empty.
  void serPer(double ratio);
  int kind() const { return kind_; }
  engine::ui::ImageView& fill() { return *fill_; }

 private:
  int kind_;
  std::shared_ptr<engine::ui::ImageView> fill_;
};

// The dark veil over a selected portrait, with the tick or line-up number.
class selState : public engine::ui::ImageView {
 public:
  static constexpr const char* kVeil = "res/common/texture/color/actor/0.png";
  static constexpr const char* kTick = "res/uitab/uiLineup/texture/select.png";
  static constexpr int kZOrder = 10;
  static constexpr uint8_t kVeilOpacity = 100;

  explicit selState(float side);
  static std::shared_ptr<selState> create(float side);
  const char* typeName() const override { return "selState"; }
  // A number shows that line-up place ("lineup_<n>.png") at 0.8 and fits the
  // veil to the icon's drawn width + 10; nothing shows the tick at 1.
  void setLineupIdx(std::optional<int> idx, float iconDrawnWidth);
  engine::ui::ImageView& tick() { return *tick_; }

 private:
  std::shared_ptr<engine::ui::ImageView> tick_;
};

// The "recommended" badge in the top right corner.
class commended : public engine::ui::Layout {
 public:
  static constexpr const char* kDisc = "res/uitab/uiShop/texture/disc.png";
  // The word's room along its slant across the portrait's corner.
  static constexpr float kWordRoom = 68;
  explicit commended(float side);
  static std::shared_ptr<commended> create(float side);
  const char* typeName() const override { return "commended"; }
  engine::ui::Text& label() { return *label_; }

 private:
  std::shared_ptr<engine::ui::Text> label_;
};

// The veil of a hero kept elsewhere: kind 2 works in another mine, kind 3
// guards the union barracks.
class keep : public engine::ui::ImageView {
 public:
  static constexpr const char* kMine = "res/uitab/uiMine/textures/keepMine.png";
  static constexpr const char* kBarracks = "res/uitab/uiMine/textures/barracks.png";
  keep(float side, int kind);
  static std::shared_ptr<keep> create(float side, int kind);
  const char* typeName() const override { return "keep"; }
  int kind() const { return kind_; }
  // The sign; null for a kind without one.
  engine::ui::ImageView* sign() const { return sign_.get(); }

 private:
  int kind_;
  std::shared_ptr<engine::ui::ImageView> sign_;
};

}  // namespace orv::app::iconPart
