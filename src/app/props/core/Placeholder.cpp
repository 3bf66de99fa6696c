/*
 * Evaluates the arithmetic between the braces of a description and cuts description texts into
 * plain and placeholder pieces. Evaluator is a recursive descent parser that computes while it
 * reads: expression, term and factor share the cursor pos_ and pass exact fractions upward, and an
 * empty optional means that fault_ holds the reason. The same parser serves as a grammar check
 * when it is given no names. Rounding happens once, at the very end, in ceiling.
 */
#include "app/props/core/Placeholder.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/props/core/TextTemplate.h"

namespace orv::app::props {
namespace {

using Int = __int128;

// An exact fraction num / den, den > 0, in lowest terms. Every operation
// checks for overflow: a placeholder whose numbers outgrow 128 bits fails
// rather than round.
struct Fraction {
  Int num = 0;
  Int den = 1;
};

Int absOf(Int v) { return v < 0 ? -v : v; }

// Euclid's algorithm. With a = 0 it gives b, so make turns 0/100 into 0/1; the result is 1 when
// both are zero, so callers can divide by it.
Int gcdOf(Int a, Int b) {
  a = absOf(a);
  b = absOf(b);
  while (b != 0) {
    Int t = a % b;
    a = b;
    b = t;
  }
  return a == 0 ? 1 : a;
}

// Good for one run, since pos_ and fault_ are not reset. It keeps only a view of the text and a
// pointer to the names, so both must outlive it.
class Evaluator {
 public:
  Evaluator(std::string_view text, const PlaceholderNames* names) : text_(text), names_(names) {}

  std::optional<Fraction> run() {
    skipBlanks();
    if (pos_ == text_.size()) return fail("the placeholder is empty");
    std::optional<Fraction> v = expression(0);
    if (!v) return std::nullopt;
    skipBlanks();
    // expression stops quietly at the first character it cannot use, so this test is what refuses
    // "A V" or "A)".
    if (pos_ != text_.size()) return fail("\"" + std::string(text_.substr(pos_)) + "\" is left over after the expression");
    return v;
  }
  const std::string& fault() const { return fault_; }

 private:
  std::nullopt_t fail(std::string why) {
    // The first reason is kept, as it is the one closest to the fault.
    if (fault_.empty()) fault_ = std::move(why);
    return std::nullopt;
  }
  // Arithmetic faults belong to the values; a check of the grammar alone
  // carries on past them.
  std::optional<Fraction> overflow() {
    // Going on with 1 lets the parser reach grammar faults further along the text.
    if (syntaxOnly()) return Fraction{1, 1};
    return fail("its numbers grow too large to be exact");
  }
  std::optional<Fraction> byZero() {
    // Names count as 1 in a grammar check, so "V/(A-V)" would divide by zero there although real
    // values may be fine; it must not be reported.
    if (syntaxOnly()) return Fraction{1, 1};
    return fail("it divides by zero");
  }
  bool syntaxOnly() const { return names_ == nullptr; }

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  bool take(char c) {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Restores what Fraction promises, a positive denominator and lowest terms. The lowest Int is
  // refused before the sign change because its negation does not fit.
  std::optional<Fraction> make(Int num, Int den) {
    if (den == 0) return byZero();
    if (den < 0) {
      if (num == std::numeric_limits<Int>::min() || den == std::numeric_limits<Int>::min()) return overflow();
      num = -num;
      den = -den;
    }
    const Int g = gcdOf(num, den);
    return Fraction{num / g, den / g};
  }
  std::optional<Fraction> add(const Fraction& a, const Fraction& b, bool subtract) {
    // Dividing by the common factor first keeps the products small: for 1/6 + 1/4, g is 2, the
    // numerator is 1*2 + 1*3 = 5 and the denominator 3*4 = 12.
    const Int g = gcdOf(a.den, b.den);
    Int left, right, den, num;
    Int bn = b.num;
    if (subtract) {
      if (bn == std::numeric_limits<Int>::min()) return overflow();
      bn = -bn;
    }
    if (__builtin_mul_overflow(a.num, b.den / g, &left) || __builtin_mul_overflow(bn, a.den / g, &right) ||
        __builtin_add_overflow(left, right, &num) || __builtin_mul_overflow(a.den / g, b.den, &den))
      return overflow();
    return make(num, den);
  }
  std::optional<Fraction> multiply(const Fraction& a, const Fraction& b) {
    // Cancels crosswise before multiplying, so fewer products overflow: 330 * 11/10 has g1 = 10
    // and becomes 33*11 over 1, which is 363.
    const Int g1 = gcdOf(a.num, b.den), g2 = gcdOf(b.num, a.den);
    Int num, den;
    if (__builtin_mul_overflow(a.num / g1, b.num / g2, &num) || __builtin_mul_overflow(a.den / g2, b.den / g1, &den))
      return overflow();
    return make(num, den);
  }
  std::optional<Fraction> divide(const Fraction& a, const Fraction& b) {
    if (b.num == 0) return byZero();
    if (b.num == std::numeric_limits<Int>::min()) return overflow();
    // Multiplies by the reciprocal with the sign moved to the numerator: dividing by -2/3
    // multiplies by -3/2.
    return multiply(a, b.num < 0 ? Fraction{-b.den, -b.num} : Fraction{b.den, b.num});
  }

  std::optional<Fraction> expression(int depth) {
    std::optional<Fraction> v = term(depth);
    // Looping here, instead of recursing on the right side, makes operators group from the left:
    // 10-4-3 is 3, not 9. term does the same for * and /.
    while (v) {
      skipBlanks();
      if (pos_ >= text_.size() || (text_[pos_] != '+' && text_[pos_] != '-')) break;
      const bool subtract = text_[pos_++] == '-';
      std::optional<Fraction> rhs = term(depth);
      if (!rhs) return std::nullopt;
      v = add(*v, *rhs, subtract);
    }
    return v;
  }
  std::optional<Fraction> term(int depth) {
    std::optional<Fraction> v = factor(depth);
    while (v) {
      skipBlanks();
      if (pos_ >= text_.size() || (text_[pos_] != '*' && text_[pos_] != '/')) break;
      const bool div = text_[pos_++] == '/';
      std::optional<Fraction> rhs = factor(depth);
      if (!rhs) return std::nullopt;
      v = div ? divide(*v, *rhs) : multiply(*v, *rhs);
    }
    return v;
  }
  std::optional<Fraction> factor(int depth) {
    // Brackets and minus signs each add one level, which bounds the recursion on a text like
    // "((((". With a limit of 32, a number inside 31 brackets is read and one inside 32 is
    // refused.
    if (depth >= kMaxPlaceholderDepth) return fail("it nests deeper than " + std::to_string(kMaxPlaceholderDepth));
    skipBlanks();
    if (pos_ >= text_.size()) return fail("an operand is missing at the end");
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      std::optional<Fraction> v = expression(depth + 1);
      if (!v) return std::nullopt;
      if (!take(')')) return fail("a \"(\" is not closed");
      return v;
    }
    if (c == '-') {
      ++pos_;
      // The sign takes a factor, not a term, so it binds tighter than * and may follow an
      // operator, as in "2*-3".
      std::optional<Fraction> v = factor(depth + 1);
      if (!v) return std::nullopt;
      if (v->num == std::numeric_limits<Int>::min()) return overflow();
      return Fraction{-v->num, v->den};
    }
    if (c >= '0' && c <= '9') return number();
    if (c == 'A') {
      ++pos_;
      return name(names_ ? names_->A : 1);
    }
    if (c == 'V') {
      ++pos_;
      // The 2 must follow at once: "V 2" is V with "2" left over, and "V25" is V2 with "5" left
      // over.
      if (pos_ < text_.size() && text_[pos_] == '2') {
        ++pos_;
        return name(names_ ? names_->V2 : 1);
      }
      return name(names_ ? names_->V : 1);
    }
    if (c == ')') return fail("a \")\" has no \"(\"");
    // Collects the whole word so that the message can quote it. Words beginning with A or V do not
    // get here, because their first letter has already been taken as a name.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
      std::size_t end = pos_;
      while (end < text_.size() && ((text_[end] >= 'a' && text_[end] <= 'z') || (text_[end] >= 'A' && text_[end] <= 'Z') ||
                                    (text_[end] >= '0' && text_[end] <= '9') || text_[end] == '_'))
        ++end;
      return fail("\"" + std::string(text_.substr(pos_, end - pos_)) + "\" is no name of a placeholder (A, V, V2)");
    }
    return fail(std::string("\"") + c + "\" cannot stand here");
  }

  // Digits, optionally "." and digits; every digit is kept exactly.
  std::optional<Fraction> number() { return digitsFrom(text_, pos_); }

  std::optional<Fraction> digitsFrom(std::string_view s, std::size_t& at) {
    // Both calls of digits extend the same num, and only fraction digits scale den: "1.25" gives
    // 125/100, which make reduces to 5/4.
    Int num = 0, den = 1;
    bool tooLarge = false;
    // Every digit is read even past an overflow, so that a check of the
    // grammar alone goes on after the whole number.
    auto digits = [&](bool fraction) {
      std::size_t n = 0;
      while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
        if (!tooLarge && (__builtin_mul_overflow(num, 10, &num) || __builtin_add_overflow(num, s[at] - '0', &num) ||
                          (fraction && __builtin_mul_overflow(den, 10, &den))))
          tooLarge = true;
        ++at;
        ++n;
      }
      return n;
    };
    digits(false);
    if (at < s.size() && s[at] == '.') {
      ++at;
      if (digits(true) == 0) return fail("a number's \".\" must be followed by digits");
    }
    if (tooLarge) return overflow();
    return make(num, den);
  }

  // A name's value as the decimal it is written as.
  std::optional<Fraction> name(double v) {
    if (!std::isfinite(v)) return fail("a name stands for no number");
    // Whole values (attacks, most level values) skip the text form.
    if (v == std::floor(v) && std::fabs(v) < 1e14) return Fraction{static_cast<Int>(static_cast<int64_t>(v)), 1};
    // Reading the value back from its decimal text makes 1.1 exactly 11/10 and not the nearby
    // binary value, which could push a ceiling up by one.
    std::string written = formatDescriptionNumber(v);
    const bool negative = !written.empty() && written[0] == '-';
    std::size_t at = negative ? 1 : 0;
    // digitsFrom would stop at the exponent and take the digits before it as the whole value.
    if (written.find('e') != std::string::npos) return fail("a name stands for a number too large to be exact");
    std::optional<Fraction> f = digitsFrom(written, at);
    if (!f) return std::nullopt;
    // digitsFrom reads no sign, so num is zero or more here and can be negated without overflow.
    if (negative) f->num = -f->num;
    return f;
  }

  std::string_view text_;
  const PlaceholderNames* names_;
  std::size_t pos_ = 0;
  std::string fault_;
};

std::string wholeText(Int v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string digits;
  // Digit by digit from the low end; the lowest Int has no positive twin.
  while (v != 0) {
    // The remainder takes the sign of v, so each digit is made positive by itself: -42 yields 2,
    // then 4, then the sign, and is reversed into "-42".
    const int d = static_cast<int>(v % 10);
    digits += static_cast<char>('0' + (d < 0 ? -d : d));
    v /= 10;
  }
  if (negative) digits += '-';
  return std::string(digits.rbegin(), digits.rend());
}

// The smallest whole number not below num / den (den > 0).
Int ceiling(const Fraction& f) {
  // Integer division drops the fraction toward zero, which is already the ceiling for negative
  // values: -7/2 gives -3, while 7/2 gives 3 and needs the step up to 4.
  Int q = f.num / f.den;
  if (f.num % f.den != 0 && f.num > 0) ++q;
  return q;
}

}  // namespace

// Exactly one of value and fault is filled. With A = 101 and V = 7, "A*1.5 + V" becomes 303/2 + 7
// = 317/2, and the ceiling is "159".
PlaceholderResult evaluatePlaceholder(std::string_view text, const PlaceholderNames& names) {
  PlaceholderResult out;
  if (text.size() > kMaxPlaceholderBytes) {
    out.fault = "the placeholder is longer than " + std::to_string(kMaxPlaceholderBytes) + " characters";
    return out;
  }
  Evaluator e(text, &names);
  if (std::optional<Fraction> v = e.run()) out.value = wholeText(ceiling(*v));
  else out.fault = e.fault();
  return out;
}

std::string placeholderSyntaxFault(std::string_view text) {
  if (text.size() > kMaxPlaceholderBytes)
    return "the placeholder is longer than " + std::to_string(kMaxPlaceholderBytes) + " characters";
  // Null names switch the evaluator to the grammar check, so "A/0" passes here but fails in
  // evaluatePlaceholder.
  Evaluator e(text, nullptr);
  if (e.run()) return {};
  return e.fault();
}

std::vector<DescriptionPiece> splitPlaceholders(std::string_view text) {
  using Kind = DescriptionPiece::Kind;
  std::vector<DescriptionPiece> out;
  std::size_t pos = 0;
  // Plain and placeholder pieces alternate, beginning and ending with a plain
  // piece (empty where a placeholder stands at an end or beside another).
  while (true) {
    const std::size_t open = text.find('{', pos);
    const std::string_view stretch = text.substr(pos, open == std::string_view::npos ? std::string_view::npos : open - pos);
    DescriptionPiece plain{Kind::Plain, {}};
    for (char c : stretch) {
      // The piece keeps its place in the sequence even when its kind turns to Broken, so the
      // alternation holds.
      if (c == '}') plain.kind = Kind::Broken;  // a stray "}": shown without it
      else plain.text += c;
    }
    out.push_back(std::move(plain));
    if (open == std::string_view::npos) break;
    // The first "}" closes the placeholder whatever lies between, so "{A{V}" yields the
    // placeholder text "A{V", which the evaluator then refuses.
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) {
      // A "{" that is never closed: the rest is shown without braces.
      DescriptionPiece rest{Kind::Broken, {}};
      for (char c : text.substr(open + 1))
        if (c != '{') rest.text += c;
      out.push_back(std::move(rest));
      break;
    }
    out.push_back({Kind::Placeholder, std::string(text.substr(open + 1, close - open - 1))});
    // pos may now equal the text's length; the next pass then adds the empty plain piece that ends
    // the list, so "{A}" gives three pieces.
    pos = close + 1;
  }
  return out;
}

}  // namespace orv::app::props
