#pragma once
// The world-boss screen ("UIWorldBossController"), opened by the router on
// the reply to the world-boss record: the boss's level, name and hit points,
// whether its daily window is coming, open or over with the countdown to its
// start or end on the server clock, the rewards by rank band at the boss's
// level, the automatic-fight switch and the fight button. A fight runs the
// saved world-boss line-up's check; the launcher's run event starts the
// battle against the boss as the model holds it. The screen redraws when the
// record changes and closes when the window ends.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/common/ScreenListeners.h"
#include "base/LifeToken.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class PanelBackButton;

class UIWorldBossController : public UIController {
 public:
  static constexpr const char* kName = "UIWorldBossController";
  static constexpr const char* kLayout = screen_layout::WorldBoss;
  // Node names of the layout.
  static constexpr const char* kBossImage = "Image_boss";
  static constexpr const char* kBossName = "Text_boss_name";
  static constexpr const char* kBossLevel = "Text_boss_lvl";
  static constexpr const char* kHpBar = "LoadingBar_boss_hp";
  static constexpr const char* kHpText = "Text_boss_hp";
  static constexpr const char* kStatusText = "Text_status";
  static constexpr const char* kTimeText = "Text_time";
  static constexpr const char* kAwardTitle = "Text_award_title";
  static constexpr const char* kAwardList = "ListView_award";
  static constexpr const char* kAutoCheck = "CheckBox_auto";
  static constexpr const char* kAutoText = "Text_auto";
  static constexpr const char* kFightButton = "Button_fight";
  static constexpr const char* kRankButton = "Button_rank";
  static constexpr double kTickSeconds = 1.0;

  UIWorldBossController();
  ~UIWorldBossController() override;
  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // The toast's text when the screen may not open now (the window is
  // neither open nor within its last hour); nothing when it may.
  static std::optional<std::string> closedRefusal();
  // "HH:MM:SS" of a whole number of seconds (below 0 reads as 0).
  static std::string countdownText(int64_t secs);

  // Redraws everything from the model.
  void refresh();
  // The fight button: the line-up check, then the launcher's run event.
  void fight();
  // The launcher's run event: the battle against the boss.
  void startBattle();
  void setAutoFight(bool on);
  // The ranking button: the damage ranking over this screen.
  void openRank();
  void close();

  // ---- read by tests ----
  std::string levelText() const;
  std::string nameText() const;
  std::string hpText() const;
  float hpPercent() const;
  std::string statusText() const;
  std::string timeText() const;
  // The bands' rank texts and coin texts, in list order.
  std::vector<std::string> awardRanks() const;
  std::vector<std::string> awardCoins() const;
  bool autoFightShown() const;
  bool fightEnabled() const;

 private:
  void buildNodes();
  void buildAwards();
  void addListeners();
  void startTicker();
  void tick();
  void onTimeOut();

  LifeToken alive_;
  bool entered_ = false;
  bool closing_ = false;
  ScreenListeners listeners_;
  std::shared_ptr<PanelBackButton> back_;
  engine::ui::Text* name_ = nullptr;
  engine::ui::Text* level_ = nullptr;
  engine::ui::LoadingBar* hpBar_ = nullptr;
  engine::ui::Text* hp_ = nullptr;
  engine::ui::Text* status_ = nullptr;
  engine::ui::Text* time_ = nullptr;
  engine::ui::ListView* awards_ = nullptr;
  engine::ui::CheckBox* auto_ = nullptr;
  engine::ui::Widget* fightBtn_ = nullptr;
  // What the screen shows, kept beside its nodes.
  struct Shown {
    std::string level, name, hp, status, time;
    float hpPercent = 0;
  } shown_;
  std::vector<std::string> awardRanks_, awardCoins_;
  int64_t awardLevel_ = -1;
};

}  // namespace orv::app
