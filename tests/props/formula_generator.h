#pragma once
// Grows random, well-formed and well-typed formulas of the language: locals
// (constant and not, shadowing included), assignments, if/elseif/else,
// comparisons in both orders, every operator and function, lists and
// indexing, whole and fractional constants, negative numbers and, now and
// then, nesting up to the parser's bound. Every text it gives compiles.
//
// The choices come from a source with `uint32_t pick(uint32_t n)` (a value
// below n): a seeded sequence in the tests, the fuzzer's bytes in the fuzz
// target. Choice 0 is always the simplest option, so an exhausted byte
// source ends the formula quickly.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/props/formula/Formula.h"
#include "app/props/formula/FormulaLimits.h"

namespace orv::app::props::reference {

struct SeededChoices {
  explicit SeededChoices(uint32_t seed) : engine(seed) {}
  uint32_t pick(uint32_t n) { return n <= 1 ? 0 : static_cast<uint32_t>(engine() % n); }
  std::mt19937 engine;
};

struct ByteChoices {
  explicit ByteChoices(std::span<const uint8_t> b) : bytes(b) {}
  uint32_t pick(uint32_t n) {
    if (n <= 1 || at >= bytes.size()) return 0;
    uint32_t v = bytes[at++];
    if (n > 256 && at < bytes.size()) v = v << 8 | bytes[at++];
    return v % n;
  }
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

struct GeneratedFormula {
  std::string text;
  std::vector<double> constants;  // the numbers written in it, for argument picks
};

template <class Choices>
class FormulaGenerator {
 public:
  struct Options {
    int maxStatements = 14;
    // Operators, calls and lists of one statement's expression, at most.
    int maxExpressionNodes = 14;
    // Highest parser nesting the formula may reach (the parser allows kMaxFormulaNesting).
    int maxNest = 12;
    // Prefer the constructs that nest (unary chains, calls, parentheses).
    bool deep = false;
  };

  FormulaGenerator(Choices& choices, Options options) : c_(choices), opt_(options) {}

  // A formula for the signature: its argument names, and `return`s of the
  // number and kinds of values it allows.
  GeneratedFormula formula(const FormulaSignature& sig) {
    sig_ = &sig;
    // A text over the parser's size bound is grown again, smaller.
    const Options asked = opt_;
    for (int attempt = 0; attempt < 4; ++attempt) {
      out_ = {};
      statementsLeft_ = opt_.maxStatements;
      nodesLeft_ = 0;
      locals_ = 0;
      scopes_.assign(1, {});
      for (const auto& a : sig.args) scopes_[0].push_back(Var{a, Ty{}});
      out_.text = block(1, true);
      if (out_.text.size() <= kMaxFormulaBytes) break;
      opt_.maxStatements = opt_.maxStatements / 2 + 1;
      opt_.maxExpressionNodes = opt_.maxExpressionNodes / 2 + 1;
    }
    opt_ = asked;
    if (out_.text.size() > kMaxFormulaBytes) out_ = GeneratedFormula{"return 0", {0}};
    return out_;
  }

 private:
  struct Ty {
    bool truth = false;
    int depth = 0;  // levels of list
    bool operator==(const Ty&) const = default;
  };
  struct Var {
    std::string name;
    Ty type;
  };
  // Binding strength, loosest first, as the parser reads them.
  enum Prec { kOr = 1, kAnd, kCmp, kAdd, kMul, kUnary, kAtom };
  struct Piece {
    std::string text;
    int prec = kAtom;
  };

  uint32_t pick(uint32_t n) { return c_.pick(n); }
  bool budget() const { return nodesLeft_ > 0; }
  // Each statement's expressions get a size of their own, mostly small.
  void newExpression() { nodesLeft_ = 1 + static_cast<int>(pick(static_cast<uint32_t>(opt_.maxExpressionNodes))); }

  static std::string wrap(const Piece& p, int minPrec) { return p.prec < minPrec ? "(" + p.text + ")" : p.text; }

  // ---- names in scope ---------------------------------------------------

  // The innermost binding of each name, filtered by type.
  std::vector<const Var*> visible(Ty t) const {
    std::vector<const Var*> out;
    std::vector<std::string> seen;
    for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s) {
      for (auto v = s->rbegin(); v != s->rend(); ++v) {
        bool shadowed = false;
        for (const auto& n : seen) shadowed = shadowed || n == v->name;
        if (shadowed) continue;
        seen.push_back(v->name);
        if (v->type == t) out.push_back(&*v);
      }
    }
    return out;
  }
  std::vector<const Var*> allVisible() const {
    std::vector<const Var*> out;
    for (bool truth : {false, true})
      for (int d = 0; d <= 2; ++d)
        for (const Var* v : visible(Ty{truth, d})) out.push_back(v);
    return out;
  }

  // ---- leaves -------------------------------------------------------------

  Piece literal() {
    static const char* kWhole[] = {"0", "1", "2", "3", "4", "5", "6", "10", "55", "60", "90", "100", "160",
                                   "1000", "99999", "2147483648", "9007199254740993", "100000000000000000000"};
    static const char* kFraction[] = {"0.5", "0.15", "46.7", "2.5", ".5", "2.", "0.1", "0.3", "0.30000000000000004",
                                      "1.25", "3.999999999999999", "0.0", "7.75"};
    const char* t = pick(3) == 2 ? kFraction[pick(std::size(kFraction))] : kWhole[pick(std::size(kWhole))];
    out_.constants.push_back(std::stod(t[0] == '.' ? std::string("0") + t : std::string(t)));
    return Piece{t, kAtom};
  }

  // A literal or a number name; `nest` is where it is parsed (a minus sign nests once more).
  Piece numberLeaf(bool constOnly, int nest = 0) {
    if (!constOnly) {
      auto vars = visible(Ty{});
      if (!vars.empty() && pick(2) == 1) return Piece{vars[pick(vars.size())]->name, kAtom};
    }
    Piece p = literal();
    if (pick(4) == 1 && nest + 1 <= opt_.maxNest) return Piece{"-" + p.text, kUnary};
    return p;
  }

  Piece truthLeaf(bool constOnly) {
    if (!constOnly) {
      auto vars = visible(Ty{true, 0});
      if (!vars.empty() && pick(2) == 1) return Piece{vars[pick(vars.size())]->name, kAtom};
    }
    return Piece{pick(2) ? "true" : "false", kAtom};
  }

  // ---- expressions ------------------------------------------------------

  // An expression of type t whose own tokens are parsed at nesting `nest`.
  Piece expr(Ty t, int nest, bool constOnly) {
    if (t.depth > 0) return list(t, nest, constOnly);
    return t.truth ? truthExpr(nest, constOnly) : numberExpr(nest, constOnly);
  }

  Piece numberExpr(int nest, bool constOnly) {
    if (!budget() || nest + 2 > opt_.maxNest) return numberLeaf(constOnly, nest);
    --nodesLeft_;
    uint32_t shape = pick(16);
    if (opt_.deep && pick(2)) shape = kDeepShapes[pick(4)];
    switch (shape) {
      case 0:
      case 1:
      case 2: return numberLeaf(constOnly, nest);
      case 3:
      case 4:
      case 5: {
        static const char* kOps[] = {"+", "-", "*", "/"};
        int op = static_cast<int>(pick(4));
        int prec = op < 2 ? kAdd : kMul;
        Piece a = numberExpr(nest + 1, constOnly);
        Piece b = numberExpr(nest + 1, constOnly);
        return Piece{wrap(a, prec) + " " + kOps[op] + " " + wrap(b, prec + 1), prec};
      }
      case 6: {
        Piece a = numberExpr(nest + 2, constOnly);
        std::string inner = wrap(a, kUnary);
        return Piece{"-" + std::string(inner[0] == '-' ? " " : "") + inner, kUnary};
      }
      case 7: return Piece{std::string(pick(2) ? "floor(" : "ceil(") + numberExpr(nest + 1, constOnly).text + ")", kAtom};
      case 8: {
        std::string s = pick(2) ? "min(" : "max(";
        int n = 2 + static_cast<int>(pick(3));
        for (int i = 0; i < n; ++i) s += (i ? ", " : "") + numberExpr(nest + 1, constOnly).text;
        return Piece{s + ")", kAtom};
      }
      case 9:
        if (constOnly) return numberLeaf(true, nest);
        return Piece{"rand(" + numberExpr(nest + 1, constOnly).text + ")", kAtom};
      case 10:
      case 11: {
        Ty lt{pick(3) == 0, 1 + static_cast<int>(pick(2))};
        if (nest + 2 * lt.depth + 2 > opt_.maxNest) return numberLeaf(constOnly, nest);
        if (pick(2)) return Piece{"#" + listOperand(lt, nest + 1, constOnly), kUnary};
        return index(false, 1, nest, constOnly);
      }
      case 12: return index(false, 2, nest, constOnly);
      default: {
        // A chain that goes deep quickly: parentheses around one operand.
        Piece a = numberExpr(nest + 1, constOnly);
        return Piece{"(" + a.text + ")", kAtom};
      }
    }
  }

  Piece truthExpr(int nest, bool constOnly) {
    if (!budget() || nest + 2 > opt_.maxNest) return truthLeaf(constOnly);
    --nodesLeft_;
    static const char* kComparisons[] = {"==", "~=", "<", "<=", ">", ">="};
    const char* cmp = kComparisons[pick(6)];
    switch (pick(12)) {
      case 0: return truthLeaf(constOnly);
      case 1:
      case 2: {
        // The shapes the compiler fuses: a name against a constant, either way round.
        auto vars = visible(Ty{});
        if (constOnly || vars.empty()) return comparison(cmp, nest, constOnly);
        std::string name = vars[pick(vars.size())]->name;
        Piece k = numberLeaf(true, nest);
        if (pick(2)) return Piece{name + " " + cmp + " " + wrap(k, kAdd), kCmp};
        return Piece{wrap(k, kAdd) + " " + cmp + " " + name, kCmp};
      }
      case 3:
      case 4: return comparison(cmp, nest, constOnly);
      case 5: {
        Piece a = truthExpr(nest + 1, constOnly);
        Piece b = truthExpr(nest + 1, constOnly);
        return Piece{wrap(a, kAdd) + (pick(2) ? " == " : " ~= ") + wrap(b, kAdd), kCmp};
      }
      case 6: {
        Piece a = truthExpr(nest + 2, constOnly);
        return Piece{"not " + wrap(a, kUnary), kUnary};
      }
      case 7:
      case 8: {
        Piece a = truthExpr(nest + 1, constOnly);
        Piece b = truthExpr(nest + 1, constOnly);
        return Piece{wrap(a, kAnd) + " and " + wrap(b, kAnd + 1), kAnd};
      }
      case 9:
      case 10: {
        Piece a = truthExpr(nest + 1, constOnly);
        Piece b = truthExpr(nest + 1, constOnly);
        return Piece{wrap(a, kOr) + " or " + wrap(b, kOr + 1), kOr};
      }
      default: return index(true, 1, nest, constOnly);
    }
  }

  Piece comparison(const char* cmp, int nest, bool constOnly) {
    Piece a = numberExpr(nest + 1, constOnly);
    Piece b = numberExpr(nest + 1, constOnly);
    return Piece{wrap(a, kAdd) + " " + cmp + " " + wrap(b, kAdd), kCmp};
  }

  // An element (a number, or a truth value when `truth`) of a list of
  // `levels` levels, the whole parsed at `nest`.
  Piece index(bool truth, int levels, int nest, bool constOnly) {
    const Ty whole{truth, levels};
    if (nest + 2 * levels + 2 > opt_.maxNest) return truth ? truthLeaf(constOnly) : numberLeaf(constOnly, nest);
    // The base: a list name, whose length is read with '#', or a literal of known length.
    std::string base, length;
    uint32_t known = 0;  // the literal's length; 0 for a name
    auto vars = constOnly ? std::vector<const Var*>{} : visible(whole);
    if (!vars.empty() && pick(3) != 0) {
      base = vars[pick(vars.size())]->name;
      length = "#" + base;
    } else {
      auto [text, n] = listLiteral(whole, nest, constOnly, true);
      base = text;
      known = n;
      length = std::to_string(n);
    }
    // Mostly indexes in range (the length is known only at the first
    // level); now and then one out of range, or anything at all.
    const bool room = nest + 6 <= opt_.maxNest;
    std::string s = base;
    for (int l = 0; l < levels; ++l) {
      const std::string len = l == 0 ? length : "1";
      std::string i;
      switch (room ? pick(8) : pick(3)) {
        case 0: i = "1"; break;
        case 1: i = len; break;
        case 2: i = std::to_string(l == 0 && known > 0 ? 1 + pick(known) : 1); break;
        case 3:
        case 4: i = "max(1, min(floor(" + numberExpr(nest + 4, constOnly).text + "), " + len + "))"; break;
        case 5:
          if (pick(3) == 0) {
            i = pick(2) ? "0" : numberExpr(nest + 1, constOnly).text;  // faults, mostly
            break;
          }
          [[fallthrough]];
        default: i = len; break;
      }
      s += "[" + i + "]";
    }
    return Piece{s, kAtom};
  }

  // A list usable before "[" or after "#": a name, a literal, or either in parentheses.
  std::string listOperand(Ty t, int nest, bool constOnly) {
    Piece p = list(t, nest, constOnly);
    return p.prec == kAtom ? p.text : "(" + p.text + ")";
  }

  Piece list(Ty t, int nest, bool constOnly) {
    if (!constOnly) {
      auto vars = visible(t);
      if (!vars.empty() && (pick(3) != 0 || !budget())) return Piece{vars[pick(vars.size())]->name, kAtom};
    }
    return Piece{listLiteral(t, nest, constOnly).first, kAtom};
  }

  // A list literal of type t and its length.
  std::pair<std::string, uint32_t> listLiteral(Ty t, int nest, bool constOnly, bool nonEmpty = false) {
    --nodesLeft_;
    const Ty elem{t.truth, t.depth - 1};
    // "{}" is typed as a list of numbers, so other kinds always get an element.
    uint32_t n = 1 + pick(4);
    if (pick(10) == 0 && !t.truth && t.depth == 1 && !nonEmpty) n = 0;
    if (!budget() && n > 1) n = 1;
    std::string s = "{";
    for (uint32_t i = 0; i < n; ++i) s += (i ? ", " : "") + expr(elem, nest + 2, constOnly).text;
    if (n > 0 && pick(6) == 0) s += ",";  // a trailing comma is allowed
    return {s + "}", n};
  }

  // ---- statements -------------------------------------------------------

  std::string block(int nest, bool top) {
    scopes_.emplace_back();
    std::string s;
    const uint32_t count = statementsLeft_ > 0 ? pick(top ? 6 : 4) : 0;
    for (uint32_t i = 0; i < count; ++i) s += statement(nest) + " ";
    const bool ret = top ? pick(10) != 0 : pick(3) == 0;
    if (ret) s += returnStatement(nest);
    scopes_.pop_back();
    return s;
  }

  std::string returnStatement(int nest) {
    newExpression();
    auto value = [&] {
      bool truth = sig_->results == ResultKind::Truth || (sig_->results == ResultKind::Any && pick(4) == 0);
      return expr(Ty{truth, 0}, nest + 1, false).text;
    };
    std::string s = "return " + value();
    if (sig_->maxResults > 1 && pick(4) == 0) s += ", " + value();
    return s;
  }

  std::string statement(int nest) {
    --statementsLeft_;
    newExpression();
    switch (pick(8)) {
      case 0:
      case 1:
      case 2: return localStatement(nest);
      case 3:
      case 4: {
        auto vars = allVisible();
        if (vars.empty()) return localStatement(nest);
        const Var v = *vars[pick(vars.size())];
        if (nest + 2 * v.type.depth + 2 > opt_.maxNest) return localStatement(nest);
        return v.name + " = " + expr(v.type, nest + 1, pick(3) == 0).text;
      }
      default: {
        if (nest + 3 > opt_.maxNest) return localStatement(nest);
        std::string s = "if " + expr(Ty{true, 0}, nest + 1, pick(6) == 0).text + " then " + block(nest + 1, false);
        for (uint32_t n = pick(3); n > 0; --n, newExpression())
          s += " elseif " + expr(Ty{true, 0}, nest + 1, false).text + " then " + block(nest + 1, false);
        if (pick(2)) s += " else " + block(nest + 1, false);
        return s + " end";
      }
    }
  }

  std::string localStatement(int nest) {
    if (locals_ >= kMaxLocals) {
      auto vars = visible(Ty{});
      if (vars.empty()) return "if true then end";
      return vars[pick(vars.size())]->name + " = " + numberExpr(nest + 1, false).text;
    }
    Ty t{};
    switch (pick(8)) {
      case 5: t = Ty{true, 0}; break;
      case 6: t = Ty{pick(3) == 0, 1}; break;
      case 7: t = Ty{false, 2}; break;
      default: break;
    }
    if (nest + 2 * t.depth + 2 > opt_.maxNest) t = Ty{};
    // Constant initialisers are what the compiler folds into slotless locals.
    const bool constOnly = pick(2) == 0;
    std::string value = expr(t, nest + 1, constOnly).text;
    std::string name;
    auto vars = allVisible();
    if (!vars.empty() && pick(5) == 0) name = vars[pick(vars.size())]->name;  // shadows
    else name = "x" + std::to_string(locals_);
    ++locals_;
    scopes_.back().push_back(Var{name, t});
    return "local " + name + " = " + value;
  }

  // Every local counts against the compiler's bound on names, reused or not.
  static constexpr int kMaxLocals = kMaxFormulaSlots - kMaxFormulaArgs;

  Choices& c_;
  Options opt_;
  const FormulaSignature* sig_ = nullptr;
  GeneratedFormula out_;
  static constexpr uint32_t kDeepShapes[] = {6, 7, 9, 15};  // unary minus, floor/ceil, rand, parentheses

  int statementsLeft_ = 0;
  int nodesLeft_ = 0;
  int locals_ = 0;
  std::vector<std::vector<Var>> scopes_;
};

}  // namespace orv::app::props::reference
