// The escort's record, its tables' rules and the roads' caravans, shared by
// the escort's handler files (EscortParts.h). Prices, allowances and rewards
// are the client's own tables (escortbaseprop, escortkindprop, vipnumprop),
// so both sides agree on every amount.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "app/props/escortbaseprop.h"
#include "app/props/escortkindprop.h"
#include "app/props/heroprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::escort {
namespace {

namespace props = orv::app::props;

// Name pairs of which worldText picks one by the server's language. npcCaravan chooses the row by
// a hash modulo the table's size, so adding, removing or moving rows gives existing ids other
// names.
constexpr WorldWord kEscortNpcNames[] = {
    {"秦岳", "Bram"}, {"苏晴", "Tessa"}, {"韩墨", "Orrin"}, {"林溪", "Lys"},  {"沈鸿", "Corvin"}, {"柳眉", "Maud"},
    {"方舟", "Pell"}, {"叶青", "Isra"},  {"雷震", "Garth"}, {"温言", "Wynn"}, {"黑貂", "Sable"},  {"顾远", "Doran"},
    {"白芷", "Ilse"}, {"陆川", "Fenn"},  {"白鸦", "Rook"},  {"程山", "Hale"},
};
// The text limits are in bytes. A Chinese character usually takes three in UTF-8, so 64 bytes hold
// about 21 of them.
constexpr std::size_t kMaxText = 64, kMaxNote = 256, kMaxHeroes = 9, kMaxRobbers = 50;

// `optional` forgives only a missing field. One that is present must still be a whole number
// within lo to hi, both included.
bool isWhole(const json& rec, const char* key, int64_t lo, int64_t hi, bool optional = false) {
  if (!rec.contains(key)) return optional;
  return platform::intValue(rec[key], lo, hi).has_value();
}
// The same rule for texts: a missing optional one passes, a present one must be a string of at
// most maxBytes.
bool isText(const json& rec, const char* key, std::size_t maxBytes, bool optional = false) {
  if (!rec.contains(key)) return optional;
  return rec[key].is_string() && rec[key].get_ref<const std::string&>().size() <= maxBytes;
}

// "" when a fixture caravan reads, else what is wrong with it.
std::string caravanFault(const json& c, int64_t self) {
  // The checks run in order and the first fault is returned. This one must lead, since the others
  // look up keys, and reading an absent key of a const json object is undefined; the helpers test
  // for the key before they read it.
  if (!c.is_object()) return "no record";
  if (!isWhole(c, "PlayerID", 10001, kEscortMaxId)) return "no PlayerID above 10000";
  // playerInfo and escortRobBegins test for the player's own id before they look in the roster, so
  // an entry with that id could not be reached there.
  if (wholeAt(c, "PlayerID") == self) return "the player's own id";
  // isText has to stand first: get_ref throws for a value that is not a string.
  if (!isText(c, "Nickname", kMaxText) || c["Nickname"].get_ref<const std::string&>().empty()) return "no Nickname";
  if (!isWhole(c, "EscortKind", 1, 5)) return "an EscortKind outside 1 to 5";
  if (!isWhole(c, "EscortT", 60, kEscortMaxTravel)) return "an EscortT outside 60 to 86400";
  if (!isWhole(c, "Ago", 0, kEscortMaxTravel)) return "an Ago outside 0 to 86400";
  if (!isWhole(c, "Lvl", 1, 999) || !isWhole(c, "VipLvl", 0, 15) || !isWhole(c, "MID", 0, 1'000'000))
    return "no Lvl (1 to 999), VipLvl (0 to 15) or MID";
  if (!isWhole(c, "DefPower", 0, 1'000'000'000'000)) return "no DefPower";
  if (!isText(c, "UnionNi", kMaxText, true)) return "a UnionNi that is no short text";
  if (!isWhole(c, "BeRobNum", 0, 100, true) || !isWhole(c, "BeRobFlag", 0, 1, true))
    return "a BeRobNum or BeRobFlag out of range";
  if (c.contains("RobPLst")) {
    if (!c["RobPLst"].is_array() || c["RobPLst"].size() > kMaxRobbers) return "a RobPLst that is no short list";
    for (const json& id : c["RobPLst"])
      if (!platform::intValue(id, -1, kEscortMaxId) || id == 0)
        return "a RobPLst entry that is no player id (-1 the player)";
  }
  // The conditional yields a copy or a null value, and binding it to a const reference keeps it
  // alive to the end of the function. A missing HeroIf is null, no array, and so fails the next
  // check.
  const json& heroes = c.contains("HeroIf") ? c["HeroIf"] : json();
  if (!heroes.is_array() || heroes.empty() || heroes.size() > kMaxHeroes) return "a HeroIf of 1 to 9 heroes";
  std::set<int64_t> places;
  for (const json& h : heroes) {
    // The insert runs only after FmtIdx has passed its range check, and it fails for a place
    // already taken: of two heroes with FmtIdx 3 the second is the fault.
    if (!h.is_object() || !isWhole(h, "ID", 1, 1'000'000) || !isWhole(h, "FmtIdx", 1, 9) ||
        !places.insert(wholeAt(h, "FmtIdx")).second)
      return "a defence hero without its ID or a place (FmtIdx 1 to 9, each once)";
    if (!props::heroprop().getProp(static_cast<int>(wholeAt(h, "ID")))) return "a defence hero heroprop has no row of";
  }
  return "";
}

// A fixture log entry in the stored form {LogIf, BaseIf}, or null.
json logEntry(const json& e, int64_t self, int64_t now, std::string& fault) {
  // The caller judges by `fault`, so text left from an earlier entry must go. The chain below
  // stops at the first fault, and each branch may rely on the ones before it.
  fault.clear();
  if (!e.is_object()) fault = "no record";
  else if (!isWhole(e, "Ago", 0, 366 * 86400)) fault = "an Ago outside 0 to a year";
  else if (!isWhole(e, "ChlgID", -1, kEscortMaxId) || wholeAt(e, "ChlgID") == 0 || !isWhole(e, "ChlgRlt", 0, 2))
    fault = "no ChlgID (-1 the player) or a ChlgRlt outside 0 to 2";
  else if (!isWhole(e, "RobCoin", 0, 1'000'000'000, true) || !isWhole(e, "NoteType", 0, INT32_MAX, true))
    fault = "a RobCoin or NoteType out of range";
  else if (!isText(e, "ChlgMsg", kMaxNote, true)) fault = "a ChlgMsg that is no short text";
  else if (!e.contains("BaseIf") || !e["BaseIf"].is_object() || !isWhole(e["BaseIf"], "PlayerID", 1, kEscortMaxId) ||
           !isText(e["BaseIf"], "Nickname", kMaxText))
    fault = "a BaseIf without PlayerID and Nickname";
  if (!fault.empty()) return nullptr;
  // Past this point the required fields are known to be there. Ago becomes a clock time (3600 is
  // an hour before `now`), a ChlgID of -1 becomes the player's id, and a missing level becomes 1.
  const json& b = e["BaseIf"];
  return {{"LogIf",
           {{"ChlgID", wholeAt(e, "ChlgID") == -1 ? self : wholeAt(e, "ChlgID")},
            {"ChlgTime", now - wholeAt(e, "Ago")},
            {"ChlgRlt", wholeAt(e, "ChlgRlt")},
            {"RobCoin", wholeAt(e, "RobCoin")},
            {"NoteType", wholeAt(e, "NoteType")},
            {"ChlgMsg", e.value("ChlgMsg", "")},
            {"DpsData", ""}}},
          {"BaseIf",
           {{"PlayerID", wholeAt(b, "PlayerID")},
            {"Nickname", b["Nickname"]},
            {"MID", wholeAt(b, "MID")},
            {"Lvl", std::max<int64_t>(1, wholeAt(b, "Lvl"))}}}};
}

// Moves the fixture's caravans and log into the player's meta. Each part is replaced only if the
// fixture names it; a bad entry is reported and left out while the others are still kept.
void seedServerRecord(PlayerRecord& p, json server, int64_t now) {
  const std::string who = "player " + std::to_string(p.id()) + ": EscortIf.Server";
  json& meta = p.editMeta();
  if (server.contains("Caravans")) {
    json kept = json::array();
    std::set<int64_t> owners;
    for (const json& c : server["Caravans"].is_array() ? server["Caravans"] : json::array()) {
      // The limit counts the caravans kept, not those read, so faulty or repeated ones use up no
      // place.
      if (kept.size() == kEscortMaxRoster) {
        say(who + ".Caravans holds more than 50 caravans; the rest are left out");
        break;
      }
      // The fault check comes before the owner is noted. A faulty caravan thus does not block a
      // good one with the same PlayerID further down.
      if (const std::string fault = caravanFault(c, p.id()); !fault.empty())
        say(who + ".Caravans: a caravan has " + fault);
      else if (!owners.insert(wholeAt(c, "PlayerID")).second) say(who + ".Caravans: a repeated owner is left out");
      else {
        // Works on a copy so that -1 can become the player's real id. The check for an earlier
        // robbery in escortRobBegins compares with that id and would miss a -1.
        json entry = c;
        if (entry.contains("RobPLst"))
          for (json& id : entry["RobPLst"])
            if (id == -1) id = p.id();
        kept.push_back(std::move(entry));
      }
    }
    meta["escortRoster"] = std::move(kept);
    // The moment from which each Ago counts back. rosterCaravan derives all runs from it, so a new
    // roster needs a new anchor or its caravans would start at the wrong times.
    meta["escortAnchor"] = now;
  }
  if (server.contains("Log")) {
    json log = json::array();
    for (const json& e : server["Log"].is_array() ? server["Log"] : json::array()) {
      std::string fault;
      json entry = logEntry(e, p.id(), now, fault);
      if (!fault.empty()) say(who + ".Log: an entry has " + fault);
      else if (log.size() < kEscortMaxLog) log.push_back(std::move(entry));
    }
    // Newest first, the order logRobbery keeps when it puts later rows at the front. Entries with
    // the same time stay in the fixture's order.
    std::stable_sort(log.begin(), log.end(), [](const json& a, const json& b) {
      return wholeAt(a["LogIf"], "ChlgTime") > wholeAt(b["LogIf"], "ChlgTime");
    });
    meta["escortLog"] = std::move(log);
  }
}

}  // namespace

// Gives the section for writing, turned into an empty object if it was anything else, so callers
// can set fields directly.
json& escortRecord(PlayerRecord& p) {
  json& s = p.edit("EscortIf");
  if (!s.is_object()) s = json::object();
  return s;
}

// Held within 0 to 15, the VIP range a fixture caravan may have as well.
int escortVip(const PlayerRecord& p) {
  return static_cast<int>(std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "VipLvl"), 0, 15));
}

int64_t escortLvl(const PlayerRecord& p) {
  return std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "Lvl", 1), 1, 999);
}

// Empty when the table has no row for this function and VIP level. The reward code here and in
// payRobbery reads that as no bonus.
std::optional<int> escortVipNum(int func, int vip) {
  const props::VipNumRow* row = props::vipnumprop().getProp(func, vip);
  return row ? std::optional<int>(row->Num) : std::nullopt;
}

// Converting NaN, an infinity or a number too large to int64_t is undefined; the first two, like a
// missing value, become 0 here. The fraction is cut off: 12.9 gives 12.
int64_t escortWhole(std::optional<double> v) { return v && std::isfinite(*v) ? static_cast<int64_t>(*v) : 0; }

// Takes the whole price or nothing. Gold equal to the price is enough, and on false the record is
// unchanged.
bool escortPay(PlayerRecord& p, int64_t price) {
  const int64_t gold = wholeAt(p.section("PlayerIf"), "Gold");
  if (gold < price) return false;
  p.edit("PlayerIf")["Gold"] = gold - price;
  return true;
}

// The table's stones for grade and level, raised by the VIP percentage and rounded up. A base of
// 57 with a bonus of 15 gives 57 * 115 = 6555, so 65 and one more for the remainder: 66.
int64_t escortReward(int grade, int64_t lvl, int vip) {
  const int64_t base = escortWhole(props::escortkindprop().encMagicStone(grade, static_cast<double>(lvl)));
  const int64_t scaled = base * (100 + std::max(0, escortVipNum(kEvfEscortNum, vip).value_or(0)));
  return scaled / 100 + (scaled % 100 ? 1 : 0);
}

bool escortToday(Exchange& ex, int64_t t) { return ex.clock().dayOf(t) == ex.clock().today(); }

// Nothing resets the count at midnight. It simply reads as 0 once the last robbery lies on another
// day, so RobNum must not be used without this check.
int64_t robsToday(Exchange& ex, const json* s) {
  return escortToday(ex, wholeAt(s, "LstRobT")) ? wholeAt(s, "RobNum") : 0;
}

// Extra robberies count only on the day they were bought. After that the limit falls back to the
// table's MaxRobNum, though BuyRobNum still holds the old number.
int64_t robLimit(Exchange& ex, const json* s) {
  const int64_t bought = escortToday(ex, wholeAt(s, "LstBuyRobNumT")) ? wholeAt(s, "BuyRobNum") : 0;
  return props::escortbaseprop().getProp().MaxRobNum + bought;
}

// A missing key gives a shared null value instead of creating the key, so reading leaves the meta
// untouched. Callers have to check the type before they use the result.
const json& escortNote(const PlayerRecord& p, const char* key) {
  static const json none;
  auto it = p.meta().find(key);
  return it == p.meta().end() ? none : *it;
}

json ownCaravan(const PlayerRecord& p, int64_t now) {
  const json& c = escortNote(p, "escortCaravan");
  if (!c.is_object()) return nullptr;
  // The second of arrival already counts as over: a start at 1000 with 1200 to travel is shown at
  // 2199 and gone at 2200. The note itself stays in the meta.
  if (wholeAt(&c, "StartEsctT") + wholeAt(&c, "EscortT") <= now) return nullptr;
  return c;
}

json npcCaravan(std::string_view language, int64_t id, int64_t now, bool legend) {
  // Name, grade and travel time follow from the id alone, so nothing about these caravans has to
  // be stored. The unsigned product may wrap without harm.
  const uint64_t h = static_cast<uint64_t>(id) * 2654435761u;
  // An ordinary caravan gets a grade from 1 to 4. Grade 5 comes only from the caller's `legend`,
  // since the id does not carry it.
  const int grade = legend ? 5 : static_cast<int>(1 + h % 4);
  // From 1200 to 1560 seconds in steps of a minute: a remainder of 3 gives 1380. The start below
  // then lies at most 1319 seconds back, so at least 61 seconds are left whenever the caravan is
  // built.
  const int64_t travel = 1200 + static_cast<int64_t>(h % 7) * 60;
  return {{"PlayerID", id},
          {"Nickname", worldText(language, kEscortNpcNames[h % std::size(kEscortNpcNames)])},
          {"EscortKind", grade},
          {"StartEsctT", now - static_cast<int64_t>(h % static_cast<uint64_t>(travel - 60))},
          {"EscortT", travel}};
}

// Always gives an array, empty if the player has no roster, so callers can loop over it or test
// empty() without a type check.
const json& roster(const PlayerRecord& p) {
  static const json empty = json::array();
  const json& r = escortNote(p, "escortRoster");
  return r.is_array() ? r : empty;
}

// The pointer leads into the player's meta, not to a copy. It must not be used after the roster
// has been replaced.
const json* rosterEntry(const PlayerRecord& p, int64_t owner) {
  for (const json& c : roster(p))
    if (wholeAt(c, "PlayerID") == owner) return &c;
  return nullptr;
}

// A fixture caravan sets out again the moment it arrives, so one is always on the road. With
// anchor 10000, Ago 300, EscortT 600 and now 11000, the first start is 9700, two runs are over,
// and the current one began at 10900 with 500 seconds left.
json rosterCaravan(const PlayerRecord& p, const json& entry, int64_t now, int64_t* run) {
  // At least 1, because the run number is a division by it.
  const int64_t travel = std::max<int64_t>(1, wholeAt(entry, "EscortT"));
  const json& anchorNote = escortNote(p, "escortAnchor");
  const int64_t anchor = anchorNote.is_number_integer() ? anchorNote.get<int64_t>() : now;
  const int64_t start0 = anchor - wholeAt(entry, "Ago");
  // If the clock stands before the first start, the caravan stays in run 0 instead of getting a
  // negative number.
  const int64_t n = now > start0 ? (now - start0) / travel : 0;
  if (run) *run = n;
  return {{"PlayerID", wholeAt(entry, "PlayerID")},
          {"Nickname", entry["Nickname"]},
          {"EscortKind", wholeAt(entry, "EscortKind")},
          {"StartEsctT", start0 + n * travel},
          {"EscortT", travel}};
}

json rosterRobbed(const PlayerRecord& p, const json& entry, int64_t now) {
  int64_t run = 0;
  rosterCaravan(p, entry, now, &run);
  json robbers = entry.contains("RobPLst") ? entry["RobPLst"] : json::array();
  int64_t count = wholeAt(entry, "BeRobNum");
  const json& robbed = escortNote(p, "escortRobbed");
  const std::string key = std::to_string(wholeAt(entry, "PlayerID"));
  // Robberies noted for an earlier run are passed over. With 2 in the fixture and 1 noted in this
  // run the count is 3, and on the next run it is 2 again; the fixture's own numbers apply to
  // every run.
  if (robbed.is_object() && robbed.contains(key) && wholeAt(robbed[key], "Run") == run) {
    count += wholeAt(robbed[key], "BeRobNum");
    for (const json& id : robbed[key].value("RobPLst", json::array())) robbers.push_back(id);
  }
  return {{"BeRobNum", count}, {"RobPLst", robbers}, {"BeRobFlag", wholeAt(entry, "BeRobFlag")}};
}

// Serves both as the target panel's BaseIf and as the base of a robbery's target. Lvl and VipLvl
// must stay in it, as the rewards on both paths are worked out from them.
json rosterOwner(const json& entry) {
  return {{"PlayerID", wholeAt(entry, "PlayerID")},
          {"MID", wholeAt(entry, "MID")},
          {"Nickname", entry["Nickname"]},
          {"Lvl", wholeAt(entry, "Lvl")},
          {"VipLvl", wholeAt(entry, "VipLvl")},
          {"UnionNi", entry.value("UnionNi", "")},
          {"SelTltSkls", json::array()}};
}

void seedEscort(PlayerRecord& p, int64_t now) {
  // A player without the section is left alone. The test comes before p.edit so that seeding works
  // only on a section that is already there.
  const json* section = p.section("EscortIf");
  if (!section || !section->is_object()) return;
  json& s = p.edit("EscortIf");
  // In these fields a value from 0 down to about ten years below it is an offset from now: -3600
  // means an hour ago and 0 means now. Positive times, and values that are no whole number, stay
  // as written.
  for (const char* key : {"LstEscortT", "LstRefreshT", "LstRobT", "LstBuyENumT", "LstBuyRobNumT"}) {
    auto it = s.find(key);
    if (it == s.end()) continue;
    const auto v = platform::intValue(*it);
    if (v && *v <= 0 && *v > -10 * 366 * 86400) *it = now + *v;
  }
  if (!s.contains("Server")) return;
  // Copied out first, since the erase destroys the original. The erase comes before the type
  // check, so Server leaves the section even when it is no record.
  json server = s["Server"];
  s.erase("Server");
  if (!server.is_object()) {
    say("player " + std::to_string(p.id()) + ": EscortIf.Server is no record; left out");
    return;
  }
  seedServerRecord(p, std::move(server), now);
}

}  // namespace orv::devserver::world::escort
