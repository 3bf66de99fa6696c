// The line-ups: filling from the enter-game section, the getters and
// setters per formation type, the three-line-up families, the climb tower's
// read, and the save conversion.
#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/battle/BattleFiles.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/privateShop/ShopRecords.h"
#include "app/models/union/UnionM.h"
#include "app/props/buildopenprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// The place in each array is the line-up's number less one, so the order matters: line-up 2 of a
// family is element 1, and familyDefaults offers it the second of the player's first three heroes.
constexpr std::array<int, 3> kWushuangAtt = {luaDefine::FMT_ALARENA_AT1, luaDefine::FMT_ALARENA_AT2,
                                             luaDefine::FMT_ALARENA_AT3};
constexpr std::array<int, 3> kWushuangDef = {luaDefine::FMT_ALARENA_DE1, luaDefine::FMT_ALARENA_DE2,
                                             luaDefine::FMT_ALARENA_DE3};
constexpr std::array<int, 3> kSkyAtt = {luaDefine::FMT_SKYARENA_AT1, luaDefine::FMT_SKYARENA_AT2,
                                        luaDefine::FMT_SKYARENA_AT3};
constexpr std::array<int, 3> kSkyDef = {luaDefine::FMT_SKYARENA_DE1, luaDefine::FMT_SKYARENA_DE2,
                                        luaDefine::FMT_SKYARENA_DE3};

constexpr int64_t kMaxPlayerId = INT64_MAX;

// Gives 0 while no player is installed. Own heroes read from the server are stamped with this id
// and later recognised by it in isOwn, so line-ups read before the player's id is known would
// count their own heroes as hired ones.
int64_t ownPlayerId() { return Player ? Player->getID() : 0; }

// The nine slots of a server slot list; a slot that cannot be read is empty.
LineUp readServerSlots(const nlohmann::json* list, int fmtType, ServerFieldReader& r) {
  LineUp l;
  if (!list) return l;
  if (list->size() > static_cast<size_t>(kLineUpSlots)) r.fault("HeroIf", "slots beyond the ninth ignored");
  for (int k = 1; k <= kLineUpSlots && static_cast<size_t>(k) <= list->size(); ++k) {
    const nlohmann::json& s = (*list)[static_cast<size_t>(k - 1)];
    if (s.is_null()) continue;
    if (!s.is_object()) {
      r.fault("HeroIf", "slot of type " + std::to_string(fmtType) + " is not a record");
      continue;
    }
    auto hero = r.whole(s, "HeroID", 0, HERO_MAX_ID);
    auto hire = r.whole(s, "HirePID", 0, kMaxPlayerId);
    // An invalid value in either field drops this slot alone, so a hero is not kept under an owner
    // that was misread; the other slots are still read.
    if (hero.invalid() || hire.invalid()) continue;
    const int heroId = static_cast<int>(hero.valueOr(0));
    if (heroId == 0) continue;
    const int64_t owner = hire.valueOr(0);
    // HirePID 0 is replaced by the player's own id. For player 500, {HeroID 7, HirePID 0} is kept
    // as owner 500 with hero 7, and {7, 900} stays a hire from player 900. changeFmtForSaveReq
    // turns the own id back into 0.
    l.set(k, SlotRecord{owner == 0 ? ownPlayerId() : owner, heroId});
  }
  return l;
}

}  // namespace

// ---- line-ups -------------------------------------------------------------------

const FmtSlot& LineUp::slot(int k) const {
  // The function returns a reference, so the empty slot has to outlive the call; a static one
  // does.
  static const FmtSlot kEmpty;
  if (k < 1 || k > kLineUpSlots) return kEmpty;
  return slots_[static_cast<size_t>(k - 1)];
}

void LineUp::set(int k, FmtSlot slot) {
  if (k < 1 || k > kLineUpSlots) {
    logError("FmtM: a line-up has no slot %d", k);
    return;
  }
  slots_[static_cast<size_t>(k - 1)] = slot;
}

bool LineUp::allEmpty() const {
  return std::all_of(slots_.begin(), slots_.end(), [](const FmtSlot& s) { return s.empty(); });
}

LineUp Formations::tutorialLineUp() {
  LineUp l;
  // A bare id carries no owner, so this line-up does not depend on the player's id; getFmtPower
  // and the save conversions treat it as an own hero.
  l.set(1, FmtSlot::bare(1));
  return l;
}

// ---- filling and clearing -----------------------------------------------------------

void Formations::init(const nlohmann::json& fmtIf) {
  ServerFieldReader r("formation section FmtIf");
  fmtIf_.clear();
  fmtNum_ = r.whole(fmtIf, "FmtNum", 0, INT32_MAX).value;
  std::map<int, const nlohmann::json*> entries;
  if (const nlohmann::json* list = r.list(fmtIf, "FmtIf", SIZE_MAX)) {
    if (list->size() > static_cast<size_t>(MAX_FMT_INS)) r.fault("FmtIf", "entries beyond the first MAX_FMT_INS ignored");
    for (size_t i = 0; i < list->size() && i < static_cast<size_t>(MAX_FMT_INS); ++i) {
      const nlohmann::json& e = (*list)[i];
      if (!e.is_object()) {
        r.fault("FmtIf", "entry not a record");
        continue;
      }
      auto type = r.whole(e, "FmtType", 0, INT32_MAX);
      if (!type.present()) {
        if (type.absent()) r.fault("FmtIf", "entry without FmtType");
        continue;
      }
      if (*type.value == 0 || *type.value > MAX_FMT_INS) {
        r.fault("FmtType", "entry of type " + std::to_string(*type.value) + " skipped");
        continue;
      }
      // When a type comes twice, the later entry replaces the earlier one whole; their slots are
      // not merged.
      entries[static_cast<int>(*type.value)] = &e;
    }
  }
  // The loop runs over the types and not the entries, so after init each type from 1 to
  // MAX_FMT_INS has a record, and one the server left out gets nine empty slots.
  for (int type = 1; type <= MAX_FMT_INS; ++type) {
    auto it = entries.find(type);
    const nlohmann::json* slots = it == entries.end() ? nullptr : r.list(*it->second, "HeroIf", SIZE_MAX);
    fmtIf_[type] = readServerSlots(slots, type, r);
  }
  r.logFaults();
}

void Formations::clear() {
  fmtIf_.clear();
  fmtNum_.reset();
  // The fight line-up goes back to its starting value, an empty line-up, and not to none, which
  // would mean that no side is built.
  fight_ = LineUp{};
  mcryLst_.reset();
}

// ---- single line-ups -----------------------------------------------------------

LineUp Formations::get(int fmtType) {
  if (fmtType < 1 || fmtType > MAX_FMT_INS) {
    logError("FmtM.get: no formation type %d; an empty line-up is given", fmtType);
    return LineUp{};
  }
  // The map's operator[] adds a record for a type that has none, for instance after clear(), so
  // hasRecord is true for the type from then on. This is also why get cannot be const.
  return fmtIf_[fmtType];
}

void Formations::set(int fmtType, LineUp lineUp) {
  if (fmtType < 1 || fmtType > MAX_FMT_INS) {
    logError("FmtM.set: no formation type %d; the line-up is not kept", fmtType);
    return;
  }
  fmtIf_[fmtType] = lineUp;
}

LineUp Formations::getNormal() { return get(FMT_NORMAL_INS); }
void Formations::setNormal(LineUp l) { set(FMT_NORMAL_INS, l); }
LineUp Formations::getArenaDes() { return get(FMT_ARENA_DES_INS); }
void Formations::setArenaDes(LineUp l) { set(FMT_ARENA_DES_INS, l); }
LineUp Formations::getArenaAttack() { return get(FMT_ARENA_CHLG_INS); }
void Formations::setArenaAttack(LineUp l) { set(FMT_ARENA_CHLG_INS, l); }
LineUp Formations::getLadder() { return get(FMT_LADDER_INS); }
void Formations::setLadder(LineUp l) { set(FMT_LADDER_INS, l); }
LineUp Formations::getPriShop() { return get(FMT_MSHOP_INS); }
void Formations::setPriShop(LineUp l) { set(FMT_MSHOP_INS, l); }
void Formations::setClimb(LineUp l) { set(FMT_CLIMB_INS, l); }
LineUp Formations::getEscort() { return get(FMT_ESCORT_INS); }
void Formations::setEscort(LineUp l) { set(FMT_ESCORT_INS, l); }
LineUp Formations::getEscortAttack() { return get(luaDefine::FMT_ESCORT_CHLG_INS); }
void Formations::setEscortAttack(LineUp l) { set(luaDefine::FMT_ESCORT_CHLG_INS, l); }
LineUp Formations::getFriendPK() { return get(luaDefine::FMT_FRIEND_CHLG_INS); }
void Formations::setFriendPK(LineUp l) { set(luaDefine::FMT_FRIEND_CHLG_INS, l); }
LineUp Formations::getMine() { return get(FMT_MINE_INS); }
void Formations::setMine(LineUp l) { set(FMT_MINE_INS, l); }
LineUp Formations::getRobMine() { return get(FMT_ROB_MINE_INS); }
void Formations::setRobMine(LineUp l) { set(FMT_ROB_MINE_INS, l); }
LineUp Formations::getMidSpeMan() { return get(FMT_MID_SPE_MAN_INS); }
void Formations::setMidSpeMan(LineUp l) { set(FMT_MID_SPE_MAN_INS, l); }
LineUp Formations::getMidSpeKnife() { return get(FMT_MID_SPE_KNIFE_INS); }
void Formations::setMidSpeKnife(LineUp l) { set(FMT_MID_SPE_KNIFE_INS, l); }
LineUp Formations::getMidSpeWoman() { return get(FMT_MID_SPE_WOMAN_INS); }
void Formations::setMidSpeWoman(LineUp l) { set(FMT_MID_SPE_WOMAN_INS, l); }
LineUp Formations::getMidSpeMagic() { return get(FMT_MID_SPE_MAGIC_INS); }
void Formations::setMidSpeMagic(LineUp l) { set(FMT_MID_SPE_MAGIC_INS, l); }
LineUp Formations::getEvilWugong() { return get(luaDefine::FMT_EVIL_WUGONG_INS); }
void Formations::setEvilWugong(LineUp l) { set(luaDefine::FMT_EVIL_WUGONG_INS, l); }
LineUp Formations::getEvilWuFang() { return get(luaDefine::FMT_EVIL_WUFANG_INS); }
void Formations::setEvilWuFang(LineUp l) { set(luaDefine::FMT_EVIL_WUFANG_INS, l); }
LineUp Formations::getEvilFaGong() { return get(luaDefine::FMT_EVIL_FAGONG_INS); }
void Formations::setEvilFaGong(LineUp l) { set(luaDefine::FMT_EVIL_FAGONG_INS, l); }
LineUp Formations::getEvilFaFang() { return get(luaDefine::FMT_EVIL_FAFANG_INS); }
void Formations::setEvilFaFang(LineUp l) { set(luaDefine::FMT_EVIL_FAFANG_INS, l); }
LineUp Formations::getUnionIns() { return get(luaDefine::FMT_UNION_INS); }
void Formations::setUnionIns(LineUp l) { set(luaDefine::FMT_UNION_INS, l); }
LineUp Formations::getWorldBoss() { return get(FMT_WORLDBOSS_CHLG_INS); }

void Formations::setWorldBoss(LineUp l) {
  set(FMT_WORLDBOSS_CHLG_INS, l);
  // Posted after the store, so that a listener reading getWorldBoss gets the new line-up. Without
  // a notification bus the line-up is still stored.
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent("world_boss_fmt");
}

LineUp Formations::getClimb() {
  LineUp l = get(FMT_CLIMB_INS);
  // A flag other than 0 means that the run's mercenary is fixed, so the line-up is returned as
  // stored. It is returned unchanged as well when there is no tower model to check the hires
  // against.
  if (!ClimbTowerM || ClimbTowerM->getMcryFlag() != 0) return l;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const SlotRecord* r = l.slot(k).record();
    if (!r || isOwn(*r)) continue;
    // One hire per owner a day; and a mercenary that is neither this run's
    // nor listed by the union any more cannot be hired again.
    const bool hiredToday = UnionM && UnionM->getCurMcryHasHireToday(r->PlayerID);
    // Either source is enough to pass this check: a hire that belongs to this run is not gone even
    // when the union no longer lists it. Without the union model hiredToday is false and the run's
    // own check alone decides.
    const bool gone = !ClimbTowerM->checkUseMcryIsOK(r->PlayerID, r->HeroID) &&
                      !(UnionM && UnionM->getAllMcryIfByPHID(r->PlayerID, r->HeroID));
    if (hiredToday || gone) l.set(k, FmtSlot{});
  }
  return l;
}

// ---- the three-line-up families --------------------------------------------------------

std::vector<LineUp> Formations::familyDefaults(const std::array<int, 3>& types) {
  // Holds up to three ids; with fewer heroes the later line-ups of the family get no default and
  // may stay empty.
  std::vector<int> first;
  if (HeroM)
    for (const auto& [id, hero] : HeroM->getHeroLst()) {
      if (first.size() == types.size()) break;
      first.push_back(id);
    }
  std::vector<LineUp> out;
  for (size_t i = 0; i < types.size(); ++i) {
    // A reference into the map, so a default put in here is stored and the next read finds it. A
    // type without a record gets one on the way.
    LineUp& stored = fmtIf_[types[i]];
    // The hero is chosen by the line-up's place in the family. With heroes 3, 8 and 12 and only
    // the second line-up empty, that one gets hero 8 in slot 1 and the other two stay as they are.
    if (stored.allEmpty() && i < first.size()) stored.set(1, SlotRecord{ownPlayerId(), first[i]});
    out.push_back(stored);
  }
  return out;
}

LineUp Formations::familyMember(const std::array<int, 3>& types, int idx) {
  // The defaults are filled in before idx is checked, so asking for one line-up, even with a wrong
  // index, can change all three stored ones.
  std::vector<LineUp> all = familyDefaults(types);
  if (idx < 1 || idx > 3) {
    logError("FmtM: a three-line-up family has no line-up %d", idx);
    return LineUp{};
  }
  return all[static_cast<size_t>(idx - 1)];
}

// Storing an empty line-up does not last: the next read of the family puts a default hero in it
// again, if the player has enough heroes.
void Formations::setFamilyMember(const std::array<int, 3>& types, LineUp l, int idx) {
  if (idx < 1 || idx > 3) {
    logError("FmtM: a three-line-up family has no line-up %d; it is not kept", idx);
    return;
  }
  set(types[static_cast<size_t>(idx - 1)], l);
}

LineUp Formations::getWushuangAtt(int idx) { return familyMember(kWushuangAtt, idx); }
std::vector<LineUp> Formations::getWushuangAtt() { return familyDefaults(kWushuangAtt); }
void Formations::setWushuangAtt(LineUp l, int idx) { setFamilyMember(kWushuangAtt, l, idx); }
LineUp Formations::getWushuangDef(int idx) { return familyMember(kWushuangDef, idx); }
std::vector<LineUp> Formations::getWushuangDef() { return familyDefaults(kWushuangDef); }
void Formations::setWushuangDef(LineUp l, int idx) { setFamilyMember(kWushuangDef, l, idx); }
LineUp Formations::getSkyAtt(int idx) { return familyMember(kSkyAtt, idx); }
std::vector<LineUp> Formations::getSkyAtt() { return familyDefaults(kSkyAtt); }
void Formations::setSkyAtt(LineUp l, int idx) { setFamilyMember(kSkyAtt, l, idx); }
LineUp Formations::getSkyDef(int idx) { return familyMember(kSkyDef, idx); }
std::vector<LineUp> Formations::getSkyDef() { return familyDefaults(kSkyDef); }
void Formations::setSkyDef(LineUp l, int idx) { setFamilyMember(kSkyDef, l, idx); }

// ---- questions of the line-up screens -------------------------------------------------------

bool Formations::isOwn(const SlotRecord& r) const { return r.PlayerID == ownPlayerId(); }

int64_t Formations::getFmtPower(const LineUp& lineUp) const {
  int64_t power = 0;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = lineUp.slot(k);
    std::optional<int> own = s.bareId();
    if (const SlotRecord* r = s.record(); r && isOwn(*r)) own = r->HeroID;
    if (!own || !HeroM) continue;
    if (const Hero* hero = HeroM->getHeroById(*own)) power += hero->getPower();
  }
  return power;
}

bool Formations::getIsCanUseMercenary(std::optional<int> mode) const {
  std::optional<int> open = props::buildopenprop().openLevel(SHOP_UNION_OPEN);
  // Reaching the level is enough: with an opening level of 20, a player of level 20 passes. A
  // missing table value, player or mode gives false.
  if (!open || !Player || Player->getLvl() < *open || !mode) return false;
  for (int m : {LINEUP_TYPE_INS, FMT_MID_SPE_MAN_INS, FMT_MID_SPE_KNIFE_INS, FMT_MID_SPE_WOMAN_INS,
                FMT_MID_SPE_MAGIC_INS, LINEUP_TYPE_CLIMBTOWER})
    if (*mode == m) return true;
  return false;
}

// An optional without a value equals no constant, so a call without mode and button does not keep
// hires. Either condition is enough by itself.
bool Formations::keepsHired(std::optional<int> mode, std::optional<int> btnType) {
  return btnType == BTN_TYP_NEXT || mode == LINEUP_TYPE_CLIMBTOWER;
}

ServerLineUp Formations::changeFmtForSaveReq(const LineUp& lineUp, std::optional<int> mode,
                                             std::optional<int> btnType) const {
  ServerLineUp out{};
  const bool keep = keepsHired(mode, btnType);
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = lineUp.slot(k);
    ServerSlot& o = out[static_cast<size_t>(k - 1)];
    if (std::optional<int> bare = s.bareId()) {
      o = {*bare, 0};
    } else if (const SlotRecord* r = s.record()) {
      // For player 500, a record of owner 500 and hero 7 is sent as {7, 0}. A record of owner 900
      // and hero 7 becomes {7, 900} when hires are kept and stays {0, 0} otherwise.
      if (isOwn(*r)) o = {r->HeroID, 0};
      else if (keep) o = {r->HeroID, r->PlayerID};
    }
  }
  return out;
}

LineUp Formations::changeFmtForSaveReqByClient(const LineUp& lineUp, std::optional<int> mode,
                                               std::optional<int> btnType) const {
  LineUp out;
  const bool keep = keepsHired(mode, btnType);
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = lineUp.slot(k);
    const SlotRecord* r = s.record();
    // The slot is copied as it stands, so a bare id stays bare and an own hero keeps the player's
    // id, where the server form has 0. Both conversions have to drop the same slots, or the
    // line-up in the model's form would differ from the one sent.
    if (s.bareId() || (r && (isOwn(*r) || keep))) out.set(k, s);
  }
  return out;
}

// The position in the array stands for the slot, so empty slots are written too, as zeros.
nlohmann::json Formations::toJson(const ServerLineUp& slots) {
  nlohmann::json out = nlohmann::json::array();
  for (const ServerSlot& s : slots) out.push_back({{"HeroID", s.HeroID}, {"HirePID", s.HirePID}});
  return out;
}

}  // namespace orv::app
