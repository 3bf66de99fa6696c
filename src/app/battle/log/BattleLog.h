#pragma once
// The battle log of the play modes that keep replays: a header with both
// sides' records and the battle's mode and instance, and one entry line per
// notification with its battle time. The text is a small literal syntax that
// the log reader (BLogReader.h) reads back as data:
//
//   local myselfData="<side 1>" \n
//   local enemyData="<side 2>" \n
//   local params="<{PvpType, insID}>" \n
//   return myselfData,enemyData,params
//   local bLog={
//   [1]={Time=0,MsgID=601, Msg="<body>"},
//   ...
//
//   }
//   return bLog
//
// Each <...> is a JSON text quoted by a backslash before every backslash and
// every double quote.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/battle/BNotice.h"
#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

inline constexpr std::string_view kBLogMarker = "local bLog={";

// Appends `json` quoted: a backslash before every backslash and double quote,
// enclosed in double quotes.
void appendQuoted(std::string& out, std::string_view json);
// The same without the enclosing double quotes.
void appendQuotedInner(std::string& out, std::string_view json);
// A battle time as an entry writes it: rounded to thousandths, then the
// shortest decimal of at most 14 significant digits ("61.2", "0", "3").
void appendBLogTime(std::string& out, double seconds);

class BattleLog {
 public:
  // A new battle: empty header and entries, the next entry numbered 1;
  // entries are written only when the battle's mode keeps a log.
  void reset(bool logged);
  bool logged() const { return logged_; }

  // One entry for a notification at battle time `btime`; nothing when the
  // mode keeps no log or the body cannot be written as JSON.
  void saveBLog(const BNotice& notice, double btime);
  // The header from both sides' records and the battle's mode and instance.
  // A side record that cannot be written as JSON is logged and leaves the
  // header as it was.
  void savePlayerBLog(const SideBattleData& myData, const SideBattleData& enemyData, const BattleParams& params);

  const std::string& PINFO() const { return pinfo_; }
  const std::string& BLOG() const { return blog_; }
  int64_t logIdx() const { return logIdx_; }

  // The whole log as it is uploaded: the header, then the framed entries.
  std::string wholeLog() const;

 private:
  bool logged_ = false;
  std::string pinfo_;
  std::string blog_;
  int64_t logIdx_ = 1;
};

}  // namespace orv::app::battle
