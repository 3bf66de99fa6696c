/*
 * Gives one player's view of a ladder that all players of the world share, and builds the client's
 * JSON from it. Reads go through storedPlaces() and kept(), which change nothing; writes go
 * through places() and notes(), which fill in the fixture's data on first use. Rank and win streak
 * come from the shared ladder, the other numbers from the player's own notes, with the fixture's
 * starting record behind both. Constructing a view puts the player on the ladder, and the offer,
 * the standing and the board all start from that sorted ladder.
 */
#include "world/handlers/SeriesState.h"

#include <algorithm>
#include <string>

#include "platform/JsonFields.h"
#include "world/Directory.h"
#include "world/FixtureTexts.h"
#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/Reward.h"
#include "world/handlers/SeriesBattle.h"

namespace orv::devserver::world {

using nlohmann::json;

// Also the key of the player's notes in his meta data, so changing a name here would leave notes
// already kept unread.
const char* seriesKindName(SeriesKind kind) { return kind == SeriesKind::Sky ? "Sky" : "Peerless"; }

int64_t seriesPvpType(SeriesKind kind) { return kind == SeriesKind::Sky ? kSkyPvpType : kPeerlessPvpType; }

// n counts from 1, so callers pass the purchases already made plus one. The seventh costs 50 in
// either arena, the sixth 50 in Sky but 20 in Peerless; past the last step the price stays flat.
int64_t seriesBuyPrice(SeriesKind kind, int64_t n) {
  if (kind == SeriesKind::Sky) return n <= 5 ? 20 : n <= 10 ? 50 : n <= 15 ? 80 : 150;
  return n <= 2 ? 10 : n <= 6 ? 20 : n <= 12 ? 50 : 100;
}

std::string seriesNickname(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  if (info && info->is_object() && info->contains("Nickname") && (*info)["Nickname"].is_string())
    return (*info)["Nickname"].get<std::string>();
  return "";
}

int seriesDefenceType(SeriesKind kind) {
  constexpr int kPeerlessDefence = 30, kSkyDefence = 36;
  return kind == SeriesKind::Sky ? kSkyDefence : kPeerlessDefence;
}

SeriesView::SeriesView(const SeriesArenaFixture& fixture, SeriesKind kind, PlayerRecord& player, World& world)
    : fixture_(fixture), kind_(kind), p_(player), world_(world) {
  // The player joins the world's ladder at his first request: at the
  // fixture's starting place when nobody holds it, else below everyone.
  const json& stored = storedPlaces();
  // A player already on the ladder leaves here with nothing written. boardRows() relies on this
  // when it builds views of other players only to read them.
  if (stored.contains(std::to_string(p_.id()))) return;
  int64_t last = 0;
  bool free = true;
  // ladder() lists the fixture's players even before anything is stored, so the first player to
  // come is measured against them too. With starting place 21 taken and 40 the last place held, he
  // gets 41.
  for (const SeriesPlace& place : ladder()) {
    last = std::max(last, place.rank);
    if (place.rank == fixture_.start.rank) free = false;
  }
  // A streak already in his notes wins over the fixture's starting one.
  const json& n = kept();
  const int64_t cur = n.contains("CurWS") ? wholeAt(n, "CurWS") : fixture_.start.curWS;
  places()[std::to_string(p_.id())] = {{"Rank", free ? fixture_.start.rank : last + 1}, {"CurWS", cur}};
}

SharedRecord& SeriesView::record() const { return world_.common(kind_ == SeriesKind::Sky ? "sky" : "peerless"); }

// Never creates the ladder: an empty object means it is not seeded yet, and ladder() and place()
// then read the fixture instead.
const json& SeriesView::storedPlaces() const {
  static const json kEmpty = json::object();
  const json& b = record().body();
  return b.contains("Places") && b["Places"].is_object() ? b["Places"] : kEmpty;
}

// The first change writes all fixture players at once. As soon as one place is stored, ladder()
// and place() take ranks from the record alone, so a player left out here would vanish. Later
// edits to the fixture's ranks do not reach a seeded ladder.
json& SeriesView::places() {
  json& b = record().edit();
  if (!b.contains("Places") || !b["Places"].is_object()) {
    json seeded = json::object();
    for (const SeriesPlayer& p : fixture_.players)
      seeded[std::to_string(p.id)] = {{"Rank", p.rank}, {"CurWS", p.curWS}};
    b["Places"] = std::move(seeded);
  }
  return b["Places"];
}

const json& SeriesView::kept() const {
  static const json kEmpty = json::object();
  const json& meta = p_.meta();
  auto it = meta.find(seriesKindName(kind_));
  return it != meta.end() && it->is_object() ? *it : kEmpty;
}

// Copies the whole starting record on the first write; from then on these stored values, not the
// fixture's, answer value(). Rank is left out because the ladder holds it.
json& SeriesView::notes() {
  json& meta = p_.editMeta();
  json& n = meta[seriesKindName(kind_)];
  if (!n.is_object()) {
    const SeriesStart& s = fixture_.start;
    n = {{"HTRank", s.htRank}, {"HTWS", s.htws},           {"CurWS", s.curWS}, {"Coin", s.coin},
         {"Score", s.score},   {"LeftChlgN", s.leftChlgN}, {"Log", json::array()}};
  }
  return n;
}

// Looks in the ladder (Rank and CurWS only), then the notes, then the fixture's start. Before any
// write LeftChlgN is thus the fixture's number, while keys the fixture lacks, such as Turn or
// FailUntil, give 0.
int64_t SeriesView::value(const char* key) const {
  const std::string k = key;
  if (k == "Rank" || k == "CurWS") {
    auto own = place(p_.id());
    if (own) return k == "Rank" ? own->rank : own->curWS;
  }
  const json& n = kept();
  if (n.contains(key)) return wholeAt(n, key);
  const SeriesStart& s = fixture_.start;
  if (k == "Rank") return s.rank;
  if (k == "HTRank") return s.htRank;
  if (k == "HTWS") return s.htws;
  if (k == "CurWS") return s.curWS;
  if (k == "Coin") return s.coin;
  if (k == "Score") return s.score;
  if (k == "LeftChlgN") return s.leftChlgN;
  return 0;
}

// Rank goes to the ladder only; CurWS goes to the ladder and the notes, where the constructor
// finds it if the player has no row. A new rank is not compared with other rows, so whoever held
// it has to be moved with movePlayer().
void SeriesView::set(const char* key, int64_t v) {
  const std::string k = key;
  if (k == "Rank" || k == "CurWS") {
    // Taken as a copy before the row is overwritten, so that the field not being set keeps its
    // value.
    const auto own = place(p_.id());
    json& mine = places()[std::to_string(p_.id())];
    mine = {{"Rank", k == "Rank" ? v : own ? own->rank : fixture_.start.rank},
            {"CurWS", k == "CurWS" ? v : own ? own->curWS : 0}};
    if (k == "Rank") return;
  }
  notes()[key] = v;
}

std::vector<SeriesPlace> SeriesView::ladder() const {
  std::vector<SeriesPlace> out;
  const json& stored = storedPlaces();
  if (stored.empty()) {
    for (const SeriesPlayer& p : fixture_.players) out.push_back({&p, p.id, p.rank, p.curWS});
  } else {
    out.reserve(stored.size());
    for (const auto& [key, place] : stored.items()) {
      // Parsing with exceptions off lets a key that is no number from 1 up be skipped instead of
      // throwing.
      const auto id = platform::intValue(json::parse(key, nullptr, false), 1, INT64_MAX);
      if (!id) continue;
      out.push_back({fixture_.byId(*id), *id, wholeAt(place, "Rank"), wholeAt(place, "CurWS")});
    }
  }
  // Stored keys come out in text order ("10" before "9"), so sorting is needed; the id settles
  // equal ranks and keeps the order the same on each call.
  std::sort(out.begin(), out.end(),
            [](const SeriesPlace& a, const SeriesPlace& b) { return a.rank != b.rank ? a.rank < b.rank : a.id < b.id; });
  return out;
}

std::vector<SeriesPlace> SeriesView::offer() const {
  const int64_t mine = value("Rank");
  std::vector<SeriesPlace> above, below;
  // A place equal to the player's own counts as below, so it is offered only when nobody stands
  // above him.
  for (const SeriesPlace& p : ladder())
    if (p.id != p_.id()) (p.rank < mine ? above : below).push_back(p);
  std::vector<SeriesPlace> out;
  if (above.empty()) {
    for (std::size_t i = 0; i < below.size() && out.size() < kSeriesOffered; ++i) out.push_back(below[i]);
    return out;
  }
  std::reverse(above.begin(), above.end());  // the nearest first
  const std::size_t n = above.size();
  // Each turn moves on five places and wraps round. From rank 13 with twelve above, turn 2 starts
  // at index 10 and picks ranks 2, 1, 12, 11 and 10, sorted afterwards to 1, 2, 10, 11, 12. With
  // five or fewer above, a refresh changes nothing.
  const std::size_t start = n <= kSeriesOffered ? 0 : static_cast<std::size_t>(value("Turn")) * kSeriesOffered % n;
  // The smaller of the two counts keeps the wrap from offering anyone twice.
  for (std::size_t k = 0; k < std::min(n, kSeriesOffered); ++k) out.push_back(above[(start + k) % n]);
  std::sort(out.begin(), out.end(), [](const SeriesPlace& a, const SeriesPlace& b) { return a.rank < b.rank; });
  return out;
}

// Follows the same choice of source as ladder(), without building and sorting the whole list. None
// means the player has no place.
std::optional<SeriesPlace> SeriesView::place(int64_t playerId) const {
  const json& stored = storedPlaces();
  if (stored.empty()) {
    if (const SeriesPlayer* w = fixture_.byId(playerId)) return SeriesPlace{w, w->id, w->rank, w->curWS};
    return std::nullopt;
  }
  auto it = stored.find(std::to_string(playerId));
  if (it == stored.end() || !it->is_object()) return std::nullopt;
  return SeriesPlace{fixture_.byId(playerId), playerId, wholeAt(*it, "Rank"), wholeAt(*it, "CurWS")};
}

// Replaces the whole row, so the caller passes the streak even when only the rank changes. It
// moves one side only; a swap needs the other side written as well.
void SeriesView::movePlayer(int64_t playerId, int64_t rank, int64_t curWS) {
  places()[std::to_string(playerId)] = {{"Rank", rank}, {"CurWS", curWS}};
}

std::string SeriesView::nicknameOf(const SeriesPlace& p) const {
  if (p.who) return p.who->nickname;
  const PlayerSummary* s = world_.directory().find(p.id);
  return s && !s->nickname.empty() ? s->nickname : fallbackNickname(world_.config().language, p.id);
}

json SeriesView::summaryOf(const SeriesPlace& p) const {
  if (p.who) return summaryOf(*p.who);
  if (p.id == p_.id()) return ownSummary();
  const PlayerSummary* s = world_.directory().find(p.id);
  // A player the directory does not know still gets a usable summary, with avatar and level 1.
  json out{{"PlayerID", p.id}, {"MID", s ? s->mid : 1}, {"Lvl", s ? s->lvl : 1}, {"Nickname", nicknameOf(p)}};
  if (kind_ == SeriesKind::Sky) {
    int64_t zone = 0;
    if (const PlayerRecord* r = world_.player(p.id))
      if (const json* z = r->section("ZoneID"); z && z->is_number_integer()) zone = z->get<int64_t>();
    out["ZoneID"] = zone;
  }
  return out;
}

std::vector<json> SeriesView::defenceSidesOf(const SeriesPlace& p) const {
  std::vector<json> out;
  if (p.who) {
    for (int k = 0; k < kSeriesLineups; ++k)
      out.push_back(defenceSide(p.who->id, p.who->nickname, p.who->selTltSkls, p.who->lineups[k]));
    return out;
  }
  const PlayerRecord* r = p.id == p_.id() ? &p_ : world_.player(p.id);
  // Without a record there are no sides: entryOf() then shows three empty line-ups and boardRows()
  // counts a power of 0.
  if (!r) return out;
  return seriesOwnSides(*r, seriesDefenceType(kind_));
}

json SeriesView::summaryOf(const SeriesPlayer& p) {
  json s{{"PlayerID", p.id}, {"MID", p.mid}, {"Lvl", p.lvl}, {"Nickname", p.nickname}};
  // Zone 0 means none and is left out, whereas world players in Sky carry ZoneID even when it is
  // 0.
  if (p.zoneId) s["ZoneID"] = p.zoneId;
  return s;
}

json SeriesView::ownSummary() const {
  const json* info = p_.section("PlayerIf");
  json s{{"PlayerID", p_.id()},
         {"MID", wholeAt(info, "MID")},
         {"Lvl", wholeAt(info, "Lvl")},
         {"Nickname", seriesNickname(p_)}};
  if (kind_ == SeriesKind::Sky) {
    const json* zone = p_.section("ZoneID");
    s["ZoneID"] = zone && zone->is_number_integer() ? zone->get<int64_t>() : 0;
  }
  return s;
}

json SeriesView::entryOf(const SeriesPlace& p) const {
  json fmt = json::array(), power = json::array();
  const std::vector<json> sides = p.who ? std::vector<json>{} : defenceSidesOf(p);
  const json who = summaryOf(p);
  for (int k = 0; k < kSeriesLineups; ++k) {
    // The empty last case makes this expression a temporary copy, which the reference keeps alive
    // for the pass. A missing line-up still yields an entry with Num 0, so the client gets three.
    const json& blocks = p.who ? p.who->lineups[k] : k < static_cast<int>(sides.size()) ? sides[k]["HeroIf"] : json();
    json heroes = json::array();
    for (const json& h : blocks.is_array() ? blocks : json::array())
      heroes.push_back({{"HeroID", h["ID"]},
                        {"Lvl", h["Lvl"]},
                        {"Color", h["Color"]},
                        {"Star", h["Star"]},
                        {"FmtIdx", h["FmtIdx"]}});
    // The count has to come before the list, because the move empties heroes.
    fmt.push_back({{"Num", heroes.size()}, {"HeroLst", std::move(heroes)}});
    // Fixture players bring their power from the file; for world players it is worked out from the
    // saved heroes and the level.
    power.push_back(p.who ? p.who->defPower[k] : heroesPower(blocks, wholeAt(who, "Lvl")));
  }
  const PlayerSummary* s = p.who ? nullptr : world_.directory().find(p.id);
  json base{{"PlayerID", p.id},
            {"MID", who["MID"]},
            {"Nickname", who["Nickname"]},
            {"Lvl", who["Lvl"]},
            {"Rank", p.rank},
            {"VipLvl", p.who ? p.who->vip : s ? s->vip : 0},
            {"SelTltSkls", p.who ? p.who->selTltSkls : json::array()}};
  json e{{"Rank", p.rank}, {"CurWS", p.curWS}, {"DefPower", power}, {"BaseIf", base}, {"HeroFmt", fmt}};
  if (who.contains("ZoneID") && wholeAt(who, "ZoneID") != 0) {
    e["ZoneID"] = who["ZoneID"];
    e["BaseIf"]["ZoneID"] = who["ZoneID"];
  }
  return e;
}

json SeriesView::offeredList() const {
  json list = json::array();
  for (const SeriesPlace& p : offer()) list.push_back(entryOf(p));
  return list;
}

// playerIf must already hold MID, Nickname and Lvl, which are repeated in BaseIf.
json SeriesView::rowOf(int64_t id, const json& playerIf, int64_t rank, int64_t power, int64_t score) const {
  json row{{"Rank", rank},
           {"Power", power},
           {kind_ == SeriesKind::Sky ? "SkyScore" : "AlScore", score},
           {"PlayerIf", playerIf},
           {"BaseIf",
            {{"PlayerID", id},
             {"MID", playerIf["MID"]},
             {"Nickname", playerIf["Nickname"]},
             {"Lvl", playerIf["Lvl"]},
             {"Rank", rank}}}};
  if (playerIf.contains("ZoneID")) {
    row["ZoneID"] = playerIf["ZoneID"];
    row["BaseIf"]["ZoneID"] = playerIf["ZoneID"];
  }
  return row;
}

json SeriesView::boardRows(bool byScore) const {
  struct Row {
    int64_t rank, score;
    json row;
  };
  std::vector<Row> rows;
  const json* info = p_.section("PlayerIf");
  for (const SeriesPlace& p : ladder()) {
    if (p.who) {
      const SeriesPlayer& w = *p.who;
      json pi{{"PlayerID", w.id},       {"MID", w.mid}, {"Lvl", w.lvl}, {"VipLvl", w.vip},
              {"Nickname", w.nickname}, {"UnionID", 0}, {"UnionNi", ""}};
      if (w.zoneId) pi["ZoneID"] = w.zoneId;
      rows.push_back({p.rank, w.score, rowOf(w.id, pi, p.rank, w.defPower[0] + w.defPower[1] + w.defPower[2], w.score)});
      continue;
    }
    // A player of the world: his own score, his three defence teams' power.
    json pi = summaryOf(p);
    const PlayerSummary* s = world_.directory().find(p.id);
    pi["VipLvl"] = p.id == p_.id() ? wholeAt(info, "VipLvl") : s ? s->vip : 0;
    pi["UnionID"] = 0;
    pi["UnionNi"] = "";
    int64_t power = 0;
    for (const json& side : defenceSidesOf(p)) power += heroesPower(side["HeroIf"], wholeAt(pi, "Lvl"));
    const PlayerRecord* r = p.id == p_.id() ? &p_ : world_.player(p.id);
    // A view of that player's own makes his score fall back to the fixture's start like any other
    // value. His row is on the ladder already, so the constructor writes nothing and the cast
    // record stays unchanged.
    const int64_t score = r ? SeriesView(fixture_, kind_, const_cast<PlayerRecord&>(*r), world_).value("Score") : 0;
    rows.push_back({p.rank, score, rowOf(p.id, pi, p.rank, power, score)});
  }
  // Rows arrive in ladder order and the sort is stable, so equal scores stay ordered by place.
  std::stable_sort(rows.begin(), rows.end(),
                   [byScore](const Row& a, const Row& b) { return byScore ? a.score > b.score : a.rank < b.rank; });
  json out = json::array();
  for (Row& r : rows) out.push_back(std::move(r.row));
  return out;
}

json SeriesView::standing(int64_t now, int zoneHours) const {
  const json& n = kept();
  // After two purchases today CanBuyNum is 3 and the price shown is that of the third: 20 in
  // either arena. After five, CanBuyNum is 0 but the sixth price is still sent.
  const int64_t bought = arenaBoughtToday(n, now, zoneHours);
  json s{{"Rank", value("Rank")},
         {"HTRank", value("HTRank")},
         {"HTWS", value("HTWS")},
         {"CurWS", value("CurWS")},
         {"LeftChlgN", value("LeftChlgN")},
         {"FailCD", coolDown(now)},
         {"ResetCDNum", arenaClearsToday(n, now, zoneHours)},
         {"LstResetCDT", value("LstResetCDT")},
         {"CanBuyNum", std::max<int64_t>(kSeriesDayPurchases - bought, 0)},
         {"BSID", value("BSID")},
         {"ChalID", value("ChalID")},
         {"ChlgerLst", offeredList()}};
  if (kind_ == SeriesKind::Sky) {
    s["SkyScore"] = value("Score");
    s["NxBuyScore"] = seriesBuyPrice(kind_, bought + 1);
    s["LogLst"] = log();
  } else {
    s["AlCoin"] = value("Coin");
    s["AlScore"] = value("Score");
    s["NxBuyGold"] = seriesBuyPrice(kind_, bought + 1);
    s["RefrCD"] = kSeriesRefreshCD;
  }
  return s;
}

void SeriesView::addLog(json entry) {
  json& list = notes()["Log"];
  if (!list.is_array()) list = json::array();
  // Newest first, so trimming from the end drops the oldest: a 21st entry pushes out the first one
  // written.
  list.insert(list.begin(), std::move(entry));
  while (list.size() > kSeriesLogKept) list.erase(list.end() - 1);
}

// The result refers to the stored notes themselves, so take a copy if it must outlast a later
// addLog().
const json& SeriesView::log() const {
  static const json kNone = json::array();
  const json& n = kept();
  return n.contains("Log") && n["Log"].is_array() ? n["Log"] : kNone;
}

}  // namespace orv::devserver::world
