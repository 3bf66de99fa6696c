#pragma once
// Checks names and types of a parsed formula and lowers it to a Program.
#include <optional>
#include <string_view>

#include "app/props/formula/Ast.h"
#include "app/props/formula/Formula.h"
#include "app/props/formula/Program.h"

namespace orv::app::props::formula {

struct CompileOutput {
  Program program;
  std::optional<FormulaError> error;
};

CompileOutput compileAst(const Ast& ast, std::string_view text, const FormulaSignature& signature);

}  // namespace orv::app::props::formula
