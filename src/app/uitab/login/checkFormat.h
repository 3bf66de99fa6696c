#pragma once
// The account-name tests of the login forms. All lengths are in bytes.
#include <string_view>

namespace orv::app::checkFormat {

// An e-mail address as the user centre takes it: at least 6 bytes; a local
// part of ASCII letters, digits and underscores before the first "@"; a
// domain that neither begins nor ends with a dot, holds no "..", no further
// "@" and 1 to 3 dots.
bool isRightEmail(std::string_view text);

// A text that reads as a number: decimal with optional sign, fraction and
// exponent, or hexadecimal after "0x"; blanks around it allowed. inf and nan
// are no numbers.
bool isNumberText(std::string_view text);

// What the login takes as an account name: an e-mail address or a number.
inline bool isAccountName(std::string_view text) { return isRightEmail(text) || isNumberText(text); }

}  // namespace orv::app::checkFormat
