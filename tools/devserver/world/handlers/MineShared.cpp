// The helpers the mine files share (MineParts.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/props/minetimetypeprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/MineParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::mines {

namespace props = orv::app::props;

// An offset from entry made a time; 0 stays 0 where `zeroIsNone`.
void mineShift(json& rec, const char* key, int64_t now, bool zeroIsNone) {
  // A missing key stays missing, so a position without times, such as one from emptyPosition,
  // gains none here.
  if (!rec.is_object() || !rec.contains(key)) return;
  const int64_t v = wholeAt(rec, key);
  if (zeroIsNone && v == 0) return;
  rec[key] = now + v;
}

// Adds `now` to each position's two times in place. Run it once per record: a second run would add
// `now` again.
void seedMineInfo(json& info, int64_t now) {
  if (!info.is_object() || !info.contains("MinePLst") || !info["MinePLst"].is_array()) return;
  for (json& p : info["MinePLst"]) {
    mineShift(p, "StartMineT", now, true);
    mineShift(p, "LstCountT", now, true);
  }
}

// The defence records and invitations a new player of the mines starts with:
// three held defences against computer-run robbers and one lost, and two
// open mines of computer-run players (their ids within the arena's NPC band).
json seedMineMeta(std::string_view language, int64_t now) {
  // Entries 1 to 3 get ChlgRlt 0, the value claimEnergy pays for, and entry 4 gets 1. ChlgPIf is
  // stored as JSON text because of the dump(), not as an object.
  json logs = json::array();
  for (int i = 1; i <= 4; ++i)
    logs.push_back(
        {{"Idx", i},
         {"PlayerID", 4000 + i},
         {"ChlgPIf",
          json{{"PlayerID", 4000 + i},
               {"Nickname", worldText(language, "白鸦", "Rook") + worldText(language, "", " ") + std::to_string(i)},
               {"MID", i},
               {"Lvl", 40 + i}}
              .dump()},
         {"ChlgTime", now - 600 * i},
         {"ChlgRlt", i == 4 ? 1 : 0},
         {"IsGetEnergy", 0},
         {"NoteType", 0},
         {"ChlgMsg", i == 4 ? worldText(language, "太慢了。", "Too slow.") : worldText(language, "守住了。", "Held.")},
         {"ChlgID", 0}});
  json invitations = json::array();
  for (int i = 0; i < 2; ++i)
    invitations.push_back(
        {{"MineType", 1 + i},
         {"TimeType", 2},
         {"ZoneID", 1},
         {"MinePNum", 3},
         {"MinePLst",
          {{{"Pos", 0},
            {"Idx", 1},
            {"PlayerIf",
             {{"PlayerID", 4100 + i},
              {"Nickname", i ? worldText(language, "蕨叶", "Fern") : worldText(language, "青苔", "Moss")},
              {"MID", 2},
              {"Lvl", 48},
              {"UnionNi", ""}}},
            {"HeroFmt", {{"HeroLst", json::array({{{"HeroID", 1}, {"Star", 3}, {"Color", 30}, {"Lvl", 48}}})}}},
            {"Power", 21000},
            {"ReHeroID", 1},
            {"AddValue", 10},
            {"StartMineT", now - 1800 * (i + 1)},
            {"LstCountT", now - 1800 * (i + 1)},
            {"LJEncRes", 0},
            {"BeRobRes", 0}},
           {{"Pos", 1}, {"PlayerIf", {{"PlayerID", 0}}}},
           {{"Pos", 2}, {"PlayerIf", {{"PlayerID", 0}}}}}}});
  return {{"Logs", std::move(logs)}, {"Invitations", std::move(invitations)}};
}

// A time of 0 means it never happened. Callers keep a day's count only while this is true, so the
// count starts again on the first use of a new day.
bool mineToday(Exchange& ex, int64_t t) { return t != 0 && ex.clock().dayOf(t) == ex.clock().today(); }

// The state is seeded on first use, or when "Mines" holds something other than an object. The
// reference points into the player's meta record, so edits through it change the record itself.
json& mineMetaOf(PlayerRecord& p, int64_t now, std::string_view language) {
  json& meta = p.editMeta();
  if (!meta.contains("Mines") || !meta["Mines"].is_object()) meta["Mines"] = seedMineMeta(language, now);
  return meta["Mines"];
}

json& mineMeta(Exchange& ex) { return mineMetaOf(ex.player(), ex.clock().nowSecs(), ex.world().config().language); }

const props::MineBaseRow& mineRules() { return props::minebaseprop().getProp(); }

// A field of a record, or null; a list field, or an empty list.
const json& mineField(const json& rec, const char* key) {
  // Static because a reference is returned: a local null would be gone when the caller reads it.
  static const json kNone;
  if (!rec.is_object()) return kNone;
  auto it = rec.find(key);
  return it == rec.end() ? kNone : *it;
}
// The result refers into `rec`, or to the shared empty list, so `rec` must outlive it. A missing
// or wrongly typed list can be looped over without a check.
const json& mineArray(const json& rec, const char* key) {
  static const json kEmpty = json::array();
  const json& v = mineField(rec, key);
  return v.is_array() ? v : kEmpty;
}
const json& firstPosition(const json& info) {
  const json& lst = mineArray(info, "MinePLst");
  static const json kNone;
  return lst.empty() ? kNone : lst[0];
}

// The range is checked before the cast to int, so a large stored value cannot wrap round to a
// valid duration.
std::optional<int64_t> mineNeed(int64_t timeType) {
  if (timeType < 1 || timeType > 3) return std::nullopt;
  const props::MineTimeTypeRow* row = props::minetimetypeprop().getProp(static_cast<int>(timeType));
  return row ? std::optional<int64_t>(row->NeedMineT) : std::nullopt;
}

// When an own mine stops mining; none for a duration without a row.
std::optional<int64_t> mineEndOf(const json& perMine) {
  auto need = mineNeed(wholeAt(perMine, "TimeType"));
  return need ? std::optional<int64_t>(wholeAt(perMine, "MStartMT") + *need) : std::nullopt;
}

// A shared mine ends with its discoverer's (position 0).
std::optional<int64_t> sharedEndOf(const json& info) {
  // Only position 0's StartMineT counts; the later StartMineT of a helper does not extend the
  // mine. An empty position list gives none, since there is no start to count from.
  auto need = mineNeed(wholeAt(info, "TimeType"));
  if (!need || mineArray(info, "MinePLst").empty()) return std::nullopt;
  return wholeAt(firstPosition(info), "StartMineT") + *need;
}

// emptyPosition writes PlayerID 0, so callers take 0 as a free position.
int64_t minePlayerIdOf(const json& pos) { return wholeAt(mineField(pos, "PlayerIf"), "PlayerID"); }

// Unlike mineArray this writes: a missing or wrongly typed list is replaced by an empty one in the
// record, ready for push_back.
json& mineList(json& rec, const char* key) {
  if (!rec.contains(key) || !rec[key].is_array()) rec[key] = json::array();
  return rec[key];
}

// The pointer goes into MLst, so adding or erasing a mine can invalidate it. Look the mine up
// again after such a change.
json* ownMine(json& mine, int64_t ownIdx) {
  for (json& m : mineList(mine, "MLst"))
    if (wholeAt(m, "OwnIdx") == ownIdx) return &m;
  return nullptr;
}

int64_t mineVip(const PlayerRecord& p) {
  const json* pl = p.section("PlayerIf");
  return pl ? std::clamp<int64_t>(wholeAt(*pl, "VipLvl"), 0, 15) : 0;
}

// Without a row for the VIP level the player may still have one mine.
int64_t mineLimit(const PlayerRecord& p) {
  const props::VipNumRow* row = props::vipnumprop().getProp(kEvfMineCount, static_cast<int>(mineVip(p)));
  return row ? row->Num : 1;
}

// The player's hero records by id.
const json* mineHeroRecord(const PlayerRecord& p, int64_t heroId) {
  const json* heroes = p.section("HeroLst");
  if (!heroes) return nullptr;
  for (const json& h : mineArray(*heroes, "HeroIf"))
    if (wholeAt(h, "ID") == heroId) return &h;
  return nullptr;
}

json minePlayerIf(const PlayerRecord& p) {
  const json* pl = p.section("PlayerIf");
  return {{"PlayerID", p.id()},
          {"Nickname", pl && pl->contains("Nickname") && (*pl)["Nickname"].is_string() ? (*pl)["Nickname"] : json("")},
          {"MID", pl ? wholeAt(*pl, "MID") : 0},
          {"Lvl", pl ? wholeAt(*pl, "Lvl") : 1},
          {"UnionNi", ""}};
}

// There are two kinds of failure. No value means the request was marked malformed and the caller
// just returns; a team with `refusal` set was readable but is not allowed, and the caller must
// roll back and refuse with that code.
std::optional<MineTeam> readMineTeam(Exchange& ex) {
  auto it = ex.body().find("HeroIf");
  if (it == ex.body().end() || !it->is_array() || it->size() > kMineSlots) {
    ex.malformed("HeroIf is no list of at most 9 slots");
    return std::nullopt;
  }
  MineTeam team;
  json heroes = json::array();
  for (size_t slot = 0; slot < it->size(); ++slot) {
    const json& pair = (*it)[slot];
    // is_object() is tested first because value() throws on anything but an object.
    auto hero = pair.is_object() ? platform::intValue(pair.value("HeroID", json()), 0, INT32_MAX) : std::nullopt;
    auto lender = pair.is_object() ? platform::intValue(pair.value("HirePID", json()), 0, kMineMaxId) : std::nullopt;
    if (!hero || !lender) {
      ex.malformed("HeroIf[" + std::to_string(slot) + "] is no {HeroID, HirePID}");
      return std::nullopt;
    }
    // An empty slot is skipped but still counted by `slot`, so the others keep their places:
    // heroes in slots 0 and 4 get FmtIdx 0 and 4.
    if (*hero == 0) continue;
    // Only the player's own heroes (HirePID 0) go into heroIds, so the ownership, duplicate and
    // busy checks pass over lent ones.
    if (*lender == 0) {
      if (!mineHeroRecord(ex.player(), *hero) ||
          std::find(team.heroIds.begin(), team.heroIds.end(), *hero) != team.heroIds.end())
        team.refusal = kHeroNotExist;
      // Added after the duplicate search above; added before it, every hero would find himself and
      // be refused.
      team.heroIds.push_back(*hero);
    }
    heroes.push_back({{"HeroID", *hero}, {"FmtIdx", static_cast<int64_t>(slot)}});
  }
  if (heroes.empty()) team.refusal = kErrInvalidParam;
  // A braced list is evaluated left to right, so Num reads the size before HeroLst moves the list
  // away.
  team.heroFmt = {{"Num", heroes.size()}, {"HeroLst", std::move(heroes)}};
  return team;
}

// Whether one of the heroes defends a mine still running (but `except`).
bool mineHeroesBusy(Exchange& ex, json& mine, const std::vector<int64_t>& heroIds, int64_t except) {
  // `except` is the OwnIdx of a mine whose team is being replaced, so its present heroes may be
  // kept. A new or joined mine passes -1, which skips none.
  const int64_t now = ex.clock().nowSecs();
  for (const json& m : mineList(mine, "MLst")) {
    if (wholeAt(m, "OwnIdx") == except) continue;
    auto end = mineEndOf(m);
    // A mine ending exactly now counts as finished and frees its heroes, even while its output is
    // still uncollected.
    if (!end || *end <= now) continue;
    for (const json& h : mineArray(mineField(m, "HeroFmt"), "HeroLst"))
      if (std::find(heroIds.begin(), heroIds.end(), wholeAt(h, "HeroID")) != heroIds.end()) return true;
  }
  return false;
}

// The defenders as every player of the mine sees them: star, colour, level.
json mineShownHeroes(const PlayerRecord& p, const json& heroFmt) {
  json out = json::array();
  for (const json& h : mineArray(heroFmt, "HeroLst")) {
    // A lent hero may have no record here and is then shown with star 1, colour 10 and level 1.
    const json* rec = mineHeroRecord(p, wholeAt(h, "HeroID"));
    out.push_back({{"HeroID", wholeAt(h, "HeroID")},
                   {"Star", rec ? wholeAt(*rec, "Star") : 1},
                   {"Color", rec ? wholeAt(*rec, "Color") : 10},
                   {"Lvl", rec ? wholeAt(*rec, "Lvl") : 1}});
  }
  return {{"HeroLst", std::move(out)}};
}

json emptyPosition(int pos) { return {{"Pos", pos}, {"Idx", 0}, {"PlayerIf", {{"PlayerID", 0}}}}; }

json ownPosition(const PlayerRecord& p, int pos, int64_t ownIdx, const json& heroFmt, int64_t power, int64_t reHero,
                 int64_t addValue, int64_t now) {
  return {{"Pos", pos},
          {"Idx", ownIdx},
          {"PlayerIf", minePlayerIf(p)},
          {"HeroFmt", mineShownHeroes(p, heroFmt)},
          {"Power", power},
          {"ReHeroID", reHero},
          {"AddValue", addValue},
          {"StartMineT", now},
          {"LstCountT", now},
          {"LJEncRes", 0},
          {"BeRobRes", 0}};
}

int64_t mineZone(const PlayerRecord& p) {
  const json* zone = p.section("ZoneID");
  return zone ? platform::intValue(*zone, 0, INT32_MAX).value_or(1) : 1;
}

// Finds the shared record of an own mine, making it if there is none. The pointer goes into the
// meta record, and making another record can move those in Shared, so make all that are needed
// before keeping pointers to several.
json* sharedInfoOf(PlayerRecord& p, int64_t now, std::string_view language, json& mine, int64_t ownIdx) {
  json& meta = mineMetaOf(p, now, language);
  json& shared = mineList(meta, "Shared");
  for (json& s : shared) {
    if (wholeAt(s, "OwnIdx") != ownIdx) continue;
    // A mine the player opened carries its MineInfo here. A joined one holds only MasterID and
    // MasterIdx and is looked up among the invitations, so there is one copy to edit.
    if (s.contains("MineInfo")) return &s["MineInfo"];
    for (json& inv : mineList(meta, "Invitations"))
      if (minePlayerIdOf(firstPosition(inv)) == wholeAt(s, "MasterID") &&
          wholeAt(firstPosition(inv), "Idx") == wholeAt(s, "MasterIdx"))
        return &inv;
    // A joined mine whose invitation is gone gives null; no record is made up in its place.
    return nullptr;
  }
  // No shared record yet: one is built from the MLst entry with the player at position 0. That
  // entry holds no power or recommended hero, so these become 0.
  const json* per = ownMine(mine, ownIdx);
  if (!per) return nullptr;
  json info{{"MineType", wholeAt(*per, "MineType")},
            {"TimeType", wholeAt(*per, "TimeType")},
            {"ZoneID", mineZone(p)},
            {"MinePNum", kMinePositions},
            {"MinePLst",
             {ownPosition(p, 0, ownIdx, mineField(*per, "HeroFmt"), 0, 0, 0, wholeAt(*per, "MStartMT")),
              emptyPosition(1), emptyPosition(2)}}};
  shared.push_back({{"OwnIdx", ownIdx}, {"MineInfo", std::move(info)}});
  return &shared.back()["MineInfo"];
}

json* sharedInfoOf(Exchange& ex, json& mine, int64_t ownIdx) {
  return sharedInfoOf(ex.player(), ex.clock().nowSecs(), ex.world().config().language, mine, ownIdx);
}

// Null when the player holds no position. helpMine relies on that to keep a player from joining
// the same mine twice.
json* ownPositionIn(json& info, int64_t me) {
  if (!info.contains("MinePLst") || !info["MinePLst"].is_array()) return nullptr;
  for (json& pos : info["MinePLst"])
    if (minePlayerIdOf(pos) == me) return &pos;
  return nullptr;
}

// One above the highest number in either list: mines 1 and 3 give 4. Shared is searched too,
// because sharedInfoOf matches by OwnIdx alone and a reused number would pick up an old record.
int64_t nextOwnIdx(Exchange& ex, json& mine) {
  int64_t top = 0;
  for (const json& m : mineList(mine, "MLst")) top = std::max(top, wholeAt(m, "OwnIdx"));
  for (const json& s : mineList(mineMeta(ex), "Shared")) top = std::max(top, wholeAt(s, "OwnIdx"));
  return top + 1;
}

// The two invitation times start at 0, meaning no invitation has been sent yet.
json perMineIf(int64_t ownIdx, int64_t mineType, int64_t timeType, int64_t start, const json& heroFmt) {
  return {{"OwnIdx", ownIdx},   {"MineType", mineType}, {"TimeType", timeType}, {"MStartMT", start},
          {"HeroFmt", heroFmt}, {"LstSH4UT", 0},        {"LstSH4FT", 0}};
}

int64_t mineWhole(std::optional<double> v) {
  // Fractions are cut, so 12.9 gives 12. No value, NaN, infinity, a negative or anything from 1e15
  // up gives 0; casting a double outside the range of int64_t would be undefined.
  return v && std::isfinite(*v) && *v > 0 && *v < 1e15 ? static_cast<int64_t>(*v) : 0;
}

// One reward line paid into the record, in the EncInfo form.
void minePay(PlayerRecord& p, json& lines, int kind, int64_t amount) {
  // Nothing earned adds no line, so the answer's list may be empty.
  if (amount <= 0) return;
  if (auto paid = payReward(p, kind, amount, 0))
    lines.push_back({{"ID", kind}, {"Param1", amount}, {"Param2", 0}, {"CurValue", (*paid)["CurValue"]}});
}

json mineEncLst(json lines) { return {{"EncNum", lines.size()}, {"EncInfo", std::move(lines)}}; }

json mineUnits(const json& hpmp, const char* key) {
  // A list over the limit is dropped whole, not cut short.
  if (!hpmp.is_object() || !hpmp.contains(key) || !hpmp[key].is_array() || hpmp[key].size() > kMaxMineUnits)
    return json::array();
  return hpmp[key];
}

// Energy regenerated on the server's own clock up to the cap: the energy and
// the time of its last point.
std::pair<int64_t, int64_t> mineRegenerated(const json& mine, int64_t now) {
  const props::MineBaseRow& rules = mineRules();
  int64_t energy = std::max<int64_t>(0, wholeAt(mine, "Energy"));
  // A refresh time in the future is pulled back to `now`, which keeps the points below from going
  // negative.
  int64_t refreshed = std::min(wholeAt(mine, "LstRefreT"), now);
  if (energy >= rules.MaxEnergy || rules.EnergyRefreshCD <= 0) return {energy, now};
  const int64_t points = (now - refreshed) / rules.EnergyRefreshCD;
  if (energy + points >= rules.MaxEnergy) return {rules.MaxEnergy, now};
  // The time moves on by whole points only, so the part already waited is kept. With a cap of 10
  // and 100 s a point, energy 3 refreshed at 1000 and read at 1250 gives 5 and 1200; the last 50 s
  // count towards the next point.
  return {energy + points, refreshed + points * rules.EnergyRefreshCD};
}

// `delta` is negative for a battle's price and positive for energy gained. Regeneration comes
// first, so points already due are not lost. The result stops at 0 but not at the cap.
json mineEnergyChange(json& mine, int64_t now, int64_t delta) {
  const props::MineBaseRow& rules = mineRules();
  auto [energy, refreshed] = mineRegenerated(mine, now);
  // From at or above the cap the count of the next point starts now.
  energy = std::max<int64_t>(0, energy + delta);
  mine["Energy"] = energy;
  mine["LstRefreT"] = refreshed;
  // At or above the cap no point is coming, so a fixed marker takes the place of a time.
  const int64_t nextPoint = energy < rules.MaxEnergy ? refreshed + rules.EnergyRefreshCD : kNoPointDue;
  return {{"Energy", energy}, {"LstRefreT", refreshed}, {"NERCD", nextPoint}};
}

// A defender whose carried units have no hit points left.
bool mineDefenderBeaten(const json& mine, int64_t defender) {
  for (const json& e : mineArray(mine, "EnemyLst")) {
    if (wholeAt(e, "PlayerID") != defender) continue;
    const json& units = mineArray(mineField(e, "EnemyHM"), "EnemyHM");
    // An empty list is not a defeat; without this line its sum of 0 would count as one.
    if (units.empty()) return false;
    int64_t left = 0;
    // Negative hit points count as 0, so units at -5 and 5 leave 5 and the defender still stands.
    for (const json& u : units) left += std::max<int64_t>(0, wholeAt(u, "CurHP"));
    return left == 0;
  }
  // A defender without an entry has not been fought in this rob, so he is not beaten.
  return false;
}

}  // namespace orv::devserver::world::mines
