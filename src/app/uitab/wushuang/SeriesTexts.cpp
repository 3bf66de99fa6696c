/*
 * Turns server replies into lines of display text, allowing for fields that are absent or of the
 * wrong type. Small readers at the top answer with null, an empty optional or an empty string
 * instead of failing, and the row builders decide from that whether a row can be shown.
 * seriesEachRow runs a builder over a list, and skyLogRows stacks several such lists under titles.
 * The functions keep no state between calls.
 */
#include "app/uitab/wushuang/SeriesTexts.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/sky/skyM.h"
#include "app/uitab/ladder/ladderText.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

constexpr int kSeriesNameChars = 16;
// 2^53, or 9007199254740992: up to here a double holds every whole number exactly. It is the upper
// bound handed to the number reader.
constexpr int64_t kSeriesMaxFigure = int64_t{1} << 53;

// The result points into j and is valid only as long as j is.
const nlohmann::json* seriesObject(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

// The lower bound is 0, so callers that get a value need not handle negative ranks, times or
// scores.
std::optional<int64_t> seriesWhole(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  return platform::intValue(*it, 0, kSeriesMaxFigure);
}

// An empty string stands for a missing key and an unreadable value alike, so callers test for
// empty alone.
std::string seriesName(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return {};
  auto it = j.find(key);
  if (it == j.end()) return {};
  const auto s = platform::stringValue(*it);
  return s ? ladderPlainText(*s, kSeriesNameChars) : std::string();
}

// The entry's own record or the one under BaseIf / PlayerIf.BaseIf, the
// first that holds `key`.
std::optional<int64_t> seriesEntryWhole(const nlohmann::json& entry, const char* key) {
  // A value that does not read counts as absent, so the search moves on to the nested records.
  if (auto v = seriesWhole(entry, key)) return v;
  if (const auto* base = seriesObject(entry, "BaseIf"))
    if (auto v = seriesWhole(*base, key)) return v;
  if (const auto* p = seriesObject(entry, "PlayerIf"))
    if (const auto* base = seriesObject(*p, "BaseIf"))
      if (auto v = seriesWhole(*base, key)) return v;
  return std::nullopt;
}

// A missing key is quiet, while a key holding something other than a list is logged; both give
// null, which seriesEachRow takes as no rows.
const nlohmann::json* seriesRows(const nlohmann::json& reply, const char* key, const char* what) {
  if (!reply.is_object()) return nullptr;
  auto it = reply.find(key);
  if (it == reply.end()) return nullptr;
  if (!it->is_array()) {
    logError("series list %s: %s is no list; nothing is shown", what, key);
    return nullptr;
  }
  return &*it;
}

// The series' outcome from the challenger's side: the first digit of
// ChlgRlt, a text of digits or a whole number of four digits.
std::optional<bool> seriesChallengerWon(const nlohmann::json& log) {
  auto it = log.find("ChlgRlt");
  if (it == log.end()) return std::nullopt;
  std::string digits;
  // A number has no leading zero, so a lost series can be told by text alone: "0100" gives false,
  // 1011 gives true, and 2000 gives no outcome because its first digit is neither 0 nor 1.
  if (auto text = platform::stringValue(*it)) digits = *text;
  else if (auto n = platform::intValue(*it, 1000, 9999)) digits = std::to_string(*n);
  if (digits.empty() || (digits[0] != '0' && digits[0] != '1')) return std::nullopt;
  return digits[0] == '1';
}

std::string rankHead(int64_t rank) { return getLangTxt("第") + std::to_string(rank) + getLangTxt("名"); }

// Walks at most kSeriesListRows rows; a row without a readable rank or name
// is left out (one log line for the list).
template <class Fn>
std::vector<std::string> seriesEachRow(const nlohmann::json* list, const char* what, Fn&& row) {
  std::vector<std::string> out;
  if (!list) return out;
  size_t skipped = 0;
  for (const auto& entry : *list) {
    // The cap counts lines kept, not entries read, so unreadable rows do not use up places.
    if (out.size() >= kSeriesListRows) break;
    if (auto line = row(entry)) out.push_back(std::move(*line));
    else ++skipped;
  }
  if (skipped) logInfo("series list %s: %zu rows do not read and are left out", what, skipped);
  return out;
}

}  // namespace

// A negative number is shown as 0, so -3 gives "0"; a text passes through unchanged.
std::string seriesCountText(const std::variant<int64_t, std::string>& v) {
  if (const auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n < 0 ? 0 : *n);
  return std::get<std::string>(v);
}

// Zero and unknown stay distinct: 0 prints "0", an empty value prints "--".
std::string seriesFigure(const char* label, std::optional<int64_t> value) {
  return getLangTxt(label) + (value ? std::to_string(*value) : std::string("--"));
}

std::string seriesPowerLine(int idx, std::optional<int64_t> power, bool hidden) {
  const std::string head = getLangTxt("阵容") + std::to_string(idx) + getLangTxt("：");
  // Hiding wins over the value, so a known power is not revealed.
  if (hidden) return head + langMarks("？？？");
  return head + (power ? std::to_string(*power) : std::string("--"));
}

// Minutes are not folded into hours: 125 gives 2:05 and 3725 gives 62:05. Zero or less gives an
// empty text, which blanks the label when the countdown ends.
std::string seriesCountdownText(int64_t seconds) {
  if (seconds <= 0) return {};
  const int64_t m = seconds / 60, s = seconds % 60;
  return std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// Searches in the same order as seriesEntryWhole, and an empty name is passed over like a missing
// one.
std::string seriesEntryName(const nlohmann::json& entry) {
  if (auto n = seriesName(entry, "Nickname"); !n.empty()) return n;
  if (const auto* base = seriesObject(entry, "BaseIf"))
    if (auto n = seriesName(*base, "Nickname"); !n.empty()) return n;
  if (const auto* p = seriesObject(entry, "PlayerIf"))
    if (const auto* base = seriesObject(*p, "BaseIf")) return seriesName(*base, "Nickname");
  return {};
}

std::vector<std::string> seriesRankRows(const nlohmann::json& reply, bool sky) {
  const char* key = sky ? "SkyLst" : "RankLst";
  return seriesEachRow(seriesRows(reply, key, "rank"), "rank", [sky](const nlohmann::json& e) {
    const auto rank = seriesWhole(e, "Rank") ? seriesWhole(e, "Rank") : seriesEntryWhole(e, "Rank");
    const std::string name = seriesEntryName(e);
    if (!rank || name.empty()) return std::optional<std::string>();
    std::string line = rankHead(*rank) + "  " + name;
    // A sky row keeps its points column even without a score, as "--"; the other form drops the
    // power column when there is none.
    if (sky) {
      line += "  " + SkyArenaModel::getZoneNameByZoneID(seriesEntryWhole(e, "ZoneID"));
      line += "  " + seriesFigure("积分 ", seriesEntryWhole(e, "SkyScore"));
    } else if (auto power = seriesEntryWhole(e, "Power")) {
      line += "  " + seriesFigure("战斗力 ", power);
    }
    return std::optional<std::string>(std::move(line));
  });
}

std::vector<std::string> seriesPointRows(const nlohmann::json& reply) {
  return seriesEachRow(seriesRows(reply, "RankLst", "points"), "points", [](const nlohmann::json& e) {
    // The points rank is taken from the entry itself, with no nested fallback, so a row without it
    // is left out.
    const auto rank = seriesWhole(e, "IntegralRank");
    const std::string name = seriesEntryName(e);
    if (!rank || name.empty()) return std::optional<std::string>();
    // AlScore is preferred and SkyScore fills in; with neither the row stays and shows "--".
    auto score = seriesEntryWhole(e, "AlScore");
    if (!score) score = seriesEntryWhole(e, "SkyScore");
    return std::optional<std::string>(rankHead(*rank) + "  " + name + "  " + seriesFigure("积分 ", score));
  });
}

std::vector<std::string> seriesLogRows(const nlohmann::json& list, int64_t now) {
  if (!list.is_array()) return {};
  return seriesEachRow(&list, "log", [now](const nlohmann::json& e) {
    const auto* log = seriesObject(e, "LogIf");
    const auto* att = seriesObject(e, "ChaIf");
    const auto* def = seriesObject(e, "BeChaIf");
    // Both sides and the log record are required, and so are both names below; the time and the
    // outcome are optional and are simply left off the line.
    if (!log || !att || !def) return std::optional<std::string>();
    const std::string a = seriesName(*att, "Nickname"), d = seriesName(*def, "Nickname");
    if (a.empty() || d.empty()) return std::optional<std::string>();
    std::string line;
    if (auto t = seriesWhole(*log, "ChlgTime")) line = ladderAgoText(now, *t);
    // The gap is added only after a time, so a line without one does not begin with blanks.
    if (!line.empty()) line += "  ";
    line += a + getLangTxt(" 挑战 ") + d;
    if (auto won = seriesChallengerWon(*log)) line += "  " + getLangTxt(*won ? "挑战成功" : "挑战失败");
    return std::optional<std::string>(std::move(line));
  });
}

// A title is added only above a part that has rows. The row cap applies to each part separately,
// so the result can hold three times kSeriesListRows plus three titles.
std::vector<std::string> skyLogRows(const nlohmann::json& reply, int64_t now) {
  std::vector<std::string> out;
  const std::pair<const char*, const char*> parts[] = {
      {"SelfLogLst", "我的战报"}, {"ZoneLogLst", "本区战报"}, {"SkyLogLst", "天空战报"}};
  for (const auto& [key, title] : parts) {
    const auto* list = seriesRows(reply, key, "sky log");
    if (!list) continue;
    auto rows = seriesLogRows(*list, now);
    if (rows.empty()) continue;
    out.push_back(getLangTxt(title));
    for (auto& r : rows) out.push_back(std::move(r));
  }
  return out;
}

std::optional<std::string> skyFightLine(const nlohmann::json& record) {
  const std::string win = seriesName(record, "WinNi"), lose = seriesName(record, "LoseNi");
  if (win.empty() || lose.empty()) return std::nullopt;
  // A zone that does not read leaves out its brackets, while a missing name drops the whole line.
  auto zone = [&record](const char* key) -> std::string {
    auto id = seriesWhole(record, key);
    if (!id) return {};
    return getLangTxt("（") + std::to_string(SkyArenaModel::getRealZoneID(*id)) + getLangTxt("区）");
  };
  return win + zone("WinZID") + getLangTxt(" 击败了 ") + lose + zone("LoseZID");
}

}  // namespace orv::app
