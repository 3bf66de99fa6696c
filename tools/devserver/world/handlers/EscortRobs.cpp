// A robbery of a caravan: its start (the day's limit, the caravan's own
// limits, the owner's defence as the other side) and its end (the count,
// the coins and stones of a win, the caravan's robbed count, a log row).
#include <algorithm>
#include <string>

#include "app/props/escortbaseprop.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/EscortState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using escort::escortRecord;
using escort::escortReward;
using escort::escortVip;
using escort::escortVipNum;
using escort::kErrEscortRefused;
using escort::kEscortBusy;
using escort::kEscortMaxLog;
using escort::kEscortNpcBase;
using escort::kEvfEscortRobNum;
using escort::kRobCoinPerLevel;
using escort::npcCaravan;
using escort::robLimit;
using escort::robsToday;
using escort::rosterCaravan;
using escort::rosterEntry;
using escort::rosterOwner;
using escort::rosterRobbed;
using nlohmann::json;
namespace props = orv::app::props;

namespace {

constexpr int64_t kEscortPvpKind = 4;

// A won robbery's rewards, paid: [{ID, Param1, Param2, CurValue}].
json payRobbery(Exchange& ex, const json& target) {
  PlayerRecord& p = ex.player();
  // The robber's share of the caravan's stones: the base rate and his VIP's.
  const int64_t whole = escortReward(static_cast<int>(wholeAt(&target, "EscortKind", 1)), wholeAt(&target, "Lvl", 1),
                                     static_cast<int>(wholeAt(&target, "VipLvl")));
  // A percentage: the table's base rate plus the robber's VIP extra. A VIP level without a row, or
  // with a negative number, adds nothing.
  const int64_t rate = props::escortbaseprop().getProp().RobMagicStoneRate +
                       std::max(0, escortVipNum(kEvfEscortRobNum, escortVip(p)).value_or(0));
  // Whole division rounds the robber's share down: 57 stones at a rate of 15 give 855 / 100 = 8. A
  // small caravan can come to 0, and then no stone entry is paid or listed.
  const int64_t stones = whole * rate / 100;
  const int64_t coins = kRobCoinPerLevel * std::max<int64_t>(1, wholeAt(&target, "Lvl", 1));
  json out = json::array();
  // An entry is listed only when payReward returned a result, whose CurValue goes to the client.
  // The list may therefore be empty even after a win.
  if (auto paid = coins > 0 ? payReward(p, app::ERK_Coin, coins, 0) : std::nullopt)
    out.push_back({{"ID", app::ERK_Coin}, {"Param1", coins}, {"Param2", 0}, {"CurValue", (*paid)["CurValue"]}});
  if (auto paid = stones > 0 ? payReward(p, app::ERK_MagicStone, stones, 0) : std::nullopt)
    out.push_back({{"ID", app::ERK_MagicStone}, {"Param1", stones}, {"Param2", 0}, {"CurValue", (*paid)["CurValue"]}});
  return out;
}

// The fixture caravan's robbed count and robbers on its current run.
void noteRobbed(Exchange& ex, int64_t owner) {
  PlayerRecord& p = ex.player();
  // Only roster caravans keep a robbed count. A computer-run owner is not in the roster, so the
  // call ends here for one.
  const json* entry = rosterEntry(p, owner);
  if (!entry) return;
  int64_t run = 0;
  // Called only for the run number it writes to `run`; the caravan it returns is not needed.
  rosterCaravan(p, *entry, ex.clock().nowSecs(), &run);
  // An object keyed by the owner's id as text, each value holding Run, BeRobNum and RobPLst.
  // rosterRobbed reads this same form.
  json& robbed = p.editMeta()["escortRobbed"];
  if (!robbed.is_object()) robbed = json::object();
  json& mine = robbed[std::to_string(owner)];
  // A record from an earlier run is replaced whole, because the caravan has set out again since.
  // The count then starts from 0 and the old robbers may rob it once more.
  if (!mine.is_object() || wholeAt(mine, "Run") != run)
    mine = {{"Run", run}, {"BeRobNum", 0}, {"RobPLst", json::array()}};
  mine["BeRobNum"] = wholeAt(mine, "BeRobNum") + 1;
  // escortRobBegins looks for this id and refuses the player a second robbery of the same run.
  mine["RobPLst"].push_back(p.id());
}

// Adds one row in the form logEntry gives the fixture's rows, so both kinds can stand in one list.
// ChlgRlt is 0 for a win and 1 for anything else, and RobCoin carries the stones.
void logRobbery(Exchange& ex, const json& target, bool won, int64_t stones) {
  PlayerRecord& p = ex.player();
  json& log = p.editMeta()["escortLog"];
  if (!log.is_array()) log = json::array();
  // Inserting at the front keeps the newest row first, the order seedServerRecord sorts by. The
  // trim below then drops the oldest rows.
  log.insert(log.begin(), json{{"LogIf",
                                {{"ChlgID", p.id()},
                                 {"ChlgTime", ex.clock().nowSecs()},
                                 {"ChlgRlt", won ? 0 : 1},
                                 {"RobCoin", stones},
                                 {"NoteType", 0},
                                 {"ChlgMsg", ""},
                                 {"DpsData", ""}}},
                               {"BaseIf",
                                {{"PlayerID", wholeAt(&target, "PlayerID")},
                                 {"Nickname", target.value("Nickname", json(""))},
                                 {"MID", wholeAt(&target, "MID")},
                                 {"Lvl", wholeAt(&target, "Lvl", 1)}}}});
  if (log.size() > kEscortMaxLog) log.erase(log.begin() + static_cast<std::ptrdiff_t>(kEscortMaxLog), log.end());
}

}  // namespace

// Returns 0 or the error code and answers nothing itself. What it leaves in the meta under
// "escortRob" is what escortRobOver later pays by, so a 0 without that note means a fight that
// will not count.
int escortRobBegins(Exchange& ex, int64_t owner) {
  PlayerRecord& p = ex.player();
  const json* s = p.section("EscortIf");
  if (owner == p.id()) return kErrEscortRefused;
  if (robsToday(ex, s) >= robLimit(ex, s)) return kErrEscortRefused;
  // Drops the target of an earlier robbery that never got its result. Otherwise the result of a
  // new, uncounted fight could be settled against the old caravan.
  p.editMeta().erase("escortRob");
  const int64_t now = ex.clock().nowSecs();
  if (const json* entry = rosterEntry(p, owner)) {
    // The fixture's own count and robbers together with those of the current run, so the checks
    // below cover both.
    const json robbed = rosterRobbed(p, *entry, now);
    const json& robbers = robbed["RobPLst"];
    if (wholeAt(robbed, "BeRobFlag") == kEscortBusy ||
        wholeAt(robbed, "BeRobNum") >= props::escortbaseprop().getProp().MaxBeRobNum ||
        std::any_of(robbers.begin(), robbers.end(), [&](const json& id) { return id == p.id(); }))
      return kErrEscortRefused;
    // The target is a copy made at the start. The reward thus follows the caravan that was
    // attacked, even if it has begun another run by the time the battle ends.
    json target = rosterOwner(*entry);
    target["EscortKind"] = wholeAt(*entry, "EscortKind");
    p.editMeta()["escortRob"] = std::move(target);
    return 0;
  }
  // Only the computer-run caravans are on this world's roads besides the
  // fixture's; a fight with another id counts nothing.
  if (owner < kEscortNpcBase) return 0;
  const json caravan = npcCaravan(ex.world().config().language, owner, now, false);
  const uint64_t h = static_cast<uint64_t>(owner) * 2654435761u;
  // Holds the fields that payRobbery and logRobbery read, under the names a roster target uses.
  // escortRobOver can therefore treat both kinds alike.
  p.editMeta()["escortRob"] = {{"PlayerID", owner},
                               {"Nickname", caravan["Nickname"]},
                               {"EscortKind", caravan["EscortKind"]},
                               {"MID", 1 + static_cast<int64_t>(h % 5)},
                               {"Lvl", 30 + static_cast<int64_t>(h % 30)},
                               {"VipLvl", static_cast<int64_t>(h % 6)}};
  return 0;
}

bool escortRobStart(Exchange& ex, int64_t owner, const json& gridSide) {
  // A computer-run caravan is not in the roster either, so the caller gets false for it too and
  // has to answer the request itself.
  const json* entry = rosterEntry(ex.player(), owner);
  if (!entry) return false;
  say("player " + std::to_string(ex.player().id()) + ": escort robbery of " + std::to_string(owner) + " started");
  json theirs = defenceSide(owner, (*entry)["Nickname"], json::array(), (*entry)["HeroIf"]);
  // Must come before the reply, which moves `theirs` away. The kind kEscortRob is the one
  // escortRobOver asks the verdict for, so the two calls have to keep the same value.
  battle_check::expectSides(ex.player(), battle_check::kEscortRob, gridSide, theirs);
  ex.reply({{"PvpType", kEscortPvpKind}, {"MInfo", gridSide}, {"EInfo", std::move(theirs)}});
  return true;
}

void escortRobOver(Exchange& ex, int64_t ret, bool won, int64_t bLogIdx, const std::string& bmData) {
  PlayerRecord& p = ex.player();
  json& meta = p.editMeta();
  // The target is copied and then erased at once, before any check. Each started robbery can thus
  // be settled only once; a repeated result finds no target and ends with ExRet 1.
  json target = meta.contains("escortRob") ? meta["escortRob"] : json();
  meta.erase("escortRob");
  json& s = escortRecord(p);
  // The fields that both outcomes share. ChlgRet 0 and an empty EncIf stand for no reward and are
  // replaced below only when something was paid.
  json notice{{"ErrCode", 0}, {"BRet", ret}, {"BLIdx", bLogIdx}, {"ChlgRet", 0}, {"EncIf", json::array()}};
  if (target.is_object())
    if (auto why = battle_check::verdict(p, battle_check::kEscortRob, bmData, {won, nullptr})) {
      say("player " + std::to_string(p.id()) + ": the escort robbery's report is refused: " + *why);
      // From here a refused report takes the same path as a result without a start: no count, no
      // reward and no log row.
      target = nullptr;
    }
  if (!target.is_object()) {
    notice["ExRet"] = 1;
    notice["BeCName"] = "";
    // The player still gets the notice, with today's count and the last robbery time as they
    // stand.
    notice["RobNum"] = robsToday(ex, &s);
    notice["LstRobT"] = wholeAt(&s, "LstRobT");
    ex.pushTo(p.id(), "msgid_P_ESCORTBTOVER_NTF", std::move(notice));
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  // Every result of a started robbery counts, a quit too.
  s["RobNum"] = robsToday(ex, &s) + 1;
  // The time must be written after the count. robsToday trusts RobNum only if LstRobT is today:
  // with 3 robberies yesterday it gives 0 and the new count is 1, but with the stamp set first it
  // would be 4.
  s["LstRobT"] = now;
  notice["ExRet"] = 0;
  notice["BeCName"] = target["Nickname"];
  notice["RobNum"] = s["RobNum"];
  notice["LstRobT"] = now;
  int64_t stones = 0;
  if (won) {
    // The log shows the stones really paid, so they are read back from the paid list. They stay 0
    // if that list has no stone entry.
    json paid = payRobbery(ex, target);
    for (const json& e : paid)
      if (wholeAt(e, "ID") == app::ERK_MagicStone) stones = wholeAt(e, "Param1");
    if (!paid.empty()) {
      notice["ChlgRet"] = 1;
      // Elements of a braced list are evaluated from left to right, so the size is read before
      // `paid` is moved. Swapping the two fields would send a wrong EncNum.
      notice["EncIf"] = json::array({{{"EncNum", paid.size()}, {"EncInfo", std::move(paid)}}});
    }
    // Only a win counts against the caravan, whereas the player's own daily count went up above
    // for a loss too.
    noteRobbed(ex, wholeAt(&target, "PlayerID"));
  }
  logRobbery(ex, target, won, stones);
  ex.pushTo(p.id(), "msgid_P_ESCORTBTOVER_NTF", std::move(notice));
}

}  // namespace orv::devserver::world
