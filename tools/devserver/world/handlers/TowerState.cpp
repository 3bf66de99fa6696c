/*
 * Reads and writes the tower run kept in the player's TowerIf section. Readers go through kept()
 * and fall back to defaults where a field is missing or unusable, without repairing the record;
 * writers go through edit(), which makes sure there is an object to write to. The run's fields are
 * not cached here, so a reader sees what an earlier setter wrote. Units reported by the client
 * pass through towerUnit before they are stored. Moving to another floor takes two calls,
 * clearFloor and then setFloor, while reset does both jobs itself.
 */
#include "world/handlers/TowerState.h"

#include <algorithm>

#include "app/props/towerlayerprop.h"
#include "platform/JsonFields.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;
namespace props = orv::app::props;

namespace {

// A static empty object, so that kept() can return a reference even when the player has no run; a
// temporary would dangle.
const json& towerNothing() {
  static const json none = json::object();
  return none;
}

const json& towerNoList() {
  static const json none = json::array();
  return none;
}

// An own unit's record as the run keeps it; nothing when it cannot be read.
std::optional<json> towerUnit(const json& u, bool ownOnly) {
  // A missing HirePID counts as 0, the player's own unit; `ownOnly` turns away the others.
  if (!u.is_object() || !u.contains("Idx")) return std::nullopt;
  const auto hire = platform::intValue(u.value("HirePID", json(0)), 0, (int64_t{1} << 53) - 1);
  if (!hire || (ownOnly && *hire != 0)) return std::nullopt;
  const auto idx = platform::intValue(u["Idx"], 1, 999);
  const auto cur = platform::numberValue(u.value("CurHP", json()));
  const auto max = platform::numberValue(u.value("MaxHP", json()));
  const auto mp = platform::numberValue(u.value("MP", json(0)));
  // Health must satisfy 0 <= CurHP <= MaxHP <= 1e15, so 120 of 100 is refused. Below 1e15 a double
  // is still exact for whole numbers, and llround in reviveFallen cannot overflow.
  if (!idx || !cur || !max || !mp || *cur < 0 || *max < *cur || *max > 1e15 || *mp < 0 || *mp > 1e15)
    return std::nullopt;
  // The record is built anew from these five fields, so whatever else the client sent with the
  // unit is not stored.
  return json{{"Idx", *idx}, {"CurHP", *cur}, {"MaxHP", *max}, {"MP", *mp}, {"HirePID", *hire}};
}

json emptyDefender() {
  return {{"BaseIf", {{"PlayerID", 0}, {"Nickname", ""}, {"MID", 0}, {"Lvl", 0}}},
          {"HeroFmt", {{"Num", 0}, {"HeroLst", json::array()}}},
          {"DefPower", 0}};
}

}  // namespace

TowerFloorPay towerFloorPay(int64_t floor, int64_t playerLevel) {
  const props::TowerLayerRow* row = props::towerlayerprop().getProp(static_cast<int>(floor));
  if (!row) return {};
  const auto coins = props::towerlayerprop().coinsShown(static_cast<int>(floor), static_cast<int>(playerLevel));
  // Filled by position, so the order must match TowerFloorPay's members. Negative figures become
  // 0, which openBox skips.
  return {std::max<int64_t>(coins.value_or(0), 0), std::max(row->EncSunMny, 0), std::max(row->BoxType, 0)};
}

const json& TowerRun::kept() const {
  const json* s = p_.section("TowerIf");
  return s && s->is_object() ? *s : towerNothing();
}

json& TowerRun::edit() {
  json& s = p_.edit("TowerIf");
  // Indexing an array or a string by key would throw, so a TowerIf of the wrong type is replaced,
  // losing its content.
  if (!s.is_object()) s = json::object();
  return s;
}

int64_t TowerRun::floor() const {
  const json& s = kept();
  auto it = s.find("LstChlgLyr");
  return it == s.end() ? 1 : platform::intValue(*it, 1, kTowerTopFloor).value_or(1);
}

int64_t TowerRun::step() const {
  const json& s = kept();
  auto it = s.find("LstLyrStat");
  // An unusable step reads as fresh, which lets secretAreas deal the floor again.
  return it == s.end() ? kTowerFresh : platform::intValue(*it, kTowerFresh, kTowerTopDone).value_or(kTowerFresh);
}

std::vector<int64_t> TowerRun::offer() const {
  std::vector<int64_t> codes;
  const json& s = kept();
  if (!s.contains("SelSA") || !s["SelSA"].is_array()) return codes;
  for (const json& c : s["SelSA"])
    if (auto code = platform::intValue(c, 1, 99); code && codes.size() < 3) codes.push_back(*code);
  return codes;
}

// A choice is recorded by narrowing the offer to one code. A fixture may offer a single code too,
// and a portal leaves one behind, so callers must check the step as well before taking this for a
// choice.
int64_t TowerRun::chosen() const {
  const std::vector<int64_t> codes = offer();
  return codes.size() == 1 ? codes.front() : 0;
}

int64_t TowerRun::boxesTaken() const { return std::max<int64_t>(wholeAt(kept(), "GetHBoxNum"), 0); }

int64_t TowerRun::resetsToday(const ServerClock& clock) const {
  const json& s = kept();
  const int64_t used = std::max<int64_t>(wholeAt(s, "ResetNum"), 0);
  if (!s.contains("LstResetT")) return used;
  // The stored count holds just for the day of the last reset: 2 resets made yesterday read as 0
  // today, though ResetNum still says 2.
  return clock.dayOf(wholeAt(s, "LstResetT")) == clock.today() ? used : 0;
}

const json& TowerRun::heroes() const {
  const json& s = kept();
  return s.contains("HeroIf") && s["HeroIf"].is_array() ? s["HeroIf"] : towerNoList();
}

void TowerRun::setFloor(int64_t floor, int64_t step) {
  json& s = edit();
  s["LstChlgLyr"] = floor;
  s["LstLyrStat"] = step;
}

void TowerRun::setStep(int64_t step) { edit()["LstLyrStat"] = step; }

void TowerRun::setOffer(const std::vector<int64_t>& codes) {
  json& s = edit();
  s["SelSA"] = codes;
  s["SelSANum"] = codes.size();
}

// Merges by Idx: a hero in the report replaces his kept record, and one who sat out keeps the
// health he had. Hired and unreadable units are left out of the list and of the returned records.
json TowerRun::mergeHeroes(const json& reported) {
  json fought = json::array();
  const std::size_t count = reported.is_array() ? std::min(reported.size(), kTowerMaxUnits) : 0;
  if (reported.is_array())
    for (const json& u : reported)
      if (auto rec = towerUnit(u, true); rec && fought.size() < kTowerMaxUnits) fought.push_back(std::move(*rec));
  json& s = edit();
  // Counts the units reported, before any are turned away: five with one hired gives 5 here and
  // four records in `fought`.
  s["BtHeroNum"] = count;
  if (fought.empty()) return fought;
  if (!s.contains("HeroIf") || !s["HeroIf"].is_array()) s["HeroIf"] = json::array();
  json& list = s["HeroIf"];
  for (const json& rec : fought) {
    // Searched afresh for each record, since push_back may move the elements and leave an older
    // iterator invalid.
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const json& k) { return k.is_object() && k.value("Idx", json()) == rec["Idx"]; });
    if (same != list.end()) *same = rec;
    else list.push_back(rec);
  }
  return fought;
}

// Unlike the heroes, the monsters are replaced as a whole, and units with a HirePID are accepted.
// A null `fightTime` leaves the earlier BtTime standing.
void TowerRun::keepMonsters(const json& reported, const json* fightTime) {
  json units = json::array();
  if (reported.is_array())
    for (const json& u : reported)
      if (auto rec = towerUnit(u, false); rec && units.size() < kTowerMaxUnits) units.push_back(std::move(*rec));
  json& s = edit();
  // The size is taken before the next line moves `units` away.
  s["MonsterNum"] = units.size();
  s["MonsterIf"] = std::move(units);
  if (fightTime) s["BtTime"] = *fightTime;
}

json TowerRun::reviveFallen(int percent) {
  json changed = json::array();
  json& s = edit();
  if (!s.contains("HeroIf") || !s["HeroIf"].is_array()) s["HeroIf"] = json::array();
  for (json& h : s["HeroIf"]) {
    auto rec = towerUnit(h, true);
    if (!rec || (*rec)["CurHP"].get<double>() > 0) continue;
    const double max = (*rec)["MaxHP"].get<double>();
    // Changes the kept record in place, leaving MP as it was. Halves round up: 30 percent of 2505
    // is 751.5 and gives 752.
    h["CurHP"] = std::llround(max * percent / 100.0);
    changed.push_back(h);
  }
  return changed;
}

void TowerRun::setDefender(const json& baseIf, const json& heroFmt, int64_t defPower, const json& pvpData) {
  json& s = edit();
  s["AvgDfsPIf"] = {{"BaseIf", baseIf}, {"HeroFmt", heroFmt}, {"DefPower", defPower}};
  s["PvpData"] = pvpData;
}

// HeroIf stays, so wounds carry over to the next floor. The floor number, the step and GetHBoxNum
// stay as well; the caller sets what has to change.
void TowerRun::clearFloor() {
  json& s = edit();
  s["SelSA"] = json::array();
  s["SelSANum"] = 0;
  s["MonsterIf"] = json::array();
  s["MonsterNum"] = 0;
  s.erase("BtTime");
  s["AvgDfsPIf"] = emptyDefender();
  s.erase("PvpData");
}

void TowerRun::setBoxesTaken(int64_t n) { edit()["GetHBoxNum"] = n; }

// GetHBoxNum survives a reset, and openBox asks for at least one box taken before it allows a
// sweep. The count and the time are written together because resetsToday reads them as a pair.
void TowerRun::reset(int64_t resetNum, int64_t now) {
  clearFloor();
  json& s = edit();
  s["LstChlgLyr"] = 1;
  s["LstLyrStat"] = kTowerFresh;
  s["HeroIf"] = json::array();
  s["BtHeroNum"] = 0;
  s["McryFlag"] = 0;
  s["McryIf"] = json::array();
  s["ResetNum"] = resetNum;
  s["LstResetT"] = now;
}

}  // namespace orv::devserver::world
