// Placeholders of level descriptions: the grammar, exact arithmetic with the
// ceiling, the names, the limits, and the cutting of a text at its braces.
#include <gtest/gtest.h>

#include <string>

#include "app/props/core/Placeholder.h"
#include "app/props/core/TextTemplate.h"

namespace orv::app::props {
namespace {

// The ceiling is why the arithmetic has to be exact: an excess in the last bit of a double would
// lift the shown number by a whole unit. A*1.1 + V with 330 and 137 must show 500, and a hair
// above 500 would show 501.
TEST(Placeholder, EvaluatesExactlyAndShowsTheCeiling) {
  struct Case {
    const char* text;
    // The three values are A, V and V2 in that order, as 2 * A + V2 with {10, 1000, 7} giving 27
    // shows. Values left out are zero.
    PlaceholderNames names;
    const char* shows;
  };
  const Case cases[] = {
      {"A*1.5 + V", {301, 40, 0}, "492"},  // 491.5
      {"A*1.5 + V", {300, 40, 0}, "490"},  // exactly 490
      {"A*1.1 + V", {330, 137, 0}, "500"},  // 363 + 137, where doubles give 500.00000000000006
      {"V + 3*A", {100, 210, 0}, "510"},
      {"2 * A + V2", {10, 1000, 7}, "27"},  // V2 is one name, never V then 2
      {"2*A+V", {10, 1000, 7}, "1020"},
      {"(A+V)/3", {1, 1, 0}, "1"},          // 2/3 rounds up
      {"(A + V)/10", {1000, 160, 0}, "116"},
      {"0.5*A + 4*V", {301, 12, 0}, "199"},  // 150.5 + 48
      {"A*0.15", {333, 0, 0}, "50"},         // 49.95
      {"A / 5 + V", {7, 1.31, 0}, "3"},      // 1.4 + 1.31
      {"V", {0, 5.31, 0}, "6"},
      {"V", {0, 90.59, 0}, "91"},
      {"-A + 10", {3, 0, 0}, "7"},
      {"-(A)", {2.5, 0, 0}, "-2"},  // the ceiling of -2.5
      {"A*2.8+V", {0, 540, 0}, "540"},
      {"A*2.8+V", {1000, 540, 0}, "3340"},
      {" ( A * 0.2 + V ) ", {5, 1, 0}, "2"},
      {"0.1+0.2", {}, "1"},
      {"3*0.1*10", {}, "3"},  // exactly 3, not 3.0000000000000004
  };
  for (const Case& c : cases) {
    PlaceholderResult r = evaluatePlaceholder(c.text, c.names);
    // A fault ends the test here, since the next line dereferences the value.
    ASSERT_TRUE(r.value) << c.text << ": " << r.fault;
    EXPECT_EQ(*r.value, c.shows) << c.text;
  }
}

// A refusal comes back as an empty value with a fault text, not as an exception.
TEST(Placeholder, ReportsEveryTextOutsideTheGrammarAndRunsNothing) {
  struct Case {
    // A std::string, because the overlong and the deeply nested texts are built at run time from
    // the limits and repeat counts.
    std::string text;
    const char* why;  // a fragment of the fault
    bool grammar;     // a fault of the text itself, not of its values
  };
  // The values are A = 1, V = 2 and V2 = 3, so V-2 is zero and A/(V-2) divides by it. V3 is
  // refused as left over text, because V is read as a name and the 3 has nothing to join. A lower
  // case a is no name either.
  const Case cases[] = {
      {"", "empty", true},
      {"   ", "empty", true},
      {"B*2", "\"B\" is no name", true},
      {"(A+V", "not closed", true},
      {"A+V)", "left over", true},
      {"A V", "left over", true},
      {"A+", "missing", true},
      {"1.", "followed by digits", true},
      {"os.exit()", "is no name", true},
      {"A{V", "left over", true},
      {"A*{V", "cannot stand here", true},
      {"a*2", "is no name", true},
      {"V3", "left over", true},
      {std::string(kMaxPlaceholderBytes + 1, '1'), "longer than", true},
      {std::string(40, '(') + "1" + std::string(40, ')'), "nests deeper", true},
      {std::string(40, '-') + "1", "nests deeper", true},
      {"A/0", "divides by zero", false},
      {"A/(V-2)", "divides by zero", false},
      {"99999999999999999999999999999999999999999", "too large", false},
      {"10000000000000000000*10000000000000000000*10000000000000000000", "too large", false},
  };
  for (const Case& c : cases) {
    PlaceholderResult r = evaluatePlaceholder(c.text, {1, 2, 3});
    EXPECT_FALSE(r.value) << c.text;
    EXPECT_NE(r.fault.find(c.why), std::string::npos) << c.text << ": " << r.fault;
    // The syntax check sees the text without any values. It must report the faults of the grammar
    // and stay silent on division by zero and on numbers too large, even for A/0, where the zero
    // stands in the text itself.
    EXPECT_EQ(placeholderSyntaxFault(c.text).empty(), !c.grammar) << c.text;
  }
  // One bracket fewer than the depth limit is still accepted, so the limit refuses nothing below
  // it.
  EXPECT_EQ(placeholderSyntaxFault(std::string(kMaxPlaceholderDepth - 1, '(') + "A" +
                                   std::string(kMaxPlaceholderDepth - 1, ')')),
            "");
}

// A name's value is first rounded to fourteen significant digits and then used as an exact
// decimal. Taken as the raw double, V*10 for 0.1 + 0.2 would lie just above 3, and its ceiling
// would show 4.
TEST(Placeholder, NamesAreTheirFourteenDigitDecimals) {
  // 0.1 + 0.2 as doubles is 0.30000000000000004; as written it is 0.3.
  EXPECT_EQ(*evaluatePlaceholder("V*10", {0, 0.1 + 0.2, 0}).value, "3");
  // 35.3 - 35 as a double lies slightly below 0.3. Rounded to fourteen digits it is 0.3, so the
  // product is exactly 30.
  EXPECT_EQ(*evaluatePlaceholder("V*100", {0, 35.3 - 35, 0}).value, "30");
  // A whole number of fourteen digits passes through unchanged.
  EXPECT_EQ(*evaluatePlaceholder("A", {12345678901234.0, 0, 0}).value, "12345678901234");
  // Infinity has no decimal form, so the evaluation yields no value.
  EXPECT_FALSE(evaluatePlaceholder("A", {1.0 / 0.0, 0, 0}).value);
}

// A Plain piece stands before a placeholder and after the last one even when it is empty, as the
// three pieces of "{A}" show. A brace without its partner makes the piece Broken, and the brace
// itself is dropped from its text: "a}b{c" gives the broken pieces "ab" and "c".
TEST(Placeholder, TextsAreCutAtTheirBracesLeftToRight) {
  using K = DescriptionPiece::Kind;
  struct Case {
    const char* text;
    std::vector<DescriptionPiece> pieces;
  };
  auto P = [](K k, std::string t) { return DescriptionPiece{k, std::move(t)}; };
  const Case cases[] = {
      {"", {P(K::Plain, "")}},
      {"plain", {P(K::Plain, "plain")}},
      {"{A}", {P(K::Plain, ""), P(K::Placeholder, "A"), P(K::Plain, "")}},
      {"deal {A*2+V} now", {P(K::Plain, "deal "), P(K::Placeholder, "A*2+V"), P(K::Plain, " now")}},
      {"{A}{V}x", {P(K::Plain, ""), P(K::Placeholder, "A"), P(K::Plain, ""), P(K::Placeholder, "V"), P(K::Plain, "x")}},
      {"{A", {P(K::Plain, ""), P(K::Broken, "A")}},
      {"{}", {P(K::Plain, ""), P(K::Placeholder, ""), P(K::Plain, "")}},
      {"{A+V}x}", {P(K::Plain, ""), P(K::Placeholder, "A+V"), P(K::Broken, "x")}},
      {"a}b{c", {P(K::Broken, "ab"), P(K::Broken, "c")}},
  };
  for (const Case& c : cases) {
    const auto got = splitPlaceholders(c.text);
    // The counts must agree before the pieces are compared index by index.
    ASSERT_EQ(got.size(), c.pieces.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, c.pieces[i].kind) << c.text << " piece " << i;
      EXPECT_EQ(got[i].text, c.pieces[i].text) << c.text << " piece " << i;
    }
  }
}

// Digits are counted from the first significant one, not from the point: 123456789.123456789 keeps
// nine digits before the point and five after. 99999999999999.5 rounds up into a fifteenth digit.
// 1e-7 is written out without an exponent, and negative zero loses its sign.
TEST(DescriptionNumber, FourteenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    double v;
    const char* shows;
  };
  const Case cases[] = {
      {25.6, "25.6"},           {300, "300"},
      {-0.15, "-0.15"},         {0.3, "0.3"},
      {35.3 - 35, "0.3"},       {0.1 + 0.2, "0.3"},
      {1.83, "1.83"},           {5.31, "5.31"},
      {0.11 * 27 * 27 + 0.2 * 27 + 5, "90.59"},
      {1.0 / 3, "0.33333333333333"},
      {2.0 / 3, "0.66666666666667"},
      {123456789.123456789, "123456789.12346"},
      {99999999999999.5, "100000000000000"},
      {0, "0"},                 {-0.0, "0"},
      {1e-7, "0.0000001"},      {3.33, "3.33"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDescriptionNumber(c.v), c.shows) << c.v;
  // Infinity gives an empty text.
  EXPECT_EQ(formatDescriptionNumber(1.0 / 0.0), "");
  // Ten digits stay the rule of the other texts.
  EXPECT_EQ(formatNumber(1.0 / 3), "0.3333333333");
}

}  // namespace
}  // namespace orv::app::props
