#include "app/battle/log/NoticeJsonText.h"

#include <charconv>
#include <cmath>

#include "app/battle/BNoticeFields.h"
#include "platform/CJson.h"

namespace orv::app::battle {
namespace {

using notice_fields::EmptyRecord;

// True when `s` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF), as JSON text requires.
bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
    else return false;
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}
  bool ok() const { return ok_; }

  template <class T>
  void operator()(const char* key, const T& v) {
    out_ += first_ ? '{' : ',';
    first_ = false;
    out_ += '"';
    out_ += key;  // the field names are plain ASCII
    out_ += "\":";
    value(v);
  }
  void close() { out_ += first_ ? "{}" : "}"; }

 private:
  template <class Int>
  void integer(Int v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
  }
  void value(int v) { integer(v); }
  void value(int64_t v) { integer(v); }
  void value(bool v) { out_ += v ? "true" : "false"; }
  void value(double v) {
    if (!std::isfinite(v)) {
      ok_ = false;
      return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    // A whole number stays a real number when read back, as the record holds it.
    if (std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)).find_first_of(".e") == std::string_view::npos)
      out_ += ".0";
  }
  void value(std::string_view s) {
    if (!validUtf8(s)) {
      ok_ = false;
      return;
    }
    out_ += '"';
    for (char ch : s) {
      const auto c = static_cast<unsigned char>(ch);
      switch (ch) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        default:
          if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out_ += "\\u00";
            out_ += kHex[c >> 4];
            out_ += kHex[c & 0xF];
          } else {
            out_ += ch;
          }
      }
    }
    out_ += '"';
  }
  void value(const BPos& p) {
    out_ += "{\"x\":";
    value(p.x);
    out_ += ",\"y\":";
    value(p.y);
    out_ += '}';
  }
  void value(const PosList& points) {
    out_ += '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i) out_ += ',';
      value(points[i]);
    }
    out_ += ']';
  }
  void value(const PromptList& prompts) {
    out_ += '[';
    for (uint8_t i = 0; i < prompts.count; ++i) {
      if (i) out_ += ',';
      integer(prompts.ids[i]);
    }
    out_ += ']';
  }
  void value(EmptyRecord) { out_ += "{}"; }
  // Free-form records (effect parameters, a unit record) are rare: the JSON
  // writer takes them, with its own checks.
  void value(const MsgData& v) {
    if (auto text = CJson::encode(v)) out_ += *text;
    else ok_ = false;
  }
  void value(const UnitBattleData& u) { value(toJson(u)); }

  std::string& out_;
  bool first_ = true;
  bool ok_ = true;
};

}  // namespace

bool appendNoticeJson(const BNotice& n, std::string& out) {
  TextWriter w(out);
  notice_fields::visitFields(w, n);
  w.close();
  return w.ok();
}

}  // namespace orv::app::battle
