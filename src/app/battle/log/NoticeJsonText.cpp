#include "app/battle/log/NoticeJsonText.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "app/battle/log/BattleLog.h"
#include "app/battle/log/JsonCheck.h"
#include "platform/CJson.h"

namespace orv::app::battle {
namespace {

// Writes JSON text, or (Quoted) the same text already quoted for the battle
// log: every double quote and backslash of the JSON preceded by a backslash,
// so the log needs no second pass over it.
template <bool Quoted>
class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}
  bool ok() const { return ok_; }

  template <class T>
  void operator()(const char* key, const T& v) {
    out_ += first_ ? '{' : ',';
    first_ = false;
    quote();
    out_ += key;  // the field names are plain ASCII
    quote();
    out_ += ':';
    value(v);
  }
  // An absent field is left out.
  template <class T>
  void operator()(const char* key, const std::optional<T>& v) {
    if (v) (*this)(key, *v);
  }
  void close() { out_ += first_ ? "{}" : "}"; }

 private:
  void quote() { out_.append(Quoted ? "\\\"" : "\"", Quoted ? 2 : 1); }
  // One character of an escape sequence: a backslash.
  void backslash() { out_.append(Quoted ? "\\\\" : "\\", Quoted ? 2 : 1); }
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
    if (!isValidUtf8(s)) {
      ok_ = false;
      return;
    }
    quote();
    for (char ch : s) {
      const auto c = static_cast<unsigned char>(ch);
      const char* esc = nullptr;
      switch (ch) {
        case '"': backslash(); quote(); continue;
        case '\\': backslash(); backslash(); continue;
        case '\n': esc = "n"; break;
        case '\r': esc = "r"; break;
        case '\t': esc = "t"; break;
        case '\b': esc = "b"; break;
        case '\f': esc = "f"; break;
        default: break;
      }
      if (esc) {
        backslash();
        out_ += esc;
      } else if (c < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        backslash();
        out_ += "u00";
        out_ += kHex[c >> 4];
        out_ += kHex[c & 0xF];
      } else {
        out_ += ch;
      }
    }
    quote();
  }
  void value(const BPos& p) {
    out_ += '{';
    quote();
    out_ += 'x';
    quote();
    out_ += ':';
    value(p.x);
    out_ += ',';
    quote();
    out_ += 'y';
    quote();
    out_ += ':';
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
  void value(const ParamsRecord& p) {
    if (p.record) value(*p.record);
    else out_ += "{}";
  }
  // The keys in the order the JSON writer keeps a record's (sorted).
  void value(const OnceEffectReport& r) {
    if (!r.hp) {
      out_ += "{}";
      return;
    }
    TextWriter inner(out_);
    inner("Crit", r.hp->Crit);
    inner("CurHP", r.hp->CurHP);
    inner("EffectValue", r.hp->EffectValue);
    inner("MaxHP", r.hp->MaxHP);
    inner.close();
    if (!inner.ok()) ok_ = false;
  }
  // Free-form records (effect parameters, a unit record) are rare: the JSON
  // writer takes them, with its own checks.
  void value(const MsgData& v) {
    auto text = CJson::encode(v);
    if (!text) ok_ = false;
    else if (Quoted) appendQuotedInner(out_, *text);
    else out_ += *text;
  }
  void value(const UnitBattleData& u) { value(toJson(u)); }

  std::string& out_;
  bool first_ = true;
  bool ok_ = true;
};

}  // namespace

bool appendNoticeJson(const BNotice& n, std::string& out) {
  TextWriter<false> w(out);
  visitFields(w, n);
  w.close();
  return w.ok();
}

bool appendQuotedNoticeJson(const BNotice& n, std::string& out) {
  out += '"';
  TextWriter<true> w(out);
  visitFields(w, n);
  w.close();
  out += '"';
  return w.ok();
}

}  // namespace orv::app::battle
