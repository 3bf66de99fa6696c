#include "app/common/Version.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace orv::app {

std::optional<Version> Version::refused(std::string_view where, const char* why) {
  logError("%.*s: a version %s is refused", static_cast<int>(where.size()), where.data(), why);
  return std::nullopt;
}

std::optional<Version> Version::parse(std::string_view text, std::string_view where) {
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

std::string Version::label() const {
  std::string frac = std::to_string(t_ % 1000);
  return std::to_string(t_ / 1000) + "." + std::string(3 - frac.size(), '0') + frac;
}

std::string Version::plain() const {
  std::string s = label();
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::optional<Version> Version::fromJson(const nlohmann::json& value, std::string_view where) {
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

nlohmann::json Version::toJson() const {
  if (t_ % 1000 == 0) return t_ / 1000;
  return static_cast<double>(t_) / 1000.0;
}

}  // namespace orv::app
