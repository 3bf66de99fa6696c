#pragma once
// What the models ask of the screens, as the client answers it: the kit's
// level-up panels and power-gain pop-ups, and the global notices.
#include "app/models/ModelViews.h"
#include "app/uitab/common/LevelUpPanels.h"

namespace orv::app {

class ClientModelViews : public ModelViews {
 public:
  bool showLevelUp(const LevelUpInfo& info, std::function<void()> closed) override;
  size_t levelUpPanelsShown() const override { return levelUp_.shown(); }
  void removeLevelUpPanels() override { levelUp_.removeAll(); }
  void listenForGame() override;
  void clearGame() override;
  void checkBattleSpeedOpen() override;

 private:
  LevelUpPanels levelUp_;
};

}  // namespace orv::app
