#pragma once
// The guard panel of a player who has not met or beaten the merchant's
// guard in the tower yet.
#include <memory>

#include "app/uitab/climbTower/infos/TowerInfoPanel.h"
#include "app/uitab/common/text/CustomLabel.h"

namespace orv::app {

class InfoNoMeet : public TowerInfoPanel {
 public:
  explicit InfoNoMeet(engine::ui::Layout* ownerArea);
  void doInit() override;
  CustomLabel* text() const { return text_.get(); }

 private:
  std::shared_ptr<CustomLabel> text_;
};

}  // namespace orv::app
