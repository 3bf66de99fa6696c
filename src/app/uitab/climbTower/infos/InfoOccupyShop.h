#pragma once
// The guard panel of a player who guards the merchant's shop: the time
// guarded, the guard's power and the income, one row under the other.
// Nothing fills the rows from data yet: the clock reads "00:00", the power
// is a sample and the income row lists no reward.
#include <memory>
#include <vector>

#include "app/uitab/climbTower/infos/TowerInfoPanel.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct TowerIncome {
  int ID = 0;  // resource kind
  int64_t Param1 = 0;
};

class InfoOccupyShop : public TowerInfoPanel {
 public:
  static constexpr const char* kTimeBg = "res/uitab/uiClimbTower/textures/timeBg.png";
  static constexpr int64_t kSamplePower = 18987;
  static constexpr float kRowStep = 0.3f;  // of the area's height

  explicit InfoOccupyShop(engine::ui::Layout* ownerArea);
  void doInit() override;
  // Logs the icon of each reward kind; nothing is drawn for them.
  void showIncome(const std::vector<TowerIncome>& list);

  engine::ui::Text* timeLabel() const { return timeLabel_.get(); }
  engine::ui::Text* powerLabel() const { return powerLabel_.get(); }
  const std::vector<std::shared_ptr<engine::ui::Text>>& rowTitles() const { return rowTitles_; }

 private:
  std::shared_ptr<engine::ui::Text> rowTitle(const std::string& key, float y);

  std::shared_ptr<engine::ui::Text> timeLabel_, powerLabel_;
  std::vector<std::shared_ptr<engine::ui::Text>> rowTitles_;
};

}  // namespace orv::app
