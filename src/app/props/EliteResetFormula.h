#pragma once
// The elite-reset price text: a return of a value, or a chain of branches
// `if` cond `then` return {`elseif` cond `then` return} [`else` return] `end`,
// where a condition is value (`==` | `<=`) value and a value is a whole
// number, `num`, or value `*` value. It is parsed once into a piecewise
// function of `num` and never run as code.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app::props {

class EliteResetFormula {
 public:
  // The formula, or nothing with `error` saying where the text leaves the
  // grammar.
  static std::optional<EliteResetFormula> parse(std::string_view text, std::string* error = nullptr);
  // The price at `num`; nothing when no branch holds and there is no else.
  std::optional<int64_t> at(int64_t num) const;

  // A product of factors, each a number or `num` (a power of num times a constant).
  struct Value {
    int64_t constant = 1;
    int numPower = 0;
    int64_t at(int64_t num) const;
  };
  struct Branch {
    bool always = false;  // the else (or the plain return)
    Value left, right;
    bool equal = false;  // == when set, else <=
    Value result;
  };

 private:
  std::vector<Branch> branches_;
};

}  // namespace orv::app::props
