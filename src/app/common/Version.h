#pragma once
// A client version ("1.23"): the shipped package's, an installed update's,
// the user centre's current one. Held as whole thousandths, so it compares
// exactly and prints without binary-fraction surprises.
//
// Read from a decimal text ("1", "1.2", "1.230", blanks around it allowed)
// or a JSON number (1 or 1.23); a negative value, more than three decimals,
// inf, nan, an exponent too large to hold and any text that is not a plain
// number are refused with one log line that names where the value came from.
//
// Written two ways: label() with three decimals ("1.230") for the version
// label and the update address, and plain() as the shortest decimal
// ("1.23", "1") for the version file and the user-centre requests.
//
// Header only: the build settings (which hold the shipped version) and the
// client both read it.
#include <compare>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/Log.h"

namespace orv::app {

class Version {
 public:
  // Far above any real version; keeps every product below int64.
  static constexpr int64_t kMaxThousandths = int64_t{1'000'000'000'000};

  constexpr Version() = default;
  static constexpr Version fromThousandths(int64_t t) { return Version(t); }
  // A whole version number (1 is "1.000").
  static constexpr Version whole(int64_t n) { return Version(n * 1000); }

  // `where` names the source in the refusal's log line.
  static std::optional<Version> parse(std::string_view text, std::string_view where);
  static std::optional<Version> fromJson(const nlohmann::json& value, std::string_view where);

  constexpr int64_t thousandths() const { return t_; }
  // "1.230".
  std::string label() const;
  // "1.23", "1", "0.005".
  std::string plain() const;
  // The JSON number of the version: a whole number when it is one.
  nlohmann::json toJson() const;

  friend constexpr auto operator<=>(Version, Version) = default;

 private:
  constexpr explicit Version(int64_t t) : t_(t) {}
  static std::optional<Version> refused(std::string_view where, const char* why) {
    logError("%.*s: a version %s is refused", static_cast<int>(where.size()), where.data(), why);
    return std::nullopt;
  }
  int64_t t_ = 0;
};

// ---- implementation ----

inline std::optional<Version> Version::parse(std::string_view text, std::string_view where) {
  auto refuse = [&](const char* why) { return refused(where, why); };
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return refuse("that is empty");
  size_t i = 0;
  if (text[i] == '-') return refuse("below 0");
  if (text[i] == '+') ++i;
  int64_t whole = 0;
  int wholeDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > kMaxThousandths) return refuse("that large");
  }
  int64_t fraction = 0;
  int fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
      // Trailing zeros past the third place change nothing ("1.2300").
      if (fractionDigits >= 3) {
        if (text[i] != '0') return refuse("with more than three decimals");
        continue;
      }
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  if (wholeDigits == 0 && fractionDigits == 0) return refuse("that is not a number");
  for (int d = fractionDigits; d < 3; ++d) fraction *= 10;
  int64_t t = whole * 1000 + fraction;
  // An exponent, as JSON writers give very small or large numbers ("1e-3").
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int exponent = 0;
    int expDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits)
      if ((exponent = exponent * 10 + (text[i] - '0')) > 30) return refuse("that large or small");
    if (expDigits == 0) return refuse("that is not a number");
    for (int k = 0; k < exponent; ++k) {
      if (negative) {
        if (t % 10 != 0) return refuse("with more than three decimals");
        t /= 10;
      } else if ((t *= 10) > kMaxThousandths) {
        return refuse("that large");
      }
    }
  }
  if (i != text.size()) return refuse("that is not a number");
  if (t > kMaxThousandths) return refuse("that large");
  return Version(t);
}

inline std::optional<Version> Version::fromJson(const nlohmann::json& value, std::string_view where) {
  if (value.is_string()) return parse(value.get_ref<const std::string&>(), where);
  if (value.is_number_unsigned()) {
    uint64_t n = value.get<uint64_t>();
    if (n > uint64_t(kMaxThousandths / 1000)) return refused(where, "that large");
    return whole(static_cast<int64_t>(n));
  }
  if (value.is_number_integer()) {
    int64_t n = value.get<int64_t>();
    if (n < 0) return refused(where, "below 0");
    if (n > kMaxThousandths / 1000) return refused(where, "that large");
    return whole(n);
  }
  if (value.is_number_float()) {
    // The writer's shortest text of the double is the decimal the sender
    // wrote (1.23 stays "1.23"); inf and nan are written as null.
    return parse(value.dump(), where);
  }
  return refused(where, "that is not a number");
}

inline std::string Version::label() const {
  std::string frac = std::to_string(t_ % 1000);
  return std::to_string(t_ / 1000) + "." + std::string(3 - frac.size(), '0') + frac;
}

inline std::string Version::plain() const {
  std::string s = label();
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

inline nlohmann::json Version::toJson() const {
  if (t_ % 1000 == 0) return t_ / 1000;
  return static_cast<double>(t_) / 1000.0;
}

}  // namespace orv::app
