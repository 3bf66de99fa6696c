#pragma once
// The placeholders of level descriptions: a small arithmetic expression
// between braces over an attack A and the described skill's values V and V2,
// such as "{A*1.5 + V}". A placeholder is read by its own grammar, never run
// as code, and evaluated exactly over decimal fractions, so that 330 * 1.1 +
// 137 is 500, not 501; its result is the ceiling, written whole.
//
//   expression = term {("+" | "-") term}
//   term       = factor {("*" | "/") factor}
//   factor     = number | "A" | "V2" | "V" | "(" expression ")" | "-" factor
//   number     = digits ["." digits]
//
// Blanks between tokens are skipped; "V2" is one name, never V followed by 2.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app::props {

// Longest placeholder text read, and deepest nesting of brackets and signs.
inline constexpr std::size_t kMaxPlaceholderBytes = 256;
inline constexpr int kMaxPlaceholderDepth = 32;

// What the names stand for; each is taken as the decimal it is written as
// with 14 significant digits.
struct PlaceholderNames {
  double A = 0;
  double V = 0;
  double V2 = 0;
};

struct PlaceholderResult {
  std::optional<std::string> value;  // the ceiling of the exact value, whole
  std::string fault;                 // why there is no value
};

PlaceholderResult evaluatePlaceholder(std::string_view text, const PlaceholderNames& names);

// The grammar alone (no arithmetic faults): an empty text when `text` is one
// expression, else what is wrong with it.
std::string placeholderSyntaxFault(std::string_view text);

// One stretch of a description text cut at its braces.
struct DescriptionPiece {
  enum class Kind {
    Plain,        // text shown as it is
    Placeholder,  // the text between "{" and the next "}"
    Broken,       // a "{" without its "}", or a stray "}": shown without braces
  };
  Kind kind = Kind::Plain;
  std::string text;
};

// Cuts a text at its braces, left to right: plain pieces and placeholders
// alternate, beginning and ending with a plain piece, which is empty where a
// placeholder stands at an end (an empty text is one empty plain piece).
std::vector<DescriptionPiece> splitPlaceholders(std::string_view text);

}  // namespace orv::app::props
