#pragma once
// What the crawl types into a field that takes the keyboard, besides the
// first word it types as any player would: nothing, the longest text the
// field's limit allows, one character past that limit, and a text in the
// other build's language (a player may type either, and a name may come
// from a friend in the other). The field must keep at most its limit and
// show what it holds inside its box.
#include <cstddef>
#include <string>
#include <vector>

namespace orv::crawl {

struct FieldText {
  std::string name;  // how the report names it ("empty", "longest", ...)
  std::string text;
};

// A field without a limit of its own (0) is given a line this long: longer
// than any name or code the game asks for, as a player who pastes might.
inline constexpr size_t kUnlimitedFieldText = 64;

// The texts for a field of `limit` characters (0: none) in the build of
// `language` ("en" or "cn").
std::vector<FieldText> fieldTexts(size_t limit, const std::string& language);

}  // namespace orv::crawl
