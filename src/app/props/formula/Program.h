#pragma once
// The compiled form of a formula: a flat instruction array for a small stack
// machine. Types are checked when compiling, so running needs no type tests;
// the only run-time faults are list indexes out of range.
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "app/props/formula/FormulaResult.h"
#include "app/props/formula/StraightLine.h"

namespace orv::app::props::formula {

enum class Op : uint8_t {
  PushNum,    // k
  PushTruth,  // a = 0/1
  PushList,   // constant list: k = packed reference
  Arg,        // a = argument index, read where the caller wrote it
  CopyArg,    // slot a = argument b (an argument the formula assigns to)
  Load,       // a = slot
  Store,      // a = slot
  Neg,
  Not,
  Len,
  Add,
  Sub,
  Mul,
  Div,
  AddK,   // top + k
  SubK,   // top - k
  MulK,   // top * k
  DivK,   // top / k
  RSubK,  // k - top
  RDivK,  // k / top
  Eq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  EqK,
  NeK,
  LtK,
  LeK,
  GtK,
  GeK,
  Jump,         // a = target
  JumpIfFalse,  // pops; a = target
  AndJump,      // top false: jump keeping it; else pop
  OrJump,       // top true: jump keeping it; else pop
  // Fused "if name op k": jump to a unless (slot b, or argument b when c is
  // set) op k holds.
  JnLtSK,
  JnLeSK,
  JnGtSK,
  JnGeSK,
  JnEqSK,
  JnNeSK,
  Floor,
  Ceil,
  Min,
  Max,
  Rand,
  MakeList,  // b = element count, popped into the per-run list area
  Index,
  Return1,  // a bit 0: the value is a truth value
  Return2,  // a bits 0 and 1: the first / second value is a truth value
  ReturnK,  // returns k; a bit 0: k is a truth value
  Halt,  // ran off the end: no value
};

struct Instr {
  double k = 0;
  int32_t a = 0;
  uint16_t b = 0;
  Op op = Op::Halt;
  uint8_t c = 0;
};

enum class ValueKind : uint8_t { Number, Truth, List };

// The machine holds every value in 8 bytes: a number, a truth value as 1 or 0,
// or a list reference packed into the bits (first element, length, and whether
// the elements live in the constant pool or in the running evaluation's list
// area). Types are fixed when compiling, so no value carries a tag.
struct ListRef {
  uint32_t begin = 0;
  uint16_t len = 0;
  bool inRunArea = false;
};

inline double packList(ListRef r) {
  uint64_t bits = (static_cast<uint64_t>(r.begin) << 17) | (static_cast<uint64_t>(r.len) << 1) | (r.inRunArea ? 1u : 0u);
  return std::bit_cast<double>(bits);  // below 2^49: a subnormal, never a NaN
}
inline ListRef unpackList(double v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  return ListRef{static_cast<uint32_t>(bits >> 17), static_cast<uint16_t>((bits >> 1) & 0xffff), (bits & 1) != 0};
}

struct Program {
  std::vector<Instr> code;        // ends with Halt
  std::vector<double> constLists;  // elements of constant list literals
  // The same formula as a straight line, when it is one `return` of
  // arithmetic (see StraightLine.h); empty otherwise.
  std::vector<LineInstr> line;
  uint16_t argCount = 0;
  uint16_t slotCount = 0;  // locals and the arguments the formula assigns to
  uint16_t maxStack = 0;
  uint16_t listArea = 0;

  // Evaluates with the given arguments; allocates nothing.
  FormulaResult run(std::span<const double> args) const {
    if (args.size() != argCount) return FormulaResult::fault();
    if (!line.empty()) return runStraightLine(line.data(), args.data());
    return runGeneral(args.data());
  }
  // The stack machine over `code`, whatever the formula's shape: the only
  // path of most formulas, and the check on the straight line's results.
  // `args` holds argCount values.
  FormulaResult runGeneral(const double* args) const;
};

}  // namespace orv::app::props::formula
