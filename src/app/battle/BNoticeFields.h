/*
 * Feeds a notification's keys and values to a writer through free function templates, one overload
 * for each record type in the BNotice variant. visitFields unpacks the variant and calls the
 * matching overload, which makes the writer calls in output order; opt drops absent values on the
 * way. The records' own fields members list the same keys in the same order and serve
 * battle::visitFields, so a key added, renamed or moved in one list must change in the other for
 * both walks to agree.
 */
#pragma once
// The fields of every notification, listed once in the order the battle
// screen knows them. A writer W takes each as w(key, value) and decides what
// to make of it: the client's JSON record (toMsgData), or JSON text written
// straight into a buffer (the battle log), which allocates no record.
//
// Values a writer must take: int, int64_t, double, bool, std::string_view,
// BPos (as {x, y}), PosList (a list of points), PromptList (a list of ids),
// MsgData, UnitBattleData and EmptyRecord.
#include "app/battle/BNotice.h"

namespace orv::app::battle::notice_fields {

// A type distinct from battle::EmptyRecord, which it hides inside this namespace. A writer driven
// from here must accept this one, since NBattleExit passes it.
struct EmptyRecord {};

// Unwraps before the call, so the writer receives a plain T, whereas the records' own fields
// members pass the optional itself. An empty optional makes no call at all, so a writer can't
// count on a fixed number of keys.
template <class W, class T>
void opt(W& w, const char* key, const std::optional<T>& v) {
  if (v) w(key, *v);
}

template <class W> void fields(W& w, const NChangeState& n) {
  w("PID", n.PID); w("ID", n.ID); w("Pos", n.Pos); w("PTID", n.PTID); w("TID", n.TID); w("State", n.State);
}
template <class W> void fields(W& w, const NChangePos& n) {
  w("PID", n.PID); w("ID", n.ID); w("SPos", n.SPos); w("Pos", n.Pos); w("Time", n.Time); w("Dir", n.Dir);
  w("BTime", n.BTime); w("SkillF", n.SkillF);
}
// An XDZ of 0 is still present, so it is written: five keys with XDZ set, four without.
template <class W> void fields(W& w, const NMoveAck& n) {
  w("ErrCode", n.ErrCode); w("PID", n.PID); w("ID", n.ID); w("Pos", n.Pos); opt(w, "XDZ", n.XDZ);
}
template <class W> void fields(W& w, const NMoveNtf& n) {
  w("ErrCode", n.ErrCode); w("PID", n.PID); w("ID", n.ID); w("Pos", n.Pos);
}
template <class W> void fields(W& w, const NForceaAck& n) { w("ErrCode", n.ErrCode); w("PID", n.PID); w("XDZ", n.XDZ); }
template <class W> void fields(W& w, const NAttackBarAck& n) {
  w("ErrCode", n.ErrCode); w("PID", n.PID); w("XDZ", n.XDZ);
}
// Pos goes out exactly once, but its shape varies: no strike points gives a single {x, y}, one or
// more gives a list. A single strike point is still a list, so a reader must look at the shape.
template <class W> void fields(W& w, const NPreAttack& n) {
  w("PID", n.PID); w("ID", n.ID); w("TID", n.TID); w("SID", n.SID); w("Dir", n.Dir);
  // A cast of strike points sends them in place of the target point.
  if (n.PosLst.empty()) w("Pos", n.Pos);
  else w("Pos", n.PosLst);
  opt(w, "MPos", n.MPos);
}
template <class W> void fields(W& w, const NMidAttack& n) {
  w("PID", n.PID); w("ID", n.ID); w("SID", n.SID); w("Dir", n.Dir); w("Pos", n.Pos);
}
template <class W> void fields(W& w, const NMidAttackDelay& n) {
  w("PID", n.PID); w("ID", n.ID); w("SID", n.SID); w("Dir", n.Dir); w("Pos", n.Pos);
}
template <class W> void fields(W& w, const NLastAttack& n) {
  w("PID", n.PID); w("ID", n.ID); w("TID", n.TID); w("SID", n.SID); w("Dir", n.Dir); w("Pos", n.Pos);
  // opt can't serve here because the type handed to the writer depends on the value: 1 goes out as
  // the boolean true, 2 would go out as the number 2, and an empty IntFlag writes no key.
  if (n.IntFlag) {
    if (*n.IntFlag == kIntFlagInterrupted) w("IntFlag", true);
    else w("IntFlag", *n.IntFlag);
  }
}
// PL is passed even when no prompt was gathered, so its key is always written. Only the first
// count entries of its ids are filled.
template <class W> void fields(W& w, const NBeHurt& n) {
  w("PID", n.PID); w("ID", n.ID); w("APID", n.APID); w("AID", n.AID); w("SID", n.SID); w("Max", n.Max);
  w("Cur", n.Cur); w("Value", n.Value); w("Cirt", n.Cirt); w("HET", n.HET); w("IntT", n.IntT); w("PL", n.PL);
  w("ANum", n.ANum);
}
template <class W> void fields(W& w, const NHurtBar& n) {
  w("APID", n.APID); w("AID", n.AID); w("SID", n.SID); w("FID", n.FID); w("Max", n.Max); w("Cur", n.Cur);
  w("Value", n.Value); w("Cirt", n.Cirt); w("HET", n.HET); w("IntT", n.IntT);
}
// The key is Crit here but Cirt in NBeHurt, NHurtBar and NChangeHP. These strings go out as they
// stand, so changing a spelling changes the output.
template <class W> void fields(W& w, const NBuffHPEffect& n) {
  w("PID", n.PID); w("ID", n.ID); w("DPID", n.DPID); w("DID", n.DID); w("BID", n.BID); w("Max", n.Max);
  w("Cur", n.Cur); w("Value", n.Value); w("Crit", n.Crit);
}
template <class W> void fields(W& w, const NAddFlyItem& n) {
  w("ID", n.ID); w("FlyType", n.FlyType); w("SPos", n.SPos); w("EPos", n.EPos); w("NPos", n.NPos);
  w("RNCN", n.RNCN);
}
template <class W> void fields(W& w, const NChangePosFlyItem& n) {
  w("ID", n.ID); w("SPos", n.SPos); w("EPos", n.EPos); w("NPos", n.NPos); w("Time", n.Time); w("Dir", n.Dir);
}
template <class W> void fields(W& w, const NDelFlyItem& n) { w("ID", n.ID); }
template <class W> void fields(W& w, const NChangeMP& n) {
  w("PID", n.PID); w("ID", n.ID); w("CurMP", n.CurMP); w("Value", n.Value); opt(w, "Type", n.Type);
}
// The two optionals are tested separately: six keys are written with neither set, eight with both.
template <class W> void fields(W& w, const NChangeStatus& n) {
  w("PID", n.PID); w("ID", n.ID); w("DPID", n.DPID); w("DID", n.DID); w("Status", n.Status);
  w("OpType", n.OpType); opt(w, "IntType", n.IntType); opt(w, "HFlag", n.HFlag);
}
template <class W> void fields(W& w, const NChangeSceneStatus& n) {
  w("Status", n.Status); w("OpType", n.OpType); w("Idx", n.Idx); w("Pos", n.Pos);
}
template <class W> void fields(W& w, const NUseSkillAck& n) { w("PID", n.PID); w("ID", n.ID); w("ErrCode", n.ErrCode); }
template <class W> void fields(W& w, const NAttrBuffEffect& n) {
  w("PID", n.PID); w("ID", n.ID); w("Status", n.Status); w("Params", n.Params);
}
template <class W> void fields(W& w, const NPauseAck& n) { w("PID", n.PID); w("OnOFF", n.OnOFF); w("BTime", n.BTime); }
template <class W> void fields(W& w, const NJihuoAck& n) { w("PID", n.PID); w("XDZ", n.XDZ); }
// Params has no member behind it; the writer gets a temporary, so it must take the value by const
// reference or by copy and keep no pointer to it.
template <class W> void fields(W& w, const NBattleExit& n) {
  w("PID", n.PID); w("Ret", n.Ret); w("Star", n.Star); w("Params", EmptyRecord{});
}
template <class W> void fields(W& w, const NMonsterBirth& n) {
  w("PID", n.PID); w("OFID", n.OFID); w("HData", n.HData); w("Pos", n.Pos); w("BType", n.BType); w("KP", n.KP);
}
// Keys run maximum, current, change, while the struct declares HPValue first and MaxHP third; the
// order of these calls, not of the members, decides the output.
template <class W> void fields(W& w, const NHpMpRef& n) {
  w("PID", n.PID); w("ID", n.ID); w("MaxHP", n.MaxHP); w("CurHP", n.CurHP); w("HPValue", n.HPValue);
  w("CurMP", n.CurMP); w("MPValue", n.MPValue);
}
template <class W> void fields(W& w, const NSkillOnceEffect& n) {
  w("PID", n.PID); w("ID", n.ID); w("DPID", n.DPID); w("DID", n.DID); w("OEID", n.OEID); w("Params", n.Params);
  w("BuffID", n.BuffID);
}
template <class W> void fields(W& w, const NFieldRemove& n) { w("FID", n.FID); }
template <class W> void fields(W& w, const NStopRunAck& n) { w("PID", n.PID); w("ID", n.ID); }
template <class W> void fields(W& w, const NTransb& n) {
  w("PID", n.PID); w("ID", n.ID); w("SID", n.SID); w("THID", n.THID); w("KTIME", n.KTIME);
}
template <class W> void fields(W& w, const NTransbRestore& n) { w("PID", n.PID); w("ID", n.ID); w("SID", n.SID); }
template <class W> void fields(W& w, const NTransbReset& n) {
  w("PID", n.PID); w("ID", n.ID); w("SID", n.SID); w("KTIME", n.KTIME);
}
template <class W> void fields(W& w, const NChangeHP& n) {
  w("PID", n.PID); w("ID", n.ID); w("Max", n.Max); w("Cur", n.Cur); w("Value", n.Value); w("Cirt", n.Cirt);
  w("Type", n.Type);
}
template <class W> void fields(W& w, const NMiss& n) { w("PID", n.PID); w("ID", n.ID); w("APID", n.APID); w("AID", n.AID); }
// Params is a ParamsRecord here, an OnceEffectReport in NSkillOnceEffect and a plain MsgData in
// NAttrBuffEffect, so a writer needs to handle all three types.
template <class W> void fields(W& w, const NChangeStatusParam& n) {
  w("PID", n.PID); w("ID", n.ID); w("Status", n.Status); w("Params", n.Params);
}
template <class W> void fields(W& w, const NSpeedUpAck& n) { w("PID", n.PID); w("SpeedRate", n.SpeedRate); }
template <class W> void fields(W& w, const NChangeHPLimit& n) {
  w("PID", n.PID); w("ID", n.ID); w("Max", n.Max); w("Cur", n.Cur); w("Value", n.Value);
}
template <class W> void fields(W& w, const NChangeSpeedRate& n) {
  w("PID", n.PID); w("ID", n.ID); w("AttrID", n.AttrID); w("SpeedR", n.SpeedR);
}

// The fields of whichever notification n holds.
template <class W>
void visitFields(W& w, const BNotice& n) {
  // A fields overload must be declared above this point: ordinary lookup sees only earlier
  // declarations, and the records' own namespace is battle, not notice_fields. A variant member
  // without an overload fails to compile. Callers should qualify visitFields with notice_fields,
  // because battle has a function of the same name and signature.
  std::visit([&w](const auto& v) { fields(w, v); }, n);
}

}  // namespace orv::app::battle::notice_fields
