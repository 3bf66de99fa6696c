#include <cmath>

#include "app/props/formula/FormulaLimits.h"
#include "app/props/formula/Program.h"
#include "native/QzTime.h"

namespace orv::app::props::formula {
namespace {

inline Value num(double v) { return Value{v, 0, 0, ValueKind::Number, 0}; }
inline Value truth(bool t) { return Value{t ? 1.0 : 0.0, 0, 0, ValueKind::Truth, 0}; }
inline FormulaScalar scalar(const Value& v) { return FormulaScalar{v.num, v.kind == ValueKind::Truth}; }

// rand(n): a whole number from 0 to n - 1 from the game's random source.
inline double randomBelow(double n) {
  constexpr double kCap = 2147483647.0;
  double whole = std::floor(n);
  int64_t bound = whole >= 1 ? static_cast<int64_t>(whole < kCap ? whole : kCap) : 0;
  return static_cast<double>(orv::RandomReseed(bound));
}

}  // namespace

FormulaResult Program::run(std::span<const double> args) const {
  if (args.size() != argCount) return FormulaResult::fault();
  // Sizes are fixed by the compile-time bounds; the compiler checked that this
  // program stays inside them. Left uninitialised: every slot is written first.
  Value slots[kMaxFormulaSlots];
  Value stack[kMaxFormulaStack];
  Value runLists[kMaxFormulaListElements];
  for (size_t i = 0; i < args.size(); ++i) slots[i] = num(args[i]);

  Value* sp = stack;  // next free
  uint32_t listTop = 0;
  const Instr* const base = code.data();
  const Instr* pc = base;
  FormulaResult r;
  for (;; ++pc) {
    switch (pc->op) {
      case Op::PushNum: *sp++ = num(pc->k); break;
      case Op::PushTruth: *sp++ = truth(pc->a != 0); break;
      case Op::PushList:
        *sp++ = Value{0, static_cast<uint32_t>(pc->a), pc->b, ValueKind::List, 0};
        break;
      case Op::Load: *sp++ = slots[pc->a]; break;
      case Op::Store: slots[pc->a] = *--sp; break;
      case Op::Neg: sp[-1].num = -sp[-1].num; break;
      case Op::Not: sp[-1].num = sp[-1].num != 0 ? 0 : 1; break;
      case Op::Len: sp[-1] = num(sp[-1].len); break;
      case Op::Add: --sp; sp[-1].num += sp[0].num; break;
      case Op::Sub: --sp; sp[-1].num -= sp[0].num; break;
      case Op::Mul: --sp; sp[-1].num *= sp[0].num; break;
      case Op::Div: --sp; sp[-1].num /= sp[0].num; break;
      case Op::AddK: sp[-1].num += pc->k; break;
      case Op::SubK: sp[-1].num -= pc->k; break;
      case Op::MulK: sp[-1].num *= pc->k; break;
      case Op::DivK: sp[-1].num /= pc->k; break;
      case Op::RSubK: sp[-1].num = pc->k - sp[-1].num; break;
      case Op::RDivK: sp[-1].num = pc->k / sp[-1].num; break;
      case Op::Eq: --sp; sp[-1] = truth(sp[-1].num == sp[0].num); break;
      case Op::Ne: --sp; sp[-1] = truth(sp[-1].num != sp[0].num); break;
      case Op::Lt: --sp; sp[-1] = truth(sp[-1].num < sp[0].num); break;
      case Op::Le: --sp; sp[-1] = truth(sp[-1].num <= sp[0].num); break;
      case Op::Gt: --sp; sp[-1] = truth(sp[-1].num > sp[0].num); break;
      case Op::Ge: --sp; sp[-1] = truth(sp[-1].num >= sp[0].num); break;
      case Op::EqK: sp[-1] = truth(sp[-1].num == pc->k); break;
      case Op::NeK: sp[-1] = truth(sp[-1].num != pc->k); break;
      case Op::LtK: sp[-1] = truth(sp[-1].num < pc->k); break;
      case Op::LeK: sp[-1] = truth(sp[-1].num <= pc->k); break;
      case Op::GtK: sp[-1] = truth(sp[-1].num > pc->k); break;
      case Op::GeK: sp[-1] = truth(sp[-1].num >= pc->k); break;
      case Op::Jump: pc = base + pc->a - 1; break;
      case Op::JumpIfFalse:
        if ((--sp)->num == 0) pc = base + pc->a - 1;
        break;
      case Op::AndJump:
        if (sp[-1].num == 0) pc = base + pc->a - 1;
        else --sp;
        break;
      case Op::OrJump:
        if (sp[-1].num != 0) pc = base + pc->a - 1;
        else --sp;
        break;
      case Op::Floor: sp[-1].num = std::floor(sp[-1].num); break;
      case Op::Ceil: sp[-1].num = std::ceil(sp[-1].num); break;
      case Op::Min: --sp; if (sp[0].num < sp[-1].num) sp[-1].num = sp[0].num; break;
      case Op::Max: --sp; if (sp[0].num > sp[-1].num) sp[-1].num = sp[0].num; break;
      case Op::Rand: sp[-1].num = randomBelow(sp[-1].num); break;
      case Op::MakeList: {
        const uint16_t n = pc->b;
        sp -= n;
        for (uint16_t i = 0; i < n; ++i) runLists[listTop + i] = sp[i];
        *sp++ = Value{0, listTop, n, ValueKind::List, 1};
        listTop += n;
        break;
      }
      case Op::Index: {
        const double i = (--sp)->num;
        const Value list = sp[-1];
        if (!(i >= 1 && i <= list.len && i == std::floor(i))) return FormulaResult::fault();
        const Value* elems = list.inRunArea ? runLists : constLists.data();
        sp[-1] = elems[list.begin + static_cast<uint32_t>(i) - 1];
        break;
      }
      case Op::Return1:
        r.status = FormulaResult::Status::Value;
        r.count = 1;
        r.values[0] = scalar(sp[-1]);
        return r;
      case Op::Return2:
        r.status = FormulaResult::Status::Value;
        r.count = 2;
        r.values[0] = scalar(sp[-2]);
        r.values[1] = scalar(sp[-1]);
        return r;
      case Op::Halt:
        return r;
    }
  }
}

}  // namespace orv::app::props::formula
