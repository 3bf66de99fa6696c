// The invasion records, the day's counts and the fixture's server record,
// shared by the invasion's handler files (EvilParts.h). The numbers are the
// client's own tables (evilbaseprop, buildopenprop).
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/props/buildopenprop.h"
#include "app/props/evilbaseprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/handlers/EvilParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::evil {
namespace {

namespace props = orv::app::props;

// kMaxText counts bytes, so a name in a multi-byte script gets fewer than 64 characters. The
// messages further down spell out the 10 and the 6, so they have to change together with these
// numbers.
constexpr std::size_t kMaxText = 64, kMaxFixtureEvils = 10, kMaxStages = 6, kMaxHelpers = 50;
constexpr int64_t kOwnId = -1;  // the fixture's name for the player's own id

// `optional` excuses a missing key, not a bad one: a key that is there must still hold a whole
// number in the range. A rec that is no object also passes as optional, so a caller must check at
// least one required key as well.
bool isWhole(const json& rec, const char* key, int64_t lo, int64_t hi, bool optional = false) {
  if (!rec.is_object() || !rec.contains(key)) return optional;
  return platform::intValue(rec[key], lo, hi).has_value();
}
bool isName(const json& rec, const char* key) {
  return rec.is_object() && rec.contains(key) && rec[key].is_string() &&
         !rec[key].get_ref<const std::string&>().empty() && rec[key].get_ref<const std::string&>().size() <= kMaxText;
}
// Has to pass before playerBlock, which reads Nickname from a const record without looking whether
// it is there.
bool isPlayer(const json& rec) {
  return isWhole(rec, "PlayerID", 1, kEvilMaxId) && isName(rec, "Nickname") && isWhole(rec, "MID", 0, 1'000'000) &&
         isWhole(rec, "Lvl", 1, 999);
}
// Copies these four fields alone, so extra keys of a fixture entry do not reach the stored
// invasion.
json playerBlock(const json& rec) {
  return {{"PlayerID", wholeAt(rec, "PlayerID")},
          {"Nickname", rec["Nickname"]},
          {"MID", wholeAt(rec, "MID")},
          {"Lvl", wholeAt(rec, "Lvl")}};
}

// A fixture invasion in the client's form, or null with the fault.
json fixtureEvil(const PlayerRecord& p, const json& e, int64_t now, std::string& fault) {
  // The null it returns is what seedServerRecord tests; the reason travels through `fault`.
  auto bad = [&fault](const char* why) {
    fault = why;
    return json();
  };
  if (!e.is_object()) return bad("no record");
  // The range runs from -1 upward and so lets 0 through; the second test shuts it out.
  if (!isWhole(e, "TriPID", kOwnId, kEvilMaxId) || wholeAt(e, "TriPID") == 0)
    return bad("no TriPID (-1 the player's own)");
  // The limit matches the expiry test of evilsOf: with an Ago of EvilStayTime - 1, TriT plus the
  // stay is now + 1 and the invasion has one second left, while an Ago of the full stay would be
  // dropped on the first read.
  if (!isWhole(e, "Ago", 0, evilStay() - 1)) return bad("an Ago outside 0 to EvilStayTime");
  if (!isWhole(e, "HBType", 0, 2)) return bad("an HBType outside 0 to 2");
  const bool own = wholeAt(e, "TriPID") == kOwnId || wholeAt(e, "TriPID") == p.id();
  // For an own invasion the block comes from the player's record, and a Discoverer in the fixture
  // is ignored.
  const json discoverer = own ? evilPlayerIf(p) : (e.contains("Discoverer") ? e["Discoverer"] : json());
  if (!own && !isPlayer(discoverer))
    return bad("another's invasion without its Discoverer {PlayerID, Nickname, MID, Lvl}");
  if (!own && wholeAt(discoverer, "PlayerID") != wholeAt(e, "TriPID"))
    return bad("a Discoverer that is not the TriPID");
  // A missing InsLst becomes null and fails the array test below. The conditional makes a
  // temporary copy, which the const reference keeps alive to the end of the function.
  const json& stages = e.contains("InsLst") ? e["InsLst"] : json();
  if (!stages.is_array() || stages.empty() || stages.size() > kMaxStages) return bad("an InsLst of 1 to 6 stages");
  json out{{"TriPID", own ? p.id() : wholeAt(e, "TriPID")},
           {"TriT", now - wholeAt(e, "Ago")},
           {"HBType", own ? 0 : wholeAt(e, "HBType")},
           {"InsLst", json::array()},
           {"PopFlag", 0},
           {"LstSH4UT", 0},
           {"LstSH4FT", 0}};
  // One bad stage refuses the whole invasion, not just that stage.
  for (const json& st : stages) {
    if (!isWhole(st, "InsID", 1, 1'000'000) || !isWhole(st, "InsSID", 0, 1'000'000) ||
        !isWhole(st, "SealPID", kOwnId, kEvilMaxId) || !isWhole(st, "SealF", 0, 1, true) ||
        !isWhole(st, "Score", 0, 3, true) || !isWhole(st, "KillNum", 0, 1'000'000, true))
      return bad("a stage without InsID, InsSID and SealPID, or a SealF, Score or KillNum out of range");
    int64_t sealer = wholeAt(st, "SealPID");
    // Stays null for a free stage (SealPID 0), and evilStage then writes no PlayerIf.
    json who;
    if (sealer == kOwnId || sealer == p.id()) {
      sealer = p.id();
      who = evilPlayerIf(p);
    } else if (sealer == wholeAt(discoverer, "PlayerID")) {
      who = playerBlock(discoverer);
    } else if (sealer != 0) {
      if (!st.contains("PlayerIf") || !isPlayer(st["PlayerIf"]) || wholeAt(st["PlayerIf"], "PlayerID") != sealer)
        return bad("a taken stage without the taker's PlayerIf");
      who = playerBlock(st["PlayerIf"]);
    }
    // A free stage loses whatever SealF, Score and KillNum the fixture gave it: SealPID 0 with
    // SealF 1 is stored as SealF 0, so it can still be taken.
    json stage = evilStage(static_cast<int>(wholeAt(st, "InsID")), sealer,
                           sealer ? static_cast<int>(wholeAt(st, "SealF")) : 0, who);
    stage["InsSID"] = wholeAt(st, "InsSID");
    stage["Score"] = sealer ? wholeAt(st, "Score") : 0;
    stage["KillNum"] = sealer ? wholeAt(st, "KillNum") : 0;
    out["InsLst"].push_back(std::move(stage));
  }
  return out;
}

// The two lists are independent: an absent key leaves the player's notes as they are, while a key
// that holds no array stores an empty list.
void seedServerRecord(PlayerRecord& p, const json& server, int64_t now) {
  const std::string who = "player " + std::to_string(p.id()) + ": EvilIf.Server";
  json& meta = p.editMeta();
  if (server.contains("Evils")) {
    json kept = json::array();
    std::set<int64_t> finders;
    for (const json& e : server["Evils"].is_array() ? server["Evils"] : json::array()) {
      // Counts the kept invasions, not the entries read, so refused ones use up no place, and the
      // message appears only when a further entry follows the tenth kept.
      if (kept.size() == kMaxFixtureEvils) {
        say(who + ".Evils holds more than 10 invasions; the rest are left out");
        break;
      }
      std::string fault;
      json evil = fixtureEvil(p, e, now, fault);
      if (evil.is_null()) say(who + ".Evils: an invasion has " + fault);
      else if (!finders.insert(wholeAt(evil, "TriPID")).second) say(who + ".Evils: a repeated discoverer is left out");
      else kept.push_back(std::move(evil));
    }
    meta["evils"] = std::move(kept);
  }
  if (server.contains("Helpers")) {
    json kept = json::array();
    for (const json& h : server["Helpers"].is_array() ? server["Helpers"] : json::array()) {
      if (kept.size() == kMaxHelpers) break;
      // The isWhole test comes first because value() throws on an entry that is no object. Friend
      // must be a real boolean, as appointHelper reads it with get<bool>().
      if (isWhole(h, "PlayerID", 1, kEvilMaxId) && isName(h, "Nickname") && h.value("Friend", json()).is_boolean())
        kept.push_back({{"PlayerID", wholeAt(h, "PlayerID")}, {"Nickname", h["Nickname"]}, {"Friend", h["Friend"]}});
      else say(who + ".Helpers: an entry without PlayerID, Nickname and Friend (true or false) is left out");
    }
    meta["evilHelpers"] = std::move(kept);
  }
}

}  // namespace

int64_t evilStay() { return props::evilbaseprop().getProp().EvilStayTime; }

json evilStage(int id, int64_t sealPID, int sealF, const json& who) {
  json s{{"InsID", id}, {"InsSID", 0}, {"SealPID", sealPID}, {"SealF", sealF}, {"KillNum", 0}, {"Score", 0}};
  if (!who.is_null()) s["PlayerIf"] = who;
  return s;
}

// The result is a copy: a stage taken with it keeps the name and level of that moment, even if the
// player's record changes later.
json evilPlayerIf(const PlayerRecord& p) {
  const json* pl = p.section("PlayerIf");
  return {{"PlayerID", p.id()},
          {"Nickname", pl && pl->contains("Nickname") ? (*pl)["Nickname"] : json("")},
          {"MID", wholeAt(pl, "MID")},
          {"Lvl", wholeAt(pl, "Lvl", 1)}};
}

// Each call rebuilds the stored list, so pointers and references into it from an earlier call are
// no longer valid afterwards. Call it once per request and look up invasions and stages in that
// result.
json& evilsOf(PlayerRecord& p, int64_t now) {
  json& meta = p.editMeta();
  if (!meta.contains("evils") || !meta["evils"].is_array()) meta["evils"] = json::array();
  json own = json::array(), others = json::array();
  // Strict comparison: an invasion is gone in the very second its stay runs out.
  for (const json& e : meta["evils"])
    if (wholeAt(&e, "TriT") + evilStay() > now) (wholeAt(&e, "TriPID") == p.id() ? own : others).push_back(e);
  for (json& e : others) own.push_back(std::move(e));
  meta["evils"] = std::move(own);
  return meta["evils"];
}

// The pointer leads into `evils`, so edits through it are stored, but it is valid only until that
// list is changed or rebuilt.
json* evilOf(json& evils, int64_t triPid) {
  for (json& e : evils)
    if (wholeAt(&e, "TriPID") == triPid) return &e;
  return nullptr;
}

json* ownEvil(json& evils, int64_t me) { return evilOf(evils, me); }

json* evilStageOf(json& evil, int64_t insId, int64_t insSid) {
  if (!evil.contains("InsLst") || !evil["InsLst"].is_array()) return nullptr;
  for (json& st : evil["InsLst"])
    if (wholeAt(&st, "InsID") == insId && wholeAt(&st, "InsSID") == insSid) return &st;
  return nullptr;
}

json newOwnEvil(const PlayerRecord& p, int64_t now, int64_t ago, int pop) {
  return {{"TriPID", p.id()},
          {"TriT", now - ago},
          {"HBType", 0},
          {"InsLst", json::array({evilStage(kEvilStages[0]), evilStage(kEvilStages[1]), evilStage(kEvilStages[2])})},
          {"PopFlag", pop},
          {"LstSH4UT", 0},
          {"LstSH4FT", 0}};
}

// The first stage is already sealed by the helper, which leaves two to take; sealMail skips it for
// the player because its SealPID is not his.
json helperEvil(int64_t now, int64_t ago, const std::string& helperName) {
  const json helper{{"PlayerID", kEvilHelperId}, {"Nickname", helperName}, {"MID", 2}, {"Lvl", 48}};
  return {{"TriPID", kEvilHelperId},
          {"TriT", now - ago},
          {"HBType", 1},
          {"InsLst", json::array({evilStage(kEvilStages[1], kEvilHelperId, 1, helper), evilStage(kEvilStages[2]),
                                  evilStage(kEvilStages[3])})},
          {"PopFlag", 0},
          {"LstSH4UT", 0},
          {"LstSH4FT", 0}};
}

// Closed for everyone when the table has no opening level for the building.
bool evilOpenFor(const PlayerRecord& p) {
  const auto open = props::buildopenprop().openLevel(kEvilBuilding);
  return open && wholeAt(p.section("PlayerIf"), "Lvl", 1) >= *open;
}

bool evilToday(Exchange& ex, int64_t t) { return ex.clock().dayOf(t) == ex.clock().today(); }

// An old count is not cleared, only read as 0 once LstHBT lies on another day. Whoever raises
// HBNum must therefore read it here before setting the new time: with 3 from yesterday,
// evilFightOver stores 0 + 1 = 1, not 4.
int64_t helpsToday(Exchange& ex, const json* s) {
  return evilToday(ex, wholeAt(s, "LstHBT")) ? wholeAt(s, "HBNum") : 0;
}

// Purchases of an earlier day lapse. If the table gives 3 and 2 were bought today, the limit is 5;
// without a finite table value only the purchases count.
int64_t helpLimit(Exchange& ex, const PlayerRecord& p, const json* s) {
  const int64_t rept = std::clamp<int64_t>(wholeAt(p.section("TalentIf"), "ReptLvl", 1), 1, 999);
  const auto base = props::evilbaseprop().maxHBNumPerDay(static_cast<double>(rept));
  const int64_t bought = evilToday(ex, wholeAt(s, "LstBuyHBNumT")) ? wholeAt(s, "BuyHBNum") : 0;
  return (base && std::isfinite(*base) ? static_cast<int64_t>(*base) : 0) + bought;
}

// A section of another kind is replaced by an empty object, since the callers write to it by key.
json& evilCounts(PlayerRecord& p) {
  json& s = p.edit("EvilIf");
  if (!s.is_object()) s = json::object();
  return s;
}

const json& evilHelpers(const PlayerRecord& p) {
  // Static because the function returns a reference, which must outlive the call.
  static const json none = json::array();
  auto it = p.meta().find("evilHelpers");
  return it != p.meta().end() && it->is_array() ? *it : none;
}

void seedEvil(PlayerRecord& p, int64_t now) {
  const json* section = p.section("EvilIf");
  if (!section || !section->is_object()) return;
  json& s = p.edit("EvilIf");
  // Fixture times at or below 0 are relative to the seeding.
  for (const char* key : {"LstHBT", "LstKNCT", "LstBuyHBNumT"}) {
    auto it = s.find(key);
    if (it == s.end()) continue;
    const auto v = platform::intValue(*it);
    // With -3600 the time becomes one hour before the seeding, and 0 becomes the seeding itself,
    // so a count beside it is one of today. Positive times are taken as they stand, as are values
    // about ten years or more below zero.
    if (v && *v <= 0 && *v > -10 * 366 * 86400) *it = now + *v;
  }
  if (!s.contains("Server")) return;
  // A copy, since the erase below would destroy what a reference points to. Erasing before the
  // check keeps even a malformed Server out of the section.
  const json server = s["Server"];
  s.erase("Server");
  if (!server.is_object()) {
    say("player " + std::to_string(p.id()) + ": EvilIf.Server is no record; left out");
    return;
  }
  seedServerRecord(p, server, now);
}

}  // namespace orv::devserver::world::evil
