/*
 * Decides whether a text is one JSON object, or just well-formed UTF-8, without building a value
 * from it. Checker's methods share the cursor i_: each tests what stands there, moves past it on
 * success and returns false at a fault. A failed word leaves the cursor in place, so value can try
 * several literals in turn. Every other false is passed straight up and ends the check.
 */
#include "app/battle/log/JsonCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace orv::app::battle {
namespace {

// The length of the UTF-8 sequence at s[i], or 0 when it is not well formed.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t len = 0;
  uint32_t cp = 0;
  // The lead byte gives the length and the top bits of the code point. For C3 A9, cp starts as 3,
  // and the second byte makes it 3 * 64 + 0x29 = 0xE9.
  if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
  else return 0;
  // Tested before the loop, which would otherwise read past the view when the text ends inside a
  // sequence.
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Each length has a smallest code point, so a longer spelling is refused: C0 80 decodes to 0,
  // which is below 0x80.
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

class Checker {
 public:
  Checker(std::string_view t, std::size_t maxDepth) : t_(t), maxDepth_(maxDepth) {}

  bool record() {
    ws();
    if (at() != '{') return false;
    if (!value()) return false;
    ws();
    // Only white space may follow the object. "{} {}" stops at the second brace and is refused.
    return i_ == t_.size();
  }

 private:
  // Past the end this gives NUL, which matches no token, so callers can compare without a bounds
  // test.
  char at() const { return i_ < t_.size() ? t_[i_] : '\0'; }
  bool end() const { return i_ >= t_.size(); }
  void ws() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  // At the very end substr gives an empty view, which equals no word; it would throw only for a
  // start beyond the end.
  bool word(std::string_view w) {
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  // Values nest through an explicit stack of open containers, so a hostile
  // depth costs no native stack.
  bool value() {
    std::vector<char> open;  // '{' or '['
    for (;;) {
      ws();
      // One value.
      const char c = at();
      if (c == '{' || c == '[') {
        // With maxDepth 1, {"a":1} passes, but in {"a":[]} the bracket meets a stack of size 1 and
        // is refused.
        if (open.size() >= maxDepth_) return false;
        open.push_back(c);
        ++i_;
        ws();
        // An empty container is a finished value, so it goes on to the separator loop instead of
        // expecting a first element.
        if (at() == (c == '{' ? '}' : ']')) {
          ++i_;
          open.pop_back();
        } else {
          if (c == '{' && !key()) return false;
          continue;
        }
      } else if (c == '"') {
        if (!string()) return false;
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        if (!number()) return false;
      } else if (!(word("true") || word("false") || word("null"))) {
        return false;
      }
      // After a value: a separator, or the end of containers.
      for (;;) {
        if (open.empty()) return true;
        ws();
        const char close = open.back() == '{' ? '}' : ']';
        // A comma must be followed by another member or value. {"a":1,} fails in key, and [1,]
        // fails in the next round, where ']' starts no value.
        if (at() == ',') {
          ++i_;
          if (open.back() == '{' && !key()) return false;
          break;
        }
        if (at() != close) return false;
        ++i_;
        // The closed container is itself a value of the one around it, so the loop goes on to look
        // for that one's comma or bracket.
        open.pop_back();
      }
    }
  }
  // A member name and its colon.
  bool key() {
    ws();
    if (at() != '"' || !string()) return false;
    ws();
    if (at() != ':') return false;
    ++i_;
    return true;
  }
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool unicodeEscape(uint32_t& cp) {  // after "\u"
    if (i_ + 4 > t_.size()) return false;
    cp = 0;
    for (int k = 0; k < 4; ++k) {
      const int h = hex(t_[i_ + static_cast<std::size_t>(k)]);
      if (h < 0) return false;
      cp = cp << 4 | static_cast<uint32_t>(h);
    }
    i_ += 4;
    return true;
  }
  bool string() {
    ++i_;  // the opening quote
    while (!end()) {
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++i_;
        const char e = at();
        ++i_;
        if (e == 'u') {
          uint32_t cp = 0;
          if (!unicodeEscape(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low half alone
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (!word("\\u") || !unicodeEscape(low) || low < 0xDC00 || low > 0xDFFF) return false;
          }
        } else if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' && e != 't') {
          return false;
        }
        continue;
      }
      const std::size_t len = utf8Length(t_, i_);
      if (!len) return false;
      i_ += len;
    }
    return false;
  }
  bool digits() {
    const std::size_t start = i_;
    while (at() >= '0' && at() <= '9') ++i_;
    return i_ > start;
  }
  bool number() {
    const std::size_t start = i_;
    if (at() == '-') ++i_;
    // A leading zero stands alone. In 01 the number ends after 0, and the 1 is then refused where
    // a separator is due.
    if (at() == '0') ++i_;
    else if (!digits()) return false;
    if (at() == '.') {
      ++i_;
      if (!digits()) return false;
    }
    bool exponent = false;
    if (at() == 'e' || at() == 'E') {
      ++i_;
      exponent = true;
      if (at() == '+' || at() == '-') ++i_;
      if (!digits()) return false;
    }
    // Only a number with an exponent or hundreds of digits can leave a
    // double's range; the reader refuses those.
    const std::size_t len = i_ - start;
    // strtod needs terminated text, hence the copy. 1e999 becomes infinity and is refused, while
    // 1e-999 only underflows and passes.
    if (exponent || len > 300) {
      const std::string token(t_.substr(start, len));
      if (!std::isfinite(std::strtod(token.c_str(), nullptr))) return false;
    }
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
  std::size_t maxDepth_;
};

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = utf8Length(text, i);
    if (!len) return false;
    i += len;
  }
  return true;
}

bool isJsonRecordText(std::string_view text, std::size_t maxDepth) { return Checker(text, maxDepth).record(); }

}  // namespace orv::app::battle
