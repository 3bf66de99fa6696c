/*
 * Turns the series.json record into a checked SeriesFixture, or into one text that names the first
 * fault and where it stands. readSeriesFixture reads the top level, readSeriesArena an arena,
 * readSeriesPlayer an opponent and readSeriesLineup a team, from the outside in. The SeriesReader
 * objects made along the way share a single fault string, so once one of them fails, the others
 * stop reading and the loops above them end. Nothing is handed out unless the whole file passes.
 */
#include "world/handlers/SeriesFixture.h"

#include <set>

#include "app/props/heroprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kSfMaxId = (int64_t{1} << 53) - 1;
constexpr int64_t kSfMaxRank = 99999;
constexpr int64_t kSfMaxAmount = int64_t{1} << 40;
constexpr std::size_t kSfMaxNickBytes = 48;
// The fault text in readSeriesLineup spells out this limit as "1 to 5", so the two must be changed
// together.
constexpr std::size_t kSfMaxHeroes = 5;
constexpr std::size_t kSfMaxTalents = 16;

// Reads one record's fields; the first fault is kept and later reads give 0.
class SeriesReader {
 public:
  // Keeps references to the record and to the fault text, so both must outlive the reader. The
  // fault is shared with other readers, and ok() therefore also turns false when one of them
  // fails.
  SeriesReader(const json& rec, std::string what, std::string& fault)
      : rec_(rec), what_(std::move(what)), fault_(fault) {}

  // A missing key, a wrong type and a value out of range all give the same fault and return 0.
  // That 0 may lie outside the range, so results may be used only after ok() has been checked.
  int64_t whole(const char* key, int64_t lo, int64_t hi) {
    if (!fault_.empty()) return 0;
    auto it = rec_.find(key);
    auto v = it == rec_.end() ? std::nullopt : platform::intValue(*it, lo, hi);
    if (!v) fail(std::string(key) + " is no whole number of " + std::to_string(lo) + " to " + std::to_string(hi));
    return v.value_or(0);
  }
  std::string text(const char* key, std::size_t maxBytes) {
    if (!fault_.empty()) return "";
    auto it = rec_.find(key);
    auto v = it == rec_.end() ? std::nullopt : platform::stringValue(*it);
    // The limit counts bytes, not characters: a nickname of 16 characters at three bytes each just
    // fills the 48.
    if (!v || v->empty() || v->size() > maxBytes)
      fail(std::string(key) + " is no text of 1 to " + std::to_string(maxBytes) + " bytes");
    return v.value_or("");
  }
  // Gives a pointer into the record itself, or null after a fault, which is why the loops over it
  // test the pointer first.
  const json* list(const char* key, std::size_t lo, std::size_t hi) {
    if (!fault_.empty()) return nullptr;
    auto it = rec_.find(key);
    if (it == rec_.end() || !it->is_array() || it->size() < lo || it->size() > hi) {
      fail(std::string(key) + " is no list of " + std::to_string(lo) + " to " + std::to_string(hi) + " entries");
      return nullptr;
    }
    return &*it;
  }
  void onlyKeys(const std::set<std::string>& keys) {
    if (!fault_.empty()) return;
    for (const auto& [key, value] : rec_.items()) {
      (void)value;
      if (!keys.count(key)) return fail("has an unknown key " + key.substr(0, 40));
    }
  }
  void fail(const std::string& why) {
    // Only the first fault is kept, as later ones may just follow from it. The path is joined with
    // a dot, as in "sky.record.Rank is no whole number", except for texts starting with "has ",
    // which read "sky.record has an unknown key".
    if (fault_.empty()) fault_ = what_ + (why.rfind("has ", 0) == 0 ? " " : ".") + why;
  }
  bool ok() const { return fault_.empty(); }
  const std::string& what() const { return what_; }

 private:
  const json& rec_;
  std::string what_;
  std::string& fault_;
};

void readSeriesLineup(const json& heroes, const std::string& what, json& out, std::string& fault) {
  if (!heroes.is_array() || heroes.empty() || heroes.size() > kSfMaxHeroes) {
    fault = what + " is no list of 1 to 5 heroes";
    return;
  }
  // Within one line-up both the grid places and the hero ids must be unique; the same hero may
  // stand in another line-up.
  std::set<int64_t> places, ids;
  for (std::size_t i = 0; i < heroes.size() && fault.empty(); ++i) {
    const std::string hw = what + "[" + std::to_string(i) + "]";
    if (!heroes[i].is_object()) {
      fault = hw + " is no hero block";
      return;
    }
    SeriesReader h(heroes[i], hw, fault);
    // These values are read only to check their range; the hero block is later copied as it
    // stands.
    for (const char* key : {"Lvl", "Color", "Star"}) h.whole(key, 0, 999);
    const int64_t place = h.whole("FmtIdx", 1, 9), id = h.whole("ID", 1, 999);
    if (!h.ok()) return;
    if (!app::props::heroprop().getProp(static_cast<int>(id))) return h.fail("ID is no hero of the client's table");
    if (!places.insert(place).second) return h.fail("FmtIdx is taken");
    if (!ids.insert(id).second) return h.fail("ID stands twice");
  }
  // A faulty hero returns before this line, so a line-up with a bad block is not copied. Keys that
  // are not checked here are carried along.
  out = heroes;
}

std::optional<SeriesPlayer> readSeriesPlayer(const json& o, const std::string& what, SeriesKind kind,
                                             std::string& fault) {
  if (!o.is_object()) {
    fault = what + " is no record";
    return std::nullopt;
  }
  SeriesReader r(o, what, fault);
  const bool sky = kind == SeriesKind::Sky;
  // The score key depends on the arena, so a peerless player with SkyScore is refused. ZoneID is
  // let through for both, because the check further down gives a clearer fault for peerless
  // players.
  r.onlyKeys({"PlayerID", "Nickname", "Lvl", "MID", "VipLvl", "Rank", "CurWS", sky ? "SkyScore" : "AlScore", "ZoneID",
              "SelTltSkls", "DefPower", "HeroFmt"});
  SeriesPlayer p;
  p.id = r.whole("PlayerID", 10001, kSfMaxId);
  p.nickname = r.text("Nickname", kSfMaxNickBytes);
  p.lvl = r.whole("Lvl", 1, 999);
  p.mid = r.whole("MID", 1, 999);
  p.vip = r.whole("VipLvl", 0, 15);
  p.rank = r.whole("Rank", 1, kSfMaxRank);
  p.curWS = r.whole("CurWS", 0, 100000);
  p.score = r.whole(sky ? "SkyScore" : "AlScore", 0, kSfMaxAmount);
  if (sky) p.zoneId = r.whole("ZoneID", 1, 99999);
  else if (o.contains("ZoneID")) r.fail("ZoneID belongs to the sky's players");
  const json* talents = r.list("SelTltSkls", 0, kSfMaxTalents);
  // The inner reader writes to the same fault, so r.ok() ends the loop after the first bad talent.
  for (std::size_t i = 0; talents && r.ok() && i < talents->size(); ++i) {
    const std::string tw = what + ".SelTltSkls[" + std::to_string(i) + "]";
    if (!(*talents)[i].is_object()) return r.fail("SelTltSkls[" + std::to_string(i) + "] is no record"), std::nullopt;
    SeriesReader t((*talents)[i], tw, fault);
    t.whole("ID", 1, 99999);
    t.whole("Lvl", 1, 999);
  }
  if (talents && r.ok()) p.selTltSkls = *talents;
  // Lower and upper bound are equal: exactly one power, and below exactly one team, for each
  // line-up. This keeps the index k within the fixed arrays.
  const json* powers = r.list("DefPower", kSeriesLineups, kSeriesLineups);
  for (int k = 0; powers && r.ok() && k < kSeriesLineups; ++k) {
    auto v = platform::intValue((*powers)[k], 0, kSfMaxAmount);
    if (!v) r.fail("DefPower[" + std::to_string(k) + "] is no power");
    p.defPower[k] = v.value_or(0);
  }
  const json* fmt = r.list("HeroFmt", kSeriesLineups, kSeriesLineups);
  for (int k = 0; fmt && r.ok() && k < kSeriesLineups; ++k)
    readSeriesLineup((*fmt)[k], what + ".HeroFmt[" + std::to_string(k) + "]", p.lineups[k], fault);
  // Fields read after a fault hold 0 or nothing, so the half-filled player is thrown away here.
  if (!r.ok()) return std::nullopt;
  return p;
}

bool readSeriesArena(const json& f, const char* name, SeriesKind kind, SeriesArenaFixture& out, std::string& fault) {
  auto it = f.find(name);
  if (it == f.end() || !it->is_object()) {
    fault = std::string(name) + " is no record";
    return false;
  }
  const bool sky = kind == SeriesKind::Sky;
  SeriesReader a(*it, name, fault);
  if (sky) a.onlyKeys({"joined", "TotalPNum", "record", "zones", "opponents"});
  else a.onlyKeys({"record", "opponents"});
  auto rec = it->find("record");
  if (a.ok() && (rec == it->end() || !rec->is_object())) a.fail("record is no record");
  // Must come before the next line, which dereferences rec; a missing record has set the fault by
  // now.
  if (!a.ok()) return false;
  SeriesReader r(*rec, std::string(name) + ".record", fault);
  r.onlyKeys(
      {"Rank", "HTRank", "HTWS", "CurWS", sky ? "SkyScore" : "AlScore", sky ? "SkyCoin" : "AlCoin", "LeftChlgN"});
  out.start.rank = r.whole("Rank", 1, kSfMaxRank);
  out.start.htRank = r.whole("HTRank", 1, kSfMaxRank);
  out.start.htws = r.whole("HTWS", 0, 100000);
  out.start.curWS = r.whole("CurWS", 0, 100000);
  out.start.score = r.whole(sky ? "SkyScore" : "AlScore", 0, kSfMaxAmount);
  out.start.coin = r.whole(sky ? "SkyCoin" : "AlCoin", 0, kSfMaxAmount);
  out.start.leftChlgN = r.whole("LeftChlgN", 0, 1000);
  // A smaller number is a better place, so the best rank may not exceed the current one: best 40
  // with rank 50 passes, best 60 with rank 50 does not.
  if (r.ok() && out.start.htRank > out.start.rank) r.fail("HTRank is a worse place than its Rank");
  // A fault found in the record above makes a.ok() false too, so the sky part is then skipped.
  if (sky && a.ok()) {
    auto joined = it->find("joined");
    if (joined == it->end() || !joined->is_boolean()) a.fail("joined is neither true nor false");
    else out.joined = joined->get<bool>();
    out.totalPlayers = a.whole("TotalPNum", 0, 1000000);
    const json* zones = a.list("zones", 1, kMaxSeriesZones);
    std::set<int64_t> zoneIds;
    for (std::size_t i = 0; zones && a.ok() && i < zones->size(); ++i) {
      const std::string zw = std::string(name) + ".zones[" + std::to_string(i) + "]";
      if (!(*zones)[i].is_object()) return a.fail("zones[" + std::to_string(i) + "] is no record"), false;
      SeriesReader z((*zones)[i], zw, fault);
      z.onlyKeys({"ZoneID", "ZoneName", "Score"});
      // Members in braces are read from left to right, so the fault reported is that of the first
      // bad field.
      SeriesZone zone{z.whole("ZoneID", 1, 99999), z.text("ZoneName", kSfMaxNickBytes),
                      z.whole("Score", 0, kSfMaxAmount)};
      if (z.ok() && !zoneIds.insert(zone.id).second) z.fail("ZoneID is listed twice");
      out.zones.push_back(std::move(zone));
    }
  }
  const json* players = a.list("opponents", 1, kMaxSeriesPlayers);
  // After this check players cannot be null, since a failed list always sets the fault.
  if (!a.ok()) return false;
  // The player's own starting rank is entered first, so that an opponent on the same place is
  // refused and no rank is held twice.
  std::set<int64_t> ids, ranks{out.start.rank};
  for (std::size_t i = 0; i < players->size(); ++i) {
    const std::string what = std::string(name) + ".opponents[" + std::to_string(i) + "]";
    auto p = readSeriesPlayer((*players)[i], what, kind, fault);
    if (!p) return false;
    if (!ids.insert(p->id).second) fault = what + ".PlayerID is listed twice";
    else if (!ranks.insert(p->rank).second) fault = what + ".Rank is held twice (or is the player's own)";
    else if (sky) {
      bool known = false;
      // Needs the zones to have been read already, which is why the opponents come last.
      for (const SeriesZone& z : out.zones) known = known || z.id == p->zoneId;
      if (!known) fault = what + ".ZoneID is none of the zones";
    }
    if (!fault.empty()) return false;
    out.players.push_back(std::move(*p));
  }
  return true;
}

}  // namespace

// The pointer leads into players, so it is valid only while that list is not changed; null means
// no such opponent.
const SeriesPlayer* SeriesArenaFixture::byId(int64_t id) const {
  for (const SeriesPlayer& p : players)
    if (p.id == id) return &p;
  return nullptr;
}

std::optional<SeriesFixture> readSeriesFixture(const json& fixture, std::string& fault) {
  // An old text left in fault would make the readers skip everything, so it is cleared first.
  fault.clear();
  if (!fixture.is_object()) {
    fault = "the file is no record";
    return std::nullopt;
  }
  SeriesFixture out;
  SeriesReader top(fixture, "series", fault);
  top.onlyKeys({"pace", "peer", "peerless", "sky"});
  if (!top.ok()) return std::nullopt;
  if (auto pace = fixture.find("pace"); pace != fixture.end()) {
    // Written as a negated comparison so that a value that is not a number at all is refused along
    // with 0 and below.
    if (!pace->is_number() || !(pace->get<double>() > 0) || pace->get<double>() > 100) {
      fault = "pace is no number above 0 and up to 100";
      return std::nullopt;
    }
    out.pace = pace->get<double>();
  }
  if (!readSeriesArena(fixture, "peerless", SeriesKind::Peerless, out.peerless, fault)) return std::nullopt;
  if (!readSeriesArena(fixture, "sky", SeriesKind::Sky, out.sky, fault)) return std::nullopt;
  // The peer is optional and is read after both arenas, because its PlayerID is looked up among
  // the opponents of the arena it names.
  if (auto peer = fixture.find("peer"); peer != fixture.end()) {
    if (!peer->is_object()) {
      fault = "peer is no record";
      return std::nullopt;
    }
    SeriesReader r(*peer, "peer", fault);
    r.onlyKeys({"AfterSecs", "PlayerID", "kind"});
    auto after = peer->find("AfterSecs");
    if (r.ok() &&
        (after == peer->end() || !after->is_number() || after->get<double>() < 0 || after->get<double>() > 86400))
      r.fail("AfterSecs is no number of 0 to 86400");
    const int64_t id = r.whole("PlayerID", 10001, kSfMaxId);
    const std::string kind = r.text("kind", 16);
    if (r.ok() && kind != "peerless" && kind != "sky") r.fail("kind is neither peerless nor sky");
    if (!r.ok()) return std::nullopt;
    // after can be dereferenced here because a missing AfterSecs has already led to the return
    // above.
    SeriesPeer p{after->get<double>(), id, kind == "sky" ? SeriesKind::Sky : SeriesKind::Peerless};
    if (!out.of(p.kind).byId(id)) {
      fault = "peer.PlayerID is none of the " + kind + " opponents";
      return std::nullopt;
    }
    out.peer = p;
  }
  return out;
}

}  // namespace orv::devserver::world
