#pragma once
// The client's mirror of the player's union: the membership record, the
// union record, the member list and jobs, the impeachment vote, the union
// log, the readiness of the union data, the constants of the union table and
// the mercenaries (the union's posted heroes, the player's own posts by site,
// the hires of the day and the cache of hired heroes' full records).
//
// The model sends nothing itself: the union's network part and screens, the
// battle results and the main city's goods notice feed it through its
// setters; everything else reads it. getPerUnionID() answering 0 means,
// everywhere, that the player is in no union.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/battle/BattleEndRecords.h"
#include "app/models/FmtHeroSummary.h"
#include "app/models/SectionModel.h"
#include "app/models/union/UnionInsTypes.h"
#include "app/models/union/UnionNetwork.h"
#include "app/props/unionprogressprops.h"
#include "base/ServiceRef.h"

namespace orv::app {

namespace props {
struct UnionIconRow;
struct UnionLogRow;
struct UnionContributeRow;
}  // namespace props

class UnionModel : public SectionModel {
 public:
  static constexpr const char* kInitedNo = "no";
  static constexpr const char* kInitedAsked = "asked";
  static constexpr const char* kInitedYes = "yes";
  static constexpr const char* kIconFolder = "res/common/texture/union/logo/";
  // Bounds on what the union's records may bring.
  static constexpr size_t kMaxMembers = 200;
  static constexpr size_t kMaxMercenaries = 500;
  static constexpr int kMercenarySites = 3;

  UnionModel();

  // ---- readiness ----
  const std::string& getIsInited() const { return isInited_; }
  void setIsInited(std::string text) { isInited_ = std::move(text); }
  UnionNetwork& network() { return network_; }
  // The first union request (the router, the main city and the level-up call it).
  void onFirstReq() { network_.onFirstReq(); }
  int firstRequests() const { return network_.firstRequests(); }
  const char* iconFolder() const { return kIconFolder; }

  // ---- membership ----
  // Keeps the membership record (null: none); its HirePLst replaces the
  // hires; posts UNION_CHECK_MARKER.
  void setPerIf(const nlohmann::json& record);
  const nlohmann::json* getPerIf() const { return perUnionIf_ ? &*perUnionIf_ : nullptr; }
  int64_t getPerUnionID() const;
  // CurPlive while LastLiveT is today, else 0.
  int64_t getPerPlive() const;
  void setPerPlive(int64_t n) { setPerField("CurPlive", n); }
  void setLastLiveT(int64_t t) { setPerField("LastLiveT", t); }
  std::optional<int64_t> getPerLastLiveT() const { return perField("LastLiveT"); }
  void setLeiJiPlive(int64_t n) { setPerField("LeiJiPlive", n); }
  std::optional<int64_t> getLeiJiPlive() const { return perField("LeiJiPlive"); }
  void setCurPConV(int64_t n) { setPerField("CurPConV", n); }
  int64_t getLastConT() const { return perField("LastConT").value_or(0); }
  // Writes LastConT when there is a record; posts UNION_CHECK_MARKER in any case.
  void setLastConT(int64_t t);
  // Seconds still to wait before joining a union (0 or less: none); 0
  // without a record or without LastQUT.
  int64_t getJoinUnionFreezingTimeNums() const;

  // ---- union record ----
  // A present RPFlag (0 included) goes to setRPFlag first; null: no union.
  void setUnionIf(const nlohmann::json& record);
  const nlohmann::json* getUnionIf() const { return unionIf_ ? &*unionIf_ : nullptr; }
  std::optional<int64_t> getChairmanID() const { return unionField("ChairmanID"); }
  void setChairmanID(int64_t id) { setUnionField("ChairmanID", id); }
  void setChairmanN(const std::string& name) { setUnionField("ChairmanN", name); }
  std::string getUnionMsg() const { return unionText("UnionMsg").value_or(""); }
  void setUnionMsg(const std::string& text) { setUnionField("UnionMsg", text); }
  int64_t getUnionLvl() const { return unionField("Lvl").value_or(0); }
  void setUnionLvl(int64_t n) { setUnionField("Lvl", n); }
  int64_t getUnionExp() const { return unionField("UnionExp").value_or(0); }
  void setUnionExp(int64_t n) { setUnionField("UnionExp", n); }
  nlohmann::json getSelfMemIf() const;
  void setSelfMemIf(const nlohmann::json& rec);
  std::optional<int64_t> getUnionIcon() const { return unionField("Icon"); }
  void setUnionIcon(int64_t n) { setUnionField("Icon", n); }
  // "empty" without a union record or without a name.
  std::string getUnionName() const;
  void setUnionName(const std::string& text) { setUnionField("UnionName", text); }
  std::optional<int64_t> getMemNum() const { return unionField("MemNum"); }
  void setMemNum(int64_t n) { setUnionField("MemNum", n); }
  int64_t getLiveness() const { return unionField("Liveness").value_or(0); }
  void setLiveness(int64_t n) { setUnionField("Liveness", n); }
  struct GroupBuyGold {
    int64_t gold = 0;
    std::optional<int64_t> startT;  // absent without a union record
  };
  // The recharge of the running group buy, reset when a new one started.
  GroupBuyGold getLJRecGold();
  void setLJRecGold(int64_t gold, int64_t startT);
  // The start time of the running union group-buy activity, when the
  // activity list holds one (installed by the activities model).
  std::function<std::optional<int64_t>()> groupBuyStartTime;
  // The flag to the chairman and the vice chairmen, 0 to everybody else.
  int64_t getRPFlag() const;
  // Sets the flag; posts UNION_RPFLAG_MARKER, then UNION_CHECK_MARKER.
  void setRPFlag(int64_t n);

  // ---- members and jobs ----
  void setMemLst(const nlohmann::json& list);
  const std::map<int64_t, nlohmann::json>& getMemLst() const { return memLstForShow_; }
  const nlohmann::json* getMemLstOneInfoByPlayerID(int64_t id) const;
  int64_t getMemLstOneLastLoginTByPlayerID(int64_t id) const;
  int getMemViceChairmanNum() const;
  void setOneMemIf(int64_t id, const nlohmann::json& memIf);
  void removeOneMemIf(int64_t id);
  void setOneMemJob(int64_t id, int64_t job);
  void onMemEnterUnionCity(const nlohmann::json& list);
  void onMemExitUnionCity(int64_t id);
  void onPlayerBeKickout(int64_t id);
  bool getIsChairman() const;
  bool getIsViceChairman() const;

  // ---- impeachment vote ----
  void setChairmanOnlineFlag(int64_t f) { chairmanOnlineFlag_ = f; }
  std::optional<int64_t> getChairmanOnlineFlag() const { return chairmanOnlineFlag_; }
  void setChairmanLastLoginT(int64_t t) { chairmanLastLoginT_ = t; }
  std::optional<int64_t> getChairmanLastLoginT() const { return chairmanLastLoginT_; }
  // Opens the vote once the chairman has been away ChaCanOfflineT or longer.
  void checkIsOpenVote();
  bool getIsOpenCompete() const { return openCompeteFlag_.value_or(false); }
  // Stores false while the chairman is online; posts UNION_CHECK_MARKER, then
  // UNION_RPFLAG_MARKER, also when nothing changed.
  void setIsOpenCompete(bool open);
  // The end of the running vote period on the shifted server timeline;
  // nothing without the chairman's last login.
  std::optional<int64_t> getVoteEndTime() const;
  bool getIsVoted() const { return isVoted_; }
  void setIsVoted(bool b) { isVoted_ = b; }
  std::optional<int64_t> getMyVotedPlayerID() const { return voteID_; }
  void setMyVotedPlayerID(int64_t id) { voteID_ = id; }

  // ---- log ----
  // Adds an entry (it needs a readable OPTime), keeps the list sorted by
  // OPTime and at most MAX_UNION_LOG_NUM long, dropping the oldest.
  void addUnionLog(const nlohmann::json& entry);
  const std::vector<nlohmann::json>& getUnionLogLst() const { return logLst_; }
  int64_t getCurLogIdx() const { return curLogIdx_; }
  void setCurLogIdx(int64_t n) { curLogIdx_ = n; }
  const props::UnionLogRow* getLogByType(int type) const;

  // ---- constants and table rows ----
  int getCreateUnionCostGold() const;
  int getChangeUNCostGold() const;
  int getMaxViceChairmanNum() const;
  int getMaxMemberNum(int level) const;
  int getChangeLogoCost() const;
  std::optional<int> getNextLvlNeedExp(int level) const;
  int getFreezingTime() const;
  int getDemotionFreezingTime() const;
  int getChaCanOfflineT() const;
  int getVoteTime() const;
  std::vector<const props::UnionIconRow*> getUnionLogoLst() const;
  const props::UnionIconRow* getUnionLogoDatByID(int id) const;
  const props::UnionContributeRow* getContributePropByType(int type) const;

  // ---- mercenaries ----
  struct Hire {
    int64_t HirePID = 0;
    std::optional<int64_t> HireTime;
  };
  // Replaces the hires by the list's entries keyed by HirePID (a later entry
  // of an owner replaces an earlier one); null or no list empties them.
  void setPerHierPlst(const nlohmann::json& list = nullptr);
  const std::map<int64_t, Hire>& getPerHierPlst() const { return hires_; }
  bool getCurMcryHasHireToday(int64_t ownerId) const;
  bool getMcrySiteIsUnlock(int site) const;
  double getMcryPlaceGetGold(double a, double b) const;
  double getMcryBtEarn(double power) const;
  // What hiring a hero of that power costs in whole coins: the one-battle
  // price rounded up, so the price shown and the coins tested are the same.
  int64_t getMcryHirePrice(double power) const;
  const std::vector<nlohmann::json>& getAllMcryIf() const { return allMcryIf_; }
  void setAllMcryIf(const nlohmann::json& list);
  void addAllMcryIf(const nlohmann::json& entry);
  void removeAllMcryIf(int64_t ownerId, int heroId);
  const nlohmann::json* getAllMcryIfByPHID(int64_t ownerId, int heroId) const;
  void setOneMcryMoreInfo(int64_t ownerId, int heroId, nlohmann::json heroRecord);
  const nlohmann::json* getOneMcryMoreInfo(int64_t ownerId, int heroId) const;
  void setSelfMcryIf(const nlohmann::json& list);
  const std::map<int, nlohmann::json>& getSelfMcryIf() const { return selfMcryIf_; }
  void setSelfMcryIfBySite(int site, const nlohmann::json& entry);
  const nlohmann::json* getSelfMcryIfBySite(int site) const;
  // Whether one of the player's posts holds that hero (an id given as
  // decimal text matches too).
  bool getHeroHasPutted(int heroId) const;

  // ---- lifecycle ----
  // Leaving the union: the mercenary lists and the chapters' data and
  // records go, and the chat forgets the union's lines ("clear" is the
  // logout). The battle records and the chapter of the last battle stay.
  void clearUnionData(std::string_view reason);

  // ---- union-instance battle records ----
  // Keeps the list (at most kMaxUnionRecords) and posts UNION_INS_RECLST_UPDATE.
  static constexpr size_t kMaxUnionRecords = 200;
  void setUnionRecord(const nlohmann::json& records);
  const nlohmann::json& getUnionRecord() const { return unionRecord_; }

  // ---- union-instance chapters: data and table rows (UnionInsChapterData.cpp) ----
  // The chapter's instances, made on first use; none without a chapter row.
  const UnionInsChapterData* getChapterInsData(int64_t chapterId) const;
  // One instance of chapter data already made (this does not make them).
  const InsObj* getChapterOneInsData(int64_t chapterId, int64_t insId) const;
  const props::UnionInsChapterRow* getChapterProp(int64_t chapterId) const;
  // "name: description" in the display language, and the description alone.
  std::string getChapterTitle(int64_t chapterId) const;
  std::string getChapterTitleWithoutIdx(int64_t chapterId) const;
  int64_t getChapterLimitTime(int64_t chapterId) const;
  int getChapterNums() const;
  // The 1-based position of the instance in its chapter, 1 when it is none of it.
  int getInsIdxByInsID(int64_t chapterId, int64_t insId) const;

  // ---- union-instance chapter records ----
  // The player's own and the union-wide record of a chapter as the
  // union-instance answers bring them; only their named fields are kept, and
  // nothing for a chapter without a row. Each posts UNION_CHECK_MARKER.
  void setPriChapterInfo(int64_t chapterId, const nlohmann::json& record);
  void setPubChapterInfo(int64_t chapterId, const nlohmann::json& record);
  const nlohmann::json* getPriChapterInfo(int64_t chapterId) const;
  const nlohmann::json* getPubChapterInfo(int64_t chapterId) const;
  int64_t getCurChapterOpenTime(int64_t chapterId) const;

  // ---- chapter rules, from the two records (UnionInsRules.cpp) ----
  // The chapter's first and last instance; nothing without a chapter row.
  std::optional<std::pair<int64_t, int64_t>> getChapterInsRange(int64_t chapterId) const;
  // "unopened" (not released: no chapter row, or its first instance's
  // OpenFlag is 0), "lock" (the previous chapter is not passed), "close"
  // (may be opened), "open".
  std::string getChapterStatus(int64_t chapterId) const;
  // The instance the union fights now.
  int64_t getCurChapterCurInsID(int64_t chapterId) const;
  // "open", "com" (passed) or "close".
  std::string getCurChapterCurInsStatus(int64_t chapterId, int64_t insId) const;
  int getChapterCanChlMaxNum() const;
  int getInsOpenLvl() const;
  // Challenges of the chapter left to the player today, never below 0.
  int getCurChapterTodayLastChlgNums(int64_t chapterId) const;
  // Over every chapter; 0 outside a union or below the instances' union level.
  int getTodayLastChlgNums() const;
  // The member fighting the chapter now; nothing while nobody does.
  std::optional<UnionChlgPlayer> getCurChapterChlgPIf(int64_t chapterId) const;
  // The own damage when both records belong to this opening and instance, else 0.
  double getCurChapterDmg(int64_t chapterId, int64_t insId) const;
  // Sweeps allowed now: the challenges left, for a member who already hit the instance.
  int getCurChapterCurInsHookNums(int64_t chapterId, int64_t insId) const;
  // Liveness to open the chapter: its NeedLiveness once passed, else 0.
  int64_t getOpenChapterCost(int64_t chapterId) const;
  // The lowest VIP level from which a sweep is free, and a sweep's diamonds at the player's level.
  int getHookFreeVipLvl() const;
  int getHookCostGold() const;
  int getKillBossExtConV() const;
  int getPassExtConVinLT() const;

  // ---- enemies and drops (UnionInsEnemies.cpp) ----
  // The summed full HP of the current instance's monster side; at least 1.
  double getChapterMonsterMaxHP(int64_t chapterId) const;
  // (current, max) HP of the current instance's enemies: all of it while the
  // instance is fresh or the union-wide record holds no enemy list.
  std::pair<double, double> getChapterMonsterHP(int64_t chapterId) const;
  // Percent of the current instance's HP removed, whole, never below 0.
  int getCurInsProgress(int64_t chapterId) const;
  // The instance's enemies in line-up order, with the union's HP when asked
  // and the chapter's current instance has been hurt.
  UnionInsTeam getCurInsMonsterInfo(int64_t chapterId, int64_t insId, bool withHp) const;
  // The goods an instance can drop (its drops that are no hidden extras),
  // of a chapter's instances, and of every chapter, ascending and each
  // once: the warehouse's goods.
  std::vector<int64_t> getOneInsEncs(int64_t insId) const;
  std::vector<int64_t> getOneChapterEncs(int64_t chapterId) const;
  std::vector<int64_t> getAllChapterEncs() const;

  // ---- the union-instance battle (UnionInsBattle.cpp) ----
  void setBattleChapterID(int64_t chapterId) { battleChapterID_ = chapterId; }
  std::optional<int64_t> getBattleChapterID() const { return battleChapterID_; }
  // Writes P6 (the line-up summary's JSON text) and P7 (the percent of the
  // instance's HP this battle removed, to two decimals) into the report.
  void endbcbf(battle::HalfPvpResultBlock& result) const;
  FmtHeroSummary getFmtHeroLst() const;
  // The percent of the maximum HP a battle removed, to two decimals, never below 0.
  static double unionInsDamagePercent(double before, double after, double maxHp);

 protected:
  // Logout: nothing of the account stays.
  void onClear() override;
  // Day change: the hires go; posts UNION_CHECK_MARKER.
  void onPassToday() override;

 private:
  std::optional<int64_t> perField(std::string_view key) const;
  void setPerField(std::string_view key, int64_t v);
  std::optional<int64_t> unionField(std::string_view key) const;
  std::optional<std::string> unionText(std::string_view key) const;
  template <class V>
  void setUnionField(std::string_view key, V&& v) {
    if (unionIf_) (*unionIf_)[std::string(key)] = std::forward<V>(v);
  }
  std::optional<int64_t> selfJob() const;
  // Each entry of a membership's InsLst (own records) or a union's
  // InsIf.InsLst (union-wide records) into its chapter.
  void takeChapterRecords(const nlohmann::json& list, bool unionWide);
  nlohmann::json* inMemLst();
  void post(std::string_view event) const;

  std::string isInited_ = kInitedNo;
  UnionNetwork network_;
  std::optional<nlohmann::json> perUnionIf_;
  std::optional<nlohmann::json> unionIf_;
  std::optional<int64_t> rpFlag_;
  std::map<int64_t, nlohmann::json> memLstForShow_;
  bool hasMemLst_ = false;
  std::optional<int64_t> chairmanOnlineFlag_;
  std::optional<int64_t> chairmanLastLoginT_;
  std::optional<bool> openCompeteFlag_;
  bool isVoted_ = false;
  std::optional<int64_t> voteID_;
  std::vector<nlohmann::json> logLst_;
  int64_t curLogIdx_ = 0;
  std::map<int64_t, Hire> hires_;
  std::vector<nlohmann::json> allMcryIf_;
  std::map<int, nlohmann::json> selfMcryIf_;
  std::map<std::pair<int64_t, int>, nlohmann::json> oneMcryMoreInfoLst_;
  nlohmann::json unionRecord_ = nlohmann::json::array();
  // Made on first use; the records of a chapter stay when its data go.
  mutable std::map<int64_t, UnionInsChapterData> chapterInsData_;
  std::optional<int64_t> battleChapterID_;
  std::map<int64_t, nlohmann::json> priChapters_, pubChapters_;
};

inline ServiceRef<UnionModel> UnionM{"UnionM"};

}  // namespace orv::app
