/*
 * Mirrors the player's union as JSON records and reads single fields on demand, so a missing or
 * unreadable field shows up as an empty optional or a default at the moment of reading. A member's
 * data can sit in three places at once: SelfMemIf and InMemLst inside the union record, and the
 * separate list for show. Job changes and departures therefore touch several of them, and most
 * lookups go by BaseIf.PlayerID. Several setters post a marker event so that listeners read the
 * state again. The vote logic rests on the chairman's online flag and last login, which have to be
 * set before it is asked.
 */
#include "app/models/union/UnionM.h"

#include <algorithm>
#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/UnionEvents.h"
#include "app/models/ChatScheduler.h"
#include "app/models/SectionModel.h"
#include "app/models/friend/FriendM.h"
#include "app/props/unionbaseprop.h"
#include "app/props/unionlistprops.h"
#include "app/props/unionprogressprops.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using nlohmann::json;

// The first instance id is defined in two headers; the build stops as soon as they differ.
static_assert(props::kUnionInsStartId == luaDefine::UNION_INS_START_ID);

// Player and union ids, times and counts: whole numbers a double holds exactly.
constexpr int64_t kMaxWhole = (int64_t{1} << 53) - 1;

// Answers nothing for a record that is no object, a missing key, or a value intValue does not
// accept within the bounds. Callers compare the optional directly with a number, and an empty one
// equals no number, so unreadable fields never match an id or a job.
std::optional<int64_t> wholeAt(const json& record, std::string_view key) {
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(key);
  if (it == record.end()) return std::nullopt;
  return platform::intValue(*it, -kMaxWhole, kMaxWhole);
}

// The player id of a member entry or a member-city entry: BaseIf.PlayerID.
std::optional<int64_t> basePlayerId(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto it = entry.find("BaseIf");
  if (it == entry.end()) return std::nullopt;
  return wholeAt(*it, "PlayerID");
}

}  // namespace

// network_ gets the model while the members declared after it are not yet constructed, so its
// constructor may keep the reference but must not read those members.
UnionModel::UnionModel() : SectionModel("UnionM"), network_(*this) {}

void UnionModel::post(std::string_view event) const {
  if (ObjNotificationM) ObjNotificationM->postEvent(event);
}

// ---- membership ----

void UnionModel::setPerIf(const json& record) {
  if (record.is_object()) {
    perUnionIf_ = record;
    // A record without HirePLst leaves the present hires alone; only a present key replaces them.
    if (const auto it = record.find("HirePLst"); it != record.end()) setPerHierPlst(*it);
    if (const auto it = record.find("InsLst"); it != record.end()) takeChapterRecords(*it, false);
  } else {
    // Null is the regular way to say "no membership" and passes silently; other non-records end
    // the same way but are logged.
    if (!record.is_null()) logError("UnionM: a membership record that is not a record is taken as no membership");
    perUnionIf_.reset();
  }
  post(UNION_CHECK_MARKER);
}

std::optional<int64_t> UnionModel::perField(std::string_view key) const {
  return perUnionIf_ ? wholeAt(*perUnionIf_, key) : std::nullopt;
}

void UnionModel::setPerField(std::string_view key, int64_t v) {
  // Without a membership record the write is dropped, so a late update cannot create a partial
  // record that looks like a membership.
  if (perUnionIf_) (*perUnionIf_)[std::string(key)] = v;
}

int64_t UnionModel::getPerUnionID() const { return perField("UnionID").value_or(0); }

// The day's counter is not zeroed at midnight but masked on reading: CurPlive 50 with a LastLiveT
// of yesterday answers 0. Whoever writes CurPlive must therefore keep LastLiveT current too.
int64_t UnionModel::getPerPlive() const {
  const auto last = perField("LastLiveT");
  if (!last || !TimeEventM || !TimeEventM->isToday(*last)) return 0;
  return perField("CurPlive").value_or(0);
}

void UnionModel::setLastConT(int64_t t) {
  setPerField("LastConT", t);
  post(UNION_CHECK_MARKER);
}

int64_t UnionModel::getJoinUnionFreezingTimeNums() const {
  const auto quit = perField("LastQUT");
  if (!quit || !TimeEventM) return 0;
  // The quit time is shifted by getServTZTimes before it is compared with getTimes. With a
  // FreezingTime of 86400 and a quit 3600 seconds ago the answer is 82800; after 90000 seconds it
  // is -3600, meaning no wait.
  const int64_t since = satSub(TimeEventM->getTimes(), TimeEventM->getServTZTimes(*quit));
  return satSub(int64_t{getFreezingTime()}, since);
}

// ---- union record ----

std::optional<int64_t> UnionModel::unionField(std::string_view key) const {
  return unionIf_ ? wholeAt(*unionIf_, key) : std::nullopt;
}

std::optional<std::string> UnionModel::unionText(std::string_view key) const {
  if (!unionIf_) return std::nullopt;
  const auto it = unionIf_->find(key);
  return it == unionIf_->end() ? std::nullopt : platform::stringValue(*it);
}

void UnionModel::setUnionIf(const json& record) {
  if (!record.is_object()) {
    if (!record.is_null()) logError("UnionM: a union record that is not a record is taken as no union");
    // rpFlag_ keeps its value here, yet getRPFlag answers 0 from now on, because no job can be
    // read without a union record.
    unionIf_.reset();
    return;
  }
  if (const auto it = record.find("RPFlag"); it != record.end()) {
    if (const auto flag = platform::intValue(*it, -kMaxWhole, kMaxWhole)) setRPFlag(*flag);
    else logError("UnionM: the union record's RPFlag is not a whole number; the flag stays");
  }
  unionIf_ = record;
  // The cut works on the stored copy, since inMemLst points into unionIf_; it has to follow the
  // assignment above.
  if (json* list = inMemLst(); list && list->size() > kMaxMembers) {
    logError("UnionM: the union city lists %zu members; the first %zu are kept", list->size(), kMaxMembers);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(kMaxMembers), list->end());
  }
  if (const auto ins = record.find("InsIf"); ins != record.end() && ins->is_object())
    if (const auto it = ins->find("InsLst"); it != ins->end()) takeChapterRecords(*it, true);
}

// Hands out a copy, so a change to it reaches the union record only when it is written back, as
// setOneMemJob does.
json UnionModel::getSelfMemIf() const {
  if (!unionIf_) return json::object();
  const auto it = unionIf_->find("SelfMemIf");
  return it != unionIf_->end() && it->is_object() ? *it : json::object();
}

void UnionModel::setSelfMemIf(const json& rec) {
  if (unionIf_ && rec.is_object()) (*unionIf_)["SelfMemIf"] = rec;
}

std::string UnionModel::getUnionName() const {
  auto name = unionText("UnionName");
  return name && !name->empty() ? *name : std::string("empty");
}

// A getter that also writes. With a stored ActStartT of 1000 and a sum of 300, a running activity
// that began at 2000 sets the sum to 0 and the start to 2000; one that began at 1000 keeps the
// 300.
UnionModel::GroupBuyGold UnionModel::getLJRecGold() {
  if (!unionIf_) return {};
  const auto stored = unionField("ActStartT");
  // Without the callback, or while it reports no running activity, the stored start stands and the
  // sum is kept.
  std::optional<int64_t> start = stored;
  if (groupBuyStartTime)
    if (const auto running = groupBuyStartTime()) start = running;
  if (start != stored) {
    (*unionIf_)["LJRecGold"] = 0;
    if (start) (*unionIf_)["ActStartT"] = *start;
    else unionIf_->erase("ActStartT");
  }
  return {unionField("LJRecGold").value_or(0), unionField("ActStartT")};
}

void UnionModel::setLJRecGold(int64_t gold, int64_t startT) {
  if (!unionIf_) return;
  (*unionIf_)["LJRecGold"] = gold;
  (*unionIf_)["ActStartT"] = startT;
}

std::optional<int64_t> UnionModel::selfJob() const { return wholeAt(getSelfMemIf(), "Job"); }

// The flag is stored whatever the player's job and filtered only here, so a promotion reveals a
// flag that arrived earlier.
int64_t UnionModel::getRPFlag() const {
  const auto job = selfJob();
  if (job == luaDefine::UNION_JOB_CHAIRMAN || job == luaDefine::UNION_JOB_VICE_CHAIRMAN) return rpFlag_.value_or(0);
  return 0;
}

void UnionModel::setRPFlag(int64_t n) {
  rpFlag_ = n;
  post(UNION_RPFLAG_MARKER);
  post(UNION_CHECK_MARKER);
}

// ---- members and jobs ----

json* UnionModel::inMemLst() {
  if (!unionIf_) return nullptr;
  const auto it = unionIf_->find("InMemLst");
  return it != unionIf_->end() && it->is_array() ? &*it : nullptr;
}

void UnionModel::setMemLst(const json& list) {
  memLstForShow_.clear();
  // Set even when the list turns out to be null or malformed: it marks that a list was taken,
  // which removeOneMemIf asks for.
  hasMemLst_ = true;
  if (!list.is_array()) {
    if (!list.is_null()) logError("UnionM: a member list that is not a list leaves the list empty");
    return;
  }
  size_t skipped = 0;
  for (const auto& entry : list) {
    const auto id = basePlayerId(entry);
    // A repeated player id overwrites the earlier entry while there is room; once the map is full,
    // every further entry is skipped, repeated or not.
    if (!id || memLstForShow_.size() >= kMaxMembers) {
      ++skipped;
      continue;
    }
    memLstForShow_[*id] = entry;
    if (friendM) {
      // A missing or unreadable OnlineF counts as offline.
      const auto online = wholeAt(entry, "OnlineF");
      friendM->setFriendOnline(*id, online == 1);
    }
  }
  if (skipped) logError("UnionM: %zu member entries without a readable player id, or beyond %zu, left out", skipped, kMaxMembers);
}

const json* UnionModel::getMemLstOneInfoByPlayerID(int64_t id) const {
  const auto it = memLstForShow_.find(id);
  return it == memLstForShow_.end() ? nullptr : &it->second;
}

int64_t UnionModel::getMemLstOneLastLoginTByPlayerID(int64_t id) const {
  const json* m = getMemLstOneInfoByPlayerID(id);
  // The check must come first: operator[] on a const json does not insert a missing key, and using
  // it on one is undefined.
  if (!m || !m->contains("MemIf")) return 0;
  return wholeAt((*m)["MemIf"], "LastLoginT").value_or(0);
}

int UnionModel::getMemViceChairmanNum() const {
  int n = 0;
  for (const auto& [id, m] : memLstForShow_)
    if (m.contains("MemIf") && wholeAt(m["MemIf"], "Job") == luaDefine::UNION_JOB_VICE_CHAIRMAN) ++n;
  return n;
}

// Updates a member already in the list for show but never adds one. The job is also copied to the
// member's city entry so that both lists agree.
void UnionModel::setOneMemIf(int64_t id, const json& memIf) {
  if (!memIf.is_object()) return;
  if (auto it = memLstForShow_.find(id); it != memLstForShow_.end()) it->second["MemIf"] = memIf;
  const auto jobIt = memIf.find("Job");
  if (json* city = inMemLst(); city && jobIt != memIf.end())
    for (auto& e : *city)
      if (basePlayerId(e) == id) e["Job"] = *jobIt;
}

void UnionModel::removeOneMemIf(int64_t id) {
  // MemNum drops only when an entry was really erased, so a repeated notice for the same player is
  // not counted twice. The city entry is removed in any case.
  if (hasMemLst_ && memLstForShow_.erase(id)) {
    if (const auto n = getMemNum()) setMemNum(std::max<int64_t>(0, *n - 1));
  }
  onMemExitUnionCity(id);
}

void UnionModel::setOneMemJob(int64_t id, int64_t job) {
  if (unionIf_) {
    json self = getSelfMemIf();
    // The own record carries its player id as PID, not under BaseIf. Without an own record the
    // copy is an empty object, matches no id, and nothing is created.
    if (wholeAt(self, "PID") == id) {
      self["Job"] = job;
      (*unionIf_)["SelfMemIf"] = self;
    }
  }
  if (json* city = inMemLst())
    for (auto& e : *city)
      if (basePlayerId(e) == id) e["Job"] = job;
  if (auto it = memLstForShow_.find(id); it != memLstForShow_.end() && it->second.contains("MemIf") &&
                                         it->second["MemIf"].is_object())
    it->second["MemIf"]["Job"] = job;
}

// Replaces the entry of a player already in the city and appends a new one. The limit applies to
// appending only, so known members are still refreshed in a full city.
void UnionModel::onMemEnterUnionCity(const json& list) {
  json* city = inMemLst();
  if (!city || !list.is_array()) return;
  for (const auto& entry : list) {
    const auto id = basePlayerId(entry);
    if (!id) continue;
    auto it = std::find_if(city->begin(), city->end(), [&](const json& e) { return basePlayerId(e) == id; });
    if (it != city->end()) *it = entry;
    else if (city->size() < kMaxMembers) city->push_back(entry);
  }
}

void UnionModel::onMemExitUnionCity(int64_t id) {
  json* city = inMemLst();
  if (!city) return;
  auto it = std::find_if(city->begin(), city->end(), [&](const json& e) { return basePlayerId(e) == id; });
  if (it != city->end()) city->erase(it);
}

// Removes every city entry of the player, where onMemExitUnionCity takes out just the first.
// MemNum is not touched here.
void UnionModel::onPlayerBeKickout(int64_t id) {
  if (json* city = inMemLst())
    city->erase(std::remove_if(city->begin(), city->end(), [&](const json& e) { return basePlayerId(e) == id; }),
                city->end());
  memLstForShow_.erase(id);
}

bool UnionModel::getIsChairman() const { return unionIf_ && selfJob() == luaDefine::UNION_JOB_CHAIRMAN; }
bool UnionModel::getIsViceChairman() const { return unionIf_ && selfJob() == luaDefine::UNION_JOB_VICE_CHAIRMAN; }

// ---- impeachment vote ----

void UnionModel::checkIsOpenVote() {
  if (getPerUnionID() == 0 || !chairmanLastLoginT_ || !TimeEventM) return;
  const int64_t away = satSub(TimeEventM->getTimes(), TimeEventM->getServTZTimes(*chairmanLastLoginT_));
  // This only ever asks to open the vote. An absence exactly as long as the limit is enough, but
  // setIsOpenCompete still stores false while the chairman is flagged online.
  if (away >= getChaCanOfflineT()) setIsOpenCompete(true);
}

void UnionModel::setIsOpenCompete(bool open) {
  // An online flag that was never set does not count as online, so set the flag before calling
  // this.
  openCompeteFlag_ = chairmanOnlineFlag_ == 1 ? false : open;
  post(UNION_CHECK_MARKER);
  post(UNION_RPFLAG_MARKER);
}

std::optional<int64_t> UnionModel::getVoteEndTime() const {
  if (!chairmanLastLoginT_ || !TimeEventM) return std::nullopt;
  const int64_t period = getVoteTime();
  // Also keeps a zero period out of the division below.
  if (period <= 0) return std::nullopt;
  // Periods follow one another from the moment the chairman's allowed absence runs out. With that
  // base at 1000, a period of 100 and the time now 1250, n is 2 and the end is 1300; at exactly
  // 1200 the end is already 1300.
  const int64_t base = satAdd(TimeEventM->getServTZTimes(*chairmanLastLoginT_), int64_t{getChaCanOfflineT()});
  const int64_t since = satSub(TimeEventM->getTimes(), base);
  // Rounded down toward minus infinity.
  int64_t n = since / period;
  // Integer division truncates toward zero, so negative remainders need the step down: at 950 in
  // the example above, -50 / 100 gives 0, n becomes -1, and the end is 1000, the base itself.
  if (since % period != 0 && since < 0) --n;
  return satAdd(base, satMul(satAdd(n, 1), period));
}

// ---- log ----

void UnionModel::addUnionLog(const json& entry) {
  // The sort below dereferences OPTime of each entry unchecked, so nothing without a readable one
  // may enter the list.
  if (!wholeAt(entry, "OPTime")) {
    logError("UnionM: a union log entry without a readable OPTime is left out");
    return;
  }
  logLst_.push_back(entry);
  // Stable, so entries of equal OPTime keep their order of arrival. In a full list, a new entry
  // older than all others is the one dropped.
  std::stable_sort(logLst_.begin(), logLst_.end(),
                   [](const json& a, const json& b) { return *wholeAt(a, "OPTime") < *wholeAt(b, "OPTime"); });
  while (logLst_.size() > static_cast<size_t>(luaDefine::MAX_UNION_LOG_NUM)) logLst_.erase(logLst_.begin());
}

const props::UnionLogRow* UnionModel::getLogByType(int type) const { return props::unionlogprop().getProp(type); }

// ---- constants and table rows ----

int UnionModel::getCreateUnionCostGold() const { return props::unionbaseprop().getProp().CreateUnionCostGold; }
int UnionModel::getChangeUNCostGold() const { return props::unionbaseprop().getProp().ChUNameCostGold; }
int UnionModel::getMaxViceChairmanNum() const { return props::unionbaseprop().getProp().MaxViceChairmanNum; }
int UnionModel::getChangeLogoCost() const { return props::unionbaseprop().getProp().ChgLogoCostLiveness; }
int UnionModel::getFreezingTime() const { return props::unionbaseprop().getProp().FreezingTime; }
int UnionModel::getDemotionFreezingTime() const { return props::unionbaseprop().getProp().DemotionFreezingTime; }
int UnionModel::getChaCanOfflineT() const { return props::unionbaseprop().getProp().ChaCanOfflineT; }
int UnionModel::getVoteTime() const { return props::unionbaseprop().getProp().VoteTime; }

int UnionModel::getMaxMemberNum(int level) const {
  const auto n = props::unionbaseprop().maxMemberNum(level);
  // The table value is rounded to the nearest whole number; a level without a value answers 0.
  return n ? static_cast<int>(std::lround(*n)) : 0;
}

std::optional<int> UnionModel::getNextLvlNeedExp(int level) const {
  // Guards level + 1 against overflow. The row of the next level holds the need, so level 3 reads
  // row 4, and a level with no row after it answers nothing.
  if (level >= INT32_MAX) return std::nullopt;
  const auto* row = props::unionupgradeprop().getProp(level + 1);
  return row ? std::optional<int>(row->NeedExp) : std::nullopt;
}

std::vector<const props::UnionIconRow*> UnionModel::getUnionLogoLst() const {
  std::vector<const props::UnionIconRow*> out;
  // The pointers refer to the table's own rows and are only as durable as those rows.
  for (const auto& r : props::unioniconprop().rows()) out.push_back(&r);
  std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->IconID < b->IconID; });
  return out;
}

const props::UnionIconRow* UnionModel::getUnionLogoDatByID(int id) const { return props::unioniconprop().getProp(id); }

const props::UnionContributeRow* UnionModel::getContributePropByType(int type) const {
  return props::unioncontributeprop().getProp(type);
}

// ---- lifecycle ----

void UnionModel::clearUnionData(std::string_view reason) {
  allMcryIf_.clear();
  selfMcryIf_.clear();
  chapterInsData_.clear();
  priChapters_.clear();
  pubChapters_.clear();
  if (ChatScheduler) ChatScheduler->onLeaveUnion(reason);
}

void UnionModel::onClear() {
  // Both records go before clearUnionData, so getPerUnionID already answers 0 when the chat is
  // told of the leaving.
  perUnionIf_.reset();
  unionIf_.reset();
  unionRecord_ = nlohmann::json::array();
  battleChapterID_.reset();
  clearUnionData("clear");
  // Nothing of the account outlives the logout: readiness, members, vote,
  // log, hires and the cached hero records go too.
  isInited_ = kInitedNo;
  // The fields are reset directly, not through their setters, so no marker events are posted
  // during logout. groupBuyStartTime stays, being a callback installed from outside and no account
  // data.
  rpFlag_.reset();
  memLstForShow_.clear();
  hasMemLst_ = false;
  chairmanOnlineFlag_.reset();
  chairmanLastLoginT_.reset();
  openCompeteFlag_.reset();
  isVoted_ = false;
  voteID_.reset();
  logLst_.clear();
  curLogIdx_ = 0;
  hires_.clear();
  oneMcryMoreInfoLst_.clear();
}

void UnionModel::onPassToday() {
  // The default null argument empties the hires. CurPlive needs no reset here because getPerPlive
  // checks the day itself.
  setPerHierPlst();
  post(UNION_CHECK_MARKER);
}

}  // namespace orv::app
