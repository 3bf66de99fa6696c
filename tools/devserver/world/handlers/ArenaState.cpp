/*
 * Holds the arena's ladder in a record shared by the world, and each player's own figures in his
 * ArenaIf section and his Arena notes. withArena builds a ladder and a view for one request, and
 * building the view gives the player a place if he has none. A challenge runs in two halves:
 * arenaChallengeStart checks it and notes the fight, and arenaChallengeOver takes that note out,
 * judges the report, moves places, pays, logs and tells the client. Rank and win streak are stored
 * twice, in the ladder and with the player, so a change has to reach both.
 */
#include "world/handlers/ArenaState.h"

#include <algorithm>
#include <cmath>

#include "app/common/BattleOverConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"
#include "world/Directory.h"
#include "world/FixtureTexts.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Reward.h"
#include "world/handlers/TaskLines.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int kArenaWin = 1, kArenaWinEscape = 3;
constexpr int kArenaMedal = 7;  // warrior medals (TqMedal)
// Diamonds a new best rank pays for each place it gains, and at most.
constexpr int64_t kBreakGoldPerPlace = 5;
// Reached at 1000 places gained.
constexpr int64_t kBreakGoldMost = 5000;

bool arenaWon(int64_t ret) { return ret == kArenaWin || ret == kArenaWinEscape; }

// Static, so that the functions returning a const reference can hand it out when a block is
// missing.
const json& arenaNothing() {
  static const json none = json::object();
  return none;
}

// No value for a missing key, a wrong type or a number out of range alike, so callers choose their
// own fallback.
std::optional<int64_t> arenaWhole(const json& rec, const char* key, int64_t lo, int64_t hi) {
  if (!rec.is_object() || !rec.contains(key)) return std::nullopt;
  return platform::intValue(rec[key], lo, hi);
}

// Reading never creates the section; a player without one is seen as having an empty block.
const json& arenaSection(const PlayerRecord& p) {
  const json* s = p.section("ArenaIf");
  return s && s->is_object() ? *s : arenaNothing();
}


json arenaEnc(json records) {
  // Counted before the records are moved away.
  const std::size_t n = records.size();
  return {{"EncNum", n}, {"EncInfo", std::move(records)}};
}

// Halves go up: 2.5 gives 3 and 2.4 gives 2.
int64_t arenaHalfUp(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

// What the fight's statistics need of a side's heroes: {ID, Lvl, Star, Color, FmtIdx}.
json arenaStatHeroes(const json& blocks) {
  json out = json::array();
  if (!blocks.is_array()) return out;
  for (const json& h : blocks)
    out.push_back({{"ID", wholeAt(h, "ID")},
                   {"Lvl", wholeAt(h, "Lvl")},
                   {"Star", wholeAt(h, "Star")},
                   {"Color", wholeAt(h, "Color")},
                   {"FmtIdx", wholeAt(h, "FmtIdx")}});
  return out;
}

// The damage the evidence of a report counts for the unit at `place` (its
// first hits, as the client sends them); bounded so that a hostile report
// costs little and sums to a sane number.
double arenaDamageAt(const json& units, int64_t place) {
  // Caps on the units and hits looked at, so the work does not grow with the report's length.
  constexpr std::size_t kMostUnits = 64, kMostHits = 32;
  constexpr double kMostDamage = 1e12;
  double sum = 0;
  if (!units.is_array()) return 0;
  for (std::size_t u = 0; u < units.size() && u < kMostUnits; ++u) {
    const json& unit = units[u];
    // Units sharing a place are added together; one without a hit list is passed over.
    if (!unit.is_object() || wholeAt(unit, "FIdx") != place || !unit.contains("ALst") || !unit["ALst"].is_array())
      continue;
    const json& hits = unit["ALst"];
    for (std::size_t k = 0; k < hits.size() && k < kMostHits; ++k) {
      if (!hits[k].is_object() || !hits[k].contains("A") || !hits[k]["A"].is_number()) continue;
      const double a = hits[k]["A"].get<double>();
      // Negative, zero and non-finite hits add nothing: 120, -5 and 30 make 150.
      if (std::isfinite(a) && a > 0) sum += std::min(a, kMostDamage);
    }
  }
  // 64 units of 32 hits at the cap could reach about 2e15; the sum is cut once more, which also
  // keeps it well inside int64 for arenaHalfUp.
  return std::min(sum, kMostDamage);
}

// The fight's damage statistics as the record row and the statistics
// screen read them: {"role": [...], "enemy": [...]}, one item a hero.
std::string arenaDpsData(const json& fight, const std::string& bmData) {
  // Parsed without exceptions: broken text gives a value that is no object, and the heroes are
  // then listed with damage 0.
  const json evidence = json::parse(bmData, nullptr, false);
  // The heroes come from the note made at the start and only the damage from the report, so a unit
  // the report adds gets no row. The two meet where a hero's FmtIdx equals a unit's FIdx.
  auto side = [&](const char* heroesKey, const char* unitsKey) {
    json out = json::array();
    const json units = evidence.is_object() && evidence.contains(unitsKey) ? evidence[unitsKey] : json::array();
    const json heroes = fight.is_object() && fight.contains(heroesKey) ? fight[heroesKey] : json::array();
    for (const json& h : heroes)
      out.push_back({{"id", wholeAt(h, "ID")},
                     {"lvl", wholeAt(h, "Lvl")},
                     {"star", wholeAt(h, "Star")},
                     {"color", wholeAt(h, "Color")},
                     {"damage", arenaHalfUp(arenaDamageAt(units, wholeAt(h, "FmtIdx")))}});
    return out;
  };
  return json{{"role", side("Mine", "MyIf")}, {"enemy", side("Theirs", "EnemyIf")}}.dump();
}

}  // namespace

namespace {

// Names the shared record; withArena and arenaRankOf must open the same one to see one ladder.
constexpr const char* kArenaRecord = "arena";

// The fixture of the world, read once (none when the folder has no arena.json).
struct ArenaWorld {
  explicit ArenaWorld(World& world) {
    if (const json* f = world.fixture("arena")) {
      std::string fault;
      fixture = readArenaFixture(*f, fault);
      if (!fixture) say("arena.json: " + fault);  // checked at start; kept for safety
    }
  }
  std::optional<ArenaFixture> fixture;
};

// The pointer reaches into the shared ArenaWorld and is good only while that object lives. Null
// means a ladder without fixture opponents.
const ArenaFixture* arenaFixture(World& world) {
  auto w = world.shared<ArenaWorld>("arenaWorld");
  return w->fixture ? &*w->fixture : nullptr;
}

// A player the directory does not know, or knows without a name, gets the fallback name in the
// world's language.
std::string nicknameIn(World& world, int64_t id) {
  const PlayerSummary* s = world.directory().find(id);
  return s && !s->nickname.empty() ? s->nickname : fallbackNickname(world.config().language, id);
}

json talentsOf(const PlayerRecord& p) {
  const json* t = p.section("TalentIf");
  return t && t->is_object() && t->contains("TltSklBag") && (*t)["TltSklBag"].is_array() ? (*t)["TltSklBag"]
                                                                                          : json::array();
}

// The record entry of a fight, as both its sides keep it.
json arenaLogEntry(int64_t challenger, int64_t logTime, const std::string& dps, int64_t preRank, int64_t postRank,
                   int64_t result, const json& other) {
  return {{"LogIf",
           {{"ChlgID", challenger},
            {"ChlgTime", logTime},
            {"DpsData", dps},
            {"NoteType", 0},
            {"ChlgMsg", ""},
            {"PreRank", preRank},
            {"PostRank", postRank},
            {"ChlgRlt", result}}},
          {"BaseIf", other}};
}

// The newest entry goes to the front, and arenaNoteLeft relies on finding it at index 0. The
// oldest ones fall off the end, while LogIdx goes on counting and so can exceed the list's length.
void keepLog(json& notes, json entry) {
  if (!notes.contains("Log") || !notes["Log"].is_array()) notes["Log"] = json::array();
  json& log = notes["Log"];
  log.insert(log.begin(), std::move(entry));
  while (log.size() > kArenaLogKept) log.erase(log.end() - 1);
  notes["LogIdx"] = wholeAt(notes, "LogIdx") + 1;
}

// Creates the notes when they are missing or no object. Takes any record, because the defender's
// notes are written through it too.
json& arenaNotesOf(PlayerRecord& p) {
  json& meta = p.editMeta();
  if (!meta.contains("Arena") || !meta["Arena"].is_object()) meta["Arena"] = json::object();
  return meta["Arena"];
}

}  // namespace

// Keeps the record by reference and the fixture by pointer, so both must outlive the ladder.
ArenaLadder::ArenaLadder(const ArenaFixture* fixture, SharedRecord& record) : fixture_(fixture), record_(record) {}

// The stored places, or an empty block while nothing has been written. An empty block is the sign
// for places() and placeOf() to answer from the fixture.
const json& ArenaLadder::places_() const {
  const json& b = record_.body();
  return b.contains("Places") && b["Places"].is_object() ? b["Places"] : arenaNothing();
}

// The first write copies the fixture's opponents into the record. Without that step a single
// stored player would make the block non-empty, and all fixture opponents would vanish from the
// ladder. From then on the stored places rule, and an opponent added to arena.json later gets no
// place by it.
json& ArenaLadder::edit() {
  json& b = record_.edit();
  if (!b.contains("Places") || !b["Places"].is_object()) {
    // The fixture's opponents hold their places before any player came.
    json places = json::object();
    if (fixture_)
      for (const ArenaOpponent& o : fixture_->opponents)
        places[std::to_string(o.id)] = {{"Rank", o.rank}, {"CurWS", wholeAt(o.record, "CurWS")}};
    b["Places"] = std::move(places);
  }
  return b["Places"];
}

std::vector<ArenaPlace> ArenaLadder::places() const {
  std::vector<ArenaPlace> out;
  const json& stored = places_();
  if (stored.empty() && fixture_) {
    for (const ArenaOpponent& o : fixture_->opponents) out.push_back({o.id, o.rank, wholeAt(o.record, "CurWS"), &o});
  } else {
    out.reserve(stored.size());
    for (const auto& [key, place] : stored.items()) {
      // Keys are ids written as text. One that does not parse to a whole number of at least 1 is
      // skipped.
      const auto id = platform::intValue(json::parse(key, nullptr, false), 1, INT64_MAX);
      if (!id) continue;
      out.push_back({*id, std::clamp<int64_t>(wholeAt(place, "Rank"), 1, kMaxArenaRank), wholeAt(place, "CurWS"),
                     fixture_ ? fixture_->byId(*id) : nullptr});
    }
  }
  // Equal ranks can occur at the last place, which join() may give to several players. The id
  // settles them, so the order stays the same from call to call.
  std::sort(out.begin(), out.end(),
            [](const ArenaPlace& a, const ArenaPlace& b) { return a.rank != b.rank ? a.rank < b.rank : a.id < b.id; });
  return out;
}

// Follows the same rule as places(): the fixture answers only while nothing is stored. Afterwards
// an id missing from the record has no place, even if the fixture lists it.
std::optional<ArenaPlace> ArenaLadder::placeOf(int64_t id) const {
  const json& stored = places_();
  if (stored.empty()) {
    if (const ArenaOpponent* o = fixture_ ? fixture_->byId(id) : nullptr)
      return ArenaPlace{o->id, o->rank, wholeAt(o->record, "CurWS"), o};
    return std::nullopt;
  }
  auto it = stored.find(std::to_string(id));
  if (it == stored.end() || !it->is_object()) return std::nullopt;
  return ArenaPlace{id, std::clamp<int64_t>(wholeAt(*it, "Rank"), 1, kMaxArenaRank), wholeAt(*it, "CurWS"),
                    fixture_ ? fixture_->byId(id) : nullptr};
}

// A place already held wins over the wanted one, so calling this again changes nothing. With 1, 2
// and 5 taken, a wanted 3 is given, while a wanted 2 leads to 6, one after the last.
int64_t ArenaLadder::join(int64_t playerId, std::optional<int64_t> wanted) {
  if (auto held = placeOf(playerId)) return held->rank;
  int64_t last = 0;
  bool free = wanted && *wanted >= 1 && *wanted <= kMaxArenaRank;
  for (const ArenaPlace& p : places()) {
    last = std::max(last, p.rank);
    if (wanted && p.rank == *wanted) free = false;
  }
  // At kMaxArenaRank the ladder ends and later players share that place.
  const int64_t rank = free ? *wanted : std::min(last + 1, kMaxArenaRank);
  edit()[std::to_string(playerId)] = {{"Rank", rank}, {"CurWS", 0}};
  return rank;
}

// Replaces the whole entry and does not look whether the rank is held by another. Whoever moves
// one side of a swap must move the other as well.
void ArenaLadder::set(int64_t id, int64_t rank, int64_t curWS) {
  edit()[std::to_string(id)] = {{"Rank", rank}, {"CurWS", curWS}};
}

// Puts the player on the ladder at his stored rank, else at his best one, if that is free. The
// ladder decides: ArenaIf is brought into line with it, and written only when the two differ.
ArenaView::ArenaView(Exchange& ex, ArenaLadder& ladder) : ex_(ex), ladder_(ladder), p_(ex.player()) {
  const json& a = arenaSection(p_);
  std::optional<int64_t> wanted = arenaWhole(a, "Rank", 1, kMaxArenaRank);
  if (!wanted) wanted = arenaWhole(a, "HTRank", 1, kMaxArenaRank);
  const int64_t rank = ladder_.join(p_.id(), wanted);
  if (arenaWhole(a, "Rank", 1, kMaxArenaRank) != rank) {
    json& edit = p_.edit("ArenaIf");
    if (!edit.is_object()) edit = json::object();
    edit["Rank"] = rank;
  }
}

bool ArenaView::hasOpponents() const { return !others().empty(); }

// For reading: it creates nothing and gives an empty block when there are no notes. Use notes()
// only to write.
const json& ArenaView::kept() const {
  const json& meta = p_.meta();
  return meta.contains("Arena") && meta["Arena"].is_object() ? meta["Arena"] : arenaNothing();
}

json& ArenaView::notes() { return arenaNotesOf(p_); }

// The constructor has joined the player, so the fallback is for a place that has gone missing
// since.
int64_t ArenaView::rank() const {
  auto own = ladder_.placeOf(p_.id());
  return own ? own->rank : kMaxArenaRank;
}

std::optional<int64_t> ArenaView::best() const { return arenaWhole(arenaSection(p_), "HTRank", 1, kMaxArenaRank); }

int64_t ArenaView::challengesLeft() const { return arenaWhole(arenaSection(p_), "LeftChlgN", 0, 1'000'000).value_or(0); }

int64_t ArenaView::winStreak() const { return std::max<int64_t>(wholeAt(kept(), "CurWS"), 0); }

int64_t ArenaView::bestStreak() const { return std::max<int64_t>(wholeAt(kept(), "HTWS"), 0); }

int64_t ArenaView::turn() const { return std::max<int64_t>(wholeAt(kept(), "Turn"), 0); }

// Clamped at both ends: a time in the past gives 0, and a clock set back cannot make the wait
// longer than kArenaFailCD.
int64_t ArenaView::coolDown(int64_t now) const {
  return std::clamp<int64_t>(wholeAt(kept(), "FailUntil") - now, 0, kArenaFailCD);
}

std::vector<ArenaPlace> ArenaView::others() const {
  std::vector<ArenaPlace> out = ladder_.places();
  out.erase(std::remove_if(out.begin(), out.end(), [&](const ArenaPlace& p) { return p.id == p_.id(); }), out.end());
  return out;
}

// Offers at most one opponent from each third of the places above the player. It changes nothing,
// so the same offer comes back until the turn or the ladder moves; arenaChallengeStart depends on
// this to check the chosen enemy.
std::vector<ArenaPlace> ArenaView::offer() const {
  const int64_t r = rank();
  std::vector<ArenaPlace> out;
  // The first place has nobody above it and gets an empty list.
  if (r <= 1) return out;
  const int64_t above = r - 1;
  // At rank 13 there are 12 places above, cut at 0, 4, 8 and 12 into 1-4, 5-8 and 9-12. At rank 2
  // the cuts are 0, 0, 0 and 1, and only the last band can hold anyone.
  const int64_t cuts[4] = {0, above / 3, above * 2 / 3, above};
  const std::vector<ArenaPlace> all = others();
  for (int band = 0; band < 3; ++band) {
    std::vector<ArenaPlace> in;
    for (auto it = all.rbegin(); it != all.rend(); ++it)  // the nearest place first
      if (it->rank > cuts[band] && it->rank <= cuts[band + 1]) in.push_back(*it);
    // The turn picks within the band and wraps: with four places and turn 5 it is index 1, the
    // second nearest.
    if (!in.empty()) out.push_back(in[static_cast<std::size_t>(turn() % static_cast<int64_t>(in.size()))]);
  }
  return out;
}

json ArenaView::entryOf(const ArenaPlace& p) {
  if (p.id == p_.id()) return ownEntry();
  if (p.fixture) {
    // The required fields are indexed without a test because the fixture was checked when it was
    // read.
    const json& o = p.fixture->record;
    json base{{"PlayerID", p.id},        {"Nickname", o["Nickname"]},   {"Lvl", o["Lvl"]},
              {"Rank", p.rank},          {"Score", o["Score"]},         {"MStar", o["MStar"]},
              {"MID", o["MID"]},         {"VipLvl", o["VipLvl"]}};
    // The fixture's records are fixed while the ladder moves, so a better place or a longer streak
    // on the ladder takes over from them.
    return {{"PlayerIf",
             {{"BaseIf", std::move(base)}, {"DefPower", o["DefPower"]}, {"HeroFmt", defenceHeroFmt(o["HeroIf"])}}},
            {"HTRank", std::min(wholeAt(o, "HTRank"), p.rank)},
            {"HTWS", std::max(wholeAt(o, "HTWS"), p.curWS)},
            {"CurWS", p.curWS}};
  }
  // A player of the world: his figures, his defence and his own records.
  const PlayerSummary* s = ex_.world().directory().find(p.id);
  // The directory's summary and the record may each be missing. The entry is still built, with
  // level 1, no heroes and zeros where nothing is known.
  const PlayerRecord* other = ex_.other(p.id);
  const json heroes = other ? arenaDefenceOf(*other) : json::array();
  // The star shown is that of the defence hero whose id is the player's MID; it stays 0 when that
  // hero is not in the defence.
  int64_t star = 0;
  for (const json& h : heroes)
    if (s && wholeAt(h, "ID") == s->mid) star = wholeAt(h, "Star");
  const json* theirs = other ? other->section("ArenaIf") : nullptr;
  const json* notes = other && other->meta().contains("Arena") ? &other->meta()["Arena"] : nullptr;
  const int64_t lvl = s ? s->lvl : 1;
  json base{{"PlayerID", p.id},
            {"Nickname", nicknameIn(ex_.world(), p.id)},
            {"Lvl", lvl},
            {"Rank", p.rank},
            {"Score", s ? s->duelScore : 0},
            {"MStar", star},
            {"MID", s ? s->mid : 1},
            {"VipLvl", s ? s->vip : 0}};
  return {{"PlayerIf",
           {{"BaseIf", std::move(base)}, {"DefPower", s ? s->defencePower : 0}, {"HeroFmt", defenceHeroFmt(heroes)}}},
          {"HTRank", std::min(theirs ? arenaWhole(*theirs, "HTRank", 1, kMaxArenaRank).value_or(p.rank) : p.rank, p.rank)},
          {"HTWS", std::max(notes ? wholeAt(*notes, "HTWS") : 0, p.curWS)},
          {"CurWS", p.curWS}};
}

// Built from the player's own record and notes, not from the ladder's copy of his streak.
json ArenaView::ownEntry() {
  const json* info = p_.section("PlayerIf");
  const json& pi = info && info->is_object() ? *info : arenaNothing();
  const json heroes = arenaDefenceOf(p_);
  int64_t star = 0;
  for (const json& h : heroes)
    if (wholeAt(h, "ID") == wholeAt(pi, "MID")) star = wholeAt(h, "Star");
  json base{{"PlayerID", p_.id()},
            {"Nickname", pi.value("Nickname", json(""))},
            {"Lvl", wholeAt(pi, "Lvl")},
            {"Rank", rank()},
            {"Score", 0},
            {"MStar", star},
            {"MID", wholeAt(pi, "MID")},
            {"VipLvl", wholeAt(pi, "VipLvl")}};
  // Without a summary the power is worked out from the defence heroes, with the level taken as at
  // least 1.
  const PlayerSummary* own = ex_.world().directory().find(p_.id());
  return {{"PlayerIf",
           {{"BaseIf", std::move(base)},
            {"DefPower", own ? own->defencePower : heroesPower(heroes, std::max<int64_t>(wholeAt(pi, "Lvl"), 1))},
            {"HeroFmt", defenceHeroFmt(heroes)}}},
          {"HTRank", best().value_or(rank())},
          {"HTWS", bestStreak()},
          {"CurWS", winStreak()}};
}

// The opponent as the battle gets him. A player whose record cannot be had comes with no talents
// and no heroes.
json ArenaView::sideOf(const ArenaPlace& p) {
  if (p.fixture)
    return defenceSide(p.id, p.fixture->record["Nickname"], p.fixture->record.value("TltSklBag", json::array()),
                       p.fixture->record["HeroIf"]);
  const PlayerRecord* other = ex_.other(p.id);
  return defenceSide(p.id, nicknameIn(ex_.world(), p.id), other ? talentsOf(*other) : json::array(),
                     other ? arenaDefenceOf(*other) : json::array());
}

// Writes ArenaIf alone; a changed rank must also be set on the ladder, or the next view puts the
// old one back. Without a `best` the stored HTRank stays as it is, and the challenges left never
// go below 0.
void ArenaView::setStanding(int64_t rank, std::optional<int64_t> best, int64_t left) {
  json& a = p_.edit("ArenaIf");
  if (!a.is_object()) a = json::object();
  a["Rank"] = rank;
  if (best) a["HTRank"] = *best;
  a["LeftChlgN"] = std::max<int64_t>(left, 0);
}

void ArenaView::setStreaks(int64_t cur, int64_t top) {
  json& n = notes();
  n["CurWS"] = cur;
  n["HTWS"] = top;
  // The ladder's copy is what other players are shown. Its rank is read back first, because set()
  // replaces the whole entry.
  if (auto own = ladder_.placeOf(p_.id())) ladder_.set(p_.id(), own->rank, cur);
}

void ArenaView::nextTurn() { notes()["Turn"] = turn() + 1; }

void ArenaView::setFailUntil(int64_t t) { notes()["FailUntil"] = t; }

// The ladder and the view live only for the call, so `body` must not keep references to them.
void withArena(Exchange& ex, const std::function<void(ArenaView&)>& body) {
  ArenaLadder ladder(arenaFixture(ex.world()), ex.common(kArenaRecord));
  ArenaView view(ex, ladder);
  body(view);
}

// Looks a rank up without building a view, so asking about a player does not put him on the
// ladder.
std::optional<int64_t> arenaRankOf(World& world, int64_t playerId) {
  ArenaLadder ladder(arenaFixture(world), world.common(kArenaRecord));
  auto place = ladder.placeOf(playerId);
  return place ? std::optional<int64_t>(place->rank) : std::nullopt;
}

// Every refusal comes before the fight is noted, so a refused request leaves an earlier note
// alone. No challenge is used up here; that happens when the result arrives.
void arenaChallengeStart(Exchange& ex, int64_t enemyId, const json& gridSide) {
  withArena(ex, [&](ArenaView& view) {
    const int64_t me = ex.player().id();
    if (view.coolDown(ex.clock().nowSecs()) > 0) return ex.refuse(kCdNotEnough);
    if (view.challengesLeft() <= 0) return ex.refuse(kOutOfChallenges);
    if (enemyId == me) return ex.refuse(kChallengeMyself);
    // Only an opponent offered right now may be challenged. If the ladder has moved since the
    // client's list was made, the choice can be refused.
    std::optional<ArenaPlace> target;
    for (const ArenaPlace& p : view.offer())
      if (p.id == enemyId) target = p;
    if (!target) return ex.refuse(kOutOfChallengeRange);
    // The saved attack line-up, if there is one, replaces the heroes sent with the request, and
    // the rest of that side is kept. The test for an empty side comes after this and so covers
    // both sources.
    json mine = gridSide;
    if (auto attack = savedLineUp(ex.player(), app::FMT_ARENA_CHLG_INS)) mine["HeroIf"] = std::move(*attack);
    if (!mine.contains("HeroIf") || !mine["HeroIf"].is_array() || mine["HeroIf"].empty())
      return ex.refuse(kEmbMustHaveHero);
    json theirs = view.sideOf(*target);
    // What arenaChallengeOver needs later; a fight begun before and not finished is overwritten.
    view.notes()["Fight"] = {{"EnemyID", enemyId},
                             {"Rank", target->rank},
                             {"StartT", ex.clock().nowSecs()},
                             {"Mine", arenaStatHeroes(mine["HeroIf"])},
                             {"Theirs", arenaStatHeroes(theirs["HeroIf"])}};
    say("player " + std::to_string(me) + ": arena challenge against " + std::to_string(enemyId) + " at rank " +
        std::to_string(target->rank));
    // Has to stand before the reply, which moves both sides away.
    battle_check::expectSides(ex.player(), battle_check::kArena, mine, theirs);
    ex.reply({{"PvpType", kArenaPvpType}, {"MInfo", std::move(mine)}, {"EInfo", std::move(theirs)}});
  });
}

void arenaChallengeOver(Exchange& ex, int64_t ret, const std::string& bmData) {
  withArena(ex, [&](ArenaView& view) {
    PlayerRecord& p = ex.player();
    // Copied and then erased before anything is judged, so one start allows one result: a report
    // sent twice finds no fight the second time and gets the error notice.
    const json fight = view.notes().value("Fight", json());
    view.notes().erase("Fight");
    const std::optional<ArenaPlace> target =
        fight.is_object() ? view.place(wholeAt(fight, "EnemyID")) : std::optional<ArenaPlace>();
    if (!target) {
      say("player " + std::to_string(p.id()) + ": an arena result without a challenge under way");
      ex.pushTo(p.id(), "msgid_P_ARENABTOVER_NTF", {{"ErrCode", kInvalidParam}});
      return;
    }
    const int64_t now = ex.clock().nowSecs();
    const int zone = ex.world().config().zoneHours;
    // The log time names the fight's replay, so two fights never share one.
    const int64_t logTime = std::max(now, wholeAt(view.kept(), "LogT") + 1);
    view.notes()["LogT"] = logTime;
    // A report whose evidence does not show the battle handed out (the units
    // of both sides as the start made them, hits a battle can give) is
    // refused as tampered with; it counts no challenge and moves nobody.
    const std::optional<std::string> why =
        battle_check::verdict(p, battle_check::kArena, bmData, {arenaWon(ret), nullptr});
    const bool tampered = why.has_value();
    if (tampered) say("player " + std::to_string(p.id()) + ": the arena report is refused: " + *why);
    const int64_t result = tampered ? app::BLOSE_PLUG : ret;
    // The old standing is read before anything is written, as the log, the best-rank reward and
    // the chat line compare old with new.
    const int64_t before = view.rank();
    const std::optional<int64_t> oldBest = view.best();
    int64_t rank = before, cur = view.winStreak(), top = view.bestStreak();
    int64_t left = view.challengesLeft();
    std::optional<int64_t> best = oldBest;
    json records = json::array();
    std::optional<json> breakReward;
    // The defender, when he is a player of the world: his record moves with the challenger's.
    PlayerRecord* defender = target->fixture ? nullptr : ex.other(target->id);
    // The defender keeps his place unless a win from below takes it. `target` is a copy, so its
    // rank still shows the old place after the ladder changes.
    int64_t defenderAfter = target->rank;
    // A refused report skips this whole block: no challenge is used, no streak, place or cool-down
    // changes, and nothing is paid.
    if (!tampered) {
      left = std::max<int64_t>(left - 1, 0);
      if (arenaWon(ret)) {
        cur += 1;
        top = std::max(top, cur);
        // The two swap places only if the opponent stands higher: from 12 against 9, the winner
        // gets 9 and the loser 12. A win over someone who has meanwhile fallen below leaves both
        // where they are.
        if (target->rank < before) {
          rank = target->rank;
          defenderAfter = before;
        }
        // A win also ends the loser's streak on the ladder, even when no place changes hands.
        view.ladder().set(target->id, defenderAfter, 0);
        if (!best || rank < *best) {
          // Counted from the best rank so far: from 20 to 12 is 8 places and pays 40. A player
          // without a best rank counts from the place he held before this fight, so a win that
          // moves nobody records a best but pays nothing.
          const int64_t gained = best.value_or(before) - rank;
          best = rank;
          if (gained > 0) {
            const int64_t gold = std::min(gained * kBreakGoldPerPlace, kBreakGoldMost);
            if (auto r = payReward(p, app::ERK_Gold, gold, 0)) {
              (*r)["Param1"] = gold;
              breakReward = std::move(*r);
            }
          }
        }
        // Uses the rank after the swap, so a climb already pays at the new place. A tenth is
        // rounded half up: 1255 coins a day give 126. A rank without a row pays nothing.
        if (auto enc = arenaRankReward(rank)) {
          for (auto [kind, amount] :
               {std::pair{app::ERK_Coin, enc->coin / 10.0}, std::pair{kArenaMedal, enc->medal / 10.0}})
            if (auto r = payReward(p, kind, arenaHalfUp(amount), 0)) {
              (*r)["Param1"] = arenaHalfUp(amount);
              records.push_back(std::move(*r));
            }
        }
      } else {
        cur = 0;
        // Only a loss starts the cool-down; a win leaves the streak growing and no wait.
        view.setFailUntil(now + kArenaFailCD);
      }
      // The other half of the swap: set() had left the challenger at his old rank beside the
      // defender. The two calls below bring ArenaIf and the notes to the same figures.
      view.ladder().set(p.id(), rank, cur);
      view.setStanding(rank, best, left);
      view.setStreaks(cur, top);
    }
    const std::string defenderName = target->fixture ? target->fixture->record["Nickname"].get<std::string>()
                                                     : nicknameIn(ex.world(), target->id);
    // BLIdx carries logTime, the number stored as ChlgTime in the logs and sent in the chat line.
    // The three have to agree for a fight to be found again.
    json notice{{"ErrCode", 0},
                {"BTRlt", result},
                {"BLIdx", logTime},
                {"BeCName", defenderName},
                {"NxBuyGold", arenaBuyPrice(arenaBoughtToday(view.kept(), now, zone) + 1)},
                {"LeftChlgN", left},
                {"Rank", rank},
                {"HTRank", best.value_or(rank)},
                {"HTWS", top},
                {"CurWS", cur},
                {"Enc", arenaEnc(std::move(records))}};
    // Read after setFailUntil, so a loss already shows its new wait.
    if (!tampered) notice["FailCD"] = view.coolDown(now);
    if (breakReward) notice["BrkEnc"] = std::move(*breakReward);

    const std::string dps = tampered ? std::string() : arenaDpsData(fight, bmData);
    json defenderBase;
    if (target->fixture) {
      const json& o = target->fixture->record;
      defenderBase = {{"PlayerID", target->id}, {"Nickname", o["Nickname"]}, {"MID", o["MID"]}, {"Lvl", o["Lvl"]}};
    } else {
      const PlayerSummary* s = ex.world().directory().find(target->id);
      defenderBase = {{"PlayerID", target->id},
                      {"Nickname", defenderName},
                      {"MID", s ? s->mid : 1},
                      {"Lvl", s ? s->lvl : 1}};
    }
    // Kept for a refused report too, with equal ranks before and after and no statistics.
    keepLog(view.notes(), arenaLogEntry(p.id(), logTime, dps, before, rank, result, defenderBase));
    // A fixture opponent has no record of his own, so for him the ladder entry is all that
    // changes.
    if (defender && !tampered) {
      // The defender's side of the fight: his place, his streak ended by a
      // loss, and the fight in his record.
      const json* info = p.section("PlayerIf");
      const json challengerBase{{"PlayerID", p.id()},
                                {"Nickname", info ? info->value("Nickname", json("")) : json("")},
                                {"MID", wholeAt(info, "MID", 1)},
                                {"Lvl", wholeAt(info, "Lvl", 1)}};
      json& theirs = defender->edit("ArenaIf");
      if (!theirs.is_object()) theirs = json::object();
      // Written along with the ladder, so that the defender's ArenaIf does not lag behind until he
      // next opens the arena.
      theirs["Rank"] = defenderAfter;
      json& notes = arenaNotesOf(*defender);
      // The longest streak stays; only the running one ends.
      if (arenaWon(ret)) notes["CurWS"] = 0;
      // The ranks are the defender's own, but the result is the challenger's: a win code in this
      // entry means the defender lost.
      keepLog(notes, arenaLogEntry(p.id(), logTime, dps, target->rank, defenderAfter, result, challengerBase));
      if (ex.world().inGame(target->id) && arenaWon(ret) && defenderAfter != target->rank)
        say("player " + std::to_string(target->id) + " lost his arena place " + std::to_string(target->rank) +
            " to " + std::to_string(p.id()));
    }
    // Sent only when the challenger really climbed, and to all players in the game.
    if (!tampered && arenaWon(ret) && rank < before) {
      // The world hears of the place taken.
      const json* info = p.section("PlayerIf");
      const json line{
          {"ChatIf",
           {{"Num", 1},
            {"SysChatLst",
             json::array({{{"ChatType", app::luaDefine::SC_ArenaRank},
                           {"SysChat",
                            {{"WinNi", info ? info->value("Nickname", json("")) : json("")},
                             {"WinID", p.id()},
                             {"LoseNi", defenderName},
                             {"LoseID", target->id},
                             {"WinRank", rank},
                             {"BLIdx", logTime}}}}})}}}};
      for (int64_t id : ex.world().playersInGame()) ex.pushTo(id, "msgid_P_SYS_CHAT_NTF", line);
    }
    say("player " + std::to_string(p.id()) + ": arena result " + std::to_string(result) + " against " +
        std::to_string(target->id) + ", rank " + std::to_string(before) + " -> " + std::to_string(rank));
    tasks::advance(p, app::luaDefine::ETT_Arenapvp, 1);
    ex.pushTo(p.id(), "msgid_P_ARENABTOVER_NTF", std::move(notice));
  });
}

// Adds the player's message to his newest log entry and does nothing when there is none. Only this
// player's copy changes, not the one his opponent keeps.
void arenaNoteLeft(PlayerRecord& p, int64_t noteType, const std::string& msg) {
  const json& meta = p.meta();
  if (!meta.contains("Arena") || !meta["Arena"].is_object() || !meta["Arena"].contains("Log") ||
      !meta["Arena"]["Log"].is_array() || meta["Arena"]["Log"].empty())
    return;
  // The checks above use the read-only view, so editing starts only once an entry is known to
  // exist.
  json& entry = p.editMeta()["Arena"]["Log"][0];
  if (!entry.is_object() || !entry.contains("LogIf") || !entry["LogIf"].is_object()) return;
  entry["LogIf"]["NoteType"] = noteType;
  entry["LogIf"]["ChlgMsg"] = msg;
}

// Fills the challenges up to the day's number without adding to it: what is left below that number
// is not carried over, and a higher count stays. A missing count is taken as 0, while a player
// without an ArenaIf section is left alone.
void arenaPassDay(PlayerRecord& p) {
  const json* a = p.section("ArenaIf");
  if (!a || !a->is_object()) return;
  const int64_t left = arenaWhole(*a, "LeftChlgN", 0, 1'000'000).value_or(0);
  // Challenges bought and not used are kept.
  if (left < kArenaDayChallenges) p.edit("ArenaIf")["LeftChlgN"] = kArenaDayChallenges;
}

}  // namespace orv::devserver::world
