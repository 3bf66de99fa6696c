#pragma once
// The compiled form of a formula: a flat instruction array for a small stack
// machine. Types are checked when compiling, so running needs no type tests;
// the only run-time faults are list indexes out of range.
#include <cstdint>
#include <span>
#include <vector>

#include "app/props/formula/FormulaResult.h"

namespace orv::app::props::formula {

enum class Op : uint8_t {
  PushNum,    // k
  PushTruth,  // a = 0/1
  PushList,   // constant list: a = first element, b = length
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
  Floor,
  Ceil,
  Min,
  Max,
  Rand,
  MakeList,  // b = element count, popped into the per-run list area
  Index,
  Return1,
  Return2,
  Halt,  // ran off the end: no value
};

struct Instr {
  double k = 0;
  int32_t a = 0;
  uint16_t b = 0;
  Op op = Op::Halt;
};

enum class ValueKind : uint8_t { Number, Truth, List };

// One value on the machine's stack. Lists refer to a run of elements either in
// the program's constant pool or in the list area of the running evaluation.
struct Value {
  double num;
  uint32_t begin;
  uint16_t len;
  ValueKind kind;
  uint8_t inRunArea;
};

struct Program {
  std::vector<Instr> code;        // ends with Halt
  std::vector<Value> constLists;  // elements of constant list literals
  uint16_t argCount = 0;
  uint16_t slotCount = 0;
  uint16_t maxStack = 0;
  uint16_t listArea = 0;

  // Evaluates with the given arguments; allocates nothing.
  FormulaResult run(std::span<const double> args) const;
};

}  // namespace orv::app::props::formula
