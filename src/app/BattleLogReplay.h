#pragma once
// Replays of stored battle logs, the battle manager's part: download a log,
// read it strictly, and hand the decoded sides, the mode and the entries to
// whoever starts the battle in replay mode. The last log that read well is
// kept, so the replay result screen can play it again; a download or a text
// that fails loses nothing of it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/battle/log/BLogReader.h"
#include "app/network/BattleLogStore.h"
#include "base/LifeToken.h"

namespace orv::app {

// What a replay starts from.
struct BLogReplayStart {
  battle::SideBattleData myData;
  battle::SideBattleData enemyData;
  // The logged mode and instance, marked as a replay. The entries travel
  // beside them, typed, rather than as a JSON list in bLog.
  battle::BattleParams params;
  std::vector<battle::BLogEntry> entries;
  // The sides' nicknames, a single blank when a side has none.
  std::string nickname1;
  std::string nickname2;
};
using BLogReplayStarter = std::function<void(BLogReplayStart)>;

class BattleLogReplay {
 public:
  explicit BattleLogReplay(BLogReplayStarter start) : start_(std::move(start)) {}
  // A download in flight is dropped: its completion never runs.
  ~BattleLogReplay();
  BattleLogReplay(const BattleLogReplay&) = delete;
  BattleLogReplay& operator=(const BattleLogReplay&) = delete;

  // Downloads challenger's log `logIdx` of mode `pvpType` and plays it, with
  // the busy indicator meanwhile; prompt 418 when the transfer fails, 53 when
  // the log does not read. A second call drops the first download.
  void playLog(int64_t challengerId, int64_t logIdx, int pvpType);
  // Reads a header and an entry text; when both read (prompt 53 otherwise,
  // with "local pblog file invalid!" or "local blog file invalid!" and the
  // fault in the log) keeps them and starts the replay.
  bool playLogParse(std::string_view pinfo, std::string_view blog);
  // Plays the kept log again; false when none is kept.
  bool replayLog();

  const std::string& pinfo() const { return pinfo_; }
  const std::string& blog() const { return blog_; }
  bool downloading() const { return download_ != platform::kNoHttpRequest; }

 private:
  void onDownloaded(BLogDownload result);

  BLogReplayStarter start_;
  std::string pinfo_;
  std::string blog_;
  platform::HttpHandle download_ = platform::kNoHttpRequest;
  LifeToken alive_;
};

}  // namespace orv::app
