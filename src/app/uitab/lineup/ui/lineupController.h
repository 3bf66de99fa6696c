#pragma once
// The line-up screen: one screen for every play mode in which the player
// arranges heroes before a fight or sets a defence team. The left half is
// the formation (the mode's battle background, the size class title, the
// hero count, the power, the rules button, the selected talents and the
// grid with the heroes' figures); the right half is the hero list with its
// tabs. OK fights or saves by mode; the back button saves and closes.
//
// The screen owns the open line-up record (LINEUP_DEF) while it is open and
// the editing model in it; the grid, the list and the model read the record
// and find nothing once the screen has closed.
//
// In a mode that may use hired heroes, while the player is in a union, the
// screen first asks the union for its posted heroes and builds when the
// answer comes or after kUnionWait seconds, whichever is first, with what
// the union model knows then; an answer after the screen closed builds
// nothing.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/uitab/lineup/LineupDef.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

class heroFmtView;
class selectHeroView;

// The line-up screens' base (the controller contract).
class lineupSuperView : public UIController {
 public:
  void onUpdate(double) override {}
};

class lineupController : public lineupSuperView {
 public:
  static constexpr const char* kScreenName = "uiLineup";
  static constexpr const char* kLayout = screen_layout::Lineup;
  static constexpr double kUnionWait = 5.0;
  static constexpr double kFlightSeconds = 0.25;
  static constexpr const char* kVoiceDir = "res/common/sounds/effect/hero/";

  lineupController(int mode, LineupLimit limitData);
  ~lineupController() override;
  const char* className() const override { return "lineupController"; }
  void onEnter() override;
  void onExit() override;

  // Builds the screen (once).
  void onEnterInit();
  void setLineupOkBtnType(int kind);
  // The count label and the form animation.
  void checkLineUpFull();
  void showInfo_(const nlohmann::json& payload);
  void showInfoStr_(const std::string& text);

  int lineTyp() const { return lineTyp_; }
  int warType() const { return warType_; }
  std::pair<int, int> backgroundStage() const { return {insID_, sid_}; }
  bool built() const { return built_; }
  int okKind() const { return BtnTyp_; }
  heroFmtView* fmtView() const { return fmtView_.get(); }
  selectHeroView* selectView() const { return selView_.get(); }
  engine::ui::Button* okButton() const { return okBtn_.lock().get(); }
  engine::ui::Widget* backButton() const { return backBtn_.lock().get(); }

  // The button handlers (also the guide's click callbacks).
  void onOk();
  void onBack();

 private:
  void setInsID_();
  void addListeners();
  void onPlace(const nlohmann::json& payload);
  void onRemove(const nlohmann::json& payload);
  void onDrop(const nlohmann::json& payload);
  // The flying icon of a placement (from the list to the slot) or a removal.
  void iconOpera_(const FmtSlot& value, engine::Vec2 from, engine::Vec2 to, bool removing, int slot);
  std::string listenerKey() const;
  // The mine robbery's window is still open.
  static bool robWindowOpen();
  // The mystery shop still has the guard and the merchant the attack was
  // chosen against; otherwise its notice is open and the attack stops.
  bool shopStillOpen();

  LineupDefRecord def_;
  int lineTyp_;
  int warType_ = 1;
  int insID_ = 0;
  int sid_ = 0;
  int BtnTyp_ = 0;
  std::optional<int> btnTyp_;
  bool built_ = false;
  std::shared_ptr<heroFmtView> fmtView_;
  std::shared_ptr<selectHeroView> selView_;
  std::weak_ptr<engine::ui::Button> okBtn_;
  std::weak_ptr<engine::ui::Widget> backBtn_;
  std::weak_ptr<engine::Node> saveImage_, fightImage_;
  LifeToken alive_;
};

}  // namespace orv::app
