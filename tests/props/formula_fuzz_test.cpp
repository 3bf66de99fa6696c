// Bounded, deterministic fuzzing of the formula parser and evaluator: texts
// grown from the grammar, then mutated byte- and token-wise. Every text must
// either compile or fail with a placed message, and every compiled formula
// must run to a result for any argument, without crashing or hanging.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "app/props/formula/Formula.h"
#include "app/props/formula/FormulaLimits.h"
#include "support/VirtualRuntime.h"

namespace orv::app::props {
namespace {

// Grows one text after another from a single random sequence. The engine is never reseeded, so
// each text depends on every draw made before it: adding or removing a pick() changes all the
// texts that follow.
class TextGrower {
 public:
  explicit TextGrower(uint32_t seed) : rng_(seed) {}

  // Gives zero to three statements and a closing return, which one time in four has a second
  // value. Local names start again at x0 for each text.
  std::string program() {
    locals_ = 0;
    std::string s;
    int n = pick(4);
    for (int i = 0; i < n; ++i) s += statement(0) + " ";
    return s + "return " + expr(0) + (pick(4) == 0 ? ", " + expr(0) : "");
  }

  // Makes one to four edits, each on the result of the one before. The loop stops once the text is
  // empty, because s[at] needs a real character; erasing or cutting at position 0 can empty it.
  std::string mutate(std::string s) {
    static const char* kTokens[] = {"(", ")", "{", "}", "[", "]", ",", "+", "-", "*", "/", "#", "==", "~=", "<",
                                    "<=", ">", ">=", "=", "and", "or", "not", "if", "then", "elseif", "else",
                                    "end", "local", "return", "true", "false", "floor(", "rand(", "min(", "L",
                                    "S", "x0", "1e5", "0.5", ".", "9999999999999999999999", "\n", "\xff"};
    int rounds = 1 + pick(4);
    for (int r = 0; r < rounds && !s.empty(); ++r) {
      size_t at = pick(static_cast<int>(s.size()));
      switch (pick(5)) {
        case 0: s.erase(at, 1 + pick(8)); break;
        case 1: s.insert(at, std::string(" ") + kTokens[pick(std::size(kTokens))] + " "); break;
        case 2: s[at] = static_cast<char>(pick(256)); break;
        // Doubles a stretch of up to 20 characters in place; substr stops at the end of the text,
        // so a late position just copies less.
        case 3: s.insert(at, s.substr(at, 1 + pick(20))); break;
        case 4: s.resize(at); break;
      }
    }
    return s;
  }

  // A value from 0 to n - 1. For n of zero or less it gives 0 without advancing the sequence.
  int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

 private:
  // Picks among L, S and the locals numbered so far: with locals_ at 2, the draws 0 to 3 give L,
  // S, x0 and x1. The count also includes locals declared inside an if that has since ended, so a
  // name may be out of scope where it is used.
  std::string name() {
    int n = pick(2 + locals_);
    if (n == 0) return "L";
    if (n == 1) return "S";
    return "x" + std::to_string(n - 2);
  }

  std::string number() {
    static const char* kNums[] = {"0", "1", "2", "3", "10", "0.5", "46.7", "160", "275", "1000", "0.15"};
    return kNums[pick(std::size(kNums))];
  }

  // Has no depth check of its own. Another condition is joined on two times in five, so the chain
  // ends by chance, while the growing depth soon reduces its operands to single leaves.
  std::string cond(int depth) {
    static const char* kCmp[] = {"==", "~=", "<", "<=", ">", ">="};
    std::string c = expr(depth + 1) + " " + kCmp[pick(6)] + " " + expr(depth + 1);
    switch (pick(5)) {
      case 0: return "not (" + c + ")";
      case 1: return c + " and " + cond(depth + 2);
      case 2: return c + " or " + cond(depth + 2);
      default: return c;
    }
  }

  // Past depth 6 only a number or a name is given, which ends the recursion. Operands are joined
  // without regard to precedence, so the text may group differently from the way it was grown.
  std::string expr(int depth) {
    if (depth > 6) return pick(2) ? number() : name();
    static const char* kOps[] = {"+", "-", "*", "/"};
    switch (pick(10)) {
      case 0: return number();
      case 1: return name();
      case 2:
      case 3: return expr(depth + 1) + " " + kOps[pick(4)] + " " + expr(depth + 1);
      case 4: return "(" + expr(depth + 1) + ")";
      case 5: return "-" + expr(depth + 1);
      case 6: {
        static const char* kFns[] = {"floor", "ceil", "rand"};
        return std::string(kFns[pick(3)]) + "(" + expr(depth + 1) + ")";
      }
      case 7: return std::string(pick(2) ? "min" : "max") + "(" + expr(depth + 1) + ", " + expr(depth + 1) + ")";
      case 8: {
        std::string list = "{";
        int n = 1 + pick(5);
        for (int i = 0; i < n; ++i) list += (i ? ", " : "") + expr(depth + 1);
        // The index is any expression, so it may be fractional or outside the one to five
        // elements; runEverywhere accepts a result without a value.
        return "(" + list + "})[" + expr(depth + 1) + "]";
      }
      default: return "#{" + number() + ", " + name() + "}";
    }
  }

  std::string statement(int depth) {
    // From depth 3 on only a local or an assignment can be drawn, so ifs nest at most three deep.
    switch (depth > 2 ? pick(2) : pick(4)) {
      case 0: return "local x" + std::to_string(locals_++) + " = " + expr(depth);
      case 1: return name() + " = " + expr(depth);
      default: {
        std::string s = "if " + cond(depth) + " then " + statement(depth + 1);
        if (pick(2)) s += " elseif " + cond(depth) + " then return " + expr(depth);
        if (pick(2)) s += " else " + statement(depth + 1);
        return s + " end";
      }
    }
  }

  std::mt19937 rng_;
  int locals_ = 0;
};

// Runs one formula on 18 argument pairs. A failed ASSERT leaves only this helper, and the calling
// test goes on to its next text.
void runEverywhere(const Formula& f) {
  const double kArgs[] = {0, 1, -1, 3.5, 90, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (double a : kArgs) {
    for (double b : {0.0, 7.0}) {
      FormulaResult r = f.run({a, b});
      ASSERT_LE(r.count, 2);
      if (r.status != FormulaResult::Status::Value) {
        ASSERT_EQ(r.count, 0);
      }
    }
  }
}

TEST(FormulaFuzz, GrownAndMutatedTextsNeverCrash) {
  test::VirtualRuntime rt(2024);
  const FormulaSignature sig{{"L", "S"}, 2, ResultKind::Any};
  TextGrower grow(20240611u);
  int compiled = 0, refused = 0;
  for (int i = 0; i < 6000; ++i) {
    std::string text = grow.program();
    // Every third text stays as grown, which leaves 2000 unmutated and 4000 mutated.
    if (i % 3 != 0) text = grow.mutate(text);
    CompiledFormula c = Formula::compile(text, sig);
    if (c.formula) {
      ++compiled;
      runEverywhere(*c.formula);
    } else {
      ++refused;
      ASSERT_TRUE(c.error.has_value()) << text;
      ASSERT_FALSE(c.error->message.empty()) << text;
      // An offset equal to the size is allowed, since a text can go wrong at its very end, as when
      // it is cut short.
      ASSERT_LE(c.error->offset, text.size()) << text;
    }
  }
  // Both sides of the grammar were exercised.
  EXPECT_GT(compiled, 500);
  EXPECT_GT(refused, 1000);
}

TEST(FormulaFuzz, HostileShapesHitTheLimitsNotTheStack) {
  const FormulaSignature sig = FormulaSignature::oneArg("L");
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const std::string texts[] = {
      "return " + repeat("(", 2000) + "1" + repeat(")", 2000),
      "return " + repeat("{", 2000) + repeat("}", 2000),
      "return " + repeat("not ", 1000) + "true",
      "return " + repeat("#", 1000) + "{1}",
      repeat("if true then ", 500) + "return 1" + repeat(" end", 500),
      "return 1" + repeat(" * L", 1000),
      "return {" + repeat("L, ", 600) + "L}[1]",
      repeat("local a = 1 ", 300) + "return 1",
      "return " + repeat("floor(", 300) + "L" + repeat(")", 300),
      std::string(kMaxFormulaBytes + 1, ' '),
  };
  for (const std::string& t : texts) {
    CompiledFormula c = Formula::compile(t, sig);
    EXPECT_FALSE(c.formula) << t.substr(0, 40);
    ASSERT_TRUE(c.error) << t.substr(0, 40);
  }
  // Just inside the bounds still compiles and runs.
  CompiledFormula wide = Formula::compile("return {" + repeat("L, ", 120) + "L}[121]", sig);
  ASSERT_TRUE(wide.formula) << wide.error->describe();
  // Indexes start at 1, so 121 is the last of the 120 + 1 elements, each holding the argument 4.
  EXPECT_EQ(wide.formula->run1(4).number(), 4);
}

}  // namespace
}  // namespace orv::app::props
