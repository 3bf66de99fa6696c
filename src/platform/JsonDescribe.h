#pragma once
// A short text naming a JSON value for error messages: the start of its
// compact form, cut with "..." past a bound. It walks the value with a stack
// of its own, so a hostile value nested a million deep costs no more than a
// flat one (the library's dump() recurses once per level).
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace orv {

// At most maxChars characters of the value's compact JSON text (invalid UTF-8
// replaced, never cut inside a character), followed by "..." when there is more.
std::string describeJson(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace orv
