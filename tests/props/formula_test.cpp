/*
 * Compiles short formula texts and checks what they evaluate to, how they end (a value, no value
 * or a fault) and how bad texts or signatures are refused. Nearly all of it goes through two
 * helpers: one turns a text and a signature into a formula, the other also runs it on a single
 * argument and hands back the number. Tables of cases drive the broad checks, while separate tests
 * pin argument order, random draws, allocations and error positions. The random tests need a
 * runtime object alive while formulas run, because the draws come from shared state outside the
 * formula.
 */
#include "app/props/formula/Formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "native/QzTime.h"
#include "props/AllocationCounter.h"
#include "support/VirtualRuntime.h"

namespace orv::app::props {
namespace {

// A failed compile is recorded with a non-fatal expectation, so the test goes on and the caller
// receives a null pointer. Callers that need to stop there put an ASSERT_TRUE on the result.
FormulaPtr compileOrDie(const std::string& text, const FormulaSignature& sig) {
  CompiledFormula c = Formula::compile(text, sig);
  EXPECT_TRUE(c.formula) << text << ": " << (c.error ? c.error->describe() : "");
  return c.formula;
}

// Empty in two situations: the text did not compile, or the run ended without a number (no value,
// a fault, or a truth value). The text is compiled afresh on each call.
std::optional<double> at(const std::string& text, const std::string& arg, double value) {
  auto f = compileOrDie(text, FormulaSignature::oneArg(arg));
  return f ? f->run1(value).number() : std::nullopt;
}

// The first condition that holds wins, so `num <= 3` really means 2 and 3, and 8 to 11 reach the
// 400. The space before each closing quote matters: the literals are joined, and `100elseif` would
// be read as a malformed number.
const char* kEliteReset =
    "if num == 1 then return 20 elseif num <= 3 then return 50 elseif num <= 5 then return 100 "
    "elseif num <= 7 then return 200 elseif num <= 11 then return 400 else return 800 end";

// `arg` must be the name the text itself uses, since it becomes the only argument of the
// signature. `value` may be NaN, but `expected` may not, because NaN never compares equal.
struct ShapeCase {
  const char* text;
  const char* arg;
  double value;
  double expected;
};

// One case per shape the tables use, with the points where the shape turns.
const ShapeCase kShapes[] = {
    {"return 0", "L", 37, 0},
    {"return L * 160", "L", 3, 480},
    {"return L / 20", "L", 30, 1.5},
    {"return 100 + L * 10", "L", 4, 140},
    {"return 40 - L * 0.15", "L", 10, 38.5},
    {"return (L - 10) * 100 + 700", "L", 12, 900},
    {"return (6 - L) * 5000 + 75000", "L", 2, 95000},
    {"return 275 + (40 + L / 2) * L * 3", "L", 5, 912.5},
    {"return (40 + L / 2) * L / 3", "L", 6, 86},
    {"return L * L * 0.11 + L * 0.2 + 5", "L", 10, 18},
    {"if L < 55 then return 0 else return 60 + (L - 55) * 4 end", "L", 54, 0},
    {"if L < 55 then return 0 else return 60 + (L - 55) * 4 end", "L", 55, 60},
    {"if L < 60 then return L * 4 elseif L < 75 then return 240 + (L - 60) * 8 else return 360 + (L - 75) * 10 end",
     "L", 74, 352},
    {"if L < 60 then return L * 4 elseif L < 75 then return 240 + (L - 60) * 8 else return 360 + (L - 75) * 10 end",
     "L", 75, 360},
    {"return floor(L / 10) * 50", "L", 29, 100},
    {"return floor(L / 10) * 50", "L", 30, 150},
    {"return ceil(L / 4)", "L", 5, 2},
    {"return min(1 + L / 10, 9)", "L", 95, 9},
    {"return max(10, min(50, 21 + (L - 1)))", "L", 45, 50},
    {"return max(10, min(50, 21 + (L - 1)))", "L", -30, 10},
    {"if L >= 3 and L <= 5 then return 1 elseif L > 5 and L <= 8 then return 2 end return 3", "L", 5, 1},
    {"if L >= 3 and L <= 5 then return 1 elseif L > 5 and L <= 8 then return 2 end return 3", "L", 6, 2},
    {"if L >= 3 and L <= 5 then return 1 elseif L > 5 and L <= 8 then return 2 end return 3", "L", 9, 3},
    {"if not (L == 1 or L == 2) then return 0 end return 1", "L", 2, 1},
    {"local t = {1000, 900, 800} return t[L]", "L", 2, 900},
    {"local t = {{1, 2}, {3, 4, 5}} return t[L][#t[L]]", "L", 2, 5},
    {"local t = {L, L * 2, L * 3} return t[3] + #t", "L", 2, 9},
    {"local x = L if x > 10 then x = 10 end return x * 2", "L", 25, 20},
    {"local x = 1 if L > 0 then local x = 5 end return x", "L", 3, 1},
    {"return -L + -(-2)", "L", 1, 1},
    {"return 10 - 4 - 3", "L", 0, 3},
    {"return 64 / 4 / 2", "L", 0, 8},
    {"return 1 / 8", "L", 0, 0.125},
    {"return .5 + 2.", "L", 0, 2.5},
    {"return {7, 8, 9}[L]", "L", 1, 7},
    {"return 126 * floor(destLvl / 3600 + 0.5)", "destLvl", 5400, 252},
    {"return destLvl*0.4", "destLvl", 10, 4},
    // Constants on either side of a comparison, constant locals, reassigned locals.
    {"if 55 > L then return 0 end return 1", "L", 54, 0},
    {"if 55 > L then return 0 end return 1", "L", 55, 1},
    {"if L < 3 then return 1 else return 2 end", "L", NAN, 2},
    {"local k = 5 if L == k then return 1 end return 0", "L", 5, 1},
    {"local x = 3 if L > 1 then x = 4 end return x", "L", 2, 4},
    {"local x = 3 if L > 1 then x = 4 end return x", "L", 1, 3},
    {"local t = {2, 4} local n = #t return t[n] * L", "L", 3, 12},
};

// Two cases traced: `275 + (40 + L / 2) * L * 3` at 5 is 275 + 42.5 * 15 = 912.5, and
// `t[L][#t[L]]` at 2 takes the three-element inner list, whose last item is 5. With NaN, `L < 3`
// is false, so the else branch answers 2.
TEST(Formula, EveryTableShapeEvaluatesWithRealArithmetic) {
  for (const auto& c : kShapes) {
    SCOPED_TRACE(c.text);
    auto v = at(c.text, c.arg, c.value);
    ASSERT_TRUE(v.has_value());
    // Allows a few units in the last place, since factors such as 0.15 and 0.11 have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(*v, c.expected) << "at " << c.value;
  }
}

// A local bound to a constant has no slot of its own: its uses fold to the
// constant. A condition on it must fold too, never read a slot, so the answer
// cannot depend on what an earlier evaluation left behind.
TEST(Formula, ConditionsOnConstantLocalsIgnoreEarlierEvaluations) {
  struct Case {
    const char* text;
    double expected;
  };
  // Each text is run with L = 1, so `L > 100` fails and the test on `t` behind it is reached,
  // while `L > 0` holds and lets the inner condition run. In the last case t is 6 and `6 < 6` is
  // false, giving 0.
  const Case cases[] = {
      {"local t = 3 if t < 6 then return 1 else return 0 end", 1},
      {"local t = 3 if t > 6 then return 1 else return 0 end", 0},
      {"local t = 3 if 6 > t then return 1 else return 0 end", 1},
      {"local t = 3 if t == 3 then return 1 end return 0", 1},
      {"local t = 3 if t ~= 3 then return 1 end return 0", 0},
      {"local t = -2.5 if t <= -2.5 then return 1 end return 0", 1},
      {"local t = 3 if t >= 4 then return 1 end return 0", 0},
      {"local t = 3 if L > 100 then return 2 elseif t < 6 then return 1 else return 0 end", 1},
      {"local a = 3 local b = 4 if a < b then return 1 else return 0 end", 1},
      {"local t = 3 * 2 if L > 0 then if t < 6 then return 1 end end return 0", 0},
  };
  // Fills the first slots of the evaluation buffer with a large value.
  auto spoil = compileOrDie("local a = L local b = L local c = L return a + b + c", FormulaSignature::oneArg("L"));
  ASSERT_TRUE(spoil);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = compileOrDie(c.text, FormulaSignature::oneArg("L"));
    ASSERT_TRUE(f);
    // Both signs are needed. A stale 1e9 would turn `t < 6` false where true is expected, but it
    // would go unnoticed in the `3 * 2` case; there a stale -1e9 or 0 would make `t < 6` wrongly
    // true.
    for (double previous : {-1e9, 0.0, 1e9}) {
      // Must come directly before the run under test, with no other evaluation between them; its
      // result is of no interest.
      spoil->run1(previous);
      EXPECT_EQ(f->run1(1).number(), c.expected) << "after an evaluation that left " << previous;
    }
  }
}

// The list is indexed by num - 1 and has one price for each number from 1 to 12, which puts a
// check on both sides of every threshold. The run at 40 shows that the last branch has no upper
// end.
TEST(Formula, StoredEliteResetTextGivesThePricePerResetNumber) {
  const double expected[] = {20, 50, 50, 100, 100, 200, 200, 400, 400, 400, 400, 800};
  auto f = compileOrDie(kEliteReset, FormulaSignature::oneArg("num"));
  ASSERT_TRUE(f);
  for (int num = 1; num <= 12; ++num) EXPECT_EQ(f->run1(num).number(), expected[num - 1]) << num;
  EXPECT_EQ(f->run1(40).number(), 800);
  EXPECT_EQ(evaluateFormula(kEliteReset, "num", 3), 50);
  // An argument the text never mentions is accepted.
  EXPECT_EQ(evaluateFormula("return 0", "destLvl", 77), 0);
}

TEST(Formula, NamedArgumentsBindInSignatureOrderAndPairsComeBack) {
  FormulaSignature sig{{"A", "V", "V2", "R", "S", "L", "lvl"}, 2, ResultKind::Number};
  auto f = compileOrDie("return V / 9, 5 / 9 + lvl * 0", sig);
  ASSERT_TRUE(f);
  // Values bind by position: 90 is second, so it is V and gives 90 / 9 = 10, and the final 3 is
  // lvl. Multiplying lvl by 0 makes the second result read an argument while staying 5 / 9.
  FormulaResult r = f->run({0, 90, 0, 0, 0, 0, 3});
  ASSERT_EQ(r.count, 2);
  EXPECT_DOUBLE_EQ(*r.number(0), 10);
  EXPECT_DOUBLE_EQ(*r.number(1), 5.0 / 9);

  // A hook may give fewer values than its column allows (a missing multiplier).
  auto single = compileOrDie("return 0", sig);
  EXPECT_EQ(single->run({1, 2, 3, 4, 5, 6, 7}).count, 1);
  EXPECT_FALSE(single->run({1, 2, 3, 4, 5, 6, 7}).number(1));

  // Threshold on the target's health: exactly R takes the second pair.
  FormulaSignature hurt{{"hpPct", "V", "R"}, 2, ResultKind::Number};
  // With R = 30, a hpPct of 29.9 gives 200 and 6. At 30 the comparison is strict and fails, so
  // control passes the `end` and gives 100 and 3.
  auto t = compileOrDie("if hpPct < R then return 2 * V, 6 end return V, 3", hurt);
  EXPECT_EQ(t->run({29.9, 100, 30}).number(1), 6);
  EXPECT_EQ(t->run({30, 100, 30}).number(0), 100);
  EXPECT_EQ(t->run({30, 100, 30}).number(1), 3);

  // Wrong argument count is a fault, not a crash.
  EXPECT_EQ(t->run({1}).status, FormulaResult::Status::Fault);

  // Every argument of the most a column may have is read in its own place,
  // whether given as a list or as a span, and one assigned to keeps its new
  // value: weights of powers of two show any argument read in another's.
  FormulaSignature twelve{{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 2, ResultKind::Number};
  auto all = compileOrDie(
      "local s = a + 2 * b + 4 * c + 8 * d + 16 * e + 32 * f + 64 * g + 128 * h + 256 * i + 512 * j + 1024 * k "
      "l = l * 3 return s, l",
      twelve);
  ASSERT_TRUE(all);
  const double ones[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5};
  // The weights 1 to 1024 add up to 2047, and l, kept out of the sum, becomes 0.5 * 3 = 1.5. Equal
  // ones cannot reveal two of the first eleven arguments changing places, which is why the loop
  // below sets one at a time.
  FormulaResult r12 = all->run(std::span<const double>(ones, 12));
  EXPECT_EQ(r12.number(0), 2047);
  EXPECT_EQ(r12.number(1), 1.5);
  for (int which = 0; which < 11; ++which) {
    double given[12] = {};
    given[which] = 1;
    // Setting only index 2, which is c, must give 4; any other power of two tells which argument
    // was read instead.
    EXPECT_EQ(all->run(std::span<const double>(given, 12)).number(0), static_cast<double>(1 << which)) << which;
  }
  auto two = compileOrDie("return L + O", FormulaSignature{{"L", "O"}, 1, ResultKind::Number});
  EXPECT_EQ(two->run({40, 2.5}).number(), 42.5);
}

TEST(Formula, TruthColumnsReturnTruthValues) {
  // The result kind is what lets a comparison be returned: under a one-number signature `return L
  // > 1` is refused at compile time.
  FormulaSignature sig{{"L"}, 1, ResultKind::Truth};
  auto f = compileOrDie("return L >= 3 and not (L == 7)", sig);
  EXPECT_EQ(f->run1(3).truth(), true);
  EXPECT_EQ(f->run1(7).truth(), false);
  EXPECT_FALSE(f->run1(7).number());  // a truth value is not a number
  EXPECT_EQ(compileOrDie("return false", sig)->run1(0).truth(), false);
}

TEST(Formula, NoReturnGivesNoValueAndABadIndexFaults) {
  // At 1 neither condition holds and the text runs out without a return. That is a status of its
  // own, distinct from a fault, and `number()` is empty for it.
  auto none = compileOrDie("if L > 5 then return 1 elseif L > 3 then return 2 end", FormulaSignature::oneArg("L"));
  EXPECT_EQ(none->run1(1).status, FormulaResult::Status::NoValue);
  EXPECT_FALSE(none->run1(1).number());
  EXPECT_EQ(none->run1(4).number(), 2);

  // An empty text is a valid formula with no statements, not a compile error.
  auto empty = compileOrDie("", FormulaSignature::oneArg("L"));
  EXPECT_EQ(empty->run1(1).status, FormulaResult::Status::NoValue);

  auto list = compileOrDie("local t = {5, 6} return t[L]", FormulaSignature::oneArg("L"));
  // Indexes start at 1 and are neither clamped nor rounded: 0 and 3 lie just outside the two
  // items, and 1.5 and NaN are not whole numbers.
  for (double bad : {0.0, 3.0, 1.5, -1.0, double(NAN)}) EXPECT_EQ(list->run1(bad).status, FormulaResult::Status::Fault) << bad;
  EXPECT_EQ(list->run1(2).number(), 6);
}

TEST(Formula, RandDrawsFromTheGameRandomSource) {
  auto one = compileOrDie("return rand(1)", FormulaSignature::oneArg("L"));
  auto pick = compileOrDie("local ids = {4711} return ids[rand(#ids) + 1]", FormulaSignature::oneArg("L"));
  auto roll = compileOrDie("if L >= 4 then return 45 + rand(30) end return 25 + rand(20)", FormulaSignature::oneArg("L"));
  std::vector<double> rolled;
  {
    // The inner block ends this runtime before the second one is built with the same 99, so the
    // replay below starts from the beginning of the same sequence.
    test::VirtualRuntime rt(99);
    for (int i = 0; i < 200; ++i) {
      EXPECT_EQ(one->run1(i).number(), 0);
      EXPECT_EQ(pick->run1(i).number(), 4711);
      // L = 4 takes the first branch, so only `rand(30)` is drawn, as the third draw of each
      // round.
      rolled.push_back(*roll->run1(4).number());
    }
  }
  test::VirtualRuntime rt(99);
  for (int i = 0; i < 200; ++i) {
    // one->run1 draws once per call too, so replay the same draws in order.
    RandomReseed(1);
    // Stands for the draw made by `pick`, whose `rand(#ids)` is `rand(1)`. Draws that can only
    // give 0 must be replayed too, or the sequence would be out of step.
    RandomReseed(1);
    EXPECT_EQ(rolled[i], 45 + RandomReseed(30));
  }
  // `rand(30)` gives 0 to 29, so the results run from 45 to 74.
  for (double v : rolled) {
    EXPECT_GE(v, 45);
    EXPECT_LT(v, 75);
  }
}

TEST(Formula, EvaluationAllocatesNothing) {
  FormulaSignature sig{{"L", "S"}, 2, ResultKind::Number};
  auto f = compileOrDie(
      "local t = {{L, L * 2}, {S, 3}} local k = {1000, 900, 800} "
      "if L < 3 then return k[L] + S / 5, t[2][1] end return floor(L / 10) * 50 + rand(3), #t",
      sig);
  ASSERT_TRUE(f);
  test::VirtualRuntime rt;
  // Created after the formula and the runtime, so that their own setup stays out of the count.
  AllocationCounter counter;
  double sum = 0;
  // L cycles through 1 to 5, so both branches run: L = 1 gives 1000 + 10 / 5 = 1002 through the
  // lists, and 3 to 5 use `floor` and `rand`. The good results total under 40000, so a single run
  // without a number drags the sum below zero and fails the last check.
  for (int i = 0; i < 100; ++i) sum += f->run({double(i % 5 + 1), 10}).number().value_or(-1e9);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GT(sum, 0);
}

// `fragment` need only occur somewhere in the message, so the wording around it may change. `text`
// is a std::string because some cases are built at run time.
struct ErrorCase {
  std::string text;
  const char* fragment;
};

TEST(Formula, BadTextsFailWithAPlacedMessage) {
  const std::vector<ErrorCase> cases = {
      {"return L +", "expected a value"},
      {"return lvl * 2", "unknown name 'lvl'"},
      {"x = 1 return x", "unknown name 'x'"},
      {"return pow(L, 2)", "unknown function 'pow'"},
      {"return floor", "must be called"},
      {"return floor(1, 2)", "one argument"},
      {"return min(1)", "at least two"},
      {"local floor = 1 return floor(1)", "cannot name a local"},
      {"return L, L", "at most 1 is expected"},
      {"return L > 1", "truth value where a number"},
      {"if L then return 1 end", "condition must be a truth value"},
      {"return {1, 2}", "not a list"},
      {"return {1, true}[1]", "one kind"},
      {"return 1 == true", "cannot compare"},
      {"return {1} == {1}", "cannot be compared"},
      {"return not L", "'not' takes a truth value"},
      {"return #L", "'#' takes a list"},
      {"return L[1]", "only a list can be indexed"},
      {"return L and true", "'and' takes truth values"},
      {"local t = {1} t = 2 return 1", "cannot assign"},
      {"return 1 return 2", "last statement"},
      {"return 1 end", "without a matching 'if'"},
      {"if L > 1 then return 1", "to close 'if'"},
      {"return L $ 2", "unexpected character '$'"},
      {"return 1.2.3", "malformed number"},
      {"return 3x", "malformed number"},
      {"return 1 -- note", "comments"},
      {"return \xe4\xb8\x80", "unexpected byte"},
      {"return L ~ 2", "expected '~='"},
      {"L", "expected a statement"},
      {"return " + std::string(40, '(') + "1" + std::string(40, ')'), "nested too deeply"},
      {"return " + [] {
         std::string s;
         // The space keeps the minus signs apart; written together, `--` would be refused as a
         // comment before any nesting was met.
         for (int i = 0; i < 40; ++i) s += "- ";
         return s;
       }() + "1",
       "nested too deeply"},
      {"return 1" + [] {
         std::string s;
         // No brackets are involved here: subtraction and addition group to the left, so each
         // further term puts the tree one level deeper. This meets a different limit from the
         // nesting one above.
         for (int i = 0; i < 120; ++i) s += " + 1";
         return s;
       }(),
       "expression too deep"},
      {"return " + std::string(5000, '1'), "longer than 4096"},
  };
  for (const auto& c : cases) {
    CompiledFormula r = Formula::compile(c.text, FormulaSignature::oneArg("L"));
    EXPECT_FALSE(r.formula) << c.text;
    // Fatal, because the next check dereferences the error; a case without one ends the test and
    // the cases after it are not tried.
    ASSERT_TRUE(r.error) << c.text;
    EXPECT_NE(r.error->message.find(c.fragment), std::string::npos)
        << c.text.substr(0, 60) << " -> " << r.error->message;
  }
}

TEST(Formula, ErrorNamesLineAndColumn) {
  // Lines and columns count from 1, and the newline starts the column again: two spaces, `return`
  // and one more space fill columns 1 to 9, so the name begins at 10.
  CompiledFormula r = Formula::compile("local x = 1\n  return lvl", FormulaSignature::oneArg("L"));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->line, 2u);
  EXPECT_EQ(r.error->column, 10u);
  EXPECT_EQ(r.error->describe(), "line 2, column 10: unknown name 'lvl'");
}

// The text `return 1` is valid by itself, so each refusal comes from the signature: a repeated
// name, a reserved word as a name, three results, and thirteen arguments, where twelve are
// accepted above.
TEST(Formula, SignaturesAreChecked) {
  EXPECT_FALSE(Formula::compile("return 1", FormulaSignature{{"a", "a"}, 1, ResultKind::Number}).formula);
  EXPECT_FALSE(Formula::compile("return 1", FormulaSignature{{"end"}, 1, ResultKind::Number}).formula);
  EXPECT_FALSE(Formula::compile("return 1", FormulaSignature{{"L"}, 3, ResultKind::Number}).formula);
  EXPECT_FALSE(Formula::compile("return 1", FormulaSignature{std::vector<std::string>(13, "x"), 1, ResultKind::Number}).formula);
}

}  // namespace
}  // namespace orv::app::props
