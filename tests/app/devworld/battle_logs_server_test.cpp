// The development server program's battle logs and watched battle: a stored
// log is served by its name, an upload is kept and served back as it came
// (names and sizes checked), and the battle of live.json is watched from
// its start through one-second batches to its end, every body reading as
// the battle screen reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "ShippedFixture.h"
#include "app/BattleLiveWatch.h"
#include "app/battle/BNoticeReader.h"
#include "app/battle/log/BLogReader.h"
#include "app/common/ClientConstants.h"
#include "app/devworld/WorldFixture.h"
#include "app/network/BattleLogStore.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "world/BLogStore.h"
#include "world/FixtureCheck.h"
#include "world/handlers/BattleWatchFixture.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

// The last number, 345, gives the folder the log is asked for under: 345 % 100 = 45, so /blog/45/.
constexpr const char* kStoredName = "1001_2_345_blog";

// A missing fixture marks the test failed but doesn't stop it, since gtest's ASSERT macros can't
// return from a function that gives a value. The caller goes on with an empty text.
std::string fixtureText(const std::string& name) {
  auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name);
  EXPECT_TRUE(text) << name;
  return text.value_or("");
}

class BattleLogsServer : public WorldFixture {
 protected:
  // gtest runs this before each test, so each one starts a server of its own. The two fixtures go
  // in first, to be there when it starts.
  void SetUp() override {
    dir.write("fixtures/live.json", fixtureText("live.json"));
    dir.write(std::string("fixtures/blogs/") + kStoredName, fixtureText(std::string("blogs/") + kStoredName));
    // A fatal failure here keeps gtest from running the test body, which would have no server to
    // ask.
    ASSERT_NO_FATAL_FAILURE(startServer(1));
  }
  struct Answer {
    // Stays 0 if no answer came within the wait, is -1 if the request ended without completing,
    // and otherwise holds the HTTP status.
    long status = 0;
    std::string body;
  };
  // One request to the user centre, waited for on the wall clock.
  Answer http(const std::string& path, std::optional<platform::FormFields> form = std::nullopt) {
    platform::HttpSettings settings;
    settings.caFile = ready["ORVANE_CA_FILE"];
    settings.caFileForLoopbackOnly = true;
    platform::HttpClient client(settings);
    Answer out;
    bool done = false;
    auto finish = [&](const platform::HttpResult& r) {
      out.status = r.completed() ? r.status : -1;
      out.body = r.body;
      done = true;
    };
    const std::string url = ready["ORVANE_USER_CENTER"] + path;
    if (form) {
      client.postForm(url, std::move(*form), finish, 10);
    } else {
      platform::HttpRequest req;
      req.url = url;
      req.timeoutSeconds = 10;
      client.start(std::move(req), finish);
    }
    // The limit here is larger than the request's own 10, so a request that times out can still
    // report through finish as -1.
    orv::test::pollUntil([&] { return done; }, [&] { client.poll(); }, 15.0);
    return out;
  }
};

TEST_F(BattleLogsServer, TheStoredLogIsServedByItsNameAndReadsAsAReplay) {
  const Answer got = http("/blog/45/1001_2_345_blog");
  ASSERT_EQ(got.status, 200);
  // The body is undone in layers: the stored form to text, the text to its parts, the entries part
  // to single messages. Each step is asserted because the next one dereferences its result.
  auto whole = decodeStoredBLog(got.body);
  ASSERT_TRUE(whole);
  std::string fault;
  auto parts = battle::splitBLog(*whole, fault);
  ASSERT_TRUE(parts) << fault;
  auto entries = battle::parseBLogEntries(parts->entries, true, fault);
  ASSERT_TRUE(entries) << fault;
  // Also keeps back() below from being called on an empty list.
  ASSERT_GT(entries->size(), 20u);
  EXPECT_EQ(entries->back().MsgID, battle::MSGID_exit_battle_NTF);
  for (const auto& e : *entries) {
    ASSERT_TRUE(battle::readBNotice(e.MsgID, nlohmann::json::parse(e.Msg), fault)) << fault;
  }
  // The same name under the wrong folder is not found: 345 % 100 is 45, not 46.
  EXPECT_EQ(http("/blog/46/1001_2_345_blog").status, 404);
}

TEST_F(BattleLogsServer, AnUploadIsServedBackAsItCameAndBadOnesAreRefused) {
  const std::string log = "PINFO\nlocal bLog={\n[1]={Time=0,MsgID=512, Msg=\"{}\"},\n}\nreturn bLog\n";
  auto stored = encodeStoredBLog(log);
  ASSERT_TRUE(stored);
  // Idx repeats the last number of Name. The log is then found under 567 % 100 = 67, with _blog
  // added to the name.
  Answer up = http("/postblog", platform::FormFields{{"Idx", "567"}, {"Name", "10001_2_567"}, {"Blog", *stored}});
  ASSERT_EQ(up.status, 200) << up.body;
  const Answer back = http("/blog/67/10001_2_567_blog");
  ASSERT_EQ(back.status, 200);
  EXPECT_EQ(back.body, *stored);
  EXPECT_EQ(decodeStoredBLog(back.body), log);

  struct Case {
    const char* what;
    platform::FormFields form;
  };
  // Made only of base64 letters, so no stray character can be the reason it is refused.
  const std::string tooBig(devserver::BLogStore::kMaxStoredBytes + 4, 'A');
  // Each form breaks one rule and keeps Idx equal to the name's last number, except in the case
  // that tests just that.
  for (const Case& c : {Case{"a name that steers a path", {{"Idx", "1"}, {"Name", "../../1_2_1"}, {"Blog", *stored}}},
                        Case{"a name of two parts", {{"Idx", "1"}, {"Name", "1_1"}, {"Blog", *stored}}},
                        Case{"an index not the name's", {{"Idx", "2"}, {"Name", "1_2_1"}, {"Blog", *stored}}},
                        Case{"no log", {{"Idx", "1"}, {"Name", "1_2_1"}}},
                        Case{"a log that does not decode", {{"Idx", "1"}, {"Name", "1_2_1"}, {"Blog", "not+base64!"}}},
                        Case{"a log over the size", {{"Idx", "1"}, {"Name", "1_2_1"}, {"Blog", tooBig}}}}) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(http("/postblog", c.form).status, 200);
  }
  // Four of the refused forms carried this name, and none of them left a log behind.
  EXPECT_EQ(http("/blog/1/1_2_1_blog").status, 404);
}

TEST_F(BattleLogsServer, TheLiveBattlePlaysFromItsStartThroughOneSecondBatchesToItsEnd) {
  // Only this test needs a player's session; the others that use the server speak plain HTTP to
  // it.
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t s = enter(1);
  const json start =
      ask(s, "msgid_P_PVPB_LOG_START_REQ", {{"BSID", 77}, {"BattleIdx", 1}, {"PvpType", EPVP_Sky}, {"EnemyID", 2002}});
  // Both sides as hero blocks (the client builds them with its own tables).
  EXPECT_EQ(start["HavePvp"], 1);
  EXPECT_EQ(start["BSID"], 77);
  EXPECT_EQ(start["BSIDReq"], 77);
  EXPECT_EQ(start["PvpType"], EPVP_Sky);
  ASSERT_EQ(start["PvpData"].size(), 1u);
  EXPECT_EQ(start["PvpData"][0]["MInfo"]["Nickname"], "灰烬");
  EXPECT_EQ(start["PvpData"][0]["EInfo"]["HeroIf"].size(), 10u);

  std::string fault;
  int64_t cur = 0;
  bool all = false;
  std::vector<battle::BLogEntry> got;
  // The cap ends the loop if AllFlag never comes; at one second a batch it leaves room for 400
  // seconds of battle.
  for (int batches = 0; !all && batches < 400; ++batches) {
    const json answer =
        ask(s, "msgid_P_PVPB_LOG_GET_REQ", {{"BSID", 77}, {"BattleIdx", 1}, {"PvpType", EPVP_Sky}, {"CurBTime", cur}});
    auto batch = readLiveBatch(answer, fault);
    ASSERT_TRUE(batch) << fault;
    ASSERT_EQ(batch->CurBTime, cur + 10000);  // one second of battle time
    for (const auto& e : batch->entries) {
      // Entry times are in seconds, CurBTime in ten-thousandths. In the first batch, which ends at
      // 10000, an entry at 0.95 gives 9500 and belongs; one at 1.0 gives 10000 and must wait for
      // the next.
      ASSERT_LT(e.Time * 10000, static_cast<double>(batch->CurBTime));
      ASSERT_TRUE(battle::readBNotice(e.MsgID, nlohmann::json::parse(e.Msg), fault)) << fault;
    }
    // The end of this batch is the start asked for next, so the batches join without a gap.
    cur = batch->CurBTime;
    all = batch->AllFlag;
    got.insert(got.end(), batch->entries.begin(), batch->entries.end());
  }
  // Tells a battle that reached its end from a loop stopped by the cap.
  ASSERT_TRUE(all);
  ASSERT_GT(got.size(), 100u);
  EXPECT_EQ(got.back().MsgID, battle::MSGID_exit_battle_NTF);
  // Another BSID than the fixture's is refused. An answer without ErrCode reads as -1 and fails
  // the check instead of throwing.
  EXPECT_EQ(ask(s, "msgid_P_PVPB_LOG_GET_REQ", {{"BSID", 78}, {"BattleIdx", 1}, {"PvpType", EPVP_Sky}, {"CurBTime", 0}})
                .value("ErrCode", -1),
            53);
}

TEST(BattleWatchFixture, ABrokenLiveFixtureStopsTheServerNamingTheFault) {
  const json good = orv::test::shippedFixture("live.json");
  std::string fault;
  // The unchanged fixture must pass first, so that each refusal below comes from the one change
  // made to it.
  ASSERT_TRUE(devserver::readLiveFixture(good, fault)) << fault;
  struct Case {
    const char* what;
    json fixture;
    std::string says;
  };
  // Replaces a top-level key in a copy, leaving good as it was; the two nested changes below are
  // made by hand.
  auto with = [&good](const char* key, json v) {
    json f = good;
    f[key] = std::move(v);
    return f;
  };
  json monsterSide = good;
  monsterSide["battle"]["sides"][1]["PlayerID"] = 0;
  json unknownHero = good;
  unknownHero["battle"]["sides"][0]["HeroIf"][0]["ID"] = 99999;
  for (const Case& c : {Case{"an unknown key", with("Log", 1), "Log"}, Case{"a BSID of 0", with("BSID", 0), "BSID"},
                        Case{"a battle index past the series", with("BattleIdx", 3), "BattleIdx"},
                        Case{"no battle", with("battle", "skirmish"), "battle"},
                        Case{"a monster side", monsterSide, "players"},
                        Case{"a hero without a row", unknownHero, "99999"}}) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(devserver::readLiveFixture(c.fixture, why));
    // The reason must name the broken key or value, so a refusal for something else doesn't pass.
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  orv::test::TempDir folder;
  for (const char* name : {"zones.json", "accounts.json", "entergame.json"}) folder.write(name, fixtureText(name));
  // The number is now a string. The other three files are the shipped ones, leaving live.json as
  // the one at fault.
  folder.write("live.json", with("BSID", "77").dump());
  std::string error;
  EXPECT_FALSE(devserver::checkFixtures(folder.file(""), error));
  // rfind from position 0 matches only at the start, so the error must open with the file and then
  // the key.
  EXPECT_EQ(error.rfind("live.json: BSID", 0), 0u) << error;
}

TEST(BattleLogNames, OnlyThreeWholeNumbersNameALog) {
  // The 19-digit number would still fit a signed 64-bit integer, yet it is refused as well.
  for (const char* bad : {"", "1_2", "1_2_3_4", "a_2_3", "1_2_-3", "../1_2_3", "1_2_3/..", "1__3", "1_2_3 ",
                          "1234567890123456789_2_3"}) {
    EXPECT_FALSE(devserver::readBLogName(bad)) << bad;
  }
  auto name = devserver::readBLogName("1001_2_345");
  ASSERT_TRUE(name);
  EXPECT_EQ(devserver::blogPath(*name), "/blog/45/1001_2_345_blog");
  auto zero = devserver::readBLogName("7_8_100");
  ASSERT_TRUE(zero);
  // 100 % 100 is 0, and the folder is written as one digit, not 00.
  EXPECT_EQ(devserver::blogPath(*zero), "/blog/0/7_8_100_blog");

  // The server's own decoder reads what the client's encoder writes.
  std::string log(5000, 'x');
  // Runs through all byte values from 0 to 250 and repeats after 251, so zero bytes and bytes
  // above 127 are covered too.
  for (std::size_t i = 0; i < log.size(); ++i) log[i] = static_cast<char>(i * 7 % 251);
  auto stored = encodeStoredBLog(log);
  ASSERT_TRUE(stored);
  // The second argument bounds the decoded size: 5000 bytes fit in 1048576 but not in the 100
  // given next.
  EXPECT_EQ(devserver::decodeStoredBLogText(*stored, 1u << 20), log);
  EXPECT_FALSE(devserver::decodeStoredBLogText(*stored, 100));  // past its bound
}

}  // namespace
}  // namespace orv::app::devworld_test
