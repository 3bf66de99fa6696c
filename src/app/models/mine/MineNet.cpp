// The mine messages: the request builders and senders, the sixteen handlers
// the main city registers, and what each handler does to the model.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRecords.h"
#include "app/models/mine/MineRequests.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/props/minebaseprop.h"
#include "app/props/minetimetypeprop.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;

// Without a notification service the event is dropped without a log line, so no handler may rely
// on an event to finish its own change to the model.
void postMineNet(std::string_view name, EventData payload = EventData()) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name, std::move(payload));
}

// A non-object record, a missing key and a value that is not a whole number all give the fallback.
// Callers pick one that cannot pass for a real answer, such as -1 for ChlgRlt, where 0 has a
// meaning of its own.
int64_t netWhole(const Json& rec, std::string_view key, int64_t fallback = 0) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  if (it == rec.end()) return fallback;
  return platform::intValue(*it).value_or(fallback);
}

// One static object, so that the conditional expressions in the handlers pick between two const
// references. They test for the key first because reading a missing key with [] from a const
// object is undefined.
const Json& netEmpty() {
  static const Json kEmpty = Json::object();
  return kEmpty;
}

// The senders below all pass through here. With no NetworkM the request is dropped silently and no
// answer will come.
void sendMine(int id, const Json& body, bool spinner) {
  if (NetworkM) NetworkM->sendMsg(id, body, spinner);
}

}  // namespace

// ---- request builders ----

namespace mineReq {

// The edited line-up is converted for saving as a mine line-up, not sent as it stands. Without
// FmtM the list is empty, but the HeroIf key is still sent.
Json heroIf(const LineUp& fmt) {
  if (!FmtM) return Json::array();
  return Formations::toJson(FmtM->changeFmtForSaveReq(fmt, LINEUP_TYPE_MINE, BTN_TYP_NEXT));
}

// The body for requests that have no parameters of their own.
Json extBody() { return Json{{"Ext", 0}}; }

Json newMineBody(int mineType, int timeType, int64_t power, const LineUp& fmt) {
  return Json{{"MineType", mineType}, {"TimeType", timeType}, {"Power", power}, {"HeroIf", heroIf(fmt)}};
}

Json changeFmtBody(int64_t ownIdx, int64_t power, const LineUp& fmt) {
  return Json{{"OwnIdx", ownIdx}, {"Power", power}, {"HeroIf", heroIf(fmt)}};
}

Json helpMineBody(const MineModel::AssistInfo& at, int64_t power, const LineUp& fmt) {
  return Json{{"MasterID", at.MasterID}, {"MasterIdx", at.MasterIdx}, {"Pos", at.Pos},
              {"Power", power},          {"HeroIf", heroIf(fmt)}};
}

Json ownIdxBody(int64_t ownIdx) { return Json{{"OwnIdx", ownIdx}}; }
Json heroFmtBody(int64_t idx, int64_t playerId) { return Json{{"Idx", idx}, {"PlayerID", playerId}}; }
Json rcvEnergyBody(int64_t idx) { return Json{{"Idx", idx}}; }
Json inviteBody(int type, int64_t ownIdx) { return Json{{"Type", type}, {"OwnIdx", ownIdx}}; }

void sendRecommendHero() { sendMine(MsgID::msgid_P_RECOMMEND_HERO_REQ, extBody(), true); }

void sendNewMine() {
  if (!mineM) return;
  // getPower works the power out afresh and also stores it in the model, so the request and
  // power() agree on the formation being sent.
  const int64_t power = mineM->getPower();
  sendMine(MsgID::msgid_P_MINE_REQ,
           newMineBody(mineM->getMineType(), mineM->getMineTimeType(), power, mineM->getFmt()), true);
}

void sendChangeMineFmt() {
  if (!mineM) return;
  const std::optional<int64_t> own = mineM->getChangeFmtIdx();
  // The index is optional because 0 is a valid mine index and cannot stand for "none chosen".
  // setChangeFmtIdx has to be called before this.
  if (!own) {
    logError("mineM: a defence change without the mine to change is not sent");
    return;
  }
  const int64_t power = mineM->getPower();
  sendMine(MsgID::msgid_P_CHANGE_MINE_FMT_REQ, changeFmtBody(*own, power, mineM->getFmt()), true);
}

void sendHelpMine() {
  if (!mineM) return;
  // Sending does not clear the position. onHelpMine drops it once the joined mine has been read,
  // so after a refusal it is still there for another try.
  const auto& at = mineM->getAssistInfo();
  if (!at) {
    logError("mineM: a help team without the position it takes is not sent");
    return;
  }
  const int64_t power = mineM->getPower();
  sendMine(MsgID::msgid_P_HELP_MINE_REQ, helpMineBody(*at, power, mineM->getFmt()), true);
}

void sendGetMineInfo(int64_t ownIdx, bool spinner) {
  sendMine(MsgID::msgid_P_GET_MINE_INFO_REQ, ownIdxBody(ownIdx), spinner);
}
void sendGetHeroFmt(int64_t idx, int64_t playerId) {
  sendMine(MsgID::msgid_P_MINE_GET_HEROFMT_REQ, heroFmtBody(idx, playerId), true);
}
void sendSearchRobPlayer() { sendMine(MsgID::msgid_P_SEARCH_ROB_PLAYER_REQ, extBody(), false); }
void sendRcvMineEnc(int64_t ownIdx) { sendMine(MsgID::msgid_P_RCV_MINE_ENC_REQ, ownIdxBody(ownIdx), true); }
void sendRcvMineRobEnc() { sendMine(MsgID::msgid_P_RCV_MINE_ROB_ENC_REQ, extBody(), true); }
void sendBuyEnergy() { sendMine(MsgID::msgid_P_BUY_ENERGY_REQ, extBody(), true); }
void sendRcvEnergy(int64_t idx) { sendMine(MsgID::msgid_P_RCV_ENERGY_REQ, rcvEnergyBody(idx), true); }
void sendInvite(int type, int64_t ownIdx) {
  sendMine(MsgID::msgid_P_MINE_SH_4_FRIORUN_REQ, inviteBody(type, ownIdx), true);
}
void sendOpenHm(bool spinner) { sendMine(MsgID::msgid_P_OPEN_HM_REQ, extBody(), spinner); }
void sendGetDefenseMlog(bool spinner) { sendMine(MsgID::msgid_P_GET_DEFENSE_MLOG_REQ, extBody(), spinner); }

}  // namespace mineReq

void MineModel::sendReqMine() { mineReq::sendNewMine(); }
void MineModel::reqAssistInfo() { mineReq::sendOpenHm(false); }

// ---- registration ----

void MineModel::setListenNetWork(MsgOwner* owner) {
  if (!NetworkM) return;
  // The level decides only about the two opening requests. The handlers are registered in either
  // case, so a player who reaches the level later in the session still gets his answers handled.
  const std::optional<int> open = props::buildopenprop().openLevel(MINE_OPEN);
  if (Player && open && Player->getLvl() >= *open) {
    mineReq::sendOpenHm(false);
    mineReq::sendGetDefenseMlog(false);
  }
  using Handler = void (MineModel::*)(const Json&);
  const std::pair<int, Handler> handlers[] = {
      {MsgID::msgid_P_RECOMMEND_HERO_ACK, &MineModel::onRecommendHero},
      {MsgID::msgid_P_MINE_ACK, &MineModel::onMineOpened},
      {MsgID::msgid_P_SEARCH_ROB_PLAYER_ACK, &MineModel::onSearchRobPlayer},
      {MsgID::msgid_P_GET_MINE_INFO_ACK, &MineModel::onMineInfo},
      {MsgID::msgid_P_CHANGE_MINE_FMT_ACK, &MineModel::onChangeMineFmt},
      {MsgID::msgid_P_MINE_GET_HEROFMT_ACK, &MineModel::onMineHeroFmt},
      {MsgID::msgid_P_RCV_MINE_ENC_ACK, &MineModel::onRcvMineEnc},
      {MsgID::msgid_P_SH_MINE_NTF, &MineModel::onShMineNtf},
      {MsgID::msgid_P_OPEN_HM_ACK, &MineModel::onOpenHm},
      {MsgID::msgid_P_HELP_MINE_ACK, &MineModel::onHelpMine},
      {MsgID::msgid_P_BUY_ENERGY_ACK, &MineModel::onBuyEnergy},
      {MsgID::msgid_P_MINE_SH_4_FRIORUN_ACK, &MineModel::onShForFriOrUnion},
      {MsgID::msgid_P_GET_DEFENSE_MLOG_ACK, &MineModel::onDefenseMlog},
      {MsgID::msgid_P_NEW_DEFENSE_MLOG_NTF, &MineModel::onNewDefenseMlog},
      {MsgID::msgid_P_RCV_ENERGY_ACK, &MineModel::onRcvEnergy},
      {MsgID::msgid_P_RCV_MINE_ROB_ENC_ACK, &MineModel::onRcvMineRobEnc},
  };
  // The callback captures this, so it is tied to alive_ through guarded. The member pointer is
  // copied into the lambda because the handlers array is gone when this method returns.
  for (const auto& [id, fn] : handlers)
    NetworkM->registerMsg(
        id, guarded(alive_, [this, fn = fn](int32_t, uint32_t, int32_t, MsgData& body) { (this->*fn)(body); }),
        owner);
}

// ---- the handlers ----

void MineModel::onRecommendHero(const Json& body) {
  ServerFieldReader r("recommended heroes");
  // The count is read on its own and not taken from the list's length. An unreadable count becomes
  // 0, which makes isReHeo() false even if a list came along.
  reHeoNum_ = r.whole(body, "ReHeroNum", 0, mine::kMaxOwnMines).valueOr(0);
  // A missing list resets the optional, which keeps "no list" apart from an empty one.
  if (const Json* lst = r.list(body, "ReHeoLst", mine::kMaxOwnMines)) reHeoLst_ = *lst;
  else reHeoLst_.reset();
  r.logFaults();
  postMineNet(MINE_RECOMMEND_HERO);
}

void MineModel::onMineOpened(const Json& body) {
  ServerFieldReader r("new mine");
  std::optional<Json> m = mine::readPerMineIf(r.has(body, "PerMineIf") ? body["PerMineIf"] : netEmpty(), r);
  r.logFaults();
  // An unreadable mine changes nothing: the recommended heroes stay and no event is posted.
  if (!m) return;
  reHeoNum_ = 0;
  reHeoLst_.reset();
  addOwnMine(*m);
  // The type tells listeners of MINE_INFO what happened: 1 a mine opened here, 2 details fetched
  // by onMineInfo, 3 a mine joined as a helper. For 1 and 3 the data is the whole answer, for 2
  // just the checked MineInfo.
  postMineNet(MINE_INFO, EventData{{"type", 1}, {"data", body}});
  postMineNet(MINE_MARKER_CHECK);
}

void MineModel::onSearchRobPlayer(const Json& body) {
  ServerFieldReader r("mine search");
  // Only 0 is a successful search. A missing or unreadable ExtType counts as 1, so the rob record,
  // the target and the kill list are left alone.
  const int64_t ext = r.whole(body, "ExtType", 0, 1).valueOr(1);
  startBtT_ = r.whole(body, "StartBtT", 0, mine::kLatestSecs).valueOr(startBtT_);
  plunderAwardFlag_ = false;
  data_["HeroIf"] = Json::array();
  if (ext == 0) {
    // If the server's last search was today, its HuntNum replaces the local count, and the local
    // count stays when HuntNum is unreadable. Otherwise a local 3 becomes 4.
    auto lstHunt = r.whole(body, "LstHuntT", 0, mine::kLatestSecs);
    // A stale search day counts this search on top of the local count.
    if (TimeEventM && TimeEventM->isToday(lstHunt.value))
      huntNum_ = r.whole(body, "HuntNum", 0, 100000).valueOr(huntNum_);
    else
      ++huntNum_;
    rob_ = mine::readRobRecord(body, r);
    // The target gets its own copy of MineInfo. dropPlunderTarget later sets MinePNum to 0 in that
    // copy, and rob_ keeps the full record.
    plunderMineInfo_ = PlunderMine{rob_["MineInfo"], startBtT_};
    // The kills belong to the previous target, and getIsKill must not find them for the new one.
    plunderMineKillLst_.clear();
  }
  postMineNet(MINE_PLUNDER_PLAYER, body);
  auto coin = r.whole(body, "CurCoin", 0, INT64_MAX / 2);
  r.logFaults();
  // The balance is taken whatever ExtType says, so an unsuccessful search updates it too.
  if (coin.present() && Player) Player->setCoin(*coin.value);
}

void MineModel::onMineInfo(const Json& body) {
  ServerFieldReader r("mine detail");
  // The former detail is replaced as a whole, so no field of the mine viewed before can linger.
  playerInfo_ = Json{{"MineInfo", mine::readMineInfo(r.object(body, "MineInfo"), r)}};
  r.logFaults();
  postMineNet(MINE_INFO, EventData{{"type", 2}, {"data", playerInfo_["MineInfo"]}});
}

void MineModel::onChangeMineFmt(const Json& body) {
  ServerFieldReader r("changed defence");
  auto own = r.whole(body, "OwnIdx", 0, INT64_MAX / 2);
  const Json heroFmt = mine::readOwnHeroFmt(r.object(body, "HeroFmt"), r);
  r.logFaults();
  // Without the index it is unknown which mine changed, so isChangeFmt_ stays set and nothing is
  // stored.
  if (!own.present()) return;
  // The busy heroes are replaced only where the mine already has an entry; a mine without one gets
  // none here. The formation itself is kept separately by storeMineFmt.
  for (auto& e : mineHeroLst_)
    if (e.OwnIdx == *own.value) e.HeroLst = heroFmt["HeroLst"];
  storeMineFmt(*own.value, formationOf(heroFmt));
  isChangeFmt_ = false;
  // Fetches the mine's detail again without the spinner. The answer arrives in onMineInfo, which
  // posts MINE_INFO with type 2, so this handler posts no event itself.
  mineReq::sendGetMineInfo(*own.value, false);
}

void MineModel::onMineHeroFmt(const Json& body) {
  ServerFieldReader r("defender formation");
  Json heroes = Json::array();
  // A missing HeroFmt or HeroLst leaves an empty formation instead of the one viewed before.
  // Entries without a HeroID of at least 1 are dropped one by one, and the others are kept with
  // all their fields.
  if (const Json* fmt = r.object(body, "HeroFmt"))
    if (const Json* lst = r.list(*fmt, "HeroLst", mine::kMaxMineHeroes))
      for (const Json& h : *lst)
        if (h.is_object() && r.whole(h, "HeroID", 1, INT64_MAX / 2).present()) heroes.push_back(h);
  r.logFaults();
  viewedFmt_ = Json{{"HeroFmt", {{"HeroLst", std::move(heroes)}}}};
  // The event has no payload; the formation is read through getViewedFormation, so viewedFmt_ must
  // be set first.
  postMineNet(MINE_SHOW_INFO);
}

void MineModel::onRcvMineEnc(const Json& body) {
  ServerFieldReader r("mine reward");
  Json enc = mine::readEncLst(r.object(body, "EncLst"), r);
  auto own = r.whole(body, "OwnIdx", 0, INT64_MAX / 2);
  r.logFaults();
  EventData payload{{"data", std::move(enc)}};
  // Idx is added only when the mine is known. onRcvMineRobEnc posts the same event without it, so
  // a listener must not assume the key. The mine itself is not removed here; that is done by
  // clearMine and clearHeroLst.
  if (own.present()) payload["Idx"] = *own.value;
  postMineNet(MINE_ENC_ACK, std::move(payload));
}

void MineModel::onShMineNtf(const Json& body) {
  // A provisional answer until the list arrives: a new invitation is worth a marker only if the
  // player can hold another mine. onOpenHm then works the flag out from the invitations
  // themselves.
  assistFlag_ = !IsMaxMine();
  reqAssistInfo();
  postMineNet(MINE_ASSIST_NTF, body);
  postMineNet(MINE_MARKER_CHECK);
}

void MineModel::onOpenHm(const Json& body) {
  ServerFieldReader r("mine invitations");
  assistFlag_ = false;
  assistMineNum_ = 0;
  assistMineSTLst_.clear();
  const Json* lst = r.list(body, "MineLst", mine::kMaxListedMines);
  const std::size_t size = lst ? lst->size() : 0;
  auto num = r.whole(body, "Num", 0, INT32_MAX);
  std::size_t n = size;
  // The shorter of Num and the list is read: Num 5 with 3 mines reads 3, Num 2 with 3 mines reads
  // 2. Without Num the whole list is read. Without a list n is 0, so lst is not dereferenced
  // below.
  if (num.present()) {
    if (static_cast<std::size_t>(*num.value) != size) r.fault("Num", "differs from MineLst; the shorter is read");
    n = std::min<std::size_t>(static_cast<std::size_t>(*num.value), size);
  }
  const int64_t me = Player ? Player->getID() : 0;
  const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
  std::vector<std::pair<int64_t, Json>> mines;  // end (none: INT64_MAX), mine
  for (std::size_t i = 0; i < n; ++i) {
    Json info = mine::readMineInfo(&(*lst)[i], r);
    const Json& positions = info["MinePLst"];
    // A missing TimeType is looked up as -1. The row gives the mining time that the end is worked
    // out from.
    const props::MineTimeTypeRow* row =
        props::minetimetypeprop().getProp(static_cast<int>(netWhole(info, "TimeType", -1)));
    std::optional<int64_t> end;
    // The end is the first position's start plus the needed time, so a start of 1000 and a need of
    // 3600 give 4600. The addition saturates, so extreme values cannot wrap round to an end in the
    // past.
    if (!positions.empty() && row) end = satAdd(netWhole(positions[0], "StartMineT"), row->NeedMineT);
    else r.fault("MineLst", "a mine without a start or a duration is not counted");
    // An unreadable PlayerID reads as -1, which does not match the 0 used for me when there is no
    // Player.
    bool joined = false;
    for (const Json& p : positions)
      if (netWhole(p["PlayerIf"], "PlayerID", -1) == me) joined = true;
    // The end is converted to the server's time zone for the comparison with now. assistMineSTLst_
    // and the sort below use the unconverted end.
    const int64_t wallEnd = end ? (TimeEventM ? TimeEventM->getServTZTimes(*end) : *end) : 0;
    // Expired mines and those the player has already joined are not counted and raise no flag, but
    // they do stay in the list sent to the screen.
    if (end && wallEnd > now && !joined) {
      ++assistMineNum_;
      assistMineSTLst_.push_back(*end);
      assistFlag_ = true;
    }
    mines.emplace_back(end.value_or(INT64_MAX), std::move(info));
  }
  r.logFaults();
  // Must come after the loop, which sets the flag for each open invitation without looking at the
  // player's own mines. The count and the end times are kept even at the limit.
  if (IsMaxMine()) assistFlag_ = false;
  // Latest end first. A mine with an unknown end has INT64_MAX and so leads: ends of 100, none and
  // 300 come out as none, 300, 100. Equal ends keep the server's order.
  std::stable_sort(mines.begin(), mines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  Json sorted = Json::array();
  for (auto& m : mines) sorted.push_back(std::move(m.second));
  Json out = body.is_object() ? body : Json::object();
  // Num is written anew, so that it matches the list even when the two differed on arrival. Other
  // fields of the answer pass through unchanged.
  out["Num"] = sorted.size();
  out["MineLst"] = std::move(sorted);
  postMineNet(MINE_OPEN_ASSIST, std::move(out));
  postMineNet(MINE_MARKER_CHECK);
}

void MineModel::onHelpMine(const Json& body) {
  ServerFieldReader r("joined mine");
  std::optional<Json> m = mine::readPerMineIf(r.has(body, "PerMineIf") ? body["PerMineIf"] : netEmpty(), r);
  r.logFaults();
  // The chosen position is kept when the record is unreadable.
  if (!m) return;
  addOwnMine(*m);
  assistInfo_.reset();
  // The invitations just held do not yet show this player as joined. The new answer recounts them
  // in onOpenHm.
  reqAssistInfo();
  postMineNet(MINE_INFO, EventData{{"type", 3}, {"data", body}});
  postMineNet(MINE_ASSIST_CLOSE);
  postMineNet(MINE_MARKER_CHECK);
}

void MineModel::onBuyEnergy(const Json& body) {
  ServerFieldReader r("energy purchase");
  auto gold = r.whole(body, "CurGold", 0, INT64_MAX / 2);
  auto energy = r.whole(body, "Energy", 0, 1000000);
  auto refre = r.whole(body, "LstRefreT", 0, mine::kLatestSecs);
  auto nercd = r.whole(body, "NERCD", 0, mine::kLatestSecs);
  r.logFaults();
  if (gold.present() && Player) Player->setGold(*gold.value);
  // The answer's purchase count is not read, so the day's count is advanced locally, once per
  // answer.
  ++buyENum_;
  // Fields that are missing or out of range are passed on as none instead of 0, so that
  // setEnergyState can tell them from a real zero.
  setEnergyState(energy.value, refre.value, nercd.value);
  // The notice shows the table's amount per purchase, not the difference between the old and new
  // energy.
  postMineNet(PLAYER_ADD_ENC,
              EventData{{"ERK_ID", ERK_PlunderEnergy}, {"addedNum", props::minebaseprop().getProp().GiveEnergyNum}});
  postMineNet(MINE_ENERGY_UPDATE);
}

void MineModel::onShForFriOrUnion(const Json& body) {
  ServerFieldReader r("mine invitation sent");
  // The body is const, so the fields are checked in a copy, and that copy is what the model
  // stores.
  Json rec = body.is_object() ? body : Json::object();
  mine::keepWhole(rec, "Type", 1, 2, r);
  mine::keepWhole(rec, "OwnIdx", 0, INT64_MAX / 2, r);
  mine::keepWhole(rec, "LstSH4UT", 0, mine::kLatestSecs, r);
  mine::keepWhole(rec, "LstSH4FT", 0, mine::kLatestSecs, r);
  r.logFaults();
  // The stored record is looked up by OwnIdx in getAssistTimeInfo, so one without it could not be
  // found again and is not kept.
  if (rec.contains("OwnIdx")) setAssistTimeInfo(rec);
  postMineNet(MINE_ASSIST_COLD, body);
}

void MineModel::onDefenseMlog(const Json& body) {
  ServerFieldReader r("defence records");
  const Json* lst = r.list(body, "LogLst", mine::kMaxLogs);
  const std::size_t size = lst ? lst->size() : 0;
  auto num = r.whole(body, "Num", 0, INT32_MAX);
  std::size_t n = size;
  if (num.present()) {
    if (static_cast<std::size_t>(*num.value) != size) r.fault("Num", "differs from LogLst; the shorter is read");
    n = std::min<std::size_t>(static_cast<std::size_t>(*num.value), size);
  }
  // The answer holds the full set, so earlier records go first, including those added by
  // onNewDefenseMlog.
  defRecordLst_.clear();
  int64_t held = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::optional<Json> rec = mine::readDefenceLog((*lst)[i], r);
    if (!rec) continue;
    // Counts records with result 0, energy not yet taken and a real player. The fallbacks settle
    // missing fields: no ChlgRlt or no PlayerID means not counted, no IsGetEnergy means still
    // claimable.
    if (netWhole(*rec, "ChlgRlt", -1) == 0 && netWhole(*rec, "IsGetEnergy") != 1 && netWhole(*rec, "PlayerID") != 0)
      ++held;
    const int64_t idx = netWhole(*rec, "Idx");
    defRecordLst_[idx] = std::move(*rec);
  }
  r.logFaults();
  const int64_t per = props::minebaseprop().getProp().GetEnergyPerLog;
  // With 5 energy per record, 3 records give 15, and 30 records give 150, which is cut to 99. The
  // product saturates before the cut, so it cannot overflow into a small or negative number.
  defEnergy_ = std::min<int64_t>(kMaxDefEnergy, satMul(held, per));
  // The flag is only raised here. onRcvEnergy lowers it when the claimable energy reaches 0.
  if (held > 0) mineDefRecordFlag_ = true;
  postMineNet(MINE_MARKER_CHECK);
  postMineNet(MINE_DEF_RECORD, body);
}

void MineModel::onNewDefenseMlog(const Json& body) {
  ServerFieldReader r("new defence record");
  std::optional<Json> rec = mine::readDefenceLog(r.has(body, "NewLog") ? body["NewLog"] : netEmpty(), r);
  r.logFaults();
  if (!rec) return;
  // A missing ChlgRlt reads as -1 and raises no marker. The record is stored below whatever its
  // result, replacing one with the same Idx.
  if (netWhole(*rec, "ChlgRlt", -1) == 0) {
    mineDefRecordFlag_ = true;
    postMineNet(MINE_MARKER_CHECK);
  }
  // The claimable energy is recounted when the records are next fetched.
  const int64_t idx = netWhole(*rec, "Idx");
  defRecordLst_[idx] = std::move(*rec);
}

void MineModel::onRcvEnergy(const Json& body) {
  ServerFieldReader r("claimed energy");
  // An unreadable amount counts as 0: the notice shows 0 and nothing is taken off the claimable
  // energy.
  const int64_t num = r.whole(body, "Num", 0, 1000000).valueOr(0);
  auto energy = r.whole(body, "Energy", 0, 1000000);
  auto refre = r.whole(body, "LstRefreT", 0, mine::kLatestSecs);
  auto nercd = r.whole(body, "NERCD", 0, mine::kLatestSecs);
  Json claimed = Json::array();
  if (const Json* lst = r.list(body, "LogLst", mine::kMaxLogs))
    for (const Json& e : *lst)
      if (auto rec = mine::readDefenceLog(e, r)) {
        auto it = defRecordLst_.find(netWhole(*rec, "Idx"));
        // Marks the model's own copy as claimed, so getDefRecordLst shows it without another
        // fetch. A record the model does not hold is not added, but it is still passed on in the
        // event.
        if (it != defRecordLst_.end()) it->second["IsGetEnergy"] = 1;
        claimed.push_back(std::move(*rec));
      }
  r.logFaults();
  postMineNet(PLAYER_ADD_ENC, EventData{{"ERK_ID", ERK_PlunderEnergy}, {"addedNum", num}});
  setEnergyState(energy.value, refre.value, nercd.value);
  // The claimable energy stops at 0, and the marker flag goes with it even
  // when a claim returned more than was counted.
  defEnergy_ = std::max<int64_t>(0, defEnergy_ - num);
  // With 15 counted and 5 claimed, 10 remain and the flag stays up. With 99 counted and 120
  // claimed, the result is 0 and the flag falls.
  if (defEnergy_ <= 0) {
    mineDefRecordFlag_ = false;
    postMineNet(MINE_MARKER_CHECK);
  }
  postMineNet(MINE_GET_ENERGY, EventData{{"Num", num}, {"LogLst", std::move(claimed)}});
  postMineNet(MINE_ENERGY_UPDATE);
}

void MineModel::onRcvMineRobEnc(const Json& body) {
  ServerFieldReader r("rob reward");
  Json enc = mine::readEncLst(r.object(body, "EncLst"), r);
  r.logFaults();
  // The rob reward has now been collected, so its flag falls before listeners hear of it.
  plunderAwardFlag_ = false;
  postMineNet(MINE_ENC_ACK, EventData{{"data", std::move(enc)}});
}

}  // namespace orv::app
