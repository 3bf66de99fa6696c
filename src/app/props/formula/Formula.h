#pragma once
// The formula language of the data tables: statements (`return`, `if`,
// `local`, assignment) over numbers, truth values and lists, with the
// functions floor, ceil, min, max and rand. A text is compiled once, against
// the argument names its column defines; the compiled form evaluates without
// allocating. A formula reads only its arguments and locals.
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/formula/FormulaError.h"
#include "app/props/formula/FormulaResult.h"
#include "app/props/formula/Program.h"

namespace orv::app::props {

enum class ResultKind : uint8_t { Number, Truth, Any };

// What a formula column promises: its argument names in call order, how many
// values a `return` may give and of which kind.
struct FormulaSignature {
  std::vector<std::string> args;
  int maxResults = 1;
  ResultKind results = ResultKind::Number;

  static FormulaSignature oneArg(std::string name) { return FormulaSignature{{std::move(name)}, 1, ResultKind::Number}; }
  bool operator==(const FormulaSignature&) const = default;
};

class Formula;
using FormulaPtr = std::shared_ptr<const Formula>;

struct CompiledFormula {
  FormulaPtr formula;  // null when the text does not compile
  std::optional<FormulaError> error;
};

class Formula {
 public:
  static CompiledFormula compile(std::string_view text, const FormulaSignature& signature);

  // Arguments in the order of the signature; a wrong count gives a fault.
  FormulaResult run(std::span<const double> args) const { return program_.run(args); }
  FormulaResult run(std::initializer_list<double> args) const {
    return program_.run(std::span<const double>(args.begin(), args.size()));
  }
  FormulaResult run1(double arg) const { return program_.run(std::span<const double>(&arg, 1)); }

  const std::string& text() const { return text_; }
  // The compiled form (tests run its general path beside the straight line).
  const formula::Program& program() const { return program_; }
  const FormulaSignature& signature() const { return signature_; }

 private:
  Formula(std::string text, FormulaSignature sig, formula::Program program)
      : text_(std::move(text)), signature_(std::move(sig)), program_(std::move(program)) {}
  std::string text_;
  FormulaSignature signature_;
  formula::Program program_;
};

// Parses and runs a text with one named argument; the number it returns, or
// nothing when it does not compile, returns no value or returns no number.
std::optional<double> evaluateFormula(std::string_view text, std::string_view argName, double value);

// True for a name a formula argument may take (not a keyword or a function).
bool isValidArgumentName(std::string_view name);

}  // namespace orv::app::props
