/*
 * Fights a best-of-three series through as soon as it starts, then serves the stored fights and
 * applies the outcome later. A series begins in takesStart, where the player attacks, or in
 * startPeer, where a fixture player does; both run fight, mark the standing with BSID, store the
 * series with keep and set a timer with scheduleEnd. The end is applied by finish, reached from
 * the timer or from resultAsked, whichever comes first, and the series' over flag stops the later
 * one from applying it again. The map of series and the rising id counter are the state these
 * steps share.
 */
#include "world/handlers/SeriesBattle.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/models/FmtM.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace b = orv::app::battle;

// 2^53 - 1, the largest bound below which a double still holds each whole number exactly, so an id
// survives a JSON reader that keeps numbers as doubles.
constexpr int64_t kSbMaxId = (int64_t{1} << 53) - 1;
constexpr int64_t kSbMaxBTime = int64_t{1} << 40;
constexpr double kSbBatchSecs = 1.0;
constexpr double kSbFightLimitSecs = 180;
// First line-up types of the attack teams. With three line-ups a series, peerless reads types 27
// to 29 and sky 33 to 35.
constexpr int kPeerlessAttack = 27, kSkyAttack = 33;
// What a won series pays: points and coins (peerless), sky points (sky).
constexpr int64_t kWinScore = 20, kWinCoin = 30, kSkyWinScore = 25;
// Game coins for a series fought (won or lost), and diamonds a place for a
// new best rank, as in the ranked arena.
constexpr int64_t kWonSeriesCoins = 600, kLostSeriesCoins = 200;
constexpr int64_t kBestGoldPerPlace = 5, kBestGoldMost = 5000;

int attackType(SeriesKind k) { return k == SeriesKind::Sky ? kSkyAttack : kPeerlessAttack; }

// An unknown type gives none rather than a default arena, so takesStart can leave such a request
// to the other watch.
std::optional<SeriesKind> kindOfPvp(int64_t pvpType) {
  if (pvpType == kPeerlessPvpType) return SeriesKind::Peerless;
  if (pvpType == kSkyPvpType) return SeriesKind::Sky;
  return std::nullopt;
}

// Returns a copy, and an empty array when the section is missing or misshapen, so callers can loop
// over it without checks.
json heroBlocksOf(const PlayerRecord& p) {
  const json* heroes = p.section("HeroLst");
  if (!heroes || !heroes->is_object() || !heroes->contains("HeroIf") || !(*heroes)["HeroIf"].is_array())
    return json::array();
  return (*heroes)["HeroIf"];
}

// The heroes standing in the record's grid (each place once).
json gridHeroes(const PlayerRecord& p) {
  json out = json::array();
  std::set<int64_t> places;
  for (const json& h : heroBlocksOf(p)) {
    const int64_t place = wholeAt(h, "FmtIdx");
    // Grid places run from 1 to 9; a hero outside them is not standing in the grid. When two
    // heroes claim one place, the first in the record keeps it.
    if (place < 1 || place > 9 || !places.insert(place).second) continue;
    out.push_back(h);
  }
  return out;
}


std::vector<json> fixtureSides(const SeriesPlayer& w) {
  std::vector<json> out;
  for (int k = 0; k < kSeriesLineups; ++k) out.push_back(defenceSide(w.id, w.nickname, w.selTltSkls, w.lineups[k]));
  return out;
}

// "1101": the series, then each fight (the challenger's side; 0 for one not fought).
std::string outcomeText(bool won, const std::vector<bool>& fights) {
  std::string s(1, won ? '1' : '0');
  // The text is always four characters long. A series won in two fights reads "1110", where the
  // last 0 stands for the third fight that was not needed; one lost in two reads "0000".
  for (std::size_t k = 0; k < 3; ++k) s += k < fights.size() && fights[k] ? '1' : '0';
  return s;
}

// Battle time of the fights plus one pause between neighbours, all stretched by the pace. Fights
// of 40, 50 and 30 seconds give 120 + 2 * 3 = 126, and a pace of 0.5 makes that 63.
double seriesSecs(const SeriesDesk::Series& s, double pace) {
  double t = 0;
  for (const ServerBattle& f : s.fights) t += f.btime;
  t += kSeriesGapSecs * static_cast<double>(s.fights.empty() ? 0 : s.fights.size() - 1);
  return t * pace;
}

}  // namespace

// Gives kSeriesLineups sides in line-up order, which fight relies on when it indexes them. A side
// may still hold no heroes if neither the saved line-up nor the grid has one; fight then refuses
// the series.
std::vector<json> seriesOwnSides(const PlayerRecord& p, int firstFmtType) {
  std::vector<json> out;
  for (int k = 0; k < kSeriesLineups; ++k) {
    json side{{"PlayerID", p.id()}, {"Nickname", seriesNickname(p)}, {"TltSklBag", json::array()}};
    auto saved = savedLineUp(p, firstFmtType + k);
    // An empty saved line-up counts as not saved, so the grid's heroes step in for both cases.
    side["HeroIf"] = saved && !saved->empty() ? std::move(*saved) : gridHeroes(p);
    out.push_back(std::move(side));
  }
  return out;
}

// When the file is absent or faulty the desk still exists, with fixture_ empty. view then gives
// nothing, takesStart passes the request on and startPeer refuses.
SeriesDesk::SeriesDesk(World& world) : world_(world) {
  if (const json* f = world.fixture("series")) {
    std::string fault;
    fixture_ = readSeriesFixture(*f, fault);
    if (!fixture_) say("series.json: " + fault);  // checked at start; kept for safety
  }
}

std::optional<SeriesView> SeriesDesk::view(SeriesKind kind, PlayerRecord& p) const {
  if (!fixture_) return std::nullopt;
  return SeriesView(fixture_->of(kind), kind, p, world_);
}

const SeriesDesk::Series* SeriesDesk::series(int64_t bsid) const {
  auto it = series_.find(bsid);
  return it == series_.end() ? nullptr : &it->second;
}

// Looks only at the series kept in memory. The callers that start a series also check BSID in the
// player's standing, where 0 means that none runs.
SeriesDesk::Series* SeriesDesk::running(int64_t player, SeriesKind kind) {
  for (auto& [id, s] : series_)
    if (s.player == player && s.kind == kind && !s.over) return &s;
  return nullptr;
}

// Ids only rise, so walking the map backwards meets the newest series first. Series started by a
// peer are passed over, because the result request concerns the player's own challenges.
SeriesDesk::Series* SeriesDesk::lastOf(int64_t player, SeriesKind kind) {
  for (auto it = series_.rbegin(); it != series_.rend(); ++it)
    if (it->second.player == player && it->second.kind == kind && !it->second.peerStarted) return &it->second;
  return nullptr;
}

// side1 is the challenger and side2 the defender, and both must hold at least kSeriesLineups
// entries, since they are indexed unchecked. On failure the series may already hold some fights
// without an outcome, so the caller must drop it, as both callers do.
bool SeriesDesk::fight(Series& s, const std::vector<json>& side1, const std::vector<json>& side2, std::string& why) {
  const app::Formations builder;
  int wins = 0, losses = 0;
  std::vector<bool> results;
  // Stops at two wins or two losses, so a decided series has two or three fights. Line-up k of one
  // side meets line-up k of the other, and a third line-up that cannot build does no harm after a
  // 2-0.
  for (int k = 0; k < kSeriesLineups && wins < 2 && losses < 2; ++k) {
    auto one = builder.getPlayerBData(&side1[k]), two = builder.getPlayerBData(&side2[k]);
    if (!one || !two || one->HeroIf.empty() || two->HeroIf.empty()) {
      why = "line-up " + std::to_string(k + 1) + " has no unit that builds";
      return false;
    }
    b::BattleSetup setup;
    setup.side1 = std::move(*one);
    setup.side2 = std::move(*two);
    setup.params.PvpType = static_cast<int>(seriesPvpType(s.kind));
    // Fresh seeds for each fight, so the same two teams can fight differently from one fight to
    // the next.
    setup.seeds.combat = static_cast<uint32_t>(world_.random()());
    setup.seeds.general = static_cast<uint32_t>(world_.random()());
    ServerBattle f = runServerBattle(setup, kSbFightLimitSecs);
    if (!f.entered) {
      why = "the battle refused line-up " + std::to_string(k + 1);
      return false;
    }
    // A fight that reaches the limit is the challenger's loss.
    const bool won = b::isWin(f.exit.ret);
    results.push_back(won);
    (won ? wins : losses)++;
    s.fights.push_back(std::move(f));
  }
  s.challengerWon = wins >= 2;
  s.outcome = outcomeText(s.challengerWon, results);
  return true;
}

// Ids rise, so the first finished entry found is the oldest one. If all kept series are still
// running, the map grows past kSeriesKept instead. The returned reference stays valid while other
// entries come and go, but not once this series itself is dropped.
SeriesDesk::Series& SeriesDesk::keep(Series s) {
  // The oldest finished series go first; a running one is never dropped.
  while (series_.size() >= kSeriesKept) {
    auto old = std::find_if(series_.begin(), series_.end(), [](const auto& e) { return e.second.over; });
    if (old == series_.end()) break;
    series_.erase(old);
  }
  const int64_t id = s.bsid;
  return series_[id] = std::move(s);
}

// The fight number n counts from 1 and must not exceed the number of fights; it is not checked
// here, so callers test it first.
json SeriesDesk::fightAnswer(const Series& s, int64_t n, int64_t asker) const {
  const ServerBattle& f = s.fights[static_cast<std::size_t>(n - 1)];
  // Another player's series against the asker's defence, still running:
  // the client asks whether to watch it live.
  const bool live = s.peerStarted && !s.over && asker == s.player;
  return liveStartAnswer(f, s.bsid, n, live ? 0 : s.bsid);
}

// BSID decides the path: any other value than 0 asks for a fight of a stored series, while 0
// starts a new one against EnemyID. False is returned only before anything has been answered; once
// the request is known to be a series' one, the result is true even when it is refused or
// malformed.
bool SeriesDesk::takesStart(Exchange& ex) {
  const json& body = ex.body();
  auto num = [&](const char* key) -> std::optional<int64_t> {
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
  };
  const auto bsid = num("BSID"), kind = num("PvpType");
  if (!bsid || !fixture_) return false;
  if (*bsid != 0) {
    const Series* s = series(*bsid);
    if (!s) return false;
    auto idx = ex.whole("BattleIdx", 0, 99);
    if (!idx || ex.isMalformed()) return true;
    // Fight numbers count from 1, and 0 is taken as the first fight. For a series decided in two
    // fights, 0 and 1 both serve fight 1 and 3 is refused below.
    const int64_t n = *idx == 0 ? 1 : *idx;
    if (n > static_cast<int64_t>(s->fights.size())) {
      say("player " + std::to_string(ex.player().id()) + ": fight " + std::to_string(n) + " of series " +
          std::to_string(*bsid) + " asked for; it has " + std::to_string(s->fights.size()));
      ex.refuse(kInvalidParam);
      return true;
    }
    ex.reply(fightAnswer(*s, n, ex.player().id()));
    return true;
  }
  if (!kind || !kindOfPvp(*kind)) return false;
  const SeriesKind k = *kindOfPvp(*kind);
  auto enemy = ex.whole("EnemyID", 0, kSbMaxId);
  ex.optionalWhole("BattleIdx", 0, 3);
  if (!enemy || ex.isMalformed()) return true;
  PlayerRecord& p = ex.player();
  SeriesView v(fixture_->of(k), k, p, world_);
  const int64_t me = p.id(), now = ex.clock().nowSecs();
  const std::string who =
      "player " + std::to_string(me) + ": " + (k == SeriesKind::Sky ? "sky" : "peerless") + " series";
  auto refuse = [&](int code, const std::string& why) {
    say(who + " against " + std::to_string(*enemy) + " refused: " + why);
    ex.refuse(code);
  };
  if (k == SeriesKind::Sky && !fixture_->sky.joined) return refuse(kInvalidParam, "not in this season"), true;
  // These checks all come before an id is taken or a fight is run, so a refusal here costs the
  // player nothing. The memory and the standing must both show no running series.
  if (running(me, k) || v.value("BSID") != 0) return refuse(kInvalidParam, "a series is still running"), true;
  if (*enemy == me) return refuse(kChallengeMyself, "himself"), true;
  if (v.coolDown(now) > 0) return refuse(kCdNotEnough, "the cool-down runs"), true;
  if (v.value("LeftChlgN") <= 0) return refuse(kOutOfChallenges, "no challenge left"), true;
  std::optional<SeriesPlace> target;
  // Only opponents in the current offer may be challenged, whatever id the client sends.
  for (const SeriesPlace& o : v.offer())
    if (o.id == *enemy) target = o;
  if (!target) return refuse(kOutOfChallengeRange, "not offered"), true;
  Series s;
  // The id is taken before the fights run, so a series that fails to build leaves a gap in the
  // numbering. Gaps do not matter; the rising order does, as keep and lastOf depend on it.
  s.bsid = nextId_++;
  s.kind = k;
  s.player = me;
  s.opponent = *enemy;
  s.opponentName = v.nicknameOf(*target);
  std::string why;
  // Another player of the world defends with his saved defence teams.
  const std::vector<json> theirs = v.defenceSidesOf(*target);
  // The number of defence sides is tested first because fight indexes them without checking. If
  // that test fails, why is still empty and the message about missing teams is used.
  if (theirs.size() < static_cast<std::size_t>(kSeriesLineups) || !fight(s, seriesOwnSides(p, attackType(k)), theirs, why))
    return refuse(kEmbMustHaveHero, why.empty() ? "the defender has no teams" : why), true;
  // The challenge is spent only after the fights have run, so a line-up that does not build leaves
  // LeftChlgN as it was.
  v.set("LeftChlgN", v.value("LeftChlgN") - 1);
  v.set("BSID", s.bsid);
  v.set("ChalID", me);
  say(who + " " + std::to_string(s.bsid) + " against " + std::to_string(*enemy) + ": " +
      std::to_string(s.fights.size()) + " fights, " + s.outcome);
  // From here on s has been moved from, so the answer and the timer must use kept.
  Series& kept = keep(std::move(s));
  json answer = fightAnswer(kept, 1, me);
  answer["EnemyID"] = *enemy;
  answer["MaxBattleNum"] = kept.fights.size();
  ex.reply(std::move(answer));
  scheduleEnd(kept.bsid);
  return true;
}

// Serves one second of battle time of a stored fight, starting from the client's CurBTime. An id
// the desk does not hold returns false, which leaves the request to the other watch.
bool SeriesDesk::takesBatch(Exchange& ex) {
  const json& body = ex.body();
  auto it = body.find("BSID");
  if (it == body.end() || !it->is_number_integer()) return false;
  const Series* s = series(it->get<int64_t>());
  if (!s) return false;
  auto idx = ex.whole("BattleIdx", 1, 3);
  auto cur = ex.whole("CurBTime", 0, kSbMaxBTime);
  if (!idx || !cur || ex.isMalformed()) return true;
  // The range above allows 3, but a series decided 2-0 has only two fights, so the number is
  // checked against the stored ones as well.
  if (*idx > static_cast<int64_t>(s->fights.size())) {
    ex.refuse(kInvalidParam);
    return true;
  }
  ex.reply(liveBatchAnswer(s->fights[static_cast<std::size_t>(*idx - 1)], *cur, kSbBatchSecs,
                           static_cast<int64_t>(s->fights.size())));
  return true;
}

void SeriesDesk::scheduleEnd(int64_t bsid) {
  const Series* s = series(bsid);
  if (!s) return;
  // The timer holds the desk weakly, so a waiting series does not keep it alive, and it carries
  // the id instead of a reference because the entry may be gone when it fires.
  world_.after(seriesSecs(*s, fixture_ ? fixture_->pace : 1), [w = weak_from_this(), bsid] {
    auto self = w.lock();
    if (!self) return;
    auto it = self->series_.find(bsid);
    // A result request may have ended the series before the timer fired, and keep may have dropped
    // it since.
    if (it == self->series_.end() || it->second.over) return;
    Series& s = it->second;
    std::vector<std::pair<std::string, json>> pushes;
    std::string why;
    // The record is changed first and the pushes go out only after that succeeded, so the client
    // is not told of an end that was not written.
    if (!self->world_.changePlayer(
            s.player, [&](PlayerRecord& p) { pushes = self->finish(s, p); }, why)) {
      say("series " + std::to_string(bsid) + ": its end was not written: " + why);
      return;
    }
    for (auto& [name, body] : pushes)
      if (auto id = self->world_.messages().idOf(name)) self->world_.sendToPlayer(s.player, *id, dumpBody(body));
  });
}

// Must run with the record of the player the series belongs to. The first entry of the returned
// list is the end notice, which resultAsked uses as its reply; a second call returns an empty list
// and changes nothing.
std::vector<std::pair<std::string, json>> SeriesDesk::finish(Series& s, PlayerRecord& p) {
  std::vector<std::pair<std::string, json>> out;
  if (s.over || !fixture_) return out;
  s.over = true;
  SeriesView v(fixture_->of(s.kind), s.kind, p, world_);
  const bool sky = s.kind == SeriesKind::Sky;
  const int64_t now = world_.clock().nowSecs();
  // The old rank and the opponent's place are read before anything moves, because the swap and the
  // log both need the values from before the series.
  const int64_t before = v.value("Rank");
  const auto opp = v.place(s.opponent);
  // The player's side: he attacks in his own series and defends in a peer's.
  const bool playerWon = s.peerStarted ? !s.challengerWon : s.challengerWon;
  // The places swap when the challenger from below wins; the loser's streak ends.
  if (opp && !s.peerStarted && playerWon && opp->rank < before) {
    v.set("Rank", opp->rank);
    v.movePlayer(s.opponent, before, 0);
  } else if (opp && s.peerStarted && !playerWon && opp->rank > before) {
    v.set("Rank", opp->rank);
    v.movePlayer(s.opponent, before, opp->curWS + 1);
  }
  // Only the player's own series touch the cool-down and can lengthen his streak. A lost defence
  // ends the streak, and a successful one leaves it as it stands.
  if (!s.peerStarted) {
    v.set("CurWS", playerWon ? v.value("CurWS") + 1 : 0);
    // The best streak is compared after CurWS has been set, so a win that makes a new record
    // counts at once.
    v.set("HTWS", std::max(v.value("HTWS"), v.value("CurWS")));
    v.set("FailUntil", playerWon ? 0 : now + kSeriesFailCD);
  } else if (!playerWon) {
    v.set("CurWS", 0);
  }
  const int64_t bestBefore = v.value("HTRank");
  // The best rank is the smallest number reached, and it is updated after the swap above. In a
  // peer's series the rank can only stay or fall, so the best does not change there.
  v.set("HTRank", std::min(bestBefore, v.value("Rank")));
  json enc = json::array(), best{{"ID", 0}, {"Param1", 0}};
  if (!s.peerStarted) {
    const int64_t coins = playerWon ? kWonSeriesCoins : kLostSeriesCoins;
    if (auto r = payReward(p, app::ERK_Coin, coins, 0)) {
      (*r)["Param1"] = coins;
      enc.push_back(std::move(*r));
    }
    if (v.value("HTRank") < bestBefore) {
      // A best rank going from 120 to 100 pays 20 * 5 = 100 diamonds. The cap of 5000 is reached
      // at a gain of 1000 places.
      const int64_t gold = std::min((bestBefore - v.value("HTRank")) * kBestGoldPerPlace, kBestGoldMost);
      if (auto r = payReward(p, app::ERK_Gold, gold, 0)) {
        (*r)["Param1"] = gold;
        best = std::move(*r);
      }
    }
  }
  // A win pays score in a peer's series too, when the defence holds, unlike the coins and diamonds
  // above.
  const int64_t up = playerWon ? (sky ? kSkyWinScore : kWinScore) : 0;
  v.set("Score", v.value("Score") + up);
  if (!sky && playerWon) v.set("Coin", v.value("Coin") + kWinCoin);
  // Clearing BSID is what lets the next series start, since takesStart and startPeer refuse while
  // it is set.
  v.set("BSID", 0);
  v.set("ChalID", 0);
  // Taken after the standing has been changed, so the log shows both sides as they are after the
  // series. An opponent no longer found gives an empty record.
  json mine = v.ownSummary(), theirs = opp ? v.summaryOf(*opp) : json::object();
  v.addLog({{"LogIf",
             {{"BSID", s.bsid},
              {"ChlgTime", now},
              {"ChlgRlt", s.outcome},
              {"PreRank", before},
              {"PostRank", v.value("Rank")},
              {"ChlgID", s.peerStarted ? s.opponent : p.id()},
              {"BeChlgID", s.peerStarted ? p.id() : s.opponent}}},
            {"ChaIf", s.peerStarted ? theirs : mine},
            {"BeChaIf", s.peerStarted ? mine : theirs}});
  // A player of the world who defended: his streak ends with a lost
  // defence and the series joins his log, in the same change.
  if (opp && !opp->who && !s.peerStarted)
    if (PlayerRecord* defender = world_.player(s.opponent)) {
      SeriesView dv(fixture_->of(s.kind), s.kind, *defender, world_);
      if (playerWon) dv.set("CurWS", 0);
      dv.addLog({{"LogIf",
                  {{"BSID", s.bsid},
                   {"ChlgTime", now},
                   {"ChlgRlt", s.outcome},
                   {"PreRank", opp->rank},
                   {"PostRank", dv.value("Rank")},
                   {"ChlgID", p.id()},
                   {"BeChlgID", s.opponent}}},
                 {"ChaIf", mine},
                 {"BeChaIf", dv.ownSummary()}});
    }
  say("series " + std::to_string(s.bsid) + " of player " + std::to_string(p.id()) + " over: " + s.outcome +
      (playerWon ? ", the player won" : ", the player lost") + ", rank " + std::to_string(before) + " -> " +
      std::to_string(v.value("Rank")));
  const int result = playerWon ? b::BWIN : b::BLOSE;
  if (s.peerStarted) {
    s.notice = {{"ErrCode", 0}, {"BTRlt", result}};
    out.emplace_back(sky ? "msgid_P_ARENABTOVER_SKY_4BC_NTF" : "msgid_P_ARENABTOVER_AL_4BC_NTF", s.notice);
  } else {
    // The price shown is that of the next purchase: with 2 bought today, it is the price of the
    // third.
    const int64_t bought = arenaBoughtToday(v.standingNotes(), now, world_.config().zoneHours);
    s.notice = {{"ErrCode", 0},
                {"BLIdx", now},
                {"BeCName", s.opponentName},
                {"BTRlt", result},
                {"ChlgRlt", s.outcome},
                {"FailCD", v.coolDown(now)},
                {"Rank", v.value("Rank")},
                {"LeftChlgN", v.value("LeftChlgN")},
                {sky ? "NxBuyScore" : "NxBuyGold", seriesBuyPrice(s.kind, bought + 1)},
                {"HTRank", v.value("HTRank")},
                {"HTWS", v.value("HTWS")},
                {"CurWS", v.value("CurWS")},
                {"BSID", s.bsid},
                {"Enc", {{"EncNum", enc.size()}, {"EncInfo", enc}}},
                {"BrkEnc", best}};
    if (sky) s.notice["UpScore"] = up;
    out.emplace_back(sky ? "msgid_P_ARENABTOVER_SKY_NTF" : "msgid_P_ARENABTOVER_AL_NTF", s.notice);
  }
  if (sky)
    out.emplace_back("msgid_P_SKYSCORE_COUNT_NTF",
                     json{{"ErrCode", 0}, {"SkyCoin", v.value("Coin")}, {"SkyScore", v.value("Score")}});
  else
    out.emplace_back("msgid_P_SCORE_COUNT_NTF",
                     json{{"ErrCode", 0}, {"AlCoin", v.value("Coin")}, {"AlScore", v.value("Score")}});
  return out;
}

// Asking for the result ends a running series at once, without waiting for its battle time. The
// timer still fires later and finds the series over.
void SeriesDesk::resultAsked(Exchange& ex, SeriesKind kind) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  Series* s = lastOf(ex.player().id(), kind);
  if (!s) {
    say("player " + std::to_string(ex.player().id()) + ": a series result asked for, with no series");
    return ex.refuse(kInvalidParam);
  }
  if (s->over) return ex.reply(s->notice);  // told again; nothing changes twice
  auto pushes = finish(*s, ex.player());
  // The end notice comes first from finish and answers the request; the score count follows as a
  // push. Moving the bodies out leaves s->notice intact, since the list holds copies, so a
  // repeated request can still be answered.
  for (std::size_t i = 0; i < pushes.size(); ++i) {
    if (i == 0) ex.reply(std::move(pushes[i].second));
    else ex.pushTo(ex.player().id(), pushes[i].first, std::move(pushes[i].second));
  }
}

// The work is done inside changePlayer, on the player's record. An empty result always means that
// no series was kept, with the reason in why.
std::optional<int64_t> SeriesDesk::startPeer(int64_t player, SeriesKind kind, std::optional<int64_t> peerId,
                                             std::string& why) {
  if (!fixture_) return why = "no series.json", std::nullopt;
  const SeriesArenaFixture& arena = fixture_->of(kind);
  if (kind == SeriesKind::Sky && !arena.joined) return why = "the player is not in the sky season", std::nullopt;
  if (running(player, kind)) return why = "a series of the player's is running", std::nullopt;
  std::optional<int64_t> bsid;
  Series s;
  auto start = [&](PlayerRecord& p) {
    SeriesView v(arena, kind, p, world_);
    if (v.value("BSID") != 0) {
      why = "a series of the player's is running";
      return;
    }
    // The peer: the one named, else the nearest below the player, else above.
    std::optional<SeriesPlace> peer;
    std::vector<SeriesPlace> fixturePlaces;
    for (const SeriesPlace& o : v.ladder())
      if (o.who) fixturePlaces.push_back(o);
    for (const SeriesPlace& o : fixturePlaces) {
      // Without a peer id the first place below the player in ladder order is taken, so this
      // relies on the ladder running from best to worst. For a player at 50 and fixture places 40,
      // 55 and 70 it picks 55; with only 10 and 40, the line after the loop picks 40.
      if (peerId ? o.id == *peerId : o.rank > v.value("Rank") && !peer) peer = o;
    }
    if (!peer && !peerId && !fixturePlaces.empty()) peer = fixturePlaces.back();
    if (!peer) {
      why = "no such opponent " + std::to_string(peerId.value_or(0));
      return;
    }
    s.bsid = nextId_++;
    s.kind = kind;
    s.player = p.id();
    s.peerStarted = true;
    s.opponent = peer->who->id;
    s.opponentName = peer->who->nickname;
    // The peer attacks and so stands as side1; the player defends with his defence line-ups, not
    // his attack ones.
    if (!fight(s, fixtureSides(*peer->who), seriesOwnSides(p, seriesDefenceType(kind)), why)) return;
    v.set("BSID", s.bsid);
    v.set("ChalID", s.opponent);
    bsid = s.bsid;
  };
  std::string error;
  if (!world_.changePlayer(player, start, error)) return why = error, std::nullopt;
  // The change can succeed without a series when start gave up early; why then already holds the
  // reason.
  if (!bsid) return std::nullopt;
  Series& kept = keep(std::move(s));
  say("series " + std::to_string(kept.bsid) + ": " + kept.opponentName + " challenges player " +
      std::to_string(player) + "'s defence: " + std::to_string(kept.fights.size()) + " fights, " + kept.outcome);
  json notice{
      {"ErrCode", 0}, {"BSID", kept.bsid}, {"ChalID", kept.opponent}, {"ChalCName", kept.opponentName}, {"BTRlt", 0}};
  const char* name = kind == SeriesKind::Sky ? "msgid_P_ARENABTSTART_SKY_4BC_NTF" : "msgid_P_ARENABTSTART_AL_4BC_NTF";
  if (auto id = world_.messages().idOf(name)) world_.sendToPlayer(player, *id, dumpBody(notice));
  // The end is timed even when no notice could be sent, because the standing's BSID has to be
  // cleared in any case.
  scheduleEnd(kept.bsid);
  return kept.bsid;
}

}  // namespace orv::devserver::world
