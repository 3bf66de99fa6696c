/*
 * Decides from the bytes alone, without converting anything, whether a login text has the shape of
 * an e-mail address or of a number. Both tests keep no state, and the header joins them into the
 * account-name test. A number's size is not looked at, so a long row of digits passes too.
 */
#include "app/uitab/login/checkFormat.h"

#include <cctype>

namespace orv::app::checkFormat {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

bool isRightEmail(std::string_view text) {
  if (text.size() < 6) return false;
  size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  // Bytes above 127 are refused separately, because isalnum may accept them under some locales.
  for (char c : text.substr(0, at))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_') || static_cast<unsigned char>(c) > 127) return false;
  std::string_view domain = text.substr(at + 1);
  if (domain.empty() || domain.front() == '.' || domain.back() == '.') return false;
  if (domain.find("..") != std::string_view::npos || domain.find('@') != std::string_view::npos) return false;
  size_t dots = 0;
  for (char c : domain) dots += c == '.';
  return dots >= 1 && dots <= 3;
}

bool isNumberText(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Needs a byte after the "0x": a bare "0x" goes to the decimal scan instead, which stops at the
  // "x" and fails the end check.
  if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    i += 2;
    size_t digits = 0;
    for (; i < s.size() && isHex(s[i]); ++i) ++digits;
    return digits > 0 && i == s.size();
  }
  size_t mantissa = 0;
  for (; i < s.size() && isDigit(s[i]); ++i) ++mantissa;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && isDigit(s[i]); ++i) ++mantissa;
  // Digits before and after the dot count together, so "5." and ".5" pass while "." does not.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  return i == s.size();
}

}  // namespace orv::app::checkFormat
