/*
 * Refuses a text by size or encoding, then copies it byte by byte without control characters: "a",
 * tab, "b" becomes "ab".
 */
#include "app/models/chat/ChatText.h"

#include "app/battle/log/JsonCheck.h"

namespace orv::app {

std::optional<std::string> cleanChatText(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes || !battle::isValidUtf8(text)) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7f) continue;
    // C1 controls (U+0080..U+009F) are the two bytes C2 80..C2 9F.
    if (c == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) {
        // Steps over the second byte as well; left alone, it would be a stray continuation byte
        // and break the UTF-8.
        ++i;
        continue;
      }
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace orv::app
