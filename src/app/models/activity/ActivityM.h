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
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityObjBase.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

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

  // The red-dot recount after a recharge, a VIP rise or a reply.
  void doUpdateHasMarker() { ++markerUpdates_; }
  int markerUpdates() const { return markerUpdates_; }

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

 private:
  void reset();
  std::optional<nlohmann::json> readCache() const;
  void onTableReply(const nlohmann::json& reply);
  void saveCache();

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
  LifeToken alive_;
  // Renewed by init and clear: a reply to a fetch sent before does nothing.
  std::unique_ptr<LifeToken> life_;
};

inline ServiceRef<ActivityModel> ActivityM{"ActivityM"};  // 26

}  // namespace orv::app
