#pragma once
// A number that counts from one value to another in steps: `times` texts,
// one every `time` seconds, the last one the target itself. Registered under
// the name "BeatLabel".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::app {

class BeatNumberUI : public engine::ui::Layout {
 public:
  static constexpr const char* kClassName = "BeatLabel";

  // `font`: a bitmap-font file; without one the number is a BaseLabel.
  BeatNumberUI(std::optional<std::string> font, std::optional<double> time, std::optional<int> times);
  static std::shared_ptr<BeatNumberUI> create(std::optional<std::string> font = std::nullopt,
                                              std::optional<double> time = std::nullopt,
                                              std::optional<int> times = std::nullopt);
  const char* typeName() const override { return kClassName; }

  // Ignored while playing or without both numbers. A given time or step
  // count replaces the stored one for this and later plays; a step count
  // larger than the gap is lowered to it, and stays so.
  void play(std::optional<double> from, std::optional<double> to, std::optional<double> time = std::nullopt,
            std::optional<int> times = std::nullopt);
  void onExit() override;

  bool isPlaying() const { return playing_; }
  int times() const { return times_; }
  double stepTime() const { return time_; }
  const std::vector<std::string>& nums() const { return nums_; }
  std::string shownText() const;

  // The texts of a beat from `from` to `to` in `times` steps.
  static std::vector<std::string> beatTexts(double from, double to, int times);

 private:
  void show(const std::string& text);
  void stopBeat();

  int times_ = 10;
  double time_ = 0.1;
  engine::NodePtr label_;
  std::vector<std::string> nums_;
  size_t count_ = 0;
  bool playing_ = false;
};

}  // namespace orv::app
