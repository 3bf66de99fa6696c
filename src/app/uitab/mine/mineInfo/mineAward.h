#pragma once
// The reward chest of a finished page: a copy of the screen layout's
// "award_layer" with the box "award_box", its glow "box_effect" turning
// 10 degrees a second and an arrow hopping 10 points once a second. A tap on
// the box asks for the mine's output, or on the rob page for the rob reward;
// the reply opens the reward box through the mine screen.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class UIControl;
}

namespace orv::app::mineUi {

class mineAward : public engine::ui::Layout {
 public:
  static constexpr float kGlowDegreesPerSecond = 10;
  static constexpr float kArrowHop = 10;

  mineAward(std::weak_ptr<UIControl> uiC, const nlohmann::json& data);
  // `layoutRoot` holds "award_layer"; data {Idx, type, income, isPlunder}.
  static std::shared_ptr<mineAward> create(engine::ui::Widget* layoutRoot, const nlohmann::json& data,
                                           std::weak_ptr<UIControl> uiC = {});
  const char* typeName() const override { return "mineAward"; }

  void setArrowVisible(bool visible);
  // The box's tap, also run by tests.
  void onBoxTap();

  // ---- read by tests ----
  std::optional<int64_t> ownIdx() const { return ownIdx_; }
  bool isPlunder() const { return isPlunder_; }
  engine::ui::Widget* box() const { return box_; }
  engine::ui::Widget* glow() const { return glow_; }
  engine::ui::Widget* arrow() const { return arrow_; }

 private:
  void build(engine::ui::Widget* layoutRoot);

  std::weak_ptr<UIControl> uiC_;
  std::optional<int64_t> ownIdx_;
  bool isPlunder_ = false;
  engine::ui::WidgetPtr panel_;
  engine::ui::Widget* box_ = nullptr;
  engine::ui::Widget* glow_ = nullptr;
  engine::ui::Widget* arrow_ = nullptr;
  LifeToken life_;
};

}  // namespace orv::app::mineUi
