#include "app/props/formula/StraightLine.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "app/props/formula/Program.h"

namespace orv::app::props::formula {
namespace {

// The line's form of a binary instruction whose right operand is an argument
// or a constant, or whose operands are the stack's two top values.
enum class Operand : uint8_t { Arg, Const, Stack };

bool binaryLineOp(Op op, Operand right, LineOp& out) {
  static constexpr LineOp kArg[] = {LineOp::AddA, LineOp::SubA, LineOp::MulA, LineOp::DivA, LineOp::MinA, LineOp::MaxA};
  static constexpr LineOp kConst[] = {LineOp::AddK, LineOp::SubK, LineOp::MulK,
                                      LineOp::DivK, LineOp::MinK, LineOp::MaxK};
  static constexpr LineOp kStack[] = {LineOp::AddS, LineOp::SubS, LineOp::MulS,
                                      LineOp::DivS, LineOp::MinS, LineOp::MaxS};
  int i = 0;
  switch (op) {
    case Op::Add: i = 0; break;
    case Op::Sub: i = 1; break;
    case Op::Mul: i = 2; break;
    case Op::Div: i = 3; break;
    case Op::Min: i = 4; break;
    case Op::Max: i = 5; break;
    default: return false;
  }
  out = right == Operand::Arg ? kArg[i] : right == Operand::Const ? kConst[i] : kStack[i];
  return true;
}

// A line of one of the shapes with a one-step op gets that op first.
void fuseWhole(std::vector<LineInstr>& line) {
  struct Shape {
    LineOp whole;
    LineOp steps[7];
    std::size_t length;
  };
  static constexpr Shape kShapes[] = {
      {LineOp::WholeArgMulK, {LineOp::Arg, LineOp::MulK, LineOp::Return1}, 3},
      {LineOp::WholeArgMulKAddK, {LineOp::Arg, LineOp::MulK, LineOp::AddK, LineOp::Return1}, 4},
      {LineOp::WholeArgAddA, {LineOp::Arg, LineOp::AddA, LineOp::Return1}, 3},
      {LineOp::WholeArgMulADivKAddK, {LineOp::Arg, LineOp::MulA, LineOp::DivK, LineOp::AddK, LineOp::Return1}, 5},
      {LineOp::WholeArgMulKRSubK, {LineOp::Arg, LineOp::MulK, LineOp::RSubK, LineOp::Return1}, 4},
      {LineOp::WholeArgSubKMulKAddK, {LineOp::Arg, LineOp::SubK, LineOp::MulK, LineOp::AddK, LineOp::Return1}, 5},
      {LineOp::WholeArgRSubKMulKAddK, {LineOp::Arg, LineOp::RSubK, LineOp::MulK, LineOp::AddK, LineOp::Return1}, 5},
      {LineOp::WholeArgDivKAddKFloorMulK,
       {LineOp::Arg, LineOp::DivK, LineOp::AddK, LineOp::Floor, LineOp::MulK, LineOp::Return1},
       6},
      {LineOp::WholeArgDivKAddKMulAMulKAddK,
       {LineOp::Arg, LineOp::DivK, LineOp::AddK, LineOp::MulA, LineOp::MulK, LineOp::AddK, LineOp::Return1},
       7},
      {LineOp::WholeArgArg2, {LineOp::Arg, LineOp::PushArg, LineOp::Return2}, 3},
      {LineOp::WholeArgConst2, {LineOp::Arg, LineOp::PushConst, LineOp::Return2}, 3},
      {LineOp::WholeConstArgMulK2, {LineOp::Const, LineOp::PushArg, LineOp::MulK, LineOp::Return2}, 4},
      {LineOp::WholeConstArgMulKAddK2, {LineOp::Const, LineOp::PushArg, LineOp::MulK, LineOp::AddK, LineOp::Return2}, 5},
  };
  for (const Shape& shape : kShapes) {
    if (line.size() != shape.length) continue;
    bool same = true;
    for (std::size_t i = 0; i < shape.length; ++i) same = same && line[i].op == shape.steps[i];
    if (!same) continue;
    line[0].op = shape.whole;
    return;
  }
}

FormulaResult pair(double first, double second) {
  FormulaResult r;
  r.status = FormulaResult::Status::Value;
  r.count = 2;
  r.values[0] = FormulaScalar{first, false};
  r.values[1] = FormulaScalar{second, false};
  return r;
}

}  // namespace

std::vector<LineInstr> straightLine(const Instr* code, std::size_t count) {
  std::vector<LineInstr> line;
  int depth = 0;  // values held: the accumulator, then the stack under it
  auto fail = [&] {
    line.clear();
    return line;
  };
  auto emit = [&](LineOp op, double k = 0, int32_t a = 0) { line.push_back(LineInstr{k, static_cast<uint16_t>(a), op}); };
  for (std::size_t i = 0; i < count; ++i) {
    const Instr& in = code[i];
    switch (in.op) {
      case Op::Arg:
      case Op::PushNum: {
        const bool isArg = in.op == Op::Arg;
        LineOp fused = LineOp::AddA;
        if (depth > 0 && i + 1 < count && binaryLineOp(code[i + 1].op, isArg ? Operand::Arg : Operand::Const, fused)) {
          emit(fused, in.k, in.a);
          ++i;
          break;
        }
        if (depth > kMaxLineStack) return fail();
        emit(depth == 0 ? (isArg ? LineOp::Arg : LineOp::Const) : (isArg ? LineOp::PushArg : LineOp::PushConst), in.k,
             in.a);
        ++depth;
        break;
      }
      case Op::AddK: emit(LineOp::AddK, in.k); break;
      case Op::SubK: emit(LineOp::SubK, in.k); break;
      case Op::MulK: emit(LineOp::MulK, in.k); break;
      case Op::DivK: emit(LineOp::DivK, in.k); break;
      case Op::RSubK: emit(LineOp::RSubK, in.k); break;
      case Op::RDivK: emit(LineOp::RDivK, in.k); break;
      case Op::Neg: emit(LineOp::Neg); break;
      case Op::Floor: emit(LineOp::Floor); break;
      case Op::Ceil: emit(LineOp::Ceil); break;
      case Op::Add:
      case Op::Sub:
      case Op::Mul:
      case Op::Div:
      case Op::Min:
      case Op::Max: {
        LineOp op = LineOp::AddS;
        binaryLineOp(in.op, Operand::Stack, op);
        emit(op);
        --depth;
        break;
      }
      // The single `return` must end the program: nothing but Halt after it.
      case Op::Return1:
      case Op::Return2:
      case Op::ReturnK: {
        if (in.a != 0 || i + 2 != count || code[i + 1].op != Op::Halt) return fail();
        if (in.op == Op::ReturnK) {
          emit(LineOp::Const, in.k);
          emit(LineOp::Return1);
        } else {
          emit(in.op == Op::Return1 ? LineOp::Return1 : LineOp::Return2);
        }
        fuseWhole(line);
        return line;
      }
      default: return fail();
    }
  }
  return fail();
}

namespace {

// The one-step shapes are dispatched apart from the step loop: in the loop's
// switch they made the loop slower for every line that steps.
FormulaResult runWhole(const LineInstr* in, const double* args) {
  switch (in->op) {
    // One operation per statement: a compiler that fuses a multiply and
    // an add written in one expression would round once where the stack
    // machine rounds twice.
    case LineOp::WholeArgMulK: return FormulaResult::ofNumber(args[in->a] * in[1].k);
    case LineOp::WholeArgMulKAddK: {
      double v = args[in->a] * in[1].k;
      v += in[2].k;
      return FormulaResult::ofNumber(v);
    }
    case LineOp::WholeArgAddA: return FormulaResult::ofNumber(args[in->a] + args[in[1].a]);
    case LineOp::WholeArgMulADivKAddK: {
      double v = args[in->a] * args[in[1].a];
      v /= in[2].k;
      v += in[3].k;
      return FormulaResult::ofNumber(v);
    }
    case LineOp::WholeArgMulKRSubK: {
      double v = args[in->a] * in[1].k;
      v = in[2].k - v;
      return FormulaResult::ofNumber(v);
    }
    case LineOp::WholeArgSubKMulKAddK: {
      double v = args[in->a] - in[1].k;
      v *= in[2].k;
      v += in[3].k;
      return FormulaResult::ofNumber(v);
    }
    case LineOp::WholeArgRSubKMulKAddK: {
      double v = in[1].k - args[in->a];
      v *= in[2].k;
      v += in[3].k;
      return FormulaResult::ofNumber(v);
    }
    case LineOp::WholeArgDivKAddKFloorMulK: {
      double v = args[in->a] / in[1].k;
      v += in[2].k;
      v = std::floor(v);
      v *= in[4].k;
      return FormulaResult::ofNumber(v);
    }
    case LineOp::WholeArgDivKAddKMulAMulKAddK: {
      double v = args[in->a] / in[1].k;
      v += in[2].k;
      v *= args[in[3].a];
      v *= in[4].k;
      v += in[5].k;
      return FormulaResult::ofNumber(v);
    }
    case LineOp::WholeArgArg2: return pair(args[in->a], args[in[1].a]);
    case LineOp::WholeArgConst2: return pair(args[in->a], in[1].k);
    case LineOp::WholeConstArgMulK2: return pair(in->k, args[in[1].a] * in[2].k);
    case LineOp::WholeConstArgMulKAddK2: {
      double v = args[in[1].a] * in[2].k;
      v += in[3].k;
      return pair(in->k, v);
    }
    default: return FormulaResult::fault();  // a step: runSteps' op
  }
}

// Direct threading (labels as values, which GCC and clang both have): each
// step ends in its own jump to the next step's code, found in a table by the
// next op. A switch sends every step back through one shared jump, checked
// against the table's bounds first; here each jump is predicted from the
// step it ends, and nothing is checked, since only straightLine() writes
// lines. The table covers every op: a one-step op, which straightLine()
// never puts past a line's start, ends the run as a fault. On a cache line,
// as the stack machine is (see Evaluator.cpp).
[[gnu::aligned(64)]] FormulaResult runSteps(const LineInstr* in, const double* args) {
  static const void* const kStep[] = {
      &&arg,   &&constant, &&pushArg, &&pushConst, &&addA,  &&subA,    &&mulA,    &&divA,  &&minA,  &&maxA,  &&addK,
      &&subK,  &&mulK,     &&divK,    &&minK,      &&maxK,  &&rsubK,   &&rdivK,   &&addS,  &&subS,  &&mulS,  &&divS,
      &&minS,  &&maxS,     &&neg,     &&floor,     &&ceil,  &&return1, &&return2, &&fault, &&fault, &&fault, &&fault,
      &&fault, &&fault,    &&fault,   &&fault,     &&fault, &&fault,   &&fault,   &&fault, &&fault};
  static_assert(std::size(kStep) == static_cast<std::size_t>(LineOp::WholeConstArgMulKAddK2) + 1,
                "a step for every line op");
  static_assert(static_cast<int>(LineOp::Return2) == 28 && static_cast<int>(LineOp::WholeArgMulK) == 29,
                "the steps' labels follow the ops' order");
  double stack[kMaxLineStack];
  int n = 0;
  double acc = 0;
#define ORV_LINE_STEP(from) goto* kStep[static_cast<std::uint8_t>((from)->op)]
#define ORV_LINE_NEXT ORV_LINE_STEP(++in)
  ORV_LINE_STEP(in);
arg:
  acc = args[in->a];
  ORV_LINE_NEXT;
constant:
  acc = in->k;
  ORV_LINE_NEXT;
pushArg:
  stack[n++] = acc;
  acc = args[in->a];
  ORV_LINE_NEXT;
pushConst:
  stack[n++] = acc;
  acc = in->k;
  ORV_LINE_NEXT;
addA:
  acc += args[in->a];
  ORV_LINE_NEXT;
subA:
  acc -= args[in->a];
  ORV_LINE_NEXT;
mulA:
  acc *= args[in->a];
  ORV_LINE_NEXT;
divA:
  acc /= args[in->a];
  ORV_LINE_NEXT;
// min and max keep the running value unless the next is strictly smaller /
// greater, as the stack machine does.
minA:
  if (args[in->a] < acc) acc = args[in->a];
  ORV_LINE_NEXT;
maxA:
  if (args[in->a] > acc) acc = args[in->a];
  ORV_LINE_NEXT;
addK:
  acc += in->k;
  ORV_LINE_NEXT;
subK:
  acc -= in->k;
  ORV_LINE_NEXT;
mulK:
  acc *= in->k;
  ORV_LINE_NEXT;
divK:
  acc /= in->k;
  ORV_LINE_NEXT;
minK:
  if (in->k < acc) acc = in->k;
  ORV_LINE_NEXT;
maxK:
  if (in->k > acc) acc = in->k;
  ORV_LINE_NEXT;
rsubK:
  acc = in->k - acc;
  ORV_LINE_NEXT;
rdivK:
  acc = in->k / acc;
  ORV_LINE_NEXT;
addS:
  acc = stack[--n] + acc;
  ORV_LINE_NEXT;
subS:
  acc = stack[--n] - acc;
  ORV_LINE_NEXT;
mulS:
  acc = stack[--n] * acc;
  ORV_LINE_NEXT;
divS:
  acc = stack[--n] / acc;
  ORV_LINE_NEXT;
minS: {
  const double x = stack[--n];
  acc = acc < x ? acc : x;
  ORV_LINE_NEXT;
}
maxS: {
  const double x = stack[--n];
  acc = acc > x ? acc : x;
  ORV_LINE_NEXT;
}
neg:
  acc = -acc;
  ORV_LINE_NEXT;
floor:
  acc = std::floor(acc);
  ORV_LINE_NEXT;
ceil:
  acc = std::ceil(acc);
  ORV_LINE_NEXT;
return1:
  return FormulaResult::ofNumber(acc);
return2:
  return pair(stack[n - 1], acc);
fault:
  return FormulaResult::fault();
#undef ORV_LINE_NEXT
#undef ORV_LINE_STEP
}

}  // namespace

// On a cache line too: runWhole is inlined here.
[[gnu::aligned(64)]] FormulaResult runStraightLine(const LineInstr* line, const double* args) {
  return line->op >= LineOp::WholeArgMulK ? runWhole(line, args) : runSteps(line, args);
}

}  // namespace orv::app::props::formula
