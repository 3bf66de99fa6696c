#include "app/battle/BNotice.h"

namespace orv::app::battle {
namespace {

MsgData pos(const BPos& p) { return MsgData{{"x", p.x}, {"y", p.y}}; }

template <class T>
void putIf(MsgData& out, const char* key, const std::optional<T>& v) {
  if (v) out[key] = *v;
}

MsgData body(const NChangeState& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"Pos", pos(n.Pos)}, {"PTID", n.PTID}, {"TID", n.TID}, {"State", n.State}};
}
MsgData body(const NChangePos& n) {
  return {{"PID", n.PID}, {"ID", n.ID},   {"SPos", pos(n.SPos)}, {"Pos", pos(n.Pos)},
          {"Time", n.Time}, {"Dir", n.Dir}, {"BTime", n.BTime},    {"SkillF", n.SkillF}};
}
MsgData body(const NMoveAck& n) {
  MsgData out = {{"ErrCode", n.ErrCode}, {"PID", n.PID}, {"ID", n.ID}, {"Pos", pos(n.Pos)}};
  putIf(out, "XDZ", n.XDZ);
  return out;
}
MsgData body(const NMoveNtf& n) { return {{"ErrCode", n.ErrCode}, {"PID", n.PID}, {"ID", n.ID}, {"Pos", pos(n.Pos)}}; }
MsgData body(const NForceaAck& n) { return {{"ErrCode", n.ErrCode}, {"PID", n.PID}, {"XDZ", n.XDZ}}; }
MsgData body(const NAttackBarAck& n) { return {{"ErrCode", n.ErrCode}, {"PID", n.PID}, {"XDZ", n.XDZ}}; }
MsgData body(const NPreAttack& n) {
  MsgData out = {{"PID", n.PID}, {"ID", n.ID}, {"TID", n.TID}, {"SID", n.SID}, {"Dir", n.Dir}, {"Pos", pos(n.Pos)}};
  if (!n.PosLst.empty()) {
    MsgData points = MsgData::array();
    for (const BPos& p : n.PosLst) points.push_back(pos(p));
    out["Pos"] = std::move(points);
  }
  if (n.MPos) out["MPos"] = pos(*n.MPos);
  return out;
}
MsgData body(const NMidAttack& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"SID", n.SID}, {"Dir", n.Dir}, {"Pos", pos(n.Pos)}};
}
MsgData body(const NMidAttackDelay& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"SID", n.SID}, {"Dir", n.Dir}, {"Pos", pos(n.Pos)}};
}
MsgData body(const NLastAttack& n) {
  MsgData out = {{"PID", n.PID}, {"ID", n.ID}, {"TID", n.TID}, {"SID", n.SID}, {"Dir", n.Dir}, {"Pos", pos(n.Pos)}};
  if (n.IntFlag) {
    if (*n.IntFlag == kIntFlagInterrupted) out["IntFlag"] = true;
    else out["IntFlag"] = *n.IntFlag;
  }
  return out;
}
MsgData body(const NBeHurt& n) {
  MsgData prompts = MsgData::array();
  for (uint8_t i = 0; i < n.PL.count; ++i) prompts.push_back(n.PL.ids[i]);
  return {{"PID", n.PID}, {"ID", n.ID},     {"APID", n.APID},   {"AID", n.AID},  {"SID", n.SID},
          {"Max", n.Max}, {"Cur", n.Cur},   {"Value", n.Value}, {"Cirt", n.Cirt}, {"HET", n.HET},
          {"IntT", n.IntT}, {"PL", std::move(prompts)}, {"ANum", n.ANum}};
}
MsgData body(const NHurtBar& n) {
  return {{"APID", n.APID}, {"AID", n.AID},     {"SID", n.SID},   {"FID", n.FID}, {"Max", n.Max},
          {"Cur", n.Cur},   {"Value", n.Value}, {"Cirt", n.Cirt}, {"HET", n.HET}, {"IntT", n.IntT}};
}
MsgData body(const NBuffHPEffect& n) {
  return {{"PID", n.PID}, {"ID", n.ID},   {"DPID", n.DPID},   {"DID", n.DID},  {"BID", n.BID},
          {"Max", n.Max}, {"Cur", n.Cur}, {"Value", n.Value}, {"Crit", n.Crit}};
}
MsgData body(const NAddFlyItem& n) {
  return {{"ID", n.ID},           {"FlyType", n.FlyType}, {"SPos", pos(n.SPos)},
          {"EPos", pos(n.EPos)},  {"NPos", pos(n.NPos)},  {"RNCN", n.RNCN}};
}
MsgData body(const NChangePosFlyItem& n) {
  return {{"ID", n.ID},          {"SPos", pos(n.SPos)}, {"EPos", pos(n.EPos)},
          {"NPos", pos(n.NPos)}, {"Time", n.Time},      {"Dir", n.Dir}};
}
MsgData body(const NDelFlyItem& n) { return {{"ID", n.ID}}; }
MsgData body(const NChangeMP& n) {
  MsgData out = {{"PID", n.PID}, {"ID", n.ID}, {"CurMP", n.CurMP}, {"Value", n.Value}};
  putIf(out, "Type", n.Type);
  return out;
}
MsgData body(const NChangeStatus& n) {
  MsgData out = {{"PID", n.PID},       {"ID", n.ID},          {"DPID", n.DPID},
                 {"DID", n.DID},       {"Status", n.Status}, {"OpType", n.OpType}};
  putIf(out, "IntType", n.IntType);
  putIf(out, "HFlag", n.HFlag);
  return out;
}
MsgData body(const NChangeSceneStatus& n) {
  return {{"Status", n.Status}, {"OpType", n.OpType}, {"Idx", n.Idx}, {"Pos", pos(n.Pos)}};
}
MsgData body(const NUseSkillAck& n) { return {{"PID", n.PID}, {"ID", n.ID}, {"ErrCode", n.ErrCode}}; }
MsgData body(const NAttrBuffEffect& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"Status", n.Status}, {"Params", n.Params}};
}
MsgData body(const NPauseAck& n) { return {{"PID", n.PID}, {"OnOFF", n.OnOFF}, {"BTime", n.BTime}}; }
MsgData body(const NJihuoAck& n) { return {{"PID", n.PID}, {"XDZ", n.XDZ}}; }
MsgData body(const NBattleExit& n) {
  return {{"PID", n.PID}, {"Ret", n.Ret}, {"Star", n.Star}, {"Params", MsgData::object()}};
}
MsgData body(const NMonsterBirth& n) {
  return {{"PID", n.PID}, {"OFID", n.OFID}, {"HData", toJson(n.HData)}, {"Pos", pos(n.Pos)},
          {"BType", n.BType}, {"KP", n.KP}};
}
MsgData body(const NHpMpRef& n) {
  return {{"PID", n.PID},     {"ID", n.ID},       {"MaxHP", n.MaxHP},    {"CurHP", n.CurHP},
          {"HPValue", n.HPValue}, {"CurMP", n.CurMP}, {"MPValue", n.MPValue}};
}
MsgData body(const NSkillOnceEffect& n) {
  return {{"PID", n.PID}, {"ID", n.ID},         {"DPID", n.DPID},    {"DID", n.DID},
          {"OEID", n.OEID}, {"Params", n.Params}, {"BuffID", n.BuffID}};
}
MsgData body(const NFieldRemove& n) { return {{"FID", n.FID}}; }
MsgData body(const NStopRunAck& n) { return {{"PID", n.PID}, {"ID", n.ID}}; }
MsgData body(const NTransb& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"SID", n.SID}, {"THID", n.THID}, {"KTIME", n.KTIME}};
}
MsgData body(const NTransbRestore& n) { return {{"PID", n.PID}, {"ID", n.ID}, {"SID", n.SID}}; }
MsgData body(const NTransbReset& n) { return {{"PID", n.PID}, {"ID", n.ID}, {"SID", n.SID}, {"KTIME", n.KTIME}}; }
MsgData body(const NChangeHP& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"Max", n.Max}, {"Cur", n.Cur}, {"Value", n.Value}, {"Cirt", n.Cirt},
          {"Type", n.Type}};
}
MsgData body(const NMiss& n) { return {{"PID", n.PID}, {"ID", n.ID}, {"APID", n.APID}, {"AID", n.AID}}; }
MsgData body(const NChangeStatusParam& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"Status", n.Status}, {"Params", n.Params}};
}
MsgData body(const NSpeedUpAck& n) { return {{"PID", n.PID}, {"SpeedRate", n.SpeedRate}}; }
MsgData body(const NChangeHPLimit& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"Max", n.Max}, {"Cur", n.Cur}, {"Value", n.Value}};
}
MsgData body(const NChangeSpeedRate& n) {
  return {{"PID", n.PID}, {"ID", n.ID}, {"AttrID", n.AttrID}, {"SpeedR", n.SpeedR}};
}

}  // namespace

int msgIdOf(const BNotice& n) {
  return std::visit([](const auto& v) { return std::decay_t<decltype(v)>::kId; }, n);
}

MsgData toMsgData(const BNotice& n) {
  return std::visit([](const auto& v) { return body(v); }, n);
}

}  // namespace orv::app::battle
