/*
 * Turns the server's rows into one data object per activity type plus a sorted shown list, then
 * lays the player's progress over them. doGetActPropFromSer reads the device cache and sends its
 * version; onTableReply swaps in the new rows if the versions differ, saves them, and has
 * initActProp rebuild from cache_. After a login fetch the section kept by onInit is applied next,
 * then the red dots are recounted and the caller's callback runs. Progress for a type without an
 * object waits in pending_ until a rebuild makes one. reset drops this state and renews life_,
 * which cuts off replies still under way.
 */
#include "app/models/activity/ActivityM.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityKinds.h"
#include "app/network/MsgID.h"
#include "app/props/activitycreateroletypeprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int64_t kTableDaySecs = 86400;
constexpr int64_t kMaxType = 100000;

// The types whose activity runs from the player's creation day.
bool countsFromCreationDay(int64_t type) {
  // The range is tested before the cast, so a large server number cannot wrap into some other
  // type's key.
  return type >= 0 && type <= kMaxType && props::activitycreateroletypeprop().getProp(static_cast<int>(type));
}

// from_chars leaves v untouched when the text has no leading number, so such a field counts as 0;
// "07" gives 7.
int clockField(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// The start of the server-zone calendar day of a server stamp.
int64_t dayStartOf(int64_t stamp) {
  // Without the clock service the day is cut at multiples of 86400, which is the UTC day rather
  // than the server zone's.
  if (!TimeEventM) return stamp - stamp % kTableDaySecs;
  // A stamp that reads 14:05:09 in the server zone is 50400 + 300 + 9 = 50709 seconds into its
  // day, and that much is taken off.
  const int64_t into = clockField(TimeEventM->getHourByTimes(stamp)) * 3600LL +
                       clockField(TimeEventM->getMinByTimes(stamp)) * 60LL + clockField(TimeEventM->getSecByTimes(stamp));
  return stamp - into;
}

// The code doubles as a rank: among running groups of one type initActProp prefers the lower one,
// so ordinary beats open-server and open-server beats permanent.
int kindCode(int64_t serverKind) {
  if (serverKind == luaDefine::KIND_FOREVER) return ActivityModel::kCodePermanent;
  if (serverKind == luaDefine::KIND_OPENSERVER) return ActivityModel::kCodeOpenServer;
  return ActivityModel::kCodeOrdinary;
}

// Rows of one type that share StartTime and kind code. A group gets its first row in the same pass
// that opens it, so prop.front() is valid wherever groups are compared.
struct ActivityGroup {
  int64_t type = 0;
  int64_t start = 0, end = 0;  // of the row that opened it, in the clock's frame
  int code = 0;
  size_t opened = 0;  // order of opening, the last tie-break
  std::vector<ActivityDataRow> prop;
};

// Reads the cache the device file holds: a record with a whole version and,
// when present, a list of records. Anything else is no cache.
std::optional<nlohmann::json> checkedCache(const nlohmann::json& stored) {
  // Each refusal below leaves the caller without a cache, so version 0 goes out with the next
  // request. Just the two known keys are copied; a null row list counts as absent.
  if (!stored.is_object()) return std::nullopt;
  auto ver = stored.find("CliVerNum");
  if (ver == stored.end() || !ver->is_number_integer()) return std::nullopt;
  nlohmann::json out{{"CliVerNum", *ver}};
  if (auto rows = stored.find("activityprop"); rows != stored.end() && !rows->is_null()) {
    if (!rows->is_array() || rows->size() > ActivityModel::kMaxTableRows) return std::nullopt;
    for (const auto& r : *rows)
      if (!r.is_object()) return std::nullopt;
    out["activityprop"] = *rows;
  }
  return out;
}

int64_t cachedVersion(const std::optional<nlohmann::json>& cache) {
  if (!cache) return 0;
  auto it = cache->find("CliVerNum");
  return it != cache->end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// A cache may hold a version and no rows, so this is a separate test from having a cache.
bool cacheHasRows(const std::optional<nlohmann::json>& cache) { return cache && cache->contains("activityprop"); }

// The newest `n` records of a list the server sent (the newest come last).
nlohmann::json newest(ServerFieldReader& r, const nlohmann::json& section, const char* key, size_t n) {
  nlohmann::json out = nlohmann::json::array();
  const nlohmann::json* list = r.list(section, key, 100000);
  if (!list) return out;
  // The size test keeps the unsigned subtraction from wrapping. With 12 records and n = 10 copying
  // starts at index 2; entries that are no record are left out after this cut, so fewer than n can
  // come back.
  const size_t from = list->size() > n ? list->size() - n : 0;
  for (size_t i = from; i < list->size(); ++i) {
    if ((*list)[i].is_object()) {
      out.push_back((*list)[i]);
    } else {
      r.fault(key, "an entry that is no record; left out");
    }
  }
  return out;
}

}  // namespace

// life_ must exist before the first fetch, which takes a watch on it, and the kinds must be
// registered before initActProp asks classes_ for an object.
ActivityModel::ActivityModel() : SectionModel("ActivityM"), life_(std::make_unique<LifeToken>()) {
  registerActivityKinds(classes_);
}

ActivityModel::~ActivityModel() = default;

// Leaves loginActIf_ and cache_ alone, since onInit and onClear treat them differently. A waiting
// fetch callback is dropped without being run.
void ActivityModel::reset() {
  actObjArr_.clear();
  dataKeyArr_.clear();
  pending_.clear();
  inited_ = false;
  loginPending_ = false;
  fetchType_.reset();
  onFetched_ = nullptr;
  actReceivedIf_ = nlohmann::json::object();
  cBuyLFPNum_ = 0;
  groupBuyRec_.reset();
  isLottoing_ = false;
  curGold_ = 0;
  lottoLst_ = nlohmann::json::array();
  mTreeLst_ = nlohmann::json::array();
  mTreeMarker_ = true;
  encLst_.reset();
  curLottoIdx_.reset();
  lottoCount_.reset();
  heroCardPrayAckFun_ = nullptr;
  heroCardEncAckFun_ = nullptr;
  needMarker_ = needMarkerByReward_ = isPassToday_ = false;
  // Destroying the old token expires the watches that earlier fetches hold, so their replies are
  // ignored instead of filling the new state.
  life_ = std::make_unique<LifeToken>();
}

void ActivityModel::onInit(const nlohmann::json* section) {
  reset();
  loginActIf_.reset();
  // Just stored here: progress is applied once the reply to the "init" fetch has built the objects
  // it belongs to.
  if (section) loginActIf_ = *section;
}

void ActivityModel::onClear() {
  // Nothing of one account shows to the next: the cache in memory goes too
  // (the next player's is read from their own settings file).
  reset();
  loginActIf_.reset();
  cache_.reset();
}

int64_t ActivityModel::getActivityTypeByIdx(int i) const {
  if (i < 1 || i > getActTotalNum()) return 0;
  return dataKeyArr_[static_cast<size_t>(i - 1)].ActivityType;
}

// The manager keeps ownership. A rebuild moves a surviving object without changing its address but
// destroys those of dropped types, so a pointer should not be held across initActProp.
ActivityObjBase* ActivityModel::getDataObjByActivityType(int64_t type) const {
  auto it = actObjArr_.find(type);
  return it == actObjArr_.end() ? nullptr : it->second.get();
}

std::optional<nlohmann::json> ActivityModel::readCache() const {
  // The player's slot has to be selected before the key is read, because the cache lives in that
  // player's own settings.
  if (!GameDataM || !Player || !GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID())) return std::nullopt;
  auto stored = GameDataM->getDataByKey(kCacheKey);
  if (!stored) return std::nullopt;
  auto cache = checkedCache(*stored);
  if (!cache) logError("ActivityM: the stored activity table is unreadable; the whole table is asked for again");
  return cache;
}

void ActivityModel::saveCache() {
  if (!cache_ || !GameDataM || !Player) return;
  // A failure is only logged: the copy in memory still serves this session until the next fetch
  // reads the device again.
  if (!GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID()) || !GameDataM->save(kCacheKey, *cache_))
    logError("ActivityM: the activity table could not be stored; it is asked for again at the next fetch");
}

bool ActivityModel::doGetActPropFromSer(const std::string& type, std::function<void()> done) {
  if (!NetworkM) {
    logError("ActivityM: no game-server session; the activity table is not asked for");
    return false;
  }
  fetchType_ = type;
  // There is one callback slot, so a second fetch before the reply replaces the first caller's
  // callback.
  onFetched_ = std::move(done);
  // Set by "init" and not cleared by a later "fromMenu" fetch, so whichever table reply is taken
  // first applies the login section.
  if (type == kFetchInit) loginPending_ = true;
  cache_ = readCache();
  // True just for a fetch outside login that has no cached rows to fall back on.
  const bool spinner = type != kFetchInit && !cacheHasRows(cache_);
  const std::weak_ptr<void> life = life_->watch();
  // Registered before the request is sent, so the reply finds its handler. The life watch adds a
  // check that the manager has not been reset since the request.
  NetworkM->registerMsg(MsgID::msgid_P_GET_ACT_PROP_ACK,
                        guarded(alive_,
                                [this, life](int32_t, uint32_t, int32_t, MsgData& reply) {
                                  if (life.expired()) {
                                    logInfo("ActivityM: an activity table sent before the last entry is ignored");
                                    return;
                                  }
                                  onTableReply(reply);
                                }),
                        this);
  NetworkM->sendMsg(MsgID::msgid_P_GET_ACT_PROP_REQ, MsgData{{"CliVerNum", cachedVersion(cache_)}}, spinner);
  return true;
}

void ActivityModel::onTableReply(const nlohmann::json& reply) {
  ServerFieldReader r("activity table reply");
  const auto ver = r.whole(reply, "SerVerNum", INT64_MIN, INT64_MAX);
  // Returning here leaves the cache and objects as they were; the callback does not run and a
  // pending login section stays pending.
  if (ver.invalid()) {
    r.logFaults();
    logError("ActivityM: an activity table with an unreadable version is not taken");
    return;
  }
  const int64_t serVer = ver.valueOr(0);
  // With equal versions the reply's list is not looked at and the cached rows stand.
  if (serVer != cachedVersion(cache_)) {
    nlohmann::json fresh{{"CliVerNum", serVer}};
    if (const nlohmann::json* list = r.list(reply, "ActLst", kMaxTableRows)) {
      nlohmann::json rows = nlohmann::json::array();
      size_t dropped = 0;
      for (const auto& row : *list) {
        if (row.is_object()) {
          rows.push_back(row);
        } else {
          ++dropped;
        }
      }
      if (dropped) logError("ActivityM: %zu activity rows that are no record are left out of the table", dropped);
      fresh["activityprop"] = std::move(rows);
    }
    cache_ = std::move(fresh);
    saveCache();
  }
  r.logFaults();
  // Rebuilt even when the version is unchanged, because which activity is running depends on the
  // current time as well as on the rows.
  initActProp();
  if (loginPending_) {
    // Cleared first so that later table fetches do not lay the old login progress over newer
    // progress.
    loginPending_ = false;
    initActReceivedIf(loginActIf_ ? *loginActIf_ : nlohmann::json::object());
  }
  doUpdateHasMarker();
  inited_ = true;
  fetchType_.reset();
  // The callback is moved out and the slot emptied before the call, so it may start another fetch
  // whose own callback then survives. It already sees the table as initialised and no fetch type
  // set.
  if (auto done = std::move(onFetched_)) {
    onFetched_ = nullptr;
    done();
  }
}

// Works in three steps: rows are grouped by type, start and kind; one group is chosen per type;
// the resulting entries are sorted for display. One reading of the clock serves all the
// comparisons made here.
void ActivityModel::initActProp() {
  const int64_t now = activityNow();
  std::map<int64_t, std::vector<ActivityGroup>> byType;
  size_t skipped = 0, opened = 0;
  std::string firstFault;
  const nlohmann::json* rows = nullptr;
  if (cache_) {
    auto it = cache_->find("activityprop");
    if (it != cache_->end() && it->is_array()) rows = &*it;
  }
  const std::optional<int64_t> created = Player ? Player->getCTime() : std::nullopt;
  for (const nlohmann::json& stored : rows ? *rows : nlohmann::json::array()) {
    ServerFieldReader r("activity row");
    // A copy, so that the times computed for creation-day rows do not end up in cache_.
    nlohmann::json row = stored;
    if (row.is_object()) {
      const auto type = r.whole(row, "ActType", -kMaxType, kMaxType);
      if (type.present() && countsFromCreationDay(*type.value)) {
        if (!created) {
          ++skipped;
          if (firstFault.empty()) firstFault = "a creation-day row without the player's creation time";
          continue;
        }
        const int64_t after = r.whole(row, "AfterDays", 0, 36500).valueOr(0);
        const int64_t days = r.whole(row, "ActDays", 0, 36500).valueOr(0);
        // With AfterDays 2 and ActDays 3 the start is the creation day's midnight + 172800 and the
        // end is that midnight + 431999, the last second of the fifth day, counting the creation
        // day as the first.
        const int64_t start = dayStartOf(*created) + kTableDaySecs * after;
        row["StartTime"] = start;
        row["EndTime"] = start + kTableDaySecs * days - 1;
      }
    }
    auto data = readActivityRow(r, row);
    if (!data) {
      ++skipped;
      if (firstFault.empty()) firstFault = r.faults();
      continue;
    }
    // A row with unreadable optional fields is still used. Keeping just the first fault gives one
    // log line per rebuild instead of one per row.
    if (!r.clean() && firstFault.empty()) firstFault = r.faults();
    const int code = kindCode(data->ActivityKind);
    auto& groups = byType[data->ActivityType];
    // EndTime is not compared: a row with a different end still joins, and the group keeps the end
    // of the row that opened it.
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const ActivityGroup& x) { return x.prop.front().StartTime == data->StartTime && x.code == code; });
    if (g == groups.end()) {
      ActivityGroup fresh;
      fresh.type = data->ActivityType;
      fresh.start = activityStampNow(data->StartTime);
      fresh.end = activityStampNow(data->EndTime);
      fresh.code = code;
      fresh.opened = opened++;
      groups.push_back(std::move(fresh));
      // push_back may move the vector's storage, so the iterator is taken again before the row is
      // added.
      g = groups.end() - 1;
    }
    g->prop.push_back(std::move(*data));
  }
  if (skipped) {
    logError("ActivityM: %zu activity rows skipped (no record, or without ActID, Idx, StartTime or EndTime): %s",
             skipped, firstFault.c_str());
  } else if (!firstFault.empty()) {
    logError("ActivityM: activity rows with unreadable fields, read as 0 or empty: %s", firstFault.c_str());
  }

  std::map<int64_t, std::unique_ptr<ActivityObjBase>> fresh;
  std::vector<ActivityListEntry> list;
  for (auto& [type, groups] : byType) {
    for (auto& g : groups) {
      std::stable_sort(g.prop.begin(), g.prop.end(),
                       [](const ActivityDataRow& a, const ActivityDataRow& b) { return a.PropIdx < b.PropIdx; });
      // Idx becomes a gapless position from 1 and IdxDis the distance back to the server's index.
      // PropIdx 3, 4, 7 gives Idx 1, 2, 3 and IdxDis 2, 2, 4, so Idx + IdxDis restores PropIdx.
      int64_t i = 1;
      for (auto& d : g.prop) {
        d.IdxDis = d.PropIdx - i;
        d.Idx = i++;
      }
    }
    auto runs = [now](const ActivityGroup& g) { return g.start <= now && now <= g.end; };
    // Running groups come first, ranked by kind code and then by the earlier end. For groups that
    // are not running the code is ignored and the end decides.
    std::stable_sort(groups.begin(), groups.end(), [&](const ActivityGroup& a, const ActivityGroup& b) {
      const bool ra = runs(a), rb = runs(b);
      if (ra != rb) return ra;
      if (ra && a.code != b.code) return a.code < b.code;
      if (a.end != b.end) return a.end < b.end;
      // Equal groups keep a fixed order, for stable rebuilds.
      return a.prop.front().ActivityID < b.prop.front().ActivityID;
    });
    // A permanent or open-server group qualifies whatever its end.
    auto chosen = std::find_if(groups.begin(), groups.end(), [now](const ActivityGroup& g) {
      // Ended ordinary groups must be passed over, since they sort ahead of coming ones. At now =
      // 100, with ordinary groups that ended at 50 and will start at 150 and end at 200, the first
      // is skipped and the second chosen.
      return g.code == kCodePermanent || g.code == kCodeOpenServer || g.end > now;
    });
    if (chosen == groups.end()) continue;
    std::unique_ptr<ActivityObjBase> obj;
    if (auto old = actObjArr_.find(type); old != actObjArr_.end()) {
      // Reusing the object keeps pointers to it valid and gives it the new rows through setData.
      obj = std::move(old->second);
      obj->setData(std::move(chosen->prop));
    } else {
      obj = classes_.makeDataObj(type, std::move(chosen->prop));
    }
    // This test comes before pending_ is touched, so progress for a type that is not shown yet
    // keeps waiting for a later rebuild.
    if (!obj || !(obj->getIsActive() || obj->getIsReadyActive())) continue;
    if (auto p = pending_.find(type); p != pending_.end()) {
      obj->setReceivedData(std::move(p->second));
      pending_.erase(p);
    }
    const ActivityDataRow& first = *obj->firstDataObj();
    list.push_back({first.ActivityID, type, first.ShowOrder, first.StartTime});
    fresh[type] = std::move(obj);
  }
  // Replacing the whole map destroys the objects of types that were not carried over.
  actObjArr_ = std::move(fresh);

  std::stable_sort(list.begin(), list.end(), [](const ActivityListEntry& a, const ActivityListEntry& b) {
    return std::tie(a.ShowOrder, a.ActivityType) < std::tie(b.ShowOrder, b.ActivityType);
  });
  // Moves activities that have already started ahead of coming ones; being stable, it keeps the
  // ShowOrder order inside both halves.
  std::stable_partition(list.begin(), list.end(),
                        [now](const ActivityListEntry& e) { return activityStampNow(e.StartTime) <= now; });
  dataKeyArr_ = std::move(list);
}

void ActivityModel::updateOneActTypeData(const nlohmann::json& progressRow) {
  ServerFieldReader r("activity progress row");
  const auto type = progressRow.is_object() ? r.whole(progressRow, "ActType", -kMaxType, kMaxType) : Field<int64_t>{};
  if (!type.present()) {
    logError("ActivityM: a progress row without a readable ActType is dropped");
    return;
  }
  if (ActivityObjBase* obj = getDataObjByActivityType(*type.value)) {
    obj->setReceivedData(progressRow);
    return;
  }
  // Kept for the object a later table makes, so its claimed rows show claimed.
  if (pending_.size() >= kMaxProgressRows && !pending_.count(*type.value)) {
    logError("ActivityM: too many progress rows without their activity; type %lld is dropped",
             static_cast<long long>(*type.value));
    return;
  }
  // One row is kept per type, so a newer one replaces the older; that is also why a type already
  // waiting is accepted when the map is full.
  pending_[*type.value] = progressRow;
}

void ActivityModel::initActReceivedIf(const nlohmann::json& section) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  // kEmpty is static so that the reference s stays valid; a section that is no record then reads
  // as one with every field absent.
  const nlohmann::json& s = section.is_object() ? section : kEmpty;
  ServerFieldReader r("activity login section");
  if (!section.is_object()) r.fault("ActIf", "not a record; read as empty");
  const nlohmann::json* info = r.object(s, "ActInfo");
  // Without ActInfo an empty record of the same shape is stored, so readers still find the keys.
  actReceivedIf_ = info ? *info : nlohmann::json{{"PlayerID", 0}, {"Num", 0}, {"ActLst", nlohmann::json::array()}};
  if (info) {
    if (const nlohmann::json* rows = r.list(*info, "ActLst", kMaxProgressRows)) {
      for (const auto& row : *rows) updateOneActTypeData(row);
    }
  }
  cBuyLFPNum_ = r.whole(s, "CBuyLFPNum", 0, INT64_MAX).valueOr(0);
  // Set even when both fields are missing, as two zeros, so an empty groupBuyRec_ means that no
  // login section has been applied since the last reset.
  groupBuyRec_ = GroupBuyRecord{r.whole(s, "CRecPNum", 0, INT64_MAX).valueOr(0),
                                r.whole(s, "ActStartT", TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs)
                                    .valueOr(0)};
  lottoLst_ = newest(r, s, "LottoLst", kMaxLottoRecords);
  mTreeLst_ = newest(r, s, "MTreeLst", kMaxMTreeRecords);
  r.logFaults();
  // Comes last because the recount should see the progress and counts just stored.
  doUpdateHasMarker();
}

}  // namespace orv::app
