/*
 * Steps one battle from timers on the world's loop. start enters the battle and arms the first
 * tick; a tick runs the frames owed since started_ and arms the next until the battle stops. What
 * the battle tells goes through the sink to the players, while relay passes their requests in
 * between ticks. The time limit, a leaving player and the battle's own end all meet in finish,
 * which sets over_ and posts the result to the owner. The duel must be held by a shared_ptr, as
 * timers and the posted result reach it through weak_from_this.
 */
#include "world/handlers/LadderDuel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/battle/BDefine.h"
#include "app/battle/BNotice.h"
#include "app/battle/log/BLogReader.h"
#include "app/battle/log/NoticeJsonText.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {
namespace ladder_duel {

namespace b = orv::app::battle;
using nlohmann::json;

// A late tick catches up at most this many frames at once, so that a
// stalled loop never runs a whole battle in one go.
constexpr uint64_t kMaxFramesPerTick = 240;

// Requests that would stop or speed up the battle for both players.
bool sharedClockRequest(int msgId) {
  return msgId == b::MSGID_pause_REQ || msgId == b::MSGID_bullet_time_REQ || msgId == b::MSGID_speedup_REQ;
}

}  // namespace ladder_duel
}  // namespace

using nlohmann::json;
namespace b = orv::app::battle;

// Every notification of the battle, sent to the player as it is told.
class LadderDuel::Envelopes final : public b::BattleSink {
 public:
  explicit Envelopes(LadderDuel& duel) : duel_(duel) {}
  void deliver(const b::BNotice& notice) override {
    const int msgId = b::msgIdOf(notice);
    if (!b::isBattleNotificationId(msgId)) return;
    std::string text;
    if (!b::appendNoticeJson(notice, text)) {
      say(duel_.who() + ": notification " + std::to_string(msgId) + " cannot be written; left out");
      return;
    }
    auto msg = CJson::decode(text);
    if (!msg) return;
    const auto id = duel_.world_.messages().idOf("msgid_P_PVPB_DATA_NTF");
    if (!id) return;
    const std::string envelope = dumpBody(json{{"ErrCode", 0}, {"MsgID", msgId}, {"Msg", std::move(*msg)}});
    // The send stands left of `|| sent`, so the second player is still served after the first got
    // his copy. sent_ grows by one a notification, even when both received it.
    bool sent = false;
    for (int64_t player : duel_.config_.players)
      if (player != 0) sent = duel_.world_.sendToPlayer(player, *id, envelope) > 0 || sent;
    if (sent) ++duel_.sent_;
  }

 private:
  LadderDuel& duel_;
};

LadderDuel::LadderDuel(World& world, Config config, Over over)
    : world_(world),
      config_(std::move(config)),
      onOver_(std::move(over)),
      steps_(b::BattleLogicFrameInteval),
      sink_(std::make_unique<Envelopes>(*this)) {}

std::string LadderDuel::who() const {
  std::string out = "duel of";
  for (int64_t player : config_.players)
    if (player != 0) out += " player " + std::to_string(player);
  return out;
}

LadderDuel::~LadderDuel() {
  // sink_ is declared after battle_ and so destroyed before it; detaching first keeps the battle
  // from holding a dead pointer.
  battle_.setSink(nullptr);
}

bool LadderDuel::start() {
  // Attached before entering, so that whatever the battle tells while it is entered reaches the
  // players too.
  battle_.setSink(sink_.get());
  if (!battle_.enterBattle(config_.setup, steps_)) {
    say(who() + ": the battle refused a side (see the line above)");
    over_ = true;
    return false;
  }
  started_ = world_.clock().gameSecs();
  say(who() + " started");
  schedule();
  return true;
}

void LadderDuel::schedule() {
  // A speed under 1 counts as 1, here and in tick, which also rules out a division by zero. At
  // speed 2 the wait is half a frame interval.
  const double step = b::BattleLogicFrameInteval / std::max(config_.speed, 1.0);
  world_.after(step, [w = weak_from_this()] {
    if (auto self = w.lock()) self->tick();
  });
}

void LadderDuel::tick() {
  // A timer armed before leave ended the duel still fires once.
  if (over_) return;
  for (int64_t player : config_.players)
    if (player != 0 && !world_.inGame(player)) {
      say(who() + ": the session of player " + std::to_string(player) + " is gone; he loses");
      leave(player);
      return;
    }
  // The frames the steady clock owes, paced by battle time.
  const double elapsed = (world_.clock().gameSecs() - started_) * std::max(config_.speed, 1.0);
  // Counted from the start, not from the last tick, so late timers add up to no drift. With 1000
  // frames due and 500 run, this tick stops at 740 and later ones catch up. The floor at 0 comes
  // before the cast, since a negative double has no defined unsigned value.
  const auto due = static_cast<uint64_t>(std::max(0.0, std::floor(elapsed / b::BattleLogicFrameInteval)));
  uint64_t ran = 0;
  while (battle_.running() && frames_ < due && ran < ladder_duel::kMaxFramesPerTick) {
    battle_.logicRunByCli();
    ++frames_;
    ++ran;
    // Running is asked again because the frame itself may have ended the battle, and that result
    // must stand. At the limit side 1 loses and side 2 wins.
    if (battle_.running() && battle_.getBTime() >= config_.limitSecs)
      battle_.exitBattle(b::BLOSE_TIMEOUT, 0, b::BWIN, 0);
  }
  if (!battle_.running()) return finish();
  schedule();
}

bool LadderDuel::relay(int64_t player, int msgId, const json& body, std::string& why) {
  if (over_ || !battle_.running()) {
    why = "no duel is running";
    return false;
  }
  if (!b::isBattleRequestId(msgId)) {
    why = "message " + std::to_string(msgId) + " is no battle request";
    return false;
  }
  if (!body.is_object()) {
    why = "the request is no record";
    return false;
  }
  // A missing or unreadable PID gives no value, which differs from every player and is refused as
  // well.
  const auto pid = platform::intValue(body.value("PID", json()));
  if (!has(player) || pid != player) {
    why = "the request names another side";
    return false;
  }
  // Leaving goes through leave, so the loss falls on the sender's side whatever else the body
  // says.
  if (msgId == b::MSGID_exit_battle_REQ) {
    leave(player);
    return true;
  }
  if (ladder_duel::sharedClockRequest(msgId)) {
    why = "pausing or speeding up a duel is not the player's alone";
    return false;
  }
  // The dispatcher gets a copy and the caller's body stays as it was. True means handed on, not
  // that the engine accepted it.
  json copy = body;
  battle_.dealReq(msgId, copy);
  return true;
}

void LadderDuel::leave(int64_t player) {
  if (over_) return;
  if (battle_.running()) {
    // The first result belongs to side 1. Any other id counts as side 2, so callers must pass a
    // player of this duel.
    if (config_.players[0] == player) battle_.exitBattle(b::BLOSE_ESCAPE, 0, b::BWIN_ESCAPE, 0);
    else battle_.exitBattle(b::BWIN_ESCAPE, 0, b::BLOSE_ESCAPE, 0);
  }
  finish();
}

void LadderDuel::finish() {
  if (over_) return;
  over_ = true;
  // A battle that left no exit result counts as a timeout loss for side 1.
  const int ret1 = battle_.exitResult() ? battle_.exitResult()->ret : b::BLOSE_TIMEOUT;
  say(who() + " over: side 1 result " + std::to_string(ret1) + " after " +
      std::to_string(frames_) + " frames, " + std::to_string(sent_) + " notifications sent");
  // Told from the loop, not from inside this call: the owner may drop this duel then.
  asio::post(world_.io(), [w = weak_from_this(), ret1] {
    if (auto self = w.lock(); self && self->onOver_) self->onOver_(ret1);
  });
}

}  // namespace orv::devserver::world
