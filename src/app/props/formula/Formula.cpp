/*
 * Turns a formula's text into a shared, immutable Formula: the signature is checked first, then
 * the text is parsed and the tree lowered to a Program. The first stage to fail ends the work, so
 * a result holds either a formula or an error.
 */
#include "app/props/formula/Formula.h"

#include "app/props/formula/Compiler.h"
#include "app/props/formula/FormulaLimits.h"
#include "app/props/formula/Parser.h"

namespace orv::app::props {
namespace {

// The first twelve words must match the lexer's keyword table. The function names are plain names
// to the lexer, so they have to be listed here as well.
constexpr std::string_view kReserved[] = {
    "return", "if", "then", "elseif", "else", "end", "local", "and", "or", "not", "true", "false",
    "floor",  "ceil", "min", "max", "rand",
};

}  // namespace

bool isValidArgumentName(std::string_view name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  for (auto r : kReserved)
    if (r == name) return false;
  return true;
}

CompiledFormula Formula::compile(std::string_view text, const FormulaSignature& signature) {
  CompiledFormula out;
  // A signature error has no place in the text, so it is reported at offset 0.
  auto signatureError = [&](std::string msg) {
    out.error = makeFormulaError(text, 0, std::move(msg));
    return out;
  };
  if (signature.args.size() > static_cast<size_t>(kMaxFormulaArgs))
    return signatureError("too many arguments");
  if (signature.maxResults < 1 || signature.maxResults > kMaxFormulaResults)
    return signatureError("a formula returns one or two values");
  for (size_t i = 0; i < signature.args.size(); ++i) {
    if (!isValidArgumentName(signature.args[i])) return signatureError("bad argument name '" + signature.args[i] + "'");
    for (size_t j = 0; j < i; ++j)
      if (signature.args[j] == signature.args[i]) return signatureError("argument '" + signature.args[i] + "' twice");
  }

  formula::ParseResult parsed = formula::parse(text);
  if (parsed.error) {
    out.error = std::move(parsed.error);
    return out;
  }
  formula::CompileOutput compiled = formula::compileAst(parsed.ast, text, signature);
  if (compiled.error) {
    out.error = std::move(compiled.error);
    return out;
  }
  // The constructor is private, so std::make_shared could not reach it.
  out.formula = FormulaPtr(new Formula(std::string(text), signature, std::move(compiled.program)));
  return out;
}

// A bad argument name also gives nothing. The text is compiled anew on each call.
std::optional<double> evaluateFormula(std::string_view text, std::string_view argName, double value) {
  CompiledFormula c = Formula::compile(text, FormulaSignature::oneArg(std::string(argName)));
  if (!c.formula) return std::nullopt;
  return c.formula->run1(value).number();
}

}  // namespace orv::app::props
