#pragma once
// Cell values of the formula-bearing column kinds. Each holds a plain number
// or a formula compiled once at load; reading one never parses.
#include <initializer_list>
#include <optional>
#include <string>

#include "app/props/formula/Formula.h"

namespace orv::app::props {

// A number, or a formula of one argument (a level, a star, a count, a rank).
class LevelFormula {
 public:
  LevelFormula() = default;
  explicit LevelFormula(double constant) : constant_(constant) {}
  explicit LevelFormula(FormulaPtr formula) : formula_(std::move(formula)) {}

  bool isConstant() const { return formula_ == nullptr; }
  const Formula* formula() const { return formula_.get(); }

  // The value at `arg`: the number itself, or the formula's first result as a
  // number (nothing when the formula gives none).
  std::optional<double> at(double arg) const {
    if (!formula_) return constant_;
    return formula_->run1(arg).number();
  }
  // Every result (pair and truth columns).
  FormulaResult evaluate(double arg) const {
    if (!formula_) return FormulaResult::ofNumber(constant_);
    return formula_->run1(arg);
  }

 private:
  double constant_ = 0;
  FormulaPtr formula_;
};

// Reads a level-formula column: a number yields itself, a formula its value at `arg`.
inline std::optional<double> getLvlAttr(const LevelFormula& value, double arg) { return value.at(arg); }
inline double getLvlAttr(double value, double /*arg*/) { return value; }

// A number, or a formula of several named arguments in the column's order
// (multi-argument formulas and skill hooks, which may return a pair).
class ArgsFormula {
 public:
  ArgsFormula() = default;
  explicit ArgsFormula(double constant) : constant_(constant) {}
  explicit ArgsFormula(FormulaPtr formula) : formula_(std::move(formula)) {}

  bool isConstant() const { return formula_ == nullptr; }
  const Formula* formula() const { return formula_.get(); }

  FormulaResult run(std::initializer_list<double> args) const {
    if (!formula_) return FormulaResult::ofNumber(constant_);
    return formula_->run(args);
  }
  FormulaResult run(std::span<const double> args) const {
    if (!formula_) return FormulaResult::ofNumber(constant_);
    return formula_->run(args);
  }

 private:
  double constant_ = 0;
  FormulaPtr formula_;
};

// A formula kept as its text, read through the evaluator with one named
// argument. The compiled form is kept beside the text and gives the same
// result as evaluating the text afresh.
class FormulaText {
 public:
  FormulaText() = default;
  FormulaText(std::string text, FormulaPtr formula) : text_(std::move(text)), formula_(std::move(formula)) {}

  const std::string& text() const { return text_; }
  std::optional<double> evaluate(double arg) const {
    if (!formula_) return std::nullopt;
    return formula_->run1(arg).number();
  }

 private:
  std::string text_;
  FormulaPtr formula_;
};

}  // namespace orv::app::props
