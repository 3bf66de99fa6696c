// The free duels (ladder.json): the opening with the player's standing and
// season, the opponents' sync and refresh (the world's players in the game
// first, then the fixture's), the matching setting, the invitation of
// another player of the world or of a fixture player and his answer (the
// hall's matching picks the players itself), the board and the hall's
// season boards, the player's past seasons, the hall's quit, the duel log
// and the battle requests relayed into a running duel. The duel's start is
// BattleStart.cpp's, through the desk (LadderDesk), which also runs the duel.
#include <algorithm>
#include <climits>

#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/LadderDesk.h"
#include "world/handlers/LadderSeasons.h"
#include "world/handlers/LadderState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
namespace ladder_family {

using nlohmann::json;

constexpr int64_t kMaxId = (int64_t{1} << 53) - 1;
constexpr int64_t kDayStartHour = 10, kDayEndHour = 23;  // the daily window of the hall
constexpr int64_t kEpochMonday = 4;                      // 1970-01-05

using Desk = std::shared_ptr<LadderDesk>;

// Another player of the world as the free-duel lists show him: his own
// duel record, his state as the desk sees it.
json playerRecord(Exchange& ex, const Desk& desk, int64_t id) {
  PlayerRecord* other = ex.other(id);
  if (!other || !desk->fixture()) return nullptr;
  json rec = LadderView(*desk->fixture(), *other, &ex.world()).ownRecord();
  rec["State"] = desk->stateOf(id, other);
  return rec;
}

// The records of ids: fixture players and players of the world.
json recordsOf(Exchange& ex, const Desk& desk, const LadderView& view, const std::vector<int64_t>& ids) {
  json list = json::array();
  for (int64_t id : ids) {
    if (const LadderPeer* peer = desk->fixture()->byId(id)) {
      list.push_back(view.peerRecord(*peer));
    } else if (id != ex.player().id()) {
      json rec = playerRecord(ex, desk, id);
      if (!rec.is_null()) list.push_back(std::move(rec));
    }
  }
  return list;
}

// The world's players in the game who may be shown (available or in a duel).
std::vector<int64_t> playersShown(Exchange& ex, const Desk& desk) {
  std::vector<int64_t> out;
  for (int64_t id : desk->playersOnline(ex.player().id()))
    if (desk->stateOf(id, ex.other(id)) != 0) out.push_back(id);
  return out;
}

std::vector<int64_t> withPlayers(std::vector<int64_t> players, const std::vector<int64_t>& fixture) {
  players.insert(players.end(), fixture.begin(), fixture.end());
  return players;
}

json featured(const LadderView& view, const LadderView::Place& place) {
  const json rec = view.recordOf(place);
  if (rec.is_null()) return json::object();
  const json& base = rec["PlayerIf"]["BaseIf"];
  return {
      {"PlayerIf",
       {{"PlayerID", base["PlayerID"]}, {"MID", base["MID"]}, {"Nickname", base["Nickname"]}, {"Lvl", base["Lvl"]}}}};
}

// The opening's sections of the season and standing (the hall reads them).
void addSeason(json& out, const LadderView& view, const LadderFixture& f, const ServerClock& clock, int64_t lvl) {
  const json& n = view.kept();
  const int64_t now = clock.nowSecs(), today = clock.today();
  const int64_t score = view.score();
  const LadderTier tier = ladderTierOf(score);
  out["LadderIf"] = {{"SeasonID", f.seasonId},
                     {"Score", score},
                     {"ScoreChg", wholeAt(n, "ScoreChg")},
                     {"WinSum", wholeAt(n, "WinSum")},
                     {"FirstJoinT", wholeAt(n, "FirstJoinT")},
                     {"TopScore", wholeAt(n, "TopScore")},
                     {"CurWs", wholeAt(n, "CurWs")},
                     {"TopWs", wholeAt(n, "TopWs")}};
  out["LadderRank"] = {{"SeasonID", f.seasonId},  {"Score", score},
                       {"Rank", view.ownPlace()}, {"LvlGroup", ladderLevelGroup(lvl)},
                       {"Section", tier.section}, {"Grade", tier.grade}};
  out["LadderEnc"] = {{"Coin", 2000 * tier.section}, {"Gold", 20 * tier.section}, {"LadderMoney", 50 * tier.section}};
  const auto board = view.board();
  if (!board.empty()) out["King"] = featured(view, board[0]);
  if (board.size() > 1) out["God"] = featured(view, board[1]);
  // Seasons begin on a Monday of the server's calendar (day 4 of the epoch
  // was one) and last the fixture's days: a season of 7 is this week's.
  const int64_t intoSeason = ((today - kEpochMonday) % f.seasonDays + f.seasonDays) % f.seasonDays;
  const int64_t seasonDay = today - intoSeason;
  const int64_t seasonEnd = clock.midnightOf(seasonDay + f.seasonDays);
  out["SeasonST"] = clock.midnightOf(seasonDay);
  out["SeasonET"] = seasonEnd - 1;
  const int64_t midnight = clock.midnightOf(today);
  const int64_t opens = midnight + kDayStartHour * 3600, closes = midnight + kDayEndHour * 3600;
  out["PerDayST"] = opens;
  out["PerDayET"] = closes;
  out["SameOLNum"] = f.sameGroupOnline;
  // The fighting opens at the day's window; after it, at tomorrow's.
  out["StartCD"] = now < opens    ? opens - now
                   : now < closes ? 0
                                  : clock.midnightOf(today + 1) + kDayStartHour * 3600 - now;
  // The season's rewards are mailed when it ends.
  out["MailCD"] = std::max<int64_t>(seasonEnd - now, 0);
}

// The family's common start: `Ext` through the reader, the desk and its
// fixture; a world without ladder.json refuses.
template <class Body>
void withLadder(Exchange& ex, const Desk& desk, Body body) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  if (!desk->fixture()) return ex.refuse(kInvalidParam);
  LadderView view(*desk->fixture(), ex.player(), &ex.world());
  view.notes(ex.clock().nowSecs());
  body(view, *desk->fixture());
}

int64_t levelOf(const PlayerRecord& p) { return wholeAt(p.section("PlayerIf"), "Lvl", 1); }

void openLadder(Exchange& ex, const Desk& desk) {
  withLadder(ex, desk, [&](LadderView& view, const LadderFixture& f) {
    const json list = recordsOf(ex, desk, view, withPlayers(playersShown(ex, desk), desk->open(ex.player().id())));
    json out{{"ShowNum", list.size()}, {"OLNum", f.onlineCount}, {"MyIf", view.ownRecord()}, {"EnemyIf", list}};
    addSeason(out, view, f, ex.clock(), levelOf(ex.player()));
    ex.reply(std::move(out));
  });
}

void syncPlayers(Exchange& ex, const Desk& desk) {
  withLadder(ex, desk, [&](LadderView& view, const LadderFixture& f) {
    json fresh = json::array();
    if (auto id = desk->syncAppend(ex.player().id(), view)) fresh = recordsOf(ex, desk, view, {*id});
    ex.reply({{"OLNum", f.onlineCount}, {"ShowNum", 0}, {"NewNum", fresh.size()}, {"NewIf", fresh}});
  });
}

void refreshPlayers(Exchange& ex, const Desk& desk) {
  withLadder(ex, desk, [&](LadderView& view, const LadderFixture& f) {
    const json list = recordsOf(ex, desk, view, withPlayers(playersShown(ex, desk), desk->refresh(ex.player().id())));
    ex.reply({{"ShowNum", list.size()}, {"EnemyIf", list}, {"OLNum", f.onlineCount}});
  });
}

void setMatch(Exchange& ex, const Desk& desk) {
  auto on = ex.whole("IsAcpt", 0, 1);
  if (!on) return;
  if (!desk->fixture()) return ex.refuse(kInvalidParam);
  LadderView view(*desk->fixture(), ex.player(), &ex.world());
  view.setMatching(*on == 1, ex.clock().nowSecs());
  desk->matchingChanged(ex.player().id(), *on == 1);
  ex.reply({{"IsAcpt", *on}});
}

// An invitation of another player of the world. Refused before any
// loading when he cannot duel: not in the game (78), not accepting
// invitations or without a free-duel line-up (his record in truce), in a
// duel or answering another invitation (busy).
void invitePlayer(Exchange& ex, const Desk& desk, const LadderView& view, int64_t enemy) {
  const int64_t me = ex.player().id();
  if (desk->inDuel(me)) return ex.refuse(kInvalidParam);
  if (view.lineUpBlocks().empty()) return ex.refuse(kEmbMustHaveHero);
  if (!ex.world().inGame(enemy)) return ex.refuse(kNotOnline);
  const json theirs = playerRecord(ex, desk, enemy);
  if (theirs.is_null()) return ex.refuse(kInvalidParam);
  json out{{"NewFlag", 0}, {"NewEnemy", json::array()}, {"State", 1}, {"HostIf", ladderBrief(theirs)}};
  const int64_t state = theirs.value("State", 0);
  if (state == 0) {
    out["NewFlag"] = 1;
    out["NewEnemy"] = json::array({theirs});
    out["State"] = 0;
    say("player " + std::to_string(me) + ": " + std::to_string(enemy) + " does not take invitations");
  } else if (state == 2) {
    out["State"] = 2;
  } else {
    desk->invitePlayer(ex, enemy);
  }
  ex.reply(std::move(out));
}

// {EnemyID}: the invitation of another player of the world or of a fixture
// player (the hall's {Ext} lets the server pick the first who accepts).
void invite(Exchange& ex, const Desk& desk) {
  auto enemy = ex.optionalWhole("EnemyID", 1, kMaxId);
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  const LadderFixture* f = desk->fixture();
  if (!f) return ex.refuse(kInvalidParam);
  const int64_t me = ex.player().id();
  LadderView view(*f, ex.player(), &ex.world());
  view.notes(ex.clock().nowSecs());
  if (enemy && *enemy != me && !f->byId(*enemy) && ex.world().directory().find(*enemy))
    return invitePlayer(ex, desk, view, *enemy);
  const LadderPeer* peer = nullptr;
  const LadderPeer* then = nullptr;  // the hall's second pick, invited in the first one's place
  if (enemy) {
    if (*enemy == me) return ex.refuse(kChallengeMyself);
    peer = f->byId(*enemy);
  } else if (f->hallMatch) {
    peer = f->byId(f->hallMatch->first);
    then = f->byId(f->hallMatch->then);
  } else {
    for (const LadderPeer& p : f->peers)
      if (view.peerState(p) == 1 && f->scriptOf(p).answer == PeerAnswer::Accept) {
        peer = &p;
        break;
      }
  }
  if (!peer) return ex.refuse(kInvalidParam);
  if (desk->inDuel(me)) return ex.refuse(kInvalidParam);
  if (view.lineUpBlocks().empty()) return ex.refuse(kEmbMustHaveHero);
  if (then) {
    desk->hallInvite(me, *peer, *then, f->hallMatch->swapSecs);
    return ex.reply({{"NewFlag", 0}, {"NewEnemy", json::array()}, {"State", 1}, {"HostIf", ladderPeerBrief(*peer)}});
  }
  const PeerScript script = view.inTruce(peer->id) ? PeerScript{PeerAnswer::Truce, 0} : f->scriptOf(*peer);
  json out{{"NewFlag", 0}, {"NewEnemy", json::array()}, {"State", 1}};
  if (script.answer == PeerAnswer::Truce) {
    view.noteTruce(peer->id, ex.clock().nowSecs());
    out = {{"NewFlag", 1}, {"NewEnemy", json::array({view.peerRecord(*peer)})}, {"State", 0}};
    say("player " + std::to_string(me) + ": " + std::to_string(peer->id) + " has gone into truce");
  } else if (script.answer == PeerAnswer::Busy) {
    out["State"] = 2;
  } else {
    desk->invite(me, *peer);
  }
  out["HostIf"] = ladderBrief(view.peerRecord(*peer));
  ex.reply(std::move(out));
}

// {Ext} (the free-duel board) or the hall's {SeasonID, LvlGroup}: the best
// ranked places, then the unranked players.
void scoreboard(Exchange& ex, const Desk& desk) {
  const auto season = ex.optionalWhole("SeasonID", 0, INT32_MAX);
  const auto group = ex.optionalWhole("LvlGroup", 0, 99);
  withLadder(ex, desk, [&](LadderView& view, const LadderFixture& f) {
    if (season && *season > 0) {
      const int64_t g = group.value_or(ladderLevelGroup(levelOf(ex.player())));
      return ex.reply(ladderSeasonBoard(view, f, ex.player(), *season, g));
    }
    json list = json::array();
    for (const LadderView::Place& place : view.board()) {
      if (list.size() >= kLadderBoardRanked) break;
      json rec = view.recordOf(place);
      if (!rec.is_null()) list.push_back(std::move(rec));
    }
    for (const LadderPeer& peer : f.peers)
      if (!peer.ranked()) list.push_back(view.peerRecord(peer));
    ex.reply({{"Num", list.size()}, {"TopLst", std::move(list)}});
  });
}

void duelLog(Exchange& ex, const Desk& desk) {
  withLadder(ex, desk, [&](LadderView& view, const LadderFixture&) {
    const json& n = view.kept();
    json log = n.contains("Log") && n["Log"].is_array() ? n["Log"] : json::array();
    if (log.size() > kLadderLogKept) log.erase(log.begin() + kLadderLogKept, log.end());
    ex.reply({{"Num", log.size()}, {"LogLst", std::move(log)}});
  });
}

// {Ext}: the player's past seasons.
void ownSeasons(Exchange& ex, const Desk& desk) {
  withLadder(ex, desk, [&](LadderView&, const LadderFixture& f) { ex.reply(ladderOwnSeasons(f, ex.player())); });
}

// {RoomIdx}: the player leaves the hall; his matching that no one accepted
// yet is dropped. No answer.
void quitHall(Exchange& ex, const Desk& desk) {
  auto room = ex.whole("RoomIdx", 0, kMaxId);
  if (!room) return;
  if (*room != ex.player().id())
    say("player " + std::to_string(ex.player().id()) + ": leaves the hall naming the room " + std::to_string(*room));
  desk->quitHall(ex.player().id());
}

// {MsgID, Msg}: a battle request of the player's running duel; no answer
// (the duel's notifications answer it).
void relay(Exchange& ex, const Desk& desk) {
  auto msgId = ex.whole("MsgID", 0, INT32_MAX);
  if (!msgId) return;
  if (!ex.body().contains("Msg") || !ex.body()["Msg"].is_object()) ex.malformed("Msg is no record");
  if (ex.isMalformed()) return;
  desk->relay(ex.player().id(), static_cast<int>(*msgId), ex.body()["Msg"]);
}

}  // namespace ladder_family
}  // namespace

void addLadderHandlers(World& world) {
  using namespace ladder_family;
  Desk desk = world.shared<LadderDesk>(kLadderDeskName);
  auto bind = [&world, &desk](const char* name, void (*handler)(Exchange&, const Desk&)) {
    world.on(name, [desk, handler](Exchange& ex) { handler(ex, desk); });
  };
  bind("msgid_P_OPENLADDER_REQ", openLadder);
  bind("msgid_P_SYNC_PLAYER_REQ", syncPlayers);
  bind("msgid_P_REFRESH_PLAYER_REQ", refreshPlayers);
  bind("msgid_P_SETMATCH_REQ", setMatch);
  bind("msgid_P_BT_INVT_REQ", invite);
  bind("msgid_P_SCOREBOARD_REQ", scoreboard);
  bind("msgid_P_FTLOG_REQ", duelLog);
  bind("msgid_P_MYRANK_REQ", ownSeasons);
  bind("msgid_P_QUIT_LADDER_REQ", quitHall);
  bind("msgid_P_PVPB_DATA_REQ", relay);
  // A player whose last session closed leaves his duel: he loses.
  world.onLeave([w = std::weak_ptr<LadderDesk>(desk)](int64_t playerId) {
    if (auto d = w.lock()) d->leave(playerId);
  });
  world.onEnter([w = std::weak_ptr<LadderDesk>(desk), &world](int64_t playerId, bool continuing) {
    auto d = w.lock();
    if (!d || continuing || !d->fixture()) return;
    bool matching = false;
    std::string why;
    world.changePlayer(
        playerId, [&](PlayerRecord& p) { matching = LadderView(*d->fixture(), p).matching(); }, why);
    d->entered(playerId, matching);
  });
}

}  // namespace orv::devserver::world
