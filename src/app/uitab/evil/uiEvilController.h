#pragma once
// The demon invasion screen ("uiEvil"): every invasion the player can see,
// his own first and then by discovery, each a row with its stage slots,
// countdown and the button to its stage panel; the help battles used today
// against the day's limit with the purchase of more; the rules. It follows
// the invasion events and applies the results of invasion battles while it
// is open, and closes when the last invasion is gone.
//
// The stage panel and the rows take the screen's wrapper and reach this
// controller through `evilScreenOf`; every deferred call they make holds a
// LifeToken or a weak handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/common/ScreenListeners.h"
#include "app/uitab/evil/EvilItem.h"
#include "base/LifeToken.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class PanelBackButton;
}  // namespace orv::app

namespace orv::app::evilUi {

class uiEvilController : public UIController {
 public:
  static constexpr const char* kName = "uiEvil";
  static constexpr const char* kLayout = screen_layout::Evil;
  // Node names of the screen's layout.
  static constexpr const char* kCenter = "Panel_cen";
  static constexpr const char* kTitle = "Image_title";
  static constexpr const char* kRuleButton = "Button_rule";
  static constexpr const char* kRuleTitle = "规 则";  // the rule button's title
  static constexpr const char* kTitleWord = "Image_word";
  static constexpr const char* kCloseButton = "Button_close";
  static constexpr const char* kList = "ListView_lst";
  static constexpr const char* kHelpInfo = "Panel_hpInfo";
  static constexpr const char* kRowTemplate = "uiEvilItem";
  // Pop-ups on the screen's layer.
  static constexpr int kDialogZ = 999;
  static constexpr int kPanelZ = 100;
  static constexpr int kInvasionRules = 7;

  uiEvilController();
  ~uiEvilController() override;
  const char* className() const override { return "uiEvilController"; }

  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // Closes the open stage panel, drops the rows' listeners and the screen.
  void doExit();

  // ---- what the rows and the stage panel call ----
  // Opens the stage panel of a row on the screen's layer.
  void openPanel(const EvilPanelArgs& args);
  // The stage panel's close callback: the screen forgets it.
  void forgetPanel();
  // Opens the help-battle buy box.
  void openBuyBox();
  void openRules();
  // The kit's fading toast on this screen.
  void showInfoPanel(const std::string& text);

  // ---- what the parts and tests read ----
  // The rows in list order.
  const std::vector<std::shared_ptr<EvilItem>>& rows() const { return rows_; }
  // "used/limit" as the counter shows it.
  std::string counterText() const;
  // The counter's text of the model now (what a redraw would show).
  static std::string counterOf();
  // Whether a stage panel is open (and for whom).
  std::optional<int64_t> panelTriPID() const { return panelTriPID_; }
  engine::ui::Widget* panel() const { return panel_.get(); }
  engine::ui::ListView* list() const { return list_; }
  engine::ui::Widget* layoutRoot() const { return uiWidget(); }
  ScreenLayerPtr layer() const;
  std::weak_ptr<UIControl> wrapper() const { return uiCPtr(); }
  std::weak_ptr<uiEvilController> weakSelf();
  bool closing() const { return closing_; }
  // How many times the list was built (tests see a rebuild happen).
  int buildCount() const { return buildCount_; }

  // The list build; public so the screen's listeners and tests share it.
  void rebuildList();
  void redrawCounter();
  // A stage battle's result (the body of the battle-over push).
  void onBattleResult(const nlohmann::json& body);

 private:
  void buildWidgets();
  void addListeners();
  void buildOnce();
  void dropRows();
  void countdown();
  void showFinishedNotice();

  engine::ui::ListView* list_ = nullptr;
  engine::ui::Widget* template_ = nullptr;
  std::shared_ptr<engine::ui::Text> counter_;
  std::vector<std::shared_ptr<EvilItem>> rows_;
  std::shared_ptr<PanelBackButton> back_;
  // The open stage panel (a widget on the screen's layer) and how to close it.
  engine::ui::WidgetPtr panel_;
  std::function<void()> closePanel_;
  std::optional<int64_t> panelTriPID_;
  ScreenListeners listeners_;
  bool entered_ = false;
  bool closing_ = false;
  bool building_ = false, buildAgain_ = false;
  int buildCount_ = 0;
  LifeToken alive_;
};

// The invasion screen behind a wrapper; none when the wrapper is gone or
// holds another screen.
std::shared_ptr<uiEvilController> evilScreenOf(const std::weak_ptr<UIControl>& uiC);
std::shared_ptr<uiEvilController> evilScreenOf(const UIControl* uiC);

}  // namespace orv::app::evilUi
