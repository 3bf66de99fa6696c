#pragma once
// Strict readers of the battle log's text (BattleLog.h gives the syntax).
// The text comes from another player's upload or from the game server, so it
// is read as data: exactly the literal syntax the writer puts, nothing of it
// is run, and any fault refuses the whole text with one line naming the
// first fault. Both readers are pure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

inline constexpr std::size_t kMaxBLogEntries = 200'000;

// One logged notification; its body is decoded when it is played.
struct BLogEntry {
  int64_t n = 0;
  double Time = 0;
  int MsgID = 0;
  std::string Msg;  // a JSON text of a record
  bool operator==(const BLogEntry&) const = default;
};

// The three JSON texts of a header, in their order.
struct BLogHeader {
  std::string myselfData;
  std::string enemyData;
  std::string params;
};

// The header's texts; nothing and the fault otherwise. Trailing white space
// after the final line is allowed.
std::optional<BLogHeader> parseBLogHeader(std::string_view text, std::string& fault);

// A whole log cut into its header text and its entry text (from the
// "local bLog={" line on). The cut is where the header's grammar ends, so a
// quoted record that holds the marker's text (a nickname, say) does not cut
// the header short; nothing and the fault when the header does not read or
// the marker does not follow it.
struct BLogParts {
  std::string_view header;
  std::string_view entries;
};
std::optional<BLogParts> splitBLog(std::string_view whole, std::string& fault);

// The entries ordered by n; nothing and the fault otherwise. `wrapped`: the
// text is a whole log's entry part (from the "local bLog={" line to
// "return bLog"); else a bare batch of entry lines.
// Every entry: n a distinct whole number from 1 to 2^31 - 1, Time a finite
// number of at least 0 that does not decrease in n's order, MsgID a battle
// notification id, Msg the JSON text of a record within the JSON reader's
// limits; at most kMaxBLogEntries of them.
std::optional<std::vector<BLogEntry>> parseBLogEntries(std::string_view text, bool wrapped, std::string& fault);

// Whether a battle-band id names a notification or an answer the battle
// screen plays.
bool isBattleNotificationId(int msgId);

// A replay's inputs, decoded and checked from a header.
struct BLogReplayData {
  SideBattleData myData;
  SideBattleData enemyData;
  BattleParams params;  // PvpType and insID
};
// Decodes the header's three texts through the battle's strict record
// readers; nothing and the fault otherwise.
std::optional<BLogReplayData> readBLogHeaderRecords(const BLogHeader& header, std::string& fault);

}  // namespace orv::app::battle
