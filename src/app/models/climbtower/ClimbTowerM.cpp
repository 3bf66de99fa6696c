/*
 * Holds one player's tower run in s_ and turns the server's JSON into its optional fields, so that
 * "not sent" stays distinct from zero. onInit replaces the whole run from a login record through
 * readBlock, and info() builds JSON back from the fields. Between those, setters and
 * setHeroInfoByChange record what a fight or an offer changed. The hero list and its lookup map
 * must agree, so both are written through setHeroIf. The hired hero is read and written as the
 * first entry of McryIf. clearFloorFight and clearForReset drop the parts that must not reach the
 * next floor or the next run.
 */
#include "app/models/climbtower/ClimbTowerM.h"

#include <utility>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/TowerEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/ServerText.h"
#include "app/network/MsgID.h"
#include "app/props/towerbaseprop.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipopenfuncprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int kTopFloor = 15;
constexpr int kMaxStep = 6;
constexpr int kMaxCode = 99;
constexpr std::size_t kMaxOffer = 3;
constexpr std::size_t kMaxHired = 8;
// 2^53: up to here a double holds each whole number exactly, so an id survives a pass through a
// JSON number.
constexpr int64_t kMaxId = int64_t{1} << 53;
// The highest sweepable floor when the tower's constants did not load.
constexpr int kDefaultMaxHookLayer = 12;

// The cast is unchecked, so the range given to the reader must fit an int; the widest one used
// here is INT32_MAX. A missing value stays missing instead of becoming 0.
std::optional<int> narrow(const Field<int64_t>& f) {
  return f.value ? std::optional<int>(static_cast<int>(*f.value)) : std::nullopt;
}

}  // namespace

ClimbTowerModel::ClimbTowerModel() : SectionModel("ClimbTowerM", RawSection::NotKept) {}

// ---- life ----

void ClimbTowerModel::onInit(const nlohmann::json* section) {
  if (!section) return;
  if (!section->is_object()) {
    logError("ClimbTowerM: a tower record that is no record is not taken; the run stays");
    return;
  }
  // Emptied first because readBlock skips some absent members (SelSA, PvpData, McryIf), and their
  // old values would otherwise live on in the new run.
  s_ = TowerRunState{};
  readBlock(*section);
  // Reaching the top floor completes its tutorial, once.
  if (s_.LstChlgLyr.value_or(0) >= kTopFloor && GuideM && !GuideM->haveDoGuide(kTowerTopGuideId)) {
    if (NetworkM)
      NetworkM->sendMsg(MsgID::msgid_P_RCD_GUIDE_REQ, MsgData{{"GuideID", kTowerTopGuideId}, {"Flag", 1}}, false);
    GuideM->markGuideDone(kTowerTopGuideId);
  }
}

// Plain fields are assigned even when absent, which unsets them. SelSA, the defender, the battle
// side and the hired list are touched only when the record has them.
void ClimbTowerModel::readBlock(const nlohmann::json& b) {
  ServerFieldReader r("tower record");
  s_.LstChlgLyr = narrow(r.whole(b, "LstChlgLyr", 0, kTopFloor));
  s_.LstLyrStat = narrow(r.whole(b, "LstLyrStat", 1, kMaxStep));
  s_.SelSANum = narrow(r.whole(b, "SelSANum", 0, static_cast<int64_t>(kMaxOffer)));
  if (const nlohmann::json* codes = r.list(b, "SelSA", kMaxOffer)) {
    std::vector<int> offer;
    // Codes are judged one by one: one that does not read within 1 to 99 is left out and the
    // others keep their order.
    for (const auto& c : *codes)
      if (auto code = r.wholeValue(c, "SelSA code", 1, kMaxCode); code.present())
        offer.push_back(static_cast<int>(*code.value));
    s_.SelSA = std::move(offer);
  }
  s_.ResetNum = r.whole(b, "ResetNum", 0, INT32_MAX).value;
  s_.LstResetT = r.whole(b, "LstResetT", 0, kMaxId).value;
  s_.GetHBoxNum = r.whole(b, "GetHBoxNum", 0, INT32_MAX).value;
  s_.BtHeroNum = narrow(r.whole(b, "BtHeroNum", 0, 1000));
  s_.MonsterNum = narrow(r.whole(b, "MonsterNum", 0, 1000));
  s_.BtTime = r.number(b, "BtTime", 0, 1e7).value;
  s_.McryFlag = narrow(r.whole(b, "McryFlag", 0, 1));
  r.logFaults();
  // Null only when the key is absent; a JSON null comes back as a valid pointer. That is why
  // McryIf is tested for null below, while setAvgDfsPIf and setPvpData do that test themselves.
  // The pointer is into b and lives no longer than it.
  auto member = [&b](const char* key) -> const nlohmann::json* {
    auto it = b.find(key);
    return it == b.end() ? nullptr : &*it;
  };
  // Through the setter and not by assignment, so that the map behind getHeroIfByID is rebuilt too.
  setHeroIf(readTowerHpMpList(member("HeroIf"), "tower record HeroIf"));
  s_.MonsterIf = readTowerHpMpList(member("MonsterIf"), "tower record MonsterIf");
  if (const nlohmann::json* d = member("AvgDfsPIf")) setAvgDfsPIf(*d);
  if (const nlohmann::json* p = member("PvpData")) setPvpData(*p);
  if (const nlohmann::json* m = member("McryIf"); m && !m->is_null()) setMcryIf(*m);
}

void ClimbTowerModel::onClear() {
  // The next account must not see this one's run.
  s_ = TowerRunState{};
  // The flag lies outside s_, so resetting the run does not reach it.
  sweepFlag_ = false;
}

// A stored 0 is kept by getResetNum, which puts 1 only where no value is set.
void ClimbTowerModel::onPassToday() { s_.ResetNum = 0; }

// Reads the fields directly and not through the getters, whose defaults would be written into the
// run. An unset field is left out, while HeroIf, MonsterIf and AvgDfsPIf are written even when
// empty.
nlohmann::json ClimbTowerModel::info() const {
  nlohmann::json j = nlohmann::json::object();
  auto put = [&j](const char* key, const auto& v) {
    if (v) j[key] = *v;
  };
  put("LstChlgLyr", s_.LstChlgLyr);
  put("LstLyrStat", s_.LstLyrStat);
  put("SelSANum", s_.SelSANum);
  put("SelSA", s_.SelSA);
  put("ResetNum", s_.ResetNum);
  put("LstResetT", s_.LstResetT);
  put("GetHBoxNum", s_.GetHBoxNum);
  put("BtHeroNum", s_.BtHeroNum);
  put("MonsterNum", s_.MonsterNum);
  put("BtTime", s_.BtTime);
  put("McryFlag", s_.McryFlag);
  nlohmann::json heroes = nlohmann::json::array(), monsters = nlohmann::json::array();
  for (const UnitHpMp& h : s_.HeroIf) heroes.push_back(towerHpMpJson(h));
  for (const UnitHpMp& h : s_.MonsterIf) monsters.push_back(towerHpMpJson(h));
  j["HeroIf"] = std::move(heroes);
  j["MonsterIf"] = std::move(monsters);
  nlohmann::json base = nlohmann::json::object();
  const TowerDefenderBase& d = s_.AvgDfsPIf.BaseIf;
  if (d.PlayerID) base["PlayerID"] = *d.PlayerID;
  if (d.Nickname) base["Nickname"] = *d.Nickname;
  if (d.MID) base["MID"] = *d.MID;
  if (d.Lvl) base["Lvl"] = *d.Lvl;
  nlohmann::json avg{{"BaseIf", std::move(base)}};
  if (s_.AvgDfsPIf.HeroFmt)
    avg["HeroFmt"] = {{"Num", s_.AvgDfsPIf.HeroFmt->Num}, {"HeroLst", s_.AvgDfsPIf.HeroFmt->HeroLst}};
  if (s_.AvgDfsPIf.DefPower) avg["DefPower"] = *s_.AvgDfsPIf.DefPower;
  j["AvgDfsPIf"] = std::move(avg);
  if (s_.PvpData) j["PvpData"] = battle::toJson(*s_.PvpData);
  if (s_.McryIf) {
    nlohmann::json list = nlohmann::json::array();
    for (const TowerMercenary& m : *s_.McryIf) {
      // An entry without any part still comes out as an empty object, so positions in the list
      // stay the same.
      nlohmann::json e = nlohmann::json::object();
      if (m.PlayerIf) e["PlayerIf"] = {{"PlayerID", m.PlayerIf->PlayerID}, {"Nickname", m.PlayerIf->Nickname}};
      if (m.HeroIf) e["HeroIf"] = *m.HeroIf;
      if (m.HeroHM) e["HeroHM"] = towerHpMpJson(*m.HeroHM);
      list.push_back(std::move(e));
    }
    j["McryIf"] = std::move(list);
  }
  return j;
}

// ---- the run's record ----

int ClimbTowerModel::getLstChlgLyr() {
  // Unset and 0 both read as floor 1, and the 1 is stored, so info() shows it from then on. This
  // is why the method is not const; onInit looks at the field with value_or to avoid that write.
  if (!s_.LstChlgLyr || *s_.LstChlgLyr == 0) s_.LstChlgLyr = 1;
  return *s_.LstChlgLyr;
}

void ClimbTowerModel::setLstChlgLyr(int floor) { s_.LstChlgLyr = floor; }

int ClimbTowerModel::getLstLyrStat() {
  if (!s_.LstLyrStat) s_.LstLyrStat = 1;
  return *s_.LstLyrStat;
}

void ClimbTowerModel::setLstLyrStat(int step) { s_.LstLyrStat = step; }
void ClimbTowerModel::setSelSANum(int n) { s_.SelSANum = n; }
void ClimbTowerModel::setSelSA(std::vector<int> codes) { s_.SelSA = std::move(codes); }

int64_t ClimbTowerModel::getResetNum() {
  if (!s_.ResetNum) s_.ResetNum = 1;
  return *s_.ResetNum;
}

void ClimbTowerModel::setResetNum(int64_t n) { s_.ResetNum = n; }
void ClimbTowerModel::setLstResetT(int64_t t) { s_.LstResetT = t; }

// The new number is stored before the event goes out, so a listener that asks the model reads it.
// Setting the same number posts nothing, and readBlock writes the field directly, so loading a
// record posts nothing either.
void ClimbTowerModel::setGetHBoxNum(int64_t n) {
  const int64_t old = getGetHBoxNum();
  s_.GetHBoxNum = n;
  if (n != old && ObjNotificationM) ObjNotificationM->postEvent(TOWER_HBOXNUM_UPDATE);
}

void ClimbTowerModel::setBtTime(std::optional<double> t) { s_.BtTime = t; }
void ClimbTowerModel::setMonsterNum(std::optional<int> n) { s_.MonsterNum = n; }
void ClimbTowerModel::setMonsterIf(std::vector<UnitHpMp> records) { s_.MonsterIf = std::move(records); }
void ClimbTowerModel::setBtHeroNum(std::optional<int> n) { s_.BtHeroNum = n; }

// The map is keyed by Idx. If two records share one, the list keeps both and the map holds the
// later.
void ClimbTowerModel::setHeroIf(std::vector<UnitHpMp> records) {
  s_.HeroIf = std::move(records);
  s_.HeroIfMap.clear();
  for (const UnitHpMp& h : s_.HeroIf) s_.HeroIfMap.insert_or_assign(h.Idx, h);
}

// ---- the defender ----

void ClimbTowerModel::setAvgDfsPIf(const nlohmann::json& block) {
  // Starts from an empty defender, so nothing of the former one mixes in. JSON null therefore
  // clears it quietly, and a block without BaseIf clears it with a logged fault, its HeroFmt and
  // DefPower unread.
  s_.AvgDfsPIf = TowerDefender{};
  if (block.is_null()) return;
  ServerFieldReader r("tower defender");
  const nlohmann::json* base = block.is_object() ? r.object(block, "BaseIf") : nullptr;
  if (!base) {
    r.fault("BaseIf", "missing: read as an empty defender");
    r.logFaults();
    return;
  }
  TowerDefenderBase& d = s_.AvgDfsPIf.BaseIf;
  d.PlayerID = r.whole(*base, "PlayerID", 0, kMaxId).value;
  d.Nickname = serverText(*base, "Nickname", r);
  d.MID = narrow(r.whole(*base, "MID", 0, INT32_MAX));
  d.Lvl = narrow(r.whole(*base, "Lvl", 0, 10000));
  s_.AvgDfsPIf.DefPower = r.whole(block, "DefPower", 0, kMaxId).value;
  if (const nlohmann::json* fmt = r.object(block, "HeroFmt")) {
    TowerHeroFmt f;
    const nlohmann::json* lst = r.list(*fmt, "HeroLst", 9);
    f.HeroLst = lst ? *lst : nlohmann::json::array();
    // Without a readable Num the list's length stands in: five entries give 5. A Num that reads is
    // kept even if the list has another length.
    f.Num = static_cast<int>(r.whole(*fmt, "Num", 0, 9).valueOr(static_cast<int64_t>(f.HeroLst.size())));
    s_.AvgDfsPIf.HeroFmt = std::move(f);
  }
  r.logFaults();
}

void ClimbTowerModel::setPvpData(const nlohmann::json& block) {
  // An empty value asks nothing: the stored side stays until the next
  // adventurer team is chosen.
  if (block.is_null() || (block.is_string() && block.get_ref<const std::string&>().empty())) return;
  if (!block.is_object()) {
    logError("ClimbTowerM: a defender's battle block that is no record is not taken");
    return;
  }
  if (!FmtM) {
    logError("ClimbTowerM: no line-up model to read the defender's battle block");
    return;
  }
  // Read into a local first, so a failed read cannot damage the stored side. Emptying it is the
  // work of clearFloorFight or of a reset of the whole run.
  auto side = FmtM->getPlayerBData(&block);
  if (!side) {
    logError("ClimbTowerM: the defender's battle block cannot be read; the stored side stays");
    return;
  }
  s_.PvpData = std::move(*side);
}

// ---- the hired mercenary ----

void ClimbTowerModel::setMcryIf(const nlohmann::json& list) {
  // A bad list is refused whole and the former one stays; an empty array is accepted and replaces
  // it.
  if (!list.is_array() || list.size() > kMaxHired) {
    logError("ClimbTowerM: a hired-hero list that is no list (or too long) is not kept");
    return;
  }
  std::vector<TowerMercenary> out;
  for (const auto& e : list) {
    TowerMercenary m;
    if (e.is_object()) {
      ServerFieldReader r("tower hired hero");
      if (const nlohmann::json* p = r.object(e, "PlayerIf")) {
        TowerMercenaryOwner o;
        o.PlayerID = r.whole(*p, "PlayerID", 0, kMaxId).valueOr(0);
        o.Nickname = serverText(*p, "Nickname", r).value_or("");
        m.PlayerIf = std::move(o);
      }
      if (const nlohmann::json* h = r.object(e, "HeroIf")) m.HeroIf = *h;
      r.logFaults();
      if (auto hm = e.find("HeroHM"); hm != e.end() && !hm->is_null())
        m.HeroHM = readTowerHpMp(*hm, "tower hired hero HeroHM");
    } else {
      logError("ClimbTowerM: a hired-hero entry that is no record is kept empty");
    }
    // A bad entry is still added, empty, to hold its place. Were it skipped, the second hired hero
    // would move to the front and be taken for the current one.
    out.push_back(std::move(m));
  }
  s_.McryIf = std::move(out);
}

// The pointer is into the stored list, so it must not be kept across a change of McryIf.
const nlohmann::json* ClimbTowerModel::getMcryIfHeroInfo() const {
  if (!s_.McryIf || s_.McryIf->empty() || !s_.McryIf->front().HeroIf) return nullptr;
  return &*s_.McryIf->front().HeroIf;
}

bool ClimbTowerModel::checkUseMcryIsOK(int64_t playerId, int heroId) const {
  if (!s_.McryIf || s_.McryIf->empty()) return false;
  const TowerMercenary& m = s_.McryIf->front();
  if (!m.PlayerIf || !m.HeroIf || !m.HeroIf->is_object()) return false;
  auto id = m.HeroIf->find("ID");
  // The integer test has to come before get, which throws on a string; an ID sent as text simply
  // does not match.
  return m.PlayerIf->PlayerID == playerId && id != m.HeroIf->end() && id->is_number_integer() &&
         id->get<int64_t>() == heroId;
}

std::optional<UnitHpMp> ClimbTowerModel::getMcryLastHM() {
  if (!s_.McryIf || s_.McryIf->empty() || !s_.McryIf->front().HeroHM) return std::nullopt;
  UnitHpMp& hm = *s_.McryIf->front().HeroHM;
  // This MP value marks a hired hero without a fight behind it, so there is no last state to give.
  if (hm.MP == kTowerMcryNotFoughtMp) return std::nullopt;
  // Written into the stored record, not only the returned copy, so both agree and the caller never
  // gets a MaxHP of 0.
  if (hm.MaxHP.value_or(0) == 0) hm.MaxHP = 1;
  return hm;
}

// Makes the list and its first entry when needed. An entry made here has no owner or hero, so
// checkUseMcryIsOK stays false for it.
void ClimbTowerModel::setMcryLastHM(const UnitHpMp& record) {
  if (!s_.McryIf) s_.McryIf.emplace();
  if (s_.McryIf->empty()) s_.McryIf->emplace_back();
  s_.McryIf->front().HeroHM = record;
}

// ---- own heroes ----

const UnitHpMp* ClimbTowerModel::getHeroIfByID(int heroId) const {
  auto it = s_.HeroIfMap.find(heroId);
  return it == s_.HeroIfMap.end() ? nullptr : &it->second;
}

// Merges a fight's results: heroes not named in records keep their former state. With own id 7, a
// record with HirePID 9 goes to the hired hero, while one with 7, 0 or none counts as an own hero.
void ClimbTowerModel::setHeroInfoByChange(const std::vector<UnitHpMp>& records) {
  const int64_t me = Player ? Player->getID() : 0;
  // s_.HeroIf is moved out until setHeroIf puts it back, so records must not be that same list.
  std::vector<UnitHpMp> heroes = std::move(s_.HeroIf);
  for (const UnitHpMp& rec : records) {
    if (rec.HirePID && *rec.HirePID != 0 && *rec.HirePID != me) {
      setMcryLastHM(rec);
      continue;
    }
    bool replaced = false;
    // No break after a match: should the list hold an Idx twice, both entries get the new state.
    for (UnitHpMp& h : heroes)
      if (h.Idx == rec.Idx) {
        h = rec;
        replaced = true;
      }
    if (!replaced) heroes.push_back(rec);
  }
  setHeroIf(std::move(heroes));
}

int ClimbTowerModel::getLiveHeroNum() const {
  if (!HeroM) return 0;
  // Every roster hero counts whatever its level (the tower's level limit is lifted).
  int live = 0;
  for (const auto& [id, hero] : HeroM->getHeroLst()) {
    if (!hero) continue;
    const UnitHpMp* h = getHeroIfByID(id);
    // A hero without a record counts as alive. With ten heroes, three records and one of those at
    // CurHP 0, the result is 9.
    if (!h || h->CurHP != 0) ++live;
  }
  return live;
}

// ---- module values ----

int64_t ClimbTowerModel::getSweepCost() const {
  const int vip = Player ? static_cast<int>(Player->getVipLvl()) : 0;
  const props::VipNumRow* row = props::vipnumprop().getProp(EVF_TowerHookCostGold, vip);
  if (!row) {
    logError("ClimbTowerM: no sweep price for VIP %d", vip);
    return 0;
  }
  return row->Num;
}

int ClimbTowerModel::getMaxHookLayer() const {
  const props::TowerBaseRow* row = props::towerbaseprop().row();
  return row ? row->MaxHookLayer : kDefaultMaxHookLayer;
}

int ClimbTowerModel::getFreeVipLvl() const { return props::vipopenfuncprop().getVipLvl(EVF_TowerHookCostGold); }

// ---- run changes ----

void ClimbTowerModel::clearFloorFight() {
  s_.MonsterIf.clear();
  s_.MonsterNum = 0;
  s_.BtTime.reset();
  s_.AvgDfsPIf.BaseIf = TowerDefenderBase{};
  s_.AvgDfsPIf.HeroFmt = TowerHeroFmt{};
  // The next floor's defender comes with its own offer: the old side would
  // be fought otherwise.
  s_.PvpData.reset();
}

void ClimbTowerModel::clearForReset() {
  clearFloorFight();
  // An empty list, not an unset one, so info() still writes McryIf, as []. Own heroes, floor and
  // step are not touched here.
  s_.McryIf = std::vector<TowerMercenary>{};
  s_.McryFlag = 0;
  sweepFlag_ = false;
}

}  // namespace orv::app
