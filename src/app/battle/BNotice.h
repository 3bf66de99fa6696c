#pragma once
// The battle-band notifications and answers as typed records. Inside the
// engine they stay typed (a sink reads the fields directly); they become the
// client's JSON form only at the message layer's boundary (toMsgData) and in
// the battle log's text (log/NoticeJsonText).
//
// Each record names its id (kId) and lists its fields with `fields(w)` in
// the order the battle screen knows them, which is the order of the JSON
// text; its members follow the notifier's arguments. A writer W takes each
// field as w(key, value) and decides what to make of it. Values a writer
// must take: int, int64_t, double, bool, std::string_view, BPos (as {x, y}),
// PosList (a list of points), PromptList (a list of ids), MsgData,
// UnitBattleData, EmptyRecord, ParamsRecord, OnceEffectReport and std::optional of
// these: a field that may be
// absent is optional and is left out when absent.
//
// Three ids of the family carry nothing the engine sends: the reserved
// MSGID_buff_speeffect_NTF and MSGID_change_xdz_NTF, and MSGID_preattack_ACK,
// which the screen treats like the wind-up notification; they reach the
// screen only as relayed JSON in the real-time duels.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "app/battle/BDefine.h"
#include "app/battle/BPos.h"
#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

// The prompts gathered while one hit is resolved; a hit raises few.
struct PromptList {
  std::array<int, 8> ids{};
  uint8_t count = 0;
  void push(int id) {
    if (count < ids.size()) ids[count++] = id;
  }
  bool operator==(const PromptList&) const = default;
};

// IntFlag of a recovery: absent when the effect phase ended normally; 1 is
// written as true (any interrupt), IntFlag_BeIntByMove as that number.
inline constexpr int kIntFlagInterrupted = 1;

// A field that is always an empty record, written as {}.
struct EmptyRecord {};

// Free-form parameters the engine sends empty: none costs no JSON record and
// is written {}; a relayed peer's record is kept.
struct ParamsRecord {
  std::optional<MsgData> record;
  bool operator==(const ParamsRecord&) const = default;
};

// The HP change a one-shot effect made, for the screen's number.
struct OnceEffectHP {
  double CurHP = 0;        // before the change
  double EffectValue = 0;  // negative for damage
  double MaxHP = 0;
  bool Crit = false;
  bool operator==(const OnceEffectHP&) const = default;
};
// What a one-shot effect reports: its HP change, or nothing (written {}).
// Typed, so a hit builds no JSON record inside the engine.
struct OnceEffectReport {
  std::optional<OnceEffectHP> hp;
  bool operator==(const OnceEffectReport&) const = default;
};

struct NChangeState {
  static constexpr int kId = MSGID_change_state_NTF;
  int64_t PID = 0;
  int ID = 0;
  BPos Pos;
  int64_t PTID = 0;
  int TID = 0;
  std::string_view State;  // a STATE_ constant
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("Pos", Pos); w("PTID", PTID); w("TID", TID); w("State", State);
  }
};
struct NChangePos {
  static constexpr int kId = MSGID_change_pos_NTF;
  int64_t PID = 0;
  int ID = 0;
  BPos SPos, Pos;
  double Time = 0;
  int Dir = 0;
  double BTime = 0;
  bool SkillF = false;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("SPos", SPos); w("Pos", Pos); w("Time", Time); w("Dir", Dir);
    w("BTime", BTime); w("SkillF", SkillF);
  }
};
struct NMoveAck {
  static constexpr int kId = MSGID_move_ACK;
  int ErrCode = 0;
  int64_t PID = 0;
  int ID = 0;
  BPos Pos;
  std::optional<int> XDZ;  // 0 on success, absent on refusal
  template <class W> void fields(W& w) const {
    w("ErrCode", ErrCode); w("PID", PID); w("ID", ID); w("Pos", Pos); w("XDZ", XDZ);
  }
};
struct NMoveNtf {
  static constexpr int kId = MSGID_move_NTF;
  int ErrCode = 0;
  int64_t PID = 0;
  int ID = 0;
  BPos Pos;
  template <class W> void fields(W& w) const { w("ErrCode", ErrCode); w("PID", PID); w("ID", ID); w("Pos", Pos); }
};
struct NForceaAck {
  static constexpr int kId = MSGID_forcea_ACK;
  int ErrCode = 0;
  int64_t PID = 0;
  int XDZ = 0;
  template <class W> void fields(W& w) const { w("ErrCode", ErrCode); w("PID", PID); w("XDZ", XDZ); }
};
struct NAttackBarAck {
  static constexpr int kId = MSGID_attack_bar_ACK;
  int ErrCode = 0;
  int64_t PID = 0;
  int XDZ = 0;
  template <class W> void fields(W& w) const { w("ErrCode", ErrCode); w("PID", PID); w("XDZ", XDZ); }
};
struct NPreAttack {
  static constexpr int kId = MSGID_preattack_NTF;
  int64_t PID = 0;
  int ID = 0;
  int TID = 0;
  int SID = 0;
  int Dir = 0;
  BPos Pos;
  std::optional<BPos> MPos;  // the caster; towers and traps send none
  // A cast of strike points sends them in Pos as a list instead.
  PosList PosLst;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("TID", TID); w("SID", SID); w("Dir", Dir);
    if (PosLst.empty()) w("Pos", Pos);
    else w("Pos", PosLst);
    w("MPos", MPos);
  }
};
struct NMidAttack {
  static constexpr int kId = MSGID_midattack_NTF;
  int64_t PID = 0;
  int ID = 0;
  int SID = 0;
  int Dir = 0;
  BPos Pos;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("SID", SID); w("Dir", Dir); w("Pos", Pos);
  }
};
struct NMidAttackDelay {
  static constexpr int kId = MSGID_midattackdelay_NTF;
  int64_t PID = 0;
  int ID = 0;
  int SID = 0;
  int Dir = 0;
  BPos Pos;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("SID", SID); w("Dir", Dir); w("Pos", Pos);
  }
};
struct NLastAttack {
  static constexpr int kId = MSGID_lastattack_NTF;
  int64_t PID = 0;
  int ID = 0;
  int TID = 0;
  int SID = 0;
  int Dir = 0;
  BPos Pos;
  std::optional<int> IntFlag;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("TID", TID); w("SID", SID); w("Dir", Dir); w("Pos", Pos);
    if (IntFlag) {
      if (*IntFlag == kIntFlagInterrupted) w("IntFlag", true);
      else w("IntFlag", *IntFlag);
    }
  }
};
struct NBeHurt {
  static constexpr int kId = MSGID_behurt_NTF;
  int64_t PID = 0;
  int ID = 0;
  int64_t APID = 0;
  int AID = 0;
  int SID = 0;
  double Max = 0, Cur = 0, Value = 0;
  bool Cirt = false;
  int HET = 0;
  int IntT = 0;
  PromptList PL;
  int ANum = 0;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("APID", APID); w("AID", AID); w("SID", SID); w("Max", Max);
    w("Cur", Cur); w("Value", Value); w("Cirt", Cirt); w("HET", HET); w("IntT", IntT); w("PL", PL);
    w("ANum", ANum);
  }
};
struct NHurtBar {
  static constexpr int kId = MSGID_hurt_bar_NTF;
  int64_t APID = 0;
  int AID = 0;
  int SID = 0;
  int FID = 0;
  double Max = 0, Cur = 0, Value = 0;
  bool Cirt = false;
  int HET = 0;
  int IntT = 0;
  template <class W> void fields(W& w) const {
    w("APID", APID); w("AID", AID); w("SID", SID); w("FID", FID); w("Max", Max); w("Cur", Cur);
    w("Value", Value); w("Cirt", Cirt); w("HET", HET); w("IntT", IntT);
  }
};
struct NBuffHPEffect {
  static constexpr int kId = MSGID_buff_hpeffect_NTF;
  int64_t PID = 0;
  int ID = 0;
  int64_t DPID = 0;
  int DID = 0;
  int BID = 0;
  double Max = 0, Cur = 0, Value = 0;
  bool Crit = false;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("DPID", DPID); w("DID", DID); w("BID", BID); w("Max", Max);
    w("Cur", Cur); w("Value", Value); w("Crit", Crit);
  }
};
struct NAddFlyItem {
  static constexpr int kId = MSGID_add_flyitem_NTF;
  int ID = 0;
  int FlyType = 0;
  BPos SPos, EPos, NPos;
  double RNCN = 0;  // frames of the flight, at least 2, not rounded
  template <class W> void fields(W& w) const {
    w("ID", ID); w("FlyType", FlyType); w("SPos", SPos); w("EPos", EPos); w("NPos", NPos);
    w("RNCN", RNCN);
  }
};
struct NChangePosFlyItem {
  static constexpr int kId = MSGID_change_pos_flyitem_NTF;
  int ID = 0;
  BPos SPos, EPos, NPos;
  double Time = 0;
  int Dir = 0;
  template <class W> void fields(W& w) const {
    w("ID", ID); w("SPos", SPos); w("EPos", EPos); w("NPos", NPos); w("Time", Time); w("Dir", Dir);
  }
};
struct NDelFlyItem {
  static constexpr int kId = MSGID_del_flyitem_NTF;
  int ID = 0;
  template <class W> void fields(W& w) const { w("ID", ID); }
};
struct NChangeMP {
  static constexpr int kId = MSGID_change_mp_NTF;
  int64_t PID = 0;
  int ID = 0;
  double CurMP = 0;
  double Value = 0;
  std::optional<int> Type;  // absent for a change of the energy-cost attribute
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("CurMP", CurMP); w("Value", Value); w("Type", Type);
  }
};
struct NChangeStatus {
  static constexpr int kId = MSGID_change_status_NTF;
  int64_t PID = 0;
  int ID = 0;
  int64_t DPID = 0;
  int DID = 0;
  int Status = 0;
  int OpType = 0;
  std::optional<int> IntType;  // only when added
  std::optional<int> HFlag;    // only when added
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("DPID", DPID); w("DID", DID); w("Status", Status);
    w("OpType", OpType); w("IntType", IntType); w("HFlag", HFlag);
  }
};
struct NChangeSceneStatus {
  static constexpr int kId = MSGID_change_scenestatus_NTF;
  int Status = 0;
  int OpType = 0;
  int Idx = 0;
  BPos Pos;
  template <class W> void fields(W& w) const { w("Status", Status); w("OpType", OpType); w("Idx", Idx); w("Pos", Pos); }
};
struct NUseSkillAck {
  static constexpr int kId = MSGID_use_skill_ACK;
  int64_t PID = 0;
  int ID = 0;
  int ErrCode = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); w("ErrCode", ErrCode); }
};
struct NAttrBuffEffect {
  static constexpr int kId = MSGID_attrbuff_effect_NTF;
  int64_t PID = 0;
  int ID = 0;
  int Status = 0;
  MsgData Params;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); w("Status", Status); w("Params", Params); }
};
struct NPauseAck {
  static constexpr int kId = MSGID_pause_ACK;
  int64_t PID = 0;
  int OnOFF = 0;
  double BTime = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("OnOFF", OnOFF); w("BTime", BTime); }
};
struct NJihuoAck {
  static constexpr int kId = MSGID_jihuo_ACK;
  int64_t PID = 0;
  int XDZ = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("XDZ", XDZ); }
};
struct NBattleExit {
  static constexpr int kId = MSGID_exit_battle_NTF;
  int64_t PID = 0;
  int Ret = 0;
  int Star = 0;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("Ret", Ret); w("Star", Star); w("Params", EmptyRecord{});
  }
};
struct NMonsterBirth {
  static constexpr int kId = MSGID_monster_birth_NTF;
  int64_t PID = 0;
  int OFID = 0;            // the owner's formation index for a summon, 0 for a wave monster
  UnitBattleData HData;    // a copy of the unit's record
  BPos Pos;
  int BType = 0;
  double KP = 0;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("OFID", OFID); w("HData", HData); w("Pos", Pos); w("BType", BType); w("KP", KP);
  }
};
struct NHpMpRef {
  static constexpr int kId = MSGID_hpmp_ref_NTF;
  int64_t PID = 0;
  int ID = 0;
  double HPValue = 0, CurHP = 0, MaxHP = 0, MPValue = 0, CurMP = 0;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("MaxHP", MaxHP); w("CurHP", CurHP); w("HPValue", HPValue);
    w("CurMP", CurMP); w("MPValue", MPValue);
  }
};
struct NSkillOnceEffect {
  static constexpr int kId = MSGID_skill_once_effect_NTF;
  int64_t PID = 0;
  int ID = 0;
  int64_t DPID = 0;
  int DID = 0;
  int OEID = 0;
  OnceEffectReport Params;
  int BuffID = 0;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("DPID", DPID); w("DID", DID); w("OEID", OEID); w("Params", Params);
    w("BuffID", BuffID);
  }
};
struct NFieldRemove {
  static constexpr int kId = MSGID_field_remove_NTF;
  int FID = 0;
  template <class W> void fields(W& w) const { w("FID", FID); }
};
struct NStopRunAck {
  static constexpr int kId = MSGID_stoprun_ACK;
  int64_t PID = 0;
  int ID = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); }
};
struct NTransb {
  static constexpr int kId = MSGID_transb_NTF;
  int64_t PID = 0;
  int ID = 0;
  int SID = 0;
  int THID = 0;
  double KTIME = 0;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("SID", SID); w("THID", THID); w("KTIME", KTIME);
  }
};
struct NTransbRestore {
  static constexpr int kId = MSGID_transb_restore_NTF;
  int64_t PID = 0;
  int ID = 0;
  int SID = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); w("SID", SID); }
};
struct NTransbReset {
  static constexpr int kId = MSGID_transb_reset_NTF;
  int64_t PID = 0;
  int ID = 0;
  int SID = 0;
  double KTIME = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); w("SID", SID); w("KTIME", KTIME); }
};
struct NChangeHP {
  static constexpr int kId = MSGID_change_hp_NTF;
  int64_t PID = 0;
  int ID = 0;
  double Value = 0, Cur = 0, Max = 0;
  int Type = 0;
  bool Cirt = false;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("Max", Max); w("Cur", Cur); w("Value", Value); w("Cirt", Cirt);
    w("Type", Type);
  }
};
struct NMiss {
  static constexpr int kId = MSGID_miss_NTF;
  int64_t PID = 0;
  int ID = 0;
  int64_t APID = 0;
  int AID = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); w("APID", APID); w("AID", AID); }
};
struct NChangeStatusParam {
  static constexpr int kId = MSGID_change_status_param_NTF;
  int64_t PID = 0;
  int ID = 0;
  int Status = 0;
  ParamsRecord Params;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); w("Status", Status); w("Params", Params); }
};
struct NSpeedUpAck {
  static constexpr int kId = MSGID_speedup_ACK;
  int64_t PID = 0;
  double SpeedRate = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("SpeedRate", SpeedRate); }
};
struct NChangeHPLimit {
  static constexpr int kId = MSGID_change_HPLimit_NTF;
  int64_t PID = 0;
  int ID = 0;
  double Max = 0, Cur = 0, Value = 0;
  template <class W> void fields(W& w) const {
    w("PID", PID); w("ID", ID); w("Max", Max); w("Cur", Cur); w("Value", Value);
  }
};
struct NChangeSpeedRate {
  static constexpr int kId = MSGID_change_speed_rate_NTF;
  int64_t PID = 0;
  int ID = 0;
  int AttrID = 0;
  double SpeedR = 0;
  template <class W> void fields(W& w) const { w("PID", PID); w("ID", ID); w("AttrID", AttrID); w("SpeedR", SpeedR); }
};

using BNotice =
    std::variant<NChangeState, NChangePos, NMoveAck, NMoveNtf, NForceaAck, NAttackBarAck, NPreAttack, NMidAttack,
                 NMidAttackDelay, NLastAttack, NBeHurt, NHurtBar, NBuffHPEffect, NAddFlyItem, NChangePosFlyItem,
                 NDelFlyItem, NChangeMP, NChangeStatus, NChangeSceneStatus, NUseSkillAck, NAttrBuffEffect, NPauseAck,
                 NJihuoAck, NBattleExit, NMonsterBirth, NHpMpRef, NSkillOnceEffect, NFieldRemove, NStopRunAck,
                 NTransb, NTransbRestore, NTransbReset, NChangeHP, NMiss, NChangeStatusParam, NSpeedUpAck,
                 NChangeHPLimit, NChangeSpeedRate>;

int msgIdOf(const BNotice& n);

// Hands the fields of whichever notification n holds to w.
template <class W>
void visitFields(W& w, const BNotice& n) {
  std::visit([&w](const auto& v) { v.fields(w); }, n);
}

// The client's JSON form of a notification: a flat record with the
// notification's keys, positions as {x, y}, absent keys left out.
MsgData toMsgData(const BNotice& n);

}  // namespace orv::app::battle
