#pragma once
// Base64 with two alphabets: the standard one of RFC 4648 ("+" and "/", "="
// padding), and the form alphabet, which writes value 62 as "#" so that the
// text can travel in an HTTP form value; "/" and "=" stay. Each decoder
// accepts only its own symbols.
#include <optional>
#include <string>
#include <string_view>

namespace orv::app::WmBase64 {

// Any bytes in, padded text out, without line breaks.
std::string encode(std::string_view bytes, bool form = false);

// The bytes of a padded text; nothing (and a log line) for a length that is
// not a multiple of 4, a symbol outside the alphabet, padding anywhere but at
// the end of the last group, or a padded last group whose unused bits are not
// zero (only the one spelling an encoder writes is taken). The empty text
// gives the empty bytes.
std::optional<std::string> decode(std::string_view text, bool form = false);

}  // namespace orv::app::WmBase64
