#include <cmath>

#include "app/props/formula/FormulaLimits.h"
#include "app/props/formula/Program.h"
#include "app/props/formula/RandomSource.h"

namespace orv::app::props::formula {
namespace {

inline double truth(bool t) { return t ? 1.0 : 0.0; }

// rand(n): a whole number from 0 to n - 1 from the formula random source. A
// real bound is floored; a bound below 1 gives 0 and draws nothing.
inline double randomBelow(double n) {
  constexpr double kCap = 2147483647.0;
  double whole = std::floor(n);
  int64_t bound = whole >= 1 ? static_cast<int64_t>(whole < kCap ? whole : kCap) : 0;
  return static_cast<double>(randomSource().below(bound));
}

}  // namespace

// The loop's jump targets sit where the function starts: left at whatever
// offset the code before it in the library ends on, the same unchanged loop
// ran up to a quarter slower or faster after an edit elsewhere in the batch.
// Starting on a cache line keeps its speed its own.
[[gnu::aligned(64)]] FormulaResult Program::runGeneral(const double* given) const {
  // One buffer on the stack: slots, then the evaluation stack, then the list
  // area, each as large as this program needs (the compiler checked that the
  // sum stays within the bounds). Left uninitialised: every cell is written
  // before it is read. Arguments stay where the caller wrote them and are
  // read one at a time (Arg); only those the formula assigns to are copied
  // into slots, by an instruction each (CopyArg). A block copy of all of
  // them would read two as one 16-byte load, which cannot be forwarded from
  // the caller's two 8-byte stores just made, and that stall cost a second
  // argument as much as the rest of the evaluation.
  double mem[kMaxFormulaSlots + kMaxFormulaStack + kMaxFormulaListElements];
  double* const slots = mem;
  double* sp = mem + slotCount;  // next free stack cell
  double* const runLists = sp + maxStack;
  // The operand of a fused condition: a slot or an argument.
  auto named = [&](const Instr* in) { return in->c ? given[in->b] : slots[in->b]; };

  uint32_t listTop = 0;
  const Instr* const base = code.data();
  const Instr* pc = base;
  FormulaResult r;
  for (;; ++pc) {
    switch (pc->op) {
      case Op::PushNum:
      case Op::PushList: *sp++ = pc->k; break;
      case Op::PushTruth: *sp++ = truth(pc->a != 0); break;
      case Op::Arg: *sp++ = given[pc->a]; break;
      case Op::CopyArg: slots[pc->a] = given[pc->b]; break;
      case Op::Load: *sp++ = slots[pc->a]; break;
      case Op::Store: slots[pc->a] = *--sp; break;
      case Op::Neg: sp[-1] = -sp[-1]; break;
      case Op::Not: sp[-1] = truth(sp[-1] == 0); break;
      case Op::Len: sp[-1] = unpackList(sp[-1]).len; break;
      case Op::Add: --sp; sp[-1] += sp[0]; break;
      case Op::Sub: --sp; sp[-1] -= sp[0]; break;
      case Op::Mul: --sp; sp[-1] *= sp[0]; break;
      case Op::Div: --sp; sp[-1] /= sp[0]; break;
      case Op::AddK: sp[-1] += pc->k; break;
      case Op::SubK: sp[-1] -= pc->k; break;
      case Op::MulK: sp[-1] *= pc->k; break;
      case Op::DivK: sp[-1] /= pc->k; break;
      case Op::RSubK: sp[-1] = pc->k - sp[-1]; break;
      case Op::RDivK: sp[-1] = pc->k / sp[-1]; break;
      case Op::Eq: --sp; sp[-1] = truth(sp[-1] == sp[0]); break;
      case Op::Ne: --sp; sp[-1] = truth(sp[-1] != sp[0]); break;
      case Op::Lt: --sp; sp[-1] = truth(sp[-1] < sp[0]); break;
      case Op::Le: --sp; sp[-1] = truth(sp[-1] <= sp[0]); break;
      case Op::Gt: --sp; sp[-1] = truth(sp[-1] > sp[0]); break;
      case Op::Ge: --sp; sp[-1] = truth(sp[-1] >= sp[0]); break;
      case Op::EqK: sp[-1] = truth(sp[-1] == pc->k); break;
      case Op::NeK: sp[-1] = truth(sp[-1] != pc->k); break;
      case Op::LtK: sp[-1] = truth(sp[-1] < pc->k); break;
      case Op::LeK: sp[-1] = truth(sp[-1] <= pc->k); break;
      case Op::GtK: sp[-1] = truth(sp[-1] > pc->k); break;
      case Op::GeK: sp[-1] = truth(sp[-1] >= pc->k); break;
      case Op::Jump: pc = base + pc->a - 1; break;
      case Op::JumpIfFalse:
        if (*--sp == 0) pc = base + pc->a - 1;
        break;
      case Op::AndJump:
        if (sp[-1] == 0) pc = base + pc->a - 1;
        else --sp;
        break;
      case Op::OrJump:
        if (sp[-1] != 0) pc = base + pc->a - 1;
        else --sp;
        break;
      case Op::JnLtSK:
        if (!(named(pc) < pc->k)) pc = base + pc->a - 1;
        break;
      case Op::JnLeSK:
        if (!(named(pc) <= pc->k)) pc = base + pc->a - 1;
        break;
      case Op::JnGtSK:
        if (!(named(pc) > pc->k)) pc = base + pc->a - 1;
        break;
      case Op::JnGeSK:
        if (!(named(pc) >= pc->k)) pc = base + pc->a - 1;
        break;
      case Op::JnEqSK:
        if (!(named(pc) == pc->k)) pc = base + pc->a - 1;
        break;
      case Op::JnNeSK:
        if (!(named(pc) != pc->k)) pc = base + pc->a - 1;
        break;
      case Op::Floor: sp[-1] = std::floor(sp[-1]); break;
      case Op::Ceil: sp[-1] = std::ceil(sp[-1]); break;
      case Op::Min: --sp; if (sp[0] < sp[-1]) sp[-1] = sp[0]; break;
      case Op::Max: --sp; if (sp[0] > sp[-1]) sp[-1] = sp[0]; break;
      case Op::Rand: sp[-1] = randomBelow(sp[-1]); break;
      case Op::MakeList: {
        const uint16_t n = pc->b;
        sp -= n;
        for (uint16_t i = 0; i < n; ++i) runLists[listTop + i] = sp[i];
        *sp++ = packList(ListRef{listTop, n, true});
        listTop += n;
        break;
      }
      case Op::Index: {
        const double i = *--sp;
        const ListRef list = unpackList(sp[-1]);
        if (!(i >= 1 && i <= list.len && i == std::floor(i))) return FormulaResult::fault();
        const double* elems = list.inRunArea ? runLists : constLists.data();
        sp[-1] = elems[list.begin + static_cast<uint32_t>(i) - 1];
        break;
      }
      case Op::Return1:
        r.status = FormulaResult::Status::Value;
        r.count = 1;
        r.values[0] = FormulaScalar{sp[-1], (pc->a & 1) != 0};
        return r;
      case Op::Return2:
        r.status = FormulaResult::Status::Value;
        r.count = 2;
        r.values[0] = FormulaScalar{sp[-2], (pc->a & 1) != 0};
        r.values[1] = FormulaScalar{sp[-1], (pc->a & 2) != 0};
        return r;
      case Op::ReturnK:
        r.status = FormulaResult::Status::Value;
        r.count = 1;
        r.values[0] = FormulaScalar{pc->k, (pc->a & 1) != 0};
        return r;
      case Op::Halt:
        return r;
    }
  }
}

}  // namespace orv::app::props::formula
