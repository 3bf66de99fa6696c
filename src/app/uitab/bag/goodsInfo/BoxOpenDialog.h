#pragma once
// The box contents after an opening: the reward popup with one entry per
// record of the reply's EncInfo, each showing what the opening added (the
// record's new total minus what the player holds before it is applied). The
// records are applied through setEncourage when the popup goes, by its
// confirm or with its layer, and only then.
#include <memory>
#include <nlohmann/json.hpp>

#include "app/uitab/climbTower/TowerBoxOpenInfo.h"

namespace orv::app {

class BoxOpenDialog : public TowerBoxOpenInfo {
 public:
  static constexpr int kZ = 10000;
  using TowerBoxOpenInfo::TowerBoxOpenInfo;
  static std::shared_ptr<BoxOpenDialog> create(nlohmann::json encInfo, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "BoxOpenDialog"; }

  // The gains shown, in record order.
  const std::vector<int64_t>& gains() const { return gains_; }

  // Shows the popup on the screen's layer and applies the records when it
  // goes; without a layer (the screen is gone) applies them at once.
  static std::shared_ptr<BoxOpenDialog> showOrApply(const nlohmann::json& encInfo, std::weak_ptr<UIControl> uiC);
  // Applies reward records through the player record.
  static void applyRecords(const nlohmann::json& records);

 protected:
  void showContent() override;

 private:
  std::vector<int64_t> gains_;
};

}  // namespace orv::app
