#pragma once
// What the comparison and the defender views share: a full-screen shade
// that swallows touches, built from a layout of the mine screen's family;
// the unit tooltip fed by TOWER_SHOW_EMENY_INFO while the view lives; a
// defence team row with the recommended hero marked and moved last; a
// countdown shown at once and every second that closes the view at 0; and
// the back button. Closing drops the listener and the tooltip and removes
// the view; leaving the scene drops them too.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/climbtower/ClimbTowerM.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class UIControl;
class climbTowerHeroIconLst;
class PanelBackButton;
namespace priShop {
class monsterInfo;
}
}  // namespace orv::app

namespace orv::app::mineUi {

class mineTeamView : public engine::ui::Layout {
 public:
  static constexpr int kBgAlpha = 180;
  static constexpr int kTooltipZ = 99999;
  static constexpr float kIconSize = 100;
  static constexpr const char* kCountdownKey = "mineTeamView.countdown";

  explicit mineTeamView(std::weak_ptr<UIControl> uiC);
  ~mineTeamView() override;

  // Listeners and tooltip off, the view gone; again: nothing.
  void close();
  void onExit() override;

  // The hero records of a team as the row takes them, in list order; a
  // record without a readable HeroID is left out (logged).
  static std::vector<TowerTeamMember> membersOf(const nlohmann::json& heroLst);
  // Moves icon r (from 1) of the row into the last place with the badge,
  // the others up in their order; nothing when the row has no icon r.
  static void placeRecommended(climbTowerHeroIconLst& row, std::optional<int> r);

  // ---- read by tests ----
  bool isClosed() const { return closed_; }
  climbTowerHeroIconLst* heroRow() const { return row_.get(); }
  priShop::monsterInfo* tooltip() const { return tooltip_.get(); }
  engine::ui::Text* timeLabel() const { return time_.get(); }
  int64_t timeLeft() const { return left_; }
  PanelBackButton* backButton() const { return backBtn_.get(); }
  engine::ui::Widget* root() const { return root_.get(); }
  std::weak_ptr<UIControl> screen() const { return uiC_; }

 protected:
  // Loads the layout (a plain root when it does not load), the shade, the
  // tooltip, the listener and the back button.
  void buildFrame(const std::string& layoutFile);
  // A node of the layout by name, or the layout's root.
  engine::Node& part(const std::string& name) const;
  // Builds the team row into `holder`, centred, with the badge.
  void buildRow(engine::Node& holder, const nlohmann::json& heroLst, std::optional<int> lvl,
                std::optional<int> recommended);
  // Seconds left of what the view counts down to; none ends the view.
  virtual std::optional<int64_t> computeLeft() const = 0;
  // Starts the countdown into `label` (red).
  void startCountdown(std::shared_ptr<engine::ui::Text> label);
  virtual void onClosing() {}
  std::weak_ptr<mineTeamView> weakSelf();

  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::Widget> root_;
  LifeToken alive_;

 private:
  void tick();
  void dropListeners();
  bool closed_ = false;
  std::string listenerKey_;
  int64_t left_ = 0;
  std::shared_ptr<climbTowerHeroIconLst> row_;
  std::shared_ptr<priShop::monsterInfo> tooltip_;
  std::shared_ptr<engine::ui::Text> time_;
  std::shared_ptr<PanelBackButton> backBtn_;
};

}  // namespace orv::app::mineUi
