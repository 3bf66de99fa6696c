/*
 * Turns the parsed ladder fixture into a LadderFixture, or into one fault text. readLadderFixture
 * goes through the blocks in a fixed order and shares one Checker with its helpers; the first
 * fault sticks, and at the end either the whole fixture or none is returned. Records come first
 * because offer, peers, inviter, hallMatch and the account logs look their ids up among them, and
 * season comes before accounts because past seasons are held against the current one. Once read,
 * scriptOf and accountOf fill in defaults for peers and accounts the file doesn't name.
 */
#include "world/handlers/LadderFixture.h"

#include <cmath>
#include <set>

#include "app/props/heroprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver::world {
namespace {
namespace ladder_fixture {

using nlohmann::json;

constexpr int64_t kMinPlayerId = 10001;  // ids below are the arena's built-in band
// 2^53 - 1, the end of the range in which a double holds each whole number exactly.
constexpr int64_t kMaxPlayerId = (int64_t{1} << 53) - 1;
constexpr std::size_t kMaxNickBytes = 48;
constexpr std::size_t kMaxMessageBytes = 120;
constexpr int64_t kMaxScore = 1000000;
constexpr int64_t kMaxPower = int64_t{1} << 40;
constexpr double kMaxDelaySecs = 3600;

// Collects the first fault; every check after it is skipped.
struct Checker {
  // Empty means no fault so far, so a fault text must not be empty.
  std::string fault;
  bool ok() const { return fault.empty(); }
  // Later checks may still run, but their texts are dropped. That lets a caller make a row of
  // checks and ask ok() once, before it uses the values.
  void fail(std::string why) {
    if (fault.empty()) fault = std::move(why);
  }
  // A missing key and a wrong value give the same fault, such as "records[2].Lvl is no whole
  // number of 1 to 999". The result may be empty, so callers ask ok() before they dereference it.
  std::optional<int64_t> whole(const json& rec, const char* key, int64_t lo, int64_t hi, const std::string& what) {
    auto it = rec.find(key);
    auto v = it == rec.end() ? std::nullopt : platform::intValue(*it, lo, hi);
    if (!v) fail(what + "." + key + " is no whole number of " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
  }
  std::optional<double> seconds(const json& rec, const char* key, const std::string& what) {
    auto it = rec.find(key);
    auto v = it == rec.end() ? std::nullopt : platform::numberValue(*it);
    // The finite test is needed because a NaN passes both range comparisons.
    if (!v || !std::isfinite(*v) || *v < 0 || *v > kMaxDelaySecs) {
      fail(what + "." + key + " is no number of seconds of 0 to 3600");
      return std::nullopt;
    }
    return v;
  }
  // The limit counts bytes, not characters: 48 bytes hold 16 characters of three UTF-8 bytes each.
  // `empty` tells whether "" is allowed.
  std::optional<std::string> text(const json& rec, const char* key, std::size_t maxBytes, bool empty,
                                  const std::string& what) {
    auto it = rec.find(key);
    auto v = it == rec.end() ? std::nullopt : platform::stringValue(*it);
    if (!v || v->size() > maxBytes || (!empty && v->empty())) {
      fail(what + "." + key + " is no text of " + (empty ? "0" : "1") + " to " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    return v;
  }
  // Makes a misspelt optional key a fault instead of a silent default. Missing keys are not looked
  // for here; the reader of each key does that. The name is cut to 40 bytes to keep the fault
  // short.
  void keys(const json& rec, const std::set<std::string>& known, const std::string& what) {
    for (const auto& [key, value] : rec.items()) {
      (void)value;
      if (!known.count(key)) return fail(what + " has an unknown key " + key.substr(0, 40));
    }
  }
};

// Checks without storing anything, as the hero blocks stay in the peer's record. Keys of a block
// other than the five read here pass unchecked.
void checkHeroes(Checker& c, const json& heroes, const std::string& what) {
  if (!heroes.is_array() || heroes.empty() || heroes.size() > kMaxLadderHeroes)
    return c.fail(what + ".HeroIf is no list of 1 to 5 heroes");
  std::set<int64_t> places, ids;
  for (std::size_t i = 0; i < heroes.size() && c.ok(); ++i) {
    const json& h = heroes[i];
    const std::string hw = what + ".HeroIf[" + std::to_string(i) + "]";
    if (!h.is_object()) return c.fail(hw + " is no hero block");
    for (const char* key : {"Lvl", "Color", "Star"}) c.whole(h, key, 0, 999, hw);
    auto place = c.whole(h, "FmtIdx", 1, 9, hw);
    auto id = c.whole(h, "ID", 1, 999, hw);
    if (!c.ok()) return;
    // The id is at most 999 by now, so the cast to int loses nothing.
    if (!app::props::heroprop().getProp(static_cast<int>(*id)))
      return c.fail(hw + ".ID is no hero of the client's table");
    // insert reports false for a value already in the set, which catches two heroes on one place,
    // and below it one hero listed twice.
    if (!places.insert(*place).second) return c.fail(hw + ".FmtIdx is taken");
    if (!ids.insert(*id).second) return c.fail(hw + ".ID stands twice");
  }
}

// The caller keeps the json itself, so these checks are what LadderPeer's accessors rely on later
// when they read Score, State and Ranked.
void checkRecord(Checker& c, const json& r, const std::string& what) {
  if (!r.is_object()) return c.fail(what + " is no record");
  c.keys(r, {"PlayerID", "Nickname", "MID", "Lvl", "Score", "Rank", "DefPower", "State", "Ranked", "HeroIf"}, what);
  c.whole(r, "PlayerID", kMinPlayerId, kMaxPlayerId, what);
  c.text(r, "Nickname", kMaxNickBytes, false, what);
  c.whole(r, "MID", 1, 999, what);
  c.whole(r, "Lvl", 1, 999, what);
  c.whole(r, "Score", 0, kMaxScore, what);
  c.whole(r, "Rank", 0, 99999, what);
  c.whole(r, "DefPower", 0, kMaxPower, what);
  c.whole(r, "State", 0, 3, what);
  // Ranked may be left out and then counts as true. contains comes first because operator[] on a
  // const json must not be given a missing key; HeroIf below is tested for the same reason.
  if (r.contains("Ranked") && !r["Ranked"].is_boolean()) c.fail(what + ".Ranked is no true or false");
  if (!c.ok()) return;
  if (!r.contains("HeroIf")) return c.fail(what + ".HeroIf is no list of 1 to 5 heroes");
  checkHeroes(c, r["HeroIf"], what);
}

// withId merely allows the PlayerID key; its value is checked by the caller, which knows the
// records.
std::optional<PeerScript> readScript(Checker& c, const json& s, const std::string& what, bool withId) {
  if (!s.is_object()) {
    c.fail(what + " is no record");
    return std::nullopt;
  }
  if (withId) c.keys(s, {"PlayerID", "Answer", "AfterSecs"}, what);
  else c.keys(s, {"Answer", "AfterSecs"}, what);
  static const std::map<std::string, PeerAnswer> kAnswers{{"accept", PeerAnswer::Accept},
                                                          {"refuse", PeerAnswer::Refuse},
                                                          {"silent", PeerAnswer::Silent},
                                                          {"truce", PeerAnswer::Truce},
                                                          {"busy", PeerAnswer::Busy}};
  auto answer = c.text(s, "Answer", 16, false, what);
  if (!c.ok()) return std::nullopt;
  auto it = kAnswers.find(*answer);
  if (it == kAnswers.end()) {
    c.fail(what + ".Answer is none of accept, refuse, silent, truce, busy");
    return std::nullopt;
  }
  PeerScript out{it->second, 0};
  // AfterSecs is required for these two answers. For silent, truce and busy it may stand in the
  // file but is not read, and the delay stays 0.
  if (out.answer == PeerAnswer::Accept || out.answer == PeerAnswer::Refuse) {
    auto after = c.seconds(s, "AfterSecs", what);
    if (!after) return std::nullopt;
    out.afterSecs = *after;
  }
  return out;
}

void readSeasons(Checker& c, const json& list, const LadderFixture& f, const std::string& what,
                 std::vector<LadderSeasonRank>& out) {
  if (!list.is_array() || list.size() > kMaxLadderSeasons)
    return c.fail(what + ".Seasons is no list of at most 200 seasons");
  // One below the lowest id allowed, so the first season passes the order test.
  int64_t last = 0;
  for (std::size_t i = 0; i < list.size() && c.ok(); ++i) {
    const std::string sw = what + ".Seasons[" + std::to_string(i) + "]";
    const json& e = list[i];
    if (!e.is_object()) return c.fail(sw + " is no record");
    c.keys(e, {"SeasonID", "LvlGroup", "Section", "Grade", "Rank", "Score"}, sw);
    auto id = c.whole(e, "SeasonID", 1, 9999, sw);
    auto group = c.whole(e, "LvlGroup", 0, 99, sw);
    auto section = c.whole(e, "Section", 0, 99, sw);
    auto grade = c.whole(e, "Grade", 0, 9, sw);
    auto rank = c.whole(e, "Rank", 0, 99999, sw);
    auto score = c.whole(e, "Score", 0, kMaxScore, sw);
    if (!c.ok()) return;
    // With current season 4, the ids 1, 2, 3 pass; 1, 3, 2 fails at the 2, and a 4 fails as not
    // yet past. Without a season block the current season is 1, so any entry at all is a fault.
    if (*id <= last || *id >= f.seasonId)
      return c.fail(sw + ".SeasonID is not after the one before and before the current season");
    last = *id;
    out.push_back({*id, *group, *section, *grade, *rank, *score});
  }
}

// f is the fixture being built and out is its own accounts map, so peers and seasonId must be
// filled before this call.
void readAccounts(Checker& c, const json& accounts, const LadderFixture& f, std::map<std::string, LadderAccount>& out) {
  if (!accounts.is_object()) return c.fail("accounts is no record of account names");
  for (const auto& [name, a] : accounts.items()) {
    const std::string what = "accounts." + name.substr(0, 40);
    if (!a.is_object()) return c.fail(what + " is no record");
    c.keys(a, {"Score", "Log", "Seasons", "Match"}, what);
    auto score = c.whole(a, "Score", 0, kMaxScore, what);
    if (a.contains("Match") && !a["Match"].is_boolean()) c.fail(what + ".Match is no true or false");
    // The values are used from here on: score is dereferenced, and value("Match") would throw on a
    // type other than boolean.
    if (!c.ok()) return;
    LadderAccount acc;
    acc.score = *score;
    acc.matching = a.value("Match", false);
    if (a.contains("Seasons")) readSeasons(c, a["Seasons"], f, what, acc.seasons);
    if (a.contains("Log")) {
      const json& log = a["Log"];
      if (!log.is_array() || log.size() > kMaxLadderSeedLog)
        return c.fail(what + ".Log is no list of at most 20 duels");
      for (std::size_t i = 0; i < log.size() && c.ok(); ++i) {
        const std::string lw = what + ".Log[" + std::to_string(i) + "]";
        const json& d = log[i];
        if (!d.is_object()) return c.fail(lw + " is no record");
        c.keys(d, {"Peer", "PlayerInvited", "Won", "PreScore", "PostScore", "SecsAgo", "ChlgMsg"}, lw);
        auto peer = c.whole(d, "Peer", kMinPlayerId, kMaxPlayerId, lw);
        auto pre = c.whole(d, "PreScore", 0, kMaxScore, lw);
        auto post = c.whole(d, "PostScore", 0, kMaxScore, lw);
        // Up to 365 days, 31536000 seconds. It is kept as an age and not turned into a point in
        // time here.
        auto ago = c.whole(d, "SecsAgo", 0, 86400 * 365, lw);
        auto message = c.text(d, "ChlgMsg", kMaxMessageBytes, true, lw);
        for (const char* key : {"PlayerInvited", "Won"})
          if (!d.contains(key) || !d[key].is_boolean()) c.fail(lw + "." + key + " is no true or false");
        if (!c.ok()) return;
        // The peer must be one of the records, so a later byId on a log entry finds its player.
        if (!f.byId(*peer)) return c.fail(lw + ".Peer is no record of the file");
        acc.log.push_back({*peer, d["PlayerInvited"].get<bool>(), d["Won"].get<bool>(), *pre, *post, *ago, *message});
      }
    }
    // After a fault in Seasons the account is still stored, but the next round returns and the
    // caller drops the whole fixture.
    out[name] = std::move(acc);
  }
}

}  // namespace ladder_fixture
}  // namespace

// at() throws when the key is missing; checkRecord has made sure of Score and State for each peer
// read from a file.
int64_t LadderPeer::score() const { return platform::intValue(record.at("Score")).value_or(0); }
int64_t LadderPeer::state() const { return platform::intValue(record.at("State")).value_or(0); }
bool LadderPeer::ranked() const { return record.value("Ranked", true); }

// The pointer leads into the peers vector and holds until that vector changes or its fixture is
// gone; null when no record has the id.
const LadderPeer* LadderFixture::byId(int64_t id) const {
  for (const LadderPeer& p : peers)
    if (p.id == id) return &p;
  return nullptr;
}

// The state outranks the script: a peer in state 2 is busy even if his script says accept. In
// state 1 his own script counts, or otherPeers when he has none.
PeerScript LadderFixture::scriptOf(const LadderPeer& peer) const {
  switch (peer.state()) {
    case 0: return {PeerAnswer::Truce, 0};
    case 2:
    case 3: return {PeerAnswer::Busy, 0};
    default: break;
  }
  auto it = scripts.find(peer.id);
  return it == scripts.end() ? otherPeers : it->second;
}

// Gives a copy, so changes to it don't reach the fixture. An unnamed account starts with
// newPlayerScore, no duels, no seasons and not matching.
LadderAccount LadderFixture::accountOf(const std::string& account) const {
  auto it = accounts.find(account);
  return it == accounts.end() ? LadderAccount{newPlayerScore, {}, {}, false} : it->second;
}

std::optional<LadderFixture> readLadderFixture(const nlohmann::json& fixture, std::string& fault) {
  using namespace ladder_fixture;
  Checker c;
  LadderFixture out;
  // The one way out, so a half-filled fixture is not handed over. Success also clears a fault text
  // left from an earlier call.
  auto done = [&]() -> std::optional<LadderFixture> {
    if (c.ok()) {
      fault.clear();
      return out;
    }
    fault = c.fault;
    return std::nullopt;
  };
  if (!fixture.is_object()) {
    c.fail("the file is no record");
    return done();
  }
  // Of these keys records and offer must be there; the others may be missing and leave the
  // struct's defaults in place.
  c.keys(fixture,
         {"records", "offer", "peers", "otherPeers", "inviter", "syncAppendSecs", "onlineCount", "sameGroupOnline",
          "battleSpeed", "battleLimitSecs", "season", "newPlayerScore", "accounts", "hallMatch", "hostStartSecs",
          "emptyLvlGroup", "answerSecs"},
         "the file");
  auto list = fixture.find("records");
  if (c.ok() && (list == fixture.end() || !list->is_array() || list->empty() || list->size() > kMaxLadderRecords))
    c.fail("records is no list of 1 to 500 records");
  std::set<int64_t> ids;
  // ok() is asked before list->size(), as list may be the end iterator after the fault above. The
  // loops further down rely on the same order.
  for (std::size_t i = 0; c.ok() && i < list->size(); ++i) {
    const std::string what = "records[" + std::to_string(i) + "]";
    const json& r = (*list)[i];
    checkRecord(c, r, what);
    if (!c.ok()) break;
    const int64_t id = platform::intValue(r["PlayerID"]).value_or(0);
    // A repeated id would leave byId finding just the first of the two.
    if (!ids.insert(id).second) c.fail(what + ".PlayerID is listed twice");
    out.peers.push_back({id, r});
  }
  if (c.ok()) {
    // The offer may be empty but not missing, and its order is kept.
    auto offer = fixture.find("offer");
    if (offer == fixture.end() || !offer->is_array() || offer->size() > 100)
      c.fail("offer is no list of at most 100 ids");
    std::set<int64_t> seen;
    for (std::size_t i = 0; c.ok() && i < offer->size(); ++i) {
      auto id = platform::intValue((*offer)[i]);
      // The order of the tests matters: the id is dereferenced once it is known to exist, and
      // noted as seen once it names a record.
      if (!id || !out.byId(*id) || !seen.insert(*id).second)
        c.fail("offer[" + std::to_string(i) + "] is no id of a record, or stands twice");
      else out.offer.push_back(*id);
    }
  }
  if (c.ok() && fixture.contains("peers")) {
    const json& peers = fixture["peers"];
    if (!peers.is_array() || peers.size() > kMaxLadderRecords) c.fail("peers is no list of at most 500 scripts");
    for (std::size_t i = 0; c.ok() && i < peers.size(); ++i) {
      const std::string what = "peers[" + std::to_string(i) + "]";
      auto script = readScript(c, peers[i], what, true);
      // PlayerID is read after the script succeeded, so past the next test both id and script hold
      // a value.
      auto id = script ? c.whole(peers[i], "PlayerID", kMinPlayerId, kMaxPlayerId, what) : std::nullopt;
      if (!c.ok()) break;
      if (!out.byId(*id)) c.fail(what + ".PlayerID is no record of the file");
      else if (!out.scripts.emplace(*id, *script).second) c.fail(what + ".PlayerID has a script already");
    }
  }
  if (c.ok() && fixture.contains("otherPeers"))
    if (auto s = readScript(c, fixture["otherPeers"], "otherPeers", false)) out.otherPeers = *s;
  // The block is optional, but once given it needs both keys. inviter stays unset without it.
  if (c.ok() && fixture.contains("inviter")) {
    const json& inv = fixture["inviter"];
    if (!inv.is_object()) c.fail("inviter is no record");
    else {
      c.keys(inv, {"PlayerID", "AfterSecs"}, "inviter");
      auto id = c.whole(inv, "PlayerID", kMinPlayerId, kMaxPlayerId, "inviter");
      auto after = c.seconds(inv, "AfterSecs", "inviter");
      if (c.ok() && !out.byId(*id)) c.fail("inviter.PlayerID is no record of the file");
      if (c.ok()) {
        out.inviter = *id;
        out.inviterAfterSecs = *after;
      }
    }
  }
  // Unlike Checker::seconds, a missing key is no fault and keeps the default, and the lower bound
  // is chosen by the call. The cast in the text prints 1 instead of 1.000000.
  auto secs = [&](const char* key, double& into, double lo) {
    if (!c.ok() || !fixture.contains(key)) return;
    auto v = platform::numberValue(fixture[key]);
    if (!v || !std::isfinite(*v) || *v < lo || *v > kMaxDelaySecs)
      c.fail(std::string(key) + " is no number of " + std::to_string(static_cast<int>(lo)) + " to 3600");
    else into = *v;
  };
  secs("syncAppendSecs", out.syncAppendSecs, 0);
  secs("battleSpeed", out.battleSpeed, 1);
  secs("battleLimitSecs", out.battleLimitSecs, 1);
  // The counterpart for whole numbers from 0: a missing key leaves the default.
  auto count = [&](const char* key, int64_t& into, int64_t hi) {
    if (!c.ok() || !fixture.contains(key)) return;
    if (auto v = c.whole(fixture, key, 0, hi, "the file")) into = *v;
  };
  count("onlineCount", out.onlineCount, 1000000);
  count("sameGroupOnline", out.sameGroupOnline, 1000000);
  count("newPlayerScore", out.newPlayerScore, kMaxScore);
  // Must stay ahead of accounts, whose past seasons are compared with the seasonId set here.
  if (c.ok() && fixture.contains("season")) {
    const json& s = fixture["season"];
    if (!s.is_object()) c.fail("season is no record");
    else {
      c.keys(s, {"SeasonID", "Days"}, "season");
      auto id = c.whole(s, "SeasonID", 1, 9999, "season");
      auto days = c.whole(s, "Days", 1, 365, "season");
      if (c.ok()) {
        out.seasonId = *id;
        out.seasonDays = *days;
      }
    }
  }
  secs("hostStartSecs", out.hostStartSecs, 0);
  secs("answerSecs", out.answerSecs, 1);
  if (c.ok() && fixture.contains("emptyLvlGroup")) {
    if (auto g = c.whole(fixture, "emptyLvlGroup", 0, 99, "the file")) out.emptyLvlGroup = *g;
  }
  if (c.ok() && fixture.contains("hallMatch")) {
    const json& m = fixture["hallMatch"];
    if (!m.is_object()) c.fail("hallMatch is no record");
    else {
      c.keys(m, {"First", "Then", "SwapSecs"}, "hallMatch");
      auto first = c.whole(m, "First", kMinPlayerId, kMaxPlayerId, "hallMatch");
      auto then = c.whole(m, "Then", kMinPlayerId, kMaxPlayerId, "hallMatch");
      auto swap = c.seconds(m, "SwapSecs", "hallMatch");
      // Both players need a record and must differ, since the second takes the first one's place.
      // ok() guards the dereferences after a failed read.
      if (c.ok() && (!out.byId(*first) || !out.byId(*then)))
        c.fail("hallMatch names a player who is no record of the file");
      else if (c.ok() && *first == *then) c.fail("hallMatch.Then is hallMatch.First");
      if (c.ok()) out.hallMatch = LadderHallMatch{*first, *then, *swap};
    }
  }
  // Read last, when peers and seasonId are final.
  if (c.ok() && fixture.contains("accounts")) readAccounts(c, fixture["accounts"], out, out.accounts);
  return done();
}

}  // namespace orv::devserver::world
