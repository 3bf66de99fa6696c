#include "app/common/StringM.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/config/BuildConfig.h"

namespace orv::app::StringM {
namespace {

// Groups the digits of a plain decimal text ("-1234567.25") by three from the
// right of its whole part.
std::string groupDigits(std::string_view plain) {
  size_t sign = !plain.empty() && plain[0] == '-' ? 1 : 0;
  size_t dot = plain.find('.');
  size_t wholeEnd = dot == std::string_view::npos ? plain.size() : dot;
  std::string out(plain.substr(0, sign));
  size_t digits = wholeEnd - sign;
  for (size_t k = 0; k < digits; ++k) {
    if (k > 0 && (digits - k) % 3 == 0) out += ',';
    out += plain[sign + k];
  }
  out.append(plain.substr(wholeEnd));
  return out;
}

bool chineseBuild() { return config().ORVANE_LANGUAGE == "cn"; }

// Whole numbers stay in integer arithmetic so that no digit is lost.
template <typename Int>
std::string shortenWhole(Int n) {
  if (n < Int(1000000)) return groupDigits(std::to_string(n));
  return chineseBuild() ? groupDigits(std::to_string(n / 10000)) + "万" : groupDigits(std::to_string(n / 1000)) + "K";
}

}  // namespace

std::string withThousandsSeparators(int64_t n) { return groupDigits(std::to_string(n)); }

std::string withThousandsSeparators(double n) {
  if (!std::isfinite(n)) return std::to_string(n);
  char buf[400];
  // Shortest fixed-point text that reads back as n.
  auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
  return groupDigits(std::string_view(buf, size_t(res.ptr - buf)));
}

std::string to_ten_thousand(int64_t n) { return shortenWhole(n); }

std::string to_ten_thousand(double n) {
  if (!(n >= 1000000)) return withThousandsSeparators(n);
  return chineseBuild() ? withThousandsSeparators(std::floor(n / 10000)) + "万"
                        : withThousandsSeparators(std::floor(n / 1000)) + "K";
}

std::optional<std::string> to_ten_thousand(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return shortenWhole(value.get<uint64_t>());
  if (value.is_number_integer()) return shortenWhole(value.get<int64_t>());
  if (value.is_number_float()) return to_ten_thousand(value.get<double>());
  return std::nullopt;
}

}  // namespace orv::app::StringM
