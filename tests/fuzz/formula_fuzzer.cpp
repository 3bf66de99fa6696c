// libFuzzer entry for the formula language. Each input serves twice:
//  - as a formula text, compiled against a two-argument signature; when it
//    compiles, the program must give exactly what the tree-walking reference
//    evaluator gives, at many argument pairs;
//  - as the choices of the formula generator, whose well-typed formula must
//    compile and agree with the reference in the same way.
// A disagreement prints the formula and the difference and aborts. Built
// only with clang (see tests/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../props/formula_generator.h"
#include "../props/formula_reference.h"
#include "app/props/formula/Formula.h"
#include "base/Runtime.h"

namespace {

using namespace orv::app::props;

const std::vector<std::vector<double>>& argumentPairs() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  static const std::vector<std::vector<double>> pairs = {
      {0, 0},     {1, 7},      {-3.5, 90},   {1e300, -1e300}, {kNaN, 2}, {-0.0, kInf}, {2, 3},
      {5, 5},     {10, 0.5},   {55, 54},     {60, 75},        {90, 1},   {-1, -kInf},  {4, 30},
      {1e15, 3},  {0.1, 0.3},  {kInf, kNaN}, {-90, 6},        {3, -0.0}, {100, 1000},
  };
  return pairs;
}

[[noreturn]] void disagree(std::string_view text, const reference::Comparison& c) {
  std::fprintf(stderr, "formula: %.*s\n%s%s\n", static_cast<int>(text.size()), text.data(), c.compileError.c_str(),
               c.mismatch.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static orv::VirtualClock clock;
  static orv::Random random(1);
  static orv::ScopedRuntime runtime(clock, random);

  static const FormulaSignature sig{{"L", "S"}, 2, ResultKind::Any};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  reference::Comparison asText = reference::compareWithReference(text, sig, argumentPairs());
  if (asText.compiled && !asText.mismatch.empty()) disagree(text, asText);

  reference::ByteChoices choices(std::span<const uint8_t>(data, size));
  const bool deep = size > 0 && data[0] % 4 == 0;
  reference::FormulaGenerator<reference::ByteChoices> gen(
      choices, {.maxStatements = deep ? 8 : 14,
                .maxExpressionNodes = deep ? 60 : 14,
                .maxNest = deep ? kMaxFormulaNesting : 12,
                .deep = deep});
  reference::GeneratedFormula grown = gen.formula(sig);
  reference::Comparison asChoices = reference::compareWithReference(grown.text, sig, argumentPairs());
  if (!asChoices.compiled || !asChoices.mismatch.empty()) disagree(grown.text, asChoices);
  return 0;
}
