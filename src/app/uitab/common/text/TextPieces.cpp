#include "app/uitab/common/text/TextPieces.h"

#include <algorithm>

#include "app/uitab/common/text/Utf8Walk.h"

namespace orv::app {

size_t cutPiece(std::string_view text, float room, const SampleWidths& w, bool splitFirstWord) {
  const size_t n = text.size();
  size_t i = 0;
  float width = 0;
  while (i < n) {
    const size_t start = i;
    auto b = static_cast<unsigned char>(text[i]);
    bool alnum = false;
    if (b < 127) {
      width += b == ' ' ? w.s : w.a;
      ++i;
      if (b == '\n') {  // a line feed ends the piece after it; a CR right after goes with it
        if (i < n && text[i] == '\r') ++i;
        return i;
      }
      alnum = isAsciiAlnum(b);
    } else if (b >= 192) {
      width += w.c;
      i = std::min(n, i + utf8LeadLength(b));
    } else {  // 127 to 191: costs a narrow width and takes the byte after it along
      width += w.a;
      i = std::min(n, i + 2);
    }
    if (i >= n) return n;
    if (width >= room - (w.a + 1)) {  // the line is full
      if (!alnum) return i;
      size_t k = start;  // back to the start of the word the character belongs to
      while (k > 0 && isAsciiAlnum(static_cast<unsigned char>(text[k - 1]))) --k;
      if (k == 0 && splitFirstWord) return i;
      return k;
    }
    if (static_cast<unsigned char>(text[i]) > 127 && width + w.c > room) return i;  // a wide one would not fit
  }
  return n;
}

std::vector<TextPiece> splitPieces(std::string_view text, float room, const SampleWidths& widths,
                                   std::optional<int> count) {
  std::vector<TextPiece> pieces;
  std::string_view rest = text;
  bool first = true;
  while (!rest.empty() && (!count || static_cast<int>(pieces.size()) < *count)) {
    size_t cut = cutPiece(rest, room, widths, !first);
    pieces.push_back({std::string(rest.substr(0, cut)), std::string(rest.substr(cut))});
    rest.remove_prefix(cut);
    first = false;
  }
  return pieces;
}

std::string_view withoutLineEnd(std::string_view piece) {
  if (piece.size() >= 2 && piece.substr(piece.size() - 2) == "\n\r") return piece.substr(0, piece.size() - 2);
  if (!piece.empty() && piece.back() == '\n') return piece.substr(0, piece.size() - 1);
  return piece;
}

}  // namespace orv::app
