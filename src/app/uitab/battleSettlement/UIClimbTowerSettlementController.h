#pragma once
// The result screen of a climb-tower fight, and the base of the result
// screens of most other battle modes (mine and escort robbery, the demon
// invasion, sparring, the mystery-shop guard, the free-PK ladder, replays,
// the union instance and the world boss). It keeps the campaign screen's
// frame (the hidden second, the music dip, the DPS and next buttons, the
// board and share buttons) but parses no rewards: after the victory or
// defeat title it builds one content block in fixed steps (divider lines,
// player row, hero row, notes), each of which a mode replaces.
//
// Every screen of the family leaves with BATTLE_SUCCESS, whatever the
// result: the feature screen below refreshes on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/BDefine.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/battleSettlement/heroIcon/ClimbSettlementHeroIcon.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class BaseInfoPanel;

// One coloured piece of a message line.
struct SettleMsgSegment {
  std::string str;
  engine::Color3B color{255, 255, 255};
};

// The family's colours of message lines and notes.
namespace settleColors {
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kYellow{255, 255, 0};
inline constexpr engine::Color3B kGreen{0, 255, 0};
inline constexpr engine::Color3B kRed{255, 0, 0};
inline constexpr engine::Color3B kGrey{200, 200, 200};
inline constexpr engine::Color3B kGold{255, 215, 0};
}  // namespace settleColors

// A message line: labels one after another on a plate fitted to them.
class SettleMsgLine : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_10.png";
  static constexpr float kPad = 12;
  SettleMsgLine(const std::vector<SettleMsgSegment>& segments, float labelSize, bool plateShown);
  static std::shared_ptr<SettleMsgLine> create(const std::vector<SettleMsgSegment>& segments, float labelSize,
                                               bool plateShown);
  const char* typeName() const override { return "SettleMsgLine"; }
  // The line's text as one string, and its pieces (the tests read them).
  std::string text() const;
  const std::vector<std::shared_ptr<engine::ui::Text>>& labels() const { return labels_; }
  engine::ui::ImageView* plate() const { return plate_.get(); }

 private:
  std::vector<std::shared_ptr<engine::ui::Text>> labels_;
  std::shared_ptr<engine::ui::ImageView> plate_;
};

class UIClimbTowerSettlementController : public UIChapterSettlementController {
 public:
  static constexpr const char* kName = "UIClimbTowerSettlementController";
  static constexpr const char* kWhiteLine = "res/common/texture/division_white.png";
  static constexpr const char* kLadderCoin = "res/common/texture/ladder_coin.png";
  static constexpr const char* kNotePlate = "res/common/texture/background/bg_10.png";
  // Each hero panel drops in this long after the one before, in as long.
  static constexpr double kPanelStep = 0.2;
  static constexpr float kLine1Y = 100, kLine2Y = -50;
  static constexpr float kContentOffsetX = -50;
  static constexpr float kNoteGap = 16;

  // `heroIds` stands for the line-up where a mode has only its side's ids.
  UIClimbTowerSettlementController(nlohmann::json data, std::shared_ptr<const LineUp> lineUp,
                                   std::vector<int> heroIds = {});
  const char* className() const override { return kName; }
  void onEnter() override;

  // ---- the steps ----
  void successFunc(int stars) override;
  void failureFunc(int64_t result) override;
  virtual void showContent();
  virtual void showLines();
  virtual void showPlayerInfo();
  virtual void showHeroIcon();
  virtual void showPropInfo();
  // The plain hero row (roster icons).
  void showHeroList();
  void setGetGold(int64_t amount, int kind);

  // ---- the decision ----
  // The stars shown on a win; none: 3.
  virtual std::optional<int> getBattleOverData() const;
  // Whether the record counts as a win.
  virtual bool countsAsWin() const;

  // ---- what the screen holds ----
  // The hero row's entries, last slot first.
  const std::vector<SettleFmtValue>& heroList() const { return heroList_; }
  std::optional<int64_t> bRet() const;
  bool hasRecord() const { return data_.is_object(); }
  int64_t getGold() const { return getGold_; }
  engine::ui::Layout* content() const { return content_.get(); }
  engine::Node* line1() const { return line1_.get(); }
  engine::Node* line2() const { return line2_.get(); }
  SettlePlayerInfo* playerInfo() const { return playerInfo_.get(); }
  const std::vector<std::shared_ptr<SettlementHeroPanel>>& heroPanels() const { return heroPanels_; }
  // The notes and message lines the content shows, in order.
  const std::vector<std::shared_ptr<engine::Node>>& notes() const { return notes_; }
  // The texts of the notes and lines (a plate's text, a line's joined pieces).
  std::vector<std::string> noteTexts() const;
  engine::Node* jumpList() const { return jumps_.get(); }
  // How the decision went: true for a win, once decided.
  std::optional<bool> decidedWin() const { return decidedWin_; }

 protected:
  std::unique_ptr<BonusVO> makeVO() const override;
  // The message line of this screen (label size and plate differ by mode).
  virtual float msgLabelSize() const;
  virtual bool msgPlateShown() const { return true; }
  std::shared_ptr<SettleMsgLine> createMsgInfoLayout(const std::vector<SettleMsgSegment>& segments) const;
  // The loss code of a screen without a record.
  virtual int64_t lossWithoutRecord() const { return battle::BWIN_ESCAPE; }
  // The effect of a loss: the failure effect for BLOSE, else the time-out one.
  virtual bool failureEffectFor(int64_t result) const { return result == battle::BLOSE; }
  virtual void onWon() {}
  // Whether the hero row uses the climb icon (HP and energy after the fight).
  virtual std::optional<int> climbIconType() const { return std::nullopt; }
  // Whether the plain hero row shows each hero's level.
  virtual bool heroListShowsLevel() const { return false; }
  virtual engine::Vec2 contentOrigin() const;
  // A note plate on the family's plate, not yet placed.
  static std::shared_ptr<BaseInfoPanel> makeNotePlate(const std::string& text);
  // A note plate whose top stands at `y` of the content.
  BaseInfoPanel* addNote(const std::string& text, float y);
  // A message line centred on the content's origin between two white lines.
  void showMsgLines(std::shared_ptr<SettleMsgLine> line);
  // A white divider on the content, anchored at anchorX of its width.
  std::shared_ptr<engine::ui::ImageView> addDivider(float anchorX, float y);
  void addLine(std::shared_ptr<SettleMsgLine> line, float x, float y);
  // The failure note with the ways to get stronger under it, below line 1;
  // line 2 moves under the list.
  void showFailBlock(std::shared_ptr<engine::Node> note);
  int64_t whole(std::string_view key, int64_t fallback = 0) const;

  std::vector<SettleFmtValue> heroList_;
  std::vector<int> heroIds_;
  int64_t getGold_ = 0;
  int ERK_TYPE_ = 0;
  std::shared_ptr<engine::ui::Layout> content_;
  std::shared_ptr<engine::ui::ImageView> line1_, line2_;
  std::shared_ptr<SettlePlayerInfo> playerInfo_;
  std::vector<std::shared_ptr<SettlementHeroPanel>> heroPanels_;
  std::vector<std::shared_ptr<engine::Node>> notes_;
  std::shared_ptr<engine::Node> jumps_;
  std::optional<bool> decidedWin_;

 private:
  void buildHeroList(const LineUp* lineUp);
  void playDecision();
  void afterEffect();
};

// The mine robbery: the tower screen whose heroes take their HP and energy
// from the mine model.
class UIClimbMineSettlementController : public UIClimbTowerSettlementController {
 public:
  static constexpr const char* kName = "UIClimbMineSettlementController";
  using UIClimbTowerSettlementController::UIClimbTowerSettlementController;
  const char* className() const override { return kName; }

 protected:
  std::optional<int> climbIconType() const override;
};

// Registers the family's screens with the battle-over router.
void registerClimbFamilyScreens();

}  // namespace orv::app
