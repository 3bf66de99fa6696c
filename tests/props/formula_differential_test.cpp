// The compiled formulas against a plain tree-walking evaluator of the same
// syntax tree: random well-typed formulas, each run at many argument values,
// must give exactly the same results (NaN with NaN) and draw the random
// sequence the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "props/formula_generator.h"
#include "props/formula_reference.h"
#include "support/VirtualRuntime.h"

namespace orv::app::props {
namespace {

using reference::compareWithReference;
using reference::FormulaGenerator;
using reference::SeededChoices;

const FormulaSignature kSig{{"L", "S", "V"}, 2, ResultKind::Any};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Edge values, then tuples drawn from the edges and the formula's own
// constants (and their neighbours, where thresholds turn).
std::vector<std::vector<double>> argumentSets(const std::vector<double>& constants, uint32_t seed) {
  std::vector<double> pool = {0, -0.0, 1, -1, 2, 3, 0.5, -2.5, 10, 55, 90, 1e15, 1e300, -1e300, kInf, -kInf, kNaN,
                              std::numeric_limits<double>::denorm_min()};
  for (double k : constants)
    for (double d : {0.0, 1.0, -1.0, 0.5})
      for (double sign : {1.0, -1.0}) pool.push_back(sign * k + d);
  std::vector<std::vector<double>> sets = {{0, 0, 0}, {1, 2, 3}, {-0.0, kNaN, kInf}, {90, 90, 90}, {-1e300, 1e300, 0.5}};
  std::mt19937 pickFrom(seed);
  while (sets.size() < 32) {
    std::vector<double> t;
    for (int i = 0; i < 3; ++i) t.push_back(pool[pickFrom() % pool.size()]);
    sets.push_back(t);
  }
  return sets;
}

void checkGenerated(uint32_t seed, int count, FormulaGenerator<SeededChoices>::Options options,
                    const FormulaSignature& sig = kSig) {
  test::VirtualRuntime rt(seed);
  SeededChoices choices(seed);
  FormulaGenerator<SeededChoices> gen(choices, options);
  for (int i = 0; i < count; ++i) {
    reference::GeneratedFormula f = gen.formula(sig);
    ASSERT_LE(f.text.size(), kMaxFormulaBytes) << f.text;
    auto args = argumentSets(f.constants, seed + i);
    for (auto& a : args) a.resize(sig.args.size());
    auto cmp = compareWithReference(f.text, sig, args, seed + i);
    ASSERT_TRUE(cmp.compiled) << "case " << i << ": " << f.text << "\n" << cmp.compileError;
    ASSERT_EQ(cmp.mismatch, "") << "case " << i << ": " << f.text;
  }
}

TEST(FormulaDifferential, RandomFormulasAgreeWithTheReference) {
  checkGenerated(20240901u, 3000, {.maxStatements = 14, .maxExpressionNodes = 14, .maxNest = 12});
}

// The signatures table columns use: one number from one argument, and a truth value.
TEST(FormulaDifferential, ColumnSignaturesAgreeWithTheReference) {
  checkGenerated(31u, 500, {}, FormulaSignature::oneArg("L"));
  checkGenerated(32u, 500, {}, FormulaSignature{{"L", "S"}, 1, ResultKind::Truth});
}

TEST(FormulaDifferential, DeeplyNestedFormulasAgreeWithTheReference) {
  checkGenerated(77u, 400, {.maxStatements = 8, .maxExpressionNodes = 60, .maxNest = kMaxFormulaNesting, .deep = true});
}

// Shapes that once went wrong, and the table shapes, through the same check.
TEST(FormulaDifferential, KnownShapesAgreeWithTheReference) {
  const char* texts[] = {
      "local t = 3 if t < 6 then return 1 else return 0 end",
      "local t = 3 if L > 1 then return 2 elseif t >= L then return t else return -t end",
      "local a = 3 local b = 4 if a < b then return a, b end return b, a",
      "local k = {1, 2} local n = #k if n == L then return k[n] end return 0",
      ("if L == 1 then return 20 elseif L <= 3 then return 50 elseif L <= 5 then return 100 elseif L <= 7 then "
       "return 200 elseif L <= 11 then return 400 else return 800 end"),
      "return 275 + (40 + L / 2) * L * 3",
      "local t = {1000, 900, 800} return t[L] + S / 5",
      "if L >= 4 then return 45 + rand(30) end return 25 + rand(20)",
      "return min(L, S, V), max(-L, 0)",
      "local x = L if x > 10 then x = 10 end local L = true return L and x > 5",
  };
  test::VirtualRuntime rt(5);
  for (const char* t : texts) {
    auto cmp = compareWithReference(t, kSig, argumentSets({1, 3, 4, 6, 10}, 3), 3);
    ASSERT_TRUE(cmp.compiled) << t << ": " << cmp.compileError;
    EXPECT_EQ(cmp.mismatch, "") << t;
  }
}

// Which texts run as a straight line, and that those agree with the reference
// and bit for bit with the stack machine (the comparison checks both): every
// operand form (argument, constant, pending value) of every operation, NaN
// and signed zero through min and max, pairs, and the texts that must stay on
// the stack machine.
TEST(FormulaDifferential, StraightLinesAgreeWithTheStackMachine) {
  struct Case {
    const char* text;
    bool line;
  };
  const Case cases[] = {
      {"return L * 150", true},
      {"return L + S", true},
      {"return 100 + L * S / 100", true},
      {"return 275 + (40 + L / 2) * L * 3", true},
      {"return L - S, V / L", true},
      {"return 4, L * 100", true},
      {"return (6 - L) * 5000 + 75000", true},
      {"return 7 / L - -S", true},
      {"return (L + 1) * (S - 2) / (V * 3) - (L / (S + V))", true},
      {"return min(L, S, V), max(V, 0, L)", true},
      {"return max(10, min(50, 21 + (L - 1)))", true},
      {"return min(L * 2, S) - max(V + 1, L)", true},
      {"return min(L - 1, 3) * S, min(V, -0.0)", true},
      {"return floor(L / 10) * 50 + ceil(-S)", true},
      {"return 126 * floor(L / 3600 + 0.5)", true},
      {"return 5", true},
      {"return L - (S - (V - (L - (S - (V - (L - (S - (V - L))))))))", true},
      // Deeper pending operands than the line holds.
      {"return L - (S - (V - (L - (S - (V - (L - (S - (V - (L * S)))))))))", false},
      {"return true", false},
      {"return L < S", false},
      {"if L < 55 then return 0 else return 60 + 4 * (L - 55) end", false},
      {"local x = L * 2 return x + S", false},
      {"L = L + 1 return L * S", false},
      {"return rand(L)", false},
      {"return {1, 2}[S]", false},
  };
  const FormulaSignature sig{{"L", "S", "V"}, 2, ResultKind::Any};
  test::VirtualRuntime rt(9);
  std::set<formula::LineOp> stepsRun;
  for (const Case& c : cases) {
    auto compiled = Formula::compile(c.text, sig);
    ASSERT_TRUE(compiled.formula) << c.text;
    const auto& line = compiled.formula->program().line;
    EXPECT_EQ(!line.empty(), c.line) << c.text;
    for (const formula::LineInstr& in : line) stepsRun.insert(in.op);
    auto cmp = compareWithReference(c.text, sig, argumentSets({1, 2, 10, 55}, 4), 4);
    EXPECT_EQ(cmp.mismatch, "") << c.text;
  }
  // Every step ran in some line above, so a step that jumps to another's code
  // shows as a mismatch.
  for (int op = 0; op <= static_cast<int>(formula::LineOp::Return2); ++op)
    EXPECT_TRUE(stepsRun.count(static_cast<formula::LineOp>(op))) << "no line above runs step " << op;
}

// The shapes the shipped tables use most run as one step; each agrees with the
// reference and the stack machine at NaN, infinities and signed zeros too.
TEST(FormulaDifferential, OneStepShapesAgreeWithTheStackMachine) {
  using formula::LineOp;
  struct Case {
    const char* text;
    LineOp op;
  };
  const Case cases[] = {
      {"return L * 160", LineOp::WholeArgMulK},
      {"return 40 + L * 0.15", LineOp::WholeArgMulKAddK},
      {"return L + S", LineOp::WholeArgAddA},
      {"return 100 + L * S / 100", LineOp::WholeArgMulADivKAddK},
      {"return 40 - L * 0.15", LineOp::WholeArgMulKRSubK},
      {"return 700 + 100 * (S - 10)", LineOp::WholeArgSubKMulKAddK},
      {"return (6 - V) * 5000 + 75000", LineOp::WholeArgRSubKMulKAddK},
      {"return 126 * floor(L / 3600 + 0.5)", LineOp::WholeArgDivKAddKFloorMulK},
      {"return 275 + (40 + L / 2) * S * 3", LineOp::WholeArgDivKAddKMulAMulKAddK},
      {"return V, L", LineOp::WholeArgArg2},
      {"return S, -3", LineOp::WholeArgConst2},
      {"return 4, V * 100", LineOp::WholeConstArgMulK2},
      {"return 1, 20 + 0.5 * L", LineOp::WholeConstArgMulKAddK2},
  };
  const FormulaSignature sig{{"L", "S", "V"}, 2, ResultKind::Any};
  test::VirtualRuntime rt(11);
  for (const Case& c : cases) {
    auto compiled = Formula::compile(c.text, sig);
    ASSERT_TRUE(compiled.formula) << c.text;
    const auto& line = compiled.formula->program().line;
    ASSERT_FALSE(line.empty()) << c.text;
    EXPECT_EQ(line[0].op, c.op) << c.text;
    auto cmp = compareWithReference(c.text, sig, argumentSets({0.5, 2, 10, 3600}, 6), 6);
    EXPECT_EQ(cmp.mismatch, "") << c.text;
  }
}

// The reference is only worth comparing against if it computes the language.
TEST(FormulaDifferential, ReferenceComputesTheStatedExamples) {
  struct Case {
    const char* text;
    double arg;
    double expected;
  };
  const Case cases[] = {
      {"return 275 + (40 + L / 2) * L * 3", 5, 912.5},
      {"return floor(L / 10) * 50", 29, 100},
      {"return floor(L / 10) * 50", 30, 150},
      {"if L == 1 then return 20 elseif L <= 3 then return 50 else return 800 end", 3, 50},
      {"local t = {{1, 2}, {3, 4, 5}} return t[L][#t[L]]", 2, 5},
      {"local x = 1 if L > 0 then local x = 5 end return x", 3, 1},
      {"return 10 - 4 - 3", 0, 3},
      {"return rand(1)", 0, 0},
  };
  const FormulaSignature one = FormulaSignature::oneArg("L");
  test::VirtualRuntime rt;
  for (const Case& c : cases) {
    formula::ParseResult p = formula::parse(c.text);
    ASSERT_FALSE(p.error) << c.text;
    reference::Evaluator ref(p.ast, one);
    double arg = c.arg;
    reference::Outcome o = ref.run(std::span<const double>(&arg, 1));
    EXPECT_EQ(o.broken, "") << c.text;
    EXPECT_EQ(o.result.number(), c.expected) << c.text;
  }
  // A bad index faults; running off the end gives no value.
  formula::ParseResult p = formula::parse("if L > 5 then return {1}[L] end");
  reference::Evaluator ref(p.ast, one);
  double six = 6, one_ = 1;
  EXPECT_EQ(ref.run(std::span<const double>(&six, 1)).result.status, FormulaResult::Status::Fault);
  EXPECT_EQ(ref.run(std::span<const double>(&one_, 1)).result.status, FormulaResult::Status::NoValue);
}

}  // namespace
}  // namespace orv::app::props
