/*
 * Turns duel and arena log entries from JSON into plain structs and shows one in a battle-log row.
 * The two readers accept missing fields and give up only without a LogIf object. A row is built
 * once in the ladder or the arena form; then setData fills ladder rows and setArena arena ones,
 * and each logs and refuses a row of the other form. Both fills share setLook for the win or lose
 * pictures and setMessage for the text, and pass the opponent on to the row's playerPanel.
 */
#include "app/uitab/ladder/recordDetail.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/props/sysnotemsg.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRowGreen{0, 255, 0};
constexpr Color3B kRowRed{255, 0, 0};
constexpr Color3B kRowLightBlue{120, 200, 255};
constexpr int64_t kRowMaxId = int64_t{1} << 53;
constexpr int64_t kRowMaxLevel = 100000;
constexpr int64_t kRowMaxMid = 1000000;
constexpr const char* kRowMsgBg = "res/common/texture/background/bg_name_8.png";

// Text of a field; "" when absent, noted when not a text.
std::string rowReadText(ServerFieldReader& r, const nlohmann::json& record, const char* key) {
  if (!r.has(record, key)) return {};
  if (auto s = platform::stringValue(record[key])) return *s;
  r.fault(key, "not a text");
  return {};
}

void rowPaint(ui::Text& t, Color3B c) { t.setTextColor({c.r, c.g, c.b, 255}); }

// Before the time service exists the server's seconds are used unshifted.
int64_t rowServerWall(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }

}  // namespace

// A number that doesn't read within its limits falls back to 0, so an entry with a LogIf object
// always gives a result. Faults gather in the reader and are logged in one go before each return.
std::optional<LadderLogEntry> readLadderLogEntry(const nlohmann::json& entry) {
  ServerFieldReader r("duel log entry");
  const nlohmann::json* log = entry.is_object() ? r.object(entry, "LogIf") : nullptr;
  if (!log) {
    r.fault("LogIf", "missing");
    r.logFaults();
    return std::nullopt;
  }
  LadderLogEntry out;
  out.preScore = r.whole(*log, "PreScore", 0, INT32_MAX).valueOr(0);
  out.postScore = r.whole(*log, "PostScore", 0, INT32_MAX).valueOr(0);
  // Half the 64-bit range as the limit leaves room for a later time-zone shift to be added without
  // overflow.
  out.endTime = r.whole(*log, "EndTime", 0, INT64_MAX / 2).valueOr(0);
  out.chlgMsg = rowReadText(r, *log, "ChlgMsg");
  const nlohmann::json* ref = r.object(entry, "RefPlayer");
  // Each level is looked up only if the one above was found; without a player the opponent stays
  // none and setData hides the card.
  const nlohmann::json* player = ref ? r.object(*ref, "PlayerIf") : nullptr;
  if (player) {
    PlayerCardLog p;
    p.id = r.whole(*player, "PlayerID", 0, kRowMaxId).valueOr(0);
    auto mid = r.whole(*player, "MID", 0, kRowMaxMid);
    if (mid.present()) p.mid = *mid.value;
    p.lvl = r.whole(*player, "Lvl", 0, kRowMaxLevel).valueOr(0);
    p.name = rowReadText(r, *player, "Nickname");
    out.opponent = std::move(p);
  }
  r.logFaults();
  return out;
}

std::optional<ArenaLogEntry> readArenaLogEntry(const nlohmann::json& entry) {
  ServerFieldReader r("arena log entry");
  const nlohmann::json* log = entry.is_object() ? r.object(entry, "LogIf") : nullptr;
  if (!log) {
    r.fault("LogIf", "missing");
    r.logFaults();
    return std::nullopt;
  }
  ArenaLogEntry out;
  out.preRank = r.whole(*log, "PreRank", 0, INT32_MAX).valueOr(0);
  out.postRank = r.whole(*log, "PostRank", 0, INT32_MAX).valueOr(0);
  out.chlgTime = r.whole(*log, "ChlgTime", 0, INT64_MAX / 2).valueOr(0);
  out.chlgMsg = rowReadText(r, *log, "ChlgMsg");
  out.chlgId = r.whole(*log, "ChlgID", 0, kRowMaxId).valueOr(0);
  out.beChlgId = r.whole(*log, "BeChlgID", 0, kRowMaxId).valueOr(0);
  // The other player's name, model and level stand at the top of an arena entry, beside LogIf, not
  // under RefPlayer as in a duel entry.
  out.nickname = rowReadText(r, entry, "Nickname");
  auto mid = r.whole(entry, "MID", 0, kRowMaxMid);
  if (mid.present()) out.mid = *mid.value;
  out.lvl = r.whole(entry, "Lvl", 0, kRowMaxLevel).valueOr(0);
  r.logFaults();
  return out;
}

recordDetail::recordDetail() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<recordDetail> recordDetail::create() { return make<recordDetail>(); }

void recordDetail::initLadder() { build(Form::Ladder); }

void recordDetail::initArena() { build(Form::Arena); }

void recordDetail::build(Form form) {
  if (form_ != Form::None) {
    logError("recordDetail: built once; the row keeps its form");
    return;
  }
  form_ = form;
  const bool arena = form == Form::Arena;
  bg_ = ui::ImageView::create(std::string(kTexDir) + "win_bg.png");
  bg_->setScale9Enabled(true);
  bg_->setContentSize({kWidth, kHeight});
  bg_->setAnchorPoint({0, 0});
  addChild(bg_, 0);

  logoImg_ = ui::ImageView::create(std::string(kTexDir) + "win.png");
  logoImg_->setAnchorPoint({arena ? 0.0f : 0.5f, 0.5f});
  logoImg_->setPosition(arena ? 0.0f : 60.0f, kHeight / 2);
  addChild(logoImg_, 1);

  scoreChg_ = MyLabel::newOutline("", kFontSize);
  time_ = MyLabel::newOutline("", kFontSize, kRowLightBlue);
  if (arena) {
    arrow_ = ui::ImageView::create(kArrowUp);
    arrow_->setAnchorPoint({0.5f, 0.5f});
    arrow_->setPosition(150, 82);
    addChild(arrow_, 1);
    scoreChg_->setPosition(150, 50);
    time_->setAnchorPoint({0.5f, 0.5f});
    time_->setPosition(150, 22);
  } else {
    scoreChg_->setAnchorPoint({0, 0.5f});
    scoreChg_->setPosition(120, 76);
    time_->setAnchorPoint({0, 0.5f});
    time_->setPosition(120, 42);
  }
  addChild(scoreChg_, 2);
  addChild(time_, 2);

  msgBg_ = ui::ImageView::create(kRowMsgBg);
  msgBg_->setScale9Enabled(true);
  // The plate is 20 wider than the text's fixed width, which leaves 10 on each side with the text
  // at x 10.
  msgBg_->setContentSize({kMsgWidth + 20, 80});
  msgBg_->setAnchorPoint({0, 0.5f});
  msgBg_->setPosition(240, kHeight / 2);
  addChild(msgBg_, 1);
  msg_ = CustomLabel::create(kFontSize);
  msg_->setFixWidth(kMsgWidth);
  msg_->setPosition(10, 70);
  msgBg_->addChild(msg_, 1);

  player_ = playerPanel::create();
  player_->setPosition(530, 16);
  player_->playerID().setVisible(false);
  addChild(player_, 2);

  auto button = [this](const char* picture, float x) {
    auto b = ui::Button::create();
    b->loadTextureNormal(picture);
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(x, kHeight / 2);
    b->setVisible(false);  // duels keep no replay: nothing to share or play
    addChild(b, 3);
    return b;
  };
  share_ = button(kShare, kWidth - 30);
  mv_ = button(kReplay, kWidth - 80);
  // Gives the buttons handlers that only log, until a caller brings its own actions.
  addEvent();
}

// Does nothing before build, when the buttons don't exist yet. An empty function is swapped for
// one that logs, since calling an empty std::function throws.
void recordDetail::addEvent(std::function<void()> share, std::function<void()> replay) {
  if (!share_) return;
  auto orLog = [](std::function<void()> fn, const char* what) -> std::function<void()> {
    if (fn) return fn;
    return [what] { logInfo("recordDetail: the %s button has no action", what); };
  };
  auto onTap = [](std::function<void()> fn) {
    return [fn = std::move(fn)](ui::Widget&, ui::TouchEventType type) {
      if (type == ui::TouchEventType::Ended) fn();
    };
  };
  share_->addTouchEventListener(onTap(orLog(std::move(share), "share")));
  mv_->addTouchEventListener(onTap(orLog(std::move(replay), "replay")));
}

void recordDetail::setLook(bool win) {
  win_ = win;
  bg_->loadTexture(std::string(kTexDir) + (win ? "win_bg.png" : "lose_bg.png"));
  logoImg_->loadTexture(std::string(kTexDir) + (win ? "win.png" : "lose.png"));
  rowPaint(*scoreChg_, win ? kRowGreen : kRowRed);
}

void recordDetail::setMessage(const std::string& text) {
  // Another player's words: plain, cut as the post-battle board cuts them.
  msg_->setString(ladderPlainText(text, props::SysNoteMsg::kPresetCut));
}

void recordDetail::setData(const LadderLogEntry& entry, int64_t now) {
  if (form_ != Form::Ladder) {
    logError("recordDetail: a ladder entry for a row not in the ladder form; ignored");
    return;
  }
  // Scores go up for a win: 1200 to 1215 shows +15 in the win look, 1215 to 1200 shows -15 with
  // the sign from to_string. No change counts as a win and shows +0. The reader keeps both scores
  // within 32 bits, so their difference can't overflow.
  const int64_t change = entry.postScore - entry.preScore;
  setLook(change >= 0);
  scoreChg_->setString(getLangTxt("积分 ") + (change >= 0 ? "+" : "") + std::to_string(change));
  // Only the entry's time is converted to server wall time; now has to come in that same clock
  // already.
  time_->setString(ladderAgoText(now, rowServerWall(entry.endTime)));
  setMessage(entry.chlgMsg);
  // A refilled row never keeps the card of the duel it showed before.
  player_->setVisible(entry.opponent && entry.opponent->mid);
  if (entry.opponent) player_->initRecord(*entry.opponent);
}

void recordDetail::setArena(const ArenaLogEntry& entry, int64_t ownId, int64_t now) {
  if (form_ != Form::Arena) {
    logError("recordDetail: an arena entry for a row not in the arena form; ignored");
    return;
  }
  // The order is reversed against the ladder because a smaller rank is better: 120 to 100 gives
  // +20. An unchanged rank takes the lose look, the down arrow and the text 0, unlike an unchanged
  // score.
  const int64_t change = entry.preRank - entry.postRank;
  setLook(change > 0);
  arrow_->loadTexture(change > 0 ? kArrowUp : kArrowDown);
  if (change > 0) scoreChg_->setString("+" + std::to_string(change));
  else if (change == 0) scoreChg_->setString("0");
  else scoreChg_->setString("-" + std::to_string(-change));
  time_->setString(ladderAgoText(now, rowServerWall(entry.chlgTime)));
  setMessage(entry.chlgMsg);
  PlayerCardLog other;
  // The log names both sides, so the opponent is whichever id is not our own: with own id 7, a log
  // of 7 against 9 and one of 9 against 7 both give 9.
  other.id = entry.chlgId == ownId ? entry.beChlgId : entry.chlgId;
  other.mid = entry.mid;
  other.lvl = entry.lvl;
  other.name = entry.nickname;
  player_->setVisible(other.mid.has_value());
  player_->initRecord(other);
}

}  // namespace orv::app
