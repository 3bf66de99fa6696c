#include "world/handlers/LadderDesk.h"

#include <algorithm>
#include <chrono>

#include "app/battle/BDefine.h"
#include "app/models/FmtM.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/CityPushes.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/LadderDuel.h"

namespace orv::devserver::world {
namespace {
namespace ladder_desk {

using nlohmann::json;

constexpr std::size_t kRefreshSet = 8;
constexpr int kRefreshesPerRound = 5;     // every fifth refresh shows the opening list again
constexpr double kBattleStartSecs = 1.0;  // after both loaded, so both battle screens are up

std::string who(int64_t player) { return "player " + std::to_string(player); }

}  // namespace ladder_desk
}  // namespace

using ladder_desk::who;
using nlohmann::json;

LadderDesk::LadderDesk(World& world) : world_(world) {
  if (const json* f = world.fixture("ladder")) {
    std::string fault;
    fixture_ = readLadderFixture(*f, fault);
    if (!fixture_) say("ladder.json: " + fault);  // checked at start; kept for safety
  }
}

LadderDesk::~LadderDesk() = default;

void LadderDesk::after(double secs, std::function<void(LadderDesk&)> then) {
  auto timer = std::make_shared<asio::steady_timer>(world_.io());
  timer->expires_after(std::chrono::microseconds(static_cast<int64_t>(std::max(secs, 0.0) * 1e6)));
  timer->async_wait([w = weak_from_this(), then = std::move(then), timer](const asio::error_code& ec) {
    if (ec) return;
    if (auto self = w.lock()) then(*self);
  });
}

std::vector<int64_t> LadderDesk::open(int64_t player) {
  Desk& d = desks_[player];
  d.syncAnchor = world_.clock().steadySecs();
  d.shown = fixture_ ? fixture_->offer : std::vector<int64_t>{};
  return d.shown;
}

std::optional<int64_t> LadderDesk::syncAppend(int64_t player, const LadderView& view) {
  if (!fixture_) return std::nullopt;
  Desk& d = desks_[player];
  const double now = world_.clock().steadySecs();
  if (now - d.syncAnchor < fixture_->syncAppendSecs) return std::nullopt;
  for (const LadderPeer& peer : fixture_->peers) {
    if (view.peerState(peer) == 0 || std::find(d.shown.begin(), d.shown.end(), peer.id) != d.shown.end()) continue;
    d.shown.push_back(peer.id);
    d.syncAnchor = now;
    return peer.id;
  }
  return std::nullopt;
}

std::vector<int64_t> LadderDesk::refresh(int64_t player) {
  Desk& d = desks_[player];
  if (!fixture_) return {};
  ++d.refreshTurn;
  if (d.refreshTurn % ladder_desk::kRefreshesPerRound == 0) {
    d.shown = fixture_->offer;
    return d.shown;
  }
  const std::size_t n = fixture_->peers.size();
  const std::size_t take = std::min(ladder_desk::kRefreshSet, n);
  const std::size_t from = static_cast<std::size_t>(d.refreshTurn) * ladder_desk::kRefreshSet % n;
  d.shown.clear();
  for (std::size_t i = 0; i < take; ++i) d.shown.push_back(fixture_->peers[(from + i) % n].id);
  return d.shown;
}

void LadderDesk::invite(int64_t player, const LadderPeer& peer) {
  Desk& d = desks_[player];
  const uint64_t serial = ++d.inviteSerial;
  d.outgoing = Outgoing{peer.id, serial, false};
  const PeerScript script = fixture_->scriptOf(peer);
  say(who(player) + " invited " + std::to_string(peer.id));
  if (script.answer != PeerAnswer::Accept && script.answer != PeerAnswer::Refuse) return;  // silent
  const bool accept = script.answer == PeerAnswer::Accept;
  after(script.afterSecs, [player, serial, accept, peerId = peer.id](LadderDesk& desk) {
    Desk& dd = desk.desks_[player];
    if (!dd.outgoing || dd.outgoing->serial != serial || !desk.world_.inGame(player)) return;
    const auto id = desk.world_.messages().idOf("msgid_P_PROC_INVT_NTF");
    if (!id) return;
    if (accept) dd.outgoing->accepted = true;
    else dd.outgoing.reset();
    desk.world_.sendToPlayer(player, *id, dumpBody({{"ErrCode", 0}, {"IsAcpt", accept ? 1 : 0}, {"HostID", peerId}}));
    say(who(player) + ": " + std::to_string(peerId) + (accept ? " accepted" : " refused") + " the invitation");
  });
}

void LadderDesk::hallInvite(int64_t player, const LadderPeer& first, const LadderPeer& then, double swapSecs) {
  Desk& d = desks_[player];
  const uint64_t serial = ++d.inviteSerial;
  d.outgoing = Outgoing{first.id, serial, false};
  say(who(player) + " is matched with " + std::to_string(first.id));
  after(swapSecs, [player, serial, thenId = then.id](LadderDesk& desk) {
    Desk& dd = desk.desks_[player];
    if (!dd.outgoing || dd.outgoing->serial != serial || !desk.world_.inGame(player)) return;
    const LadderPeer* next = desk.fixture_ ? desk.fixture_->byId(thenId) : nullptr;
    const auto id = desk.world_.messages().idOf("msgid_P_NEW_CHLGER_NTF");
    if (!next || !id) return;
    desk.world_.sendToPlayer(player, *id, dumpBody({{"ErrCode", 0}, {"HostIf", ladderPeerBrief(*next)}}));
    say(who(player) + ": " + std::to_string(thenId) + " is matched in his opponent's place");
    desk.invite(player, *next);
  });
}

void LadderDesk::quitHall(int64_t player) {
  auto it = desks_.find(player);
  if (it == desks_.end() || !it->second.outgoing || it->second.outgoing->accepted) return;
  it->second.outgoing.reset();
  say(who(player) + " left the hall; his invitation is dropped");
}

void LadderDesk::matchingChanged(int64_t player, bool on) {
  Desk& d = desks_[player];
  const uint64_t serial = ++d.matchSerial;
  if (!on || !fixture_ || !fixture_->inviter) return;
  after(fixture_->inviterAfterSecs, [player, serial](LadderDesk& desk) {
    Desk& dd = desk.desks_[player];
    if (dd.matchSerial != serial || !desk.world_.inGame(player) || dd.duel || dd.prepared ||
        (dd.outgoing && dd.outgoing->accepted))
      return;
    const LadderPeer* peer = desk.fixture_->byId(*desk.fixture_->inviter);
    const auto id = desk.world_.messages().idOf("msgid_P_BT_INVT_NTF");
    if (!peer || !id) return;
    json chal;
    bool matching = false;
    std::string why;
    desk.world_.changePlayer(
        player,
        [&](PlayerRecord& p) {
          LadderView view(*desk.fixture_, p);
          matching = view.matching();
          chal = view.peerRecord(*peer);
          if (matching) noteLastInviter(p, peer->id);
        },
        why);
    if (!matching || chal.is_null()) return;
    chal["State"] = 1;
    dd.invitedBy = peer->id;
    desk.world_.sendToPlayer(player, *id, dumpBody({{"ErrCode", 0}, {"ChalIf", chal}, {"GuestIf", ladderBrief(chal)}}));
    say(who(player) + ": " + std::to_string(peer->id) + " invites him to a duel");
  });
}

bool LadderDesk::takeInvitation(int64_t player, int64_t inviter) {
  auto it = desks_.find(player);
  if (it == desks_.end() || it->second.invitedBy != inviter) return false;
  it->second.invitedBy.reset();
  return true;
}

std::optional<LadderDesk::Sides> LadderDesk::inviterStart(PlayerRecord& me, int64_t enemy, int& refusal) {
  Desk& d = desks_[me.id()];
  const LadderPeer* peer = fixture_ ? fixture_->byId(enemy) : nullptr;
  if (!peer || !d.outgoing || d.outgoing->peer != enemy || !d.outgoing->accepted || d.duel) {
    say(who(me.id()) + ": a free duel against " + std::to_string(enemy) + " that never accepted is refused");
    refusal = kInvalidParam;
    return std::nullopt;
  }
  LadderView view(*fixture_, me);
  Sides sides{view.ownSide(), LadderView::peerSide(*peer)};
  if (sides.mine["HeroIf"].empty()) {
    refusal = kEmbMustHaveHero;
    return std::nullopt;
  }
  d.outgoing.reset();
  d.prepared = Prepared{enemy, true, sides.mine, sides.theirs, false};
  return sides;
}

std::optional<LadderDesk::Sides> LadderDesk::invitedStart(PlayerRecord& me, int64_t inviter, int& refusal) {
  Desk& d = desks_[me.id()];
  const LadderPeer* peer = fixture_ ? fixture_->byId(inviter) : nullptr;
  if (!peer || d.duel) {
    refusal = kInvalidParam;
    return std::nullopt;
  }
  LadderView view(*fixture_, me);
  Sides sides{view.ownSide(), LadderView::peerSide(*peer)};
  if (sides.mine["HeroIf"].empty()) {
    refusal = kEmbMustHaveHero;
    return std::nullopt;
  }
  d.prepared = Prepared{inviter, false, sides.mine, sides.theirs, false};
  return sides;
}

void LadderDesk::loaded(int64_t player) {
  auto it = desks_.find(player);
  if (it == desks_.end() || !it->second.prepared || it->second.prepared->starting || it->second.duel) return;
  it->second.prepared->starting = true;
  after(ladder_desk::kBattleStartSecs, [player](LadderDesk& desk) { desk.startBattle(player); });
}

std::optional<app::battle::SideBattleData> LadderDesk::battleSide(const json& side) const {
  // The client's own builder, so that the server fights the units both clients show.
  return app::Formations().getPlayerBData(&side);
}

void LadderDesk::startBattle(int64_t player) {
  Desk& d = desks_[player];
  if (!d.prepared || d.duel) return;
  const auto overId = world_.messages().idOf("msgid_P_LDBTOVER_NTF");
  if (!world_.inGame(player)) {
    say(who(player) + ": gone before his duel started; he loses");
    duelOver(player, d.prepared->playerInvited ? app::battle::BLOSE : app::battle::BWIN);
    return;
  }
  auto mine = battleSide(d.prepared->mine), theirs = battleSide(d.prepared->theirs);
  LadderDuel::Config config;
  config.player = player;
  config.playerIsSide1 = d.prepared->playerInvited;
  config.speed = fixture_->battleSpeed;
  config.limitSecs = fixture_->battleLimitSecs;
  auto fail = [&](const std::string& why) {
    say(who(player) + ": the duel did not start: " + why);
    d.prepared.reset();
    if (overId) world_.sendToPlayer(player, *overId, dumpBody({{"ErrCode", kErrOther}}));
  };
  if (!mine || !theirs || mine->HeroIf.empty() || theirs->HeroIf.empty()) return fail("a side has no unit");
  config.setup.side1 = config.playerIsSide1 ? *mine : *theirs;
  config.setup.side2 = config.playerIsSide1 ? *theirs : *mine;
  config.setup.params.PvpType = static_cast<int>(kLadderPvpType);
  config.setup.seeds.combat = static_cast<uint32_t>(world_.random()());
  config.setup.seeds.general = static_cast<uint32_t>(world_.random()());
  auto duel = std::make_shared<LadderDuel>(world_, std::move(config), [w = weak_from_this(), player](int ret1) {
    if (auto self = w.lock()) self->duelOver(player, ret1);
  });
  if (!duel->start()) return fail("the battle refused a side");
  d.duel = std::move(duel);
}

void LadderDesk::duelOver(int64_t player, int side1Result) {
  Desk& d = desks_[player];
  if (!d.prepared) return;
  const Prepared done = *d.prepared;
  d.prepared.reset();
  d.duel.reset();
  const LadderPeer* peer = fixture_->byId(done.peer);
  if (!peer) return;
  // The inviter's view, as a win or a loss only: the client turns 1 and 2
  // round for the invited player and would read any other code as a loss for both.
  const bool inviterWon = app::battle::isWin(side1Result);
  const bool playerWon = done.playerInvited == inviterWon;
  json chall, beChall;
  std::string why;
  const bool kept = world_.changePlayer(
      player,
      [&](PlayerRecord& p) {
        LadderView view(*fixture_, p);
        view.recordDuel(*peer, done.playerInvited, playerWon, world_.clock().nowSecs());
        json mine = view.ownRecord(), theirs = view.peerRecord(*peer);
        chall = done.playerInvited ? mine : theirs;
        beChall = done.playerInvited ? theirs : mine;
      },
      why);
  if (!kept) {
    say(who(player) + ": the duel's result was not kept: " + why);
    return;
  }
  say(who(player) + (playerWon ? " won" : " lost") + " his duel against " + std::to_string(peer->id));
  const auto id = world_.messages().idOf("msgid_P_LDBTOVER_NTF");
  if (!id) return;
  world_.sendToPlayer(player, *id,
                      dumpBody({{"ErrCode", 0},
                                {"BTRlt", inviterWon ? app::battle::BWIN : app::battle::BLOSE},
                                {"ExRet", 0},
                                {"ScoreChg", kLadderWinScore},
                                {"ChallIf", chall},
                                {"BeChallIf", beChall}}));
}

void LadderDesk::relay(int64_t player, int msgId, const json& body) {
  auto it = desks_.find(player);
  std::string why = "he has no duel running";
  if (it != desks_.end() && it->second.duel && it->second.duel->relay(msgId, body, why)) return;
  say(who(player) + ": a relayed battle request " + std::to_string(msgId) + " is dropped: " + why);
}

void LadderDesk::leave(int64_t player) {
  auto it = desks_.find(player);
  if (it == desks_.end() || !it->second.prepared) return;
  if (it->second.duel) {
    say(who(player) + " leaves his duel; he loses");
    it->second.duel->leave();
    return;
  }
  // Loading: nothing ran yet, the duel counts all the same.
  say(who(player) + " leaves his duel before it started; he loses");
  duelOver(player, it->second.prepared->playerInvited ? app::battle::BLOSE : app::battle::BWIN);
}

void LadderDesk::entered(int64_t player, bool matching) {
  leave(player);
  Desk& d = desks_[player];
  d.outgoing.reset();
  d.invitedBy.reset();
  matchingChanged(player, matching);
}

bool LadderDesk::inDuel(int64_t player) const {
  auto it = desks_.find(player);
  return it != desks_.end() && (it->second.duel || it->second.prepared);
}

}  // namespace orv::devserver::world
