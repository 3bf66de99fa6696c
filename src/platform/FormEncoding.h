#pragma once
// application/x-www-form-urlencoded bodies. Values such as Base64 text with
// "#", "+" or "/" must reach the server byte for byte, so everything but the
// unreserved characters is percent-encoded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::platform {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ (upper-case hex).
std::string urlEncode(std::string_view text);

// "name=value&name=value" in the given order.
std::string encodeForm(const FormFields& fields);

}  // namespace orv::platform
