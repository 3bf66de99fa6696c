#pragma once
// The talent screen: the talent tree of one kind at a time (attack, defence,
// common), each talent with its level, what it does now or what unlocks it,
// what a level adds and what a level costs, the ones in battle marked; the
// reputation, the unspent and the invested points; and the reset of every
// talent for the coins of the day's next reset.
//
// The server applies every change: the screen only shows the talent model
// and redraws when the model is refilled (module data, TALENT_UP_SKILL,
// TALENT_CHANGE) or the reset's reply lands. The game server has no message
// for learning, raising or selecting a talent, so the screen offers none of
// those; its one request is the reset, sent by the reset dialog.
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Talent;

// What one talent's row says, line by line.
struct TalentRowText {
  int id = 0;
  std::string title;   // name, level, and the battle mark
  std::string effect;  // the effect at its level, or what unlocks it
  std::string growth;  // what one level adds and costs, or that it is at the top
  std::string range;   // which heroes benefit
  bool learned = false;
  bool selected = false;
};

// The row of one talent id; nothing for an id the talent table lacks.
std::optional<TalentRowText> talentRowText(int id);

class UITalentController : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::Talent;
  static constexpr const char* kName = "uiTalent";
  static constexpr const char* kListenerKey = "UITalentController";
  static constexpr int kAttack = 1;
  static constexpr int kDefence = 2;
  static constexpr int kCommon = 3;

  // `goDonate`: opened from a screen that leads on to the donations; the
  // screen looks the same either way.
  explicit UITalentController(bool goDonate = false) : goDonate_(goDonate) {}
  // The router's arguments: [params], params {goDonate} or none.
  static std::shared_ptr<UITalentController> fromRouterArgs(const nlohmann::json& args);

  const char* className() const override { return "UITalentController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onResume() override { refresh(); }

  void showKind(int kind);
  // Opens the reset dialog, or says there is nothing to reset.
  void askReset();
  void close();
  // The reset's reply: the player's coins and the talent record after it.
  void onResetReply(const nlohmann::json& ack);

  // What the screen shows, for its callers and tests.
  int kind() const { return kind_; }
  bool goDonate() const { return goDonate_; }
  const std::vector<TalentRowText>& rows() const { return rows_; }
  const std::string& pointsText() const { return pointsText_; }
  const std::string& investedText() const { return investedText_; }
  const std::string& reputationText() const { return reputationText_; }
  engine::ui::Button* tabButton(int kind) const {
    return kind >= kAttack && kind <= kCommon ? tabs_[kind - 1] : nullptr;
  }
  engine::ui::Button* resetButton() const { return reset_; }
  engine::ui::Button* closeButton() const { return close_; }
  int refreshes() const { return refreshes_; }

 private:
  void build();
  void listen();
  void refresh();
  void fillHeader();
  void fillRows();

  bool goDonate_;
  int kind_ = kAttack;
  bool listening_ = false;
  int refreshes_ = 0;
  std::vector<TalentRowText> rows_;
  std::string pointsText_, investedText_, reputationText_;
  engine::ui::Text *title_ = nullptr, *points_ = nullptr, *invested_ = nullptr, *reputation_ = nullptr;
  engine::ui::ListView* list_ = nullptr;
  std::array<engine::ui::Button*, 3> tabs_{nullptr, nullptr, nullptr};
  engine::ui::Button *reset_ = nullptr, *close_ = nullptr;
};

}  // namespace orv::app
