// The development server's ranked arena against the built server (a server
// of its own for each case, whose world ladder the case's accounts join in
// turn): the open
// answer with the opponents offered from each third above the player, their
// exchange, bought challenges up to the VIP level's purchases, the cleared
// cool-down, a challenge refused in the cool-down, without challenges or
// against an opponent not offered, a won fight that swaps the places and
// pays a new best rank, a lost one that starts the cool-down, a report the
// server rejects, the challenge log and the leaderboard, the new day; and
// the fixture's faults.
#include <algorithm>
#include <functional>
#include <optional>

#include "ShippedFixture.h"
#include "HonestEvidence.h"
#include "app/common/GameplayConstants.h"
#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "world/FixtureCheck.h"
#include "world/handlers/ArenaFixture.h"
#include "app/devworld/WorldSteps.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

json shippedFile(const std::string& name) { return orv::app::devworld_test::shippedFixture(name); }

// The accounts of the file, each with the record it starts from.
enum ArenaAccount {
  kFighter = 1,   // the arena account's record: rank 40, VIP 3, 2000 diamonds
  kShared,        // the shared record: rank 120
  kBuyer,         // VIP 0 with diamonds enough
  kShortBuyer,    // VIP 0 with 15 diamonds
  kNoChallenges,  // no challenge left today
  kClearer,       // VIP 0 (one clear a day) with 100 diamonds
  kShortClearer,  // 30 diamonds
  kTamperer,
  kWinner,
  kNewDay,        // one challenge left
  kNoDefence,     // no arena defence saved
  kAccounts = kNoDefence
};

struct ArenaServer {
  orv::test::TempDir dir;
  std::unique_ptr<DevServerProcess> server;
  std::map<std::string, std::string> ready;
  std::map<std::string, orv::test::LoggedIn> logins;
  uint16_t port = 0;
};

class ArenaWorld : public ::testing::Test {
 protected:
  static void startServer() {
    shared_ = new ArenaServer;
    ArenaServer& w = *shared_;
    w.dir.write("fixtures/accounts.json", accountsFixture(kAccounts).dump(1));
    const json arenaPlayer = shippedFile("entergame.23456.json");
    const json sharedRecord = shippedFile("entergame.json");
    auto own = [&](int n, const json& base, const std::function<void(json&)>& edit) {
      json r = base;
      if (edit) edit(r);
      w.dir.write("fixtures/entergame." + accountName(n) + ".json", r.dump());
    };
    auto vipGold = [](int64_t vip, int64_t gold) {
      return [vip, gold](json& r) {
        r["PlayerIf"]["VipLvl"] = vip;
        r["PlayerIf"]["Gold"] = gold;
      };
    };
    own(kFighter, arenaPlayer, nullptr);
    own(kShared, sharedRecord, nullptr);
    own(kBuyer, arenaPlayer, vipGold(0, 2000));
    own(kShortBuyer, arenaPlayer, vipGold(0, 15));
    own(kNoChallenges, arenaPlayer, [](json& r) { r["ArenaIf"]["LeftChlgN"] = 0; });
    own(kClearer, arenaPlayer, vipGold(0, 100));
    own(kShortClearer, arenaPlayer, vipGold(3, 30));
    own(kTamperer, arenaPlayer, nullptr);
    own(kWinner, arenaPlayer, nullptr);
    own(kNewDay, arenaPlayer, [](json& r) { r["ArenaIf"]["LeftChlgN"] = 1; });
    own(kNoDefence, arenaPlayer, [](json& r) {
      json& lines = r["FmtIf"]["FmtIf"];
      for (auto it = lines.begin(); it != lines.end();)
        it = (*it)["FmtType"] == app::FMT_ARENA_DES_INS ? lines.erase(it) : it + 1;
      r["FmtIf"]["FmtNum"] = lines.size();
    });
    w.server = std::make_unique<DevServerProcess>(w.dir);
    w.ready = w.server->waitReady();
    w.port = w.server->gamePort();
    std::vector<std::pair<std::string, std::string>> list;
    for (int n = 1; n <= kAccounts; ++n) list.emplace_back(accountName(n), "pw-" + std::to_string(n));
    if (w.ready.count("ORVANE_USER_CENTER"))
      w.logins = orv::test::logInAccounts(w.ready["ORVANE_USER_CENTER"], w.ready["ORVANE_CA_FILE"], list);
  }
  void SetUp() override {
    startServer();
    ASSERT_TRUE(shared_->port != 0) << shared_->server->log();
    ASSERT_EQ(shared_->logins.size(), static_cast<size_t>(kAccounts));
  }
  void TearDown() override {
    if (HasFailure()) std::fprintf(stderr, "--- server log\n%s\n", shared_->server->log().c_str());
    delete shared_;
    shared_ = nullptr;
  }

  size_t enter(int n) {
    const size_t s = peers.open(shared_->port);
    peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(shared_->logins.at(accountName(n)), playerOf(n)));
    EXPECT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    peers.clearFrames(s);
    return s;
  }
  json ask(size_t s, const std::string& name, const json& body = {{"Ext", 0}}) {
    const int32_t ack = idOf(name) + 1;
    const size_t before = peers.framesWithId(s, ack).size();
    peers.send(s, name, body.dump());
    EXPECT_TRUE(peers.waitFor([&] { return peers.framesWithId(s, ack).size() > before; })) << name;
    auto got = peers.framesWithId(s, ack);
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  // The battle-over notice of a reported fight, with the evidence of the
  // last challenge's start unless another is given.
  json report(size_t s, int ret, const std::optional<std::string>& evidence = std::nullopt) {
    const std::string notice = "msgid_P_ARENABTOVER_NTF";
    const size_t before = peers.framesNamed(s, notice).size();
    peers.send(s, "msgid_P_PVPB_RET_REQ",
               json{{"PvpType", 2},
                    {"BRet", ret},
                    {"Star", 0},
                    {"P", json::object()},
                    {"BMData", evidence ? *evidence : devserver::world::test::honestEvidence(2, lastStart)}}
                   .dump());
    EXPECT_TRUE(peers.waitFor([&] { return peers.framesNamed(s, notice).size() > before; }));
    auto got = peers.framesNamed(s, notice);
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  json challenge(size_t s, int64_t enemy) {
    return lastStart = ask(s, "msgid_P_PVPB_REQ", {{"PvpType", 2}, {"EnemyID", enemy}});
  }
  json record(int n) {
    std::string out;
    EXPECT_EQ(shared_->server->ctl({"state", accountName(n)}, &out), 0) << out;
    auto j = json::parse(out, nullptr, false);
    return j.is_discarded() ? json() : j[std::to_string(playerOf(n))];
  }
  static std::vector<int64_t> ranksOf(const json& list) {
    std::vector<int64_t> out;
    for (const json& e : list) out.push_back(e["PlayerIf"]["BaseIf"]["Rank"].get<int64_t>());
    return out;
  }
  static int64_t idAt(const json& list, int64_t rank) {
    for (const json& e : list)
      if (e["PlayerIf"]["BaseIf"]["Rank"] == rank) return e["PlayerIf"]["BaseIf"]["PlayerID"].get<int64_t>();
    return 0;
  }

  static ArenaServer* shared_;
  orv::test::GameSessionPeers peers;
  json lastStart;  // the last challenge's start answer
};

ArenaServer* ArenaWorld::shared_ = nullptr;

// The client shows the defence it reads from the entry; the world fights
// with the grid's heroes when none was saved. The entry carries that side.
TEST_F(ArenaWorld, APlayerWithoutASavedDefenceEntersWithTheGridsHeroesAsHisDefence) {
  struct Case {
    int account;
    std::vector<int64_t> slots;
  };
  // The grid of the arena record: heroes 3, 1, 2, 4 and 5 at places 1, 2, 3, 5 and 8.
  const Case cases[] = {{kNoDefence, {3, 1, 2, 0, 4, 0, 0, 5, 0}}, {kFighter, {1, 4, 0, 2, 0, 3, 0, 5, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    const size_t s = peers.open(shared_->port);
    peers.send(s, "msgid_P_ENTERGS_REQ",
               orv::test::enterGameBody(shared_->logins.at(accountName(c.account)), playerOf(c.account)));
    ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    const json ack = json::parse(peers.framesNamed(s, "msgid_P_ENTERGS_ACK").front().body);
    std::optional<std::vector<int64_t>> defence;
    for (const json& line : ack["FmtIf"]["FmtIf"])
      if (line["FmtType"] == app::FMT_ARENA_DES_INS) {
        defence.emplace();
        for (const json& slot : line["HeroIf"]) defence->push_back(slot["HeroID"].get<int64_t>());
      }
    EXPECT_EQ(defence, c.slots);
    EXPECT_EQ(ack["FmtIf"]["FmtNum"], ack["FmtIf"]["FmtIf"].size());
  }
}

TEST_F(ArenaWorld, TheOpenAnswerOffersOneOpponentOfEachThirdAboveAndAnExchangeTheNextOnes) {
  const size_t s = enter(kFighter);
  json open = ask(s, "msgid_P_OPENARENA_REQ");
  ASSERT_EQ(open["ErrCode"], 0) << open;
  EXPECT_EQ(open["Rank"], 40);
  EXPECT_EQ(open["HTRank"], 40);
  EXPECT_EQ(open["LeftChlgN"], 5);
  EXPECT_EQ(open["CanBuyNum"], 10);  // VIP 3
  EXPECT_EQ(open["NxBuyGold"], 10);
  EXPECT_EQ(open["FailCD"], 0);
  EXPECT_EQ(open["RefrCD"], 1);
  EXPECT_EQ(open["ResetCDNum"], 0);
  EXPECT_EQ(open["Num"], 3);
  EXPECT_EQ(ranksOf(open["ChlgerLst"]), (std::vector<int64_t>{12, 25, 33}));
  // The built-in one is numbered by its place; the others are players.
  EXPECT_EQ(idAt(open["ChlgerLst"], 33), 34);
  EXPECT_GT(idAt(open["ChlgerLst"], 12), 10000);
  const json& entry = open["ChlgerLst"][0];
  EXPECT_EQ(entry["PlayerIf"]["BaseIf"]["Nickname"], "蓟花");
  EXPECT_EQ(entry["PlayerIf"]["HeroFmt"]["Num"], entry["PlayerIf"]["HeroFmt"]["HeroLst"].size());
  EXPECT_TRUE(entry["PlayerIf"]["DefPower"].is_number_integer());
  EXPECT_TRUE(entry.contains("HTRank") && entry.contains("CurWS"));
  // Opening again answers the same; an exchange offers others, and keeps them.
  EXPECT_EQ(ranksOf(ask(s, "msgid_P_OPENARENA_REQ")["ChlgerLst"]), (std::vector<int64_t>{12, 25, 33}));
  json next = ask(s, "msgid_P_REFRESHCHLGERS_REQ");
  ASSERT_EQ(next["ErrCode"], 0) << next;
  EXPECT_EQ(next["RefrCD"], 1);
  EXPECT_EQ(next["Num"], 3);
  EXPECT_EQ(ranksOf(next["ChlgerLst"]), (std::vector<int64_t>{11, 24, 32}));
  EXPECT_EQ(ranksOf(ask(s, "msgid_P_OPENARENA_REQ")["ChlgerLst"]), (std::vector<int64_t>{11, 24, 32}));
}

TEST_F(ArenaWorld, TheSharedRecordIsOfferedTheRookAtRank95) {
  const size_t s = enter(kShared);
  json open = ask(s, "msgid_P_OPENARENA_REQ");
  EXPECT_EQ(open["Rank"], 120);
  EXPECT_EQ(open["HTRank"], 88);
  EXPECT_EQ(ranksOf(open["ChlgerLst"]), (std::vector<int64_t>{33, 78, 95}));
  EXPECT_EQ(idAt(open["ChlgerLst"], 95), 20095);
  // Its challenge: the shared record's grid against the fixture's side.
  json start = challenge(s, 20095);
  ASSERT_EQ(start["ErrCode"], 0) << start;
  EXPECT_EQ(start["EInfo"]["Nickname"], "白鸦");
  EXPECT_EQ(start["EInfo"]["HeroIf"].size(), 3u);
  EXPECT_FALSE(start["MInfo"]["HeroIf"].empty());
  json n = report(s, 1);
  EXPECT_EQ(n["Rank"], 95);
  EXPECT_EQ(n["HTRank"], 88);
  EXPECT_FALSE(n.contains("BrkEnc"));  // no better than the best rank
}

TEST_F(ArenaWorld, AWonChallengeSwapsThePlacesPaysTheNewBestAndIsLogged) {
  const size_t s = enter(kWinner);
  const int64_t targetRank = 12;
  const int64_t target = idAt(ask(s, "msgid_P_OPENARENA_REQ")["ChlgerLst"], targetRank);
  json start = challenge(s, target);
  ASSERT_EQ(start["ErrCode"], 0) << start;
  EXPECT_EQ(start["PvpType"], 2);
  // The attack line-up saved in the record, at its slots.
  std::vector<std::pair<int64_t, int64_t>> attack;
  for (const json& h : start["MInfo"]["HeroIf"]) attack.emplace_back(h["ID"].get<int64_t>(), h["FmtIdx"].get<int64_t>());
  EXPECT_EQ(attack, (std::vector<std::pair<int64_t, int64_t>>{{6, 2}, {7, 3}, {8, 5}, {12, 7}, {11, 9}}));
  EXPECT_EQ(start["EInfo"]["PlayerID"], target);
  const int64_t gold = record(kWinner)["PlayerIf"]["Gold"].get<int64_t>();

  json n = report(s, 1);
  ASSERT_EQ(n["ErrCode"], 0) << n;
  EXPECT_EQ(n["BTRlt"], 1);
  EXPECT_EQ(n["Rank"], targetRank);
  EXPECT_EQ(n["HTRank"], targetRank);
  EXPECT_EQ(n["LeftChlgN"], 4);
  EXPECT_EQ(n["CurWS"], 1);
  EXPECT_EQ(n["HTWS"], 1);
  EXPECT_EQ(n["FailCD"], 0);
  EXPECT_EQ(n["NxBuyGold"], 10);
  EXPECT_GT(n["BLIdx"].get<int64_t>(), 0);
  ASSERT_TRUE(n.contains("BrkEnc"));
  EXPECT_EQ(n["BrkEnc"]["ID"], 2);
  EXPECT_EQ(n["BrkEnc"]["Param1"], (40 - targetRank) * 5);
  EXPECT_EQ(record(kWinner)["PlayerIf"]["Gold"], gold + (40 - targetRank) * 5);
  EXPECT_EQ(n["Enc"]["EncNum"], n["Enc"]["EncInfo"].size());
  EXPECT_FALSE(n["Enc"]["EncInfo"].empty());
  EXPECT_EQ(record(kWinner)["ArenaIf"]["Rank"], targetRank);

  // The beaten opponent stands at the player's old place with no streak.
  json board = ask(s, "msgid_P_GETRANKLST_REQ");
  ASSERT_EQ(board["ErrCode"], 0);
  EXPECT_EQ(board["ShowNum"], board["RankLst"].size());
  const json* mine = nullptr;
  const json* beaten = nullptr;
  for (const json& e : board["RankLst"]) {
    if (e["PlayerIf"]["BaseIf"]["PlayerID"] == playerOf(kWinner)) mine = &e;
    if (e["PlayerIf"]["BaseIf"]["PlayerID"] == target) beaten = &e;
  }
  ASSERT_TRUE(mine && beaten) << board;
  EXPECT_EQ((*mine)["PlayerIf"]["BaseIf"]["Rank"], targetRank);
  EXPECT_EQ((*beaten)["PlayerIf"]["BaseIf"]["Rank"], 40);
  EXPECT_EQ((*beaten)["CurWS"], 0);
  std::vector<int64_t> ranks = ranksOf(board["RankLst"]);
  EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));

  // The log holds the fight; the note left after it goes with it.
  EXPECT_EQ(ask(s, "msgid_P_LVMSG_REQ", {{"PvpType", 2}, {"NoteType", 0}, {"ChlgMsg", "good fight"}})["ErrCode"], 0);
  json log = ask(s, "msgid_P_GETCHLGLOG_REQ");
  ASSERT_EQ(log["Num"], 1);
  const json& li = log["LogLst"][0]["LogIf"];
  EXPECT_EQ(li["ChlgID"], playerOf(kWinner));
  EXPECT_EQ(li["PreRank"], 40);
  EXPECT_EQ(li["PostRank"], targetRank);
  EXPECT_EQ(li["ChlgRlt"], 1);
  EXPECT_EQ(li["ChlgMsg"], "good fight");
  EXPECT_EQ(log["LogLst"][0]["BaseIf"]["PlayerID"], target);
  // The next offer is of the places above the new one.
  for (int64_t r : ranksOf(ask(s, "msgid_P_REFRESHCHLGERS_REQ")["ChlgerLst"])) EXPECT_LT(r, targetRank);
  EXPECT_EQ(ask(s, "msgid_P_OPENARENA_REQ")["LogIdx"], 1);
}

TEST_F(ArenaWorld, ChallengesAreBoughtAtRisingPricesUpToTheVipPurchases) {
  const size_t s = enter(kBuyer);
  int64_t gold = 2000, left = 5;
  for (int64_t price : {10, 10, 20, 20, 20}) {  // VIP 0: five a day
    SCOPED_TRACE(left);
    json ack = ask(s, "msgid_P_BUY_CHLG_REQ");
    ASSERT_EQ(ack["ErrCode"], 0) << ack;
    gold -= price;
    EXPECT_EQ(ack["CurGold"], gold);
    EXPECT_EQ(ack["LeftChlgN"], ++left);
  }
  json last = ask(s, "msgid_P_OPENARENA_REQ");
  EXPECT_EQ(last["CanBuyNum"], 0);
  EXPECT_EQ(last["NxBuyGold"], 20);  // the sixth, were it allowed
  EXPECT_EQ(ask(s, "msgid_P_BUY_CHLG_REQ")["ErrCode"], 49);
  EXPECT_EQ(record(kBuyer)["PlayerIf"]["Gold"], gold);
  EXPECT_EQ(record(kBuyer)["ArenaIf"]["LeftChlgN"], 10);

  const size_t t = enter(kShortBuyer);
  json first = ask(t, "msgid_P_BUY_CHLG_REQ");
  EXPECT_EQ(first["CurGold"], 5);
  EXPECT_EQ(first["CanBuyNum"], 4);
  EXPECT_EQ(first["NxBuyGold"], 10);
  EXPECT_EQ(ask(t, "msgid_P_BUY_CHLG_REQ")["ErrCode"], 41);
  EXPECT_EQ(record(kShortBuyer)["ArenaIf"]["LeftChlgN"], 6);
}

TEST_F(ArenaWorld, WithoutChallengesOrAgainstAnOpponentNotOfferedNothingStarts) {
  const size_t s = enter(kNoChallenges);
  const json offered = ask(s, "msgid_P_OPENARENA_REQ")["ChlgerLst"];
  EXPECT_EQ(challenge(s, idAt(offered, 12))["ErrCode"], 94);
  ASSERT_EQ(ask(s, "msgid_P_BUY_CHLG_REQ")["LeftChlgN"], 1);
  EXPECT_EQ(challenge(s, 20001)["ErrCode"], 80);  // rank 1 is not offered
  EXPECT_EQ(challenge(s, playerOf(kNoChallenges))["ErrCode"], 81);
  EXPECT_EQ(challenge(s, idAt(offered, 12))["ErrCode"], 0);
}

TEST_F(ArenaWorld, ALostChallengeStartsTheCoolDownWhichAClearEndsUpToTheVipClears) {
  const size_t s = enter(kClearer);
  const int64_t strong = idAt(ask(s, "msgid_P_OPENARENA_REQ")["ChlgerLst"], 25);
  ASSERT_EQ(challenge(s, strong)["ErrCode"], 0);
  json n = report(s, 2);
  EXPECT_EQ(n["BTRlt"], 2);
  EXPECT_EQ(n["Rank"], 40);
  EXPECT_EQ(n["FailCD"], 600);
  EXPECT_EQ(n["CurWS"], 0);
  EXPECT_EQ(n["LeftChlgN"], 4);
  EXPECT_TRUE(n["Enc"]["EncInfo"].empty());
  EXPECT_FALSE(n.contains("BrkEnc"));
  json open = ask(s, "msgid_P_OPENARENA_REQ");
  EXPECT_GE(open["FailCD"].get<int64_t>(), 598);
  EXPECT_EQ(ranksOf(open["ChlgerLst"]), (std::vector<int64_t>{12, 25, 33}));  // a loss keeps the offer
  EXPECT_EQ(challenge(s, strong)["ErrCode"], 48);

  json clear = ask(s, "msgid_P_RESET_ARENA_CD_REQ");
  ASSERT_EQ(clear["ErrCode"], 0) << clear;
  EXPECT_EQ(clear["CurGold"], 50);
  EXPECT_EQ(clear["FailCD"], 0);
  EXPECT_EQ(clear["ResetCDNum"], 1);
  EXPECT_GT(clear["LstResetCDT"].get<int64_t>(), 0);
  EXPECT_EQ(ask(s, "msgid_P_OPENARENA_REQ")["ResetCDNum"], 1);
  // With no cool-down a clear costs nothing.
  EXPECT_EQ(ask(s, "msgid_P_RESET_ARENA_CD_REQ")["CurGold"], 50);
  // VIP 0 clears once a day: the next cool-down stays.
  ASSERT_EQ(challenge(s, strong)["ErrCode"], 0);
  EXPECT_EQ(report(s, 4)["FailCD"], 600);  // a fight left halfway is lost
  EXPECT_EQ(ask(s, "msgid_P_RESET_ARENA_CD_REQ")["ErrCode"], 84);
  EXPECT_EQ(record(kClearer)["PlayerIf"]["Gold"], 50);

  // The second account of the case joins the ladder below everyone.
  const size_t t = enter(kShortClearer);
  const int64_t other = ask(t, "msgid_P_OPENARENA_REQ")["ChlgerLst"][0]["PlayerIf"]["BaseIf"]["PlayerID"];
  ASSERT_EQ(challenge(t, other)["ErrCode"], 0);
  report(t, 5);
  EXPECT_EQ(ask(t, "msgid_P_RESET_ARENA_CD_REQ")["ErrCode"], 41);
  EXPECT_EQ(challenge(t, other)["ErrCode"], 48);
}

TEST_F(ArenaWorld, AReportWithoutJsonEvidenceIsRejectedAndMovesNothing) {
  const size_t s = enter(kTamperer);
  const int64_t target = idAt(ask(s, "msgid_P_OPENARENA_REQ")["ChlgerLst"], 12);
  // A result without a challenge under way is refused.
  EXPECT_EQ(report(s, 1)["ErrCode"], 53);
  ASSERT_EQ(challenge(s, target)["ErrCode"], 0);
  json n = report(s, 1, "not json {");
  ASSERT_EQ(n["ErrCode"], 0) << n;
  EXPECT_EQ(n["BTRlt"], 7);
  EXPECT_EQ(n["Rank"], 40);
  EXPECT_EQ(n["LeftChlgN"], 5);
  EXPECT_GT(n["BLIdx"].get<int64_t>(), 0);
  EXPECT_FALSE(n.contains("BrkEnc"));
  EXPECT_FALSE(n.contains("FailCD"));
  const json r = record(kTamperer);
  EXPECT_EQ(r["ArenaIf"]["LeftChlgN"], 5);
  EXPECT_EQ(r["ArenaIf"]["Rank"], 40);
  json log = ask(s, "msgid_P_GETCHLGLOG_REQ");
  ASSERT_EQ(log["Num"], 1);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["ChlgRlt"], 7);
  EXPECT_EQ(log["LogLst"][0]["LogIf"]["PostRank"], 40);
}

TEST_F(ArenaWorld, ANewDayGivesTheDaysChallengesAgainAndFreshPurchases) {
  const size_t s = enter(kNewDay);
  ASSERT_EQ(ask(s, "msgid_P_BUY_CHLG_REQ")["LeftChlgN"], 2);
  std::string out;
  ASSERT_EQ(shared_->server->ctl({"clock", "+1d"}, &out), 0) << out;
  json open = ask(s, "msgid_P_OPENARENA_REQ");
  EXPECT_EQ(open["LeftChlgN"], 5);
  EXPECT_EQ(open["CanBuyNum"], 10);
  EXPECT_EQ(open["NxBuyGold"], 10);
}

TEST(ArenaOpponentsFile, AFaultIsNamedAndTheShippedOnePasses) {
  const json shipped = shippedFile("arena.json");
  std::string fault;
  auto ok = orv::devserver::world::readArenaFixture(shipped, fault);
  ASSERT_TRUE(ok) << fault;
  EXPECT_EQ(ok->opponents.size(), 60u);
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* fault;
  };
  const Case cases[] = {
      {"a built-in id off its place", [](json& f) { f["opponents"][2]["PlayerID"] = 9; },
       "opponents[2] is a built-in opponent whose PlayerID is not its Rank + 1"},
      {"a rank held twice", [](json& f) { f["opponents"][1]["Rank"] = 1; }, "opponents[1].Rank is held twice"},
      {"a hero no table has", [](json& f) { f["opponents"][0]["HeroIf"][0]["ID"] = 999; },
       "opponents[0].HeroIf[0].ID is no hero of the client's table"},
      {"six defenders",
       [](json& f) {
         json& h = f["opponents"][0]["HeroIf"];
         while (h.size() < 6) h.push_back(h[0]);
       },
       "opponents[0].HeroIf is no list of 1 to 5 heroes"},
      {"a best rank below the rank", [](json& f) { f["opponents"][5]["HTRank"] = 9; },
       "opponents[5].HTRank is a worse place than its Rank"},
      {"an unknown key", [](json& f) { f["ladder"] = 1; }, "unknown key ladder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json f = shipped;
    c.change(f);
    EXPECT_FALSE(orv::devserver::world::readArenaFixture(f, fault));
    EXPECT_EQ(fault, c.fault);
  }
  // The server's check at start names the file.
  orv::test::TempDir folder;
  for (const char* name : {"zones.json", "accounts.json", "entergame.json"})
    folder.write(name, *orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name));
  folder.write("arena.json", R"({"opponents": []})");
  std::string error;
  EXPECT_FALSE(orv::devserver::checkFixtures(folder.file(""), error));
  EXPECT_EQ(error, "arena.json: opponents is no list of 1 to 200 records");
}

}  // namespace
}  // namespace orv::app::devworld_test
