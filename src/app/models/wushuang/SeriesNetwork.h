#pragma once
// The requests both series arenas share. Each request registers, just
// before it is sent, a one-shot handler of its reply that removes itself;
// only a reply with ErrCode 0 reaches the model and the caller's callback
// (the message layer prompts for the others). The notifications are
// registered once for the life of the object (the object lives with its
// model for the whole process).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MsgOwner.h"
#include "app/models/wushuang/SeriesRecord.h"

namespace orv::app {

class Network;
class SeriesArenaModel;

// The message ids of one arena (read when used: the table loads at start-up).
struct SeriesMsgIds {
  int buyChlgReq = 0, buyChlgAck = 0, rankListReq = 0, rankListAck = 0, integralReq = 0, integralAck = 0;
  int chlgLogReq = 0, chlgLogAck = 0, resetCDReq = 0, resetCDAck = 0, battleOverReq = 0;
  int battleOverNtf = 0, beChlStartNtf = 0, beChlEndNtf = 0, scoreNtf = 0;
};

// Orders a log list by each entry's LogIf.ChlgTime, newest first (entries
// without a readable time last).
void sortSeriesLogNewestFirst(nlohmann::json& list);
// Orders a list by each entry's Rank, lowest first (unreadable ranks last).
void sortSeriesByRank(nlohmann::json& list);

class SeriesNetwork : public MsgOwner {
 public:
  explicit SeriesNetwork(SeriesArenaModel& model);
  ~SeriesNetwork() override;
  SeriesNetwork(const SeriesNetwork&) = delete;
  SeriesNetwork& operator=(const SeriesNetwork&) = delete;

  // Registers the notifications with the session now installed, once per
  // session (every request makes sure of it too).
  void listen();

  // The start body of a new series against an opponent: {BSID 0,
  // BattleIdx 0, PvpType, EnemyID}.
  nlohmann::json newSeriesBody(int64_t enemyId) const;
  // Starts a series (msgid_P_PVPB_LOG_START_REQ with the caller's body); the
  // model's series state starts on the good reply, then cb(reply). Start the
  // play-back only from inside cb or later: the play-back takes the reply
  // id over.
  void doBattle(const nlohmann::json& body, SeriesReply cb);
  // RankLst (sky: SkyLst, ZPLst, ZoneLst) arranged, then cb(reply).
  void getRankList(SeriesReply cb);
  // Each RankLst entry gets IntegralRank from 1, then cb(reply).
  void getWushuangIntegral(SeriesReply cb);
  // The log lists newest first, then cb: the peerless arena passes LogLst,
  // the sky arena the whole reply.
  void getChlgLog(SeriesReply cb);
  void buyChlgNum(SeriesDone cb);
  void resetCD(SeriesDone cb);
  void battleResultReq();
  // The screen showing the arena now (its wrapper and controller name).
  void setUic(std::weak_ptr<void> uiC, std::string uiClass);
  const std::weak_ptr<void>& uiC() const { return uiC_; }
  const std::string& uiClass() const { return uiClass_; }
  // The owner bookkeeping drops nothing: these handlers outlive screens.
  void registerMsg(int) override {}

  // ---- the reply handlers (public for the tests and benchmarks) ----
  void onScoreCount(const nlohmann::json& notice);

 protected:
  virtual SeriesMsgIds ids() const = 0;
  // Sends `reqId` with `body` after registering the one-shot handler of
  // `ackId`; `onGood` gets the reply only when its ErrCode is 0.
  void request(int reqId, int ackId, const nlohmann::json& body, std::function<void(nlohmann::json& reply)> onGood);
  // Arrange a good reply for the screens; false (a log line) refuses it.
  virtual bool arrangeRankList(nlohmann::json& reply) const = 0;
  virtual bool arrangeChlgLog(nlohmann::json& reply, nlohmann::json& passed) const = 0;
  // A list field that is there but no list, or longer than kSeriesMaxListed.
  bool listRefused(const nlohmann::json& reply, const char* key) const;
  static void setPlayerGold(int64_t gold);
  virtual void applyBuy(const nlohmann::json& reply) = 0;
  virtual void applyScore(const nlohmann::json& notice) = 0;
  virtual nlohmann::json buyBody() const;

  SeriesArenaModel& model_;

 private:
  void onBattleOverNtf(const nlohmann::json& notice);
  void onBeChlStartNtf(const nlohmann::json& notice);
  void onBeChlEndNtf(const nlohmann::json& notice);

  Network* listening_ = nullptr;
  std::vector<int> listened_;
  std::weak_ptr<void> uiC_;
  std::string uiClass_;
};

}  // namespace orv::app
