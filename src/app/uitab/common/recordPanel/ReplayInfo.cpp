/*
 * Writes a replay record as chat text and reads such text back. Reading goes from cheap checks to
 * strict ones: total size, prefix, the extent of the JSON part, the parse, the comment mark, then
 * each field against its bounds. The first failure ends it through refuse, so a caller gets either
 * a fully checked record or nothing. The same record also picks the comment a share starts with.
 */
#include "app/uitab/common/recordPanel/ReplayInfo.h"

#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using nlohmann::json;

namespace {

constexpr const char* kWhere = "replay share";
constexpr int kMaxDepth = 4;

// The length of the JSON value that starts at text[0] == '{': the brackets
// are balanced outside strings. Nothing when it never closes or nests deeper
// than a record can.
std::optional<size_t> firstValueLength(std::string_view text) {
  // Braces and "@" inside strings are skipped: for {"a":"}@"}@hi the result is 10, the index of
  // the "@" before the comment. Bracket kinds are not compared, so "{]" counts as closed with
  // length 2 and is left for the JSON parser to refuse.
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // An escaped character cannot end the string, so \" inside a nickname keeps the scan in the
      // string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return std::nullopt;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) return i + 1;
      if (depth < 0) return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::string> nickname(const json& o, std::string_view key) {
  auto f = platform::readString(o, key, kWhere);
  // The limit counts bytes, not characters: 96 bytes hold 32 Chinese characters of three UTF-8
  // bytes.
  if (!f.present() || f.value->size() > kMaxShareNickBytes) return std::nullopt;
  return f.value;
}

std::optional<ReplayExtra> readExtra(const json& e) {
  // The type entry counts too, so at most seven numbers fit beside it.
  if (!e.is_object() || e.size() > kMaxShareExtraFields) return std::nullopt;
  ReplayExtra out;
  for (auto it = e.begin(); it != e.end(); ++it) {
    if (it.key() == "type") {
      auto t = platform::stringValue(it.value());
      if (!t || (*t != "wushuang" && *t != "sky")) return std::nullopt;
      out.type = *t;
      continue;
    }
    auto n = platform::intValue(it.value());
    if (!n) return std::nullopt;
    out.fields[it.key()] = *n;
  }
  // Keys may come in whatever order, so a missing type shows only after the loop.
  if (out.type.empty()) return std::nullopt;
  return out;
}

std::optional<ReplayShare> refuse(const char* why) {
  logInfo("replay share: not a replay link (%s); shown as plain text", why);
  return std::nullopt;
}

}  // namespace

bool isReplayPvpType(int64_t t) {
  return t == EPVP_Arean || t == EPVP_Mshop || t == EPVP_Escort || t == EPVP_MineRob || t == EPVP_AreanOnly ||
         t == EPVP_Sky;
}

json ReplayInfo::toJson() const {
  json j = {{"CNickname", CNickname}, {"BNickname", BNickname}, {"ChalID", ChalID}, {"PvpType", PvpType},
            {"BLIdx", BLIdx}};
  if (extra) {
    json e = json::object();
    for (auto& [k, v] : extra->fields) e[k] = v;
    // Written after the fields, so a field that is itself called "type" cannot replace the real
    // one.
    e["type"] = extra->type;
    j["extra"] = std::move(e);
  }
  return j;
}

std::string replayShareJson(const ReplayInfo& info) {
  return info.toJson().dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string channelShareText(const ReplayInfo& info, std::string_view comment) {
  // The comment may hold "@" itself, since the reader cuts at the first one after the record.
  return replayShareJson(info) + "@" + std::string(comment);
}

std::string privateShareText(const ReplayInfo& info, std::string_view comment) {
  return std::string(kPrivateSharePrefix) + channelShareText(info, comment);
}

std::optional<ReplayShare> parseReplayShare(std::string_view text) {
  if (text.size() > kMaxShareTextBytes) return refuse("too long");
  ReplayShare out;
  if (text.substr(0, kPrivateSharePrefix.size()) == kPrivateSharePrefix) {
    out.isPrivate = true;
    text.remove_prefix(kPrivateSharePrefix.size());
  }
  if (text.empty() || text[0] != '{') return refuse("no record");
  const auto len = firstValueLength(text);
  if (!len) return refuse("the record does not close");
  // With exceptions off, bad JSON gives a discarded value, which is no object either, so the one
  // check below covers both cases.
  const json j = json::parse(text.substr(0, *len), nullptr, false);
  if (!j.is_object()) return refuse("the record is no JSON object");
  const size_t at = text.find('@', *len);
  if (at == std::string_view::npos) return refuse("no comment mark");
  out.comment = std::string(text.substr(at + 1));

  auto c = nickname(j, "CNickname"), b = nickname(j, "BNickname");
  if (!c || !b) return refuse("nicknames");
  auto chal = platform::readInt(j, "ChalID", 1, kMaxShareChalID, kWhere);
  // The range is a first cut; isReplayPvpType then tests the exact kind, and the value fits the
  // int cast below.
  auto type = platform::readInt(j, "PvpType", EPVP_Arean, EPVP_Sky, kWhere);
  auto idx = platform::readInt(j, "BLIdx", 0, kMaxShareBLIdx, kWhere);
  if (!chal.present() || !type.present() || !idx.present() || !isReplayPvpType(*type.value))
    return refuse("ids");
  out.info.CNickname = std::move(*c);
  out.info.BNickname = std::move(*b);
  out.info.ChalID = *chal.value;
  out.info.PvpType = static_cast<int>(*type.value);
  out.info.BLIdx = *idx.value;
  // A missing extra is fine, but one that is present must be valid: "extra": null refuses the
  // whole share.
  if (auto e = j.find("extra"); e != j.end()) {
    out.info.extra = readExtra(*e);
    if (!out.info.extra) return refuse("extra");
  }
  return out;
}

std::string defaultShareComment(const ReplayInfo& info) {
  // The extra's type goes before PvpType, so a record with a known extra gets that mode's comment
  // whatever its PvpType is.
  if (info.extra && info.extra->type == "wushuang") return "我正在直播我的无双战场的战斗！";
  if (info.extra && info.extra->type == "sky") return "我正在直播我的天空跨服战的战斗！";
  switch (info.PvpType) {
    case EPVP_Arean:
    case EPVP_MineRob:
      return "哲学与灵魂的碰撞，速度来围观！";
    case EPVP_Mshop:
      return "小样你别跑！小裤裤也留下！";
    case EPVP_Escort:
      return "看我神一般的操作！";
    default:
      return "";
  }
}

}  // namespace orv::app
