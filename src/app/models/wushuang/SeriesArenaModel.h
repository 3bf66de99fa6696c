#pragma once
// What the peerless and sky arenas share: the record and its accessors, the
// opponent list, the chosen opponent and the VS cards, the life of a series
// (start, fights' statistics, battle-over, being challenged), watching, and
// the result the settlement shows. The settlement reaches either arena
// through this base.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "app/models/wushuang/SeriesRecord.h"

namespace orv::app {

class SeriesNetwork;

// What differs between the two arenas in the shared mechanism.
struct SeriesArenaKind {
  int pvpType = 0;                                   // the battle kind of its fights
  int insId = 0;                                     // the instance of its fights
  std::string_view battleEnd, beChlStart, beChlEnd;  // the events it posts
};

class SeriesArenaModel : public SectionModel, public MsgOwner {
 public:
  static constexpr size_t kMaxSeriesFights = 3;

  // The message box a rejected series opens: its text, its one button and
  // what the button does. The shell installs it (the models reach no
  // screen); without one the game ends after a log line.
  using FatalBox = std::function<void(const std::string& text, const std::string& button, std::function<void()> onOk)>;
  static void setFatalBox(FatalBox box);

  SeriesArenaModel(std::string name, SeriesArenaKind kind);
  ~SeriesArenaModel() override;

  const SeriesArenaKind& kind() const { return kind_; }
  virtual SeriesNetwork& seriesNetwork() = 0;

  // ---- the record ----
  // The opening reply becomes the record: RefrCD and LastRefrT 0, preRank =
  // Rank, isBattling while BSID is not 0, skipBattle false unless carried.
  // A reply that is no object changes nothing (false, a log line).
  bool init(const nlohmann::json& record);
  using SectionModel::init;
  const SeriesRecord& getData() const { return data_; }
  int64_t getRank() const { return data_.Rank.value_or(0); }
  // Copies the old rank to preRank first.
  void setRank(std::optional<int64_t> rank);
  std::optional<int64_t> getPreRank() const { return data_.preRank; }
  int64_t getHTRank() const { return data_.HTRank.value_or(0); }
  void setLeftChlgN(std::optional<int64_t> n) { data_.LeftChlgN = n; }
  int64_t getFailCD() const { return data_.FailCD.value_or(0); }
  void setFailCD(std::optional<int64_t> s) { data_.FailCD = s; }
  int64_t getResetCDNum() const { return data_.ResetCDNum.value_or(0); }
  void setResetCDNum(std::optional<int64_t> n) { data_.ResetCDNum = n; }
  int64_t getLstResetCDT() const { return data_.LstResetCDT.value_or(0); }
  void setLstResetCDT(std::optional<int64_t> t) { data_.LstResetCDT = t; }
  int64_t getCanBuyNum() const { return data_.CanBuyNum.value_or(0); }
  void setCanBuyNum(std::optional<int64_t> n) { data_.CanBuyNum = n; }
  const std::string& getEnemyName() const { return data_.EnemyName; }
  void setEnemyName(std::string name) { data_.EnemyName = std::move(name); }
  bool getSkipBattle() const { return data_.skipBattle; }
  void setSkipBattle(bool skip) { data_.skipBattle = skip; }
  // A series id or challenger that is not a whole number >= 0 changes nothing.
  void setBSID(const nlohmann::json& bsid);
  void setChalID(const nlohmann::json& chalId);

  // ---- opponents ----
  // A copy ordered by Rank (lowest first), each MID through the head mapping.
  std::vector<SeriesOpponent> getChlgerLst() const;
  // Replaces the list from a reply's list; a list that is no list or holds
  // more than kSeriesMaxListed entries is refused (false, a log line).
  bool setChlgerLst(const nlohmann::json& list);
  // Replaces the first entry of that player by the given one.
  void refreshChlgersByID(int64_t playerId, const nlohmann::json& entry);
  // Server time minus LastRefrT above RefrCD (true when either is absent).
  bool getCanRefrChlgerLst() const;
  // RefrCD, and LastRefrT = the server time now.
  void setRefrCD(std::optional<int64_t> seconds);
  int64_t getBeChlgerID() const { return beChlgerID_; }
  // The player's own id is kept as 0.
  void setBeChlgerID(int64_t id);
  const std::optional<SeriesOpponent>& getBeChlgerInfo() const { return beChlgerInfo_; }
  // Keeps the entry, takes its nickname as EnemyName and builds the VS cards.
  void setBeChlgerInfo(const SeriesOpponent& entry);
  // The chosen opponent's defence, found by id in the ordered copy; an empty
  // list, DefPower {0, 0, 0} and no skills when he is not listed.
  virtual SeriesHeroFmt getBeChlgerHeroFmt() const;
  // The player's defence is being challenged right now.
  virtual bool getIsBeChChlg() const;
  SeriesBattleData getBattleData() const;
  void setCurChlg();
  void setAfterChlg();
  const SeriesVsCard& getCurChlg() const { return curChlg_; }
  const SeriesVsCard& getCurSelf() const { return curSelf_; }

  // ---- the series ----
  bool getIsBattling() const { return isBattling_; }
  void setIsBattling(bool flag) { isBattling_ = flag; }
  bool getIsWatchBattle() const { return isWatchBattle_; }
  void setIsWatchBattle(bool flag) { isWatchBattle_ = flag; }
  bool getIsLiving() const { return isLiving_; }
  void setIsLiving(bool flag) { isLiving_ = flag; }
  // The last accepted battle-over notice with BSID set to its series' id.
  const std::optional<nlohmann::json>& getResultData() const { return resultData_; }
  void setResultData(std::optional<nlohmann::json> r) { resultData_ = std::move(r); }
  // A fresh statistics list (every start and every watching makes one).
  void startDpsList() { dpsDataLst_ = std::vector<std::any>{}; }
  // Appends a fight's record once a series or a viewing has started (at most three).
  void addDpsData(std::any record);
  // The fights' records; empty before the first start.
  const std::vector<std::any>& getDpsData() const;
  bool hasDpsList() const { return dpsDataLst_.has_value(); }
  void addWacthResult(int result) { watchResultLst_.push_back(result); }
  // At least two won fights.
  bool getWacthResult() const;
  // Watches a series from its first fight.
  void watchBattle(int64_t bsid, int64_t enemyId);
  // Asks the server for the series result (the battle-over notice answers).
  void battleResultReq();

  // ---- the server's answers and notices (the protocol object calls them) ----
  // The good start reply of the player's own series.
  void onStartReply(const nlohmann::json& reply);
  // The battle-over notice; false when it changed nothing.
  bool onBattleOver(const nlohmann::json& notice);
  // Another player started (ended) a series against the player's defence.
  bool onBeChallengeStart(const nlohmann::json& notice);
  void onBeChallengeEnd(const nlohmann::json& notice);

  void registerMsg(int) override {}

 protected:
  void onClear() override;
  // The own card's power: the arena's three attack line-ups.
  virtual int64_t attackPower() const = 0;
  // The arena's own steps of the battle-over notice.
  virtual void onUnseenSeriesEnd(const std::string& enemyName) = 0;
  virtual void applyOutcome(const nlohmann::json& notice) = 0;
  virtual void applyPrice(const nlohmann::json& notice) = 0;
  virtual void postBattleEnd(bool won) = 0;
  virtual void onOpened(const nlohmann::json& record) { (void)record; }
  // A reader of opponent entries (false with a log line when it does not read).
  static bool readOpponent(const nlohmann::json& entry, SeriesOpponent& out);
  // Player id, or 0 without a player record.
  static int64_t ownId();

  SeriesRecord data_;

 private:
  SeriesArenaKind kind_;
  int64_t beChlgerID_ = 0;
  std::optional<SeriesOpponent> beChlgerInfo_;
  SeriesVsCard curChlg_, curSelf_;
  bool isBattling_ = false, isWatchBattle_ = false, isLiving_ = false;
  std::optional<nlohmann::json> resultData_;
  std::optional<std::vector<std::any>> dpsDataLst_;
  std::vector<int> watchResultLst_;
};

}  // namespace orv::app
