#pragma once
// The arena's rules sub-screen: seven rows of the player's arena figures
// (rank, the band whose reward the rank keeps, that reward, the best rank,
// the streaks) over the fixed arena rules, on the ladder's rules board.
// Captions and rules pass the text lookup; in English the rules wrap between
// words. A rank no reward band holds reads "—" in its band and reward rows.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/arena/ArenaSubPanels.h"
#include "app/uitab/ladder/moneyLayout.h"
#include "app/uitab/ladder/rulesBoard.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PvpPanelOwner;

class arenaRuleScreen : public ArenaSubScreen {
 public:
  static constexpr int kRows = 7;
  static constexpr int kRulesLines = 31;
  static constexpr float kRowW = 665, kRowH = 30, kMoneyRowH = 35;
  static constexpr float kInfoW = 665, kInfoH = 225, kDataW = 665, kDataH = 215;
  static constexpr float kValueGap = 18, kLineW = 650, kIndent = 22;
  static constexpr const char* kMedal = "res/common/texture/TqMedal.png";
  static constexpr const char* kAbsent = "—";

  arenaRuleScreen();
  ~arenaRuleScreen() override;
  // Keeps the owner (which outlives the screen), finds and sizes the board's
  // widgets, builds the rows and the rules lines, then fills the rows.
  void init(PvpPanelOwner& owner);
  // Fills the rows from the arena record.
  void setLab() override;

  // The seven captions (empty for the reward row) and the 31 rules lines, as shown.
  static std::vector<std::string> getDataLabel();
  static std::vector<std::string> getRulesLabel();
  // The band text of row 2 for a rank, in the build's language; "—" without a band.
  static std::string bandText(std::optional<int64_t> rank);

  // Inspection: a row's value text (rows 1-7, "" for rows 3 and 4), the reward row.
  std::string value(int row) const;
  engine::ui::Text* valueLabel(int row) const;
  moneyLayout* money() const { return money_.get(); }
  engine::ui::Layout* row(int row) const;
  const RulesBoardParts& parts() const { return parts_; }
  // The rules lines' widgets, top to bottom (the spacer left out).
  const std::vector<engine::ui::WidgetPtr>& rulesWidgets() const { return rulesWidgets_; }

 private:
  void initCtrls();
  void initInfor();
  void addRulesLine(const std::string& text, bool heading);

  PvpPanelOwner* super_ = nullptr;
  RulesBoardParts parts_;
  std::array<std::shared_ptr<engine::ui::Layout>, kRows> datalo_{};
  std::array<std::shared_ptr<engine::ui::Text>, kRows> datalab_{};
  std::shared_ptr<moneyLayout> money_;
  std::vector<engine::ui::WidgetPtr> rulesWidgets_;
};

}  // namespace orv::app
