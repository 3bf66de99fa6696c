// The start of battles (a campaign stage's fight is the campaign's,
// Campaign.cpp; the saved line-ups are Lineup.cpp): the sides of a battle the server
// starts (801 -> 802: the player's own line-up from the record, the other
// side from pvpstart.json; an arena challenge is the arena's, ArenaState, a mystery-shop guard's fight
// the shop's, MysteryShopFights),
// and the loading progress of a duel (803 -> 804):
// the opponent's client reports full one second after the player's first
// report. An invitation the city pushes or a free-duel player handed out is
// answered (4971 -> 4972); an accepted one starts the real-time duel against
// the inviter, as the inviter's loading would ask for it: the start notice
// follows a second after the answer, so that the invited client's loading
// layer is up; an answer from the PvP hall (no inviter named: the last
// invitation) starts it after the hall's line-up time instead. A free duel
// (kind 1 against a player of ladder.json) takes its sides from the free
// duels' desk, which runs the battle once both loaded; so does the duel of a
// city push, whose inviter must therefore be a player of ladder.json (any
// other is refused at once, since no battle could ever start). A free duel between
// two players of the world is the desk's from the invitation on: the
// invited player's start goes with the inviter's, and each player's loading
// progress reaches the other.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "app/props/heroprop.h"
#include "base/Log.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/ArenaState.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/BattleStartFixture.h"
#include "world/handlers/CityPushes.h"
#include "world/handlers/EscortState.h"
#include "world/handlers/EvilState.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/LadderDesk.h"
#include "world/handlers/MineState.h"
#include "world/handlers/MysteryShopState.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int kStartInvalidParam = 53;
constexpr int64_t kStartMaxId = (int64_t{1} << 53) - 1;
constexpr double kOpponentLoadSecs = 1.0;
constexpr int kCoopEnemyId = 1000;
constexpr int64_t kEscortKind = 4, kEvilKind = 5, kMineRobKind = 8;
constexpr int64_t kMshopKind = 3;  // a challenge of the mystery shop's player guard
constexpr int64_t kDuelKind = 1;  // the free duel: the battle runs on the server
constexpr double kInvitedDuelStartSecs = 1.0;
constexpr double kHostDuelStartSecs = 12.0;  // the hall's 10 s line-up and a little

struct StartState {
  std::optional<BattleStartFixture> fixture;
  // The duel each player last asked for: the opponent and its progress.
  struct Duel {
    int64_t opponent = 0;
    int64_t opponentPercent = 0;
    int64_t ownPercent = 0;
    bool opponentLoading = false;
  };
  std::map<int64_t, Duel> duels;
};

bool startKnownKind(int64_t kind) {
  static const std::set<int64_t> kinds{1, 2, 3, 4, 5, 6, 8, 9};
  return kinds.count(kind) != 0;
}

// The player's own side: the heroes of the record that stand in the
// line-up grid (each place once), as the enter-game record holds them.
json ownSide(const PlayerRecord& p) {
  json side{{"PlayerID", p.id()}, {"Nickname", ""}, {"TltSklBag", json::array()}, {"HeroIf", json::array()}};
  if (const json* pi = p.section("PlayerIf"); pi && pi->is_object() && pi->contains("Nickname"))
    side["Nickname"] = (*pi)["Nickname"];
  const json* heroes = p.section("HeroLst");
  if (!heroes || !heroes->is_object() || !heroes->contains("HeroIf") || !(*heroes)["HeroIf"].is_array()) return side;
  std::set<int64_t> places;
  for (const json& h : (*heroes)["HeroIf"]) {
    if (!h.is_object() || !h.contains("FmtIdx") || !h["FmtIdx"].is_number_integer()) continue;
    const int64_t place = h["FmtIdx"].get<int64_t>();
    if (place < 1 || place > 9 || !places.insert(place).second) continue;
    side["HeroIf"].push_back(h);
  }
  return side;
}

json percentAnswer(int64_t me, const StartState::Duel& d) {
  return {{"PlayerID1", me}, {"PerCent1", d.ownPercent}, {"PlayerID2", d.opponent}, {"PerCent2", d.opponentPercent}};
}

}  // namespace

void addBattleStartHandlers(World& world) {
  auto state = std::make_shared<StartState>();
  auto ladder = world.shared<LadderDesk>(kLadderDeskName);
  if (const json* f = world.fixture("pvpstart")) {
    std::string fault;
    state->fixture = readBattleStartFixture(*f, fault);
    if (!state->fixture) say("pvpstart.json: " + fault);  // checked at start; kept for safety
  }
  // {PvpType, EnemyID, P}: both sides of the battle.
  world.on("msgid_P_PVPB_REQ", [state, ladder](Exchange& ex) {
    auto kind = ex.whole("PvpType", 0, 99);
    auto enemy = ex.whole("EnemyID", 0, kStartMaxId);
    if (!kind || !enemy) return;
    if (ex.body().contains("P") && !ex.body()["P"].is_object()) ex.malformed("P is no record");
    if (ex.isMalformed()) return;
    if (!startKnownKind(*kind)) {
      ex.refuse(kStartInvalidParam);
      return;
    }
    // The side modes' own checks; each keeps its target for the result.
    const json block = ex.body().contains("P") ? ex.body()["P"] : json::object();
    const int why = *kind == kMineRobKind ? mineRobBegins(ex, *enemy)
                    : *kind == kEscortKind ? escortRobBegins(ex, *enemy)
                    : *kind == kEvilKind && *enemy == kCoopEnemyId ? evilFightBegins(ex, block)
                                           : 0;
    if (why != 0) {
      ex.refuse(why);
      return;
    }
    if (*kind == kArenaPvpType) {
      arenaChallengeStart(ex, *enemy, ownSide(ex.player()));
      return;
    }
    if (*kind == kMineRobKind) {
      mineRobStart(ex, *enemy, ownSide(ex.player()));
      return;
    }
    if (*kind == kEscortKind && escortRobStart(ex, *enemy, ownSide(ex.player()))) return;
    if (*kind == kMshopKind) {
      shopGuardFightStart(ex, *enemy, ownSide(ex.player()));
      return;
    }
    const int64_t me = ex.player().id();
    if (*kind == kDuelKind && (ladder->knows(*enemy) || ex.world().directory().find(*enemy))) {
      int refusal = 0;
      auto sides = ladder->inviterStart(ex, *enemy, refusal);
      if (!sides) return ex.refuse(refusal);
      // Against a fixture player the loading is this family's; against a
      // player of the world it is the desk's, with both players' progress.
      if (ladder->knows(*enemy)) state->duels[me] = StartState::Duel{*enemy, 0, 0, false};
      say("player " + std::to_string(me) + ": free duel against " + std::to_string(*enemy) + " started");
      return ex.reply({{"PvpType", kDuelKind}, {"MInfo", std::move(sides->mine)}, {"EInfo", std::move(sides->theirs)}});
    }
    json answer{{"PvpType", *kind}, {"MInfo", ownSide(ex.player())}};
    if (*kind == 5 || *kind == 6) {
      if (*enemy != kCoopEnemyId) {
        ex.refuse(kStartInvalidParam);
        return;
      }
      if (*kind == 6)
        answer["EnemyIf"] = {{"EnemyHM", state->fixture ? state->fixture->unionEnemyHM : json::array()}};
    } else {
      json side = state->fixture ? state->fixture->opponent(*enemy) : json();
      if (side.is_null() || *enemy == me) {
        ex.refuse(kStartInvalidParam);
        return;
      }
      // A computer-run caravan's robbery is held to the sides it gets.
      if (*kind == kEscortKind)
        battle_check::expectSides(ex.player(), battle_check::kEscortRob, answer["MInfo"], side);
      answer["EInfo"] = std::move(side);
      state->duels[me] = StartState::Duel{*enemy, 0, 0, false};
    }
    say("player " + std::to_string(me) + ": battle of kind " + std::to_string(*kind) + " against " +
        std::to_string(*enemy) + " started");
    ex.reply(std::move(answer));
  });
  // {IsAcpt, ChalID}: the answer to an invitation of the city pushes or of
  // a free-duel player. The hall answers {IsAcpt} alone, for the last
  // invitation received; its player hosts the room, sends no start and
  // arranges his line-up first, so his duel starts after the line-up's time.
  world.on("msgid_P_PROC_INVT_REQ", [state, ladder, &world](Exchange& ex) {
    auto accept = ex.whole("IsAcpt", 0, 1);
    auto named = ex.optionalWhole("ChalID", 1, kStartMaxId);
    if (!accept || ex.isMalformed()) return;
    const bool fromHall = !named;
    const std::optional<int64_t> inviter = named ? named : lastInviter(ex.player());
    const int64_t me = ex.player().id();
    if (!inviter) {
      say("player " + std::to_string(me) + ": an answer without an inviter, and none invited him");
      ex.refuse(kStartInvalidParam);
      return;
    }
    const LadderDesk::Inviter from = ladder->takeInvitation(me, *inviter);
    if (from == LadderDesk::Inviter::None && !takeCityInvitation(ex.player(), *inviter)) {
      say("player " + std::to_string(me) + ": an answer to an invitation " + std::to_string(*inviter) +
          " never sent is refused");
      ex.refuse(kStartInvalidParam);
      return;
    }
    ex.reply(json::object());
    // Another player of the world hears the answer; an accepted duel waits for his start.
    if (from == LadderDesk::Inviter::Player) return ladder->answerPlayer(ex, *inviter, *accept == 1);
    say("player " + std::to_string(me) + (*accept ? " accepted" : " refused") + " the invitation of " +
        std::to_string(*inviter));
    if (*accept == 0) return;
    if (!ladder->knows(*inviter)) {
      // Only the desk runs a free duel's battle: started against anybody
      // else, the invited client would wait on its loading for good.
      say("player " + std::to_string(me) + ": no duel can run against " + std::to_string(*inviter) +
          ", who is no player of the free duels (ladder.json); the start is refused");
      if (const auto id = world.messages().idOf("msgid_P_PVPB_NTF"))
        world.sendToPlayer(me, *id, dumpBody({{"ErrCode", kStartInvalidParam}}));
      return;
    }
    const double startSecs =
        fromHall ? (ladder->fixture() ? ladder->fixture()->hostStartSecs : kHostDuelStartSecs) : kInvitedDuelStartSecs;
    world.after(startSecs, [w = std::weak_ptr<StartState>(state), wl = std::weak_ptr<LadderDesk>(ladder), &world, me,
                            enemy = *inviter] {
      auto st = w.lock();
      auto desk = wl.lock();
      const auto id = world.messages().idOf("msgid_P_PVPB_NTF");
      if (!st || !desk || !id || !world.inGame(me)) return;
      int refusal = 0;
      std::optional<LadderDesk::Sides> sides;
      std::string why;
      if (!world.changePlayer(
              me, [&](PlayerRecord& p) { sides = desk->invitedStart(p, enemy, refusal); }, why)) {
        say("player " + std::to_string(me) + ": the invited duel did not start: " + why);
        return;
      }
      json body{{"ErrCode", refusal}};
      if (sides) {
        body = {{"ErrCode", 0}, {"PvpType", kDuelKind}, {"MInfo", sides->mine}, {"EInfo", sides->theirs}};
        st->duels[me] = StartState::Duel{enemy, 0, 0, false};
      }
      world.sendToPlayer(me, *id, dumpBody(body));
    });
  });
  // {PlayerID, PerCent}: both players' progress.
  world.on("msgid_P_PVPB_PERC_REQ", [state, ladder, &world](Exchange& ex) {
    auto pc = ex.whole("PerCent", 0, 100);
    if (!ex.whole("PlayerID", 0, kStartMaxId) || !pc) return;
    const int64_t me = ex.player().id();
    if (auto both = ladder->progress(ex, *pc)) return ex.reply(std::move(*both));
    auto it = state->duels.find(me);
    if (it == state->duels.end()) {
      ex.refuse(kStartInvalidParam);
      return;
    }
    StartState::Duel& d = it->second;
    d.ownPercent = std::max(d.ownPercent, *pc);
    ex.reply(percentAnswer(me, d));
    if (d.ownPercent == 100 && d.opponentPercent == 100) ladder->loaded(me);
    if (d.opponentLoading) return;
    d.opponentLoading = true;
    world.after(kOpponentLoadSecs, [w = std::weak_ptr<StartState>(state), wl = std::weak_ptr<LadderDesk>(ladder), &world,
                                     me] {
      auto state = w.lock();
      if (!state) return;
      auto duel = state->duels.find(me);
      if (duel == state->duels.end() || !world.inGame(me)) return;
      duel->second.opponentPercent = 100;
      if (auto desk = wl.lock(); desk && duel->second.ownPercent == 100) desk->loaded(me);
      const auto id = world.messages().idOf("msgid_P_PVPB_PERC_NTF");
      json body = percentAnswer(me, duel->second);
      body["ErrCode"] = 0;
      if (id) world.sendToPlayer(me, *id, dumpBody(body));
    });
  });
}

}  // namespace orv::devserver::world
