// The battle log readers on any text: the header, a whole log's entries and a
// bare batch. A refusal names its fault in one bounded line; what is taken
// holds the entry rules (numbers ascending and in range, times finite and
// not decreasing, ids of notifications, bodies that are records), and
// writing it out again in the log's syntax reads back to the same values.
// The body check agrees with the JSON library's strict reader on any text.
#include <charconv>
#include <string>

#include "FuzzSupport.h"
#include "app/battle/log/BLogReader.h"
#include "app/battle/log/BattleLog.h"
#include "app/battle/log/JsonCheck.h"
#include "platform/CJson.h"

namespace {

constexpr size_t kMaxInput = 256 * 1024;
using namespace orv::app::battle;
constexpr size_t kDepth = 1000;

// The library's strict reader, told to stop past the nesting limit.
struct DepthSax {
  size_t depth = 0;
  bool seen = false, object = false, deep = false;
  bool first(bool isObject) {
    if (!seen) object = isObject;
    seen = true;
    return true;
  }
  bool null() { return first(false); }
  bool boolean(bool) { return first(false); }
  bool number_integer(int64_t) { return first(false); }
  bool number_unsigned(uint64_t) { return first(false); }
  bool number_float(double, const std::string&) { return first(false); }
  bool string(std::string&) { return first(false); }
  bool binary(std::vector<std::uint8_t>&) { return first(false); }
  bool open(bool isObject) {
    first(isObject);
    if (++depth > kDepth) deep = true;
    return !deep;
  }
  bool start_object(size_t) { return open(true); }
  bool key(std::string&) { return true; }
  bool end_object() { return --depth, true; }
  bool start_array(size_t) { return open(false); }
  bool end_array() { return --depth, true; }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

bool libraryTakesRecord(std::string_view text) {
  DepthSax sax;
  const bool ok = MsgData::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true);
  return ok && sax.object && !sax.deep;
}

std::string rewrite(const std::vector<BLogEntry>& entries) {
  std::string out;
  for (const BLogEntry& e : entries) {
    char buf[40];
    out += "[" + std::to_string(e.n) + "]={Time=";
    out.append(buf, std::to_chars(buf, buf + sizeof buf, e.Time).ptr);
    out += ",MsgID=" + std::to_string(e.MsgID) + ", Msg=";
    appendQuoted(out, e.Msg);
    out += "},\n";
  }
  return out;
}

void checkEntries(std::string_view text, bool wrapped) {
  std::string fault;
  auto entries = parseBLogEntries(text, wrapped, fault);
  if (!entries) {
    FUZZ_CHECK(!fault.empty());
    FUZZ_CHECK(fault.size() <= orv::fuzz::kLogLineAllowance + text.size());
    return;
  }
  FUZZ_CHECK(entries->size() <= kMaxBLogEntries);
  for (size_t i = 0; i < entries->size(); ++i) {
    const BLogEntry& e = (*entries)[i];
    FUZZ_CHECK(e.n >= 1 && e.n < (int64_t{1} << 31));
    FUZZ_CHECK(std::isfinite(e.Time) && e.Time >= 0);
    FUZZ_CHECK(isBattleNotificationId(e.MsgID));
    const MsgData body = MsgData::parse(e.Msg, nullptr, false);
    FUZZ_CHECK(body.is_object());
    if (i) FUZZ_CHECK(e.n > (*entries)[i - 1].n && e.Time >= (*entries)[i - 1].Time);
  }
  auto again = parseBLogEntries(rewrite(*entries), false, fault);
  FUZZ_CHECK(again && *again == *entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A downloaded log is cut where its header ends.
  std::string fault;
  auto parts = splitBLog(text, fault);
  if (parts) {
    FUZZ_CHECK(parts->header.size() + parts->entries.size() == size && parts->entries.starts_with(kBLogMarker));
    FUZZ_CHECK(parseBLogHeader(parts->header, fault));
  } else {
    FUZZ_CHECK(!fault.empty() && fault.size() <= orv::fuzz::kLogLineAllowance + size);
  }
  const size_t marker = text.find(kBLogMarker);
  const std::string_view head = parts ? parts->header : marker == std::string_view::npos ? text : text.substr(0, marker);

  if (auto header = parseBLogHeader(head, fault)) {
    std::string out = "local myselfData=";
    appendQuoted(out, header->myselfData);
    out += " \nlocal enemyData=";
    appendQuoted(out, header->enemyData);
    out += " \nlocal params=";
    appendQuoted(out, header->params);
    out += " \nreturn myselfData,enemyData,params";
    auto again = parseBLogHeader(out, fault);
    FUZZ_CHECK(again && again->myselfData == header->myselfData && again->enemyData == header->enemyData &&
               again->params == header->params);
    if (!readBLogHeaderRecords(*header, fault)) {
      FUZZ_CHECK(!fault.empty() && fault.size() <= orv::fuzz::kLogLineAllowance + size);
    }
  } else {
    FUZZ_CHECK(!fault.empty() && fault.size() <= orv::fuzz::kLogLineAllowance + size);
  }

  checkEntries(parts ? parts->entries : marker == std::string_view::npos ? text : text.substr(marker), true);
  checkEntries(text, false);
  // The library's reader stops at a NUL byte as if the text ended there and
  // skips a leading byte-order mark; the check refuses both, as the writer
  // never puts either.
  if (text.find('\0') != std::string_view::npos || text.starts_with("\xEF\xBB\xBF"))
    FUZZ_CHECK(!isJsonRecordText(text, kDepth));
  else FUZZ_CHECK(isJsonRecordText(text, kDepth) == libraryTakesRecord(text));
  // What passes the check decodes when it is played.
  if (isJsonRecordText(text, kDepth)) {
    auto decoded = orv::CJson::decode(text);
    FUZZ_CHECK(decoded && decoded->is_object());
  }
  return 0;
}
