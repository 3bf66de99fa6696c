/*
 * Turns a formula's syntax tree into a flat instruction program for a stack evaluator, checking
 * types on the way. The walk first collects the assigned names and puts the arguments in scope,
 * then goes through blocks, statements and expressions, emitting code as it goes. An expression is
 * first tried as a constant; what does not fold takes the emitting path, which also reports type
 * errors. Stack height, slots and list elements are counted along the way and become the program's
 * sizes. The first error ends the walk, and the output then carries that error and no compiled
 * program.
 */
#include "app/props/formula/Compiler.h"

#include <cmath>
#include <string>

#include "app/props/formula/FormulaLimits.h"
#include "app/props/formula/StraightLine.h"

namespace orv::app::props::formula {
namespace {

// Static type of an expression: a number or truth value, wrapped in `depth`
// levels of list.
struct Type {
  // The defaults describe a plain number, which is why arguments and arithmetic results are
  // written as Type{}. A list of lists of truth values has base Truth and depth 2.
  ValueKind base = ValueKind::Number;
  uint8_t depth = 0;
  bool operator==(const Type&) const = default;
  bool isNumber() const { return depth == 0 && base == ValueKind::Number; }
  bool isTruth() const { return depth == 0 && base == ValueKind::Truth; }
  bool isList() const { return depth > 0; }
};

// Builds the wording for error messages from the inside out. Depth 2 over numbers gives "list of
// numbers", then "list of list of numbers", as only the innermost word takes the plural.
std::string typeName(Type t) {
  std::string s = t.base == ValueKind::Truth ? "truth value" : "number";
  for (int i = 0; i < t.depth; ++i) s = "list of " + s + (i == 0 ? "s" : "");
  return s;
}

// A constant known at compile time. For a list, value and list hold the same reference in two
// forms: list serves the folding of '#' and of indexing, value is the double that fits into an
// instruction or an enclosing list.
struct Folded {
  double value = 0;  // the number, 1/0, or the packed list reference
  Type type;
  ListRef list;      // lists only
};

class Compiler {
 public:
  // The tree and the signature are held by reference and the text as a view, so all three must
  // outlive the object. The fold cache gets its full size here and is never resized, which keeps
  // references returned by fold valid while other expressions fold.
  Compiler(const Ast& ast, std::string_view text, const FormulaSignature& sig)
      : ast_(ast), text_(text), sig_(sig), folded_(ast.exprs.size()), foldTried_(ast.exprs.size(), false) {}

  CompileOutput run() {
    CompileOutput out;
    // Collected from the whole tree before any code is emitted: storage is chosen where a name is
    // declared, while the assignment to it may stand further down or in a nested block.
    for (const Stmt& st : ast_.stmts)
      if (st.kind == StmtKind::Assign) assigned_.push_back(st.name);
    // An argument is read where the caller wrote it, unless the formula may
    // assign to it (judged by name, so a shadowing local of that name counts
    // too): then it is copied into a slot of its own first.
    for (size_t i = 0; i < sig_.args.size(); ++i) {
      const auto index = static_cast<uint16_t>(i);
      if (isAssigned(sig_.args[i])) {
        // With arguments n and t, of which only t is assigned, n stays argument 0 and t, argument
        // 1, is copied into slot 0. Slot and argument numbers therefore need not agree.
        emit(Op::CopyArg, nextSlot_, 0, index);
        scope_.push_back(Local{sig_.args[i], nextSlot_++, Type{}});
      } else {
        scope_.push_back(Local{sig_.args[i], std::nullopt, Type{}, std::nullopt, index});
      }
    }
    names_ = static_cast<int>(sig_.args.size());
    compileBlock(ast_.root);
    // An if that ends the formula patches its jumps to the position after the last statement; this
    // instruction gives them a target.
    emit(Op::Halt);
    if (error_) {
      out.error = std::move(error_);
      return out;
    }
    prog_.argCount = static_cast<uint16_t>(sig_.args.size());
    prog_.slotCount = nextSlot_;
    prog_.maxStack = static_cast<uint16_t>(maxStack_);
    prog_.listArea = static_cast<uint16_t>(listArea_);
    // Runs on the finished code, with every jump patched, and has to come before the move that
    // hands prog_ over.
    prog_.line = straightLine(prog_.code.data(), prog_.code.size());
    out.program = std::move(prog_);
    return out;
  }

 private:
  // A name in scope. A local bound to a constant and never assigned holds no
  // slot: every use folds to the constant, so nothing may read a slot for it.
  // An argument the formula never assigns holds none either: it is read as
  // argument `arg`.
  struct Local {
    // Each entry made in this class sets exactly one of slot, constant and arg; the code that
    // reads a name picks its instruction by that.
    std::string_view name;
    std::optional<uint16_t> slot;
    Type type;
    std::optional<Folded> constant = std::nullopt;
    std::optional<uint16_t> arg = std::nullopt;
  };

  // Goes by name alone across the whole formula: an assignment to x in one block gives every local
  // and argument called x a slot. At worst that spends a slot; it never folds a value that
  // changes.
  bool isAssigned(std::string_view name) const {
    for (auto n : assigned_)
      if (n == name) return true;
    return false;
  }

  // Keeps the first error; calls after it change nothing. The false result lets a bool check
  // report and leave in one statement.
  bool fail(uint32_t offset, std::string msg) {
    if (!error_) error_ = makeFormulaError(text_, offset, std::move(msg));
    return false;
  }
  bool failed() const { return error_.has_value(); }

  // Returns the instruction's position, so that a jump can be patched once its target is known. A
  // position stays good when the code vector reallocates, where a pointer would not.
  size_t emit(Op op, int32_t a = 0, double k = 0, uint16_t b = 0) {
    Instr in;
    in.op = op;
    in.a = a;
    in.k = k;
    in.b = b;
    prog_.code.push_back(in);
    return prog_.code.size() - 1;
  }
  // Points the jump at the next instruction to be emitted: with 12 instructions present, the
  // target becomes 12. The call therefore belongs right after the code to be skipped.
  void patch(size_t at) { prog_.code[at].a = static_cast<int32_t>(prog_.code.size()); }

  // Follows the evaluator's stack height at compile time. The peak becomes the program's stack
  // size, so an emitted instruction whose net effect on the height is not mirrored by push or pop
  // would make that size wrong.
  bool push(int n, uint32_t offset) {
    stack_ += n;
    if (stack_ > maxStack_) maxStack_ = stack_;
    if (stack_ > kMaxFormulaStack) return fail(offset, "formula too large (evaluation stack)");
    return true;
  }
  void pop(int n) { stack_ -= n; }

  // Searches from the innermost name outwards, so a later local hides an earlier one or an
  // argument of the same name. The pointer leads into scope_ and holds only until a name is added
  // or removed.
  const Local* resolve(std::string_view name) const {
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  // ---- constant folding -------------------------------------------------

  const Expr& expr(int32_t e) const { return ast_.exprs[e]; }
  int32_t child(const Expr& e, uint32_t i) const { return ast_.exprLists[e.first + i]; }

  static double numberValue(double v) { return v; }
  static double truthValue(bool t) { return t ? 1.0 : 0.0; }

  // The value of an expression that depends on no argument, local or random
  // draw and is well typed; nothing otherwise (the normal path reports errors).
  const std::optional<Folded>& fold(int32_t idx) {
    // A failed try is cached as well. The result depends on the names in scope at the first try,
    // so an expression has to be folded at its own place in the walk, not ahead of it.
    if (foldTried_[idx]) return folded_[idx];
    foldTried_[idx] = true;
    folded_[idx] = computeFold(idx);
    return folded_[idx];
  }

  std::optional<Folded> computeFold(int32_t idx) {
    const Expr& e = expr(idx);
    const Type num{ValueKind::Number, 0};
    const Type tru{ValueKind::Truth, 0};
    switch (e.kind) {
      case ExprKind::Number: return Folded{numberValue(e.number), num, {}};
      case ExprKind::Truth: return Folded{truthValue(e.number != 0), tru, {}};
      case ExprKind::Neg: {
        auto a = fold(e.a);
        if (!a || !a->type.isNumber()) return std::nullopt;
        return Folded{numberValue(-a->value), num, {}};
      }
      case ExprKind::Not: {
        auto a = fold(e.a);
        if (!a || !a->type.isTruth()) return std::nullopt;
        return Folded{truthValue(a->value == 0), tru, {}};
      }
      case ExprKind::Len: {
        auto a = fold(e.a);
        if (!a || !a->type.isList()) return std::nullopt;
        return Folded{numberValue(a->list.len), num, {}};
      }
      case ExprKind::Binary: {
        auto a = fold(e.a);
        auto b = fold(e.b);
        if (!a || !b) return std::nullopt;
        double x = a->value, y = b->value;
        bool arith = e.op == BinOp::Add || e.op == BinOp::Sub || e.op == BinOp::Mul || e.op == BinOp::Div;
        bool equality = e.op == BinOp::Eq || e.op == BinOp::Ne;
        if (equality) {
          // 1 == true is left unfolded here; the emitting path then meets it again and
          // checkOperands reports the mismatch.
          if (a->type != b->type || a->type.isList()) return std::nullopt;
        } else if (!a->type.isNumber() || !b->type.isNumber()) {
          return std::nullopt;
        }
        if (arith) {
          double r = e.op == BinOp::Add ? x + y : e.op == BinOp::Sub ? x - y : e.op == BinOp::Mul ? x * y : x / y;
          return Folded{numberValue(r), num, {}};
        }
        bool r = false;
        switch (e.op) {
          case BinOp::Eq: r = x == y; break;
          case BinOp::Ne: r = x != y; break;
          case BinOp::Lt: r = x < y; break;
          case BinOp::Le: r = x <= y; break;
          case BinOp::Gt: r = x > y; break;
          case BinOp::Ge: r = x >= y; break;
          default: break;
        }
        return Folded{truthValue(r), tru, {}};
      }
      case ExprKind::And:
      case ExprKind::Or: {
        // Both sides must be constant even where the left one decides. In "false and n > 1" the
        // right side does not fold, so it still goes through the type checks of the emitting path.
        auto a = fold(e.a);
        auto b = fold(e.b);
        if (!a || !b || !a->type.isTruth() || !b->type.isTruth()) return std::nullopt;
        bool x = a->value != 0, y = b->value != 0;
        return Folded{truthValue(e.kind == ExprKind::And ? (x && y) : (x || y)), tru, {}};
      }
      case ExprKind::Call: {
        if (e.func == Func::Rand) return std::nullopt;
        // Running result: min(4, 2, 3) takes acc through 4, 2, 2. For floor and ceil it is simply
        // the argument, rounded after the loop.
        double acc = 0;
        for (uint32_t i = 0; i < e.count; ++i) {
          auto a = fold(child(e, i));
          if (!a || !a->type.isNumber()) return std::nullopt;
          double v = a->value;
          if (i == 0) acc = v;
          else if (e.func == Func::Min && v < acc) acc = v;
          else if (e.func == Func::Max && v > acc) acc = v;
        }
        if (e.func == Func::Floor) acc = std::floor(acc);
        if (e.func == Func::Ceil) acc = std::ceil(acc);
        return Folded{numberValue(acc), num, {}};
      }
      case ExprKind::List: {
        // An empty list keeps this default and so counts as a list of numbers with length 0.
        Type elem = num;
        for (uint32_t i = 0; i < e.count; ++i) {
          auto a = fold(child(e, i));
          if (!a || (i > 0 && a->type != elem)) return std::nullopt;
          elem = a->type;
        }
        // The start is taken only after all children have folded, since inner lists append to
        // constLists too and this list's elements must form one unbroken run. {{1, 2}, {3}} stores
        // 1, 2, 3 and then two packed references: the inner lists begin at 0 and 2, the outer one
        // at 3.
        ListRef list{static_cast<uint32_t>(prog_.constLists.size()), static_cast<uint16_t>(e.count), false};
        for (uint32_t i = 0; i < e.count; ++i) prog_.constLists.push_back(folded_[child(e, i)]->value);
        return Folded{packList(list), Type{elem.base, static_cast<uint8_t>(elem.depth + 1)}, list};
      }
      case ExprKind::Index: {
        auto a = fold(e.a);
        auto b = fold(e.b);
        if (!a || !b || !a->type.isList() || !b->type.isNumber()) return std::nullopt;
        double i = b->value;
        // Indexes count from 1 and must be whole: on a list of three, 0, 4 and 1.5 stay unfolded.
        // Written as a negation, the test turns away NaN as well.
        if (!(i >= 1 && i <= a->list.len && i == std::floor(i))) return std::nullopt;  // faults when run
        double v = prog_.constLists[a->list.begin + static_cast<uint32_t>(i) - 1];
        Type t{a->type.base, static_cast<uint8_t>(a->type.depth - 1)};
        // An element of a list of lists is itself a packed reference, so it is unpacked again and
        // a second index can fold on it.
        return Folded{v, t, t.isList() ? unpackList(v) : ListRef{}};
      }
      case ExprKind::Name: {
        // Constant lists come through here too: after "local t = {10, 20}", t[2] folds to 20 and
        // #t to 2.
        const Local* l = resolve(e.name);
        if (l && l->constant) return l->constant;
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // ---- expressions ------------------------------------------------------

  std::optional<Type> compileExpr(int32_t idx) {
    // On success the emitted code leaves exactly one value on the stack and its type is returned.
    // An empty result means an error is already recorded, so callers just return.
    if (failed()) return std::nullopt;
    const Expr& e = expr(idx);
    // The whole subtree is tried before its parts, so 2 * 3 + 1 becomes a single push of 7.
    if (const auto& f = fold(idx)) {
      if (!push(1, e.offset)) return std::nullopt;
      if (f->type.isList()) emit(Op::PushList, 0, f->value);
      else if (f->type.isTruth()) emit(Op::PushTruth, f->value != 0 ? 1 : 0);
      else emit(Op::PushNum, 0, f->value);
      return f->type;
    }
    switch (e.kind) {
      case ExprKind::Number:
      case ExprKind::Truth: return std::nullopt;  // always folded
      case ExprKind::Name: {
        const Local* l = resolve(e.name);
        if (!l) {
          fail(e.offset, "unknown name '" + std::string(e.name) + "'");
          return std::nullopt;
        }
        if (!l->slot && !l->arg) {  // unreachable: a constant local always folds
          fail(e.offset, "internal: " + quotedName(e.name) + " has no slot");
          return std::nullopt;
        }
        if (!push(1, e.offset)) return std::nullopt;
        if (l->arg) emit(Op::Arg, *l->arg);
        else emit(Op::Load, *l->slot);
        return l->type;
      }
      case ExprKind::Neg:
      case ExprKind::Not:
      case ExprKind::Len: {
        auto t = compileExpr(e.a);
        if (!t) return std::nullopt;
        if (e.kind == ExprKind::Neg) {
          if (!t->isNumber()) return typeError(e.offset, "'-' takes a number", *t);
          emit(Op::Neg);
          return Type{};
        }
        if (e.kind == ExprKind::Not) {
          if (!t->isTruth()) return typeError(e.offset, "'not' takes a truth value", *t);
          emit(Op::Not);
          return *t;
        }
        if (!t->isList()) return typeError(e.offset, "'#' takes a list", *t);
        emit(Op::Len);
        return Type{};
      }
      case ExprKind::Binary: return compileBinary(e);
      case ExprKind::And:
      case ExprKind::Or: {
        const char* word = e.kind == ExprKind::And ? "'and'" : "'or'";
        auto a = compileExpr(e.a);
        if (!a) return std::nullopt;
        if (!a->isTruth()) return typeError(expr(e.a).offset, std::string(word) + " takes truth values", *a);
        // When the jump is taken, the left value stays as the result; otherwise the right operand
        // takes its place. The height is therefore lowered before the right side is compiled, and
        // both paths meet at the patched position with one value.
        size_t jump = emit(e.kind == ExprKind::And ? Op::AndJump : Op::OrJump);
        pop(1);
        auto b = compileExpr(e.b);
        if (!b) return std::nullopt;
        if (!b->isTruth()) return typeError(expr(e.b).offset, std::string(word) + " takes truth values", *b);
        patch(jump);
        return *a;
      }
      case ExprKind::Call: {
        for (uint32_t i = 0; i < e.count; ++i) {
          auto t = compileExpr(child(e, i));
          if (!t) return std::nullopt;
          if (!t->isNumber()) return typeError(expr(child(e, i)).offset, "functions take numbers", *t);
          // Combines as it goes: min(a, b, c) emits a, b, Min, c, Min, so only the running result
          // and the next argument are on the stack, however long the call is.
          if (i > 0) {
            emit(e.func == Func::Min ? Op::Min : Op::Max);
            pop(1);
          }
        }
        if (e.func == Func::Floor) emit(Op::Floor);
        if (e.func == Func::Ceil) emit(Op::Ceil);
        if (e.func == Func::Rand) emit(Op::Rand);
        return Type{};
      }
      case ExprKind::List: {
        Type elem{};
        for (uint32_t i = 0; i < e.count; ++i) {
          auto t = compileExpr(child(e, i));
          if (!t) return std::nullopt;
          if (i > 0 && *t != elem) {
            fail(expr(child(e, i)).offset,
                 "list elements must be of one kind (" + typeName(elem) + " and " + typeName(*t) + ")");
            return std::nullopt;
          }
          elem = *t;
        }
        // Adds up the elements of the lists built at run time over all branches, whether or not a
        // run reaches them; the total becomes the program's list area. Folded lists live in
        // constLists and do not count.
        listArea_ += static_cast<int>(e.count);
        if (listArea_ > kMaxFormulaListElements) {
          fail(e.offset, "formula too large (list elements)");
          return std::nullopt;
        }
        emit(Op::MakeList, 0, 0, static_cast<uint16_t>(e.count));
        pop(static_cast<int>(e.count));
        if (!push(1, e.offset)) return std::nullopt;
        return Type{elem.base, static_cast<uint8_t>(elem.depth + 1)};
      }
      case ExprKind::Index: {
        auto l = compileExpr(e.a);
        if (!l) return std::nullopt;
        if (!l->isList()) return typeError(e.offset, "only a list can be indexed", *l);
        auto i = compileExpr(e.b);
        if (!i) return std::nullopt;
        if (!i->isNumber()) return typeError(expr(e.b).offset, "a list index must be a number", *i);
        emit(Op::Index);
        pop(1);
        return Type{l->base, static_cast<uint8_t>(l->depth - 1)};
      }
    }
    return std::nullopt;
  }

  std::optional<Type> typeError(uint32_t offset, const std::string& what, Type got) {
    fail(offset, what + ", not a " + typeName(got));
    return std::nullopt;
  }

  std::optional<Type> compileBinary(const Expr& e) {
    const bool arith = e.op == BinOp::Add || e.op == BinOp::Sub || e.op == BinOp::Mul || e.op == BinOp::Div;
    const bool equality = e.op == BinOp::Eq || e.op == BinOp::Ne;
    // x - 3 becomes x and SubK 3, 10 - x becomes x and RSubK 10. Only one operand is pushed, so
    // the height already fits the result and those two paths need no pop.
    const auto& rightConst = fold(e.b);
    const auto& leftConst = fold(e.a);

    // An operand that is a constant number rides in the instruction.
    if (rightConst && rightConst->type.isNumber()) {
      auto a = compileExpr(e.a);
      if (!a) return std::nullopt;
      if (!checkOperands(e, *a, rightConst->type)) return std::nullopt;
      emit(immediateOp(e.op, false), 0, rightConst->value);
      return arith ? Type{} : Type{ValueKind::Truth, 0};
    }
    if (leftConst && leftConst->type.isNumber()) {
      auto b = compileExpr(e.b);
      if (!b) return std::nullopt;
      if (!checkOperands(e, leftConst->type, *b)) return std::nullopt;
      emit(immediateOp(e.op, true), 0, leftConst->value);
      return arith ? Type{} : Type{ValueKind::Truth, 0};
    }
    auto a = compileExpr(e.a);
    if (!a) return std::nullopt;
    auto b = compileExpr(e.b);
    if (!b) return std::nullopt;
    if (!checkOperands(e, *a, *b)) return std::nullopt;
    // Indexed by the value of BinOp, so the order must match that enum.
    static constexpr Op kOps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div, Op::Eq, Op::Ne, Op::Lt, Op::Le, Op::Gt, Op::Ge};
    emit(kOps[static_cast<int>(e.op)]);
    pop(1);
    (void)equality;
    return arith ? Type{} : Type{ValueKind::Truth, 0};
  }

  bool checkOperands(const Expr& e, Type a, Type b) {
    const bool equality = e.op == BinOp::Eq || e.op == BinOp::Ne;
    if (equality) {
      if (a.isList() || b.isList()) return fail(e.offset, "lists cannot be compared");
      if (a != b) return fail(e.offset, "cannot compare a " + typeName(a) + " with a " + typeName(b));
      return true;
    }
    if (!a.isNumber()) return fail(e.offset, "arithmetic and ordering take numbers, not a " + typeName(a));
    if (!b.isNumber()) return fail(e.offset, "arithmetic and ordering take numbers, not a " + typeName(b));
    return true;
  }

  // The instruction for `x op k` (constantOnLeft false) or `k op x` (true).
  static Op immediateOp(BinOp op, bool constantOnLeft) {
    switch (op) {
      case BinOp::Add: return Op::AddK;
      case BinOp::Mul: return Op::MulK;
      case BinOp::Sub: return constantOnLeft ? Op::RSubK : Op::SubK;
      case BinOp::Div: return constantOnLeft ? Op::RDivK : Op::DivK;
      case BinOp::Eq: return Op::EqK;
      case BinOp::Ne: return Op::NeK;
      // An ordering turns round when its sides are swapped: 5 < x is the same as x > 5, hence GtK
      // with 5.
      case BinOp::Lt: return constantOnLeft ? Op::GtK : Op::LtK;
      case BinOp::Le: return constantOnLeft ? Op::GeK : Op::LeK;
      case BinOp::Gt: return constantOnLeft ? Op::LtK : Op::GtK;
      case BinOp::Ge: return constantOnLeft ? Op::LeK : Op::GeK;
    }
    return Op::Halt;
  }

  // ---- statements -------------------------------------------------------

  bool checkResultType(int32_t v, Type t) {
    if (t.isList()) return fail(expr(v).offset, "a formula returns numbers or truth values, not a " + typeName(t));
    // A result kind other than Number and Truth lets both types through.
    if (sig_.results == ResultKind::Number && !t.isNumber())
      return fail(expr(v).offset, "returns a truth value where a number is expected");
    if (sig_.results == ResultKind::Truth && !t.isTruth())
      return fail(expr(v).offset, "returns a number where a truth value is expected");
    return true;
  }

  struct FusedCondition {
    Op op;
    uint16_t index;  // the slot, or the argument when onArg
    bool onArg;
    double k;
  };

  // A condition "name op constant" (either way round) on a number becomes one
  // compare-and-jump instruction. Anything else, or an ill-typed condition,
  // takes the general path, which also reports the errors.
  std::optional<FusedCondition> fusedCondition(int32_t cond) {
    const Expr& e = expr(cond);
    if (e.kind != ExprKind::Binary || e.op == BinOp::Add || e.op == BinOp::Sub || e.op == BinOp::Mul ||
        e.op == BinOp::Div)
      return std::nullopt;
    // With names on both sides the left one is taken as the variable. Given a constant local k, "n
    // > k" still fuses, while "k < n" finds no slot or argument for k and takes the general path.
    bool nameLeft = expr(e.a).kind == ExprKind::Name;
    int32_t nameSide = nameLeft ? e.a : e.b;
    int32_t constSide = nameLeft ? e.b : e.a;
    if (expr(nameSide).kind != ExprKind::Name) return std::nullopt;
    const Local* l = resolve(expr(nameSide).name);
    if (!l || !(l->slot || l->arg) || !l->type.isNumber()) return std::nullopt;
    const auto& k = fold(constSide);
    if (!k || !k->type.isNumber()) return std::nullopt;
    BinOp op = e.op;
    if (!nameLeft) {  // k op x  ==  x op' k
      if (op == BinOp::Lt) op = BinOp::Gt;
      else if (op == BinOp::Le) op = BinOp::Ge;
      else if (op == BinOp::Gt) op = BinOp::Lt;
      else if (op == BinOp::Ge) op = BinOp::Le;
    }
    // Indexed by the distance from BinOp::Eq, so the order must follow Eq to Ge in the enum. "10 >
    // n" was turned into n < 10 above and gives JnLtSK with 10, which skips the clause when n is
    // 12.
    static constexpr Op kJumps[] = {Op::JnEqSK, Op::JnNeSK, Op::JnLtSK, Op::JnLeSK, Op::JnGtSK, Op::JnGeSK};
    return FusedCondition{kJumps[static_cast<int>(op) - static_cast<int>(BinOp::Eq)], l->arg ? *l->arg : *l->slot,
                          l->arg.has_value(), k->value};
  }

  void compileBlock(int32_t blockIdx) {
    const Block& b = ast_.blocks[blockIdx];
    // Names declared in the block leave the scope at its end, but their slots are not given back:
    // nextSlot_ only grows, so sibling blocks never share a slot.
    const size_t scopeMark = scope_.size();
    for (uint32_t i = 0; i < b.count && !failed(); ++i) compileStatement(ast_.stmts[ast_.stmtLists[b.first + i]]);
    scope_.resize(scopeMark);
  }

  void compileStatement(const Stmt& s) {
    switch (s.kind) {
      case StmtKind::Return: {
        if (static_cast<int>(s.count) > sig_.maxResults) {
          fail(s.offset, "returns " + std::to_string(s.count) + " values where at most " +
                             std::to_string(sig_.maxResults) + (sig_.maxResults == 1 ? " is" : " are") + " expected");
          return;
        }
        int32_t truthBits = 0;
        for (uint32_t i = 0; i < s.count; ++i) {
          int32_t v = ast_.exprLists[s.first + i];
          const auto& constant = fold(v);
          // A lone constant result rides in the instruction and never touches the stack, so no pop
          // is due. With two results, constants are pushed like any other value.
          if (s.count == 1 && constant && !constant->type.isList()) {
            if (!checkResultType(v, constant->type)) return;
            emit(Op::ReturnK, constant->type.isTruth() ? 1 : 0, constant->value);
            return;
          }
          auto t = compileExpr(v);
          if (!t) return;
          // Bit i marks result i as a truth value: "return n, n > 3" sets bit 1, so truthBits is
          // 2.
          if (t->isTruth()) truthBits |= 1 << i;
          if (!checkResultType(v, *t)) return;
        }
        emit(s.count == 1 ? Op::Return1 : Op::Return2, truthBits);
        // Brings the tracked height back to where the statement began, because the code compiled
        // next is reached by other paths.
        pop(static_cast<int>(s.count));
        return;
      }
      case StmtKind::If: {
        // Jumps that leave a finished clause. With if, elseif and else, the first two clauses each
        // end in one, and a failed test goes on to the next test or to the else block.
        std::vector<size_t> toEnd;
        for (uint32_t i = 0; i < s.count && !failed(); ++i) {
          const Clause& c = ast_.clauses[s.first + i];
          if (c.cond < 0) {
            compileBlock(c.block);
            continue;
          }
          size_t skip = 0;
          if (auto fused = fusedCondition(c.cond)) {
            // The first operand is kept free for the jump target that patch fills in, so the slot
            // or argument number travels in b, and c tells which of the two it is.
            skip = emit(fused->op, 0, fused->k, fused->index);
            prog_.code[skip].c = fused->onArg ? 1 : 0;
          } else {
            auto t = compileExpr(c.cond);
            if (!t) return;
            if (!t->isTruth()) {
              typeError(expr(c.cond).offset, "a condition must be a truth value", *t);
              return;
            }
            skip = emit(Op::JumpIfFalse);
            pop(1);
          }
          compileBlock(c.block);
          // The last clause falls through to the end and needs no jump. The jump must be emitted
          // before skip is patched; otherwise a failed test would land on it and pass over the
          // remaining clauses.
          if (i + 1 < s.count) toEnd.push_back(emit(Op::Jump));
          patch(skip);
        }
        for (size_t j : toEnd) patch(j);
        return;
      }
      case StmtKind::Local: {
        if (!isValidArgumentName(s.name)) {
          fail(s.offset, quotedName(s.name) + " cannot name a local");
          return;
        }
        // Counts the arguments and every local declared, folded ones included, and is not lowered
        // at a block's end. Each slot belongs to one such name, so this bounds nextSlot_ too.
        if (++names_ > kMaxFormulaSlots) {
          fail(s.offset, "formula too large (locals)");
          return;
        }
        // A constant that is never reassigned is never stored: its uses fold.
        const auto& constant = fold(s.expr);
        if (constant && !isAssigned(s.name)) {
          scope_.push_back(Local{s.name, std::nullopt, constant->type, constant});
          return;
        }
        // The expression is compiled before the new name enters the scope, so in "local x = x + 1"
        // the right side reads the outer x.
        auto t = compileExpr(s.expr);
        if (!t) return;
        emit(Op::Store, nextSlot_);
        pop(1);
        scope_.push_back(Local{s.name, nextSlot_, *t});
        ++nextSlot_;
        return;
      }
      case StmtKind::Assign: {
        const Local* l = resolve(s.name);
        if (!l) {
          fail(s.offset, "unknown name '" + std::string(s.name) + "'");
          return;
        }
        const Local target = *l;
        auto t = compileExpr(s.expr);
        if (!t) return;
        // A name keeps the type of its declaration, since reads take the type from scope_ and not
        // from the last assignment. Arguments count as numbers.
        if (*t != target.type) {
          fail(s.offset, "cannot assign a " + typeName(*t) + " to '" + std::string(s.name) + "', a " +
                             typeName(target.type));
          return;
        }
        if (!target.slot) {  // only never-assigned locals are slotless
          fail(s.offset, "internal: assignment to a folded local");
          return;
        }
        emit(Op::Store, *target.slot);
        pop(1);
        return;
      }
    }
  }

  const Ast& ast_;
  std::string_view text_;
  const FormulaSignature& sig_;
  Program prog_;
  std::optional<FormulaError> error_;
  std::vector<Local> scope_;
  std::vector<std::string_view> assigned_;
  // Both are indexed by expression number; foldTried_ tells "not constant" from "not tried yet".
  std::vector<std::optional<Folded>> folded_;
  std::vector<bool> foldTried_;
  uint16_t nextSlot_ = 0;
  int names_ = 0;  // arguments and locals declared, bounded like the slots
  int stack_ = 0;
  int maxStack_ = 0;
  int listArea_ = 0;
};

}  // namespace

// The compiler object lives for this call only. run moves its program or error out, so one object
// serves one tree, once.
CompileOutput compileAst(const Ast& ast, std::string_view text, const FormulaSignature& signature) {
  return Compiler(ast, text, signature).run();
}

}  // namespace orv::app::props::formula
