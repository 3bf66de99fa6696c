#pragma once
// Most table columns and skill hooks are one `return` of arithmetic over the
// arguments and constants. Such a formula is also compiled to a straight line
// for an accumulator: the value being worked on stays in a register, an
// argument or constant operand rides in the instruction, arguments are read
// where the caller wrote them, and only a pending left operand goes to a small
// stack. The line gives bit for bit what the stack machine gives for the same
// formula (the same operations on the same operands in the same order); it
// only drops the machine's argument copy and its memory traffic per step.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/props/formula/FormulaResult.h"

namespace orv::app::props::formula {

enum class LineOp : uint8_t {
  Arg,        // acc = argument a
  Const,      // acc = k
  PushArg,    // acc onto the stack, then acc = argument a
  PushConst,  // acc onto the stack, then acc = k
  // acc = acc op argument a
  AddA,
  SubA,
  MulA,
  DivA,
  MinA,
  MaxA,
  // acc = acc op k
  AddK,
  SubK,
  MulK,
  DivK,
  MinK,
  MaxK,
  RSubK,  // k - acc
  RDivK,  // k / acc
  // acc = (popped) op acc
  AddS,
  SubS,
  MulS,
  DivS,
  MinS,
  MaxS,
  Neg,
  Floor,
  Ceil,
  Return1,  // the number acc
  Return2,  // the numbers (popped) and acc
  // The whole line in one step, for the shapes most columns and hooks
  // have. The first instruction carries the op; the operands stay in the
  // instructions it stands for, which follow it.
  WholeArgMulK,            // argument * k
  WholeArgMulKAddK,        // argument * k + k'
  WholeArgAddA,            // argument + argument
  WholeArgMulADivKAddK,    // argument * argument / k + k'
  // The same with the constants numbered in the order they are used.
  WholeArgMulKRSubK,                // k2 - argument * k1
  WholeArgSubKMulKAddK,             // (argument - k1) * k2 + k3
  WholeArgRSubKMulKAddK,            // (k1 - argument) * k2 + k3
  WholeArgDivKAddKFloorMulK,        // floor(argument / k1 + k2) * k3
  WholeArgDivKAddKMulAMulKAddK,     // (argument / k1 + k2) * argument * k3 + k4
  WholeArgArg2,                     // argument, argument
  WholeArgConst2,                   // argument, k1
  WholeConstArgMulK2,               // k1, argument * k2
  WholeConstArgMulKAddK2,           // k1, argument * k2 + k3
};

struct LineInstr {
  double k = 0;
  uint16_t a = 0;
  LineOp op = LineOp::Return1;
};

// Pending left operands the line may hold; a deeper formula keeps the stack
// machine only.
inline constexpr int kMaxLineStack = 8;

struct Instr;

// The straight line of a compiled program, or nothing when the program is
// not one `return` of numbers from arithmetic, floor, ceil, min and max.
std::vector<LineInstr> straightLine(const Instr* code, std::size_t count);

// `args` holds the formula's arguments in signature order.
FormulaResult runStraightLine(const LineInstr* line, const double* args);

}  // namespace orv::app::props::formula
