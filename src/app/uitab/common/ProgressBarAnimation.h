#pragma once
// The experience bar of the battle results: a bar over its background with a
// text line under it, animated from a start to an end percentage. Values of
// 100 and more stand for further full bars: the bar fills, calls back, starts
// again from empty, and ends at the end value's remainder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class ProgressBarAnimation : public engine::ui::Layout {
 public:
  static constexpr const char* kFill = "res/uitab/uiSweep/textures/progress.png";
  static constexpr const char* kBackground = "res/uitab/uiSweep/textures/progressBg.png";
  static constexpr float kLabelSize = 18;
  static constexpr double kDefaultFillTime = 0.5;

  // One fill of the bar, in percent of one bar.
  struct Fill {
    float from = 0, to = 0;
    bool operator==(const Fill&) const = default;
  };

  // The label starts with `prefix`; `fullCallBack` runs each time the bar fills.
  ProgressBarAnimation(std::string prefix, std::function<void()> fullCallBack);
  static std::shared_ptr<ProgressBarAnimation> create(std::string prefix = "",
                                                      std::function<void()> fullCallBack = nullptr);
  const char* typeName() const override { return "ProgressBarAnimation"; }

  // The label shows the prefix followed by the value.
  void setLabel(const std::string& value);
  void setLabel(int64_t value) { setLabel(std::to_string(value)); }
  // Negative values, values that are not numbers, and texts become 0.
  void setStartPercent(double p);
  void setStartPercent(const std::string& text);
  void setEndPercent(double p);
  void setEndPercent(const std::string& text);
  double getStartPercent() const { return startPercent_; }
  double getEndPercent() const { return endPercent_; }
  // Waits `delay` (default 0), then runs the fills of `time` seconds each
  // (default 0.5), calling back after every fill that reaches a full bar.
  void play(std::optional<double> delay = std::nullopt, std::optional<double> time = std::nullopt);
  // The fills play runs for a start and end percentage (every fill but the
  // last ends full and calls back).
  static std::vector<Fill> fillsFor(double startPercent, double endPercent);
  // The bar at once.
  void setPercent(float p);
  float getPercent() const { return progress_->getPercentage(); }
  float getWidth() const { return w_; }
  float getHeight() const { return h_; }

  engine::ProgressTimer& bar() { return *progress_; }
  engine::Sprite& background() { return *background_; }
  engine::ui::Text& label() { return *label_; }

 private:
  static double checkedPercent(double p);
  std::string prefix_;
  std::function<void()> fullCallBack_;
  double startPercent_ = 0, endPercent_ = 0;
  std::shared_ptr<engine::ProgressTimer> progress_;
  std::shared_ptr<engine::Sprite> background_;
  std::shared_ptr<engine::ui::Text> label_;
  float w_ = 0, h_ = 0;
};

using ProgressBarAnimationPtr = std::shared_ptr<ProgressBarAnimation>;

}  // namespace orv::app
