/*
 * Parses the elite-reset price text once into a list of branches, then computes a price from that
 * list for a given num. The text is first cut into tokens, and small parsing functions then walk
 * them through one shared cursor: a word that matches is consumed, one that does not stays for the
 * next test or the error message. The first failure ends the parse, and its message comes back
 * through the shared error string. Evaluation takes the branches in text order and uses the first
 * that holds.
 */
#include "app/props/EliteResetFormula.h"

#include <cctype>
#include <limits>

namespace orv::app::props {
namespace {

constexpr size_t kEliteFormulaMaxTokens = 512;
// Caps a single number and also a running product, so multiplying two capped values gives at most
// 10^18, which still fits int64_t when it is checked.
constexpr int64_t kEliteFormulaMaxNumber = 1000000000;

struct EliteTokens {
  std::vector<std::string> list;
  size_t at = 0;
  bool done() const { return at >= list.size(); }
  const std::string& peek() const {
    // Static, so the returned reference stays valid at the end of the list. The empty text equals
    // no word of the grammar, so take() simply fails there.
    static const std::string kEnd;
    return done() ? kEnd : list[at];
  }
  bool take(std::string_view word) {
    if (peek() != word) return false;
    ++at;
    return true;
  }
};

// Words, whole numbers and the operators ==, <= and *; blanks separate them.
bool eliteLex(std::string_view text, std::vector<std::string>& out, std::string& error) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (std::isalpha(c)) {
      // Letters and digits end each other's runs: "3num" becomes "3" and "num", which the parser
      // then refuses for want of a "*".
      size_t j = i;
      while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
      out.emplace_back(text.substr(i, j - i));
      i = j;
    } else if (std::isdigit(c)) {
      size_t j = i;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      out.emplace_back(text.substr(i, j - i));
      i = j;
    } else if (text.substr(i, 2) == "==" || text.substr(i, 2) == "<=") {
      out.emplace_back(text.substr(i, 2));
      i += 2;
    } else if (c == '*') {
      out.emplace_back("*");
      ++i;
    } else {
      error = "unexpected character '" + std::string(1, static_cast<char>(c)) + "'";
      return false;
    }
    if (out.size() > kEliteFormulaMaxTokens) {
      error = "the formula is too long";
      return false;
    }
  }
  return true;
}

// Folds a product into one constant and one power of num: "2 * num * 3 * num" gives constant 6 and
// numPower 2. Eight factors of num pass, the ninth fails.
bool eliteValue(EliteTokens& t, EliteResetFormula::Value& v, std::string& error) {
  v = {};
  for (;;) {
    const std::string& w = t.peek();
    if (w == "num") {
      if (++v.numPower > 8) {
        error = "num multiplied too often";
        return false;
      }
    } else if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0]))) {
      // The length test comes first so that std::stoll cannot overflow; it also refuses a small
      // number padded with zeros beyond 10 digits.
      if (w.size() > 10 || std::stoll(w) > kEliteFormulaMaxNumber) {
        error = "the number " + w + " is too large";
        return false;
      }
      v.constant *= std::stoll(w);
      if (v.constant > kEliteFormulaMaxNumber) {
        error = "a product is too large";
        return false;
      }
    } else {
      error = w.empty() ? "a value expected at the end" : "a value expected at '" + w + "'";
      return false;
    }
    ++t.at;
    if (!t.take("*")) return true;
  }
}

bool eliteReturn(EliteTokens& t, EliteResetFormula::Value& v, std::string& error) {
  if (!t.take("return")) {
    error = "'return' expected" + (t.done() ? std::string(" at the end") : " at '" + t.peek() + "'");
    return false;
  }
  return eliteValue(t, v, error);
}

bool eliteCondition(EliteTokens& t, EliteResetFormula::Branch& b, std::string& error) {
  if (!eliteValue(t, b.left, error)) return false;
  if (t.take("==")) b.equal = true;
  else if (t.take("<=")) b.equal = false;
  else {
    error = "'==' or '<=' expected" + (t.done() ? std::string(" at the end") : " at '" + t.peek() + "'");
    return false;
  }
  if (!eliteValue(t, b.right, error)) return false;
  if (!t.take("then")) {
    error = "'then' expected" + (t.done() ? std::string(" at the end") : " at '" + t.peek() + "'");
    return false;
  }
  return true;
}

}  // namespace

// For a positive num, the division tests whether the next step would overflow before it is taken,
// and the result is then the largest int64_t. Constant 3 and numPower 2 at num 4 give 3, 12, 48.
int64_t EliteResetFormula::Value::at(int64_t num) const {
  int64_t r = constant;
  for (int i = 0; i < numPower; ++i) {
    if (num != 0 && (r > std::numeric_limits<int64_t>::max() / (num < 0 ? -num : num))) return std::numeric_limits<int64_t>::max();
    r *= num;
  }
  return r;
}

std::optional<EliteResetFormula> EliteResetFormula::parse(std::string_view text, std::string* errorOut) {
  std::string error;
  EliteTokens t;
  EliteResetFormula f;
  // Reads error by reference, so it hands out the message of the step that just failed; on success
  // errorOut is left as it was.
  auto fail = [&]() -> std::optional<EliteResetFormula> {
    if (errorOut) *errorOut = error;
    return std::nullopt;
  };
  if (!eliteLex(text, t.list, error)) return fail();
  // Only peeked at, because eliteReturn consumes the word itself.
  if (t.peek() == "return") {
    Branch b;
    b.always = true;
    if (!eliteReturn(t, b.result, error)) return fail();
    f.branches_.push_back(b);
  } else if (t.take("if")) {
    Branch first;
    if (!eliteCondition(t, first, error) || !eliteReturn(t, first.result, error)) return fail();
    f.branches_.push_back(first);
    while (t.take("elseif")) {
      Branch b;
      if (!eliteCondition(t, b, error) || !eliteReturn(t, b.result, error)) return fail();
      f.branches_.push_back(b);
    }
    if (t.take("else")) {
      Branch b;
      b.always = true;
      if (!eliteReturn(t, b.result, error)) return fail();
      f.branches_.push_back(b);
    }
    if (!t.take("end")) {
      error = "'end' expected" + (t.done() ? std::string(" at the end") : " at '" + t.peek() + "'");
      return fail();
    }
  } else {
    error = t.done() ? "the formula is empty" : "'if' or 'return' expected at '" + t.peek() + "'";
    return fail();
  }
  if (!t.done()) {
    error = "text after the formula at '" + t.peek() + "'";
    return fail();
  }
  return f;
}

// With "if num <= 2 then return 10 elseif num == 3 then return 20 * num end", 2 gives 10, 3 gives
// 60 and 4 gives nothing.
std::optional<int64_t> EliteResetFormula::at(int64_t num) const {
  for (const Branch& b : branches_) {
    if (b.always) return b.result.at(num);
    const int64_t l = b.left.at(num), r = b.right.at(num);
    if (b.equal ? l == r : l <= r) return b.result.at(num);
  }
  return std::nullopt;
}

}  // namespace orv::app::props
