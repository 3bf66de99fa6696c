// The activity manager's red dots (one for the ordinary and recharge
// activities, one for the reward activities), the server day change of its
// data objects, the player counts of the group buy and the level fund, and
// the questions other features ask about running activities.
#include <charconv>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// Tag handed to doUpdateHasMarker at a day change; it reaches listeners as the payload's
// updateType, so they can tell this recount from an ordinary one.
constexpr const char* kPassToday = "passToday";
constexpr int kFirstRechargeType = luaDefine::ACT_First_Recharge;
constexpr int kLevelFundType = luaDefine::ACT_Level_Fund;
constexpr int kShareType = luaDefine::ACT_Share_LvlFund;

// Reads the leading decimal digits, so "08" gives 8. Text that does not start with a number, or is
// empty, leaves v at 0.
int actClockPart(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Seconds since the start of the stamp's calendar day in the server's zone,
// the frame of the clock's own seconds of today.
int64_t actServerTimeOfDay(int64_t stamp) {
  // Without the clock the day is cut at multiples of 86400 seconds. The second modulo brings
  // negative stamps into range: -1 becomes 86399, not -1.
  if (!TimeEventM) return ((stamp % 86400) + 86400) % 86400;
  // 08:30:15 gives 28800 + 1800 + 15 = 30615.
  return actClockPart(TimeEventM->getHourByTimes(stamp)) * 3600LL + actClockPart(TimeEventM->getMinByTimes(stamp)) * 60LL +
         actClockPart(TimeEventM->getSecByTimes(stamp));
}

// The recount listeners' keys: one per event, so a second call adds nothing.
std::string actListenerKey(std::string_view event) { return "ActivityM.recount." + std::string(event); }

}  // namespace

// checkHasRechargeActivity asks this set. It does not steer the red dots: a type listed here still
// lights the ordinary one.
bool ActivityModel::inRechargeSet(int64_t type) {
  switch (type) {
    case 4: case 23: case 34: case 47: case 48: case 49: case 60: return true;
    default: return false;
  }
}

bool ActivityModel::inDiscountSet(int64_t type) {
  switch (type) {
    case 50: case 51: case 52: case 59: return true;
    default: return false;
  }
}

// Types 27 to 33, both ends included. The range splits the recount's two dots and also selects the
// objects checkHasRewardAct looks at, so widening it changes both.
bool ActivityModel::inRewardSet(int64_t type) { return type >= 27 && type <= 33; }

// Runs one pass over the data objects and folds their answers into two flags, which are stored and
// then posted. The event goes out even when neither flag changed.
void ActivityModel::doUpdateHasMarker(std::optional<std::string> updateType) {
  ++markerUpdates_;
  bool ordinary = false, reward = false;
  ActivityObjBase* fund = getDataObjByActivityType(kLevelFundType);
  for (auto& [type, obj] : actObjArr_) {
    // The day change comes before the object's check, so the check already sees the new day's
    // counters.
    if (isPassToday_) obj->passToday();
    // Called for each object, even where the answer is dropped below, because a check may also
    // refresh the object: the money tree's reads its counters from the progress row and returns
    // false.
    bool c = obj->checkCanReceived();
    // The share counts as part of the fund: its own check runs, the fund's result counts.
    if (type == kShareType && fund) c = fund->checkCanReceived();
    // The first recharge lights neither dot. Any other type that can be collected raises exactly
    // one: type 30 the reward dot, type 50 the ordinary one.
    if (c && type != kFirstRechargeType) (inRewardSet(type) ? reward : ordinary) = true;
  }
  // A fund bought before its share was active: the share opens now, its
  // rows get their states at once; this recount's dots stay.
  auto* fundObj = dynamic_cast<ActivityObjLevelFund*>(fund);
  // The cast gives null both for a missing entry and for an object of another class, so the
  // condition below covers both.
  auto* share = dynamic_cast<ActivityObjLevelFundShare*>(getDataObjByActivityType(kShareType));
  if (fundObj && share && !share->getActive() && fundObj->getHasBuyFund()) {
    share->setActive(true);
    share->checkCanReceived();
  }
  // Cleared only after the loop, so one day change reaches each object once and the next recount
  // does not repeat it.
  isPassToday_ = false;
  needMarker_ = ordinary;
  needMarkerByReward_ = reward;
  // The stored flags are already up to date here; without the notification centre only the event
  // is left out.
  if (!ObjNotificationM) return;
  EventData payload{{"needMarker", ordinary}, {"needMarkerByReward", reward}};
  if (updateType) payload["updateType"] = *updateType;
  ObjNotificationM->postEvent(ACTIVITY_MARKER_UPDATE, std::move(payload));
}

void ActivityModel::addUpdateEvent() {
  if (!ObjNotificationM) return;
  // The listeners capture this, so they check the weak watch first and do nothing once the manager
  // is gone.
  const std::weak_ptr<void> alive = alive_.watch();
  auto recount = [this, alive](EventData*) {
    if (!alive.expired()) doUpdateHasMarker();
  };
  for (std::string_view event : {PLAYER_LEVEL_UP, INSTANCE_UPDATA, HERO_ATTR_CLOSE, HERO_UP_STAR_COLOR,
                                 ARENA_HTRANK_CHANGE, HERO_GET_NEWHERO, TOWER_HBOXNUM_UPDATE})
    ObjNotificationM->addEventListener(event, recount, ListenerKey(actListenerKey(event)));
  // Only a VIP rise counts among the player's updates.
  ObjNotificationM->addEventListener(
      PLAYER_DATA_UPDATE,
      [this, alive](EventData* p) {
        // The event counts only with a vipLvl field and a positive addedNum: {vipLvl: 5, addedNum:
        // 1} recounts, while an addedNum of 0, a missing one or one that is no number does not.
        if (alive.expired() || !p || !p->is_object() || !p->contains("vipLvl")) return;
        auto added = p->find("addedNum");
        if (added != p->end() && added->is_number() && added->get<double>() > 0) doUpdateHasMarker();
      },
      ListenerKey(actListenerKey(PLAYER_DATA_UPDATE)));
}

// Raises the day-change flag, then recounts after a new fetch of the activity table. The flag
// stays up while the fetch runs, so a recount from another event in the meantime already carries
// out the day change, and the fetch's callback then recounts without it.
void ActivityModel::onPassToday() {
  isPassToday_ = true;
  if (inited_) {
    const std::weak_ptr<void> alive = alive_.watch();
    if (doGetActPropFromSer(kFetchFromMenu, [this, alive] {
          if (!alive.expired()) doUpdateHasMarker(std::string(kPassToday));
        }))
      return;
  }
  // Reached before the manager is initialised, or when doGetActPropFromSer returns false; then no
  // callback is waited for and the recount runs at once on the present data.
  doUpdateHasMarker(std::string(kPassToday));
}

// The number is stored first, so the checks run by the recount already see it.
void ActivityModel::setCBuyLFPNum(int64_t n) {
  cBuyLFPNum_ = n;
  doUpdateHasMarker();
}

void ActivityModel::setRecPNum(int64_t n, int64_t startTime) {
  groupBuyRec_ = GroupBuyRecord{n, startTime};
  doUpdateHasMarker();
}

// Not a plain getter: it creates a missing record and replaces one that belongs to another start
// time. A count of 120 stored for start 1000 becomes {0, 2000} once the first row starts at 2000,
// and 0 is returned. Without an object or a row the stored start is compared with itself and the
// count stands.
int64_t ActivityModel::getRecPNum() {
  if (!groupBuyRec_) groupBuyRec_ = GroupBuyRecord{0, 0};
  int64_t t = groupBuyRec_->ActStartT;
  if (ActivityObjBase* obj = getDataObjByActivityType(luaDefine::ACT_Groupbuy_AllPeople))
    if (const ActivityDataRow* first = obj->firstDataObj()) t = first->StartTime;
  if (t != groupBuyRec_->ActStartT) groupBuyRec_ = GroupBuyRecord{0, t};  // a count of an earlier run
  return groupBuyRec_->RecPNum;
}

bool ActivityModel::checkActIsActiveByActType(int64_t type) const {
  const ActivityObjBase* obj = getDataObjByActivityType(type);
  return obj && obj->getIsActive();
}

// Goes through the listed keys and asks only whether something is left to collect; whether the
// activity is running is not tested, unlike in the discount query.
bool ActivityModel::checkHasRechargeActivity() const {
  for (const auto& e : dataKeyArr_) {
    const ActivityObjBase* obj = getDataObjByActivityType(e.ActivityType);
    if (inRechargeSet(e.ActivityType) && obj && !obj->checkActivityHasAllReceived()) return true;
  }
  return false;
}

bool ActivityModel::checkHasDiscountActivity() const {
  for (const auto& e : dataKeyArr_) {
    const ActivityObjBase* obj = getDataObjByActivityType(e.ActivityType);
    if (inDiscountSet(e.ActivityType) && obj && !obj->checkActivityHasAllReceived() && obj->getIsActive()) return true;
  }
  return false;
}

// Walks the data objects instead of the listed keys, and also accepts an activity that is ready
// but not yet active.
bool ActivityModel::checkHasRewardAct() const {
  for (const auto& [type, obj] : actObjArr_)
    if (inRewardSet(type) && (obj->getIsActive() || obj->getIsReadyActive()) && !obj->checkActivityHasAllReceived())
      return true;
  return false;
}

bool ActivityModel::checkNormalInsDoubleIsActive() const {
  return checkActIsActiveByActType(luaDefine::ACT_NormalIns_Goods_Double) ||
         checkActIsActiveByActType(luaDefine::ACT_NIns_Goods_Double_CR);
}

bool ActivityModel::checkHeroInsDoubleIsActive() const {
  return checkActIsActiveByActType(luaDefine::ACT_HeroIns_Goods_Double);
}

// The flag needs a running activity whose first row shows an icon with the ID ERK_Hero. The object
// is returned even when the flag is false, and it may be null.
std::pair<bool, ActivityObjBase*> ActivityModel::checkLeiJiRechargeIsActive() const {
  ActivityObjBase* obj = getDataObjByActivityType(luaDefine::ACT_LeiJi_Recharge);
  bool on = false;
  if (obj && obj->getIsActive())
    if (const ActivityDataRow* first = obj->firstDataObj(); first && first->IconShow) {
      auto id = first->IconShow->find("ID");
      on = id != first->IconShow->end() && id->is_number() && id->get<double>() == ERK_Hero;
    }
  return {on, obj};
}

std::pair<bool, ActivityObjBase*> ActivityModel::checkHeroCardIsActive() const {
  return {checkActIsActiveByActType(luaDefine::ACT_Extract_Hero), getDataObjByActivityType(luaDefine::ACT_Extract_Hero)};
}

std::pair<bool, ActivityObjBase*> ActivityModel::checkMoneytreeIsActive() const {
  return {checkActIsActiveByActType(luaDefine::ACT_Money_Tree), getDataObjByActivityType(luaDefine::ACT_Money_Tree)};
}

// The second value is the number of seconds left of the double time. An inactive activity, or a
// moment outside all windows, gives {false, 0}.
std::pair<bool, int64_t> ActivityModel::checkEscortDoubleIsActive() const {
  const ActivityObjBase* obj = getDataObjByActivityType(luaDefine::ACT_Escort_Double);
  if (!obj || !obj->getIsActive()) return {false, 0};
  const ActivityDataRow* first = obj->firstDataObj();
  struct Window {
    int64_t begin, end;
  };
  std::vector<Window> windows;
  if (first) {
    const auto& et = first->ET;
    if (et[0][0] != 0 && et[0][1] != 0) windows.push_back({0, et[0][1] - et[0][0]});
    // A pair with a 0 at either end is no window. Only the time of day of these stamps is kept, so
    // the window returns on each day the activity runs.
    for (size_t w = 1; w < 3; ++w)
      if (et[w][0] != 0 && et[w][1] != 0) windows.push_back({actServerTimeOfDay(et[w][0]), actServerTimeOfDay(et[w][1])});
  }
  // With no window set, the double time lasts as long as the activity. If there is no end time
  // either, now stands in for it and no time is left to show.
  if (windows.empty()) {
    const int64_t end = obj->getActEndTimeSeconds() ? activityStampNow(*obj->getActEndTimeSeconds()) : activityNow();
    return {true, end - activityNow()};
  }
  const int64_t s = TimeEventM ? TimeEventM->getTodayPassSecs() : 0;
  // Both ends belong to the window and the first match wins: for 43200 to 50400 at second 45000
  // the answer is {true, 5400}.
  for (const Window& w : windows)
    if (w.begin <= s && s <= w.end) return {true, w.end - s};
  return {false, 0};
}

// Shared by the two discount queries below. An empty second value goes with false, so callers test
// the flag before using the number.
std::pair<bool, std::optional<double>> ActivityModel::dcntOf(int64_t type) const {
  const ActivityObjBase* obj = getDataObjByActivityType(type);
  if (!obj || !obj->getIsActive()) return {false, std::nullopt};
  return {true, obj->getDcnt()};
}

std::pair<bool, std::optional<double>> ActivityModel::checkDmdTenDcntIsActive() const {
  return dcntOf(luaDefine::ACT_DmdTenCNum_Dcnt);
}

std::pair<bool, std::optional<double>> ActivityModel::checkBlackShopDcntIsActive() const {
  return dcntOf(luaDefine::ACT_BlackShop_Dcnt);
}

// Taken from the current time, so two shuffles seeded at the same clock value get the same seed.
uint64_t ActivityModel::shuffleSeed() { return static_cast<uint64_t>(activityNow()); }

}  // namespace orv::app
