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

}  // namespace orv::app::props
