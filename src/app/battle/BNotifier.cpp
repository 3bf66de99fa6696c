/*
 * Packs the arguments of each operation into the matching BNotice record and passes it to emit,
 * the single way out to the log hook and the sink. The records are filled by position, so the
 * order inside the braces has to follow the record's members. Some operations do more than pack:
 * they round values, read the battle clock, clear fields that do not apply, or send nothing.
 */
#include "app/battle/BNotifier.h"

#include "app/battle/BRound.h"

namespace orv::app::battle {

// With logged false only the hook is skipped; the notice is still counted and delivered. Without a
// sink it is counted all the same.
void BNotifier::emit(const BNotice& notice, bool logged) {
  if (logged && logHook_) logHook_(notice);
  // Counted before the sink runs, so a handler sees its own notice in delivered(). BSBattle stores
  // that count with a request made from inside a handler, and moving this line would shift the
  // recorded place.
  ++delivered_;
  if (sink_) sink_->deliver(notice);
}

// State travels as a view, so its text must outlive any copy of the notice that a receiver keeps.
void BNotifier::enterState(int64_t PID, int ID, const BPos& Pos, int64_t PTID, int TID, std::string_view State) {
  emit(NChangeState{PID, ID, Pos, PTID, TID, State});
}

void BNotifier::changePos(int64_t PID, int ID, const BPos& SPos, const BPos& Pos, double Time, int Dir, bool SkillF) {
  emit(NChangePos{PID, ID, round3(SPos), round3(Pos), round3(Time), Dir, round3(clocks_.getBTime()), SkillF});
}

void BNotifier::moveAck(int ErrCode, int64_t PID, int ID, const BPos& Pos, std::optional<int> XDZ) {
  emit(NMoveAck{ErrCode, PID, ID, Pos, XDZ});
}

void BNotifier::moveNtf(int ErrCode, int64_t PID, int ID, const BPos& Pos) { emit(NMoveNtf{ErrCode, PID, ID, Pos}); }

void BNotifier::forceaAck(int ErrCode, int64_t PID, int XDZ) { emit(NForceaAck{ErrCode, PID, XDZ}); }

void BNotifier::attackBarAck(int ErrCode, int64_t PID, int XDZ) { emit(NAttackBarAck{ErrCode, PID, XDZ}); }

void BNotifier::preAttack(int64_t PID, int ID, int TID, int SID, int Dir, const BPos& Pos, std::optional<BPos> MPos,
                          const PosList* PosLst) {
  // Filled in place in the notice: its list of strike points is large, and
  // a copy of the record would cost more than the rest of the notice.
  BNotice notice(std::in_place_type<NPreAttack>);
  // A reference into notice, so the assignments below fill the very record that is sent.
  NPreAttack& n = std::get<NPreAttack>(notice);
  n.PID = PID;
  n.ID = ID;
  n.TID = TID;
  n.SID = SID;
  n.Dir = Dir;
  n.Pos = Pos;
  n.MPos = MPos;
  // A null PosLst leaves the list empty. Pos is filled in either case.
  if (PosLst) n.PosLst = *PosLst;
  emit(notice);
}

void BNotifier::midAttack(int64_t PID, int ID, int SID, int Dir, const BPos& Pos) {
  emit(NMidAttack{PID, ID, SID, Dir, Pos});
}

// Same fields as midAttack under a record type of its own, which is how a receiver tells the two
// apart.
void BNotifier::midAttackDelay(int64_t PID, int ID, int SID, int Dir, const BPos& Pos) {
  emit(NMidAttackDelay{PID, ID, SID, Dir, Pos});
}

void BNotifier::lastAttack(int64_t PID, int ID, int TID, int SID, int Dir, const BPos& Pos, std::optional<int> IntFlag) {
  emit(NLastAttack{PID, ID, TID, SID, Dir, Pos, IntFlag});
}

// Max, Cur and Value are neighbouring doubles, so a swapped pair still compiles. changeHP takes
// them the other way round, as Value, Cur, Max.
void BNotifier::beHurt(int64_t PID, int ID, int64_t APID, int AID, int SID, double Max, double Cur, double Value,
                       bool Cirt, int HET, int IntT, const PromptList& PL, int ANum) {
  emit(NBeHurt{PID, ID, APID, AID, SID, Max, Cur, Value, Cirt, HET, IntT, PL, ANum});
}

// The target is named by FID alone, while the attacker has both a side and a unit number.
void BNotifier::beHurtBarNtf(int64_t APID, int AID, int SID, int FID, double Max, double Cur, double Value, bool Cirt,
                             int HET, int IntT) {
  emit(NHurtBar{APID, AID, SID, FID, Max, Cur, Value, Cirt, HET, IntT});
}

void BNotifier::buffHPEffectNtf(int64_t PID, int ID, int64_t DPID, int DID, int BID, double Max, double Cur,
                                double Value, bool Crit) {
  emit(NBuffHPEffect{PID, ID, DPID, DID, BID, Max, Cur, Value, Crit});
}

void BNotifier::addFlyItem(int ID, int FlyType, const BPos& SPos, const BPos& EPos, const BPos& NPos, double RNCN) {
  emit(NAddFlyItem{ID, FlyType, SPos, EPos, NPos, RNCN});
}

void BNotifier::changePosFlyItem(int ID, BPos& SPos, BPos& EPos, BPos& NPos, double Time, int Dir) {
  // Written back before sending, so a handler that looks at the projectile finds the same numbers
  // as in the notice. Time is a copy and is rounded in the notice only.
  SPos = round3(SPos);
  EPos = round3(EPos);
  NPos = round3(NPos);
  emit(NChangePosFlyItem{ID, SPos, EPos, NPos, round3(Time), Dir});
}

void BNotifier::delFlyItem(int ID) { emit(NDelFlyItem{ID}); }

void BNotifier::changeMP(int64_t PID, int ID, double CurMP, double Value, std::optional<int> Type) {
  emit(NChangeMP{PID, ID, CurMP, Value, Type});
}

void BNotifier::changeStatus(int64_t PID, int ID, int64_t DPID, int DID, int Status, int OpType,
                             std::optional<int> IntType, std::optional<int> HFlag) {
  // The cause's interrupt type and the halo flag belong to an addition only.
  if (OpType != OPType_Add) {
    // Cleared whatever the caller passed: IntType 2 goes out with an addition and is empty with
    // any other OpType. Both are copies, so the caller's values stay.
    IntType.reset();
    HFlag.reset();
  }
  emit(NChangeStatus{PID, ID, DPID, DID, Status, OpType, IntType, HFlag});
}

void BNotifier::changeSceneStatus(int Status, int OpType, int Idx, const BPos& Pos) {
  emit(NChangeSceneStatus{Status, OpType, Idx, Pos});
}

void BNotifier::useSkillAck(int64_t PID, int ID, int ErrCode) { emit(NUseSkillAck{PID, ID, ErrCode}); }

// Params is taken by value and moved on, so a caller that hands over a temporary pays for no deep
// copy.
void BNotifier::attrBuffEffectNtf(int64_t PID, int ID, int Status, MsgData Params) {
  emit(NAttrBuffEffect{PID, ID, Status, std::move(Params)});
}

// BSBattle sends OnOFF 0 when it pauses and 1 when it resumes. The battle time goes out unrounded,
// unlike in changePos.
void BNotifier::pauseAck(int64_t PID, int OnOFF) { emit(NPauseAck{PID, OnOFF, clocks_.getBTime()}); }

void BNotifier::jihuoAck(int64_t PID, int XDZ) { emit(NJihuoAck{PID, XDZ}); }

void BNotifier::battleExitNtf(int64_t PID, int Ret, int Star) {
  // The comparison is emit's logged argument. setSide1PlayerID must have run before this, because
  // until then the stored id is 0.
  emit(NBattleExit{PID, Ret, Star}, PID == side1PlayerID_);
}

void BNotifier::monsterBirthNtf(int64_t PID, int OFID, const UnitBattleData& HData, const BPos& Pos, int BType,
                                double KP) {
  emit(NMonsterBirth{PID, OFID, HData, Pos, BType, KP});
}

void BNotifier::hpmpRefNtf(int64_t PID, int ID, double HPValue, double CurHP, double MaxHP, double MPValue,
                           double CurMP) {
  emit(NHpMpRef{PID, ID, HPValue, CurHP, MaxHP, MPValue, CurMP});
}

// OEID is not checked here, but readBNotice takes only 1 to 18, so a value outside that could be
// sent and not read back.
void BNotifier::skillOnceEffect(int64_t PID, int ID, int64_t DPID, int DID, int OEID, const OnceEffectReport& Params,
                                int BuffID) {
  emit(NSkillOnceEffect{PID, ID, DPID, DID, OEID, Params, BuffID});
}

void BNotifier::fieldRemove(int FID) { emit(NFieldRemove{FID}); }

void BNotifier::stopRunAck(int64_t PID, int ID) { emit(NStopRunAck{PID, ID}); }

void BNotifier::transbNtf(int64_t PID, int ID, int SID, int THID, double KTIME) {
  emit(NTransb{PID, ID, SID, THID, KTIME});
}

void BNotifier::transbRestoreNtf(int64_t PID, int ID, int SID) { emit(NTransbRestore{PID, ID, SID}); }

void BNotifier::transbResetNtf(int64_t PID, int ID, int SID, double KTIME) { emit(NTransbReset{PID, ID, SID, KTIME}); }

// The early return comes before emit, so Type 0 reaches neither the log, the count nor the sink,
// while Type 1 reaches all three.
void BNotifier::changeHP(int64_t PID, int ID, double Value, double Cur, double Max, int Type, bool Cirt) {
  // Only a heal with a cause is announced.
  if (Type <= 0) return;
  emit(NChangeHP{PID, ID, Value, Cur, Max, Type, Cirt});
}

void BNotifier::missNtf(int64_t PID, int ID, int64_t APID, int AID) { emit(NMiss{PID, ID, APID, AID}); }

void BNotifier::changeStatusParam(int64_t PID, int ID, int Status) {
  emit(NChangeStatusParam{PID, ID, Status, {}});
}

// Only reports the rate: clocks_ is const here, and the rate itself is set in BSBattle::speedUp.
void BNotifier::speedUpAck(int64_t PID, double SpeedRate) { emit(NSpeedUpAck{PID, SpeedRate}); }

// Takes Max, Cur, Value in the order of beHurt, not that of changeHP.
void BNotifier::changeHPLimit(int64_t PID, int ID, double Max, double Cur, double Value) {
  emit(NChangeHPLimit{PID, ID, Max, Cur, Value});
}

void BNotifier::changeSpeedRate(int64_t PID, int ID, int AttrID, double SpeedR) {
  emit(NChangeSpeedRate{PID, ID, AttrID, SpeedR});
}

}  // namespace orv::app::battle
