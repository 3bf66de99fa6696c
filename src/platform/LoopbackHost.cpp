/*
 * Works on the text of an address alone, with no name lookup. httpsHostOf cuts the host out of an
 * https address, and isLoopbackHost also accepts the bracketed IPv6 form that it returns, so the
 * result of one can go straight into the other. Input that does not match in full is refused
 * rather than repaired.
 */
#include "platform/LoopbackHost.h"

#include <cctype>

namespace orv::platform {
namespace {

// Needs exactly four decimal parts with nothing after them, so "127.1" and "127.0.0.1.5" both
// fail. `first` may already be set when the result is false, so test the result before using it.
bool dottedOctets(std::string_view s, int& first) {
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    int value = 0, digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
      value = value * 10 + (s[i] - '0');
      // `digits` does not count the current digit yet, so a fourth digit fails here, even in
      // "0127".
      if (digits >= 3 || value > 255) return false;
    }
    if (digits == 0) return false;
    if (parts == 0) first = value;
    ++parts;
    if (parts < 4) {
      if (i >= s.size() || s[i] != '.') return false;
      ++i;
    }
  }
  return i == s.size();
}

}  // namespace

bool isLoopbackHost(std::string_view host) {
  if (host == "[::1]" || host == "::1") return true;
  if (host.size() == 9) {
    std::string lower(host);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost") return true;
  }
  int first = -1;
  return dottedOctets(host, first) && first == 127;
}

std::optional<std::string> httpsHostOf(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() < kScheme.size()) return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view host = authority;
  std::string_view port;
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) return std::nullopt;
  }
  if (host.empty() || host == "[]") return std::nullopt;
  if (!port.empty()) {
    // At most five digits keep `value` within 99999, so it cannot overflow before the range check.
    if (port.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
  }
  return std::string(host);
}

}  // namespace orv::platform
