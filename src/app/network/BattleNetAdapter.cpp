/*
 * Passes battle messages between the network hooks and the battle session. A screen request goes
 * through takeBRequest before the session sees it, while a duel envelope runs through a chain of
 * checks and then enters the session's dispatcher as a record. Wrappers are kept by message id, so
 * that installInto can hand them to a session made later. The session is asked for anew through
 * battle_ whenever it is needed, and a null answer drops the message or skips the registration.
 */
#include "app/network/BattleNetAdapter.h"

#include <array>
#include <string_view>

#include "app/battle/BSBattle.h"
#include "app/battle/log/BLogReader.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

namespace pf = orv::platform;

// Keys of the notification bodies that name units, sides, effects and codes.
constexpr std::array<std::string_view, 18> kWholeKeys = {"PID", "ID",  "TID", "PTID",   "APID", "AID",
                                                         "DPID", "DID", "SID", "ErrCode", "FID",  "OFID",
                                                         "BID",  "OEID", "XDZ", "Ret",     "Star", "Status"};
constexpr std::array<std::string_view, 5> kPointKeys = {"Pos", "SPos", "EPos", "NPos", "MPos"};
// A cast of strike points sends a list of them; no cast has more.
constexpr std::size_t kMaxPoints = 64;

bool isPoint(const MsgData& v) {
  if (!v.is_object()) return false;
  const auto x = v.find("x"), y = v.find("y");
  return x != v.end() && y != v.end() && pf::numberValue(*x) && pf::numberValue(*y);
}

}  // namespace

// Judges just the listed keys that are present, at the top level of the body: a body without SID
// passes, one whose SID is not a whole number fails. Whole-number keys are tried before point
// keys, so `fault` names the first bad key in that order. On success `fault` keeps what the caller
// put there.
bool isWellTypedNotificationBody(const MsgData& body, std::string& fault) {
  if (!body.is_object()) {
    fault = "the body is not a record";
    return false;
  }
  for (std::string_view key : kWholeKeys) {
    const auto it = body.find(key);
    if (it != body.end() && !pf::intValue(*it)) {
      fault = "field " + std::string(key) + " is not a whole number";
      return false;
    }
  }
  for (std::string_view key : kPointKeys) {
    const auto it = body.find(key);
    if (it == body.end()) continue;
    bool good = isPoint(*it);
    // A list passes when its elements are all points and there are at most 64 of them. A list of
    // 65 fails by its size alone, and an empty list passes.
    if (!good && it->is_array() && it->size() <= kMaxPoints) {
      good = true;
      for (const MsgData& p : *it) good = good && isPoint(p);
    }
    if (!good) {
      fault = "field " + std::string(key) + " is not a finite point";
      return false;
    }
  }
  return true;
}

BattleNetAdapter::BattleNetAdapter(BattleSource battle, ReplayMapHook replayMap)
    : battle_(std::move(battle)), replayMap_(std::move(replayMap)) {}

void BattleNetAdapter::dealReq(int msgId, MsgData& body) {
  battle::BSBattle* b = battle_ ? battle_() : nullptr;
  if (!b) {
    logError("BattleNetAdapter: battle message %d without a battle is dropped", msgId);
    return;
  }
  if (const std::optional<battle::BRequest> req = battle::takeBRequest(msgId, body)) b->dealReq(*req);
}

void BattleNetAdapter::registerCommand(int msgId, MsgHandler wrapper) {
  if (!wrapper) return;
  // The reference stays valid while the session and the replay hook are given the wrapper, as an
  // unordered_map does not move its elements when it grows. An empty wrapper has returned above,
  // so it cannot replace one already kept.
  MsgHandler& kept = wrappers_[msgId];
  kept = std::move(wrapper);
  if (battle::BSBattle* b = battle_ ? battle_() : nullptr) b->RegisterCommand(msgId, 0, kept);
  if (replayMap_) replayMap_(msgId, kept);
}

void BattleNetAdapter::installInto(battle::BSBattle& battle) const {
  for (const auto& [id, wrapper] : wrappers_) battle.RegisterCommand(id, 0, wrapper);
}

void BattleNetAdapter::dealLadderEnvelope(const MsgData& envelope) {
  constexpr std::string_view where = "BattleNetAdapter duel notification";
  if (!envelope.is_object()) {
    logError("%.*s: the envelope is not a record, dropped", static_cast<int>(where.size()), where.data());
    return;
  }
  // A missing ErrCode counts as 0 and lets the envelope through; one that is present but does not
  // read is dropped just like a non-zero code.
  const pf::Field<int64_t> err = pf::readInt(envelope, "ErrCode", INT32_MIN, INT32_MAX, where);
  if (err.invalid() || err.valueOr(0) != 0) {
    logInfo("%.*s with ErrCode %lld dropped", static_cast<int>(where.size()), where.data(),
            static_cast<long long>(err.valueOr(-1)));
    return;
  }
  const pf::Field<int64_t> id = pf::readInt(envelope, "MsgID", 0, INT32_MAX, where);
  const int msgId = static_cast<int>(id.valueOr(0));
  if (!battle::isBattleNotificationId(msgId)) {
    logError("%.*s: MsgID %d is no battle notification, dropped", static_cast<int>(where.size()), where.data(),
             msgId);
    return;
  }
  const auto msg = envelope.find("Msg");
  // Preset for an envelope without Msg: the || below then skips the body check, which would
  // otherwise write its own reason.
  std::string fault = "the body is missing";
  if (msg == envelope.end() || !isWellTypedNotificationBody(*msg, fault)) {
    logError("%.*s %d: %s, dropped", static_cast<int>(where.size()), where.data(), msgId, fault.c_str());
    return;
  }
  battle::BSBattle* b = battle_ ? battle_() : nullptr;
  if (!b) {
    logError("%.*s %d without a battle is dropped", static_cast<int>(where.size()), where.data(), msgId);
    return;
  }
  // The session gets a copy, so whatever it does to the record leaves the caller's const envelope
  // alone.
  MsgData body = *msg;
  b->dealReq(1, 1, msgId, body);
}

void BattleNetAdapter::attach(Network::Hooks& hooks) {
  // The lambdas hold this weak pointer beside the raw `this`. Once the adapter and its alive_ are
  // gone, lock() gives null and `this` is not touched.
  std::weak_ptr<int> alive = alive_;
  hooks.battleDealReq = [this, alive](int msgId, MsgData& body) {
    if (alive.lock()) dealReq(msgId, body);
  };
  hooks.battleRegisterCommand = [this, alive](int msgId, MsgHandler wrapper) {
    if (alive.lock()) registerCommand(msgId, std::move(wrapper));
  };
}

}  // namespace orv::app
