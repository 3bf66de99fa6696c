#pragma once
// Parses a formula text into its syntax tree, enforcing the size and nesting
// bounds. Names are not resolved here (the compiler does that).
#include <optional>
#include <string_view>

#include "app/props/formula/Ast.h"
#include "app/props/formula/FormulaError.h"

namespace orv::app::props::formula {

struct ParseResult {
  Ast ast;
  std::optional<FormulaError> error;
};

// The tree keeps views into `text`, which must outlive it.
ParseResult parse(std::string_view text);

}  // namespace orv::app::props::formula
