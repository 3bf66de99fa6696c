#pragma once
// The player's mines: the own mines (opened, or joined as a helper) with
// their busy heroes and defence formations, the rob in progress with the
// carried hit points of both sides, rob energy and its regeneration, the
// day's purchase and search counts, the open invitations and the defence
// records. Filled from the enter-game block MineIf, kept current by the
// sixteen mine handlers (MineNet.cpp) that the main city registers, ticked
// once a second by the main city, and emptied on the way back to the login
// screen.
//
// Records from the server are checked when they come (MineRecords.h): what
// the model hands out is the checked record, live, so that the screens and
// the line-up that write into it (the comparison view's hit points, the rob
// launch's fallen heroes) change the model's own copy.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/FmtM.h"
#include "app/models/SectionModel.h"
#include "app/models/mine/mineSubTime.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

class MineModel : public SectionModel {
 public:
  static constexpr int kGuideMine = 24;          // the mine tutorial, marked done by the first mine
  static constexpr int64_t kNoRegeneration = 65535;  // NERCD: no point pending
  static constexpr int64_t kMaxDefEnergy = 99;

  struct MineHeroes {
    int64_t OwnIdx = 0;
    nlohmann::json HeroLst = nlohmann::json::array();  // {HeroID, FmtIdx} of the busy heroes
  };
  struct MineFormation {
    int64_t OwnIdx = 0;
    LineUp fmt;
  };
  struct MineReHero {
    int64_t Idx = 0;
    int mid = 0;
  };
  struct AssistInfo {
    int64_t MasterID = 0;   // the discoverer's player id
    int64_t MasterIdx = 0;  // the discoverer's mine index
    int64_t Pos = 0;        // the free position taken
    bool operator==(const AssistInfo&) const = default;
  };
  struct PlunderMine {
    nlohmann::json MineInfo = nlohmann::json{{"MinePNum", 0}};  // MinePNum 0: no target
    int64_t StartBtT = 0;
  };

  MineModel() : SectionModel("mineM") {}

  // ---- lifecycle and tick ----
  // setListenNetWork, the handlers and the request builders are MineNet.cpp's.
  // Registers the sixteen handlers under `owner` (a second registration
  // replaces the first) and, from the mine level on, asks quietly for the
  // invitations and the defence records.
  void setListenNetWork(MsgOwner* owner);
  // The once-a-second tick: an expired invitation leaves, the finished flag
  // is recomputed, the marker is re-checked, energy regenerates, the
  // assisted-mine countdown runs.
  void checkMineTime();
  bool isShowMineMarker() const;

  // ---- line-up services ----
  LineUp getFmt() const { return fmt_; }
  void setFmt(const LineUp& lineUp) { fmt_ = lineUp; }
  // The power of the player's own heroes in the edited formation (lent ones
  // count 0), kept in `power`.
  int64_t getPower();
  int64_t power() const { return power_; }
  // msgid_P_MINE_REQ for a new mine of the chosen type and duration with the
  // edited formation (spinner).
  void sendReqMine();
  bool getIsChangeFmt() const { return isChangeFmt_; }
  void setIsChangeFmt(bool v) { isChangeFmt_ = v; }
  std::optional<int64_t> getChangeFmtIdx() const { return changeIdx_; }
  void setChangeFmtIdx(int64_t ownIdx) { changeIdx_ = ownIdx; }
  bool getIsMineAssist() const { return isMineAssist_; }
  void setIsMineAssist(bool v) { isMineAssist_ = v; }
  const std::optional<AssistInfo>& getAssistInfo() const { return assistInfo_; }
  void setAssistInfo(std::optional<AssistInfo> info) { assistInfo_ = info; }
  int getMineType() const { return mineType_; }
  void setMineType(int type) { mineType_ = type; }
  int getMineTimeType() const { return timeType_; }
  void setMineTimeType(int type) { timeType_ = type; }
  int getReHero() const { return reHeroMid_; }
  void setReHero(int heroId) { reHeroMid_ = heroId; }
  std::optional<int> getMineReHeo(int64_t ownIdx) const;
  void setMineReHeroLst(int64_t ownIdx, int heroId);
  const std::vector<MineHeroes>& getMineHeroLst() const { return mineHeroLst_; }
  nlohmann::json getMineHeroLstByIdx(int64_t ownIdx) const;
  LineUp getMineHeroFmt(int64_t ownIdx) const;
  const PlunderMine& getPlunderMine() const { return plunderMineInfo_; }
  int64_t getStartBtT() const { return startBtT_; }
  void setIsPlundering(bool v) { isPlundering_ = v; }
  bool getIsPlundering() const { return isPlundering_; }
  // The robber's carried record of that hero; null when none.
  const nlohmann::json* getHeroIfByID(int64_t heroId) const;
  // The selected defender's PlayerIf and HeroFmt (live; null when no entry).
  const nlohmann::json* getPlayerIf() const;
  nlohmann::json* getPlayerFmt();

  // ---- battle services ----
  std::optional<int64_t> getPlayerID() const;
  std::optional<int64_t> getMineIdx() const;
  // 1 gold mine, 2 reputation warehouse (the rob record's MineInfo.MineType).
  int getRobPlayerType() const;
  // The instance a rob of this mine is fought in.
  int getRobInstanceId() const;
  const nlohmann::json* getMyHPMP() const;
  // The defenders' carried records of that player (default the one fought):
  // none without EnemyLst, an empty list without an entry of that player.
  std::optional<nlohmann::json> getEnergyHeroHm(std::optional<int64_t> playerId = std::nullopt) const;
  void setEnergyHeroHm(const nlohmann::json& units);
  void setHeroIfByID(int64_t heroId, const nlohmann::json& unit);
  // What the rob battle notice writes: energy and its clock, and the own
  // side's carried records (unreadable ones are skipped).
  void setEnergyState(std::optional<int64_t> energy, std::optional<int64_t> lstRefreT, std::optional<int64_t> nercd);
  void setMyHPMP(const nlohmann::json& units);

  // ---- mine-screen services ----
  const std::vector<nlohmann::json>& getMLst() const { return mineLst_; }
  int64_t getMnum() const { return mnum_; }
  int64_t getEnergy() const { return energy_; }
  int getEnergyLimit() const;
  int64_t getLstRefreT() const { return lstRefreT_; }
  int64_t getNERCD() const { return nercd_; }
  int64_t getAddEnergyTime() const { return addEnergyTime_; }
  int64_t getBuyENum() const { return buyENum_; }
  int64_t getHuntNum() const { return huntNum_; }
  int64_t getDefEnergy() const { return defEnergy_; }
  bool getHasPlunderMine() const;
  bool getPlunderAwardFlag() const { return plunderAwardFlag_; }
  void setPlunderAwardFlag(bool v) { plunderAwardFlag_ = v; }
  bool getIsKill(int64_t playerId) const;
  void addPlunderMineKill(int64_t playerId) { plunderMineKillLst_.push_back(playerId); }
  const std::vector<int64_t>& getPlunderMineKillLst() const { return plunderMineKillLst_; }
  const std::optional<nlohmann::json>& getReHeoLst() const { return reHeoLst_; }
  int64_t getReHeoNum() const { return reHeoNum_; }
  bool isReHeo() const { return reHeoNum_ != 0; }
  // A finished mine whose reward was taken: every entry of it goes, the
  // count falls and the marker is re-checked.
  void clearMine(int64_t ownIdx);
  // A finished mine's heroes are free again.
  void clearHeroLst(int64_t ownIdx);
  void setRobIndex(int pos) { selectedSlot_ = pos + 1; }
  int selectedSlot() const { return selectedSlot_; }
  void setPlunderPlayerPos(int pos) { plunderPlayerPos_ = pos; }
  int getPlunderPlayerPos() const { return plunderPlayerPos_; }
  void setPlunderPlayerID(int64_t id) { plunderPlayerID_ = id; }
  int64_t getPlunderPlayerID() const { return plunderPlayerID_; }
  void setPlunderSource(int64_t v) { plunderSource_ = v; }
  int64_t getPlunderSource() const { return plunderSource_; }
  // The rob page's removal: the target is dropped.
  void dropPlunderTarget() { plunderMineInfo_.MineInfo["MinePNum"] = 0; }
  std::optional<int64_t> getPlayerPower() const;
  std::optional<int> getReHeroIndex() const;
  std::optional<int64_t> getPlayerZoneId() const;
  std::string getFoundUnionName() const;
  // The mine last shown in detail ({MineInfo}); the assisted-mine page sets it.
  const nlohmann::json& getPlayerInfo() const { return playerInfo_; }
  void setPlayerInfoMine(const nlohmann::json& mineInfo);
  const nlohmann::json* getSelectPlayerInfo() const;
  std::optional<int64_t> getSelectPlayerPower() const;
  std::optional<int64_t> getStartMT() const;
  std::optional<int64_t> getSelectType() const;
  std::optional<int64_t> getTimeType() const;
  nlohmann::json getSelectHeroList() const;
  std::optional<int> getSelectReHeroIndex() const;
  void setAssistTimeInfo(const nlohmann::json& record);
  const nlohmann::json* getAssistTimeInfo(int64_t ownIdx) const;
  void setOpenAssistFlag(bool v) { openAssistFlag_ = v; }
  bool getOpenAssistFlag() const { return openAssistFlag_; }
  int64_t getAssistMineNum() const { return assistMineNum_; }
  const std::vector<int64_t>& getAssistMineSTLst() const { return assistMineSTLst_; }
  bool getAssistFlag() const { return assistFlag_; }
  // The assisted-mine page's countdown (none: no such page).
  void setAssistTime(std::optional<int64_t> secs) { assistTime_ = secs; }
  std::optional<int64_t> getAssistTime() const { return assistTime_; }
  // The mines' time-left texts.
  static const mineSubTime& getStringTime() {
    static const mineSubTime texts;
    return texts;
  }
  // msgid_P_OPEN_HM_REQ without the spinner.
  void reqAssistInfo();
  // Mines the player may hold at his VIP level.
  int getPlayerMineCount() const;
  bool IsMaxMine() const { return mnum_ >= getPlayerMineCount(); }
  // The floating gain notice of that much energy; changes nothing here.
  void setEnergy(int64_t amount);
  const std::map<int64_t, nlohmann::json>& getDefRecordLst() const { return defRecordLst_; }
  bool getMineDefRecordFlag() const { return mineDefRecordFlag_; }
  bool getMineFinishFlag() const { return mineFinishFlag_; }
  const nlohmann::json& getViewedFormation() const { return viewedFmt_; }
  const nlohmann::json& getRobRecord() const { return rob_; }
  // Whether the model was filled from a block (the tick regenerates only then).
  bool filled() const { return filled_; }

  // ---- what the handlers do (MineNet.cpp), public so that a push of the
  // development tools or a test can hand a body in directly ----
  void onRecommendHero(const nlohmann::json& body);
  void onMineOpened(const nlohmann::json& body);
  void onSearchRobPlayer(const nlohmann::json& body);
  void onMineInfo(const nlohmann::json& body);
  void onChangeMineFmt(const nlohmann::json& body);
  void onMineHeroFmt(const nlohmann::json& body);
  void onRcvMineEnc(const nlohmann::json& body);
  void onShMineNtf(const nlohmann::json& body);
  void onOpenHm(const nlohmann::json& body);
  void onHelpMine(const nlohmann::json& body);
  void onBuyEnergy(const nlohmann::json& body);
  void onShForFriOrUnion(const nlohmann::json& body);
  void onDefenseMlog(const nlohmann::json& body);
  void onNewDefenseMlog(const nlohmann::json& body);
  void onRcvEnergy(const nlohmann::json& body);
  void onRcvMineRobEnc(const nlohmann::json& body);

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override;

 private:
  void takeBlock(const nlohmann::json& block);
  void addOwnMine(const nlohmann::json& perMineIf);
  void storeMineFmt(int64_t ownIdx, const LineUp& fmt);
  LineUp formationOf(const nlohmann::json& heroFmt) const;
  // The end of an own mine, or none when its duration has no row (logged
  // once per time type; such a mine counts as running).
  std::optional<int64_t> mineEnd(const nlohmann::json& perMineIf) const;
  bool mineRunning(const nlohmann::json& perMineIf) const;
  const nlohmann::json* selectedEntry() const;
  nlohmann::json* selectedEntry();
  const nlohmann::json* viewedEntry() const;
  void resetAll();

  LineUp fmt_;
  int64_t power_ = 0;
  bool isChangeFmt_ = false;
  std::optional<int64_t> changeIdx_;
  bool isMineAssist_ = false;
  std::optional<AssistInfo> assistInfo_;
  int mineType_ = 1, timeType_ = 1;
  int reHeroMid_ = 0;
  int64_t reHeoNum_ = 0;
  std::optional<nlohmann::json> reHeoLst_;
  nlohmann::json data_ = nlohmann::json::object();
  int64_t mnum_ = 0;
  std::vector<nlohmann::json> mineLst_;
  std::vector<MineHeroes> mineHeroLst_;
  std::vector<MineFormation> mineHeroFmt_;
  std::vector<MineReHero> mineReHeroLst_;
  int64_t energy_ = 0, lstRefreT_ = 0, nercd_ = 0, addEnergyTime_ = 0;
  int64_t buyENum_ = 0, huntNum_ = 0, startBtT_ = 0;
  PlunderMine plunderMineInfo_;
  bool plunderAwardFlag_ = false;
  std::vector<int64_t> plunderMineKillLst_;
  int64_t plunderPlayerID_ = 0;
  int plunderPlayerPos_ = 0;
  int64_t plunderSource_ = 0;
  bool isPlundering_ = false;
  nlohmann::json playerInfo_ = nlohmann::json::object();
  bool openAssistFlag_ = false;
  int64_t assistMineNum_ = 0;
  std::vector<int64_t> assistMineSTLst_;
  bool assistFlag_ = false;
  std::vector<nlohmann::json> assistTimeInfo_;
  std::optional<int64_t> assistTime_;
  std::map<int64_t, nlohmann::json> defRecordLst_;
  int64_t defEnergy_ = 0;
  bool mineDefRecordFlag_ = false;
  bool mineFinishFlag_ = false;
  nlohmann::json rob_ = nlohmann::json::object();  // the rob record
  int selectedSlot_ = 1;
  nlohmann::json viewedFmt_ = nlohmann::json::object();
  bool filled_ = false;
  mutable std::set<int64_t> timeTypesLogged_;
  LifeToken alive_;
};

inline ServiceRef<MineModel> mineM{"mineM"};  // 11

}  // namespace orv::app
