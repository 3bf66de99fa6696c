#include <cmath>
#include <cstdint>
#include <iterator>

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

// Placed on a cache line: left at whatever offset the code before it in the
// library's batch ends on, the unchanged machine ran up to a quarter slower
// or faster after an edit elsewhere in the batch, as its jumps and their
// targets fell across other line boundaries. The straight line's two run
// functions are placed the same way.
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
  // Direct threading, as the straight line does (see StraightLine.cpp):
  // each instruction ends in its own jump to the next one's code. A jump
  // sets pc to its target and dispatches from there.
  static const void* const kOp[] = {
      &&pushNum, &&pushTruth, &&pushNum,  &&arg,    &&copyArg, &&load,    &&store,       &&neg,     &&not_,
      &&len,     &&add,       &&sub,      &&mul,    &&div,     &&addK,    &&subK,        &&mulK,    &&divK,
      &&rsubK,   &&rdivK,     &&eq,       &&ne,     &&lt,      &&le,      &&gt,          &&ge,      &&eqK,
      &&neK,     &&ltK,       &&leK,      &&gtK,    &&geK,     &&jump,    &&jumpIfFalse, &&andJump, &&orJump,
      &&jnLtSK,  &&jnLeSK,    &&jnGtSK,   &&jnGeSK, &&jnEqSK,  &&jnNeSK,  &&floor,       &&ceil,    &&min,
      &&max,     &&rand,      &&makeList, &&index,  &&return1, &&return2, &&returnK,     &&halt};
  static_assert(std::size(kOp) == static_cast<std::size_t>(Op::Halt) + 1, "a label for every op");
  static_assert(static_cast<int>(Op::PushList) == 2 && static_cast<int>(Op::Add) == 10 &&
                    static_cast<int>(Op::Jump) == 32 && static_cast<int>(Op::Floor) == 42,
                "the labels follow the ops' order");
#define ORV_DISPATCH goto* kOp[static_cast<std::uint8_t>(pc->op)]
#define ORV_NEXT goto* kOp[static_cast<std::uint8_t>((++pc)->op)]
#define ORV_JUMP       \
  {                    \
    pc = base + pc->a; \
    ORV_DISPATCH;      \
  }
  ORV_DISPATCH;
pushNum:  // and PushList: a list constant is its packed reference
  *sp++ = pc->k;
  ORV_NEXT;
pushTruth:
  *sp++ = truth(pc->a != 0);
  ORV_NEXT;
arg:
  *sp++ = given[pc->a];
  ORV_NEXT;
copyArg:
  slots[pc->a] = given[pc->b];
  ORV_NEXT;
load:
  *sp++ = slots[pc->a];
  ORV_NEXT;
store:
  slots[pc->a] = *--sp;
  ORV_NEXT;
neg:
  sp[-1] = -sp[-1];
  ORV_NEXT;
not_:
  sp[-1] = truth(sp[-1] == 0);
  ORV_NEXT;
len:
  sp[-1] = unpackList(sp[-1]).len;
  ORV_NEXT;
add:
  --sp;
  sp[-1] += sp[0];
  ORV_NEXT;
sub:
  --sp;
  sp[-1] -= sp[0];
  ORV_NEXT;
mul:
  --sp;
  sp[-1] *= sp[0];
  ORV_NEXT;
div:
  --sp;
  sp[-1] /= sp[0];
  ORV_NEXT;
addK:
  sp[-1] += pc->k;
  ORV_NEXT;
subK:
  sp[-1] -= pc->k;
  ORV_NEXT;
mulK:
  sp[-1] *= pc->k;
  ORV_NEXT;
divK:
  sp[-1] /= pc->k;
  ORV_NEXT;
rsubK:
  sp[-1] = pc->k - sp[-1];
  ORV_NEXT;
rdivK:
  sp[-1] = pc->k / sp[-1];
  ORV_NEXT;
eq:
  --sp;
  sp[-1] = truth(sp[-1] == sp[0]);
  ORV_NEXT;
ne:
  --sp;
  sp[-1] = truth(sp[-1] != sp[0]);
  ORV_NEXT;
lt:
  --sp;
  sp[-1] = truth(sp[-1] < sp[0]);
  ORV_NEXT;
le:
  --sp;
  sp[-1] = truth(sp[-1] <= sp[0]);
  ORV_NEXT;
gt:
  --sp;
  sp[-1] = truth(sp[-1] > sp[0]);
  ORV_NEXT;
ge:
  --sp;
  sp[-1] = truth(sp[-1] >= sp[0]);
  ORV_NEXT;
eqK:
  sp[-1] = truth(sp[-1] == pc->k);
  ORV_NEXT;
neK:
  sp[-1] = truth(sp[-1] != pc->k);
  ORV_NEXT;
ltK:
  sp[-1] = truth(sp[-1] < pc->k);
  ORV_NEXT;
leK:
  sp[-1] = truth(sp[-1] <= pc->k);
  ORV_NEXT;
gtK:
  sp[-1] = truth(sp[-1] > pc->k);
  ORV_NEXT;
geK:
  sp[-1] = truth(sp[-1] >= pc->k);
  ORV_NEXT;
jump:
  ORV_JUMP;
jumpIfFalse:
  if (*--sp == 0) ORV_JUMP;
  ORV_NEXT;
andJump:
  if (sp[-1] == 0) ORV_JUMP;
  --sp;
  ORV_NEXT;
orJump:
  if (sp[-1] != 0) ORV_JUMP;
  --sp;
  ORV_NEXT;
jnLtSK:
  if (!(named(pc) < pc->k)) ORV_JUMP;
  ORV_NEXT;
jnLeSK:
  if (!(named(pc) <= pc->k)) ORV_JUMP;
  ORV_NEXT;
jnGtSK:
  if (!(named(pc) > pc->k)) ORV_JUMP;
  ORV_NEXT;
jnGeSK:
  if (!(named(pc) >= pc->k)) ORV_JUMP;
  ORV_NEXT;
jnEqSK:
  if (!(named(pc) == pc->k)) ORV_JUMP;
  ORV_NEXT;
jnNeSK:
  if (!(named(pc) != pc->k)) ORV_JUMP;
  ORV_NEXT;
floor:
  sp[-1] = std::floor(sp[-1]);
  ORV_NEXT;
ceil:
  sp[-1] = std::ceil(sp[-1]);
  ORV_NEXT;
min:
  --sp;
  if (sp[0] < sp[-1]) sp[-1] = sp[0];
  ORV_NEXT;
max:
  --sp;
  if (sp[0] > sp[-1]) sp[-1] = sp[0];
  ORV_NEXT;
rand:
  sp[-1] = randomBelow(sp[-1]);
  ORV_NEXT;
makeList: {
  const uint16_t n = pc->b;
  sp -= n;
  for (uint16_t i = 0; i < n; ++i) runLists[listTop + i] = sp[i];
  *sp++ = packList(ListRef{listTop, n, true});
  listTop += n;
  ORV_NEXT;
}
index: {
  const double i = *--sp;
  const ListRef list = unpackList(sp[-1]);
  if (!(i >= 1 && i <= list.len && i == std::floor(i))) return FormulaResult::fault();
  const double* elems = list.inRunArea ? runLists : constLists.data();
  sp[-1] = elems[list.begin + static_cast<uint32_t>(i) - 1];
  ORV_NEXT;
}
return1:
  r.status = FormulaResult::Status::Value;
  r.count = 1;
  r.values[0] = FormulaScalar{sp[-1], (pc->a & 1) != 0};
  return r;
return2:
  r.status = FormulaResult::Status::Value;
  r.count = 2;
  r.values[0] = FormulaScalar{sp[-2], (pc->a & 1) != 0};
  r.values[1] = FormulaScalar{sp[-1], (pc->a & 2) != 0};
  return r;
returnK:
  r.status = FormulaResult::Status::Value;
  r.count = 1;
  r.values[0] = FormulaScalar{pc->k, (pc->a & 1) != 0};
  return r;
halt:
  return r;
#undef ORV_JUMP
#undef ORV_NEXT
#undef ORV_DISPATCH
}

}  // namespace orv::app::props::formula
