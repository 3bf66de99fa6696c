/*
 * Turns one raw record of a reply into a shared line. The two ids are read first, since a line
 * without them is refused; every other field falls back to a default. Texts go from Base64 through
 * cleanChatText to the word filter, so the filter sees decoded, well-formed text. Faults are
 * appended to the caller's string, which can gather those of several lines.
 */
#include "app/models/chat/ChatLine.h"

#include "app/common/Base64.h"
#include "app/common/GlobalHelpers.h"
#include "app/models/chat/ChatText.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

// 9007199254740991, the top of the range in which a double holds every whole number exactly.
constexpr int64_t kMaxWhole = (int64_t{1} << 53) - 1;

// The Base64 text of at most `maxBytes` bytes, decoded and checked.
std::optional<std::string> decodeText(const nlohmann::json& raw, const char* key, size_t maxBytes, std::string& faults) {
  const auto it = raw.find(key);
  if (it == raw.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    faults += std::string(" ") + key + " not a text;";
    return std::nullopt;
  }
  const std::string& coded = it->get_ref<const std::string&>();
  // Base64 turns each 3 bytes into 4 characters, so the size is refused before any decoding: 64
  // bytes allow 88 characters, 2,048 allow 2,732. The rounding up lets a byte or two too many pass
  // here; cleanChatText applies the exact cap.
  if (coded.size() > (maxBytes + 2) / 3 * 4) {
    faults += std::string(" ") + key + " over its size;";
    return std::nullopt;
  }
  auto bytes = WmBase64::decode(coded);
  if (!bytes) {
    faults += std::string(" ") + key + " not Base64;";
    return std::nullopt;
  }
  auto text = cleanChatText(*bytes, maxBytes);
  if (!text) faults += std::string(" ") + key + " over its size or not UTF-8;";
  return text;
}

std::optional<int64_t> wholeAt(const nlohmann::json& raw, const char* key, int64_t lo, int64_t hi) {
  const auto it = raw.find(key);
  return it == raw.end() ? std::nullopt : platform::intValue(*it, lo, hi);
}

}  // namespace

ChatLine readChatLine(const nlohmann::json& raw, std::string& faults) {
  if (!raw.is_object()) {
    faults += " a line that is not a record;";
    return nullptr;
  }
  const auto playerId = wholeAt(raw, "PlayerID", 1, kMaxWhole);
  const auto msgIdx = wholeAt(raw, "MsgIdx", 0, kMaxWhole);
  if (!playerId || !msgIdx) {
    faults += " a line without a readable PlayerID or MsgIdx;";
    return nullptr;
  }
  auto line = std::make_shared<ChatChannelMsg>();
  line->PlayerID = playerId;
  line->MsgIdx = *msgIdx;
  // A missing channel or one outside 1 to 6 becomes the world channel, with no fault noted.
  line->ChnlID = static_cast<int>(wholeAt(raw, "ChnlID", 1, kChatChannelCount).value_or(kChatChannelWorld));
  line->SendT = wholeAt(raw, "SendT", 0, kMaxWhole).value_or(0);
  line->UnionID = wholeAt(raw, "UnionID", 0, kMaxWhole).value_or(0);
  const auto mtype = wholeAt(raw, "MType", 0, 1);
  if (raw.contains("MType") && !mtype) faults += " MType neither 0 nor 1 (shown as text);";
  line->MType = static_cast<int>(mtype.value_or(0));
  line->Name = decodeText(raw, "Name", kMaxChatNameBytes, faults);
  if (line->Name && line->Name->empty()) line->Name.reset();
  std::string text = decodeText(raw, "MsgStr", kMaxChatTextBytes, faults).value_or("");
  if (line->MType == 1) {
    // The first "}@" ends the share's record. The cut moves 2 past it, so the mark stays with the
    // record and just the comment is filtered.
    const auto cut = text.find("}@");
    if (cut != std::string::npos) text = text.substr(0, cut + 2) + filterSensitiveWords(text.substr(cut + 2));
    else text = filterSensitiveWords(std::move(text));
  } else {
    text = filterSensitiveWords(std::move(text));
  }
  line->MsgStr = std::move(text);
  return line;
}

}  // namespace orv::app
