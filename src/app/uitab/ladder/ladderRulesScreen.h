#pragma once
// The PvP hall's ladder rules tab: ten rows of the player's ladder figures
// (score, rank, group and grade band, the grade's hourly reward, the hours
// played this season and the reward so far, the best grade, the streaks)
// over the fixed ladder rules. Built once into the hall's rules panel; the
// figures change only when setAllData runs again. The captions and rules
// stand as written in every language. A figure the records lack, and the
// band or reward of a group or grade without a table row, read "—".
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/models/ladder/ladderM.h"
#include "app/uitab/ladder/moneyLayout.h"
#include "app/uitab/ladder/rulesBoard.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PvpPanelOwner;

class ladderRulesScreen {
 public:
  static constexpr int kRows = 10;
  static constexpr int kRulesLines = 30;
  static constexpr float kRowW = 665, kRowH = 30, kMoneyRowH = 35;
  static constexpr float kInfoW = 665, kInfoH = 330, kDataW = 665, kDataH = 320;
  static constexpr float kLineW = 650, kIndent = 22;
  static constexpr float kAfterHourGap = 5;
  static constexpr const char* kAfterHour = "小时，可以获得累计奖励为:";
  static constexpr const char* kAbsent = "—";

  ladderRulesScreen();
  ~ladderRulesScreen();
  ladderRulesScreen(const ladderRulesScreen&) = delete;
  ladderRulesScreen& operator=(const ladderRulesScreen&) = delete;

  const std::string& name() const { return name_; }
  // Keeps the hall (which outlives the screen), finds and sizes the board's
  // widgets and builds the rows and the rules lines.
  void init(PvpPanelOwner& hall);
  // Reads the season's reward, the own record and the standing from ladderM,
  // then fills the rows.
  void setAllData();
  // Fills the rows from the records last read.
  void setLab();

  // The ten captions (empty for the two reward rows) and the thirty rules lines.
  static const std::vector<std::string>& getDataLabel();
  static const std::vector<std::string>& getRulesLabel();

  // Inspection: the text of a row's value label (rows 1-10, "" for rows 4, 5
  // and 7), a reward row's amounts (rows 5 and 7), and the board's parts.
  std::string value(int row) const;
  moneyLayout* money(int row) const;
  engine::ui::Text* valueLabel(int row) const;
  engine::ui::Text* afterhour() const { return afterhour_.get(); }
  engine::ui::Layout* row(int row) const;
  const RulesBoardParts& parts() const { return parts_; }

 private:
  void initCtrls();
  void initInfor();
  void addRulesLine(const std::string& text, bool heading);

  std::string name_ = "ladderRulesScreen";
  PvpPanelOwner* hall_ = nullptr;
  RulesBoardParts parts_;
  std::array<std::shared_ptr<engine::ui::Layout>, kRows> datalo_{};
  std::array<std::shared_ptr<engine::ui::Text>, kRows> datalab_{};
  std::array<std::shared_ptr<moneyLayout>, kRows> money_{};
  std::shared_ptr<engine::ui::Text> afterhour_;
  LadderEncRecord ladderEnc_;
  LadderIfRecord ladderIf_;
  LadderRankRecord ladderRank_;
};

}  // namespace orv::app
