#include "app/models/evil/EvilM.h"

#include <algorithm>
#include <cmath>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EvilEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "app/models/talentM.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/props/evilbaseprop.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

constexpr int64_t kEvilMaxId = int64_t{1} << 53;
constexpr int64_t kEvilMaxCount = INT32_MAX;
constexpr int64_t kEvilMaxTime = TimeEvent::kLatestServerSecs;

void evilPost(std::string_view name, std::optional<int64_t> triPID) {
  if (!ObjNotificationM) return;
  EventData payload = EventData::object();
  if (triPID) payload["TriPID"] = *triPID;
  ObjNotificationM->postEvent(name, std::move(payload));
}

void evilPostBare(std::string_view name) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name);
}

int64_t evilWhole(std::optional<double> v, int64_t fallback) {
  if (!v || !std::isfinite(*v)) return fallback;
  return static_cast<int64_t>(std::clamp(*v, -1e15, 1e15));
}

std::optional<EvilStage> readEvilStage(const nlohmann::json& s, ServerFieldReader& r) {
  if (!s.is_object()) {
    r.fault("InsLst", "a stage is no record");
    return std::nullopt;
  }
  const auto id = r.whole(s, "InsID", 1, 999999);
  const auto sid = r.whole(s, "InsSID", 0, 999);
  EvilStage st;
  // A stage without its instance keeps its place (the stages are shown in
  // order) with InsID 0: it shows its seal and can be neither fought nor
  // matched.
  if (!id.present() || !sid.present()) r.fault("InsLst", "a stage without its instance cannot be fought");
  else {
    st.InsID = static_cast<int>(*id.value);
    st.InsSID = static_cast<int>(*sid.value);
  }
  st.SealPID = r.whole(s, "SealPID", 0, kEvilMaxId).valueOr(0);
  st.SealF = r.whole(s, "SealF", 0, 1).valueOr(0);
  st.KillNum = r.whole(s, "KillNum", 0, kEvilMaxCount).valueOr(0);
  st.Score = r.whole(s, "Score", 0, 3).valueOr(0);
  if (const nlohmann::json* p = r.object(s, "PlayerIf")) {
    EvilStagePlayer who;
    who.PlayerID = r.whole(*p, "PlayerID", 0, kEvilMaxId).valueOr(0);
    if (auto it = p->find("Nickname"); it != p->end() && it->is_string()) who.Nickname = it->get<std::string>();
    who.MID = r.whole(*p, "MID", 0, kEvilMaxCount).valueOr(0);
    who.Lvl = r.whole(*p, "Lvl", 0, 999).valueOr(0);
    st.PlayerIf = std::move(who);
  }
  return st;
}

}  // namespace

std::optional<EvilInIf> readEvilInIf(const nlohmann::json& record, std::string_view where) {
  ServerFieldReader r{std::string(where)};
  if (!record.is_object()) {
    logError("%.*s: an invasion that is no record is skipped", static_cast<int>(where.size()), where.data());
    return std::nullopt;
  }
  const auto tri = r.whole(record, "TriPID", 1, kEvilMaxId);
  const nlohmann::json* stages = r.list(record, "InsLst", EvilModel::kMaxStages);
  EvilInIf e;
  if (stages)
    for (const nlohmann::json& s : *stages)
      if (auto st = readEvilStage(s, r)) e.InsLst.push_back(std::move(*st));
  const bool anyStage = std::any_of(e.InsLst.begin(), e.InsLst.end(), [](const EvilStage& s) { return s.InsID > 0; });
  if (!tri.present() || !anyStage) {
    r.fault(!tri.present() ? "TriPID" : "InsLst", "the invasion is skipped");
    r.logFaults();
    return std::nullopt;
  }
  e.TriPID = *tri.value;
  e.TriT = r.whole(record, "TriT", 0, kEvilMaxTime).valueOr(0);
  e.HBType = r.whole(record, "HBType", 0, 9).valueOr(0);
  e.PopFlag = r.whole(record, "PopFlag", 0, 9).valueOr(0);
  e.LstSH4UT = r.whole(record, "LstSH4UT", 0, kEvilMaxTime).valueOr(0);
  e.LstSH4FT = r.whole(record, "LstSH4FT", 0, kEvilMaxTime).valueOr(0);
  r.logFaults();
  return e;
}

EvilModel::~EvilModel() = default;

// ---- life ----

void EvilModel::onInit(const nlohmann::json*) {
  evils_.clear();
  evilsNum_ = 0;
  const int reptLv = talentM ? talentM->getReptLv().value_or(0) : 0;
  totalHBNum_ = evilWhole(props::evilbaseprop().maxHBNumPerDay(reptLv), 0);
}

void EvilModel::initHBNum(const nlohmann::json& evilIf) {
  const auto t = platform::readInt(evilIf, "LstHBT", 0, kEvilMaxTime, "EvilM EvilIf");
  lstHBT_ = t.value;
  const bool today = t.present() && TimeEventM && TimeEventM->isToday(*t.value);
  hbNum_ = today ? platform::readInt(evilIf, "HBNum", 0, kEvilMaxCount, "EvilM EvilIf").valueOr(0) : 0;
}

void EvilModel::initKillNum(const nlohmann::json& evilIf) {
  const auto kt = platform::readInt(evilIf, "LstKNCT", 0, kEvilMaxTime, "EvilM EvilIf");
  const bool killsToday = kt.present() && TimeEventM && TimeEventM->isToday(*kt.value);
  killNum_ = killsToday ? platform::readInt(evilIf, "KillNum", 0, kEvilMaxCount, "EvilM EvilIf").valueOr(0) : 0;
  // ModM hands the same section to CostM for the day's bought help battles.
}

void EvilModel::onReEnter(const nlohmann::json* section) {
  if (section && section->is_object()) {
    initHBNum(*section);
    initKillNum(*section);
  }
  evilPostBare(EVIL_REENTEGS_RECONNECT);
}

void EvilModel::onPassToday() {
  hbNum_ = 0;
  checkIfCanFight();
  evilPostBare(EVIL_REFRESH);
}

void EvilModel::onClear() {
  evils_.clear();
  evilsNum_ = 0;
  hbNum_ = 0;
  lstHBT_.reset();
  killNum_ = 0;
  curSelTriPID_.reset();
}

void EvilModel::setMaxHBNumPerDay() {
  const int reptLv = talentM ? talentM->getReptLv().value_or(0) : 0;
  totalHBNum_ = evilWhole(props::evilbaseprop().maxHBNumPerDay(reptLv), totalHBNum_);
  checkIfCanFight();
}

// ---- counts and times ----

int64_t EvilModel::getHBLimit() const {
  return totalHBNum_ + (CostM ? CostM->getNum(EVF_HelpBattleNum) : 0);
}

int64_t EvilModel::stayTime() const { return props::evilbaseprop().getProp().EvilStayTime; }
int64_t EvilModel::freezingTime() const { return props::evilbaseprop().getProp().SHFreezingTime; }

int64_t EvilModel::elapsed(const EvilInIf& e) const {
  if (!TimeEventM) return 0;
  return satSub(TimeEventM->getTimes(), TimeEventM->getServTZTimes(e.TriT));
}

void EvilModel::countLastStayTimes() {
  // A listener may run the countdown again inside a pass (a list rebuilt on
  // the pass's refresh does): the nested pass walks its own copy of the keys.
  std::vector<int64_t> nestedKeys;
  std::vector<int64_t>& keys = countdownDepth_ == 0 ? countdownKeys_ : nestedKeys;
  ++countdownDepth_;
  keys.clear();
  for (const auto& [id, e] : evils_) keys.push_back(id);
  const int64_t stay = stayTime();
  for (int64_t id : keys) {
    auto it = evils_.find(id);
    if (it == evils_.end()) continue;  // a listener removed it
    const int64_t past = elapsed(it->second);
    const int64_t left = satSub(stay, past);
    if (left <= 0) {
      delEvil(id);
      evilPost(EVIL_TIME_OUT, id);
      evilPostBare(EVIL_REFRESH);
      continue;
    }
    it->second.pastTimes = past;
    it->second.lastTimes = left;
    evilPost(EVIL_TIME_UPDATA, id);
  }
  --countdownDepth_;
}

std::optional<int64_t> EvilModel::getLastTimes(int64_t triPID) const {
  const EvilInIf* e = getEvilsByID(triPID);
  return e ? e->lastTimes : std::nullopt;
}

std::optional<int64_t> EvilModel::getPastTimes(int64_t triPID) const {
  const EvilInIf* e = getEvilsByID(triPID);
  return e ? e->pastTimes : std::nullopt;
}

int64_t EvilModel::getLastTimes_UT(int64_t triPID) const {
  const EvilInIf* e = getEvilsByID(triPID);
  if (!e || !TimeEventM) return 0;
  return freezingTime() - satSub(TimeEventM->getTimes(), TimeEventM->getServTZTimes(e->LstSH4UT));
}

int64_t EvilModel::getLastTimes_FT(int64_t triPID) const {
  const EvilInIf* e = getEvilsByID(triPID);
  if (!e || !TimeEventM) return 0;
  return freezingTime() - satSub(TimeEventM->getTimes(), TimeEventM->getServTZTimes(e->LstSH4FT));
}

void EvilModel::setHelpTimes(int64_t triPID, std::optional<int64_t> lstSH4UT, std::optional<int64_t> lstSH4FT) {
  auto it = evils_.find(triPID);
  if (it == evils_.end()) return;
  if (lstSH4UT) it->second.LstSH4UT = *lstSH4UT;
  if (lstSH4FT) it->second.LstSH4FT = *lstSH4FT;
}

std::optional<EvilStageFight> EvilModel::getSelInsFightPlayInfo(int64_t triPID, int insID, int insSID) const {
  const EvilInIf* e = getEvilsByID(triPID);
  if (!e) return std::nullopt;
  for (const EvilStage& s : e->InsLst)
    if (s.InsID == insID && s.InsSID == insSID && s.SealPID != 0) return EvilStageFight{s.PlayerIf, s.SealF};
  return std::nullopt;
}

bool EvilModel::ifHaveMyWar() const {
  const int64_t me = Player ? Player->getID() : 0;
  return me != 0 && evils_.count(me) != 0;
}

void EvilModel::setLstHBTHBNum(std::optional<int64_t> lstHBT, int64_t hbNum) {
  lstHBT_ = lstHBT;
  const bool today = lstHBT && TimeEventM && TimeEventM->isToday(*lstHBT);
  hbNum_ = today ? std::max<int64_t>(0, hbNum) : 0;
  checkIfCanFight();
}

// ---- the list ----

const EvilInIf* EvilModel::getEvilsByID(int64_t triPID) const {
  auto it = evils_.find(triPID);
  return it == evils_.end() ? nullptr : &it->second;
}

void EvilModel::addEvil(EvilInIf record) {
  const int64_t id = record.TriPID;
  if (!evils_.count(id)) {
    if (evils_.size() >= kMaxInvasions) {
      logError("EvilM: more than %zu invasions; invasion %lld is not kept", kMaxInvasions, static_cast<long long>(id));
      return;
    }
    ++evilsNum_;
    if (evilsNum_ == 1 && ObjNotificationM) ObjNotificationM->postEvent(EVIL_ICON_SHOW, EventData{{"isShow", true}});
  }
  evils_[id] = std::move(record);
  checkIfCanFight();
}

void EvilModel::delEvil(int64_t triPID) {
  if (!evils_.erase(triPID)) return;
  --evilsNum_;
  checkIfCanFight();
  if (evilsNum_ <= 0 && ObjNotificationM) ObjNotificationM->postEvent(EVIL_ICON_SHOW, EventData{{"isShow", false}});
}

std::optional<bool> EvilModel::checkEvilFinsh(int64_t triPID) {
  const EvilInIf* e = getEvilsByID(triPID);
  if (!e) return std::nullopt;
  for (const EvilStage& s : e->InsLst)
    if (s.SealF == 0) return false;
  delEvil(triPID);
  evilPost(EVIL_REMOVE, triPID);
  evilPostBare(EVIL_FINISH);
  return true;
}

void EvilModel::checkIfCanFight() {
  const int64_t me = Player ? Player->getID() : 0;
  for (auto& [id, e] : evils_) {
    bool mine = false;
    int free = 0;
    for (const EvilStage& s : e.InsLst) {
      if (s.SealPID == 0) free += s.InsID > 0;  // a stage without its instance cannot be taken
      else if (s.SealPID == me) mine = true;
    }
    if (free == 0 || mine) continue;
    if (id == me) e.canFight = true;
    else e.fullHP = false;
  }
}

void EvilModel::initEvils(const nlohmann::json& list) {
  evils_.clear();
  evilsNum_ = 0;
  for (const nlohmann::json& rec : list) {
    if (evils_.size() >= kMaxInvasions) {
      logError("EvilM: the invasion list holds more than %zu; the rest is left out", kMaxInvasions);
      break;
    }
    auto e = readEvilInIf(rec, "EvilM invasion list");
    if (!e) continue;
    if (!evils_.count(e->TriPID)) ++evilsNum_;
    const int64_t id = e->TriPID;
    evils_[id] = std::move(*e);
  }
  if (ObjNotificationM) ObjNotificationM->postEvent(EVIL_ICON_SHOW, EventData{{"isShow", evilsNum_ > 0}});
  checkIfCanFight();
}

// ---- messages ----

bool EvilModel::sendmsg(bool spinner) {
  const std::optional<int> open = props::buildopenprop().openLevel(EBK_Evil);
  const int lvl = Player ? Player->getLvl() : 1;
  if (!open || *open > lvl) return false;
  Network* net = NetworkM.tryGet();
  if (!net) {
    logError("EvilM: no game session; the invasion list is not asked for");
    return false;
  }
  const bool inBattle = Player && Player->inBattle;
  net->sendMsg(MsgID::msgid_P_OPEN_HB_REQ, MsgData{{"inBattle", inBattle ? 1 : 0}}, spinner);
  return true;
}

void EvilModel::listenNetWork(MsgOwner& owner) {
  if (Network* net = NetworkM.tryGet())
    net->registerMsg(MsgID::msgid_P_OPEN_HB_ACK,
                     guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& body) { onOpenHBAck(body); }), &owner);
}

void EvilModel::listenEvilNT(MsgOwner& owner) {
  if (Network* net = NetworkM.tryGet())
    net->registerMsg(MsgID::msgid_P_EVIL_INSTANCE_NTF,
                     guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& body) { onEvilInstanceNtf(body); }),
                     &owner);
}

void EvilModel::onOpenHBAck(const nlohmann::json& body) {
  if (!body.is_object() || platform::readInt(body, "ErrCode", INT32_MIN, INT32_MAX, "EvilM").valueOr(0) != 0) {
    logError("EvilM: an invasion list that is no successful record changes nothing");
    return;
  }
  static const nlohmann::json kEvilNoList = nlohmann::json::array();
  ServerFieldReader r("EvilM invasion list");
  const nlohmann::json* list = r.list(body, "EvilLst", kMaxInvasions * 4);
  r.logFaults();
  initEvils(list ? *list : kEvilNoList);
  if (!curSelTriPID_ || !evils_.count(*curSelTriPID_)) {
    const std::optional<int64_t> former = curSelTriPID_;
    curSelTriPID_.reset();
    evilPost(EVIL_REMOVE, former);
  } else {
    evilPost(EVIL_REFRESH, curSelTriPID_);
  }
}

void EvilModel::onEvilInstanceNtf(const nlohmann::json& body) {
  const nlohmann::json* rec = nullptr;
  if (body.is_object())
    if (auto it = body.find("EvilInIf"); it != body.end()) rec = &*it;
  if (!rec) {
    logError("EvilM: an invasion push without its record is ignored");
    return;
  }
  auto e = readEvilInIf(*rec, "EvilM invasion push");
  if (!e) return;
  const int64_t id = e->TriPID;
  const bool pop = e->PopFlag == 1;
  addEvil(std::move(*e));
  evilPost(EVIL_INSTANCE_UPDATA, id);
  if (checkEvilFinsh(id) == std::optional<bool>(false)) evilPost(EVIL_REFRESH, id);
  if (pop) evilPostBare(EVIL_PROP_SHOW);
}

}  // namespace orv::app
