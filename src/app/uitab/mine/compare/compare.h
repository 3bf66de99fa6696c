#pragma once
// The comparison view of a rob: the chosen defender's team with the hit
// points kept from earlier battles against him, the reward preview, the
// energy a fight costs, the time left of the rob window, his power and the
// owner's union; unless view-only (a beaten defender), the player's rob
// line-up with its kept hit points, the fight button and the line-up
// button. It closes with its back button, on MINE_CLOSE_FMT (the battle
// starts or is settled) and at the end of the window; MINE_RESUME_COMPARE
// (back from the line-up) recounts the player's line-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/FmtM.h"
#include "app/uitab/mine/compare/mineTeamView.h"
#include "engine/ui/Button.h"

namespace orv::app {
class fmtIcon;
class outSideLineup;
}  // namespace orv::app

namespace orv::app::mineUi {

class compare : public mineTeamView {
 public:
  static constexpr const char* kLayout = "res/uitab/uiMine/compare.json";
  static constexpr const char* kTopBg = "topBg";
  static constexpr const char* kBottomBg = "bottomBg";
  static constexpr const char* kEnemyLayout = "enemyLayout";
  static constexpr const char* kMyLayout = "myLayout";
  static constexpr const char* kEnergyIcon = "res/uitab/uiMine/textures/energy.png";
  static constexpr const char* kGoldIcon = "res/uitab/uiMine/textures/status_1_0.png";
  static constexpr const char* kReputationIcon = "res/uitab/uiMine/textures/status_2_0.png";
  static constexpr const char* kFightFront = "res/common/texture/button/fihght_front.png";
  static constexpr const char* kFightSound = "fight";
  static constexpr int kDialogZ = 999;

  compare(bool isDead, std::weak_ptr<UIControl> uiC);
  // `uiC` is the mine screen: the launch's loading and toasts go on it.
  // The caller adds the view to the running scene.
  static std::shared_ptr<compare> create(bool isDead, std::weak_ptr<UIControl> uiC = {});
  const char* typeName() const override { return "mineCompare"; }

  // The player's rob line-up without the heroes at 0 kept HP, shown and
  // stored back (view-only: nothing).
  void countFmt();
  void onFight();
  void onLineup();

  // Seconds left of the rob window (server clock).
  static int64_t robLeft();
  // The defender's team with the kept HP written into the model's record.
  static void applyKeptHp();

  // ---- read by tests ----
  bool isDead() const { return isDead_; }
  engine::ui::Widget* enemyLayout() const;
  engine::ui::Widget* myLayout() const;
  engine::ui::Widget* topBg() const;
  engine::ui::Widget* bottomBg() const;
  fmtIcon* lineupRow() const { return fmtIcon_.get(); }
  const std::vector<SlotRecord>& shownLineup() const { return shown_; }
  engine::ui::Button* fightButton() const { return fightBtn_.get(); }
  engine::ui::Button* lineupButton() const { return lineupBtn_.get(); }
  engine::ui::Text* titleLabel() const { return title_.get(); }
  engine::ui::Text* nameLabel() const { return name_.get(); }
  engine::ui::Text* unionLabel() const { return union_.get(); }
  engine::ui::Text* powerLabel() const { return power_.get(); }
  engine::ui::Text* rewardLabel() const { return reward_.get(); }
  outSideLineup* launcher() const { return launcher_.get(); }

 protected:
  std::optional<int64_t> computeLeft() const override;
  void onClosing() override;

 private:
  void build();
  void buildTop();
  void buildEnemy();
  void buildBottom();
  void buildMine();
  void addListeners();
  bool isDead_;
  std::string key_;
  std::shared_ptr<fmtIcon> fmtIcon_;
  std::vector<SlotRecord> shown_;
  std::shared_ptr<engine::ui::Button> fightBtn_, lineupBtn_;
  std::shared_ptr<engine::ui::Text> title_, name_, union_, power_, reward_;
  std::shared_ptr<outSideLineup> launcher_;
};

}  // namespace orv::app::mineUi
