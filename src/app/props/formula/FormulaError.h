#pragma once
// A formula that does not compile: what is wrong and where in the text.
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::app::props {

struct FormulaError {
  std::string message;
  uint32_t offset = 0;  // byte offset into the text
  uint32_t line = 1;
  uint32_t column = 1;

  // "line 1, column 14: unknown name 'lvl'"
  std::string describe() const;
};

// Fills line and column from the offset.
FormulaError makeFormulaError(std::string_view text, uint32_t offset, std::string message);

// A name in single quotes, for messages. (Built by appending: GCC 12 at -O3
// mistakes "'" + std::string(name) for an overlapping copy and warns.)
inline std::string quotedName(std::string_view name) {
  std::string s;
  s.reserve(name.size() + 2);
  s += '\'';
  s += name;
  s += '\'';
  return s;
}

}  // namespace orv::app::props
