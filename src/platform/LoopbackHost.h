#pragma once
// Whether an address names this machine. A certificate authority made on
// this machine for a development server is trusted for such addresses only.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// "localhost", a dotted IPv4 address in 127.0.0.0/8, or "::1" (with or
// without brackets). Case-insensitive for the name.
bool isLoopbackHost(std::string_view host);

// The host of an "https://host[:port][/path]" address; nothing for another
// scheme, user information ("user@host"), an empty host or a port that is not
// a number from 1 to 65535.
std::optional<std::string> httpsHostOf(std::string_view url);

}  // namespace orv::platform
