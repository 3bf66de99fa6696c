/*
 * Reads a battle log's text back into a header and a list of entries, without running any of it. A
 * Cursor walks the text once and records the first fault, and every reader returns nothing as soon
 * as a step fails. A whole log goes through splitBLog first; its header part then goes to
 * parseBLogHeader and readBLogHeaderRecords, and its entry part to parseBLogEntries with `wrapped`
 * set. The functions share no state, and each clears the caller's fault line on entry.
 */
#include "app/battle/log/BLogReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "app/battle/BNotice.h"
#include "app/battle/FieldReader.h"
#include "app/battle/log/BattleLog.h"
#include "app/battle/log/JsonCheck.h"
#include "platform/CJson.h"

namespace orv::app::battle {
namespace {

// These have to match what BattleLog::savePlayerBLog writes byte for byte, including the space
// before each line feed. The first three each stand before a quoted text; the fourth closes the
// header.
constexpr std::string_view kHeaderParts[] = {"local myselfData=", " \nlocal enemyData=", " \nlocal params=",
                                             " \nreturn myselfData,enemyData,params"};
constexpr std::string_view kFrameStart = "local bLog={\n";
constexpr std::string_view kFrameEnd = "\n}\nreturn bLog";
constexpr int64_t kMaxEntryNumber = (int64_t{1} << 31) - 1;

// The whole token as a number; an out-of-range one is refused, not clamped.
template <class T>
bool wholeNumber(std::string_view token, T& out) {
  if (token.empty()) return false;
  // from_chars stops at the first character it cannot use and still reports success, so the end is
  // compared too: "1-2" would otherwise read as 1.
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
  return ec == std::errc() && end == token.data() + token.size();
}

template <std::size_t... I>
constexpr bool isNoticeId(int msgId, std::index_sequence<I...>) {
  // Folds over the alternatives of BNotice, so a type added to the variant is accepted here
  // without a list to update.
  return ((std::variant_alternative_t<I, BNotice>::kId == msgId) || ...);
}

// Reads the literal syntax left to right; the first fault stops it.
class Cursor {
 public:
  // Keeps a view of the text and a reference to the fault line, so both must outlive the cursor.
  Cursor(std::string_view text, std::string& fault, const char* what) : text_(text), fault_(fault), what_(what) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // Has no bounds check: call it only after atEnd() has returned false.
  char peek() const { return text_[pos_]; }
  void skip() { ++pos_; }
  std::size_t pos() const { return pos_; }

  bool fail(std::string_view message) {
    // An earlier fault is kept, so a caller may report a failure again without hiding its cause.
    if (fault_.empty())
      fault_ = std::string(what_) + ": " + std::string(message) + " at byte " + std::to_string(pos_);
    return false;
  }
  bool expect(std::string_view literal) {
    // Near the end substr gives fewer characters than asked for, so a text cut short fails the
    // comparison and nothing is read past it.
    if (text_.substr(pos_, literal.size()) != literal) {
      std::string m = "expected \"";
      for (char c : literal) m += c == '\n' ? std::string("\\n") : std::string(1, c);
      return fail(m + "\"");
    }
    pos_ += literal.size();
    return true;
  }
  // A quoted text: from the opening double quote to the first one that no
  // escape backslash precedes; a backslash before a backslash or a double
  // quote stands for that character, before anything else it stays.
  bool quoted(std::string& out) {
    out.clear();
    if (!expect("\"")) return false;
    // First find the end and the length, then copy into place.
    std::size_t len = 0, i = pos_;
    const std::size_t size = text_.size();
    for (;; ++len) {
      if (i >= size) return fail("a quoted text is not closed");
      const char c = text_[i];
      if (c == '"') break;
      if (c == '\\') {
        if (i + 1 >= size) return fail("a quoted text is not closed");
        const char next = text_[i + 1];
        // The backslash and the character after it are passed together, so an escaped quote cannot
        // end the text and the second backslash of a pair cannot start a new escape.
        i += 2;
        if (next != '\\' && next != '"') ++len;  // both stay
        continue;
      }
      ++i;
    }
    // The size is exact, so the copy below writes through a bare pointer. The stored text a\"b has
    // four characters and gives a length of 3; a\nb, with a backslash and an n, keeps all four.
    out.resize(len);
    char* o = out.data();
    // Reading text_[k + 1] needs no check here, because the first pass has refused a text that
    // ends right after a backslash.
    for (std::size_t k = pos_; k < i;) {
      const char c = text_[k];
      if (c == '\\' && (text_[k + 1] == '\\' || text_[k + 1] == '"')) {
        *o++ = text_[k + 1];
        k += 2;
      } else if (c == '\\') {
        *o++ = c;
        *o++ = text_[k + 1];
        k += 2;
      } else {
        *o++ = c;
        ++k;
      }
    }
    pos_ = i + 1;
    return true;
  }
  // A run of the characters a number may hold.
  std::string_view token(std::string_view allowed) {
    // The result may be empty, and the characters may be in any order; the callers check that it
    // is a number.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && allowed.find(text_[pos_]) != std::string_view::npos) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string& fault_;
  const char* what_;
};

bool readEntry(Cursor& c, BLogEntry& e, std::string& body) {
  if (!c.expect("[")) return false;
  const std::string_view n = c.token("0123456789");
  int64_t number = 0;
  // A leading zero is refused, so each entry number has just one spelling: 7 passes, 07 does not.
  if (n.empty() || n[0] == '0' || !wholeNumber(n, number) || number < 1 || number > kMaxEntryNumber)
    return c.fail("an entry number is not a whole number from 1 to 2^31 - 1");
  e.n = number;
  if (!c.expect("]={Time=")) return false;
  const std::string_view t = c.token("0123456789.eE+-");
  double time = 0;
  if (!wholeNumber(t, time) || !std::isfinite(time) || time < 0)
    return c.fail("Time is not a finite number of at least 0");
  e.Time = time;
  if (!c.expect(",MsgID=")) return false;
  const std::string_view id = c.token("0123456789-");
  int msgId = 0;
  if (!wholeNumber(id, msgId) || !isBattleNotificationId(msgId))
    return c.fail("MsgID is not a battle notification id");
  e.MsgID = msgId;
  if (!c.expect(", Msg=")) return false;
  if (!c.quoted(body)) return false;
  if (!isJsonRecordText(body, CJson::kMaxDepth)) return c.fail("Msg is not the JSON text of a record");
  // This leaves `body` in an unspecified state, which is fine because quoted() clears it before
  // the next entry.
  e.Msg = std::move(body);
  if (!c.expect("},")) return false;
  // The line feed is only looked at; the loop in parseBLogEntries steps over it. The last entry
  // may end the text without one.
  if (!c.atEnd() && c.peek() != '\n') return c.fail("expected a line feed after an entry");
  return true;
}

}  // namespace

bool isBattleNotificationId(int msgId) {
  // The three the engine never sends are still the screen's to play.
  return msgId == MSGID_preattack_ACK || msgId == MSGID_buff_speeffect_NTF || msgId == MSGID_change_xdz_NTF ||
         isNoticeId(msgId, std::make_index_sequence<std::variant_size_v<BNotice>>{});
}

namespace {

// The header's grammar and the white space after it; the cursor stops there.
bool readHeader(Cursor& c, BLogHeader& h) {
  // Same order as kHeaderParts, since one index picks both the literal and the text that follows
  // it.
  std::string* values[] = {&h.myselfData, &h.enemyData, &h.params};
  for (std::size_t i = 0; i < 3; ++i)
    if (!c.expect(kHeaderParts[i]) || !c.quoted(*values[i])) return false;
  if (!c.expect(kHeaderParts[3])) return false;
  // There may be no white space at all. splitBLog needs the cursor past it, because it looks for
  // the marker exactly where the cursor stops.
  for (; !c.atEnd(); c.skip()) {
    const char ch = c.peek();
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') break;
  }
  return true;
}

}  // namespace

std::optional<BLogHeader> parseBLogHeader(std::string_view text, std::string& fault) {
  fault.clear();
  Cursor c(text, fault, "battle log header");
  BLogHeader h;
  if (!readHeader(c, h)) return std::nullopt;
  if (!c.atEnd()) {
    c.fail("unexpected text after the header");
    return std::nullopt;
  }
  return h;
}

std::optional<BLogParts> splitBLog(std::string_view whole, std::string& fault) {
  fault.clear();
  Cursor c(whole, fault, "battle log header");
  BLogHeader h;
  if (!readHeader(c, h)) return std::nullopt;
  if (!whole.substr(c.pos()).starts_with(kBLogMarker)) {
    c.fail("the entries marker does not follow the header");
    return std::nullopt;
  }
  // Both parts are views into `whole`, which must stay alive while they are used. The second
  // begins with the marker, as parseBLogEntries expects when `wrapped` is set.
  return BLogParts{whole.substr(0, c.pos()), whole.substr(c.pos())};
}

std::optional<std::vector<BLogEntry>> parseBLogEntries(std::string_view text, bool wrapped, std::string& fault) {
  fault.clear();
  if (wrapped) {
    Cursor frame(text, fault, "battle log");
    if (!text.starts_with(kFrameStart)) {
      frame.fail("the entries do not begin with \"local bLog={\"");
      return std::nullopt;
    }
    text.remove_prefix(kFrameStart.size());
    // wholeLog ends with a line feed that kFrameEnd does not hold, so one is dropped before the
    // comparison. A log without entries is then just the two frame pieces and leaves an empty
    // text, which gives an empty list.
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (!text.ends_with(kFrameEnd)) {
      frame.fail("the entries do not end with \"}\" and \"return bLog\"");
      return std::nullopt;
    }
    text.remove_suffix(kFrameEnd.size());
  }
  // This cursor starts on the trimmed text, so for a wrapped log the byte positions in its faults
  // count from after the opening line.
  Cursor c(text, fault, "battle log");
  std::vector<BLogEntry> entries;
  std::string body;
  while (!c.atEnd()) {
    // Takes the line feed that ends an entry as well as blank lines.
    if (c.peek() == '\n') {
      c.skip();
      continue;
    }
    // Checked before the list grows, so an entry over the limit is neither stored nor read.
    if (entries.size() == kMaxBLogEntries) {
      c.fail("more than " + std::to_string(kMaxBLogEntries) + " entries");
      return std::nullopt;
    }
    BLogEntry& e = entries.emplace_back();
    if (!readEntry(c, e, body)) return std::nullopt;
  }
  const auto byNumber = [](const BLogEntry& a, const BLogEntry& b) { return a.n < b.n; };
  // The lines may come in any order. Text from saveBLog is already in order and skips the sort.
  if (!std::is_sorted(entries.begin(), entries.end(), byNumber))
    std::stable_sort(entries.begin(), entries.end(), byNumber);
  // After sorting, equal numbers stand side by side, so comparing neighbours finds every
  // duplicate. Equal times pass: times 3, 3, 5 are accepted, 3, 5, 4 are refused at the third
  // entry.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const std::string at = "battle log: entry " + std::to_string(entries[i].n);
    if (entries[i].n == entries[i - 1].n) {
      fault = at + ": its number is used twice";
      return std::nullopt;
    }
    if (entries[i].Time < entries[i - 1].Time) {
      fault = at + ": Time is earlier than the entry before it";
      return std::nullopt;
    }
  }
  return entries;
}

std::optional<BLogReplayData> readBLogHeaderRecords(const BLogHeader& header, std::string& fault) {
  fault.clear();
  BLogReplayData out;
  {
    FieldReader r("battle log myselfData");
    auto v = decodeRecordText(header.myselfData, r);
    // The record is read only if its text was decoded; either step leaves its fault in the same
    // reader, which has its own name for each of the three texts.
    auto side = v ? readSideBattleData(*v, r) : std::nullopt;
    if (!side) {
      fault = r.fault();
      return std::nullopt;
    }
    out.myData = std::move(*side);
  }
  {
    FieldReader r("battle log enemyData");
    auto v = decodeRecordText(header.enemyData, r);
    auto side = v ? readSideBattleData(*v, r) : std::nullopt;
    if (!side) {
      fault = r.fault();
      return std::nullopt;
    }
    out.enemyData = std::move(*side);
  }
  FieldReader r("battle log params");
  auto v = decodeRecordText(header.params, r);
  // The header carries the mode and the instance and nothing else.
  auto params = v && r.object(*v, {"PvpType", "insID"}) ? readBattleParams(*v, r) : std::nullopt;
  if (!params) {
    fault = r.fault();
    return std::nullopt;
  }
  out.params = std::move(*params);
  return out;
}

}  // namespace orv::app::battle
