#pragma once
// A plain tree-walking evaluator of the formula language over the parser's
// syntax tree, written for clarity and nothing else: dynamic values, no
// folding, no fused instructions, no stack machine. The compiled programs are
// checked against it (tests/props and the formula fuzzer both include this
// header, so it stays header-only).
//
// The rules it follows are the language's own: operands left to right,
// `and`/`or` short-circuit, `min`/`max` keep the running value unless a later
// one is strictly smaller/greater, `rand(n)` draws RandomReseed of n rounded
// down (at most 2^31 - 1, and 0 below 1), a list index must be a whole number
// from 1 to the length, and a `return` ends the formula.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/props/formula/Ast.h"
#include "app/props/formula/Formula.h"
#include "app/props/formula/Parser.h"
#include "base/Runtime.h"
#include "native/QzTime.h"

namespace orv::app::props::reference {

struct Value {
  enum class Kind : uint8_t { Number, Truth, List };
  Kind kind = Kind::Number;
  double number = 0;
  bool truth = false;
  std::shared_ptr<const std::vector<Value>> list;

  static Value ofNumber(double v) { return Value{Kind::Number, v, false, nullptr}; }
  static Value ofTruth(bool t) { return Value{Kind::Truth, 0, t, nullptr}; }
};

// What the reference makes of one run. `broken` is set when the run met
// something the compiler should have refused (a type error, an unknown
// name): then `result` means nothing.
struct Outcome {
  FormulaResult result;
  std::string broken;
};

class Evaluator {
 public:
  Evaluator(const formula::Ast& ast, const FormulaSignature& sig) : ast_(ast), sig_(sig) {}

  Outcome run(std::span<const double> args) {
    Outcome out;
    env_.clear();
    broken_.clear();
    returned_.clear();
    if (args.size() != sig_.args.size()) {
      out.result = FormulaResult::fault();
      return out;
    }
    for (size_t i = 0; i < args.size(); ++i) env_.emplace_back(sig_.args[i], Value::ofNumber(args[i]));
    Flow f = block(ast_.root);
    if (!broken_.empty()) {
      out.broken = broken_;
      return out;
    }
    if (f == Flow::Fault) {
      out.result = FormulaResult::fault();
    } else if (f == Flow::Return) {
      out.result.status = FormulaResult::Status::Value;
      out.result.count = static_cast<uint8_t>(returned_.size());
      for (size_t i = 0; i < returned_.size(); ++i) {
        const Value& v = returned_[i];
        out.result.values[i] = v.kind == Value::Kind::Truth ? FormulaScalar{v.truth ? 1.0 : 0.0, true}
                                                            : FormulaScalar{v.number, false};
      }
    }
    return out;
  }

 private:
  enum class Flow : uint8_t { Next, Return, Fault };

  Flow block(int32_t idx) {
    const formula::Block& b = ast_.blocks[idx];
    const size_t mark = env_.size();
    Flow f = Flow::Next;
    for (uint32_t i = 0; i < b.count && f == Flow::Next; ++i) f = statement(ast_.stmts[ast_.stmtLists[b.first + i]]);
    env_.resize(mark);
    return f;
  }

  Flow statement(const formula::Stmt& s) {
    using formula::StmtKind;
    switch (s.kind) {
      case StmtKind::Return: {
        if (static_cast<int>(s.count) > sig_.maxResults) return brk("too many results");
        std::vector<Value> values;
        for (uint32_t i = 0; i < s.count; ++i) {
          auto v = eval(ast_.exprLists[s.first + i]);
          if (!v) return Flow::Fault;
          if (v->kind == Value::Kind::List) return brk("returns a list");
          if (sig_.results == ResultKind::Number && v->kind != Value::Kind::Number) return brk("returns a truth value");
          if (sig_.results == ResultKind::Truth && v->kind != Value::Kind::Truth) return brk("returns a number");
          values.push_back(*v);
        }
        returned_ = std::move(values);
        return Flow::Return;
      }
      case StmtKind::If:
        for (uint32_t i = 0; i < s.count; ++i) {
          const formula::Clause& c = ast_.clauses[s.first + i];
          if (c.cond >= 0) {
            auto v = eval(c.cond);
            if (!v) return Flow::Fault;
            if (v->kind != Value::Kind::Truth) return brk("condition is not a truth value");
            if (!v->truth) continue;
          }
          return block(c.block);
        }
        return Flow::Next;
      case StmtKind::Local: {
        auto v = eval(s.expr);
        if (!v) return Flow::Fault;
        env_.emplace_back(s.name, std::move(*v));
        return Flow::Next;
      }
      case StmtKind::Assign: {
        auto v = eval(s.expr);
        if (!v) return Flow::Fault;
        Value* target = lookup(s.name);
        if (!target) return brk("assignment to an unknown name");
        if (!sameType(*target, *v)) return brk("assignment changes the type");
        *target = std::move(*v);
        return Flow::Next;
      }
    }
    return brk("unknown statement");
  }

  // Nothing on a fault (a bad index) or a broken formula (broken_ is set).
  std::optional<Value> eval(int32_t idx) {
    using formula::BinOp;
    using formula::ExprKind;
    using formula::Func;
    const formula::Expr& e = ast_.exprs[idx];
    switch (e.kind) {
      case ExprKind::Number: return Value::ofNumber(e.number);
      case ExprKind::Truth: return Value::ofTruth(e.number != 0);
      case ExprKind::Name: {
        Value* v = lookup(e.name);
        if (!v) return bad("unknown name");
        return *v;
      }
      case ExprKind::Neg: {
        auto a = number(e.a);
        if (!a) return std::nullopt;
        return Value::ofNumber(-*a);
      }
      case ExprKind::Not: {
        auto a = truth(e.a);
        if (!a) return std::nullopt;
        return Value::ofTruth(!*a);
      }
      case ExprKind::Len: {
        auto a = eval(e.a);
        if (!a) return std::nullopt;
        if (a->kind != Value::Kind::List) return bad("'#' of a non-list");
        return Value::ofNumber(static_cast<double>(a->list->size()));
      }
      case ExprKind::Binary: {
        if (e.op == BinOp::Eq || e.op == BinOp::Ne) {
          auto a = eval(e.a);
          if (!a) return std::nullopt;
          auto b = eval(e.b);
          if (!b) return std::nullopt;
          if (a->kind != b->kind || a->kind == Value::Kind::List) return bad("bad equality operands");
          bool same = a->kind == Value::Kind::Number ? a->number == b->number : a->truth == b->truth;
          return Value::ofTruth(e.op == BinOp::Eq ? same : !same);
        }
        auto a = number(e.a);
        if (!a) return std::nullopt;
        auto b = number(e.b);
        if (!b) return std::nullopt;
        switch (e.op) {
          case BinOp::Add: return Value::ofNumber(*a + *b);
          case BinOp::Sub: return Value::ofNumber(*a - *b);
          case BinOp::Mul: return Value::ofNumber(*a * *b);
          case BinOp::Div: return Value::ofNumber(*a / *b);
          case BinOp::Lt: return Value::ofTruth(*a < *b);
          case BinOp::Le: return Value::ofTruth(*a <= *b);
          case BinOp::Gt: return Value::ofTruth(*a > *b);
          case BinOp::Ge: return Value::ofTruth(*a >= *b);
          default: return bad("unknown operator");
        }
      }
      case ExprKind::And:
      case ExprKind::Or: {
        auto a = truth(e.a);
        if (!a) return std::nullopt;
        if (e.kind == ExprKind::And ? !*a : *a) return Value::ofTruth(*a);
        auto b = truth(e.b);
        if (!b) return std::nullopt;
        return Value::ofTruth(*b);
      }
      case ExprKind::Call: {
        std::vector<double> args;
        for (uint32_t i = 0; i < e.count; ++i) {
          auto v = number(ast_.exprLists[e.first + i]);
          if (!v) return std::nullopt;
          args.push_back(*v);
        }
        if (args.empty()) return bad("call without arguments");
        switch (e.func) {
          case Func::Floor: return Value::ofNumber(std::floor(args[0]));
          case Func::Ceil: return Value::ofNumber(std::ceil(args[0]));
          case Func::Min:
          case Func::Max: {
            double acc = args[0];
            for (size_t i = 1; i < args.size(); ++i)
              if (e.func == Func::Min ? args[i] < acc : args[i] > acc) acc = args[i];
            return Value::ofNumber(acc);
          }
          case Func::Rand: {
            const double whole = std::floor(args[0]);
            int64_t bound = 0;
            if (whole >= 1) bound = whole >= 2147483647.0 ? 2147483647 : static_cast<int64_t>(whole);
            return Value::ofNumber(static_cast<double>(orv::RandomReseed(bound)));
          }
        }
        return bad("unknown function");
      }
      case ExprKind::List: {
        auto items = std::make_shared<std::vector<Value>>();
        for (uint32_t i = 0; i < e.count; ++i) {
          auto v = eval(ast_.exprLists[e.first + i]);
          if (!v) return std::nullopt;
          if (!items->empty() && !sameType(items->front(), *v)) return bad("mixed list");
          items->push_back(std::move(*v));
        }
        Value out;
        out.kind = Value::Kind::List;
        out.list = std::move(items);
        return out;
      }
      case ExprKind::Index: {
        auto l = eval(e.a);
        if (!l) return std::nullopt;
        if (l->kind != Value::Kind::List) return bad("index into a non-list");
        auto i = number(e.b);
        if (!i) return std::nullopt;
        const double n = *i;
        if (!(n >= 1 && n <= static_cast<double>(l->list->size()) && n == std::floor(n)))
          return std::nullopt;  // a fault: broken_ stays empty
        return (*l->list)[static_cast<size_t>(n) - 1];
      }
    }
    return bad("unknown expression");
  }

  std::optional<double> number(int32_t idx) {
    auto v = eval(idx);
    if (!v) return std::nullopt;
    if (v->kind != Value::Kind::Number) return bad<double>("expected a number");
    return v->number;
  }
  std::optional<bool> truth(int32_t idx) {
    auto v = eval(idx);
    if (!v) return std::nullopt;
    if (v->kind != Value::Kind::Truth) return bad<bool>("expected a truth value");
    return v->truth;
  }

  // Same kind, and for lists the same element kind all the way down (an
  // empty list counts as a list of numbers, as the compiler types it).
  static bool sameType(const Value& a, const Value& b) {
    const Value* x = &a;
    const Value* y = &b;
    while (x->kind == y->kind) {
      if (x->kind != Value::Kind::List) return true;
      const bool xEmpty = x->list->empty(), yEmpty = y->list->empty();
      if (xEmpty && yEmpty) return true;
      if (xEmpty || yEmpty) return (xEmpty ? y : x)->list->front().kind == Value::Kind::Number;
      x = &x->list->front();
      y = &y->list->front();
    }
    return false;
  }

  Value* lookup(std::string_view name) {
    for (auto it = env_.rbegin(); it != env_.rend(); ++it)
      if (it->first == name) return &it->second;
    return nullptr;
  }

  template <class T = Value>
  std::optional<T> bad(const char* why) {
    if (broken_.empty()) broken_ = why;
    return std::nullopt;
  }
  Flow brk(const char* why) {
    if (broken_.empty()) broken_ = why;
    return Flow::Fault;
  }

  const formula::Ast& ast_;
  const FormulaSignature& sig_;
  std::vector<std::pair<std::string_view, Value>> env_;
  std::vector<Value> returned_;
  std::string broken_;
};

// ---- comparing the two -----------------------------------------------------

inline std::string describeNumber(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

inline std::string describeResult(const FormulaResult& r) {
  switch (r.status) {
    case FormulaResult::Status::NoValue: return "no value";
    case FormulaResult::Status::Fault: return "fault";
    case FormulaResult::Status::Value: break;
  }
  std::string s;
  for (unsigned i = 0; i < r.count; ++i) {
    if (i) s += ", ";
    s += r.values[i].isTruth ? (r.values[i].value != 0 ? "true" : "false") : describeNumber(r.values[i].value);
  }
  return s;
}

// Exactly the same: status, count, kinds, and every number bit for bit (any
// NaN matches any NaN).
inline bool sameResult(const FormulaResult& a, const FormulaResult& b) {
  if (a.status != b.status) return false;
  if (a.status != FormulaResult::Status::Value) return true;
  if (a.count != b.count) return false;
  for (unsigned i = 0; i < a.count; ++i) {
    const FormulaScalar &x = a.values[i], &y = b.values[i];
    if (x.isTruth != y.isTruth) return false;
    if (std::isnan(x.value) && std::isnan(y.value)) continue;
    if (std::bit_cast<uint64_t>(x.value) != std::bit_cast<uint64_t>(y.value)) return false;
  }
  return true;
}

// The same down to the bits of a NaN: what two paths of the one program
// must give.
inline bool identicalResult(const FormulaResult& a, const FormulaResult& b) {
  if (a.status != b.status || a.count != b.count) return false;
  for (unsigned i = 0; i < a.count; ++i) {
    const FormulaScalar &x = a.values[i], &y = b.values[i];
    if (x.isTruth != y.isTruth || std::bit_cast<uint64_t>(x.value) != std::bit_cast<uint64_t>(y.value)) return false;
  }
  return true;
}

struct Comparison {
  bool compiled = false;
  std::string compileError;  // when not compiled
  std::string mismatch;      // empty when every run agreed
  size_t runs = 0;
};

// Compiles `text`, then runs the compiled program and the reference on every
// argument tuple from the same state of the random sequence in force. They
// must give the same result and leave the sequence in the same state. A
// program with a straight line must also give exactly what its stack machine
// gives.
inline Comparison compareWithReference(std::string_view text, const FormulaSignature& sig,
                                       const std::vector<std::vector<double>>& argSets, uint32_t seed = 1) {
  Comparison out;
  CompiledFormula c = Formula::compile(text, sig);
  if (!c.formula) {
    out.compileError = c.error ? c.error->describe() : "no error text";
    return out;
  }
  out.compiled = true;
  formula::ParseResult parsed = formula::parse(text);
  if (parsed.error) {
    out.mismatch = "compiles, yet the parser refuses it: " + parsed.error->describe();
    return out;
  }
  Evaluator ref(parsed.ast, sig);
  for (const auto& args : argSets) {
    ++out.runs;
    orv::rng().seed(seed);
    FormulaResult got = c.formula->run(std::span<const double>(args.data(), args.size()));
    const int64_t afterCompiled = orv::rng().below(1 << 30);
    orv::rng().seed(seed);
    Outcome want = ref.run(std::span<const double>(args.data(), args.size()));
    const int64_t afterReference = orv::rng().below(1 << 30);

    std::string at = "at (";
    for (size_t i = 0; i < args.size(); ++i) at += (i ? ", " : "") + describeNumber(args[i]);
    at += ")";
    if (!want.broken.empty()) {
      out.mismatch = "the compiler accepted what the reference cannot run (" + want.broken + ") " + at;
      return out;
    }
    if (!sameResult(got, want.result)) {
      out.mismatch = "compiled " + describeResult(got) + ", reference " + describeResult(want.result) + " " + at;
      return out;
    }
    if (afterCompiled != afterReference) {
      out.mismatch = "the random sequence was drawn differently " + at;
      return out;
    }
    const formula::Program& program = c.formula->program();
    if (!program.line.empty() && args.size() == sig.args.size()) {
      orv::rng().seed(seed);
      const FormulaResult general = program.runGeneral(args.data());
      if (!identicalResult(got, general)) {
        out.mismatch = "straight line " + describeResult(got) + ", stack machine " + describeResult(general) + " " + at;
        return out;
      }
    }
  }
  return out;
}

}  // namespace orv::app::props::reference
