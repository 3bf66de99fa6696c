// The ranked arena, one ladder for the world (ArenaState): the open answer
// with the player's standing and the opponents offered, their exchange, a
// bought challenge, the cleared cool-down, the leaderboard and the
// challenge log. The challenge itself starts in BattleStart.cpp and ends in
// BattleEnd.cpp, both through ArenaState.
#include <algorithm>
#include <climits>
#include <functional>

#include "world/Directory.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/ArenaState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
namespace arena_family {

using nlohmann::json;

int64_t goldOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? std::max<int64_t>(wholeAt(*info, "Gold"), 0) : 0;
}

json offeredList(ArenaView& view) {
  json list = json::array();
  for (const ArenaPlace& p : view.offer()) list.push_back(view.entryOf(p));
  return list;
}

int64_t canBuy(const PlayerRecord& p, int64_t bought) {
  const auto most = arenaBuyMax(p);
  return most ? std::max<int64_t>(*most - bought, 0) : INT32_MAX;
}

// The arena requests' common start: `Ext` through the reader, then `body`
// with the player on the world's ladder. A malformed request has been
// refused by the reader and runs nothing.
void withLadder(Exchange& ex, const std::function<void(ArenaView&)>& body) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  withArena(ex, body);
}

// {Ext}: the standing, the day's counts and prices, and the opponents offered.
void openArena(Exchange& ex) {
  withLadder(ex, [&](ArenaView& view) {
    PlayerRecord& p = ex.player();
    const int64_t now = ex.clock().nowSecs();
    const int zone = ex.world().config().zoneHours;
    const int64_t bought = arenaBoughtToday(view.kept(), now, zone);
    const json& notes = view.kept();
    const json list = offeredList(view);
    ex.reply({{"Rank", view.rank()},
              {"HTRank", view.best().value_or(view.rank())},
              {"HTWS", view.bestStreak()},
              {"CurWS", view.winStreak()},
              {"LeftChlgN", view.challengesLeft()},
              {"CanBuyNum", canBuy(p, bought)},
              {"NxBuyGold", arenaBuyPrice(bought + 1)},
              {"FailCD", view.coolDown(now)},
              {"RefrCD", kArenaRefreshCD},
              {"LogIdx", wholeAt(notes, "LogIdx")},
              {"Num", list.size()},
              {"ResetCDNum", arenaClearsToday(notes, now, zone)},
              {"LstResetCDT", wholeAt(notes, "LstResetCDT")},
              {"ChlgerLst", list}});
  });
}

// {Ext}: the next opponents of each third above the player.
void refreshChallengers(Exchange& ex) {
  withLadder(ex, [&](ArenaView& view) {
    view.nextTurn();
    const json list = offeredList(view);
    ex.reply({{"RefrCD", kArenaRefreshCD}, {"Num", list.size()}, {"ChlgerLst", list}});
  });
}

// {Ext}: one more challenge today for the day's next price, within the VIP
// level's purchases.
void buyChallenge(Exchange& ex) {
  withLadder(ex, [&](ArenaView& view) {
    PlayerRecord& p = ex.player();
    const int64_t now = ex.clock().nowSecs();
    const int64_t bought = arenaBoughtToday(view.kept(), now, ex.world().config().zoneHours);
    if (canBuy(p, bought) <= 0) return ex.refuse(kExceedUseNum);
    const int64_t price = arenaBuyPrice(bought + 1);
    if (price > goldOf(p)) return ex.refuse(kGoldNotEnough);
    const int64_t gold = goldOf(p) - price;
    p.edit("PlayerIf")["Gold"] = gold;
    json& notes = view.notes();
    notes["BuyNum"] = bought + 1;
    notes["LstBuyT"] = now;
    const int64_t left = view.challengesLeft() + kArenaChallengesPerBuy;
    view.setStanding(view.rank(), view.best(), left);
    ex.reply({{"LeftChlgN", left},
              {"CanBuyNum", canBuy(p, bought + 1)},
              {"NxBuyGold", arenaBuyPrice(bought + 2)},
              {"CurGold", gold}});
  });
}

// {Ext}: the cool-down ended for the day's next clearing price, within the
// VIP level's clears. With no cool-down running nothing is paid.
void resetCoolDown(Exchange& ex) {
  withLadder(ex, [&](ArenaView& view) {
    PlayerRecord& p = ex.player();
    const int64_t now = ex.clock().nowSecs();
    const int64_t done = arenaClearsToday(view.kept(), now, ex.world().config().zoneHours);
    auto answer = [&](int64_t gold, int64_t clears) {
      ex.reply({{"CurGold", gold}, {"FailCD", 0}, {"ResetCDNum", clears}, {"LstResetCDT", wholeAt(view.kept(), "LstResetCDT")}});
    };
    if (view.coolDown(now) <= 0) return answer(goldOf(p), done);
    if (auto most = arenaClearMax(p); most && done >= *most) return ex.refuse(kExceedResetNum);
    const int64_t price = arenaClearPrice(done + 1);
    if (price > goldOf(p)) return ex.refuse(kGoldNotEnough);
    const int64_t gold = goldOf(p) - price;
    p.edit("PlayerIf")["Gold"] = gold;
    json& notes = view.notes();
    notes["ResetCDNum"] = done + 1;
    notes["LstResetCDT"] = now;
    view.setFailUntil(0);
    answer(gold, done + 1);
  });
}

// {Ext}: the best places of the world's ladder, the player's own among
// them (his own row after them when his place is further down).
void rankList(Exchange& ex) {
  withLadder(ex, [&](ArenaView& view) {
    json list = json::array();
    bool ownListed = false;
    for (const ArenaPlace& place : view.ladder().places()) {
      if (list.size() >= kArenaBoardPlaces) break;
      ownListed = ownListed || place.id == ex.player().id();
      list.push_back(view.entryOf(place));
    }
    if (!ownListed) {
      if (list.size() >= kArenaBoardPlaces) list.erase(list.end() - 1);
      list.push_back(view.ownEntry());
    }
    ex.reply({{"ShowNum", list.size()}, {"RankLst", std::move(list)}});
  });
}

// {Ext}: the player's fights, newest first.
void challengeLog(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  const auto it = ex.player().meta().find("Arena");
  const json notes = it != ex.player().meta().end() && it->is_object() ? *it : json::object();
  const json log = notes.contains("Log") && notes["Log"].is_array() ? notes["Log"] : json::array();
  ex.reply({{"Num", log.size()}, {"LogLst", log}});
}

}  // namespace arena_family
}  // namespace

void addArenaHandlers(World& world) {
  using namespace arena_family;
  world.on("msgid_P_OPENARENA_REQ", openArena);
  world.on("msgid_P_REFRESHCHLGERS_REQ", refreshChallengers);
  world.on("msgid_P_BUY_CHLG_REQ", buyChallenge);
  world.on("msgid_P_RESET_ARENA_CD_REQ", resetCoolDown);
  world.on("msgid_P_GETRANKLST_REQ", rankList);
  world.on("msgid_P_GETCHLGLOG_REQ", challengeLog);
  world.onDayChange([](PlayerRecord& p, int64_t) { arenaPassDay(p); });
  world.onEntering([](PlayerRecord& p, bool) { seedArenaDefence(p); });
}

}  // namespace orv::devserver::world
