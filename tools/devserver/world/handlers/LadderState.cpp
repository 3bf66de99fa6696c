/*
 * Works out the free duels as one player sees them, from his "Ladder" notes laid over the fixture.
 * Reads go through kept() and fall back to the fixture's account or the peer's own values while
 * nothing is noted; changes go through notes(), which seeds the notes before handing them out for
 * editing. The board is rebuilt and sorted on each call, and the duel records take their places
 * from it. A finished duel ends in record(), which moves the score, the win streak and the log
 * together.
 */
#include "world/handlers/LadderState.h"

#include <algorithm>

#include "world/Say.h"
#include "world/Directory.h"
#include "world/World.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
namespace ladder_state {

using nlohmann::json;

// A static object, so that callers can hold a reference to "no notes" without a dangling
// temporary.
const json& nothing() {
  static const json empty = json::object();
  return empty;
}

json duelRecord(json base, int64_t power, const json& blocks, int64_t ladRank, int64_t state) {
  return {{"PlayerIf", {{"BaseIf", std::move(base)}, {"DefPower", power}, {"HeroFmt", defenceHeroFmt(blocks)}}},
          {"LadRank", ladRank},
          {"State", state}};
}

std::string idKey(int64_t id) { return std::to_string(id); }

}  // namespace ladder_state
}  // namespace

using ladder_state::nothing;
using nlohmann::json;

// Picks the highest floor the score reaches, then splits that tier's band into thirds. A negative
// score matches no floor and stays in section 1.
LadderTier ladderTierOf(int64_t score) {
  static const int64_t kFloors[] = {0, 1200, 1450, 1670, 2000};
  static const int64_t kCeils[] = {1199, 1449, 1669, 1999, 2998};  // the diamond's bands as if it ended here
  int section = 1;
  for (int i = 4; i >= 0; --i)
    if (score >= kFloors[i]) {
      section = i + 1;
      break;
    }
  const int64_t lo = kFloors[section - 1], width = kCeils[section - 1] - lo + 1;
  // For 1300: section 2, lo 1200, width 250, third = 100 * 3 / 250 = 1, so grade 2. The cap at 2
  // keeps scores beyond the last ceiling at grade 1, and the floor at 0 in the next line keeps
  // negative scores at grade 3.
  const int64_t third = std::min<int64_t>((score - lo) * 3 / width, 2);
  return {section, static_cast<int>(3 - std::max<int64_t>(third, 0))};
}

// Levels 1 to 10 give 1, 11 to 20 give 2, and 51 upwards stays at 6.
int64_t ladderLevelGroup(int64_t lvl) { return std::clamp<int64_t>((lvl + 9) / 10, 1, 6); }

const json& LadderView::kept() const {
  const json& meta = p_.meta();
  return meta.contains("Ladder") && meta["Ladder"].is_object() ? meta["Ladder"] : nothing();
}

json& LadderView::notes(int64_t now) {
  // "Score" marks the notes as seeded. The same key decides in score() and matching(), so seeding
  // must set it or the fixture's values would go on being used.
  if (kept().contains("Score")) return p_.editMeta()["Ladder"];
  json& n = p_.editMeta()["Ladder"];
  const LadderAccount start = f_.accountOf(p_.account());
  // Score and Match are set before the loop below because ownRecord() reads them back through
  // kept().
  n = {{"Score", start.score},    {"Match", start.matching ? 1 : 0}, {"WinSum", 0},
       {"TopScore", start.score}, {"CurWs", 0},          {"TopWs", 0},
       {"ScoreChg", 0},           {"FirstJoinT", now},   {"Peers", json::object()},
       {"Truce", json::array()},  {"Log", json::array()}};
  // Counts the wins at the head of the seeded log; the first loss closes the streak. Won, won,
  // lost, won gives CurWs 2 but WinSum 3.
  int64_t streak = 0;
  bool streakOpen = true;
  for (const LadderSeedDuel& d : start.log) {
    const LadderPeer* peer = f_.byId(d.peer);
    // A seeded duel with an id the fixture lacks is left out of the log, the win count and the
    // streak alike.
    if (!peer) continue;
    const json mine = ownRecord(), theirs = peerRecord(*peer);
    const bool inviterWon = d.playerInvited ? d.won : !d.won;
    n["Log"].push_back(ladderLogEntry(d.playerInvited ? mine : theirs, d.playerInvited ? theirs : mine, peer->id,
                                      inviterWon, d.preScore, d.postScore, now - d.secsAgo, d.message));
    if (d.won) n["WinSum"] = wholeAt(n, "WinSum") + 1;
    if (streakOpen && d.won) ++streak;
    else streakOpen = false;
    n["TopScore"] = std::max({wholeAt(n, "TopScore"), d.preScore, d.postScore});
  }
  n["CurWs"] = streak;
  n["TopWs"] = streak;
  return n;
}

int64_t LadderView::score() const {
  return kept().contains("Score") ? wholeAt(kept(), "Score") : f_.accountOf(p_.account()).score;
}

bool LadderView::matching() const {
  return kept().contains("Score") ? wholeAt(kept(), "Match") == 1 : f_.accountOf(p_.account()).matching;
}

// A score noted after a duel with this player wins over the fixture's own; a missing or
// non-integer entry falls back to the latter.
int64_t LadderView::peerScore(const LadderPeer& peer) const {
  const json& peers = kept().contains("Peers") ? kept()["Peers"] : nothing();
  auto it = peers.is_object() ? peers.find(ladder_state::idKey(peer.id)) : peers.end();
  return it != peers.end() && it->is_number_integer() ? it->get<int64_t>() : peer.score();
}

bool LadderView::inTruce(int64_t peerId) const {
  const json& t = kept().contains("Truce") ? kept()["Truce"] : nothing();
  return t.is_array() && std::find(t.begin(), t.end(), json(peerId)) != t.end();
}

int64_t LadderView::peerState(const LadderPeer& peer) const { return inTruce(peer.id) ? 0 : peer.state(); }

// The player himself is always on the board, whatever his score. Fixture peers need to be ranked,
// and other players of the world need a score above 0 and an id that no fixture peer holds.
std::vector<LadderView::Place> LadderView::board() const {
  std::vector<Place> out;
  out.push_back({nullptr, p_.id(), score()});
  for (const LadderPeer& peer : f_.peers)
    if (peer.ranked()) out.push_back({&peer, 0, peerScore(peer)});
  // The world's other players who came to the free duels, each at his own score.
  if (world_)
    for (const auto& [id, s] : world_->directory().all())
      if (id != p_.id() && s.duelScore > 0 && !f_.byId(id)) out.push_back({nullptr, id, s.duelScore});
  // Equal scores are ordered by the lower id, so places don't depend on the order of insertion.
  std::stable_sort(out.begin(), out.end(), [](const Place& a, const Place& b) {
    if (a.score != b.score) return a.score > b.score;
    return (a.peer ? a.peer->id : a.playerId) < (b.peer ? b.peer->id : b.playerId);
  });
  return out;
}

// Another player's record is made by a view of his own, so his notes and line-up supply it. The
// result is null json when the world yields no record for him.
json LadderView::recordOf(const Place& place) const {
  if (place.peer) return peerRecord(*place.peer);
  if (place.playerId == p_.id() || !world_) return ownRecord();
  PlayerRecord* other = world_->player(place.playerId);
  return other ? LadderView(f_, *other, world_).ownRecord() : json();
}

int64_t LadderView::ownPlace() const {
  const auto places = board();
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!places[i].peer && places[i].playerId == p_.id()) return static_cast<int64_t>(i + 1);
  return 0;
}

// Only ranked peers are on the board, so an unranked or unknown id gives 0.
int64_t LadderView::placeOf(int64_t peerId) const {
  const auto places = board();
  for (std::size_t i = 0; i < places.size(); ++i)
    if (places[i].peer && places[i].peer->id == peerId) return static_cast<int64_t>(i + 1);
  return 0;
}

json LadderView::lineUpBlocks() const { return savedLineUp(p_, kLadderLineUpType).value_or(json::array()); }

json LadderView::ownRecord() const {
  const json* pi = p_.section("PlayerIf");
  const json& info = pi && pi->is_object() ? *pi : nothing();
  const int64_t place = ownPlace();
  json base{{"PlayerID", p_.id()},
            {"MID", wholeAt(info, "MID")},
            {"Nickname", info.value("Nickname", json("")).is_string() ? info["Nickname"] : json("")},
            {"Lvl", wholeAt(info, "Lvl")},
            {"Score", score()},
            {"Rank", place}};
  // The line-up's power as the client reckons it (its heroes' shown powers
  // summed), never the record's stored figure, so that every board agrees.
  const json blocks = lineUpBlocks();
  const int64_t power = heroesPower(blocks, std::max<int64_t>(wholeAt(info, "Lvl"), 1));
  return ladder_state::duelRecord(std::move(base), power, blocks, place, matching() ? 1 : 0);
}

// Rank is the fixture's fixed figure, while LadRank is the place on the board now and shifts as
// scores move.
json LadderView::peerRecord(const LadderPeer& peer) const {
  const json& r = peer.record;
  json base{{"PlayerID", peer.id}, {"MID", r["MID"]},          {"Nickname", r["Nickname"]},
            {"Lvl", r["Lvl"]},     {"Score", peerScore(peer)}, {"Rank", r["Rank"]}};
  return ladder_state::duelRecord(std::move(base), wholeAt(r, "DefPower"), r["HeroIf"],
                                  peer.ranked() ? placeOf(peer.id) : 0, peerState(peer));
}

json LadderView::ownSide() const {
  const json* pi = p_.section("PlayerIf");
  json name = pi && pi->is_object() && pi->contains("Nickname") ? (*pi)["Nickname"] : json("");
  return {{"PlayerID", p_.id()}, {"Nickname", name}, {"TltSklBag", json::array()}, {"HeroIf", lineUpBlocks()}};
}

json LadderView::peerSide(const LadderPeer& peer) {
  return {{"PlayerID", peer.id},
          {"Nickname", peer.record["Nickname"]},
          {"TltSklBag", json::array()},
          {"HeroIf", peer.record["HeroIf"]}};
}

void LadderView::setMatching(bool on, int64_t now) { notes(now)["Match"] = on ? 1 : 0; }

// Adding an id twice leaves one entry; inTruce() then makes peerState() report 0 for that peer.
void LadderView::noteTruce(int64_t peerId, int64_t now) {
  json& t = notes(now)["Truce"];
  if (!t.is_array()) t = json::array();
  if (std::find(t.begin(), t.end(), json(peerId)) == t.end()) t.push_back(peerId);
}

void LadderView::recordDuel(const LadderPeer& peer, bool playerInvited, bool playerWon, int64_t now) {
  json& n = notes(now);
  const json mineBefore = ownRecord(), theirsBefore = peerRecord(peer);
  // The peer moves opposite to the player but stops at 0 by himself: a peer at 10 who loses drops
  // to 0 while the player still gains the full 15.
  const int64_t peerPost = std::max<int64_t>(peerScore(peer) + (playerWon ? -kLadderWinScore : kLadderWinScore), 0);
  if (!n["Peers"].is_object()) n["Peers"] = json::object();
  n["Peers"][ladder_state::idKey(peer.id)] = peerPost;
  record(mineBefore, theirsBefore, peer.id, playerInvited, playerWon, now);
}

// Leaves "Peers" alone, since that holds scores of fixture players only.
void LadderView::recordDuelWith(const json& theirsBefore, int64_t otherId, bool playerInvited, bool playerWon,
                                int64_t now) {
  notes(now);
  record(ownRecord(), theirsBefore, otherId, playerInvited, playerWon, now);
}

void LadderView::record(const json& mineBefore, const json& theirsBefore, int64_t otherId, bool playerInvited,
                        bool playerWon, int64_t now) {
  json& n = notes(now);
  const int64_t pre = score();
  const int64_t post = std::max<int64_t>(pre + (playerWon ? kLadderWinScore : -kLadderWinScore), 0);
  n["Score"] = post;
  // The change that really took place, not the nominal 15: a loss at 10 gives post 0 and ScoreChg
  // -10.
  n["ScoreChg"] = post - pre;
  n["TopScore"] = std::max(wholeAt(n, "TopScore"), post);
  if (playerWon) {
    n["WinSum"] = wholeAt(n, "WinSum") + 1;
    n["CurWs"] = wholeAt(n, "CurWs") + 1;
    n["TopWs"] = std::max(wholeAt(n, "TopWs"), wholeAt(n, "CurWs"));
  } else {
    n["CurWs"] = 0;
  }
  // Equal flags mean the inviter won: either the player invited and won, or he was invited and
  // lost.
  const bool inviterWon = playerInvited == playerWon;
  json entry = ladderLogEntry(playerInvited ? mineBefore : theirsBefore, playerInvited ? theirsBefore : mineBefore,
                              otherId, inviterWon, pre, post, now, "");
  json& log = n["Log"];
  if (!log.is_array()) log = json::array();
  // Newest goes in front, so trimming from the back drops the oldest entries.
  log.insert(log.begin(), std::move(entry));
  while (log.size() > kLadderLogKept) log.erase(log.end() - 1);
}

// at() throws on a record without PlayerIf.BaseIf, which includes the null json recordOf() may
// return.
json ladderBrief(const json& duelRecord) {
  const json& base = duelRecord.at("PlayerIf").at("BaseIf");
  return {{"PlayerID", base["PlayerID"]}, {"MID", base["MID"]}, {"Lvl", base["Lvl"]}, {"Nickname", base["Nickname"]}};
}

json ladderPeerBrief(const LadderPeer& peer) {
  const json& r = peer.record;
  return {{"PlayerID", peer.id}, {"MID", r["MID"]}, {"Lvl", r["Lvl"]}, {"Nickname", r["Nickname"]}};
}

// The result is told from the inviter's side (1 he won, 2 he lost), but the scores are the log
// owner's. An owner who was invited and won at 1200 gets ChlgRlt 2 with 1200 and 1215.
json ladderLogEntry(const json& inviter, const json& invited, int64_t otherId, bool inviterWon, int64_t preScore,
                    int64_t postScore, int64_t endTime, const std::string& message) {
  const json cha = ladderBrief(inviter), beCha = ladderBrief(invited);
  // RefPlayer must show the opponent, whichever side he was on; if the inviter's id isn't otherId,
  // the invited one is taken.
  const json& other = wholeAt(cha, "PlayerID") == otherId ? cha : beCha;
  return {{"Log",
           {{"ChlgID", cha["PlayerID"]},
            {"ChlgMsg", message},
            {"ChlgRlt", inviterWon ? 1 : 2},
            {"PreScore", preScore},
            {"PostScore", postScore},
            {"EndTime", endTime}}},
          {"ChaIf", cha},
          {"BeChaIf", beCha},
          {"LogIf", {{"PreScore", preScore}, {"PostScore", postScore}, {"EndTime", endTime}, {"ChlgMsg", message}}},
          {"RefPlayer",
           {{"PlayerIf",
             {{"PlayerID", other["PlayerID"]},
              {"Nickname", other["Nickname"]},
              {"MID", other["MID"]},
              {"Lvl", other["Lvl"]}}}}}};
}

}  // namespace orv::devserver::world
