/*
 * Carries free duels from invitation to result, with one in-memory Desk per player in desks_.
 * Against a fixture player the path runs from invite or matchingChanged through inviterStart or
 * invitedStart, which fill prepared, to loaded, startBattle and duelOver. Between two players,
 * invitePlayer and answerPlayer lead to a Match held by both desks, which inviterStart, progress
 * and startMatch move on until settleMatch or voidMatch ends it. Each delay goes through after(),
 * and its callback checks the state again when it runs, because the player may have moved on
 * meanwhile. Battle results are passed around as side 1's result, and side 1 is the inviter.
 */
#include "world/handlers/LadderDesk.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "app/battle/BDefine.h"
#include "app/models/FmtM.h"
#include "world/Exchange.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/CityPushes.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/LadderDuel.h"

namespace orv::devserver::world {
namespace {
namespace ladder_desk {

using nlohmann::json;

// The most opponents one refresh shows; a smaller pool is shown whole, without repeats.
constexpr std::size_t kRefreshSet = 8;
constexpr int kRefreshesPerRound = 5;     // every fifth refresh shows the opening list again
constexpr double kBattleStartSecs = 1.0;  // after both loaded, so both battle screens are up
// Applies to duels between two players only; a duel against a fixture player waits for loaded()
// without a limit.
constexpr double kLoadingSecs = 60.0;     // the longest a duel's loading may take

std::string who(int64_t player) { return "player " + std::to_string(player); }

}  // namespace ladder_desk
}  // namespace

using ladder_desk::who;
using nlohmann::json;

LadderDesk::LadderDesk(World& world) : world_(world) {
  // fixture_ is set only here. Without a usable fixture it stays empty: lists come back empty,
  // invitePlayer does nothing and starts are refused. Callbacks scheduled after a fixture check
  // can therefore use it without checking again.
  if (const json* f = world.fixture("ladder")) {
    std::string fault;
    fixture_ = readLadderFixture(*f, fault);
    if (!fixture_) say("ladder.json: " + fault);  // checked at start; kept for safety
  }
}

LadderDesk::~LadderDesk() = default;

// The timer holds the desk weakly, so a pending delay neither keeps it alive nor runs on a
// destroyed one. This needs the desk to be owned by a shared_ptr; otherwise weak_from_this() is
// empty and no callback would ever run.
void LadderDesk::after(double secs, std::function<void(LadderDesk&)> then) {
  world_.after(secs, [w = weak_from_this(), then = std::move(then)] {
    if (auto self = w.lock()) then(*self);
  });
}

// Replaces the shown list but leaves refreshTurn alone, so the rotation of refresh() goes on
// across openings.
std::vector<int64_t> LadderDesk::open(int64_t player) {
  Desk& d = desks_[player];
  d.syncAnchor = world_.clock().gameSecs();
  d.shown = fixture_ ? fixture_->offer : std::vector<int64_t>{};
  return d.shown;
}

// Appends at most one opponent per call, players of the world before fixture players. The id also
// goes into shown, which keeps the next sync from offering it again.
std::optional<int64_t> LadderDesk::syncAppend(int64_t player, const LadderView& view) {
  if (!fixture_) return std::nullopt;
  Desk& d = desks_[player];
  const double now = world_.clock().gameSecs();
  // The anchor moves only when somebody is appended. If nobody is due now, the next sync looks
  // again at once instead of waiting a whole interval.
  if (now - d.syncAnchor < fixture_->syncAppendSecs) return std::nullopt;
  // A player of the world who came into the game first.
  for (int64_t id : playersOnline(player)) {
    if (std::find(d.shown.begin(), d.shown.end(), id) != d.shown.end() || stateOf(id, world_.player(id)) == 0) continue;
    d.shown.push_back(id);
    d.syncAnchor = now;
    return id;
  }
  for (const LadderPeer& peer : fixture_->peers) {
    if (view.peerState(peer) == 0 || std::find(d.shown.begin(), d.shown.end(), peer.id) != d.shown.end()) continue;
    d.shown.push_back(peer.id);
    d.syncAnchor = now;
    return peer.id;
  }
  return std::nullopt;
}

// Walks the pool in steps of kRefreshSet and wraps at its end. The result replaces shown, so
// syncAppend afterwards adds to this set and not to the opening list.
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
  // With 20 peers, turn 1 starts at 8 and shows 8 to 15, turn 2 starts at 16 and shows 16 to 19
  // and then 0 to 3. Turn 5 shows the offer instead, and turn 6 starts at 48 % 20 = 8.
  const std::size_t from = static_cast<std::size_t>(d.refreshTurn) * ladder_desk::kRefreshSet % n;
  d.shown.clear();
  for (std::size_t i = 0; i < take; ++i) d.shown.push_back(fixture_->peers[(from + i) % n].id);
  return d.shown;
}

// Replaces whatever invitation the player had under way. An accepted one stays in outgoing, since
// inviterStart asks for it there; a refused one is cleared.
void LadderDesk::invite(int64_t player, const LadderPeer& peer) {
  Desk& d = desks_[player];
  // The serial ties the timer to this one invitation. If the player invites A with serial 4 and
  // then B with serial 5, A's answer finds 5 on the desk and is dropped.
  const uint64_t serial = ++d.inviteSerial;
  d.outgoing = Outgoing{peer.id, serial, false, false};
  const PeerScript script = fixture_->scriptOf(peer);
  say(who(player) + " invited " + std::to_string(peer.id));
  // A silent peer gets no timer, so the invitation waits until it is replaced, quitHall drops it
  // or the player enters afresh.
  if (script.answer != PeerAnswer::Accept && script.answer != PeerAnswer::Refuse) return;  // silent
  const bool accept = script.answer == PeerAnswer::Accept;
  after(script.afterSecs, [player, serial, accept, peerId = peer.id](LadderDesk& desk) {
    Desk& dd = desk.desks_[player];
    if (!dd.outgoing || dd.outgoing->serial != serial || !desk.world_.inGame(player)) return;
    const auto id = desk.world_.messages().idOf("msgid_P_PROC_INVT_NTF");
    // Checked before outgoing is touched, so the invitation changes only when there is a message
    // to tell the player with.
    if (!id) return;
    if (accept) dd.outgoing->accepted = true;
    else dd.outgoing.reset();
    desk.world_.sendToPlayer(player, *id, dumpBody({{"ErrCode", 0}, {"IsAcpt", accept ? 1 : 0}, {"HostID", peerId}}));
    say(who(player) + ": " + std::to_string(peerId) + (accept ? " accepted" : " refused") + " the invitation");
  });
}

// The script of the first peer is not consulted: he never answers and only holds the place until
// the swap. Both peers are references, so the timer keeps just the id of the second and looks him
// up again.
void LadderDesk::hallInvite(int64_t player, const LadderPeer& first, const LadderPeer& then, double swapSecs) {
  Desk& d = desks_[player];
  const uint64_t serial = ++d.inviteSerial;
  d.outgoing = Outgoing{first.id, serial, false, false};
  say(who(player) + " is matched with " + std::to_string(first.id));
  after(swapSecs, [player, serial, thenId = then.id](LadderDesk& desk) {
    Desk& dd = desk.desks_[player];
    if (!dd.outgoing || dd.outgoing->serial != serial || !desk.world_.inGame(player)) return;
    const LadderPeer* next = desk.fixture_ ? desk.fixture_->byId(thenId) : nullptr;
    const auto id = desk.world_.messages().idOf("msgid_P_NEW_CHLGER_NTF");
    if (!next || !id) return;
    desk.world_.sendToPlayer(player, *id, dumpBody({{"ErrCode", 0}, {"HostIf", ladderPeerBrief(*next)}}));
    say(who(player) + ": " + std::to_string(thenId) + " is matched in his opponent's place");
    // Comes after the swap message, so the client knows the new opponent before his answer can
    // arrive. invite() gives the invitation a new serial.
    desk.invite(player, *next);
  });
}

void LadderDesk::quitHall(int64_t player) {
  auto it = desks_.find(player);
  // An accepted invitation survives leaving the hall, because the start that follows still needs
  // it.
  if (it == desks_.end() || !it->second.outgoing || it->second.outgoing->accepted) return;
  it->second.outgoing.reset();
  say(who(player) + " left the hall; his invitation is dropped");
}

void LadderDesk::matchingChanged(int64_t player, bool on) {
  Desk& d = desks_[player];
  // Raised for switching off as well, which cancels an inviter still on his timer. Switching on
  // twice leaves only the later timer valid.
  const uint64_t serial = ++d.matchSerial;
  if (!on || !fixture_ || !fixture_->inviter) return;
  after(fixture_->inviterAfterSecs, [player, serial](LadderDesk& desk) {
    Desk& dd = desk.desks_[player];
    // The fixture's inviter stays away from a player who is in a duel or about to be in one, or
    // who has a player's invitation open. An unanswered invitation of the player's own does not
    // hold him back.
    if (dd.matchSerial != serial || !desk.world_.inGame(player) || dd.duel || dd.prepared || dd.match ||
        (dd.invitedBy && dd.invitedByPlayer) || (dd.outgoing && dd.outgoing->accepted))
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
    // The lambda above fills matching and chal. Matching is read from the record again at this
    // moment, and without it, or without a record of the peer, nothing is sent and invitedBy stays
    // as it was.
    if (!matching || chal.is_null()) return;
    chal["State"] = 1;
    dd.invitedBy = peer->id;
    dd.invitedByPlayer = false;
    desk.world_.sendToPlayer(player, *id, dumpBody({{"ErrCode", 0}, {"ChalIf", chal}, {"GuestIf", ladderBrief(chal)}}));
    say(who(player) + ": " + std::to_string(peer->id) + " invites him to a duel");
  });
}

// Matching is not looked at here; syncAppend asks stateOf for that. An id the fixture also has is
// left out, so an id in the lists stands for either a player or a fixture player, not both.
std::vector<int64_t> LadderDesk::playersOnline(int64_t asker) const {
  std::vector<int64_t> out;
  for (int64_t id : world_.playersInGame())
    if (id != asker && !knows(id)) out.push_back(id);
  return out;
}

int64_t LadderDesk::stateOf(int64_t player, const PlayerRecord* record) const {
  if (!world_.inGame(player) || !record || !fixture_) return 0;
  auto it = desks_.find(player);
  if (it != desks_.end()) {
    const Desk& d = it->second;
    // Only a player's invitation makes the invited busy; one from the fixture's inviter does not.
    // The player's own invitation counts once it is accepted.
    if (d.match || d.duel || d.prepared || (d.invitedBy && d.invitedByPlayer) || (d.outgoing && d.outgoing->accepted))
      return 2;
  }
  // LadderView takes a record it may change, hence the cast. Only queries belong here, since the
  // caller handed over a const record.
  LadderView view(*fixture_, const_cast<PlayerRecord&>(*record));
  return view.matching() && !view.lineUpBlocks().empty() ? 1 : 0;
}

// Marks both desks: outgoing on the inviter's and invitedBy on the invited's. Whatever ends the
// handshake has to clear both, or stateOf would go on showing one of them as busy.
void LadderDesk::invitePlayer(Exchange& ex, int64_t invited) {
  const int64_t me = ex.player().id();
  PlayerRecord* other = ex.other(invited);
  if (!other || !fixture_) return;
  Desk& d = desks_[me];
  // Both references stay valid although the second lookup may insert, because std::map does not
  // move its elements.
  Desk& o = desks_[invited];
  const uint64_t serial = ++d.inviteSerial;
  d.outgoing = Outgoing{invited, serial, false, true};
  o.invitedBy = me;
  o.invitedByPlayer = true;
  const uint64_t invitedSerial = ++o.invitedSerial;
  noteLastInviter(*other, me);
  json chal = LadderView(*fixture_, ex.player(), &world_).ownRecord();
  chal["State"] = 1;
  ex.pushTo(invited, "msgid_P_BT_INVT_NTF", {{"ErrCode", 0}, {"ChalIf", chal}, {"GuestIf", ladderBrief(chal)}});
  say(who(me) + " invited " + who(invited) + " to a duel");
  // An invitation nobody answers in time is a refusal for both.
  after(fixture_->answerSecs, [me, invited, serial, invitedSerial](LadderDesk& desk) {
    Desk& dd = desk.desks_[me];
    Desk& od = desk.desks_[invited];
    if (!dd.outgoing || dd.outgoing->serial != serial || dd.outgoing->accepted) return;
    dd.outgoing.reset();
    // Clearing invitedBy makes a late answer come back from takeInvitation as Inviter::None. The
    // id and the serial must both match, so that an invitation which has since taken its place is
    // left standing.
    if (od.invitedBy == me && od.invitedSerial == invitedSerial) od.invitedBy.reset();
    say(who(me) + ": " + who(invited) + " did not answer the invitation in time");
    desk.tellAnswer(me, invited, false);
  });
}

// For answers sent outside an exchange, from a timer or from entered(); answerPlayer pushes the
// same message through its Exchange.
void LadderDesk::tellAnswer(int64_t inviter, int64_t invited, bool accept) {
  const auto id = world_.messages().idOf("msgid_P_PROC_INVT_NTF");
  if (id) world_.sendToPlayer(inviter, *id, dumpBody({{"ErrCode", 0}, {"IsAcpt", accept ? 1 : 0}, {"HostID", invited}}));
}

// Takes the invitation off the desk, so a second answer to it gets None. An empty invitedBy also
// compares unequal to inviter. invitedByPlayer is a separate field and can still be read after the
// reset.
LadderDesk::Inviter LadderDesk::takeInvitation(int64_t player, int64_t inviter) {
  auto it = desks_.find(player);
  if (it == desks_.end() || it->second.invitedBy != inviter) return Inviter::None;
  it->second.invitedBy.reset();
  return it->second.invitedByPlayer ? Inviter::Player : Inviter::Fixture;
}

void LadderDesk::answerPlayer(Exchange& ex, int64_t inviter, bool accept) {
  const int64_t me = ex.player().id();
  Desk& a = desks_[inviter];
  // The inviter waits only if his open invitation is to this very player, he is in the game and
  // neither of the two is in a Match. When it holds there is a fixture too, since only
  // invitePlayer sets toPlayer and it needs one.
  const bool waiting = a.outgoing && a.outgoing->toPlayer && a.outgoing->peer == me && !a.outgoing->accepted &&
                       world_.inGame(inviter) && !a.match && !desks_[me].match;
  if (!accept) {
    if (waiting) {
      a.outgoing.reset();
      ex.pushTo(inviter, "msgid_P_PROC_INVT_NTF", {{"ErrCode", 0}, {"IsAcpt", 0}, {"HostID", me}});
    }
    say(who(me) + " refused the invitation of " + who(inviter));
    return;
  }
  if (!waiting) {
    // The inviter is gone or gave up: the invited loading closes with the refusal.
    say(who(me) + " accepted the invitation of " + who(inviter) + ", who no longer waits for it");
    ex.pushTo(me, "msgid_P_PVPB_NTF", {{"ErrCode", kInvalidParam}});
    return;
  }
  a.outgoing->accepted = true;
  // One Match shared by both desks, so each player's messages act on the same state. Timers hold
  // it weakly and do nothing once both desks have let go of it.
  auto m = std::make_shared<Match>();
  m->inviter = inviter;
  m->invited = me;
  a.match = m;
  desks_[me].match = m;
  ex.pushTo(inviter, "msgid_P_PROC_INVT_NTF", {{"ErrCode", 0}, {"IsAcpt", 1}, {"HostID", me}});
  say(who(me) + " accepted the invitation of " + who(inviter));
  std::weak_ptr<Match> wm = m;
  after(fixture_->answerSecs, [wm](LadderDesk& desk) {
    auto match = wm.lock();
    if (match && !match->sidesSent && !match->settled) desk.voidMatch(match, "the inviter never started the duel");
  });
}

// Ends a duel without a winner, and no record is touched. Pass a pointer of your own and not the
// desk's match field: m is a reference, and the loop resets that field.
void LadderDesk::voidMatch(const std::shared_ptr<Match>& m, const std::string& why) {
  if (m->settled) return;
  m->settled = true;
  say("the duel of " + who(m->inviter) + " and " + who(m->invited) + " is off: " + why);
  for (int64_t id : {m->inviter, m->invited}) {
    Desk& d = desks_[id];
    if (d.match == m) d.match.reset();
    // The accepted invitation goes as well; left behind, it would keep the inviter at state 2 and
    // hold off the fixture's inviter.
    if (d.outgoing && d.outgoing->peer == (id == m->inviter ? m->invited : m->inviter)) d.outgoing.reset();
  }
  // Before the sides went out the invited player waits on his loading for
  // the start, which closes it; after it both wait for the duel's end.
  if (!m->sidesSent) {
    if (const auto id = world_.messages().idOf("msgid_P_PVPB_NTF"))
      world_.sendToPlayer(m->invited, *id, dumpBody({{"ErrCode", kInvalidParam}}));
  } else if (const auto id = world_.messages().idOf("msgid_P_LDBTOVER_NTF")) {
    for (int64_t player : {m->inviter, m->invited}) world_.sendToPlayer(player, *id, dumpBody({{"ErrCode", kErrOther}}));
  }
}

// Tries the accepted duel between two players first and the fixture player after it. Each path
// that returns no sides has set refusal.
std::optional<LadderDesk::Sides> LadderDesk::inviterStart(Exchange& ex, int64_t enemy, int& refusal) {
  PlayerRecord& me = ex.player();
  Desk& d = desks_[me.id()];
  if (d.match && d.match->inviter == me.id() && d.match->invited == enemy && !d.match->sidesSent && fixture_) {
    auto m = d.match;
    PlayerRecord* other = ex.other(enemy);
    if (!other) {
      refusal = kInvalidParam;
      voidMatch(m, "the invited player is no longer in the world");
      return std::nullopt;
    }
    // The sides are stored in the Match and the battle is later built from these copies, so a
    // line-up changed during loading does not alter the duel.
    m->inviterSide = LadderView(*fixture_, me).ownSide();
    m->invitedSide = LadderView(*fixture_, *other).ownSide();
    if (m->inviterSide["HeroIf"].empty() || m->invitedSide["HeroIf"].empty()) {
      refusal = kEmbMustHaveHero;
      voidMatch(m, "a side has no line-up");
      return std::nullopt;
    }
    // The turning point: from here a player who leaves loses instead of voiding the duel,
    // progress() accepts reports, and the timer set on acceptance no longer applies.
    m->sidesSent = true;
    d.outgoing.reset();
    // The invited side sends nothing and waits for this start.
    ex.pushTo(enemy, "msgid_P_PVPB_NTF",
              {{"ErrCode", 0}, {"PvpType", kLadderPvpType}, {"MInfo", m->invitedSide}, {"EInfo", m->inviterSide}});
    say(who(me.id()) + ": the free duel against " + who(enemy) + " loads");
    // A client that never finishes loading loses; when neither did, the duel is off.
    std::weak_ptr<Match> wm = m;
    after(ladder_desk::kLoadingSecs, [wm](LadderDesk& desk) {
      auto match = wm.lock();
      if (!match || match->duel || match->settled || match->starting) return;
      if (match->inviterPercent < 100 && match->invitedPercent < 100)
        return desk.voidMatch(match, "neither player finished loading");
      // The result is the inviter's. With the inviter at 100 and the invited at 70 it is BWIN;
      // with the inviter at 70 and the invited at 100 it is BLOSE.
      desk.settleMatch(match, match->inviterPercent < 100 ? app::battle::BLOSE : app::battle::BWIN);
    });
    return Sides{m->inviterSide, m->invitedSide};
  }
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
  // The invitation is used up, so the same acceptance cannot start a second duel.
  d.outgoing.reset();
  d.prepared = Prepared{enemy, true, sides.mine, sides.theirs, false};
  return sides;
}

// Serves only duels between two players. For a duel against a fixture player there is no Match and
// the result is empty.
std::optional<nlohmann::json> LadderDesk::progress(Exchange& ex, int64_t percent) {
  const int64_t me = ex.player().id();
  auto it = desks_.find(me);
  if (it == desks_.end() || !it->second.match || !it->second.match->sidesSent) return std::nullopt;
  auto m = it->second.match;
  const bool inviter = m->inviter == me;
  int64_t& own = inviter ? m->inviterPercent : m->invitedPercent;
  // Progress never goes back: a report of 30 after one of 40 leaves 40.
  own = std::max(own, percent);
  const int64_t other = inviter ? m->invited : m->inviter;
  const int64_t theirs = inviter ? m->invitedPercent : m->inviterPercent;
  // Each message names its receiver as PlayerID1. The other player gets himself first here, while
  // the answer below puts the reporting player first.
  ex.pushTo(other, "msgid_P_PVPB_PERC_NTF",
            {{"ErrCode", 0}, {"PlayerID1", other}, {"PerCent1", theirs}, {"PlayerID2", me}, {"PerCent2", own}});
  if (m->inviterPercent == 100 && m->invitedPercent == 100 && !m->starting && !m->settled) {
    // Keeps a repeated report of 100 from scheduling a second start and tells the loading timer to
    // stand down.
    m->starting = true;
    std::weak_ptr<Match> wm = m;
    after(ladder_desk::kBattleStartSecs, [wm](LadderDesk& desk) {
      if (auto match = wm.lock()) desk.startMatch(match);
    });
  }
  return json{{"PlayerID1", me}, {"PerCent1", own}, {"PlayerID2", other}, {"PerCent2", theirs}};
}

void LadderDesk::startMatch(const std::shared_ptr<Match>& m) {
  if (m->settled || m->duel) return;
  // A moment has passed since both reported 100, so presence is checked again. The inviter is
  // checked first, so he loses if both are gone.
  for (int64_t id : {m->inviter, m->invited})
    if (!world_.inGame(id)) {
      say(who(id) + ": gone before his duel started; he loses");
      return settleMatch(m, id == m->inviter ? app::battle::BLOSE : app::battle::BWIN);
    }
  auto side1 = battleSide(m->inviterSide), side2 = battleSide(m->invitedSide);
  if (!side1 || !side2 || side1->HeroIf.empty() || side2->HeroIf.empty()) return voidMatch(m, "a side has no unit");
  LadderDuel::Config config;
  config.players = {m->inviter, m->invited};
  config.speed = fixture_->battleSpeed;
  config.limitSecs = fixture_->battleLimitSecs;
  config.setup.side1 = *side1;
  config.setup.side2 = *side2;
  config.setup.params.PvpType = static_cast<int>(kLadderPvpType);
  config.setup.seeds.combat = static_cast<uint32_t>(world_.random()());
  config.setup.seeds.general = static_cast<uint32_t>(world_.random()());
  std::weak_ptr<Match> wm = m;
  // The Match owns the duel and the duel owns this callback, so a strong pointer to the Match
  // would form a cycle and neither would be freed.
  auto duel = std::make_shared<LadderDuel>(world_, std::move(config), [w = weak_from_this(), wm](int ret1) {
    auto self = w.lock();
    auto match = wm.lock();
    if (self && match) self->settleMatch(match, ret1);
  });
  if (!duel->start()) {
    voidMatch(m, "the battle refused a side");
    return;
  }
  m->duel = std::move(duel);
}

// Runs once per Match, whichever of the battle, a departure or the loading timer comes first. As
// in voidMatch, m must not be the desk's own field, which is reset here.
void LadderDesk::settleMatch(const std::shared_ptr<Match>& m, int side1Result) {
  if (m->settled) return;
  m->settled = true;
  for (int64_t id : {m->inviter, m->invited})
    if (desks_[id].match == m) desks_[id].match.reset();
  // A win or a loss only: the client turns 1 and 2 round for the invited
  // player and would read any other code as a loss for both.
  const bool inviterWon = app::battle::isWin(side1Result);
  json chall, beChall;
  std::string why;
  const int64_t now = world_.clock().nowSecs();
  const bool kept = world_.change(
      [&] {
        PlayerRecord* a = world_.player(m->inviter);
        PlayerRecord* b = world_.player(m->invited);
        if (!a || !b) throw std::runtime_error("a player of the duel is gone from the world");
        LadderView va(*fixture_, *a, &world_), vb(*fixture_, *b, &world_);
        // Both records are taken before either duel is noted, so each player's entry shows the
        // opponent as he was before this result.
        const json aBefore = va.ownRecord(), bBefore = vb.ownRecord();
        va.recordDuelWith(bBefore, m->invited, true, inviterWon, now);
        vb.recordDuelWith(aBefore, m->inviter, false, !inviterWon, now);
        chall = va.ownRecord();
        beChall = vb.ownRecord();
      },
      why);
  if (!kept) {
    say("the duel of " + who(m->inviter) + " and " + who(m->invited) + ": the result was not kept: " + why);
    return;
  }
  say(who(m->inviter) + (inviterWon ? " won" : " lost") + " his duel against " + who(m->invited));
  const auto id = world_.messages().idOf("msgid_P_LDBTOVER_NTF");
  if (!id) return;
  // One body serves both players, because the result and the order of the two records are the
  // inviter's view for each.
  const std::string body = dumpBody({{"ErrCode", 0},
                                     {"BTRlt", inviterWon ? app::battle::BWIN : app::battle::BLOSE},
                                     {"ExRet", 0},
                                     {"ScoreChg", kLadderWinScore},
                                     {"ChallIf", chall},
                                     {"BeChallIf", beChall}});
  for (int64_t player : {m->inviter, m->invited}) world_.sendToPlayer(player, *id, body);
}

// The counterpart of the fixture branch in inviterStart. playerInvited is false here, which makes
// the fixture player side 1.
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

// Starts duels against fixture players only, since those fill prepared; two players start through
// progress(). The starting flag makes a repeated report harmless.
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
    // Turns the player's loss into side 1's result. If he invited, he is side 1 and it is BLOSE;
    // if the fixture player invited, side 1 has won and it is BWIN.
    duelOver(player, d.prepared->playerInvited ? app::battle::BLOSE : app::battle::BWIN);
    return;
  }
  auto mine = battleSide(d.prepared->mine), theirs = battleSide(d.prepared->theirs);
  LadderDuel::Config config;
  const bool playerIsSide1 = d.prepared->playerInvited;
  // The fixture player's place holds 0, as no client stands behind it.
  config.players = {playerIsSide1 ? player : 0, playerIsSide1 ? 0 : player};
  config.speed = fixture_->battleSpeed;
  config.limitSecs = fixture_->battleLimitSecs;
  // Clearing prepared frees the player for another duel. Nothing is recorded, and the client is
  // told with an error instead of a result.
  auto fail = [&](const std::string& why) {
    say(who(player) + ": the duel did not start: " + why);
    d.prepared.reset();
    if (overId) world_.sendToPlayer(player, *overId, dumpBody({{"ErrCode", kErrOther}}));
  };
  if (!mine || !theirs || mine->HeroIf.empty() || theirs->HeroIf.empty()) return fail("a side has no unit");
  config.setup.side1 = playerIsSide1 ? *mine : *theirs;
  config.setup.side2 = playerIsSide1 ? *theirs : *mine;
  config.setup.params.PvpType = static_cast<int>(kLadderPvpType);
  config.setup.seeds.combat = static_cast<uint32_t>(world_.random()());
  config.setup.seeds.general = static_cast<uint32_t>(world_.random()());
  auto duel = std::make_shared<LadderDuel>(world_, std::move(config), [w = weak_from_this(), player](int ret1) {
    if (auto self = w.lock()) self->duelOver(player, ret1);
  });
  if (!duel->start()) return fail("the battle refused a side");
  d.duel = std::move(duel);
}

// Reached from the battle's callback, from a departure while loading and from startBattle. The
// first call clears prepared, so a later one for the same duel does nothing.
void LadderDesk::duelOver(int64_t player, int side1Result) {
  Desk& d = desks_[player];
  if (!d.prepared) return;
  // Copied because the reset on the next line destroys the original, while its peer and roles are
  // still needed below.
  const Prepared done = *d.prepared;
  d.prepared.reset();
  d.duel.reset();
  const LadderPeer* peer = fixture_->byId(done.peer);
  if (!peer) return;
  // The inviter's view, as a win or a loss only: the client turns 1 and 2
  // round for the invited player and would read any other code as a loss for both.
  const bool inviterWon = app::battle::isWin(side1Result);
  // The player won if he invited and the inviter won, or if he was invited and the inviter lost.
  // For example, false == false is a win for the invited player.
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
  if (it != desks_.end()) {
    // A Match takes precedence even while its duel is still empty, so requests sent during loading
    // are dropped with the default reason.
    const std::shared_ptr<LadderDuel>& duel = it->second.match ? it->second.match->duel : it->second.duel;
    if (duel && duel->relay(player, msgId, body, why)) return;
  }
  say(who(player) + ": a relayed battle request " + std::to_string(msgId) + " is dropped: " + why);
}

void LadderDesk::leave(int64_t player) {
  auto it = desks_.find(player);
  if (it == desks_.end()) return;
  // A copy on purpose: settleMatch and voidMatch reset the desk's pointer, and this one keeps the
  // Match alive and valid until they are done.
  if (auto m = it->second.match) {
    if (m->duel) {
      say(who(player) + " leaves his duel; he loses");
      // Nothing is settled here; the result is left to the running duel, whose callback leads to
      // settleMatch.
      m->duel->leave(player);
    } else if (m->sidesSent) {
      // Loading: nothing ran yet, the duel counts all the same.
      say(who(player) + " leaves his duel before it started; he loses");
      settleMatch(m, player == m->inviter ? app::battle::BLOSE : app::battle::BWIN);
    } else {
      voidMatch(m, who(player) + " left before the start");
    }
    return;
  }
  if (!it->second.prepared) return;
  if (it->second.duel) {
    say(who(player) + " leaves his duel; he loses");
    it->second.duel->leave(player);
    return;
  }
  // Loading: nothing ran yet, the duel counts all the same.
  say(who(player) + " leaves his duel before it started; he loses");
  // As in startBattle, the loss is given as side 1's result.
  duelOver(player, it->second.prepared->playerInvited ? app::battle::BLOSE : app::battle::BWIN);
}

void LadderDesk::entered(int64_t player, bool matching) {
  // Comes first, so a duel left from the last session is closed before the handshakes below are
  // looked at and cleared.
  leave(player);
  Desk& d = desks_[player];
  // An invitation of his to a player of the world no longer waits.
  if (d.outgoing && d.outgoing->toPlayer && !d.outgoing->accepted) {
    Desk& o = desks_[d.outgoing->peer];
    if (o.invitedBy == player) o.invitedBy.reset();
  }
  // One he was given by a player of the world is refused.
  if (d.invitedBy && d.invitedByPlayer) {
    Desk& a = desks_[*d.invitedBy];
    if (a.outgoing && a.outgoing->peer == player && !a.outgoing->accepted) {
      // Cleared before the refusal is sent. The inviter's timeout then finds no outgoing
      // invitation and does not tell him a second time.
      a.outgoing.reset();
      tellAnswer(*d.invitedBy, player, false);
    }
  }
  d.outgoing.reset();
  d.invitedBy.reset();
  // Comes last, so the new timer starts from a cleared desk. It raises matchSerial even with
  // matching off, which voids a timer from the session before.
  matchingChanged(player, matching);
}

// True from the moment a duel is agreed or prepared, not only while the battle runs; an open
// invitation does not count. Uses find, since a const method cannot add a desk.
bool LadderDesk::inDuel(int64_t player) const {
  auto it = desks_.find(player);
  return it != desks_.end() && (it->second.duel || it->second.prepared || it->second.match);
}

}  // namespace orv::devserver::world
