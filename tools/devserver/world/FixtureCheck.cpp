/*
 * Reads the JSON fixtures of one directory and checks them before the server uses them, stopping
 * at the first fault with a line that names the file. checkFixtures() takes the files in a fixed
 * order: the account names found in accounts.json are needed later for the city pushes and for the
 * accounts' own records. Each file goes through readFixture() for size, syntax and language, then
 * through a check of its own. The enter-game records share checkEnterGameRecord(), which first
 * settles the shape and then looks up the ids in the client's tables.
 */
#include "world/FixtureCheck.h"

#include <filesystem>
#include <set>
#include <vector>

#include "app/props/TableRegistry.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "app/props/instanceprop.h"
#include "app/props/talentskillprop.h"
#include "platform/FileSystem.h"
#include "platform/JsonFields.h"
#include "platform/JsonParser.h"
#include "world/FixtureTexts.h"
#include "world/handlers/AchieveFixture.h"
#include "world/handlers/ActivityFixture.h"
#include "world/handlers/AltarFixture.h"
#include "world/handlers/ArenaFixture.h"
#include "world/handlers/BattleEndFixture.h"
#include "world/handlers/BattleStartFixture.h"
#include "world/handlers/BattleWatchFixture.h"
#include "world/handlers/CdkeyFixture.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/CityPushesFixture.h"
#include "world/handlers/CostFixture.h"
#include "world/handlers/FriendsFixture.h"
#include "world/handlers/ItemsFixture.h"
#include "world/handlers/LadderFixture.h"
#include "world/handlers/MailFixture.h"
#include "world/handlers/SeriesFixture.h"
#include "world/handlers/SignFixture.h"
#include "world/handlers/TaskFixture.h"
#include "world/handlers/TowerFixture.h"
#include "world/handlers/TowerState.h"

namespace orv::devserver {
namespace {

using nlohmann::json;
namespace pf = orv::platform;
namespace props = orv::app::props;

// 4 MiB; the message in readFixture() spells the figure out, so the two must change together.
constexpr std::size_t kMaxFixtureBytes = 4u << 20;
// The client reads frames of at most 1 MiB; the record leaves room for what
// the player adds to it.
constexpr std::size_t kMaxRecordBytes = 768u * 1024u;
// The user centre makes a player id UserID * 100 + zone for a zone the
// account has not played.
constexpr int64_t kMaxUserId = (INT64_MAX - 99) / 100;
// Two digits at most, so that the made player ids cannot meet: user 12 in zone 99 gives 1299, and
// user 13 in zone 0 gives 1300.
constexpr int64_t kMaxZoneId = 99;

// Sections of the enter-game record, those the client needs first.
const std::set<std::string> kRequiredSections = {"PlayerIf", "TalentIf", "FmtIf",  "InstIf", "HeroLst",
                                                 "BagIf",    "CCostLst", "AltarIf", "VipIf"};
// These may be absent, but one that is present must be a record. A section named in neither set is
// refused as an unknown key.
const std::set<std::string> kOptionalSections = {"TaskIf",  "TowerIf",  "MShopIf", "MineIf",    "ArenaIf",
                                                 "EscortIf", "SignIf",  "ActIf",   "BShopIf",   "EvilIf",
                                                 "OLBagIf", "DyStatIf", "AlArenaIf", "SkyArenaIf"};
// Plain values beside the sections; checkEnterGameRecord() gives each its range.
const std::set<std::string> kEnterGameValues = {"ErrCode", "SvrTime", "ZoneID", "MaxPLvl"};

// The first fault found, in the words of the line.
struct Fault {
  // Empty means no fault so far, which is what the bool conversion tests.
  std::string text;
  explicit operator bool() const { return !text.empty(); }
  // Keeps the first text and drops later ones, so checks can run on without asking, and their
  // order decides which fault is told.
  void set(std::string t) {
    if (text.empty()) text = std::move(t);
  }
};

// Has three outcomes. A sound file gives its record; an absent optional one gives nothing with
// `present` false and `error` untouched; a broken one gives nothing with `present` true and
// `error` set. Callers need `present` to tell the last two apart.
std::optional<json> readFixture(const std::string& dir, const std::string& name, std::string_view language,
                                bool required, std::string& error, bool& present) {
  const std::string path = fs::joinPath(dir, name);
  std::error_code ec;
  present = std::filesystem::exists(path, ec);
  if (!present) {
    if (required) error = name + " is missing";
    return std::nullopt;
  }
  // The size is asked before the file is read, so an oversized one is not loaded into memory. When
  // the call fails, the size it returns is the largest possible, so `ec` has to choose the words.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFixtureBytes) {
    error = name + (ec ? " cannot be read" : " is larger than 4 MiB");
    return std::nullopt;
  }
  auto text = fs::readFile(path);
  if (!text) {
    error = name + " cannot be read";
    return std::nullopt;
  }
  JsonParseResult r = parseJsonText(*text, kMaxFixtureDepth);
  if (!r.value) {
    // Too deep nesting is told apart from bad syntax, as such a file may be valid JSON.
    error = name + (r.fault == JsonParseFault::TooDeep ? " nests deeper than " + std::to_string(kMaxFixtureDepth)
                                                       : std::string(" is not JSON"));
    return std::nullopt;
  }
  if (!r.value->is_object()) {
    error = name + " is not a JSON record";
    return std::nullopt;
  }
  // Comes before the checks of the single files, so they see the record as it stands once the
  // language is picked.
  if (!pickWorldLanguage(*r.value, language, error)) {
    error = name + ": " + error;
    return std::nullopt;
  }
  // The value is a member of `r`, not a local of its own, so without the move it would be copied.
  return std::move(*r.value);
}

// Gives the unknown keys quoted and joined, such as "a", "b", or an empty string when all are
// known.
std::string unknownKeys(const json& j, const std::set<std::string>& known) {
  std::string out;
  for (auto& [k, v] : j.items())
    if (!known.count(k)) out += (out.empty() ? "\"" : ", \"") + k + "\"";
  return out;
}

// Typed checks of one record's fields; `where` names it in the fault.
struct Fields {
  // A reference, like `fault`: both must outlive this object.
  const json& rec;
  std::string where;  // "zone 2"; empty for the file's own record
  Fault& fault;

  // Puts the place before the fault, as in "zone 2: no ZoneID"; for the file's own record there is
  // no prefix.
  std::string at() const { return where.empty() ? std::string() : where + ": "; }

  // `required` concerns absence alone: an optional field that is present must still be a whole
  // number in the range, both ends included.
  void whole(const char* key, int64_t lo, int64_t hi, bool required) {
    auto it = rec.find(key);
    if (it == rec.end()) {
      if (required) fault.set(at() + "no " + key);
      return;
    }
    if (!pf::intValue(*it, lo, hi))
      fault.set(at() + key + " is no whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  // An optional text may be empty, a required one may not.
  void text(const char* key, bool required) {
    auto it = rec.find(key);
    if (it == rec.end()) {
      if (required) fault.set(at() + "no " + key);
      return;
    }
    if (!it->is_string() || (required && it->get_ref<const std::string&>().empty()))
      fault.set(at() + key + (it->is_string() ? " is empty" : " is no text"));
  }
  // Null means either absent or faulty; the fault tells which. A caller may therefore skip its
  // loop on null and leave the report to `fault`.
  const json* list(const char* key, bool required) {
    auto it = rec.find(key);
    if (it == rec.end()) {
      if (required) fault.set(at() + "no list " + key);
      return nullptr;
    }
    if (!it->is_array()) {
      fault.set(at() + key + " is no list");
      return nullptr;
    }
    return &*it;
  }
  // Same contract as list(), for a nested record.
  const json* object(const char* key, bool required) {
    auto it = rec.find(key);
    if (it == rec.end()) {
      if (required) fault.set(at() + "no record " + key);
      return nullptr;
    }
    if (!it->is_object()) {
      fault.set(at() + key + " is no record");
      return nullptr;
    }
    return &*it;
  }
};

void checkZones(const json& z, Fault& f) {
  if (auto u = unknownKeys(z, {"zones", "versions"}); !u.empty()) f.set("unknown top-level key " + u);
  Fields top{z, "", f};
  if (const json* zones = top.list("zones", true)) {
    // Ends at the first fault. Entries are numbered from 1 in the messages, so index 0 is "zone
    // 1".
    for (std::size_t i = 0; i < zones->size() && !f; ++i) {
      const json& zone = (*zones)[i];
      const std::string where = "zone " + std::to_string(i + 1);
      if (!zone.is_object()) {
        f.set(where + " is no record");
        break;
      }
      Fields r{zone, where, f};
      r.whole("ZoneID", 0, kMaxZoneId, true);
      r.text("ZoneName", false);
      r.whole("ZoneState", 0, INT32_MAX, false);
      r.whole("IsNew", 0, 1, false);
      r.whole("Port", 1, 65535, false);
      r.text("IP", false);
      r.text("Domain", false);
    }
  }
  if (const json* v = top.object("versions", false)) {
    if (auto u = unknownKeys(*v, {"CliVersion", "UpdatePackSize", "MinVersion", "UpdateUrl"}); !u.empty())
      f.set("versions holds unknown key " + u);
    Fields r{*v, "versions", f};
    r.text("CliVersion", false);
    r.whole("UpdatePackSize", 0, INT64_MAX, false);
    r.text("MinVersion", false);
    r.text("UpdateUrl", false);
  }
}

// Fills `names` with each UserName as it goes, and finds a duplicate by the failed insert; the
// caller must hand in an empty set.
void checkAccounts(const json& a, Fault& f, std::set<std::string>& names) {
  if (auto u = unknownKeys(a, {"accounts"}); !u.empty()) f.set("unknown top-level key " + u);
  Fields top{a, "", f};
  const json* list = top.list("accounts", true);
  // Both sets span the whole file, so a UserID or a mapped player id given under two accounts is
  // found too.
  std::set<int64_t> ids, players;
  for (std::size_t i = 0; list && i < list->size() && !f; ++i) {
    const json& acc = (*list)[i];
    std::string where = "account " + std::to_string(i + 1);
    if (!acc.is_object()) {
      f.set(where + " is no record");
      break;
    }
    Fields r{acc, where, f};
    r.text("UserName", true);
    r.text("Password", true);
    r.whole("UserID", 1, kMaxUserId, true);
    r.text("Email", false);
    // The lines below read UserName and UserID without asking, which holds only once both are
    // known to be there with the right type.
    if (f) break;
    const std::string name = acc["UserName"].get<std::string>();
    if (!names.insert(name).second) f.set(where + ": UserName " + name + " is given twice");
    if (!ids.insert(acc["UserID"].get<int64_t>()).second) f.set(where + ": its UserID is given twice");
    if (const json* ps = r.list("Players", false)) {
      for (std::size_t k = 0; k < ps->size() && !f; ++k) {
        const json& p = (*ps)[k];
        const std::string pw = where + " player " + std::to_string(k + 1);
        if (!p.is_object()) {
          f.set(pw + " is no record");
          break;
        }
        Fields pr{p, pw, f};
        pr.whole("ZoneID", 0, kMaxZoneId, true);
        pr.text("Nickname", false);
        pr.whole("Lvl", 0, INT32_MAX, false);
        pr.whole("MTime", 0, INT64_MAX, false);
      }
    }
    if (const json* m = r.object("PlayerIDs", false)) {
      for (auto& [zone, player] : m->items()) {
        char* end = nullptr;
        // The keys of a JSON record are text, so the zone id is parsed here. "12" is read to its
        // end and gives 12, while "1a" stops at the a and is refused. An empty key would pass the
        // end test as zone 0, hence the test of its own, and a number too large for the type comes
        // back as its maximum, above 99.
        const long long z = std::strtoll(zone.c_str(), &end, 10);
        if (zone.empty() || *end != '\0' || z < 0 || z > kMaxZoneId || !pf::intValue(player, 1, INT64_MAX)) {
          f.set(where + ": PlayerIDs maps zone ids (0 to 99) to whole player ids above 0");
          break;
        }
        // Runs only after the value is known to be a whole number above 0, so get() cannot throw.
        if (!players.insert(player.get<int64_t>()).second) f.set(where + ": player id " + player.dump() + " is given twice");
      }
    }
  }
}

// All three fields may be absent, so an empty record passes.
void checkNotices(const json& n, Fault& f) {
  if (auto u = unknownKeys(n, {"NoticeType", "NoticeSubject", "NoticeContent"}); !u.empty())
    f.set("unknown top-level key " + u);
  Fields r{n, "", f};
  r.whole("NoticeType", 0, 3, false);
  r.text("NoticeSubject", false);
  r.text("NoticeContent", false);
}

// Every entry of a list of records under `listKey` of `rec`: its `idKey`
// must name a row that `has` finds.
template <class Has>
void idsOf(const json* rec, const char* listKey, const char* idKey, const std::string& what, const char* table,
           Has has, Fault& f, bool zeroIsEmpty = false) {
  // A missing record or a missing list passes without a fault; whether the section must exist is
  // settled by the caller beforehand.
  if (!rec || !rec->is_object()) return;
  auto it = rec->find(listKey);
  if (it == rec->end()) return;
  if (!it->is_array()) {
    f.set(std::string(listKey) + " is no list");
    return;
  }
  for (const json& e : *it) {
    // Also stops when a fault was set before the call, so an earlier one is not followed by
    // useless lookups.
    if (f) return;
    if (!e.is_object()) {
      f.set(std::string(listKey) + " holds an entry that is no record");
      return;
    }
    auto id = e.find(idKey);
    if (id == e.end()) {
      f.set(std::string(listKey) + " holds an entry without " + idKey);
      return;
    }
    // The int range makes the casts to int below lossless.
    auto v = pf::intValue(*id, INT32_MIN, INT32_MAX);
    if (!v) {
      f.set(std::string(listKey) + ": " + idKey + " is no whole number");
      return;
    }
    // Only line-ups ask for this: their empty places carry the id 0, which has no row to find.
    if (zeroIsEmpty && *v == 0) continue;
    if (!has(static_cast<int>(*v))) f.set(what + " " + std::to_string(*v) + " has no row in " + table);
  }
}

}  // namespace

// Returns the fault, or an empty string when the record is good. `record` must be a JSON object,
// which readFixture() has made sure of for the files. Shape comes first, then size, then values
// and ids, since the later steps index the sections directly.
std::string checkEnterGameRecord(const json& record) {
  Fault f;
  std::set<std::string> known = kEnterGameValues;
  known.insert(kRequiredSections.begin(), kRequiredSections.end());
  known.insert(kOptionalSections.begin(), kOptionalSections.end());
  if (auto u = unknownKeys(record, known); !u.empty()) return "unknown top-level key " + u;
  Fields top{record, "", f};
  // The returned pointers are not needed here; a missing or mistyped section leaves its fault in
  // `f`.
  for (const auto& s : kRequiredSections) top.object(s.c_str(), true);
  for (const auto& s : kOptionalSections) top.object(s.c_str(), false);
  // The range 0 to 0 lets no other code than success stand in the record.
  top.whole("ErrCode", 0, 0, false);
  top.whole("SvrTime", 0, INT64_MAX, false);
  top.whole("ZoneID", 0, INT32_MAX, false);
  top.whole("MaxPLvl", 0, INT32_MAX, false);
  // From here on record["PlayerIf"] and the other required sections are read with operator[],
  // which is undefined on a const json when the key is missing, so no fault may pass this point.
  if (f) return f.text;
  // The answer must fit a frame the client takes.
  if (const auto bytes = record.dump(-1, ' ', false, json::error_handler_t::replace).size(); bytes > kMaxRecordBytes)
    return "the record is " + std::to_string(bytes) + " bytes, more than an answer may be (" +
           std::to_string(kMaxRecordBytes) + ")";
  Fields player{record["PlayerIf"], "PlayerIf", f};
  player.text("Nickname", false);
  player.whole("Gold", 0, INT64_MAX, false);
  player.whole("Coin", 0, INT64_MAX, false);
  player.whole("Lvl", 0, INT32_MAX, false);
  player.whole("MID", 0, INT32_MAX, false);
  if (f) return f.text;
  // The tower's run as the client reads it: floor 0 (none climbed yet) to
  // the top floor, a step of the floor from fresh (1) to the top done (6).
  if (record.contains("TowerIf")) {
    Fields tower{record["TowerIf"], "TowerIf", f};
    tower.whole("LstChlgLyr", 0, world::kTowerTopFloor, false);
    tower.whole("LstLyrStat", world::kTowerFresh, world::kTowerTopDone, false);
    if (f) return f.text;
  }
  // The task section, in the form the client reads.
  if (record.contains("TaskIf"))
    if (auto why = checkTaskSection(record["TaskIf"]); !why.empty()) return "TaskIf: " + why;

  auto hero = [](int id) { return props::heroprop().getProp(id) != nullptr; };
  auto item = [](int id) { return props::goodsprop().getProp(id) != nullptr; };
  // Taken by reference and searched by halves, so the keys must be in ascending order or stages
  // that exist would be reported as missing.
  const auto& stageKeys = props::instanceprop().firstKeys();
  auto stage = [&stageKeys](int id) { return std::binary_search(stageKeys.begin(), stageKeys.end(), id); };

  const json& heroes = record["HeroLst"];
  idsOf(&heroes, "HeroIf", "ID", "hero", "heroprop", hero, f);
  if (heroes.contains("HeroIf") && heroes["HeroIf"].is_array())
    for (const json& h : heroes["HeroIf"]) {
      // Stops on a fault from idsOf() as well, so the loop goes on only when each entry is a
      // record with a known hero id.
      if (f) break;
      // Worn items are goods too, where the block names them.
      if (h.contains("EquipIf") && h["EquipIf"].is_array())
        for (const json& e : h["EquipIf"])
          if (e.is_object() && e.contains("ID")) {
            // Id 0 is let through as a place with nothing worn; any other id needs a row in
            // goodsprop.
            auto v = pf::intValue(e["ID"], 0, INT32_MAX);
            if (!v) f.set("HeroLst: a worn item's ID is no whole number");
            else if (*v != 0 && !item(static_cast<int>(*v)))
              f.set("item " + std::to_string(*v) + " has no row in goodsprop");
          }
    }
  // Each line-up holds its own hero list. The ids are looked up in heroprop, not in the player's
  // roster.
  if (const json& fmt = record["FmtIf"]; fmt.contains("FmtIf") && fmt["FmtIf"].is_array())
    for (const json& line : fmt["FmtIf"]) idsOf(&line, "HeroIf", "HeroID", "hero", "heroprop", hero, f, true);
  idsOf(&record["BagIf"], "GoodsLst", "ID", "item", "goodsprop", item, f);
  // A learned talent the client's table lacks shows as a nameless row.
  auto talent = [](int id) { return props::talentskillprop().getProp(id) != nullptr; };
  idsOf(&record["TalentIf"], "TltSklBag", "ID", "talent", "talentskillprop", talent, f);
  const json& inst = record["InstIf"];
  // Normal and Elite name their list InstIf and the id ID, while the lines below use InsIf and
  // InsID. With the wrong pair idsOf() would find no list and pass it without a look.
  for (const char* part : {"Normal", "Elite"})
    if (inst.contains(part)) idsOf(&inst[part], "InstIf", "ID", "stage", "instanceprop", stage, f);
  for (const char* line : {"Trial", "Bone", "Man", "Knife", "Woman", "Magic"})
    if (inst.contains(line)) idsOf(&inst[line], "InsIf", "InsID", "stage", "instanceprop", stage, f);
  // The two checks that follow return texts of their own, so a fault already found has to leave
  // first.
  if (f) return f.text;
  if (auto why = world::checkSignSections(record); !why.empty()) return why;
  if (auto why = world::checkAltarSection(record); !why.empty()) return why;
  // `f` is still empty here, so this is the empty string that means a good record.
  return f.text;
}

std::optional<CheckedFixtures> checkFixtures(const std::string& dir, std::string& error, std::string_view language) {
  // The rows the ids are checked against must themselves be sound.
  const auto tableFaults = props::validateAllTables();
  // Only the first table fault is told; with broken tables every id lookup below would be
  // meaningless.
  if (!tableFaults.empty()) {
    error = "the client's tables do not load: " + tableFaults.front().describe();
    return std::nullopt;
  }
  CheckedFixtures out;
  // Written anew by each readFixture() call, so it must be tested before the next file is read.
  bool present = false;
  // Sets `error` and returns nullopt, which converts to the function's empty result, so a caller
  // can fail in one statement.
  auto fail = [&](const std::string& file, const std::string& why) {
    error = file + ": " + why;
    return std::nullopt;
  };
  auto zones = readFixture(dir, "zones.json", language, true, error, present);
  if (!zones) return std::nullopt;
  // Shared by zones, accounts and notices; it is empty at each reuse because a fault returns at
  // once.
  Fault f;
  checkZones(*zones, f);
  if (f) return fail("zones.json", f.text);

  auto accounts = readFixture(dir, "accounts.json", language, true, error, present);
  if (!accounts) return std::nullopt;
  // Outlives the account check: the city pushes, the list of fixture accounts and the accounts'
  // own files all use it.
  std::set<std::string> names;
  checkAccounts(*accounts, f, names);
  if (f) return fail("accounts.json", f.text);

  auto notices = readFixture(dir, "notices.json", language, false, error, present);
  // An absent file is fine and goes on to the next, while one that exists but cannot be used ends
  // the run with the error readFixture() set. The optional files below follow the same pattern.
  if (present && !notices) return std::nullopt;
  if (notices) {
    checkNotices(*notices, f);
    if (f) return fail("notices.json", f.text);
    // The notices themselves are not kept in the result, just the fact that they are there.
    out.hasNotices = true;
  }

  auto mail = readFixture(dir, "mail.json", language, false, error, present);
  if (present && !mail) return std::nullopt;
  if (mail) {
    if (auto why = checkMailFixture(*mail); !why.empty()) return fail("mail.json", why);
    // Moved only after the check, which reads the same record; an absent file leaves the field at
    // its default.
    out.mail = std::move(*mail);
  }

  auto chat = readFixture(dir, "chat.json", language, false, error, present);
  if (present && !chat) return std::nullopt;
  if (chat) {
    if (auto why = checkChatFixture(*chat); !why.empty()) return fail("chat.json", why);
    out.chat = std::move(*chat);
  }

  auto friends = readFixture(dir, "friends.json", language, false, error, present);
  if (present && !friends) return std::nullopt;
  if (friends) {
    if (auto why = checkFriendsFixture(*friends); !why.empty()) return fail("friends.json", why);
    out.friends = std::move(*friends);
  }

  auto live = readFixture(dir, "live.json", language, false, error, present);
  if (present && !live) return std::nullopt;
  if (live) {
    std::string why;
    // Here the reader serves as the check: its result is tested for success alone, and the JSON
    // itself is kept. The other files whose check fills `why` work the same way.
    if (!readLiveFixture(*live, why)) return fail("live.json", why);
    out.live = std::move(*live);
  }

  auto achieve = readFixture(dir, "achieve.json", language, false, error, present);
  if (present && !achieve) return std::nullopt;
  if (achieve) {
    if (auto why = checkAchieveFixture(*achieve); !why.empty()) return fail("achieve.json", why);
    out.achieve = std::move(*achieve);
  }

  auto boxes = readFixture(dir, "boxes.json", language, false, error, present);
  if (present && !boxes) return std::nullopt;
  if (boxes) {
    if (auto why = checkBoxesFixture(*boxes); !why.empty()) return fail("boxes.json", why);
    out.boxes = std::move(*boxes);
  }

  auto cdkeys = readFixture(dir, "cdkeys.json", language, false, error, present);
  if (present && !cdkeys) return std::nullopt;
  if (cdkeys) {
    if (auto why = checkCdkeysFixture(*cdkeys); !why.empty()) return fail("cdkeys.json", why);
    out.cdkeys = std::move(*cdkeys);
  }

  auto battleEnd = readFixture(dir, "battleend.json", language, false, error, present);
  if (present && !battleEnd) return std::nullopt;
  if (battleEnd) {
    if (auto why = checkBattleEndFixture(*battleEnd); !why.empty()) return fail("battleend.json", why);
    out.battleEnd = std::move(*battleEnd);
  }

  auto pvpstart = readFixture(dir, "pvpstart.json", language, false, error, present);
  if (present && !pvpstart) return std::nullopt;
  if (pvpstart) {
    std::string why;
    if (!readBattleStartFixture(*pvpstart, why)) return fail("pvpstart.json", why);
    out.pvpstart = std::move(*pvpstart);
  }

  auto arena = readFixture(dir, "arena.json", language, false, error, present);
  if (present && !arena) return std::nullopt;
  if (arena) {
    std::string why;
    if (!world::readArenaFixture(*arena, why)) return fail("arena.json", why);
    out.arena = std::move(*arena);
  }

  auto ladder = readFixture(dir, "ladder.json", language, false, error, present);
  if (present && !ladder) return std::nullopt;
  if (ladder) {
    std::string why;
    if (!world::readLadderFixture(*ladder, why)) return fail("ladder.json", why);
    out.ladder = std::move(*ladder);
  }

  auto series = readFixture(dir, "series.json", language, false, error, present);
  if (present && !series) return std::nullopt;
  if (series) {
    std::string why;
    if (!world::readSeriesFixture(*series, why)) return fail("series.json", why);
    out.series = std::move(*series);
  }

  auto tower = readFixture(dir, "tower.json", language, false, error, present);
  if (present && !tower) return std::nullopt;
  if (tower) {
    std::string why;
    if (!world::readTowerFixture(*tower, why)) return fail("tower.json", why);
    out.tower = std::move(*tower);
  }

  auto towerDefenders = readFixture(dir, "towerdefenders.json", language, false, error, present);
  if (present && !towerDefenders) return std::nullopt;
  if (towerDefenders) {
    std::string why;
    if (!world::readTowerDefenders(*towerDefenders, why)) return fail("towerdefenders.json", why);
    out.towerDefenders = std::move(*towerDefenders);
  }

  auto activities = readFixture(dir, "activities.json", language, false, error, present);
  if (present && !activities) return std::nullopt;
  if (activities) {
    if (auto why = checkActivitiesFixture(*activities); !why.empty()) return fail("activities.json", why);
    out.activities = std::move(*activities);
  }

  auto altarDraws = readFixture(dir, "altardraws.json", language, false, error, present);
  if (present && !altarDraws) return std::nullopt;
  if (altarDraws) {
    std::string why;
    if (!world::readAltarDraws(*altarDraws, why)) return fail("altardraws.json", why);
    out.altarDraws = std::move(*altarDraws);
  }

  auto recharge = readFixture(dir, "recharge.json", language, false, error, present);
  if (present && !recharge) return std::nullopt;
  if (recharge) {
    if (auto why = checkRechargeFixture(*recharge); !why.empty()) return fail("recharge.json", why);
    out.recharge = std::move(*recharge);
  }

  auto cityPushes = readFixture(dir, "citypushes.json", language, false, error, present);
  if (present && !cityPushes) return std::nullopt;
  if (cityPushes) {
    // Needs the names from accounts.json, so this file cannot be read before that one.
    if (auto why = checkCityPushesFixture(*cityPushes, names); !why.empty()) return fail("citypushes.json", why);
    out.cityPushes = std::move(*cityPushes);
  }

  // Required, unlike newplayer.json below, though both pass the same check.
  auto enter = readFixture(dir, "entergame.json", language, true, error, present);
  if (!enter) return std::nullopt;
  if (auto why = checkEnterGameRecord(*enter); !why.empty()) return fail("entergame.json", why);
  out.enterGame = std::move(*enter);
  // Copied, not moved, because the loop over the accounts' own files still looks names up.
  out.fixtureAccounts = names;

  auto fresh = readFixture(dir, "newplayer.json", language, false, error, present);
  if (present && !fresh) return std::nullopt;
  if (fresh) {
    if (auto why = checkEnterGameRecord(*fresh); !why.empty()) return fail("newplayer.json", why);
    out.newPlayer = std::move(*fresh);
  }

  // One account's own record: entergame.<account>.json.
  std::error_code ec;
  std::vector<std::string> own;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // "entergame." has 10 characters and ".json" has 5, so more than 15 means at least one
    // character of account name. entergame.json itself has 14 and is left out.
    if (name.size() > 15 && name.rfind("entergame.", 0) == 0 && name.compare(name.size() - 5, 5, ".json") == 0)
      own.push_back(name);
  }
  // A directory lists its files in no set order; sorted, the same faulty directory gives the same
  // first fault on each run.
  std::sort(own.begin(), own.end());
  for (const std::string& file : own) {
    // Cuts the 10 characters before and the 5 after: entergame.bob.json has 18, so 3 are taken
    // from position 10, giving bob.
    const std::string account = file.substr(10, file.size() - 15);
    if (!names.count(account)) return fail(file, "accounts.json has no account " + account);
    // Read as required, since the file was just listed: one that has gone since then is a fault.
    auto rec = readFixture(dir, file, language, true, error, present);
    if (!rec) return std::nullopt;
    if (auto why = checkEnterGameRecord(*rec); !why.empty()) return fail(file, why);
    out.perAccount[account] = std::move(*rec);
  }
  return out;
}

}  // namespace orv::devserver
