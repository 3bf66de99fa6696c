#pragma once
// The magic-stone escort screen ("UIEscortController"): the caravans of up
// to twenty players moving along four roads, the player's daily counts, the
// reward and countdown of the player's own running caravan, the button bar
// and, while the double-reward activity runs, its remaining time. From it
// the player opens the grade choice, the robbery report, the rules, the
// escort line-up and the target panel of any caravan.
//
// The screen's parts take the screen's wrapper (`std::weak_ptr<UIControl>`)
// and reach this controller through `escortScreenOf`; every deferred call
// they make holds a LifeToken or a weak handle.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/common/ScreenListeners.h"
#include "base/LifeToken.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class EscortNetWork;
class RichParagraph;
class BaseLabel;
class PanelBackButton;
}  // namespace orv::app

namespace orv::app::escortUi {

class EscortBtnController;
class EscortTimes;
class EscortAward;
class EscortReport;
class EscortSel;
class EscortPlayerList;
class EscortPlayerInfo;

class UIEscortController : public UIController {
 public:
  static constexpr const char* kName = "UIEscortController";
  static constexpr const char* kLayout = screen_layout::Escort;
  // Panels of the layout, each filled by its part.
  static constexpr const char* kMainPanel = "Panel_escort_main";
  static constexpr const char* kRoadsPanel = "Panel_escorts";
  static constexpr const char* kAwardPanel = "Panel_title_enc";
  static constexpr const char* kTimesPanel = "Panel_times";
  static constexpr const char* kSelPanel = "Panel_escort_sel";
  static constexpr const char* kReportPanel = "Panel_report_main";
  static constexpr const char* kAlphaBg = "Panel_bg_alpha";
  // Pop-ups on the screen's layer.
  static constexpr int kDialogZ = 999;
  static constexpr int kLoadingZ = 999999;

  UIEscortController();
  ~UIEscortController() override;
  const char* className() const override { return kName; }

  void onEnter() override;
  void onExit() override;
  void onUpdate(double dt) override;
  void onResume() override;

  // ---- what the parts call ----
  // Asks for caravans: type 0 a whole list (with the spinner), otherwise a
  // top-up of `type` caravans with `legendNum` legendary ones at most.
  void getPlayers(int type, std::optional<int> legendNum = std::nullopt);
  // Hands a caravan list to the roads (type 0 replaces, another adds; none:
  // the player's own new caravan) and refreshes the counts.
  void updatePlayer(const nlohmann::json& list, std::optional<int> type);
  void setCanDoTimes();
  // The player's own caravan runs: the countdown replaces the escort
  // button and the award panel shows.
  void showPlayerSelf();
  void onPlayerSelfEscortEnd();
  void onEscortEnd(int64_t playerId);
  void showRule();
  void showReport();
  void showSel();
  void showLineup();
  // Opens the target panel of a caravan record on the screen's layer.
  void showPlayerInfo(const nlohmann::json& caravanRecord);
  // Seconds left of the own caravan as the button bar last computed them
  // (0 without a bar, or when negative).
  int64_t getSelfEscortLastTime() const;
  // The piece of a rich-text line that was added under `id`.
  engine::Node* getTxtById(RichParagraph& label, const std::string& id) const;
  void setAlphaBgVisible(bool visible);
  void setAwardVisible(bool visible);
  // The award panel hands its countdown label to the button bar.
  void setTimeLab(std::shared_ptr<engine::Node> label);
  // The kit's fading toast on this screen.
  void showInfoPanel(const std::string& text, std::optional<double> seconds = std::nullopt);
  // The back button's order: an open report hides, else an open grade
  // choice, else the screen closes.
  void onBackClick();
  // The resource bar (loaded hidden; the grade choice shows it while open).
  void setResBarVisible(bool visible);

  // ---- what the parts read ----
  EscortNetWork* network() const { return network_.get(); }
  engine::ui::Widget* layoutRoot() const { return uiWidget(); }
  ScreenLayerPtr layer() const;
  std::weak_ptr<UIControl> wrapper() const { return uiCPtr(); }
  EscortPlayerList* roads() const { return roads_.get(); }
  EscortTimes* times() const { return times_.get(); }
  EscortSel* sel() const { return sel_.get(); }
  EscortReport* report() const { return report_.get(); }
  EscortAward* award() const { return award_.get(); }
  EscortBtnController* buttons() const { return buttons_.get(); }
  // The open target panel, if any.
  EscortPlayerInfo* playerInfo() const { return playerInfo_.get(); }
  // The target panel removes itself through this.
  void forgetPlayerInfo();

  // ---- read by tests ----
  bool alphaBgVisible() const;
  bool doubleLineShown() const;
  std::string doubleTimeText() const;
  std::string titleText() const;
  bool resBarWanted() const { return resBarWanted_; }
  // The server-clock mark of the last caravan top-up (none before the first tick).
  std::optional<int64_t> topUpMark() const { return topUpMark_; }
  // How often every caravan was told to re-compute its motion.
  int resyncCount() const { return resyncs_; }

 private:
  void buildTitle();
  void buildDoubleLine();
  void buildBackButton();
  void buildMist();
  void checkNewDay();
  void addListeners();
  void notifyFinishedEscort();
  void tickDoubleLine();
  void topUp();
  void close();
  void onForeground(const nlohmann::json& payload);
  void onBattleResult(const nlohmann::json& payload);
  void onQuitRobberyEvent(const nlohmann::json& payload);
  void onCountsChange(const nlohmann::json& payload);

  std::unique_ptr<EscortNetWork> network_;
  std::shared_ptr<EscortBtnController> buttons_;
  std::shared_ptr<EscortTimes> times_;
  std::shared_ptr<EscortAward> award_;
  std::shared_ptr<EscortReport> report_;
  std::shared_ptr<EscortSel> sel_;
  std::shared_ptr<EscortPlayerList> roads_;
  std::shared_ptr<EscortPlayerInfo> playerInfo_;
  std::shared_ptr<PanelBackButton> back_;
  std::shared_ptr<BaseLabel> title_;
  engine::ui::WidgetPtr doubleLine_;
  std::shared_ptr<BaseLabel> doubleTime_;
  std::optional<int64_t> topUpMark_;
  ScreenListeners listeners_;
  bool entered_ = false;
  bool closing_ = false;
  bool resBarWanted_ = false;
  int resyncs_ = 0;
  LifeToken alive_;
};

// The escort screen behind a wrapper; none when the wrapper is gone or holds
// another screen.
std::shared_ptr<UIEscortController> escortScreenOf(const std::weak_ptr<UIControl>& uiC);
std::shared_ptr<UIEscortController> escortScreenOf(const UIControl* uiC);

}  // namespace orv::app::escortUi
