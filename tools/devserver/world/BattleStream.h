#pragma once
// Battles the server runs: the battle library fights two sides' records
// headless (a fixed step, the setup's seeds), and what its notifier said is
// kept as entries. The entries go to the client in the two forms it reads:
//  - live watching: the start answer (both sides as hero blocks) and batches
//    of battle-log entry lines cut by battle time;
//  - a real-time duel: one relay envelope {ErrCode, MsgID, Msg} per
//    notification, sent as msgid_P_PVPB_DATA_NTF.
// Later features only choose the sides and the moment.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/battle/BSBattle.h"

namespace orv::devserver::world {

struct BattleEntryLine {
  int64_t ticks = 0;  // battle time in 1/10000 s, as the entry's time reads
  int msgId = 0;
  std::string msg;    // the notification's JSON text
};

struct ServerBattle {
  bool entered = false;  // false: a record was refused; nothing ran
  app::battle::BattleExit exit;
  uint64_t frames = 0;
  double btime = 0;
  uint64_t hash = 0;
  app::battle::SideBattleData side1, side2;
  int pvpType = 0;
  std::vector<BattleEntryLine> entries;
};

// Runs the battle to its end, or to `maxSeconds` of battle time.
ServerBattle runServerBattle(const app::battle::BattleSetup& setup, double maxSeconds = 300);

// A side as the client's watch reads it: {PlayerID, Nickname, HeroIf} with
// one hero block per unit.
nlohmann::json sideDisplayRecord(const app::battle::SideBattleData& side);

// The answer of msgid_P_PVPB_LOG_START_REQ for this battle.
nlohmann::json liveStartAnswer(const ServerBattle& b, int64_t bsid, int64_t battleIdx, int64_t bsidReq);
// The answer of msgid_P_PVPB_LOG_GET_REQ for a client that has the entries
// before `curBTime` (1/10000 s): the entries of the next `spanSecs` of battle
// time, AllFlag 1 once the last is among them.
nlohmann::json liveBatchAnswer(const ServerBattle& b, int64_t curBTime, double spanSecs, int64_t maxBattleNum = 1);
// The duel relay envelopes of every notification, in order.
std::vector<nlohmann::json> duelEnvelopes(const ServerBattle& b);

}  // namespace orv::devserver::world
