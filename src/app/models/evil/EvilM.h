#pragma once
// The demon invasion's model (the global EvilM): the invasions the player
// can see (his own and those he may help in) keyed by their discoverer, the
// help battles used today and their limit, today's kills, each invasion's
// countdown, the help requests' cooldowns and the invasion selected on the
// invasion screen. It owns the two permanent handlers of the feature (the
// invasion list reply and the invasion push), registered under the main
// city's handle, and posts the invasion events the screens follow.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

// The player who took a stage.
struct EvilStagePlayer {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t MID = 0;  // the head portrait
  int64_t Lvl = 0;
};

struct EvilStage {
  int InsID = 0, InsSID = 0;
  int64_t SealPID = 0;  // who took it; 0 = free
  int64_t SealF = 0;    // 1 = sealed
  std::optional<EvilStagePlayer> PlayerIf;
  int64_t KillNum = 0;
  int64_t Score = 0;  // stars, 0 to 3
};

// One invasion as the server sends it, plus what the client writes on it.
struct EvilInIf {
  int64_t TriPID = 0;  // the discoverer
  int64_t TriT = 0;    // discovery, server seconds
  int64_t HBType = 0;  // 0 own; 1 or 2 another player's
  std::vector<EvilStage> InsLst;
  int64_t PopFlag = 0;
  int64_t LstSH4UT = 0, LstSH4FT = 0;  // the last help requests to union and friends
  // Written by the client: the countdown's last figures and the fight flags
  // (each only ever set to that value; a record from the server starts without).
  std::optional<int64_t> pastTimes, lastTimes;
  std::optional<bool> canFight, fullHP;
};

// What getSelInsFightPlayInfo answers: the stage's taker and seal.
struct EvilStageFight {
  std::optional<EvilStagePlayer> PlayerIf;
  int64_t SealF = 0;
};

// Reads an invasion record; nothing (logged) without a whole TriPID or
// without stages. Stages that cannot be read are skipped.
std::optional<EvilInIf> readEvilInIf(const nlohmann::json& record, std::string_view where);

class EvilModel : public SectionModel {
 public:
  static constexpr size_t kMaxInvasions = 64;
  static constexpr size_t kMaxStages = 16;

  EvilModel() : SectionModel("EvilM") {}
  ~EvilModel() override;

  // ---- what the core calls ----
  void initHBNum(const nlohmann::json& evilIf);
  void initKillNum(const nlohmann::json& evilIf);
  // The reputation level rose: the day's base limit follows it.
  void setMaxHBNumPerDay();
  // Brings every invasion's countdown up to the server clock: one that has
  // run out is deleted (EVIL_TIME_OUT {TriPID}, then EVIL_REFRESH), the
  // others post EVIL_TIME_UPDATA {TriPID}.
  void countLastStayTimes();
  std::optional<int64_t> getLastTimes(int64_t triPID) const;
  std::optional<int64_t> getPastTimes(int64_t triPID) const;
  // The taker and seal of the first taken stage with that id; none when the
  // stage is free or the invasion is not held.
  std::optional<EvilStageFight> getSelInsFightPlayInfo(int64_t triPID, int insID, int insSID) const;
  // Asks for the invasion list once the invasion building is open at the
  // player's level; false when nothing was sent.
  bool sendmsg(bool spinner);
  void listenNetWork(MsgOwner& owner);
  void listenEvilNT(MsgOwner& owner);
  bool ifHaveMyWar() const;
  int64_t getKillNum() const { return killNum_; }

  // ---- what the invasion screens call ----
  int64_t getHBNum() const { return hbNum_; }
  std::optional<int64_t> getLstHBT() const { return lstHBT_; }
  int64_t getMaxHBNumPerDay() const { return totalHBNum_; }
  // The base limit plus the help battles bought today (CostM).
  int64_t getHBLimit() const;
  int64_t getHBLeft() const { return getHBLimit() - hbNum_; }
  const EvilInIf* getEvilsByID(int64_t triPID) const;
  const std::map<int64_t, EvilInIf>& evils() const { return evils_; }
  int64_t evilsNum() const { return evilsNum_; }
  void addEvil(EvilInIf record);
  void delEvil(int64_t triPID);
  // Deletes an invasion whose every stage is sealed (EVIL_REMOVE {TriPID},
  // then EVIL_FINISH) and answers true; false when a stage is open; none
  // when the invasion is not held.
  std::optional<bool> checkEvilFinsh(int64_t triPID);
  void setLstHBTHBNum(std::optional<int64_t> lstHBT, int64_t hbNum);
  // Seconds until the union (friends) help request may be made again; 0
  // when the invasion is not held; below 0 once it may.
  int64_t getLastTimes_UT(int64_t triPID) const;
  int64_t getLastTimes_FT(int64_t triPID) const;
  // The new request times of a help request's reply.
  void setHelpTimes(int64_t triPID, std::optional<int64_t> lstSH4UT, std::optional<int64_t> lstSH4FT);
  void setCurSelTriP(std::optional<int64_t> triPID) { curSelTriPID_ = triPID; }
  std::optional<int64_t> getCurSelTriPID() const { return curSelTriPID_; }

  // ---- the two handlers (public for the screens' tests and the shell) ----
  void onOpenHBAck(const nlohmann::json& body);
  void onEvilInstanceNtf(const nlohmann::json& body);

 protected:
  void onInit(const nlohmann::json* section) override;
  void onPassToday() override;
  void onClear() override;
  void onReEnter(const nlohmann::json* section) override;

 private:
  void initEvils(const nlohmann::json& list);
  void checkIfCanFight();
  int64_t elapsed(const EvilInIf& e) const;
  int64_t stayTime() const;
  int64_t freezingTime() const;

  std::map<int64_t, EvilInIf> evils_;
  int64_t evilsNum_ = 0;
  int64_t hbNum_ = 0;
  std::optional<int64_t> lstHBT_;
  int64_t totalHBNum_ = 0;
  int64_t killNum_ = 0;
  std::optional<int64_t> curSelTriPID_;
  std::vector<int64_t> countdownKeys_;  // kept between passes: no allocation per frame
  int countdownDepth_ = 0;              // passes running (a listener may start one inside another)
  LifeToken alive_;
};

inline ServiceRef<EvilModel> EvilM{"EvilM"};  // 29

}  // namespace orv::app
