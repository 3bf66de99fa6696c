#pragma once
// What one evaluation of a formula gives: nothing, one value or a pair. A value
// is a number or a truth value; "no value" is kept apart from 0.
#include <cstdint>
#include <optional>

namespace orv::app::props {

struct FormulaScalar {
  double value = 0;  // the number, or 1/0 for a truth value
  bool isTruth = false;
};

struct FormulaResult {
  enum class Status : uint8_t {
    Value,    // a `return` ran
    NoValue,  // the statements ran to their end without a `return`
    Fault,    // a list index out of range, or the wrong number of arguments
  };
  Status status = Status::NoValue;
  uint8_t count = 0;
  FormulaScalar values[2] = {};

  bool hasValue() const { return status == Status::Value; }
  // The i-th result as a number; nothing when it is missing or a truth value.
  std::optional<double> number(unsigned i = 0) const {
    if (status != Status::Value || i >= count || values[i].isTruth) return std::nullopt;
    return values[i].value;
  }
  // The i-th result as a truth value; nothing when it is missing or a number.
  std::optional<bool> truth(unsigned i = 0) const {
    if (status != Status::Value || i >= count || !values[i].isTruth) return std::nullopt;
    return values[i].value != 0;
  }

  static FormulaResult fault() {
    FormulaResult r;
    r.status = Status::Fault;
    return r;
  }
  static FormulaResult ofNumber(double v) {
    FormulaResult r;
    r.status = Status::Value;
    r.count = 1;
    r.values[0] = {v, false};
    return r;
  }
};

}  // namespace orv::app::props
