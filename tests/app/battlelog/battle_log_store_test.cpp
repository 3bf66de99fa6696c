// The battle-log store against a loopback HTTP server: the paths, the upload
// of an arena battle's log, its download and replay in order, and every way
// a download fails (418 for the transfer, 53 for what came), none of which
// plays anything or loses the last good replay.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/BattleLogReplay.h"
#include "app/ClientBattleViews.h"
#include "app/battle/BSBattle.h"
#include "app/config/BuildConfig.h"
#include "app/network/BattleLogStore.h"
#include "app/network/CliPrompt.h"
#include "app/common/HttpM.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uikit/KitTestSupport.h"
#include "platform/Zlib.h"
#include "support/LogCapture.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app {
namespace {

using orv::test::HttpRoute;
namespace b = battle;

// The folder is idx modulo 100 without padding, so 345 goes to 45, 7 to 7 and 100 to 0; INT64_MAX
// ends in 07 and goes to 7. The file name joins challenger, mode and idx. A negative value in any
// of the three gives no path, while zero is allowed.
TEST(BattleLogStorePaths, AreMadeOfIntegersOnly) {
  struct Case {
    int64_t challenger;
    int mode;
    int64_t idx;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {1001, 2, 345, "/blog/45/1001_2_345_blog"},
      {1001, 2, 7, "/blog/7/1001_2_7_blog"},
      {1001, 2, 100, "/blog/0/1001_2_100_blog"},
      {0, 11, 0, "/blog/0/0_11_0_blog"},
      {INT64_MAX, 10, INT64_MAX, "/blog/7/9223372036854775807_10_9223372036854775807_blog"},
      {-1, 2, 345, std::nullopt},
      {1001, -1, 345, std::nullopt},
      {1001, 2, -345, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(blogDownloadPath(c.challenger, c.mode, c.idx), c.path) << c.idx;
  // The name is the last part of the path without _blog, and a negative idx is refused in the same
  // way.
  EXPECT_EQ(blogName(1001, 2, 345), "1001_2_345");
  EXPECT_FALSE(blogName(1001, 2, -1));
}

TEST(BattleLogStoredForm, IsZlibInFormBase64AndRefusesAnythingElse) {
  const std::string log = "local bLog={\n\n}\nreturn bLog\n";
  auto stored = encodeStoredBLog(log);
  ASSERT_TRUE(stored);
  // A plus in a form body is read as a space, so this Base64 writes # in its place.
  EXPECT_EQ(stored->find('+'), std::string::npos);
  EXPECT_EQ(decodeStoredBLog(*stored), log);
  orv::test::LogCapture capture;
  const std::string bigLog(2000, 'x');
  auto big = encodeStoredBLog(bigLog);
  // The cap counts inflated bytes and is inclusive: 2000 bytes pass a cap of 2000 and fail one of
  // 1999.
  EXPECT_EQ(decodeStoredBLog(*big, 2000), bigLog);
  EXPECT_FALSE(decodeStoredBLog(*big, 1999));          // inflates past the cap
  EXPECT_FALSE(decodeStoredBLog("not base64!"));       // not the form's Base64
  EXPECT_FALSE(decodeStoredBLog("aGVsbG8="));          // Base64, but no zlib stream
  std::string plus = *stored;
  for (char& ch : plus)
    if (ch == '#') ch = '+';
  // Without a # in the stored text the swap changes nothing, and there is no wrong alphabet to
  // refuse.
  if (plus != *stored) {
    EXPECT_FALSE(decodeStoredBLog(plus));  // the standard alphabet is not the form's
  }
}

// Records the notifications a battle delivers, in order.
struct Recorded final : b::BattleSink {
  std::vector<std::pair<int, b::MsgData>> got;
  // Keeps the id and the generic body, the form in which the log's entries can be compared with
  // it.
  void deliver(const b::BNotice& n) override { got.emplace_back(b::msgIdOf(n), b::toMsgData(n)); }
};

// Stands up what a replay needs: an HTTP client installed as HttpM, the battle views, and a
// scripted server set as the user centre's domain. Transfers finish while waitForHttp polls. A
// download that can be used ends up in started through the callback of replay, a failed one as the
// prompt that promptShown reads. arenaLog supplies a real log, and its Recorded argument holds the
// notifications to compare it with.
class BattleLogStore : public test::KitFixture {
 protected:
  BattleLogStore() : http(Http::settingsFromConfig()) {
    HttpM.install(&http);
    BattleViewsM.install(&views);
    useDomain(server.url(""));
  }
  ~BattleLogStore() override {
    // Goes first because dropping a replay cancels its running transfer, and the HTTP client
    // should still be installed then.
    replay.reset();
    BattleViewsM.uninstall(&views);
    HttpM.uninstall(&http);
  }
  void useDomain(const std::string& domain) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "en";
    c.USER_CENTER_DOMAIN = domain;
    // Ends the old override before the next is built. Assigning alone would construct the new one
    // first and destroy the old one after it, so the two would overlap.
    cfg.reset();
    cfg = std::make_unique<ScopedBuildConfig>(c);
  }
  bool waitForHttp() {
    // Ends once no request is pending, or with false when the 20 seconds run out.
    return orv::test::pollUntil([&] { return http.client().pending() == 0; }, [&] {
      http.poll();
      frame();
    }, 20.0);
  }
  // An arena battle of two a side that ends by a leave request, with its log.
  std::string arenaLog(Recorded& seen) {
    b::BSBattle battle;
    // Set before enterBattle, so the notifications of the start are recorded as well.
    battle.setSink(&seen);
    b::FixedStepSource steps(1.0 / 12.0);
    b::BattleSetup s;
    s.side1.PlayerID = 1001;
    // Quotes and a backslash check that the header escapes its text and gives it back unchanged.
    s.side1.Nickname = "say \"hi\" \\o/";
    s.side2.PlayerID = 2002;
    for (int i = 1; i <= 2; ++i) {
      for (b::SideBattleData* side : {&s.side1, &s.side2}) {
        b::UnitBattleData u;
        // Side 1 gets IDs 1 and 2, side 2 gets 11 and 12, so no two units share one.
        u.ID = side == &s.side1 ? i : 10 + i;
        u.Lvl = u.Star = u.Color = 1;
        u.FmtIdx = i;
        u.Attr2.HP = 1000;
        u.Attr2.MvSpeed = 120;
        side->HeroIf.push_back(u);
      }
    }
    s.params.PvpType = EPVP_Arean;
    s.params.insID = {30002, 0};
    EXPECT_TRUE(battle.enterBattle(s, steps));
    battle.savePlayerBLog(s.side1, s.side2, s.params);
    // 36 runs of 1/12 second make 3 seconds, which is why the last entry's Time is expected above
    // 2.9.
    for (int i = 0; i < 36; ++i) battle.logicRunByCli();
    // Leaving as player 1001 gives the log its closing exit notification.
    b::MsgData leave = {{"PID", 1001}};
    battle.dealReq(b::MSGID_exit_battle_REQ, leave);
    return battle.battleLog().wholeLog();
  }
  std::string promptShown() const {
    auto open = PromptPanel::last();
    return open.empty() ? std::string() : open[0]->text().getString();
  }
  // A code without a text gives "?", so it can't be taken for the empty text promptShown returns
  // when no prompt is open.
  static std::string promptOf(int code) { return CliPrompt().promptText(code, "EN").value_or("?"); }

  orv::test::ScriptedHttpServer server;
  Http http;
  ClientBattleViews views;
  std::unique_ptr<ScopedBuildConfig> cfg;
  std::vector<BLogReplayStart> started;
  // The callback writes to started, so started is declared before it and outlives it.
  std::unique_ptr<BattleLogReplay> replay =
      std::make_unique<BattleLogReplay>([this](BLogReplayStart s) { started.push_back(std::move(s)); });
};

TEST_F(BattleLogStore, AnArenaLogUploadsDownloadsAndReplaysItsNotificationsInOrder) {
  Recorded live;
  const std::string log = arenaLog(live);
  // uploadBLog takes the index first and the challenger second, the reverse of playLog below.
  ASSERT_NE(uploadBLog(345, 1001, EPVP_Arean, log), platform::kNoHttpRequest);
  ASSERT_TRUE(waitForHttp());
  ASSERT_EQ(server.requestCount(), 1u);
  const orv::test::ReceivedRequest post = server.requests()[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/postblog");
  const auto form = orv::test::parseFormBody(post.body);
  ASSERT_EQ(form.size(), 3u);
  EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"Idx", "345"}));
  EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"Name", "1001_2_345"}));
  EXPECT_EQ(form[2].first, "Blog");
  EXPECT_EQ(decodeStoredBLog(form[2].second), log);

  // Serves the very text that was uploaded, so both directions must agree on the stored form.
  server.route("/blog/45/1001_2_345_blog", HttpRoute().withBody(form[2].second));
  replay->playLog(1001, 345, EPVP_Arean);
  EXPECT_TRUE(MumPanel::isShown());
  EXPECT_TRUE(replay->downloading());
  ASSERT_TRUE(waitForHttp());
  EXPECT_FALSE(MumPanel::isShown());
  EXPECT_EQ(server.requests().back().method, "GET");
  EXPECT_EQ(server.requests().back().target, "/blog/45/1001_2_345_blog");
  ASSERT_EQ(started.size(), 1u) << promptShown();
  const BLogReplayStart s = started[0];  // a copy: started grows below
  EXPECT_EQ(s.nickname1, "say \"hi\" \\o/");
  // Side 2 was given no nickname, which comes back as a single space.
  EXPECT_EQ(s.nickname2, " ");
  EXPECT_EQ(s.myData.HeroIf.size(), 2u);
  EXPECT_EQ(s.enemyData.PlayerID, 2002);
  EXPECT_EQ(s.params.PvpType, EPVP_Arean);
  EXPECT_EQ(s.params.insID, (b::InsKey{30002, 0}));
  EXPECT_EQ(s.params.playLogFlag, b::PlayLogFlag::Replay);
  // Every notification the battle delivered, in its order and with its body;
  // the other side's exit notification is not logged.
  std::vector<std::pair<int, b::MsgData>> logged;
  for (const auto& n : live.got)
    if (!(n.first == b::MSGID_exit_battle_NTF && n.second["PID"] != 1001)) logged.push_back(n);
  ASSERT_EQ(s.entries.size(), logged.size());
  for (size_t i = 0; i < logged.size(); ++i) {
    EXPECT_EQ(s.entries[i].n, static_cast<int64_t>(i + 1));
    EXPECT_EQ(s.entries[i].MsgID, logged[i].first);
    EXPECT_EQ(b::MsgData::parse(s.entries[i].Msg), logged[i].second) << i;
  }
  EXPECT_EQ(s.entries.back().MsgID, b::MSGID_exit_battle_NTF);
  EXPECT_GT(s.entries.back().Time, 2.9);

  // The replay button plays the kept log again.
  EXPECT_TRUE(replay->replayLog());
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].entries, s.entries);
}

TEST_F(BattleLogStore, AFailedDownloadPromptsAndLosesNothingOfTheLastGoodReplay) {
  Recorded live;
  const std::string log = arenaLog(live);
  const std::string good = *encodeStoredBLog(log);
  server.route("/blog/45/1001_2_345_blog", HttpRoute().withBody(good));
  replay->playLog(1001, 345, EPVP_Arean);
  ASSERT_TRUE(waitForHttp());
  ASSERT_EQ(started.size(), 1u);
  const std::string keptHeader = replay->pinfo(), keptEntries = replay->blog();

  // The marker stays with the entries, so header plus entries gives the whole log again and a case
  // can swap out either half.
  const std::string header = log.substr(0, log.find(b::kBLogMarker));
  const std::string entries = log.substr(log.find(b::kBLogMarker));
  // rfind meets the end of the last entry, and adding 1 keeps its brace but drops the comma and
  // line break after it. The closing lines are put back, so the damage is confined to the end of
  // that entry.
  const std::string lastCut = log.substr(0, log.rfind("},\n") + 1) + "\n}\nreturn bLog\n";
  auto stored = [](const std::string& text) { return *encodeStoredBLog(text); };
  struct Case {
    const char* what;
    HttpRoute route;
    int prompt;
  };
  // A failed status gives 418 whatever the body holds, so the 404 carries a good log. A body that
  // arrives but can't be used gives 53, at whichever layer it fails: Base64, zlib, marker,
  // entries, header, message id or size, here one byte over the limit.
  const Case cases[] = {
      {"a 404", HttpRoute().withStatus(404).withBody(good), 418},
      {"a 500", HttpRoute().withStatus(500), 418},
      {"no Base64", HttpRoute().withBody("local bLog={"), 53},
      {"no zlib stream", HttpRoute().withBody("aGVsbG8="), 53},
      {"no entries marker", HttpRoute().withBody(stored(header)), 53},
      {"a truncated last entry", HttpRoute().withBody(stored(lastCut)), 53},
      {"a broken header", HttpRoute().withBody(stored("local myselfData=\"{}\"" + entries)), 53},
      {"a foreign id", HttpRoute().withBody(stored(header + "local bLog={\n[1]={Time=0,MsgID=805, Msg=\"{}\"},\n\n}\nreturn bLog\n")), 53},
      {"an oversized body", HttpRoute().withBody(std::string(kMaxBLogDownloadBytes + 1, 'A')), 53},
  };
  for (const Case& c : cases) {
    orv::test::LogCapture capture;
    // A prompt left from the round before could otherwise pass for the one of this case.
    PromptPanel::close();
    server.route("/blog/45/1001_2_345_blog", c.route);
    replay->playLog(1001, 345, EPVP_Arean);
    ASSERT_TRUE(waitForHttp()) << c.what;
    EXPECT_FALSE(MumPanel::isShown()) << c.what;
    EXPECT_EQ(promptShown(), promptOf(c.prompt)) << c.what;
    // One start and unchanged kept texts show that a bad download replaces nothing, not even the
    // half of it that was still readable.
    EXPECT_EQ(started.size(), 1u) << c.what;
    EXPECT_EQ(replay->pinfo(), keptHeader) << c.what;
    EXPECT_EQ(replay->blog(), keptEntries) << c.what;
    EXPECT_FALSE(capture.errors().empty()) << c.what;
  }
  // If both codes had the same text, the table above couldn't tell them apart.
  EXPECT_NE(promptOf(418), promptOf(53));

  // A refused connection, and ids that make no path: 418, nothing sent.
  {
    std::string closed;
    {
      // Lives just long enough to give its address; once it is gone, nothing listens there.
      orv::test::ScriptedHttpServer gone;
      closed = gone.url("");
    }
    useDomain(closed);
    PromptPanel::close();
    replay->playLog(1001, 345, EPVP_Arean);
    ASSERT_TRUE(waitForHttp());
    EXPECT_EQ(promptShown(), promptOf(418));
    useDomain(server.url(""));
  }
  // Taken before the calls with negative ids, so an unchanged count shows that neither sent a
  // request.
  const size_t sent = server.requestCount();
  orv::test::LogCapture capture;
  PromptPanel::close();
  replay->playLog(-1001, 345, EPVP_Arean);
  EXPECT_FALSE(MumPanel::isShown());
  // No wait is needed: a negative challenger fails before a transfer starts, and the prompt is
  // there when playLog returns.
  EXPECT_EQ(promptShown(), promptOf(418));
  EXPECT_EQ(uploadBLog(-7, 1001, EPVP_Arean, log), platform::kNoHttpRequest);
  EXPECT_EQ(server.requestCount(), sent);
  EXPECT_EQ(started.size(), 1u);
  EXPECT_TRUE(replay->replayLog());
  EXPECT_EQ(started.size(), 2u);
}

TEST_F(BattleLogStore, ADownloadOutlivedByItsOwnerNeverCallsBack) {
  // The delay of 0.3 seconds keeps the transfer open while its owner is dropped.
  server.route("/blog/7/1001_2_7_blog", HttpRoute().withBody("x").withDelay(0.3));
  replay->playLog(1001, 7, EPVP_Arean);
  replay.reset();  // cancels the transfer
  EXPECT_EQ(http.client().pending(), 0u);
  // A second download replaces the first: one completion only.
  replay = std::make_unique<BattleLogReplay>([this](BLogReplayStart s) { started.push_back(std::move(s)); });
  replay->playLog(1001, 7, EPVP_Arean);
  replay->playLog(1001, 7, EPVP_Arean);
  // One pending request after two calls means that the second cancelled the first.
  EXPECT_EQ(http.client().pending(), 1u);
  ASSERT_TRUE(waitForHttp());
  EXPECT_TRUE(started.empty());
  // The body is no stored log, so the surviving download ends in a prompt and not in a start; a
  // single prompt shows that the replaced transfer reported nothing.
  EXPECT_EQ(PromptPanel::last().size(), 1u);
}

}  // namespace
}  // namespace orv::app
