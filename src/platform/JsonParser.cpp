/*
 * Reads JSON text in one forward pass by recursive descent: value() picks a reader from the first
 * byte, and object() and array() call value() again for what they hold. The readers share one
 * cursor and, on success, leave it just past what they consumed. A false return refuses the whole
 * text and travels straight up to run(), which drops the partly built value, so failing paths
 * restore neither cursor nor depth.
 */
#include "platform/JsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orv {
namespace {

using Json = nlohmann::json;

// Holds pointers into the caller's text, which must outlive it. Good for one run(), since cursor
// and depth are not reset.
class Parser {
 public:
  Parser(std::string_view text, size_t maxDepth)
      : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

  JsonParseResult run() {
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    if (static_cast<size_t>(end_ - p_) >= 3 && std::memcmp(p_, kBom, 3) == 0) p_ += 3;
    Json out;
    // Only enter() sets tooDeep_, so any other false is a syntax fault. With maxDepth 1 the text
    // "[[" is TooDeep, although it is unfinished too, because the second bracket is refused first.
    if (!value(out)) return {std::nullopt, tooDeep_ ? JsonParseFault::TooDeep : JsonParseFault::Invalid};
    skipSpace();
    if (p_ != end_) return {std::nullopt, JsonParseFault::Invalid};
    return {std::move(out), JsonParseFault::None};
  }

 private:
  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool value(Json& out) {
    skipSpace();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out);
      case '[': return array(out);
      case '"': {
        // Made an empty string first, so that string() decodes straight into the value's own
        // storage.
        out = Json::string_t();
        return string(out.get_ref<Json::string_t&>());
      }
      case 't': return literal("true", 4, out, Json(true));
      case 'f': return literal("false", 5, out, Json(false));
      case 'n': return literal("null", 4, out, Json(nullptr));
      default: return number(out);
    }
  }

  bool literal(const char* word, size_t size, Json& out, Json v) {
    if (static_cast<size_t>(end_ - p_) < size || std::memcmp(p_, word, size) != 0) return false;
    p_ += size;
    out = std::move(v);
    return true;
  }

  // Counts a container before its bracket is consumed; the closing bracket takes the count back.
  // value() recurses only through containers, so this also bounds the call depth. A maxDepth of 0
  // still lets plain values through.
  bool enter() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }

  bool object(Json& out) {
    if (!enter()) return false;
    ++p_;
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      --depth_;
      return true;
    }
    std::string key;
    for (;;) {
      skipSpace();
      // Also refuses a trailing comma: in {"a":1,} the loop comes back here and finds the closing
      // brace instead of a quote.
      if (p_ == end_ || *p_ != '"') return false;
      key.clear();
      if (!string(key)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      // Writers mostly send keys in order, so the end is the usual place; a
      // repeated key keeps its last value, as nlohmann's parser does.
      auto at = members.emplace_hint(members.end(), key, nullptr);
      // For a key already present emplace_hint adds nothing and returns the existing entry, so in
      // {"a":1,"a":2} this call overwrites 1 with 2.
      if (!value(at->second)) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      --depth_;
      return true;
    }
  }

  bool array(Json& out) {
    if (!enter()) return false;
    ++p_;
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      --depth_;
      return true;
    }
    for (;;) {
      items.emplace_back();
      // The new element stays put while it is filled, as nested calls write inside it and never
      // add to items. In "[1,]" the element after the comma meets the closing bracket, which
      // number() refuses.
      if (!value(items.back())) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      --depth_;
      return true;
    }
  }

  static bool inRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

  // One UTF-8 sequence after its lead byte (RFC 3629: no overlong forms, no
  // surrogates, nothing above U+10FFFF).
  bool utf8Tail(unsigned char lead, std::string& out) {
    // Only the first byte after the lead has a narrowed range. E0 80 80 is refused because 80 is
    // below A0, while E2 82 AC passes with the general range 80 to BF.
    size_t more = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) more = 1;
    else if (lead == 0xE0) more = 2, lo = 0xA0;
    else if (inRange(lead, 0xE1, 0xEC) || lead == 0xEE || lead == 0xEF) more = 2;
    else if (lead == 0xED) more = 2, hi = 0x9F;
    else if (lead == 0xF0) more = 3, lo = 0x90;
    else if (inRange(lead, 0xF1, 0xF3)) more = 3;
    else if (lead == 0xF4) more = 3, hi = 0x8F;
    else return false;
    if (static_cast<size_t>(end_ - p_) < more) return false;
    for (size_t i = 0; i < more; ++i) {
      const auto c = static_cast<unsigned char>(p_[i]);
      if (!inRange(c, i == 0 ? lo : 0x80, i == 0 ? hi : 0xBF)) return false;
    }
    // The caller has already stepped past the lead byte, so it is appended apart from the bytes
    // still at the cursor.
    out.push_back(static_cast<char>(lead));
    out.append(p_, more);
    p_ += more;
    return true;
  }

  // Reads exactly four digits, highest first: "00e9" makes code 0, 0, 0xE, then 0xE9.
  bool hex4(unsigned& code) {
    if (end_ - p_ < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      code <<= 4;
      if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
      else return false;
    }
    return true;
  }

  // Expects a code point that is no surrogate half; escape() sees to that. 0x20AC takes the
  // three-byte branch and gives E2 82 AC.
  static void appendUtf8(unsigned code, std::string& out) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  bool escape(std::string& out) {
    if (p_ == end_) return false;
    const char c = *p_++;
    switch (c) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
      case 'u': break;
      default: return false;
    }
    unsigned code = 0;
    if (!hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half with no high half before it
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(code, out);
    return true;
  }

  // At the opening quote; appends the decoded text to out.
  bool string(std::string& out) {
    ++p_;
    for (;;) {
      // Plain ASCII is copied a run at a time; only a quote, a backslash, a control character or a
      // byte from 0x80 up ends the run.
      const char* run = p_;
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
        ++p_;
      }
      out.append(run, static_cast<size_t>(p_ - run));
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_++);
      if (c == '"') return true;
      if (c == '\\') {
        if (!escape(out)) return false;
      } else if (c < 0x20) {
        return false;  // control characters must be escaped
      } else if (!utf8Tail(c, out)) {
        return false;
      }
    }
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // Checks the token against JSON's grammar before converting it, because from_chars alone would
  // also take forms such as "1." or "inf". value() sends every unrecognised first byte here, so
  // stray letters are refused here too. In "01" the token ends after the zero, and the caller then
  // refuses the leftover 1.
  bool number(Json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && isDigit(*p_)) ++p_;
    } else {
      return false;
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !isDigit(*p_)) return false;
      while (p_ != end_ && isDigit(*p_)) ++p_;
      integral = false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !isDigit(*p_)) return false;
      while (p_ != end_ && isDigit(*p_)) ++p_;
      integral = false;
    }
    if (integral) {
      // Non-negative integers are unsigned, negative ones signed; either
      // falls back to a float when it does not fit, as nlohmann does.
      if (negative) {
        int64_t v = 0;
        auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out = v;
          return true;
        }
      } else {
        uint64_t v = 0;
        auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out = v;
          return true;
        }
      }
    }
    // Reached by fractions, exponents and integers beyond 64 bits: 1e2 is stored as the double
    // 100, and 18446744073709551616, one above the largest uint64_t, becomes about 1.8e19.
    double d = 0;
    auto r = std::from_chars(start, p_, d);
    if (r.ec == std::errc::result_out_of_range) {
      // Underflow gives the nearest tiny value or zero; only overflow is
      // refused. from_chars reports both alike, so ask strtod which it was.
      const std::string token(start, p_);
      // strtod needs a terminated string, which a string_view does not promise, hence the copy.
      // 1e-999 becomes 0 and is kept; 1e999 becomes infinity and fails the check below.
      d = std::strtod(token.c_str(), nullptr);
    } else if (r.ec != std::errc() || r.ptr != p_) {
      return false;
    }
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
  }

  const char* p_;
  const char* end_;
  size_t maxDepth_;
  // Containers open at the cursor.
  size_t depth_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

JsonParseResult parseJsonText(std::string_view text, size_t maxDepth) { return Parser(text, maxDepth).run(); }

}  // namespace orv
