#include "engine/ui/TextWrap.h"

#include "engine/text/TextService.h"

namespace orv::engine::ui {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Decodes the character at `i` without moving it; `len` gets its byte length.
char32_t peek(std::string_view s, size_t i, size_t& len) {
  size_t j = i;
  char32_t cp = nextCodePoint(s, j);
  len = j - i;
  return cp;
}

}  // namespace

bool breaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

LineFit fitLine(std::string_view text, float room, bool lineEmpty, const MeasureFn& measure) {
  auto fits = [&](size_t end) { return measure(text.substr(0, end)) <= room + 1e-3f; };
  LineFit best;  // the last break point known to fit
  bool haveBest = false;
  size_t i = 0;
  // Cuts the word (or character) at `start` where it stops fitting.
  auto cutInside = [&](size_t start) {
    if (haveBest) return best;
    if (!lineEmpty) return LineFit{};
    size_t end = start, len = 0;
    while (end < text.size()) {
      peek(text, end, len);
      if (!fits(end + len)) break;
      end += len;
    }
    if (end == start) {  // not even one character fits: take one anyway
      peek(text, start, len);
      end = start + len;
    }
    return LineFit{end, end, false};
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      size_t consume = i + 1;
      if (c == '\r' && consume < text.size() && text[consume] == '\n') ++consume;
      else if (c == '\n' && consume < text.size() && text[consume] == '\r') ++consume;
      return LineFit{i, consume, true};
    }
    if (isBlank(c)) {
      size_t j = i;
      while (j < text.size() && isBlank(text[j])) ++j;
      // A break opportunity. Blanks at the start of an empty line belong to
      // the text; behind other items they may end the line.
      if (i > 0 || !lineEmpty) {
        best = {i, j, false};
        haveBest = true;
      }
      i = j;
      continue;
    }
    size_t len = 0;
    char32_t cp = peek(text, i, len);
    if (breaksAnywhere(cp)) {
      if (!fits(i + len)) return haveBest ? best : cutInside(i);
      i += len;
      best = {i, i, false};
      haveBest = true;
      continue;
    }
    // A word: up to the next blank, line feed or break-anywhere character.
    size_t j = i;
    while (j < text.size()) {
      char d = text[j];
      if (isBlank(d) || d == '\n' || d == '\r') break;
      size_t l2 = 0;
      char32_t c2 = peek(text, j, l2);
      if (breaksAnywhere(c2)) break;
      j += l2;
    }
    if (!fits(j)) return haveBest ? best : cutInside(i);
    i = j;
    best = {i, i, false};
    haveBest = true;
  }
  return LineFit{text.size(), text.size(), false};
}

std::vector<std::string> wrapText(std::string_view text, float maxWidth, const MeasureFn& measure) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t pos = 0;
  bool endedWithBreak = false;
  while (pos < text.size()) {
    std::string_view rest = text.substr(pos);
    LineFit f;
    if (maxWidth <= 0) {
      f = fitLine(rest, 1e30f, true, [](std::string_view) { return 0.0f; });
    } else {
      f = fitLine(rest, maxWidth, true, measure);
    }
    if (f.consume == 0) break;  // cannot happen on an empty line; guards the loop
    lines.emplace_back(rest.substr(0, f.take));
    pos += f.consume;
    endedWithBreak = f.hardBreak;
  }
  if (endedWithBreak) lines.emplace_back();
  return lines;
}

size_t countCodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) nextCodePoint(s, i);
  return n;
}

std::string_view firstCodePoints(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) nextCodePoint(s, i);
  return s.substr(0, i);
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace orv::engine::ui
