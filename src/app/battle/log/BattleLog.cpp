/*
 * Writes a battle's log as text, growing the header and the entries in two separate strings that
 * are joined only when the whole log is asked for. reset() comes first in each battle, as it sets
 * whether entries are kept and restarts their numbers. The exact literals, spaces and line feeds
 * are a contract with BLogReader.cpp, which refuses anything else, so a change here needs the same
 * change there.
 */
#include "app/battle/log/BattleLog.h"

#include <charconv>
#include <cmath>

#include "app/battle/BRound.h"
#include "app/battle/log/NoticeJsonText.h"
#include "base/Log.h"
#include "platform/CJson.h"
#include "platform/JsonDescribe.h"

namespace orv::app::battle {
namespace {

constexpr std::size_t kDumpChars = 200;

template <class Int>
void appendInt(std::string& out, Int v) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits and
  // its result needs no check.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace

void appendQuotedInner(std::string& out, std::string_view json) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t i = json.find_first_of("\"\\", start);
    if (i == std::string_view::npos) break;
    // Copies the run before the special character in one piece, then the backslash and the
    // character itself: {"a":1} becomes {\"a\":1}.
    out.append(json, start, i - start);
    out += '\\';
    out += json[i];
    start = i + 1;
  }
  out.append(json, start, json.size() - start);
}

void appendQuoted(std::string& out, std::string_view json) {
  out += '"';
  appendQuotedInner(out, json);
  out += '"';
}

void appendBLogTime(std::string& out, double seconds) {
  const double t = round3(seconds);
  char buf[40];
  // The general format drops trailing zeros, so 61.2 is written as "61.2" and 3 as "3".
  auto r = std::to_chars(buf, buf + sizeof buf, t, std::chars_format::general, 14);
  if (r.ec != std::errc()) {
    out += '0';
    return;
  }
  // "%.14g" writes 0 for a negative zero as "-0"; a battle clock starts at 0.
  if (t == 0) {
    out += '0';
    return;
  }
  out.append(buf, r.ptr);
}

void BattleLog::reset(bool logged) {
  logged_ = logged;
  pinfo_.clear();
  blog_.clear();
  logIdx_ = 1;
}

void BattleLog::saveBLog(const BNotice& notice, double btime) {
  if (!logged_) return;
  // The entry is written in place; one that cannot be finished is taken back.
  const std::size_t before = blog_.size();
  blog_ += '[';
  appendInt(blog_, logIdx_);
  blog_ += "]={Time=";
  appendBLogTime(blog_, btime);
  blog_ += ",MsgID=";
  appendInt(blog_, msgIdOf(notice));
  blog_ += ", Msg=";
  if (!appendQuotedNoticeJson(notice, blog_)) {
    // Removes the half-written line, including whatever the body writer had already added. The
    // number is not advanced, so the next entry takes it and the numbering has no gap.
    blog_.resize(before);
    logError("battle log: notification %d cannot be written as JSON; left out", msgIdOf(notice));
    return;
  }
  blog_ += "},\n";
  ++logIdx_;
}

void BattleLog::savePlayerBLog(const SideBattleData& myData, const SideBattleData& enemyData,
                               const BattleParams& params) {
  // Both sides are encoded before any header text is built, and pinfo_ is assigned last, so an
  // early return never leaves half a header.
  const MsgData mine = toJson(myData);
  const std::optional<std::string> myText = CJson::encode(mine);
  if (!myText) {
    logError("tmpMsg is nil,myselfData %s", describeJson(mine, kDumpChars).c_str());
    return;
  }
  const MsgData theirs = toJson(enemyData);
  const std::optional<std::string> enemyText = CJson::encode(theirs);
  if (!enemyText) {
    logError("tmpMsg is nil,enemyData %s", describeJson(theirs, kDumpChars).c_str());
    return;
  }
  const MsgData head = {{"PvpType", params.PvpType}, {"insID", {{"ID", params.insID.ID}, {"SID", params.insID.SID}}}};
  std::string text = "local myselfData=";
  appendQuoted(text, *myText);
  text += " \nlocal enemyData=";
  appendQuoted(text, *enemyText);
  text += " \nlocal params=";
  appendQuoted(text, head.dump());
  text += " \nreturn myselfData,enemyData,params";
  pinfo_ = std::move(text);
}

std::string BattleLog::wholeLog() const {
  std::string out;
  // The marker, the line feeds and the closing lines add 28 bytes, so 40 spares a second
  // allocation.
  out.reserve(pinfo_.size() + blog_.size() + 40);
  out += pinfo_;
  out += kBLogMarker;
  out += '\n';
  out += blog_;
  // The line feed before the brace is written even after an entry that ended with its own; the
  // reader's closing literal begins with it.
  out += "\n}\nreturn bLog\n";
  return out;
}

}  // namespace orv::app::battle
