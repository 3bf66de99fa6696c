#pragma once
// One row of the duel log, 672 x 122: the win or loss look, the score (or,
// in the arena form, rank) change, how long ago the duel was, the message
// left with the challenge and the opponent's card. Duels keep no replay, so
// the share and replay buttons stay hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/uitab/ladder/playerPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class CustomLabel;

// A ladder log entry ({LogIf {PreScore, PostScore, EndTime, ChlgMsg},
// RefPlayer {PlayerIf {PlayerID, Nickname, MID, Lvl}}}), read with checked
// readers.
struct LadderLogEntry {
  int64_t preScore = 0, postScore = 0;
  int64_t endTime = 0;  // server seconds
  std::string chlgMsg;
  std::optional<PlayerCardLog> opponent;  // none without the opponent's record
};

// An arena log entry ({LogIf {PreRank, PostRank, ChlgTime, ChlgMsg, ChlgID,
// BeChlgID}, Nickname, MID, Lvl}).
struct ArenaLogEntry {
  int64_t preRank = 0, postRank = 0;
  int64_t chlgTime = 0;
  std::string chlgMsg;
  int64_t chlgId = 0, beChlgId = 0;
  std::string nickname;
  std::optional<int64_t> mid;
  int64_t lvl = 0;
};

// None for an entry without LogIf (logged).
std::optional<LadderLogEntry> readLadderLogEntry(const nlohmann::json& entry);
std::optional<ArenaLogEntry> readArenaLogEntry(const nlohmann::json& entry);

// How long ago `then` was at `now` (both server wall-clock seconds): the
// first whole unit that is not 0, years to seconds ("3小时前"); empty when no
// time passed.
std::string ladderAgoText(int64_t now, int64_t then);

// Foreign text (nicknames, challenge messages) as a row shows it: plain,
// one line, cut to its limit.
std::string ladderPlainText(const std::string& text, int limit);

class recordDetail : public engine::ui::Layout {
 public:
  enum class Form { None, Ladder, Arena };
  static constexpr float kWidth = 672, kHeight = 122;
  static constexpr float kFontSize = 20, kMsgWidth = 260;
  static constexpr int kMsgLimit = 40;
  static constexpr const char* kTexDir = "res/uitab/uiLadder/textures/";
  static constexpr const char* kShare = "res/common/texture/share.png";
  static constexpr const char* kReplay = "res/common/texture/mv.png";
  static constexpr const char* kArrowUp = "res/common/texture/decorate/superscript_5.png";
  static constexpr const char* kArrowDown = "res/common/texture/decorate/superscript_4.png";

  recordDetail();
  static std::shared_ptr<recordDetail> create();
  const char* typeName() const override { return "recordDetail"; }

  void initLadder();
  void initArena();
  // `now` is the server's wall clock in seconds.
  void setData(const LadderLogEntry& entry, int64_t now);
  // `ownId` is the player's own id: the opponent is the other side.
  void setArena(const ArenaLogEntry& entry, int64_t ownId, int64_t now);
  // Actions of the share and replay buttons; a missing one only logs.
  void addEvent(std::function<void()> share = {}, std::function<void()> replay = {});

  Form form() const { return form_; }
  bool isWinLook() const { return win_; }
  engine::ui::ImageView& bg() { return *bg_; }
  engine::ui::ImageView& logoImg() { return *logoImg_; }
  engine::ui::Text& scoreChg() { return *scoreChg_; }
  engine::ui::ImageView& arrow() { return *arrow_; }
  engine::ui::Text& time() { return *time_; }
  CustomLabel& msg() { return *msg_; }
  playerPanel& player() { return *player_; }
  engine::ui::Button& share() { return *share_; }
  engine::ui::Button& mv() { return *mv_; }

 private:
  void build(Form form);
  void setLook(bool win);
  void setMessage(const std::string& text);

  Form form_ = Form::None;
  bool win_ = true;
  std::shared_ptr<engine::ui::ImageView> bg_, logoImg_, arrow_, msgBg_;
  std::shared_ptr<engine::ui::Text> scoreChg_, time_;
  std::shared_ptr<CustomLabel> msg_;
  std::shared_ptr<playerPanel> player_;
  std::shared_ptr<engine::ui::Button> share_, mv_;
};

using recordDetailPtr = std::shared_ptr<recordDetail>;

}  // namespace orv::app
