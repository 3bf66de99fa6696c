// What the mines do outside a request: the fixture's helper who joins an own
// mine a while after its invitation (msgid_P_SH_MINE_NTF with the shared
// record), the defence record pushed a while after each entry
// (msgid_P_NEW_DEFENSE_MLOG_NTF), and the "mine" control command that runs
// either at once or sets the switches of the search and the rob start.
//
// The fixture's part (MineIf.Server) is checked when the record is seeded;
// what does not read is left out with a line. The timers hold the world
// through a weak handle to the mines' desk, so a timer that fires after the
// world stopped does nothing.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/props/heroprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/MineParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using namespace mines;

namespace {

constexpr size_t kMineMaxTargets = 16;
// Delays of the timed pushes run up to an hour; times 24 it also bounds how far back a position's
// StartMineT may lie, 86,400 seconds.
constexpr int64_t kMineMaxPushSecs = 3600;
// Counted in bytes, not characters: a Chinese character usually takes three in UTF-8, so 32 of
// them fill it.
constexpr size_t kMineMaxNoteBytes = 96;
constexpr const char* kMineDeskName = "mines";

// The world behind the mines' timers: alive while the world is.
struct MineDesk {
  explicit MineDesk(World& w) : world(w) {}
  World& world;
};

bool mineIsWhole(const json& rec, const char* key, int64_t lo, int64_t hi) {
  auto v = platform::intValue(mineField(rec, key), lo, hi);
  return v.has_value();
}

bool mineIsText(const json& rec, const char* key, size_t maxBytes) {
  const json& v = mineField(rec, key);
  return v.is_string() && v.get_ref<const std::string&>().size() <= maxBytes;
}

// A position's heroes as a mine shows them: at most 9 heroes of the table.
bool mineShownTeamReads(const json& heroFmt) {
  const json& lst = mineField(heroFmt, "HeroLst");
  if (!lst.is_array() || lst.size() > static_cast<size_t>(kMineSlots)) return false;
  // The range test runs before the cast to int, so the id given to the table lookup cannot be cut
  // short; an empty list passes.
  for (const json& h : lst)
    if (!mineIsWhole(h, "HeroID", 1, INT32_MAX) ||
        !app::props::heroprop().getProp(static_cast<int>(wholeAt(h, "HeroID"))))
      return false;
  return true;
}

// With `player` set the id must lie past the computer-run range, so from 10001; otherwise
// computer-run owners count too, from 1.
bool minePlayerReads(const json& who, bool player) {
  return mineIsWhole(who, "PlayerID", player ? kMineNpcEnd + 1 : 1, kMineMaxId) &&
         mineIsText(who, "Nickname", kMineMaxNoteBytes);
}

// A target of the pool: three positions or fewer, each taken one naming its
// owner and his team.
std::string mineTargetFault(const json& t) {
  if (!t.is_object() || !mineIsWhole(t, "MineType", 1, 2) || !mineIsWhole(t, "TimeType", 1, 3))
    return "no MineType 1 or 2 and TimeType 1 to 3";
  const json& lst = mineField(t, "MinePLst");
  if (!lst.is_array() || lst.empty() || lst.size() > static_cast<size_t>(kMinePositions))
    return "MinePLst is no list of 1 to 3 positions";
  for (const json& pos : lst) {
    if (!mineIsWhole(pos, "Pos", 0, kMinePositions - 1)) return "a position without Pos 0 to 2";
    if (minePlayerIdOf(pos) == 0) continue;
    if (!minePlayerReads(mineField(pos, "PlayerIf"), false) || !mineShownTeamReads(mineField(pos, "HeroFmt")) ||
        !mineIsWhole(pos, "Power", 0, kMineMaxPower) || !mineIsWhole(pos, "StartMineT", -kMineMaxPushSecs * 24, 0))
      return "a taken position without PlayerIf, HeroFmt, Power or StartMineT (0 or before the search)";
  }
  return "";
}

// Keeps what reads and says what does not, without failing the player. The two lists are filtered
// entry by entry, while Helper and NewLog are kept or dropped whole. A list whose entries all fail
// still leaves an empty array under its key, which is not the same as an absent key:
// mineSeedServerRecord then replaces the built-in invitations with none.
json mineCheckedFixture(const json& server, int64_t playerId) {
  const std::string who = "player " + std::to_string(playerId) + ": MineIf.Server";
  json out = json::object();
  const json& targets = mineField(server, "Targets");
  if (targets.is_array()) {
    json kept = json::array();
    for (const json& t : targets) {
      // The cap counts kept mines, not entries read: of 20 targets whose first 4 are faulty, the
      // other 16 are all kept and this test never holds.
      if (kept.size() == kMineMaxTargets) {
        say(who + ".Targets holds more than 16 mines; the rest are left out");
        break;
      }
      if (const std::string fault = mineTargetFault(t); !fault.empty()) say(who + ".Targets: a mine has " + fault);
      else kept.push_back(t);
    }
    out["Targets"] = std::move(kept);
  }
  const json& invitations = mineField(server, "Invitations");
  if (invitations.is_array()) {
    json kept = json::array();
    for (const json& t : invitations) {
      if (kept.size() == kMineMaxTargets) {
        say(who + ".Invitations holds more than 16 mines; the rest are left out");
        break;
      }
      const std::string fault = mineTargetFault(t);
      // firstPosition is asked only after the fault test has shown that MinePLst has an entry. The
      // end of a shared mine is taken from its discoverer, so position 0 must be held.
      if (!fault.empty()) say(who + ".Invitations: a mine has " + fault);
      else if (minePlayerIdOf(firstPosition(t)) == 0 || wholeAt(firstPosition(t), "Pos") != 0)
        say(who + ".Invitations: a mine names no discoverer first (position 0)");
      else kept.push_back(t);
    }
    out["Invitations"] = std::move(kept);
  }
  const json& helper = mineField(server, "Helper");
  if (!helper.is_null()) {
    if (minePlayerReads(mineField(helper, "PlayerIf"), true) && mineShownTeamReads(mineField(helper, "HeroFmt")) &&
        mineIsWhole(helper, "Power", 0, kMineMaxPower) && mineIsWhole(helper, "JoinSecs", 0, kMineMaxPushSecs))
      out["Helper"] = helper;
    else say(who + ".Helper needs a player's PlayerIf (id above 10000), HeroFmt, Power and JoinSecs 0 to 3600");
  }
  const json& log = mineField(server, "NewLog");
  if (!log.is_null()) {
    if (mineIsWhole(log, "Secs", 0, kMineMaxPushSecs) && minePlayerReads(mineField(log, "Robber"), false) &&
        mineIsWhole(log, "ChlgRlt", 0, 1) && mineIsText(log, "ChlgMsg", kMineMaxNoteBytes))
      out["NewLog"] = log;
    else say(who + ".NewLog needs Secs 0 to 3600, a Robber, ChlgRlt 0 or 1 and a ChlgMsg of 96 bytes at most");
  }
  return out;
}

// The helper joins the own mine's first free position while it runs; its
// shared record, or null when nothing changed.
const json* mineHelperJoins(PlayerRecord& p, int64_t now, std::string_view language, int64_t ownIdx) {
  // The returned pointer leads into the player's record, so the caller has to copy what it needs
  // before the change ends. Each step below runs only if the one before succeeded: a mine that is
  // unknown, has no end time or has ended gets no shared record made.
  const json& helper = mineField(mineFixture(p), "Helper");
  if (!helper.is_object()) return nullptr;
  json& mine = p.edit("MineIf");
  json* per = ownMine(mine, ownIdx);
  auto end = per ? mineEndOf(*per) : std::nullopt;
  json* info = per && end && *end > now ? sharedInfoOf(p, now, language, mine, ownIdx) : nullptr;
  if (!info || !info->contains("MinePLst") || !(*info)["MinePLst"].is_array()) return nullptr;
  const int64_t helperId = wholeAt(mineField(helper, "PlayerIf"), "PlayerID");
  json* free = nullptr;
  // The scan does not stop at the first free place, because the helper may already sit further on:
  // with position 1 free and position 2 his, nothing changes and no second push goes out. Position
  // 0 is the discoverer's and is not given away.
  for (json& pos : (*info)["MinePLst"]) {
    if (minePlayerIdOf(pos) == helperId) return nullptr;
    if (!free && minePlayerIdOf(pos) == 0 && wholeAt(pos, "Pos") > 0) free = &pos;
  }
  if (!free) return nullptr;
  // The new value is built in full before it replaces the old one, so Pos is still read from the
  // free place. Seeding checks only the id and Nickname of PlayerIf, hence the floor of 1 for MID
  // and Lvl and the empty text for a UnionNi that is missing or too long.
  const json& pi = mineField(helper, "PlayerIf");
  *free = {{"Pos", wholeAt(*free, "Pos")},
           {"Idx", 1},
           {"PlayerIf",
            {{"PlayerID", helperId},
             {"Nickname", pi["Nickname"]},
             {"MID", std::max<int64_t>(1, wholeAt(pi, "MID"))},
             {"Lvl", std::max<int64_t>(1, wholeAt(pi, "Lvl"))},
             {"UnionNi", mineIsText(pi, "UnionNi", kMineMaxNoteBytes) ? pi["UnionNi"] : json("")}}},
           {"HeroFmt", {{"HeroLst", mineField(mineField(helper, "HeroFmt"), "HeroLst")}}},
           {"Power", wholeAt(helper, "Power")},
           {"ReHeroID", 0},
           {"AddValue", 0},
           {"StartMineT", now},
           {"LstCountT", now},
           {"LJEncRes", 0},
           {"BeRobRes", 0}};
  return info;
}

// Joins and pushes; the text of what happened.
std::string mineJoinAndPush(World& world, int64_t playerId, int64_t ownIdx) {
  // body stays null unless the helper joined, which tells a change that did nothing from one that
  // did. The record is copied into it inside the change, and the push waits until the change is
  // reported written, so that the client is not told of a join that was not kept.
  json body;
  std::string why;
  const bool written = world.changePlayer(
      playerId,
      [&](PlayerRecord& p) {
        if (const json* info = mineHelperJoins(p, world.clock().nowSecs(), world.config().language, ownIdx))
          body = {{"ErrCode", 0}, {"MineInfo", *info}};
      },
      why);
  if (!written) return "the helper did not join: " + why;
  if (body.is_null())
    return "the helper did not join mine " + std::to_string(ownIdx) + ": none free, running, or a helper";
  const auto id = world.messages().idOf("msgid_P_SH_MINE_NTF");
  world.sendToPlayer(playerId, id.value_or(0), dumpBody(body));
  return "the helper joined mine " + std::to_string(ownIdx);
}

// A new defence record in the notes, pushed; the text of what happened.
std::string minePushLog(World& world, int64_t playerId) {
  json body;
  std::string why;
  const bool written = world.changePlayer(
      playerId,
      [&](PlayerRecord& p) {
        const json& fix = mineField(mineFixture(p), "NewLog");
        if (!fix.is_object()) return;
        const int64_t now = world.clock().nowSecs();
        json& logs = mineList(mineMetaOf(p, now, world.config().language), "Logs");
        // The next Idx is one above the highest kept: 4 and 7 give 8, an empty list gives 1.
        int64_t top = 0;
        for (const json& l : logs) top = std::max(top, wholeAt(l, "Idx"));
        const json& robber = mineField(fix, "Robber");
        // ChlgPIf holds the robber as JSON text, not as a nested record like PlayerIf in a mine
        // position.
        json log{{"Idx", top + 1},
                 {"PlayerID", wholeAt(robber, "PlayerID")},
                 {"ChlgPIf", json{{"PlayerID", wholeAt(robber, "PlayerID")},
                                  {"Nickname", robber["Nickname"]},
                                  {"MID", std::max<int64_t>(1, wholeAt(robber, "MID"))},
                                  {"Lvl", std::max<int64_t>(1, wholeAt(robber, "Lvl"))}}
                                 .dump()},
                 {"ChlgTime", now},
                 {"ChlgRlt", wholeAt(fix, "ChlgRlt")},
                 {"IsGetEnergy", 0},
                 {"NoteType", 0},
                 {"ChlgMsg", fix["ChlgMsg"]},
                 {"ChlgID", wholeAt(robber, "PlayerID")}};
        // Copied first, then moved: the other way round the notes would receive an emptied value.
        logs.push_back(log);
        body = {{"ErrCode", 0}, {"NewLog", std::move(log)}};
      },
      why);
  if (!written) return "no defence record: " + why;
  if (body.is_null()) return "no defence record: the fixture names none";
  const auto id = world.messages().idOf("msgid_P_NEW_DEFENSE_MLOG_NTF");
  world.sendToPlayer(playerId, id.value_or(0), dumpBody(body));
  return "defence record " + std::to_string(wholeAt(body["NewLog"], "Idx")) + " pushed";
}

// `run` is given the world from the desk, so callers need not capture a World of their own. The
// timer must hold only the weak handle; a shared one in the capture would keep the desk alive and
// the lock would always succeed.
void mineAfter(World& world, int64_t secs, std::function<void(World&)> run) {
  auto desk = world.shared<MineDesk>(kMineDeskName);
  world.after(static_cast<double>(secs), [weak = std::weak_ptr<MineDesk>(desk), run = std::move(run)] {
    if (auto d = weak.lock()) run(d->world);
  });
}

// The newest running own mine with a free position.
std::optional<int64_t> mineToJoin(World& world, int64_t playerId) {
  // Each running mine overwrites the last, so the one furthest down MLst wins: 3 running, 5 ended
  // and 6 running give 6. Free places are not looked at here; mineHelperJoins does that. The
  // change is used only to read, and when it fails the result is simply empty.
  std::optional<int64_t> found;
  std::string why;
  world.changePlayer(
      playerId,
      [&](PlayerRecord& p) {
        const json* mine = p.section("MineIf");
        if (!mine) return;
        const int64_t now = world.clock().nowSecs();
        for (const json& m : mineArray(*mine, "MLst"))
          if (auto end = mineEndOf(m); end && *end > now) found = wholeAt(m, "OwnIdx");
      },
      why);
  return found;
}

bool mineSetSwitch(World& world, int64_t playerId, const char* name, bool on, std::string& text) {
  std::string why;
  if (!world.changePlayer(
          playerId,
          [&](PlayerRecord& p) {
            // operator[] makes Switches when it is absent. The value must be a boolean, since
            // mineSwitch reads everything else, a missing key included, as off.
            mineMetaOf(p, world.clock().nowSecs(), world.config().language)["Switches"][name] = on;
          },
          why)) {
    text = "the switch was not kept: " + why;
    return false;
  }
  text = std::string(name) + (on ? " on" : " off");
  return true;
}

}  // namespace

namespace mines {

// Reads without making the notes, unlike mineMetaOf; where a level is absent the result is null,
// so callers test for an object first.
const json& mineFixture(const PlayerRecord& p) { return mineField(mineField(p.meta(), "Mines"), "Fixture"); }

bool mineSwitch(const PlayerRecord& p, const char* name) {
  const json& v = mineField(mineField(mineField(p.meta(), "Mines"), "Switches"), name);
  return v.is_boolean() && v.get<bool>();
}

void mineHelperAfterInvite(Exchange& ex, int64_t ownIdx) {
  const json& helper = mineField(mineFixture(ex.player()), "Helper");
  if (!helper.is_object()) return;
  // Only the two ids go into the timer. The record is fetched again when it fires, so a mine that
  // ended or filled up meanwhile is simply not joined.
  const int64_t playerId = ex.player().id();
  mineAfter(ex.world(), wholeAt(helper, "JoinSecs"), [playerId, ownIdx](World& world) {
    say("player " + std::to_string(playerId) + ": " + mineJoinAndPush(world, playerId, ownIdx));
  });
}

}  // namespace mines

void mineSeedServerRecord(PlayerRecord& p, int64_t now, std::string_view language) {
  const json* section = p.section("MineIf");
  if (!section || !section->is_object() || !section->contains("Server")) return;
  json& mine = p.edit("MineIf");
  const json server = mine["Server"];
  mine.erase("Server");
  json& meta = mineMetaOf(p, now, language);
  meta["Fixture"] = mineCheckedFixture(server, p.id());
  // The fixture's invitations stand for the built-in ones, their times from now.
  if (meta["Fixture"].contains("Invitations")) {
    // These times count from the seeding and are made absolute once, here; Targets stay relative
    // in Fixture because theirs count from the search. Erasing the list from Fixture afterwards
    // leaves a single copy.
    json invitations = meta["Fixture"]["Invitations"];
    for (json& inv : invitations) seedMineInfo(inv, now);
    meta["Invitations"] = std::move(invitations);
    meta["Fixture"].erase("Invitations");
  }
}

void addMinePushes(World& world) {
  world.onEnter([&world](int64_t playerId, bool continuing) {
    if (continuing) return;
    std::optional<int64_t> secs;
    std::string why;
    world.changePlayer(
        playerId,
        [&](PlayerRecord& p) {
          if (const json& log = mineField(mineFixture(p), "NewLog"); log.is_object()) secs = wholeAt(log, "Secs");
        },
        why);
    if (!secs) return;
    mineAfter(world, *secs, [playerId](World& w) {
      // A player who has left by now gets neither the push nor the record.
      if (w.inGame(playerId)) say("player " + std::to_string(playerId) + ": " + minePushLog(w, playerId));
    });
  });
  world.onCommand("mine", [&world](const std::vector<std::string>& args, std::string& text) {
    const char* usage = "mine ACCOUNT helper | new-log | search-nothing on|off | rob-start-fails on|off";
    if (args.size() < 2) {
      text = usage;
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    const std::string& what = args[1];
    if (what == "helper" && args.size() == 2) {
      auto ownIdx = mineToJoin(world, *player);
      text = ownIdx ? mineJoinAndPush(world, *player, *ownIdx) : "no own mine is running";
      // Success is read from the text: a failed join begins with "the helper did not join", so the
      // wording of mineJoinAndPush matters to this result.
      return ownIdx && text.rfind("the helper joined", 0) == 0;
    }
    if (what == "new-log" && args.size() == 2) {
      text = minePushLog(world, *player);
      return text.find("pushed") != std::string::npos;
    }
    if ((what == "search-nothing" || what == "rob-start-fails") && args.size() == 3 &&
        (args[2] == "on" || args[2] == "off"))
      return mineSetSwitch(world, *player, what == "search-nothing" ? "SearchNothing" : "RobStartFails",
                           args[2] == "on", text);
    text = usage;
    return false;
  });
}

}  // namespace orv::devserver::world
