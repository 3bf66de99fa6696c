#pragma once
// Live watching of a battle the game server runs: the strict readers of the
// two answers (the start answer and a batch of entries) and the state the
// battle manager keeps for the screen while it watches. The server's texts
// are hostile: numbers go through the checked readers, a batch's text is
// bounded before it is parsed, and a batch that does not read is refused
// whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/log/BLogReader.h"

namespace orv::app {

// The largest batch text read; a longer one is refused unread.
inline constexpr std::size_t kMaxLiveBatchBytes = 4u << 20;

// The battle being watched, kept for the screen's requests.
struct LiveWatchState {
  int64_t BSID = 0;
  int64_t BattleIdx = 0;
  int PvpType = 0;
  // The server's battle time of the last batch, in units of 1/10000 s.
  int64_t CurBTime = 0;
  int64_t MaxBattleNum = 0;
  bool allSent = false;
};

// What a start answer with a battle to watch says.
struct LiveWatchStart {
  int64_t BSID = 0;
  int64_t BattleIdx = 0;
  int PvpType = 0;
  int64_t BSIDReq = 0;
  battle::SideBattleData myData;   // side 1, the challenger
  battle::SideBattleData enemyData;
};

// The start answer's HavePvp; nothing when it is absent or no whole number.
std::optional<int64_t> liveWatchHavePvp(const MsgData& ack);
// The answer of a battle to watch; nothing and the fault when a field is
// missing or wrong or a side does not build.
std::optional<LiveWatchStart> readLiveWatchStart(const MsgData& ack, std::string& fault);

// One answer of entries.
struct LiveBatch {
  int64_t CurBTime = 0;
  int64_t MaxBattleNum = 0;
  bool AllFlag = false;
  std::vector<battle::BLogEntry> entries;
};
// The batch; nothing and the fault when the answer or its entry text breaks
// the grammar. A batch without entries (nothing new yet) reads.
std::optional<LiveBatch> readLiveBatch(const MsgData& ack, std::string& fault);

}  // namespace orv::app
