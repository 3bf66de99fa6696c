/*
 * Checks the sections of chat.json and keeps the lines of a chat channel. Each check returns the
 * first fault it meets as a text, or an empty string, and callers hand a nested fault up
 * unchanged. A channel has no timer of its own: scripted lines appear only when advance is called
 * with the current time. Scripted and sent lines both enter through push, which gives them one
 * running index, and after reads them back by that index without bringing in newly due ones.
 */
#include "world/handlers/ChatFixture.h"

#include <algorithm>
#include <initializer_list>

#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

// 2^53 - 1, up to which a double holds every whole number exactly, so an id survives a JSON reader
// that keeps numbers as doubles.
constexpr int64_t kMaxPlayerId = (int64_t{1} << 53) - 1;
constexpr int64_t kMaxIntervalSecs = 86400;

// The limit counts bytes, not characters: at three UTF-8 bytes each, 21 Chinese characters fit
// into a 64-byte name and 22 do not.
std::string checkText(const json& v, size_t maxBytes, const std::string& what) {
  auto s = platform::stringValue(v);
  if (!s || s->empty() || s->size() > maxBytes)
    return what + " is no text of 1 to " + std::to_string(maxBytes) + " bytes";
  if (!isUtf8Text(*s)) return what + " is not UTF-8";
  return "";
}

}  // namespace

std::string base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned casts, a byte from 0x80 up would be sign-extended where char is signed
    // and overwrite the bits of its neighbours.
    const uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kAlphabet[(v >> shift) & 63];
  }
  // One or two bytes are left over. One byte gives two letters and "==", as "A" gives "QQ=="; two
  // bytes give three letters and "=", as "AB" gives "QUI=".
  if (i < bytes.size()) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool knownBroadcastKind(const std::string& kind) {
  return std::any_of(std::begin(kBroadcastKinds), std::end(kBroadcastKinds),
                     [&kind](const char* k) { return kind == k; });
}

std::string checkBroadcastFixture(const json& b) {
  // This must come first, because value() below throws on anything but an object.
  if (!b.is_object()) return "broadcasts is no record";
  for (const auto& [key, value] : b.items())
    if (key != "firstSecs" && key != "intervalSecs" && key != "kinds") return "broadcasts: unknown key " + key;
  // Zero is allowed here: the first broadcast is then due at the moment of entry.
  if (!platform::intValue(b.value("firstSecs", json()), 0, kMaxIntervalSecs))
    return "broadcasts: firstSecs is no whole from 0 to 86400";
  // At least 1, since the next broadcast falls due this long after the last; with 0 each look at
  // the clock would send another.
  if (!platform::intValue(b.value("intervalSecs", json()), 1, kMaxIntervalSecs))
    return "broadcasts: intervalSecs is no whole from 1 to 86400";
  const auto kinds = b.find("kinds");
  // The sender picks a kind by turn modulo the list's size, so an empty list would divide by zero.
  if (kinds == b.end() || !kinds->is_array() || kinds->empty() || kinds->size() > kMaxScriptedChatLines)
    return "broadcasts: kinds is no list of 1 to " + std::to_string(kMaxScriptedChatLines);
  for (const auto& k : *kinds) {
    const auto kind = platform::stringValue(k);
    if (!kind || !knownBroadcastKind(*kind))
      return "broadcasts: a kind is none of arena-rank, streak, boss-hp, notice, popup, sky";
  }
  return "";
}

namespace {

// A channel section: its scripted lines and how often they come. `extra`
// names the keys of the section's own besides those.
std::string checkChannelSection(const json& section, const std::string& name,
                                std::initializer_list<const char*> extra = {}) {
  if (!section.is_object()) return name + " is no record";
  for (const auto& item : section.items()) {
    const std::string& key = item.key();
    if (key != "intervalSecs" && key != "lines" &&
        std::none_of(extra.begin(), extra.end(), [&key](const char* k) { return key == k; }))
      return name + ": unknown key " + key;
  }
  // The interval may be left out, and the channel then uses 15 seconds; one that is given must be
  // in range, as advance divides by it.
  if (section.contains("intervalSecs") && !platform::intValue(section.at("intervalSecs"), 1, kMaxIntervalSecs))
    return name + ": intervalSecs is no whole from 1 to 86400";
  const auto lines = section.find("lines");
  if (lines == section.end() || !lines->is_array() || lines->empty() || lines->size() > kMaxScriptedChatLines)
    return name + ": lines is no list of 1 to " + std::to_string(kMaxScriptedChatLines);
  size_t n = 0;
  for (const json& line : *lines) {
    const std::string which = name + ": line " + std::to_string(++n);
    if (!line.is_object()) return which + " is no record";
    for (const auto& [key, value] : line.items())
      if (key != "PlayerID" && key != "Name" && key != "Text") return which + ": unknown key " + key;
    if (!platform::intValue(line.value("PlayerID", json()), 1, kMaxPlayerId)) return which + ": PlayerID is no player id";
    if (auto why = checkText(line.value("Name", json()), kMaxChatNameBytes, which + ": Name"); !why.empty()) return why;
    if (auto why = checkText(line.value("Text", json()), kMaxChatTextBytes, which + ": Text"); !why.empty()) return why;
  }
  return "";
}

}  // namespace

std::string checkUnionChatFixture(const json& u) {
  // Running this first also proves that u is an object, which the value() call below needs.
  if (auto why = checkChannelSection(u, "union", {"UnionID", "Members"}); !why.empty()) return why;
  if (!platform::intValue(u.value("UnionID", json()), 1, kMaxPlayerId)) return "union: UnionID is no union id";
  const auto members = u.find("Members");
  if (members == u.end() || !members->is_array() || members->empty() || members->size() > kMaxUnionChatMembers)
    return "union: Members is no list of 1 to " + std::to_string(kMaxUnionChatMembers);
  for (const json& m : *members)
    if (!platform::intValue(m, 1, kMaxPlayerId)) return "union: a member is no player id";
  return "";
}

std::string checkChatFixture(const json& fixture) {
  if (!fixture.is_object()) return "the file is no record";
  for (const auto& [key, value] : fixture.items())
    if (key != "world" && key != "peer" && key != "broadcasts" && key != "union") return "unknown key " + key;
  // Each section is optional and is checked only when present, so an empty object passes.
  if (const auto peer = fixture.find("peer"); peer != fixture.end())
    if (auto why = checkPrivatePeerFixture(*peer); !why.empty()) return why;
  if (const auto b = fixture.find("broadcasts"); b != fixture.end())
    if (auto why = checkBroadcastFixture(*b); !why.empty()) return why;
  if (const auto u = fixture.find("union"); u != fixture.end())
    if (auto why = checkUnionChatFixture(*u); !why.empty()) return why;
  const auto world = fixture.find("world");
  return world == fixture.end() ? "" : checkChannelSection(*world, "world");
}

// With a null section the script stays empty, so advance adds nothing and the channel holds sent
// lines only.
ChatChannel::ChatChannel(const json* section, int64_t startSecs) : startSecs_(startSecs) {
  if (!section || !section->is_object()) return;
  intervalSecs_ = platform::intValue(section->value("intervalSecs", json()), 1, kMaxIntervalSecs).value_or(15);
  for (const json& line : section->value("lines", json::array())) {
    ChannelLine l;
    l.playerId = platform::intValue(line.value("PlayerID", json())).value_or(0);
    l.name = platform::stringValue(line.value("Name", json())).value_or("");
    l.text = platform::stringValue(line.value("Text", json())).value_or("");
    script_.push_back(std::move(l));
  }
}

// Indexes rise from front to back of the deque, which after relies on. Dropping the oldest line
// never frees its index for reuse.
void ChatChannel::push(ChannelLine line) {
  line.msgIdx = nextIdx_++;
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

void ChatChannel::advance(int64_t now) {
  if (script_.empty() || now < startSecs_) return;
  const int64_t due = (now - startSecs_) / intervalSecs_ + 1;
  // A clock that stands still or goes back adds nothing and takes no line away.
  if (due <= scriptedDone_) return;
  // After a long jump only the newest kept lines are made; the index still
  // counts every line that came due.
  const int64_t skip = std::max<int64_t>(0, due - scriptedDone_ - static_cast<int64_t>(kKeptLines));
  nextIdx_ += skip;
  for (int64_t k = scriptedDone_ + skip; k < due; ++k) {
    ChannelLine line = script_[static_cast<size_t>(k % static_cast<int64_t>(script_.size()))];
    // The line carries the time it fell due, not now, so lines made together after a jump keep
    // their spacing.
    line.sendT = startSecs_ + k * intervalSecs_;
    push(std::move(line));
  }
  scriptedDone_ = due;
}

int64_t ChatChannel::append(int64_t playerId, const std::string& name, const std::string& text, int mType,
                             int64_t now) {
  // The 0 is a placeholder that push replaces. Scripted lines already due get lower indexes than
  // this one only if advance ran before.
  push(ChannelLine{0, playerId, name, text, mType, now});
  return nextIdx_ - 1;
}

std::vector<ChannelLine> ChatChannel::after(int64_t seen, size_t most) const {
  std::vector<ChannelLine> out;
  for (auto it = lines_.rbegin(); it != lines_.rend() && out.size() < most; ++it) {
    // Going back from the newest, the first seen line means all the rest are seen too. Indexes
    // start at 1, so a seen of 0 matches every kept line.
    if (it->msgIdx <= seen) break;
    out.push_back(*it);
  }
  return out;
}

}  // namespace orv::devserver
