#pragma once
// The engine's notifier operations. Each builds its notification from its
// arguments (in the order the battle screen knows them), rounds the
// positions and times it reports, hands it to the battle log and then to the
// sink, synchronously: the screen's handler runs inside the caller's call.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "app/battle/BNotice.h"
#include "app/battle/BattleClocks.h"

namespace orv::app::battle {

// Where notifications go: the message layer's handlers (through the JSON
// form), or a typed consumer such as a benchmark's or a test's.
class BattleSink {
 public:
  virtual ~BattleSink() = default;
  virtual void deliver(const BNotice& notice) = 0;
};

// The battle log's hook, saveBLog (filled by the play modes that keep a log); it sees
// every notification before the sink, even one that has no handler.
using SaveBLogHook = std::function<void(const BNotice& notice)>;

class BNotifier {
 public:
  explicit BNotifier(const BattleClocks& clocks) : clocks_(clocks) {}
  BNotifier(const BNotifier&) = delete;
  BNotifier& operator=(const BNotifier&) = delete;

  // The sink is not owned and must outlive the notifier's use; none drops
  // notifications after the log hook has seen them.
  void setSink(BattleSink* sink) { sink_ = sink; }
  BattleSink* sink() const { return sink_; }
  void setSaveBLog(SaveBLogHook hook) { logHook_ = std::move(hook); }
  // Side 1's PlayerID: the exit notification of the other side is not logged.
  void setSide1PlayerID(int64_t pid) { side1PlayerID_ = pid; }

  // Notifications delivered since the last reset (the frame resets it).
  uint32_t delivered() const { return delivered_; }
  void resetDelivered() { delivered_ = 0; }

  void enterState(int64_t PID, int ID, const BPos& Pos, int64_t PTID, int TID, std::string_view State);
  void changePos(int64_t PID, int ID, const BPos& SPos, const BPos& Pos, double Time, int Dir, bool SkillF = false);
  void moveAck(int ErrCode, int64_t PID, int ID, const BPos& Pos, std::optional<int> XDZ);
  void moveNtf(int ErrCode, int64_t PID, int ID, const BPos& Pos);
  void forceaAck(int ErrCode, int64_t PID, int XDZ);
  void attackBarAck(int ErrCode, int64_t PID, int XDZ);
  // A cast of strike points passes them (PosLst), sent in place of Pos.
  void preAttack(int64_t PID, int ID, int TID, int SID, int Dir, const BPos& Pos, std::optional<BPos> MPos,
                 const PosList* PosLst = nullptr);
  void midAttack(int64_t PID, int ID, int SID, int Dir, const BPos& Pos);
  void midAttackDelay(int64_t PID, int ID, int SID, int Dir, const BPos& Pos);
  void lastAttack(int64_t PID, int ID, int TID, int SID, int Dir, const BPos& Pos, std::optional<int> IntFlag);
  void beHurt(int64_t PID, int ID, int64_t APID, int AID, int SID, double Max, double Cur, double Value, bool Cirt,
              int HET, int IntT, const PromptList& PL, int ANum);
  void beHurtBarNtf(int64_t APID, int AID, int SID, int FID, double Max, double Cur, double Value, bool Cirt, int HET,
                    int IntT);
  void buffHPEffectNtf(int64_t PID, int ID, int64_t DPID, int DID, int BID, double Max, double Cur, double Value,
                       bool Crit);
  void addFlyItem(int ID, int FlyType, const BPos& SPos, const BPos& EPos, const BPos& NPos, double RNCN);
  // Rounds the projectile's own positions in place: what it keeps is what it
  // reported.
  void changePosFlyItem(int ID, BPos& SPos, BPos& EPos, BPos& NPos, double Time, int Dir);
  void delFlyItem(int ID);
  void changeMP(int64_t PID, int ID, double CurMP, double Value, std::optional<int> Type);
  void changeStatus(int64_t PID, int ID, int64_t DPID, int DID, int Status, int OpType, std::optional<int> IntType,
                    std::optional<int> HFlag);
  void changeSceneStatus(int Status, int OpType, int Idx, const BPos& Pos);
  void useSkillAck(int64_t PID, int ID, int ErrCode);
  void attrBuffEffectNtf(int64_t PID, int ID, int Status, MsgData Params);
  void pauseAck(int64_t PID, int OnOFF);
  void jihuoAck(int64_t PID, int XDZ);
  void battleExitNtf(int64_t PID, int Ret, int Star);
  void monsterBirthNtf(int64_t PID, int OFID, const UnitBattleData& HData, const BPos& Pos, int BType, double KP);
  void hpmpRefNtf(int64_t PID, int ID, double HPValue, double CurHP, double MaxHP, double MPValue, double CurMP);
  void skillOnceEffect(int64_t PID, int ID, int64_t DPID, int DID, int OEID, const OnceEffectReport& Params,
                       int BuffID);
  void fieldRemove(int FID);
  void stopRunAck(int64_t PID, int ID);
  void transbNtf(int64_t PID, int ID, int SID, int THID, double KTIME);
  void transbRestoreNtf(int64_t PID, int ID, int SID);
  void transbResetNtf(int64_t PID, int ID, int SID, double KTIME);
  void changeHP(int64_t PID, int ID, double Value, double Cur, double Max, int Type, bool Cirt);
  void missNtf(int64_t PID, int ID, int64_t APID, int AID);
  // The effect's parameters changed (the sprite kinds: their count); sent empty.
  void changeStatusParam(int64_t PID, int ID, int Status);
  void speedUpAck(int64_t PID, double SpeedRate);
  void changeHPLimit(int64_t PID, int ID, double Max, double Cur, double Value);
  void changeSpeedRate(int64_t PID, int ID, int AttrID, double SpeedR);

 private:
  void emit(const BNotice& notice, bool logged = true);

  const BattleClocks& clocks_;
  BattleSink* sink_ = nullptr;
  SaveBLogHook logHook_;
  int64_t side1PlayerID_ = 0;
  uint32_t delivered_ = 0;
};

}  // namespace orv::app::battle
