/*
 * Reads an icon entry in one pass from left to right into a JSON object, and gives nothing at the
 * first part that doesn't fit. The scanner's position only moves forward: record() walks the
 * pairs, and value() chooses between text and number by the next character.
 */
#include "app/models/activity/IconShow.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace orv::app {

namespace {

constexpr std::array<std::string_view, 4> kIconFields{"ID", "Param1", "Param2", "UseIconType"};

class IconShowScanner {
 public:
  explicit IconShowScanner(std::string_view text) : s_(text) {}

  std::optional<nlohmann::json> record() {
    blanks();
    if (!take('{')) return std::nullopt;
    nlohmann::json out = nlohmann::json::object();
    blanks();
    while (!at('}')) {
      std::string name;
      if (!identifier(name)) return std::nullopt;
      if (!known(name) || out.contains(name)) return std::nullopt;
      blanks();
      if (!take('=')) return std::nullopt;
      blanks();
      nlohmann::json v;
      if (!value(v)) return std::nullopt;
      out[name] = std::move(v);
      blanks();
      // Going back to the loop test lets the closing brace follow a separator, so {ID = 3,} is
      // taken, while {ID = 3,,} fails because no name starts at the second comma.
      if (at(',') || at(';')) {
        ++p_;
        blanks();
        continue;
      }
      if (!at('}')) return std::nullopt;
    }
    ++p_;
    blanks();
    if (p_ != s_.size() || !out.contains("ID")) return std::nullopt;
    return out;
  }

 private:
  bool at(char c) const { return p_ < s_.size() && s_[p_] == c; }
  bool take(char c) {
    if (!at(c)) return false;
    ++p_;
    return true;
  }
  void blanks() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\r' || s_[p_] == '\n')) ++p_;
  }
  static bool known(const std::string& name) {
    for (auto f : kIconFields)
      if (name == f) return true;
    return false;
  }
  bool identifier(std::string& out) {
    const size_t b = p_;
    while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_')) ++p_;
    // A name needs at least one character and must not begin with a digit.
    if (p_ == b || std::isdigit(static_cast<unsigned char>(s_[b]))) return false;
    out.assign(s_.substr(b, p_ - b));
    return true;
  }
  bool value(nlohmann::json& out) {
    if (at('"') || at('\'')) return text(out);
    return number(out);
  }
  bool text(nlohmann::json& out) {
    // There are no escapes: a backslash is an ordinary character, and the other kind of quote may
    // stand inside the text.
    const char q = s_[p_++];
    std::string t;
    while (p_ < s_.size() && s_[p_] != q) {
      if (s_[p_] == '\n') return false;
      t.push_back(s_[p_++]);
    }
    if (!take(q)) return false;
    out = std::move(t);
    return true;
  }
  bool number(nlohmann::json& out) {
    const size_t b = p_;
    if (at('+') || at('-')) ++p_;
    size_t digits = 0;
    while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_, ++digits;
    bool decimal = false;
    if (at('.')) {
      decimal = true;
      ++p_;
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_, ++digits;
    }
    // Digits on both sides of the point are counted together, so .5 and 5. are numbers but a lone
    // sign or point is not.
    if (digits == 0) return false;
    std::string n(s_.substr(b, p_ - b));
    // std::from_chars accepts a leading minus but no plus.
    if (n[0] == '+') n.erase(0, 1);
    if (!decimal) {
      int64_t v = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      // A whole number too large for int64_t is refused, not turned into a decimal.
      if (ec != std::errc() || end != n.data() + n.size()) return false;
      out = v;
      return true;
    }
    double d = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), d);
    if (ec != std::errc() || end != n.data() + n.size() || !std::isfinite(d)) return false;
    out = d;
    return true;
  }

  std::string_view s_;
  size_t p_ = 0;
};

}  // namespace

std::optional<nlohmann::json> parseIconShow(std::string_view text) {
  if (text.empty() || text.size() > kMaxIconShowChars) return std::nullopt;
  return IconShowScanner(text).record();
}

}  // namespace orv::app
