#pragma once
// The base of the battle-record rows: both heads with levels and names, the
// outcome marks, the challenge message, what each side gained or lost, the
// age, and the buttons that share and watch the replay. Each kind fills the
// row from its log entry (setData) and paints the outcome (winOrLose). Rows
// are reused by the lists: every fill sets every look that depends on the
// entry again.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/recordPanel/ReplayInfo.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/recordPanel/msgPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// A player as the logs give one.
struct RecordPlayer {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t MID = 1;
  std::optional<int64_t> Lvl;
  // Reads {PlayerID, Nickname, MID, Lvl}; bad fields take their defaults (logged).
  static RecordPlayer read(const nlohmann::json& j, std::string_view where);
};

class record : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 715, kHeight = 122;
  static constexpr float kBoxX[2] = {40, 435};
  // Where an amount starts in its box, and the box's middle line it stands on.
  static constexpr float kAmountX = 30, kAmountY = 10;
  static constexpr engine::Color3B kGreen{0, 255, 0}, kRed{255, 0, 0}, kGrey{164, 164, 164};
  static constexpr const char* kWinBg = "res/uitab/uiLadder/textures/win_bg.png";
  static constexpr const char* kLoseBg = "res/uitab/uiLadder/textures/lose_bg.png";
  static constexpr const char* kWinLogo = "res/uitab/uiLadder/textures/win.png";
  static constexpr const char* kLoseLogo = "res/uitab/uiLadder/textures/lose.png";
  static constexpr const char* kUpMark = "res/common/texture/decorate/superscript_5.png";
  static constexpr const char* kDownMark = "res/common/texture/decorate/superscript_4.png";

  record();
  const char* typeName() const override { return "record"; }

  void showCheckButton();
  void setCheckButtonClickEvent(std::function<void()> action) { checkButtonClickEvent_ = std::move(action); }
  void setMvAndShareBtnVisible(bool visible);
  // Who challenged decides which nickname is whose.
  void setReplayInfo(int64_t chlPlayerID, int64_t logIdx, int pvpType, const std::string& otherNickname);
  // Both nicknames given (a log of other players' fights).
  void setReplayInfo(ReplayInfo info);
  void enabledEnemyHeadTouch(int64_t playerId);
  // The age text of a record at `serverTime` (none counts as 0); hides share
  // and replay for records three days old or more.
  std::string getTimeFrom(std::optional<int64_t> serverTime);

  // Painted by the kinds.
  virtual void winOrLose(bool win) = 0;

  // The parts.
  engine::ui::ImageView& bg() { return *bg_; }
  recordPanel::headIcon& ourHead() { return *ourHead_; }
  recordPanel::headIcon& enemyHead() { return *enemyHead_; }
  engine::ui::ImageView& ourLogo() { return *ourLogo_; }
  engine::ui::ImageView& enemyLogo() { return *enemyLogo_; }
  msgPanel& msg() { return *msg_; }
  engine::ui::Text& desc() { return *desc_; }
  engine::ui::Text& ourName() { return *ourName_; }
  engine::ui::Text& enemyName() { return *enemyName_; }
  // Boxes by side: 0 own, 1 opponent.
  engine::ui::ImageView& encBg(int side) { return *encBg_[side]; }
  engine::ui::ImageView& resImg(int side) { return *resImg_[side]; }
  engine::ui::Text& resNum(int side) { return *resNum_[side]; }
  engine::ui::Text& time() { return *time_; }
  engine::ui::Button& share() { return *share_; }
  engine::ui::Button& mv() { return *mv_; }
  NineEnabledButton& checkBtn() { return *checkBtn_; }
  const std::optional<ReplayInfo>& replayInfo() const { return replayInfo_; }

 protected:
  // Backgrounds and outcome logos of a win or a loss.
  void paintOutcome(bool win);
  // The up and down marks with the amounts' colours (arena and duels).
  void paintMarks(bool win);
  // Both amounts: "无变化" in grey without marks for no change, else the
  // texts at x 30 with their marks.
  void showAmounts(int64_t change, const std::string& own, const std::string& enemy);
  // The own head and nickname from the player record.
  void fillOwnSide();
  void fillEnemySide(const RecordPlayer& p);
  void setMessage(const nlohmann::json& logIf, int64_t chlgID);
  // What the rows with a replay (arena, escort) fill alike from their entry:
  // the opponent, the replay ids (share and replay show only when both ids
  // were read and a replay exists), the message and both heads. Gives the
  // opponent, the challenger's id and the challenge time.
  struct ReplayableHead {
    RecordPlayer other;
    int64_t chlgID = 0;
    std::optional<int64_t> when;
  };
  ReplayableHead fillReplayableHead(const nlohmann::json& entry, int pvpType, const char* where);
  static bool isPlayer(int64_t id);
  // The object under `key`, or an empty object (a log entry is outside input).
  static const nlohmann::json& member(const nlohmann::json& entry, const char* key);

 private:
  void onShare();
  void onReplay();

  std::shared_ptr<engine::ui::ImageView> bg_, ourLogo_, enemyLogo_;
  std::shared_ptr<recordPanel::headIcon> ourHead_, enemyHead_;
  std::shared_ptr<msgPanel> msg_;
  std::shared_ptr<engine::ui::Text> desc_, ourName_, enemyName_, time_;
  std::array<std::shared_ptr<engine::ui::ImageView>, 2> encBg_, resImg_;
  std::array<std::shared_ptr<engine::ui::Text>, 2> resNum_;
  std::shared_ptr<engine::ui::Button> share_, mv_;
  std::shared_ptr<NineEnabledButton> checkBtn_;
  std::function<void()> checkButtonClickEvent_;
  int64_t enemyPlayerId_ = 0;

  int64_t chlPlayerID_ = 0, logIdx_ = 0;
  int pvpType_ = 0;
  std::optional<ReplayInfo> replayInfo_;
};

}  // namespace orv::app
