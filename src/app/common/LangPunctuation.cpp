/*
 * Rewrites full-width and CJK marks as Latin ones in one pass over the UTF-8 bytes.
 * shownPunctuation reads the build language on each call and hands English text to
 * latinPunctuation, which returns early when a quick byte scan finds no candidate and otherwise
 * tries kMarks at each position. The Space rule of the matched mark decides whether a blank is put
 * between it and its neighbour.
 */
#include "app/common/LangPunctuation.h"

#include <array>
#include <utility>

#include "app/config/BuildConfig.h"

namespace orv::app {
namespace {

enum class Space { None, After, Before };

struct Mark {
  std::string_view from;
  std::string_view to;
  Space space;
};

// Each `from` must begin with a byte pair that mayHoldMarks knows, or a text holding just that
// mark is returned unchanged.
constexpr std::array<Mark, 21> kMarks{{
    {"：", ":", Space::After},    {"，", ",", Space::After},   {"、", ",", Space::After}, {"。", ".", Space::After},
    {"？", "?", Space::After},    {"！", "!", Space::After},   {"；", ";", Space::After}, {"（", "(", Space::Before},
    {"）", ")", Space::After},     {"【", "[", Space::Before},  {"】", "]", Space::After},  {"《", "\"", Space::Before},
    {"》", "\"", Space::None},    {"「", "\"", Space::Before}, {"」", "\"", Space::None}, {"［", "[", Space::Before},
    {"］", "]", Space::After},     {"～", "~", Space::None},    {"％", "%", Space::None},  {"＋", "+", Space::None},
    {"\u3000", " ", Space::None},
}};

bool wordChar(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// An opening bracket needs no blank before it after these.
bool opensOrBlank(char c) { return c == ' ' || c == '(' || c == '[' || c == '"' || c == '\n'; }

// Full-width forms start with EF BC or EF BD, CJK marks with E3 80.
bool mayHoldMarks(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]), n = static_cast<unsigned char>(text[i + 1]);
    if ((b == 0xEF && (n == 0xBC || n == 0xBD)) || (b == 0xE3 && n == 0x80)) return true;
  }
  return false;
}

}  // namespace

std::string latinPunctuation(std::string_view text) {
  if (!mayHoldMarks(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Mark* hit = nullptr;
    for (const Mark& m : kMarks)
      if (text.compare(i, m.from.size(), m.from) == 0) {
        hit = &m;
        break;
      }
    if (!hit) {
      // Copying byte by byte is enough: a UTF-8 lead byte never occurs inside another character,
      // so no mark can match in the middle of one.
      out += text[i++];
      continue;
    }
    i += hit->from.size();
    if (hit->space == Space::Before && !out.empty() && !opensOrBlank(out.back())) out += ' ';
    out += hit->to;
    // "A：5" becomes "A: 5", while "A：" at the end of a text gets no blank.
    if (hit->space == Space::After && i < text.size() && wordChar(static_cast<unsigned char>(text[i]))) out += ' ';
  }
  return out;
}

std::string shownPunctuation(const std::string& text) {
  return config().ORVANE_LANGUAGE == "en" ? latinPunctuation(text) : text;
}

}  // namespace orv::app
