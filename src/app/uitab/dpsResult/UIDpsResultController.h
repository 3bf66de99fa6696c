#pragma once
// The damage statistics after a battle: what every unit of both sides
// dealt, healed and took, each as a whole number and a bar, all bars of a
// column on one scale (the column's largest value of both sides). The own
// side stands left in the order of the record, the enemy right and mirrored,
// at most five, ranked per column. Three boxes switch the column; a series
// adds one tab per fight. Values count up when the screen fills and stand
// at once after the first switch.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/dpsResult/DpsRows.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace orv::app {

class CustomRadioButtonGroup;
class UIDpsResultController;

// The fixed parts: the titles and the three column boxes.
class dpsChildren {
 public:
  dpsChildren(UIDpsResultController& controller, std::optional<std::string> nickname1,
              std::optional<std::string> nickname2);
  // Ticks box `column` (1 to 3), untouchable, its label lit; the others open.
  void setSelectButton(int column);
  // Titles both sides for the column.
  void retitle(int column);
  int selected() const { return selected_; }
  engine::ui::Text* ourTitle() const { return ourTitle_.get(); }
  engine::ui::Text* enemyTitle() const { return enemyTitle_.get(); }
  engine::ui::CheckBox* box(int column) const;

 private:
  std::optional<std::string> nick1_, nick2_;
  std::shared_ptr<engine::ui::Text> ourTitle_, enemyTitle_;
  std::array<engine::ui::CheckBox*, 3> boxes_{};
  std::array<std::shared_ptr<engine::ui::Text>, 3> labels_{};
  int selected_ = 1;
};

class UIDpsResultController : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::DpsResult;
  static constexpr const char* kName = "uiDpsResult";
  static constexpr const char* kSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kTabOff = "res/common/texture/button/chex_box_4.png";
  static constexpr const char* kTabOn = "res/common/texture/button/chex_box_3.png";
  static constexpr size_t kMaxEnemies = 5;
  static constexpr size_t kMaxFights = 3;
  static constexpr size_t kMaxUnits = 50;  // a record's longest side read

  UIDpsResultController(std::optional<std::string> nickname1, std::optional<std::string> nickname2);
  ~UIDpsResultController() override;
  const char* className() const override { return "UIDpsResultController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  void setData(const DpsData& record);
  void showMoreDpsData(const std::vector<DpsData>& fights);
  // A column box tapped (1 to 3); the selected one does nothing.
  void selectColumn(int column);
  // A fight tab chosen (from 1).
  void selectFight(int fight);

  // Opens the statistics over `layer`: the first record counts up; more
  // than one adds the fight tabs. Nicknames are the first record's.
  static std::shared_ptr<UIDpsResultController> open(const ScreenLayerPtr& layer, const std::vector<SettleDps>& fights);
  // The screen router's entry: a record {role, enemy[, nickname1, nickname2]}
  // on a layer of its own.
  static UIControllerPtr fromRouterArgs(const nlohmann::json& args);
  // A record read from JSON through the checked readers; a side that is no
  // list is empty.
  static DpsData dpsDataFromJson(const nlohmann::json& record);

  const std::vector<std::shared_ptr<dpsHeroObj>>& ourRows() const { return ourRows_; }
  const std::vector<std::shared_ptr<dpsHeroObj>>& enemyRows() const { return enemyRows_; }
  const std::vector<std::shared_ptr<DpsCountUp>>& countUps() const { return countUps_; }
  dpsChildren* children() const { return children_.get(); }
  CustomRadioButtonGroup* fightTabs() const { return tabs_.get(); }
  engine::ui::Widget* backButton() const { return back_.lock().get(); }
  int column() const { return children_ ? children_->selected() : 1; }
  std::array<double, 3> scales() const { return {damageMax_, tmMax_, bearMax_}; }
  // The value of a column (1 damage, 2 healing, 3 taken).
  static double valueOf(const DpsItem& item, int column);

 private:
  void buildRows();
  void stopCountUps();
  void applyColumn(int column);
  engine::ui::Widget* panel() const;

  std::optional<std::string> nick1_, nick2_;
  std::unique_ptr<dpsChildren> children_;
  std::optional<DpsData> pending_;
  std::vector<DpsItem> role_;
  std::array<std::vector<DpsItem>, 3> enemyBy_;  // sorted by each column
  double damageMax_ = 0, tmMax_ = 0, bearMax_ = 0;
  std::vector<std::shared_ptr<dpsHeroObj>> ourRows_, enemyRows_;
  std::vector<std::shared_ptr<DpsCountUp>> countUps_;
  int switches_ = 0;
  std::vector<DpsData> fights_;
  std::shared_ptr<CustomRadioButtonGroup> tabs_;
  std::weak_ptr<engine::ui::Widget> back_;
};

}  // namespace orv::app
