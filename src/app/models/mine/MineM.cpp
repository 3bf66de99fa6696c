/*
 * Holds the player's side of mining: own mines with their heroes and formations, the current rob,
 * assist invitations and the energy that robbing uses. A server block enters through takeBlock,
 * which rebuilds mines, rob and energy and sets filled_; from then on checkMineTime, called once a
 * second, ends invitations, flags finished mines and adds energy. The rob getters search the
 * stored JSON by selectedSlot_, so the slot and the rob or viewed record must be set before they
 * are called. Times stay in server seconds and are converted to the wall clock just for
 * comparison. resetAll returns everything to the empty state between accounts.
 */
#include "app/models/mine/MineM.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineRecords.h"
#include "app/network/MsgID.h"
#include "app/props/minebaseprop.h"
#include "app/props/minetimetypeprop.h"
#include "app/props/vipnumprop.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;

// The VIP function of the number of mines a player may hold.
constexpr int kMineVipFunc = 29;

// Without the time service now is 0 and mineWall hands the server time back unchanged, so a mine
// with a positive end time counts as running.
int64_t mineNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }
// A server time on the server's wall clock (what "now" is compared with).
int64_t mineWall(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }
// Without the time service nothing counts as today, so takeBlock reads the day's counts as 0.
bool mineToday(std::optional<int64_t> serverSecs) { return TimeEventM && TimeEventM->isToday(serverSecs); }

void postMine(std::string_view name, EventData payload = EventData()) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name, std::move(payload));
}

// The fallback covers a non-record, a missing key and a value that does not read as a whole number
// alike. Searches by id pass -1, so that a missing id is not taken for a real id 0.
int64_t mineWhole(const Json& rec, std::string_view key, int64_t fallback = 0) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  if (it == rec.end()) return fallback;
  return platform::intValue(*it).value_or(fallback);
}

// Keeps "not there" apart from 0, which mineWhole with its default cannot.
std::optional<int64_t> mineOptWhole(const Json& rec, std::string_view key) {
  if (!rec.is_object()) return std::nullopt;
  auto it = rec.find(key);
  if (it == rec.end()) return std::nullopt;
  return platform::intValue(*it);
}

// A single lasting null lets mineChild return a reference even when there is nothing to refer to.
const Json& mineNull() {
  static const Json kNull;
  return kNull;
}

// Lookups can be chained through missing levels, since a null parent gives null again. The result
// refers into rec, so rec must outlive it.
const Json& mineChild(const Json& rec, std::string_view key) {
  if (!rec.is_object()) return mineNull();
  auto it = rec.find(key);
  return it == rec.end() ? mineNull() : *it;
}

// Position (from 1) in a hero list of the hero with that id.
std::optional<int> minePositionOf(const Json& heroes, std::optional<int64_t> heroId) {
  // The position counts entries without a readable HeroID too, so it matches the index in the list
  // plus 1.
  if (!heroId || !heroes.is_array()) return std::nullopt;
  int at = 0;
  for (const Json& h : heroes) {
    ++at;
    if (mineWhole(h, "HeroID", -1) == *heroId) return at;
  }
  return std::nullopt;
}

}  // namespace

// ---- lifecycle ----

void MineModel::onInit(const Json* section) {
  // Without a section the model stays as it is, and filled_ is not set.
  if (!section) return;
  takeBlock(*section);
}

// Replaces mines, rob and energy as a whole. The line-up being edited, the invitations and
// mineReHeroLst_ are not part of the block and survive it.
void MineModel::takeBlock(const Json& block) {
  ServerFieldReader r("mine block");
  if (!block.is_object()) r.fault("MineIf", "not a record; read as empty");
  const Json rob = mine::readRobRecord(block, r);
  const props::MineBaseRow& prop = props::minebaseprop().getProp();

  // 1. The plain fields.
  data_ = rob;
  reHeoNum_ = r.whole(rob, "ReHeroNum", 0, mine::kMaxOwnMines).valueOr(0);
  if (const Json* offers = r.list(rob, "ReHeoLst", mine::kMaxOwnMines)) reHeoLst_ = *offers;
  else reHeoLst_.reset();
  energy_ = r.whole(rob, "Energy", 0, 1000000).valueOr(0);
  lstRefreT_ = r.whole(rob, "LstRefreT", 0, mine::kLatestSecs).valueOr(0);
  // Any due time from an earlier setEnergyState is dropped; 0 means that none is known.
  nercd_ = 0;
  startBtT_ = mineWhole(rob, "StartBtT");
  // 2. The day's counts.
  auto lstBuy = r.whole(rob, "LstBuyET", 0, mine::kLatestSecs);
  auto lstHunt = r.whole(rob, "LstHuntT", 0, mine::kLatestSecs);
  // The server's count belongs to the day of the last purchase: BuyENum 3 with a LstBuyET of
  // yesterday reads as 0. The hunts below follow the same rule.
  buyENum_ = mineToday(lstBuy.value) ? r.whole(rob, "BuyENum", 0, 100000).valueOr(0) : 0;
  huntNum_ = mineToday(lstHunt.value) ? r.whole(rob, "HuntNum", 0, 100000).valueOr(0) : 0;

  // 3. The own mines, walked to the shorter of MNum and MLst.
  mineLst_.clear();
  mineHeroLst_.clear();
  mineHeroFmt_.clear();
  const Json* mines = r.list(rob, "MLst", mine::kMaxOwnMines);
  const std::size_t size = mines ? mines->size() : 0;
  auto mnum = r.whole(rob, "MNum", 0, INT32_MAX);
  // Without MNum the whole list is read. With MNum 3 and two entries n is 2, which keeps the index
  // below inside the list.
  std::size_t n = size;
  if (mnum.present()) {
    if (static_cast<std::size_t>(*mnum.value) != size) r.fault("MNum", "differs from MLst; the shorter is read");
    n = std::min<std::size_t>(static_cast<std::size_t>(*mnum.value), size);
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::optional<Json> m = mine::readPerMineIf((*mines)[i], r);
    // An unreadable mine is skipped rather than ending the walk, so fewer than n mines may be
    // stored.
    if (!m) continue;
    const int64_t own = mineWhole(*m, "OwnIdx");
    mineLst_.push_back(*m);
    MineHeroes busy{own, Json::array()};
    // A mine that ended while the player was away frees its heroes but
    // keeps its formation for the page that shows it.
    if (mineRunning(*m)) busy.HeroLst = (*m)["HeroFmt"]["HeroLst"];
    // Stored even when the hero list is empty, so each mine read has its entry here.
    mineHeroLst_.push_back(std::move(busy));
    storeMineFmt(own, formationOf((*m)["HeroFmt"]));
  }
  // Counted from the mines really stored, not taken from MNum, so that mnum_ and mineLst_ agree.
  mnum_ = static_cast<int64_t>(mineLst_.size());

  // 4. The rob, first match wins.
  const int64_t endRob = mineWhole(rob, "EndRobTime");
  // The rob stays open for RobKeepTime seconds after StartBtT. satAdd stops at the largest value,
  // so a huge start time cannot wrap round into the past.
  const bool windowOpen = mineWall(satAdd(startBtT_, prop.RobKeepTime)) > mineNow();
  plunderMineKillLst_.clear();
  plunderAwardFlag_ = false;
  bool robHeld = false;
  // Three cases: open and not ended is a running rob; any EndRobTime means an ended rob whose
  // award is flagged, even inside the window; a window that ran out without an end leaves no rob.
  if (windowOpen && endRob == 0) {
    plunderMineInfo_ = PlunderMine{rob["MineInfo"], startBtT_};
    // The type is tested through mineChild first, because [] on a const record must not be used
    // with a missing key.
    for (const Json& e : mineChild(rob, "EnemyLst").is_array() ? rob["EnemyLst"] : Json::array()) {
      double hp = 0;
      for (const Json& u : e["EnemyHM"]["EnemyHM"]) hp += u["CurHP"].get<double>();
      // A defender counts as beaten when the hit points of all units add up to 0: 0 + 0 is listed,
      // 0 + 1200 is not. An empty unit list also adds up to 0.
      if (hp == 0) plunderMineKillLst_.push_back(mineWhole(e, "PlayerID"));
    }
    robHeld = true;
  } else if (endRob != 0) {
    plunderAwardFlag_ = true;
    // Works on a copy, so that rob_ keeps the server's MinePNum. The 0 makes getHasPlunderMine
    // answer false for a rob that has ended.
    Json info = rob["MineInfo"];
    info["MinePNum"] = 0;
    plunderMineInfo_ = PlunderMine{std::move(info), startBtT_};
    robHeld = true;
  } else {
    plunderMineInfo_ = PlunderMine{};
  }
  // 5. The rob record.
  rob_ = rob;

  // 6. Offline regeneration; a refresh time in the future regenerates nothing.
  const int64_t elapsed = std::max<int64_t>(0, satSub(mineNow(), mineWall(lstRefreT_)));
  // Only whole intervals count: with an EnergyRefreshCD of 300, 750 seconds away give 2 points.
  // Energy above MaxEnergy gains nothing and is not cut by this step.
  if (energy_ <= prop.MaxEnergy) energy_ = std::min<int64_t>(prop.MaxEnergy, energy_ + elapsed / prop.EnergyRefreshCD);

  r.logFaults();
  // Opens the regeneration step of checkMineTime, which must not add points to an energy that was
  // never loaded.
  filled_ = true;

  // 7. The first mine or rob ends the mine tutorial.
  if ((mnum_ > 0 || robHeld) && GuideM && !GuideM->haveDoGuide(kGuideMine)) {
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_RCD_GUIDE_REQ, MsgData{{"GuideID", kGuideMine}, {"Flag", 1}}, false);
    // Marked here at once, without waiting for a reply, so that the test above can stop the next
    // block from sending the request again.
    GuideM->markGuideDone(kGuideMine);
  }
}

void MineModel::onClear() { resetAll(); }

void MineModel::resetAll() {
  // Everything of the account goes, energy and its clock included: the next
  // account must not see this one's mines or rob.
  fmt_ = LineUp{};
  power_ = 0;
  isChangeFmt_ = isMineAssist_ = false;
  changeIdx_.reset();
  assistInfo_.reset();
  // The types start from 1, as does selectedSlot_ below, which is compared with Pos + 1.
  mineType_ = timeType_ = 1;
  reHeroMid_ = 0;
  reHeoNum_ = 0;
  reHeoLst_.reset();
  data_ = Json::object();
  mnum_ = 0;
  mineLst_.clear();
  mineHeroLst_.clear();
  mineHeroFmt_.clear();
  mineReHeroLst_.clear();
  energy_ = lstRefreT_ = nercd_ = addEnergyTime_ = 0;
  buyENum_ = huntNum_ = startBtT_ = 0;
  plunderMineInfo_ = PlunderMine{};
  plunderAwardFlag_ = false;
  plunderMineKillLst_.clear();
  plunderPlayerID_ = 0;
  plunderPlayerPos_ = 0;
  plunderSource_ = 0;
  isPlundering_ = false;
  playerInfo_ = Json::object();
  openAssistFlag_ = false;
  assistMineNum_ = 0;
  assistMineSTLst_.clear();
  assistFlag_ = false;
  assistTimeInfo_.clear();
  assistTime_.reset();
  defRecordLst_.clear();
  defEnergy_ = 0;
  mineDefRecordFlag_ = mineFinishFlag_ = false;
  rob_ = Json::object();
  selectedSlot_ = 1;
  viewedFmt_ = Json::object();
  // Stops regeneration in the tick until the next account's block arrives.
  filled_ = false;
  // Lets an unknown time type be logged once more after the reset.
  timeTypesLogged_.clear();
}

// ---- the tick ----

void MineModel::checkMineTime() {
  // Must run once a second: addEnergyTime_ and assistTime_ count calls, while takeBlock treats the
  // same EnergyRefreshCD as seconds.
  const int64_t now = mineNow();
  // 1. At most one expired invitation leaves per tick.
  for (auto it = assistMineSTLst_.begin(); it != assistMineSTLst_.end(); ++it)
    if (mineWall(*it) <= now) {
      // The erase invalidates the iterator, so the loop has to end here.
      assistMineSTLst_.erase(it);
      break;
    }
  // The count and both flags are settled before MINE_MARKER_CHECK goes out, so a listener that
  // asks isShowMineMarker gets this tick's answer.
  assistMineNum_ = static_cast<int64_t>(assistMineSTLst_.size());
  assistFlag_ = assistMineNum_ > 0;
  // 2. Whether an own mine has ended.
  mineFinishFlag_ = std::any_of(mineLst_.begin(), mineLst_.end(), [this](const Json& m) { return !mineRunning(m); });
  // 3.
  postMine(MINE_MARKER_CHECK);
  // 4. Regeneration, once a block filled the model.
  if (filled_) {
    const props::MineBaseRow& prop = props::minebaseprop().getProp();
    // nercd_ holds the server time of the next point; 0 and kNoRegeneration are markers, not
    // times, and must not be compared with now.
    if (nercd_ != 0 && nercd_ != kNoRegeneration && mineWall(nercd_) <= now) {
      // The server says a point is due: it comes in this tick.
      addEnergyTime_ = prop.EnergyRefreshCD;
      // Cleared so that one due time gives one point.
      nercd_ = 0;
    }
    // The counter goes to 0 and is raised to 1 in the same tick. With an EnergyRefreshCD of 300
    // the next point therefore comes exactly 300 ticks later.
    if (addEnergyTime_ >= prop.EnergyRefreshCD) {
      energy_ = std::min<int64_t>(energy_ + 1, prop.MaxEnergy);
      addEnergyTime_ = 0;
      postMine(MINE_ENERGY_UPDATE);
    }
    ++addEnergyTime_;
  }
  // 5. The assisted-mine page's countdown.
  if (assistTime_) {
    *assistTime_ -= 1;
    if (*assistTime_ <= 0) {
      // Reset before the event, so that a listener finds no countdown running and the event is not
      // repeated on the next tick.
      assistTime_.reset();
      postMine(MINE_ASSIST_TIME_OUT);
    }
  }
}

bool MineModel::isShowMineMarker() const {
  if (mineDefRecordFlag_ || mineFinishFlag_) return true;
  // Invitations raise the marker only while IsMaxMine is false; the two flags above raise it
  // regardless.
  return assistFlag_ && !IsMaxMine();
}

// ---- own mines ----

std::optional<int64_t> MineModel::mineEnd(const Json& m) const {
  // Gives the end in server time, so callers convert it with mineWall before comparing. A missing
  // TimeType becomes -1 and goes through the same lookup.
  const int64_t type = mineWhole(m, "TimeType", -1);
  const props::MineTimeTypeRow* row = props::minetimetypeprop().getProp(static_cast<int>(type));
  if (!row) {
    // The tick asks this for its mines every second; the set keeps the log to one line per type.
    if (timeTypesLogged_.insert(type).second)
      logError("mineM: mine %lld has time type %lld without a row; it counts as running",
               static_cast<long long>(mineWhole(m, "OwnIdx")), static_cast<long long>(type));
    return std::nullopt;
  }
  return satAdd(mineWhole(m, "MStartMT"), row->NeedMineT);
}

bool MineModel::mineRunning(const Json& m) const {
  // The end second itself no longer counts: a start of 1000 with a NeedMineT of 3600 ends at 4600,
  // so the mine runs at 4599 and is over at 4600. A mine without a known end keeps running.
  const std::optional<int64_t> end = mineEnd(m);
  return !end || mineWall(*end) > mineNow();
}

LineUp MineModel::formationOf(const Json& heroFmt) const {
  LineUp fmt;
  const int64_t me = Player ? Player->getID() : 0;
  // FmtIdx counts from 0 and line-up slots from 1, so FmtIdx 0 fills slot 1. The heroes are
  // entered under the player's own id.
  for (const Json& h : mineChild(heroFmt, "HeroLst").is_array() ? heroFmt["HeroLst"] : Json::array())
    fmt.set(static_cast<int>(mineWhole(h, "FmtIdx")) + 1,
            SlotRecord{me, static_cast<int>(mineWhole(h, "HeroID"))});
  return fmt;
}

// Replaces an existing entry, so that an own index has one formation at most.
void MineModel::storeMineFmt(int64_t ownIdx, const LineUp& fmt) {
  for (auto& e : mineHeroFmt_)
    if (e.OwnIdx == ownIdx) {
      e.fmt = fmt;
      return;
    }
  mineHeroFmt_.push_back({ownIdx, fmt});
}

// m must already hold HeroFmt with its HeroLst, since [] on a const record cannot create a missing
// key. The edited line-up is emptied because its heroes are now at work.
void MineModel::addOwnMine(const Json& m) {
  const int64_t own = mineWhole(m, "OwnIdx");
  mineLst_.push_back(m);
  ++mnum_;
  fmt_ = LineUp{};
  mineHeroLst_.push_back({own, m["HeroFmt"]["HeroLst"]});
  storeMineFmt(own, formationOf(m["HeroFmt"]));
}

void MineModel::clearMine(int64_t ownIdx) {
  // The four lists hold different types, so each call passes the function that reads its own index
  // field. Only the first match goes.
  auto dropFirst = [ownIdx](auto& list, auto idxOf) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return idxOf(e) == ownIdx; });
    if (it != list.end()) list.erase(it);
  };
  dropFirst(mineHeroLst_, [](const MineHeroes& e) { return e.OwnIdx; });
  dropFirst(mineHeroFmt_, [](const MineFormation& e) { return e.OwnIdx; });
  dropFirst(mineLst_, [](const Json& e) { return mineWhole(e, "OwnIdx", -1); });
  dropFirst(mineReHeroLst_, [](const MineReHero& e) { return e.Idx; });
  mnum_ = std::max<int64_t>(0, mnum_ - 1);
  postMine(MINE_MARKER_CHECK);
}

// Frees the heroes and forgets the formation, but leaves the mine itself in mineLst_ and mnum_
// unchanged.
void MineModel::clearHeroLst(int64_t ownIdx) {
  std::erase_if(mineHeroLst_, [ownIdx](const MineHeroes& e) { return e.OwnIdx == ownIdx; });
  std::erase_if(mineHeroFmt_, [ownIdx](const MineFormation& e) { return e.OwnIdx == ownIdx; });
}

std::optional<int> MineModel::getMineReHeo(int64_t ownIdx) const {
  for (const auto& e : mineReHeroLst_)
    if (e.Idx == ownIdx) return e.mid;
  return std::nullopt;
}

void MineModel::setMineReHeroLst(int64_t ownIdx, int heroId) {
  for (auto& e : mineReHeroLst_)
    if (e.Idx == ownIdx) {
      e.mid = heroId;
      return;
    }
  mineReHeroLst_.push_back({ownIdx, heroId});
}

// An empty list can mean an unknown mine or one that had already ended when the block was read.
Json MineModel::getMineHeroLstByIdx(int64_t ownIdx) const {
  for (const auto& e : mineHeroLst_)
    if (e.OwnIdx == ownIdx) return e.HeroLst;
  return Json::array();
}

// Unlike the hero list, the formation is still there for a mine that takeBlock found ended.
LineUp MineModel::getMineHeroFmt(int64_t ownIdx) const {
  for (const auto& e : mineHeroFmt_)
    if (e.OwnIdx == ownIdx) return e.fmt;
  return LineUp{};
}

// Sums only the player's own heroes; empty slots, heroes of other players and ids HeroM does not
// know add nothing. The sum is also kept in power_.
int64_t MineModel::getPower() {
  int64_t sum = 0;
  const int64_t me = Player ? Player->getID() : 0;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const SlotRecord* rec = fmt_.slot(k).record();
    if (!rec || rec->PlayerID != me || !HeroM) continue;
    if (const Hero* hero = HeroM->getHeroById(rec->HeroID)) sum = satAdd(sum, hero->getPower());
  }
  power_ = sum;
  return sum;
}

// ---- the rob ----

const Json* MineModel::selectedEntry() const {
  // Pos counts from 0 and selectedSlot_ from 1, so slot 3 finds Pos 2. An entry without Pos gives
  // 0 and matches no slot from 1 up. The pointer leads into rob_ and ends with the next block.
  const Json& lst = mineChild(mineChild(rob_, "MineInfo"), "MinePLst");
  if (!lst.is_array()) return nullptr;
  for (const Json& e : lst)
    if (mineWhole(e, "Pos", -1) + 1 == selectedSlot_) return &e;
  return nullptr;
}

// Casting const away is allowed because the entry lies inside rob_, which is not const here; the
// shared null is never returned by the search.
Json* MineModel::selectedEntry() { return const_cast<Json*>(std::as_const(*this).selectedEntry()); }

const Json* MineModel::viewedEntry() const {
  // By position, as the selected entry: the list need not hold every
  // position, nor hold them in order.
  const Json& lst = mineChild(mineChild(playerInfo_, "MineInfo"), "MinePLst");
  if (!lst.is_array()) return nullptr;
  for (const Json& e : lst)
    if (mineWhole(e, "Pos", -1) + 1 == selectedSlot_) return &e;
  return nullptr;
}

const Json* MineModel::getPlayerIf() const {
  const Json* e = selectedEntry();
  return e && e->contains("PlayerIf") ? &(*e)["PlayerIf"] : nullptr;
}

// Changes made through this pointer go straight into rob_.
Json* MineModel::getPlayerFmt() {
  Json* e = selectedEntry();
  return e && e->contains("HeroFmt") ? &(*e)["HeroFmt"] : nullptr;
}

std::optional<int64_t> MineModel::getPlayerPower() const {
  const Json* e = selectedEntry();
  return e ? mineOptWhole(*e, "Power") : std::nullopt;
}

std::optional<int> MineModel::getReHeroIndex() const {
  const Json* e = selectedEntry();
  if (!e) return std::nullopt;
  // The hero's id and the list come from the same entry; without a ReHeroID there is no position.
  return minePositionOf(mineChild(mineChild(*e, "HeroFmt"), "HeroLst"), mineOptWhole(*e, "ReHeroID"));
}

std::optional<int64_t> MineModel::getPlayerZoneId() const {
  return mineOptWhole(mineChild(rob_, "MineInfo"), "ZoneID");
}

std::string MineModel::getFoundUnionName() const {
  const Json& lst = mineChild(mineChild(rob_, "MineInfo"), "MinePLst");
  // Takes the first listed entry, whatever slot is selected.
  if (!lst.is_array() || lst.empty()) return {};
  const Json& name = mineChild(mineChild(lst[0], "PlayerIf"), "UnionNi");
  return name.is_string() ? name.get<std::string>() : std::string();
}

void MineModel::setPlayerInfoMine(const Json& mineInfo) {
  ServerFieldReader r("shown mine");
  // Wrapped in MineInfo so that the viewed mine has the same shape as rob_. Pointers from
  // getSelectPlayerInfo do not survive this call.
  playerInfo_ = Json{{"MineInfo", mine::readMineInfo(&mineInfo, r)}};
  r.logFaults();
}

const Json* MineModel::getSelectPlayerInfo() const {
  const Json* e = viewedEntry();
  return e && e->contains("PlayerIf") ? &(*e)["PlayerIf"] : nullptr;
}

std::optional<int64_t> MineModel::getSelectPlayerPower() const {
  const Json* e = viewedEntry();
  return e ? mineOptWhole(*e, "Power") : std::nullopt;
}

std::optional<int64_t> MineModel::getStartMT() const {
  const Json* e = viewedEntry();
  return e ? mineOptWhole(*e, "StartMineT") : std::nullopt;
}

std::optional<int64_t> MineModel::getSelectType() const {
  return mineOptWhole(mineChild(playerInfo_, "MineInfo"), "MineType");
}

std::optional<int64_t> MineModel::getTimeType() const {
  return mineOptWhole(mineChild(playerInfo_, "MineInfo"), "TimeType");
}

Json MineModel::getSelectHeroList() const {
  // The list comes from viewedFmt_, not from playerInfo_.
  const Json& lst = mineChild(mineChild(viewedFmt_, "HeroFmt"), "HeroLst");
  return lst.is_array() ? lst : Json::array();
}

std::optional<int> MineModel::getSelectReHeroIndex() const {
  const Json* e = viewedEntry();
  if (!e) return std::nullopt;
  // Joins two records: the id from playerInfo_ and the list from viewedFmt_. Both must belong to
  // the selected slot for the position to mean anything.
  return minePositionOf(getSelectHeroList(), mineOptWhole(*e, "ReHeroID"));
}

std::optional<int64_t> MineModel::getPlayerID() const { return mineOptWhole(data_, "PlayerID"); }

std::optional<int64_t> MineModel::getMineIdx() const {
  const Json* e = selectedEntry();
  return e ? mineOptWhole(*e, "Idx") : std::nullopt;
}

int MineModel::getRobPlayerType() const {
  // A missing type, or any other than 2, counts as 1, so getRobInstanceId has an instance for each
  // case.
  return mineWhole(mineChild(rob_, "MineInfo"), "MineType", 1) == 2 ? 2 : 1;
}

int MineModel::getRobInstanceId() const {
  return getRobPlayerType() == 1 ? luaDefine::COIN_MINE_ROB_INS_ID : luaDefine::EXP_MINE_ROB_INS_ID;
}

const Json* MineModel::getMyHPMP() const {
  const Json& l = mineChild(data_, "HeroIf");
  return l.is_array() ? &l : nullptr;
}

const Json* MineModel::getHeroIfByID(int64_t heroId) const {
  const Json& l = mineChild(rob_, "HeroIf");
  if (!l.is_array()) return nullptr;
  for (const Json& u : l)
    if (mineWhole(u, "Idx", -1) == heroId) return &u;
  return nullptr;
}

void MineModel::setHeroIfByID(int64_t heroId, const Json& unit) {
  std::optional<Json> read = mine::readUnit(unit);
  if (!read) {
    logError("mineM: a carried record of hero %lld that does not read is skipped", static_cast<long long>(heroId));
    return;
  }
  // [] creates a missing HeroIf as null, which the next line turns into a list.
  Json& l = rob_["HeroIf"];
  if (!l.is_array()) l = Json::array();
  for (Json& u : l)
    if (mineWhole(u, "Idx", -1) == heroId) {
      // A known hero takes over just CurHP and MP; the rest of the record stays.
      u["CurHP"] = (*read)["CurHP"];
      u["MP"] = (*read)["MP"];
      return;
    }
  // A new record is stored under its own Idx, so that must equal heroId for getHeroIfByID to find
  // it. When kMaxUnits is reached it is dropped without a log line.
  if (l.size() < mine::kMaxUnits) l.push_back(std::move(*read));
}

std::optional<Json> MineModel::getEnergyHeroHm(std::optional<int64_t> playerId) const {
  const Json& enemies = mineChild(rob_, "EnemyLst");
  // No value means no defender has a record yet; an empty list further down means that others have
  // one but this player does not.
  if (!enemies.is_array() || enemies.empty()) return std::nullopt;
  const int64_t who = playerId.value_or(plunderPlayerID_);
  for (const Json& e : enemies)
    if (mineWhole(e, "PlayerID", -1) == who) return e["EnemyHM"]["EnemyHM"];
  return Json::array();
}

void MineModel::setEnergyHeroHm(const Json& units) {
  ServerFieldReader r("defenders' carried records");
  Json read = mine::readUnits(&units, "EnemyHM", r);
  r.logFaults();
  Json& enemies = rob_["EnemyLst"];
  if (!enemies.is_array()) enemies = Json::array();
  // The units are filed under plunderPlayerID_, so the target must be set before this call.
  for (Json& e : enemies)
    if (mineWhole(e, "PlayerID", -1) == plunderPlayerID_) {
      e["EnemyHM"]["EnemyHM"] = std::move(read);
      return;
    }
  if (enemies.size() >= mine::kMaxEnemies) return;
  // The size is taken before the move below, which may leave read empty.
  const std::size_t n = read.size();
  enemies.push_back(Json{{"PlayerID", plunderPlayerID_}, {"EnemyHM", {{"EnemyNum", n}, {"EnemyHM", std::move(read)}}}});
}

void MineModel::setEnergyState(std::optional<int64_t> energy, std::optional<int64_t> lstRefreT,
                               std::optional<int64_t> nercd) {
  // Absent values leave their fields alone. Energy is held at 0 or more but not limited to
  // MaxEnergy; a nercd given here is what the tick waits for.
  if (energy) energy_ = std::max<int64_t>(0, *energy);
  if (lstRefreT) lstRefreT_ = *lstRefreT;
  if (nercd) nercd_ = *nercd;
}

void MineModel::setMyHPMP(const Json& units) {
  ServerFieldReader r("own carried records");
  // Writes the copy in data_, which getMyHPMP reads. getHeroIfByID reads the one in rob_, which
  // this leaves as it was.
  data_["HeroIf"] = mine::readUnits(&units, "HeroIf", r);
  r.logFaults();
}

bool MineModel::getHasPlunderMine() const { return mineWhole(plunderMineInfo_.MineInfo, "MinePNum") != 0; }

bool MineModel::getIsKill(int64_t playerId) const {
  return std::find(plunderMineKillLst_.begin(), plunderMineKillLst_.end(), playerId) != plunderMineKillLst_.end();
}

int MineModel::getEnergyLimit() const { return props::minebaseprop().getProp().MaxEnergy; }

// ---- invitations and counts ----

void MineModel::setAssistTimeInfo(const Json& record) {
  const int64_t own = mineWhole(record, "OwnIdx", -1);
  // One record per own index: a newer one replaces the older as a whole.
  for (Json& e : assistTimeInfo_)
    if (mineWhole(e, "OwnIdx", -1) == own) {
      e = record;
      return;
    }
  assistTimeInfo_.push_back(record);
}

const Json* MineModel::getAssistTimeInfo(int64_t ownIdx) const {
  for (const Json& e : assistTimeInfo_)
    if (mineWhole(e, "OwnIdx", -1) == ownIdx) return &e;
  return nullptr;
}

int MineModel::getPlayerMineCount() const {
  // Levels outside 0 to 15 are pulled to the nearest end, so level 18 uses the row of 15. Without
  // a player the row of level 0 applies.
  const int vip = Player ? static_cast<int>(std::clamp<int64_t>(Player->getVipLvl(), 0, 15)) : 0;
  const props::VipNumRow* row = props::vipnumprop().getProp(kMineVipFunc, vip);
  if (!row) {
    logError("mineM: no mine limit for VIP level %d; the player may hold none", vip);
    return 0;
  }
  return row->Num;
}

void MineModel::setEnergy(int64_t amount) {
  // energy_ does not change here: this only announces the gain, and the new amount comes in
  // through setEnergyState or a block.
  postMine(PLAYER_ADD_ENC, EventData{{"ERK_ID", ERK_PlunderEnergy}, {"addedNum", amount}});
}

}  // namespace orv::app
