#pragma once
// The activity manager: the server's table of time-limited activities, kept
// on the device by version (the player's settings file, key "ActPropLocal")
// and fetched only when the server's version differs; its rows grouped by
// type, the one activity that matters now chosen for each type with one
// data object per running or imminent type, the shown list of the activity
// list, and the player's progress from the enter-game record.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/ServerFields.h"
#include "app/models/SectionModel.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityObjBase.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

// Two events of the card-flip game and the lotto that keep their own names.
inline constexpr std::string_view EVT_BUY_OPEN_HC_NUM = "buy_open_hc_num";
inline constexpr std::string_view EVT_LOTTOT_RESULT = "lottot_result";

// An entry of the shown list.
struct ActivityListEntry {
  int64_t ActivityID = 0;
  int64_t ActivityType = 0;
  int64_t ShowOrder = 0;
  int64_t StartTime = 0;
  bool operator==(const ActivityListEntry&) const = default;
};

class ActivityModel : public SectionModel, public MsgOwner {
 public:
  static constexpr const char* kCacheKey = "ActPropLocal";
  static constexpr const char* kFetchInit = "init";
  static constexpr const char* kFetchFromMenu = "fromMenu";
  // Bounds on what the server or the device file may hand over.
  static constexpr size_t kMaxTableRows = 5000;
  static constexpr size_t kMaxProgressRows = 500;
  static constexpr size_t kMaxLottoRecords = 10;
  static constexpr size_t kMaxMTreeRecords = 200;
  // The kind codes of a group.
  static constexpr int kCodeOrdinary = 0, kCodeOpenServer = 1, kCodePermanent = 2;

  ActivityModel();
  ~ActivityModel() override;
  // The manager keeps no record of the ids it registers.
  void registerMsg(int) override {}

  // Sends the table request (`type` "init" or "fromMenu"); `done` runs after
  // a successful reply. False (logged) when nothing could be sent.
  bool doGetActPropFromSer(const std::string& type, std::function<void()> done = nullptr);
  // Rebuilds the objects and the shown list from the cache in memory.
  void initActProp();
  // Applies the login section: progress rows, counts and records.
  void initActReceivedIf(const nlohmann::json& section);
  // Hands a progress row to the object of its ActType; a row for a type
  // without an object is kept until one is made.
  void updateOneActTypeData(const nlohmann::json& progressRow);

  // ---- requests and replies (ActivityNet.cpp) ----
  static constexpr const char* kGatherSound = "res/common/sounds/effect/button/mailbox_gather.mp3";
  static constexpr const char* kSummonSound = "res/common/sounds/effect/button/hero_summon.mp3";
  static constexpr int kLottoType = 53;     // ACT_Lotto
  static constexpr int kExchangeType = 8;   // ACT_Exchange_Mooncake
  // Registers the activity replies and notifications under `owner` (the main
  // city's wrapper), the VIP answer reply taking its errors, then the
  // recount listeners. They go with the owner.
  void addNetWorkListener(MsgOwner* owner);
  // Registers the VIP-bag reply again under the same owner.
  void refreshRegisterMsg();
  const MsgOwner* listenerOwner() const { return uicAlive_.expired() ? nullptr : uiC_; }

  // The request operations; each sends its body as given ({args} forms take
  // the body itself here).
  void doReceivedReq(const nlohmann::json& args);
  void doExchangeReq(const nlohmann::json& args);
  void doVipQuesReq(const nlohmann::json& args);
  void doVipQuesOneKeyReq(const nlohmann::json& args);
  void doExchangeVitReq(const nlohmann::json& args);
  void doBuyLevelFunReq(const nlohmann::json& args);
  void doBuyVipBagFunReq(int64_t vipLvl);
  void doHeroCard(const nlohmann::json& body);
  using ReplyFun = std::function<void(const nlohmann::json&)>;
  void doHeroCardPray(int64_t actId, int64_t idx, ReplyFun fun);
  void doHeroCardEncReq(int64_t actId, int64_t idx, std::function<void()> fun);
  void doHeroCardBuyOpenNumReq(int64_t actId, int64_t idx);

  // Applies a granted reward list {EncNum, EncInfo}: heroes to the roster or
  // their shards to the bag with the summon display, other records as they are.
  void updateResBag(const nlohmann::json& grantedList);
  // Applies one reward record {ID, CurValue, Param2}; false (logged) when it
  // cannot be applied.
  bool updataResBatByOne(const nlohmann::json& record);

  // The activity screen's handle while it is open (hero displays go over it).
  void setActivityViewUic(const MsgOwner* screen);
  const MsgOwner* getActivityViewUic() const { return viewAlive_.expired() ? nullptr : actView_; }

  // Lotto and money-tree readers.
  int64_t getCurLottoIdx() const { return curLottoIdx_.value_or(1); }
  void setCurLottoIdx(int64_t idx) { curLottoIdx_ = idx; }
  int64_t getLottoCount() const { return lottoCount_.value_or(0); }
  void setLottoCount(int64_t n) { lottoCount_ = n; }
  bool IsLottoing() const { return isLottoing_; }
  void setIsLottoing(bool on) { isLottoing_ = on; }
  int64_t getCurGold() const { return curGold_; }
  const std::optional<nlohmann::json>& getEncLst() const { return encLst_; }
  // The held-back lotto rewards are consumed by the lotto panel.
  void clearHeldLotto() {
    encLst_.reset();
    curGold_ = 0;
  }
  const nlohmann::json& getLottoLst() const { return lottoLst_; }
  // Newest first.
  const nlohmann::json& getMTreeLst();
  void setMTreeMarker(bool on) { mTreeMarker_ = on; }

  // ---- red dots, day change, counts and queries (ActivityMarkers.cpp) ----
  // The recount of both red dots; `updateType` "passToday" closes a day change.
  void doUpdateHasMarker(std::optional<std::string> updateType = std::nullopt);
  int markerUpdates() const { return markerUpdates_; }
  void addUpdateEvent();
  // The day change is SectionModel::passToday (onPassToday below).
  bool isPassTodayPending() const { return isPassToday_; }
  bool getNeedMarker() const { return needMarker_; }
  bool getNeedMarkerByReward() const { return needMarkerByReward_; }
  void setCBuyLFPNum(int64_t n);
  void setRecPNum(int64_t n, int64_t startTime);
  int64_t getRecPNum();

  static bool inRechargeSet(int64_t type);
  static bool inDiscountSet(int64_t type);
  static bool inRewardSet(int64_t type);
  bool checkActIsActiveByActType(int64_t type) const;
  bool checkIsRechargeActivity(int64_t type) const { return inRechargeSet(type); }
  bool checkHasRechargeActivity() const;
  bool checkIsDiscountActivity(int64_t type) const { return inDiscountSet(type); }
  bool checkHasDiscountActivity() const;
  std::string checkActShowTypeByActivityType(int64_t type) const { return inRewardSet(type) ? "reward" : "normal"; }
  bool checkHasRewardAct() const;
  bool checkNormalInsDoubleIsActive() const;
  bool checkHeroInsDoubleIsActive() const;
  // (on, the object) for the types that answer with their object.
  std::pair<bool, ActivityObjBase*> checkLeiJiRechargeIsActive() const;
  std::pair<bool, ActivityObjBase*> checkHeroCardIsActive() const;
  std::pair<bool, ActivityObjBase*> checkMoneytreeIsActive() const;
  // (on now, seconds left of the window or the activity).
  std::pair<bool, int64_t> checkEscortDoubleIsActive() const;
  // (on, the discount factor while on).
  std::pair<bool, std::optional<double>> checkDmdTenDcntIsActive() const;
  std::pair<bool, std::optional<double>> checkBlackShopDcntIsActive() const;
  // Shuffles in place on the generator seeded with the clock's seconds.
  template <typename T>
  void disorderArr(std::vector<T>& list) const;

  bool isInitedPropFromSer() const { return inited_; }
  const std::optional<std::string>& getActPropType() const { return fetchType_; }
  // The cache in memory: {CliVerNum, activityprop}; nothing when none.
  const std::optional<nlohmann::json>& actPropLocal() const { return cache_; }
  int64_t getSystemTimes() const { return activityNow(); }

  int getActTotalNum() const { return static_cast<int>(dataKeyArr_.size()); }
  const std::vector<ActivityListEntry>& dataKeyArr() const { return dataKeyArr_; }
  // The type of shown-list entry i (from 1); 0 outside the list.
  int64_t getActivityTypeByIdx(int i) const;
  ActivityObjBase* getDataObjByActivityType(int64_t type) const;
  const std::map<int64_t, std::unique_ptr<ActivityObjBase>>& actObjArr() const { return actObjArr_; }

  ActivityClassProp& classes() { return classes_; }
  std::string_view getActivityMClass(int64_t type) const { return classes_.getActivityMClass(type); }
  std::string_view getActivityCClass(int64_t type) const { return classes_.getActivityCClass(type); }

  // The login section's records.
  const nlohmann::json& actReceivedIf() const { return actReceivedIf_; }
  int64_t getCBuyLFPNum() const { return cBuyLFPNum_; }
  struct GroupBuyRecord {
    int64_t RecPNum = 0;
    int64_t ActStartT = 0;
  };
  const std::optional<GroupBuyRecord>& groupBuyRec() const { return groupBuyRec_; }
  const nlohmann::json& lottoLst() const { return lottoLst_; }
  const nlohmann::json& mTreeLst() const { return mTreeLst_; }
  bool mTreeMarker() const { return mTreeMarker_; }
  bool isLottoing() const { return isLottoing_; }
  int64_t curGold() const { return curGold_; }
  // Progress rows waiting for the object of their type.
  const std::map<int64_t, nlohmann::json>& pendingProgress() const { return pending_; }

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override;
  void onPassToday() override;

 private:
  void reset();
  std::optional<nlohmann::json> readCache() const;
  void onTableReply(const nlohmann::json& reply);
  void saveCache();
  void registerHandlers(MsgOwner* owner);
  void registerVipBag(MsgOwner* owner);
  void applyProgress(ServerFieldReader& r, const nlohmann::json& reply, const char* key = "ActLst");
  void playGather() const;
  void onClaimReply(const nlohmann::json& reply);
  void onLottoRecord(const nlohmann::json& reply);
  void showHero(int heroId, bool isChip) const;
  std::pair<bool, std::optional<double>> dcntOf(int64_t type) const;
  static uint64_t shuffleSeed();

  ActivityClassProp classes_;
  std::map<int64_t, std::unique_ptr<ActivityObjBase>> actObjArr_;
  std::vector<ActivityListEntry> dataKeyArr_;
  std::map<int64_t, nlohmann::json> pending_;
  bool inited_ = false;
  std::optional<nlohmann::json> loginActIf_;
  bool loginPending_ = false;  // an "init" fetch is out and the login section not applied
  std::optional<nlohmann::json> cache_;
  std::optional<std::string> fetchType_;
  std::function<void()> onFetched_;
  nlohmann::json actReceivedIf_ = nlohmann::json::object();
  int64_t cBuyLFPNum_ = 0;
  std::optional<GroupBuyRecord> groupBuyRec_;
  nlohmann::json lottoLst_ = nlohmann::json::array();
  nlohmann::json mTreeLst_ = nlohmann::json::array();
  bool mTreeMarker_ = true;
  bool isLottoing_ = false;
  int64_t curGold_ = 0;
  int markerUpdates_ = 0;
  std::optional<nlohmann::json> encLst_;
  std::optional<int64_t> curLottoIdx_, lottoCount_;
  MsgOwner* uiC_ = nullptr;
  std::weak_ptr<void> uicAlive_;
  const MsgOwner* actView_ = nullptr;
  std::weak_ptr<void> viewAlive_;
  ReplyFun heroCardPrayAckFun_;
  std::function<void()> heroCardEncAckFun_;
  bool needMarker_ = false, needMarkerByReward_ = false, isPassToday_ = false;
  LifeToken alive_;
  // Renewed by init and clear: a reply to a fetch sent before does nothing.
  std::unique_ptr<LifeToken> life_;
};

template <typename T>
void ActivityModel::disorderArr(std::vector<T>& list) const {
  const size_t n = list.size();
  if (n < 2) return;
  std::mt19937_64 gen(shuffleSeed());
  std::uniform_int_distribution<size_t> pick(0, n - 1);
  for (size_t i = 0; i < n; ++i) std::swap(list[i], list[pick(gen)]);
}

inline ServiceRef<ActivityModel> ActivityM{"ActivityM"};  // 26

}  // namespace orv::app
