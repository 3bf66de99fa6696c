#pragma once
// The game models of subsystems that are not built yet, each in its least
// form (a kept section and counts, see SectionModel) plus the few operations
// the application core calls on it. Each is replaced by its own subsystem.
#include <cstdint>
#include <optional>
#include <string>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

// A model of which the core only hands out sections and clears.
class PlainModel : public SectionModel {
 public:
  using SectionModel::SectionModel;
};

// The campaign: the counts of normal and elite instances reached. Loading
// its instances lets the global notices mark the battle automations the
// player has already.
class CampaignModel : public SectionModel {
 public:
  CampaignModel() : SectionModel("InsM") {}
  int getNormalInsNum() const { return normal_; }
  int getEliteInsNum() const { return elite_; }
  void setInsNums(int normal, int elite) {
    normal_ = normal;
    elite_ = elite;
  }

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override { normal_ = elite_ = 0; }

 private:
  int normal_ = 0;
  int elite_ = 0;
};

// Daily purchase counts; refrush re-reads their limits for a new VIP level.
class CostModel : public SectionModel {
 public:
  CostModel() : SectionModel("CostM") {}
  void refrush() { ++refrushes_; }
  int refrushes() const { return refrushes_; }

 private:
  int refrushes_ = 0;
};

// The mystery shop's state as the global notices read it.
class MysteryShopModel : public SectionModel {
 public:
  MysteryShopModel() : SectionModel("priShopM") {}
  bool isOpen = false;
  bool isClimbFlag = false;  // the merchant was met through the climb tower
  bool isClimb() const { return isClimbFlag; }
  bool battleOn = false;
  bool isBattle() const { return battleOn; }
  bool selfGuard = false;
  bool isSelf() const { return selfGuard; }
  bool playerGuard = false;
  bool isPlayer() const { return playerGuard; }
  int64_t lastStayTimes = 0;
  int64_t getLastStayTimes() const { return lastStayTimes; }
  int64_t lastID = 0;  // the previous guard
  int64_t getLastID() const { return lastID; }

 protected:
  void onClear() override;
};

// The VIP record: the last VipIf it was given.
class VipModel : public SectionModel {
 public:
  VipModel() : SectionModel("vipM") {}
  // Days of month card left on the server clock: 0 without a card or after
  // its end, else the whole days to its end plus one.
  int64_t getMonthCardLastDays() const;
};

// The activities: their markers are recomputed after a recharge or a VIP rise.
class ActivityModel : public SectionModel {
 public:
  ActivityModel() : SectionModel("ActivityM") {}
  void doUpdateHasMarker() { ++markerUpdates_; }
  int markerUpdates() const { return markerUpdates_; }

 private:
  int markerUpdates_ = 0;
};

// The union: its first request, and the player's union id (0: none).
class UnionModel : public SectionModel {
 public:
  UnionModel() : SectionModel("UnionM") {}
  void onFirstReq() { ++firstRequests_; }
  int firstRequests() const { return firstRequests_; }
  int64_t getPerUnionID() const { return 0; }

 private:
  int firstRequests_ = 0;
};

// The demon invasion: filled without a section, then its help and kill
// counts from EvilIf; a re-entry posts its reconnect event.
class EvilModel : public SectionModel {
 public:
  EvilModel() : SectionModel("EvilM") {}
  void initHBNum(const nlohmann::json& evilIf);
  void initKillNum(const nlohmann::json& evilIf);
  int hbNumInits() const { return hbNumInits_; }
  int killNumInits() const { return killNumInits_; }

 protected:
  void onClear() override { hbNumInits_ = killNumInits_ = 0; }
  void onReEnter(const nlohmann::json* section) override;

 private:
  int hbNumInits_ = 0;
  int killNumInits_ = 0;
};

// The online bag: a re-entry posts its reconnect event.
class OnlineBagModel : public SectionModel {
 public:
  OnlineBagModel() : SectionModel("OnlineBagM") {}

 protected:
  void onReEnter(const nlohmann::json* section) override;
};

// The world boss: open when some player's team level reached its opening level.
class WorldBossModel : public SectionModel {
 public:
  // Until the world-boss table arrives, the boss opens at this team level.
  static constexpr int kOpenLvl = 30;
  WorldBossModel() : SectionModel("WorldBossM") {}
  void setIsOpen(std::optional<int64_t> maxPlayerLevel);
  bool getIsOpen() const { return open_; }
  int openLvl() const { return kOpenLvl; }

 protected:
  void onClear() override { open_ = false; }

 private:
  bool open_ = false;
};

// The peerless arena: the challenges left.
class PeerlessArenaModel : public SectionModel {
 public:
  PeerlessArenaModel() : SectionModel("wushuangM") {}
  void setLeftChlgN(std::optional<int64_t> n) { leftChlgN_ = n; }
  std::optional<int64_t> leftChlgN() const { return leftChlgN_; }

 protected:
  void onClear() override { leftChlgN_.reset(); }

 private:
  std::optional<int64_t> leftChlgN_;
};

// The sky arena: join flag, challenges left, players joined, zone.
class SkyArenaModel : public SectionModel {
 public:
  SkyArenaModel() : SectionModel("skyM") {}
  void setJoinFlag(bool joined) { joinFlag_ = joined; }
  bool getJoinFlag() const { return joinFlag_; }
  void setLeftChlgN(std::optional<int64_t> n) { leftChlgN_ = n; }
  std::optional<int64_t> leftChlgN() const { return leftChlgN_; }
  void setJoinTotal(std::optional<int64_t> n) { joinTotal_ = n; }
  std::optional<int64_t> joinTotal() const { return joinTotal_; }
  void setZoneID(std::optional<int64_t> id) { zoneID_ = id; }
  std::optional<int64_t> zoneID() const { return zoneID_; }

 protected:
  void onClear() override;

 private:
  bool joinFlag_ = false;
  std::optional<int64_t> leftChlgN_, joinTotal_, zoneID_;
};

// The battle manager as the core sees it before the battle modes exist: the
// kind of the battle being prepared (0, the campaign), the stop of a
// running battle's client loop, and the flag of an open campaign result
// screen (set and cleared by the result screen).
class BattleManager {
 public:
  int pvpType = 0;
  bool isFromSettlement = false;
  // True for the real-time duels, whose engine runs on the server.
  bool wholePvpType() const;
  void unscheduleCliRun() { ++loopStops_; }
  int loopStops() const { return loopStops_; }

 private:
  int loopStops_ = 0;
};

// ---- the globals (model numbers of the creation order) ----
inline ServiceRef<CampaignModel> InsM{"InsM"};                 // 4
inline ServiceRef<CostModel> CostM{"CostM"};                   // 6
inline ServiceRef<PlainModel> TaskM{"TaskM"};                  // 8
inline ServiceRef<MysteryShopModel> priShopM{"priShopM"};      // 10
inline ServiceRef<PlainModel> mineM{"mineM"};                  // 11
inline ServiceRef<PlainModel> MailM{"MailM"};                  // 13
inline ServiceRef<PlainModel> AchieveM{"AchieveM"};            // 14
inline ServiceRef<PlainModel> altarM{"altarM"};                // 16
inline ServiceRef<PlainModel> arenaM{"arenaM"};                // 17
inline ServiceRef<PlainModel> ladderM{"ladderM"};              // 18
inline ServiceRef<VipModel> vipM{"vipM"};                      // 19
inline ServiceRef<PlainModel> signM{"signM"};                  // 20
inline ServiceRef<PlainModel> friendM{"friendM"};              // 21
inline ServiceRef<BattleManager> BattleM{"BattleM"};           // 22
inline ServiceRef<PlainModel> ChatScheduler{"ChatScheduler"};  // 23
inline ServiceRef<PlainModel> ClimbTowerM{"ClimbTowerM"};      // 24
inline ServiceRef<PlainModel> EscortM{"EscortM"};              // 25
inline ServiceRef<ActivityModel> ActivityM{"ActivityM"};       // 26
inline ServiceRef<PlainModel> RankM{"RankM"};                  // 27
inline ServiceRef<UnionModel> UnionM{"UnionM"};                // 28
inline ServiceRef<EvilModel> EvilM{"EvilM"};                   // 29
inline ServiceRef<OnlineBagModel> OnlineBagM{"OnlineBagM"};    // 30
inline ServiceRef<PlainModel> UnionGoodM{"UnionGoodM"};        // 31
inline ServiceRef<WorldBossModel> WorldBossM{"WorldBossM"};    // 32
inline ServiceRef<PeerlessArenaModel> wushuangM{"wushuangM"};  // 33
inline ServiceRef<SkyArenaModel> skyM{"skyM"};                 // 34
inline ServiceRef<PlainModel> PrivateChatRecordM{"PrivateChatRecordM"};  // 37
inline ServiceRef<PlainModel> chatRecordM{"chatRecordM"};                // 38
// The black-market shop, made after the list (the fan-out needs it).
inline ServiceRef<PlainModel> BlackShopM{"BlackShopM"};

}  // namespace orv::app
