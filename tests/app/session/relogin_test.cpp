// The silent re-login at the HTTPS user centre and the re-entry that
// follows it: what each failure does (a log line, nothing on the screen, no
// enter-game request), the channel layer's own re-login, and the bound on
// re-entries that follow each other without success.
#include <gtest/gtest.h>

#include "app/GameDataM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ZARConfig.h"
#include "app/common/LangM.h"
#include "app/common/UserCenterScramble.h"
#include "app/config/BuildConfig.h"
#include "app/common/HttpM.h"
#include "app/network/MsgID.h"
#include "app/session/SessionFixture.h"
#include "support/LogCapture.h"
#include "support/UserCenterPeer.h"

namespace orv::app::session_test {
namespace {

// Stands in for the channel plug-in. It writes the name of each call into a vector owned by the
// test and keeps the two login callbacks, so the test decides when the channel answers and with
// what. The vector is held by reference and must outlive every call made to the plug-in.
struct FakeChannel : ChannelPlugin {
  explicit FakeChannel(std::vector<std::string>& log) : log_(log) {}
  void init4first() override {}
  bool logout() override {
    log_.push_back("logout");
    return true;
  }
  // The callbacks are stored and not run. Nothing goes on after a channel re-login until the test
  // calls success or failure itself.
  void setLoginCB(ChannelLoginSuccess s, ChannelCallback f) override {
    log_.push_back("setLoginCB");
    success = std::move(s);
    failure = std::move(f);
  }
  void login() override { log_.push_back("login"); }
  std::vector<std::string>& log_;
  ChannelLoginSuccess success;
  ChannelCallback failure;
};

// Adds a user centre and an HTTP client to the session fixture and starts from a player who has
// already logged in: a ticket "sid-old" and a cached login request. Tests change what the user
// centre and the game server answer, then look at the ticket, the frames and the log.
class ReLogin : public SessionFixture {
 protected:
  ReLogin() : cfg(uc.config()), http(Http::settingsFromConfig(), 1.0) {
    HttpM.install(&http);
    sessionGlobals().PlayerID = 10001;
    sessionGlobals().SID = "sid-old";
    sessionGlobals().UserID = 555;
    g_loginReqCache().set(LoginRequest{"10.0.0.1", "aster", "pw-secret", "dev-1", "Android", 7, std::nullopt});
  }
  // HttpM holds a pointer to the http member. The destructor body runs before the members are
  // destroyed, so the pointer is taken back while the client still exists.
  ~ReLogin() override {
    ZARConfig::install(nullptr);
    HttpM.uninstall(&http);
    sessionGlobals() = SessionGlobals{};
  }
  // pump() moves the game server's traffic and http.poll() that of the user centre. A wait for a
  // login answer needs both.
  void pumpAll() {
    pump();
    http.poll();
  }
  // Runs the re-login and waits for the user centre's answer to be handled.
  void reLoginAndWait() {
    reconnect->reLogin();
    // The wait relies on reLogin() having queued its request before it returns. Otherwise
    // pending() would be 0 from the start and the wait would end at once.
    ASSERT_TRUE(orv::test::pollUntil([&] { return http.client().pending() == 0; }, [&] { pumpAll(); }, 10.0));
    // Gives an enter-game request started by the answer time to reach the peer, so a caller that
    // finds no such frame has really shown that none was sent.
    pumpFor();
  }

  // The order of these three matters. cfg is built from uc.config(), and http takes its settings
  // from the configuration, so cfg has to be in place before it. They are destroyed in reverse,
  // the client first.
  orv::test::UserCenterPeer uc;
  ScopedBuildConfig cfg;
  Http http;
};

// Each of the eight rows scripts one bad answer, runs the re-login and applies the same checks:
// the expected log line, the expected calls to the channel plug-in, no box, no enter-game request
// and the old ticket still in place.
TEST_F(ReLogin, EveryFailureIsOneLogLineAndNothingElse) {
  struct Case {
    const char* label;
    std::function<void()> script;
    // Decides whether a FakeChannel is installed. Code 287 appears with and without it, and code
    // 41 only with it, which shows that the channel is asked to log in again for the code and not
    // just because it is there.
    bool channelLayer;
    std::string logged;
    std::vector<std::string> channel;  // what the channel plug-in was asked
  };
  // The two decoding rows fail at different steps: one reply is scrambled properly but holds
  // broken JSON, the other is good JSON that was never scrambled. Both end in the same log line.
  const Case cases[] = {
      {"no answer", [this] { uc.route("/login", orv::test::HttpRoute().silent()); }, false,
       "user centre /login: the request did not complete", {}},
      {"status 500", [this] { uc.route("/login", orv::test::HttpRoute().withStatus(500).withBody("x")); }, false,
       "user centre /login: status 500", {}},
      {"not JSON", [this] { uc.answerRaw("/login", myencode("{not json")); }, false,
       "user centre /login: the reply does not decode", {}},
      {"unscrambled JSON", [this] { uc.answerRaw("/login", R"({"ErrCode":0,"SID":"x"})"); }, false,
       "user centre /login: the reply does not decode", {}},
      {"287 without the channel layer", [this] { uc.answer("/login", {{"ErrCode", 287}}); }, false,
       "reLogin errcode:287", {}},
      {"287 with the channel layer", [this] { uc.answer("/login", {{"ErrCode", 287}}); }, true,
       "reLogin errcode:287", {"logout", "setLoginCB"}},
      {"another code", [this] { uc.answer("/login", {{"ErrCode", 41}}); }, true, "reLogin errcode:41", {}},
      {"no ticket", [this] { uc.answer("/login", {{"ErrCode", 0}}); }, false,
       "reLogin: the reply carries no session ticket", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The connection is up in every row, so a missing enter-game request is due to the failed
    // login and not to a closed socket.
    ASSERT_TRUE(connect());
    peer.clearFrames();
    std::vector<std::string> channel;
    if (c.channelLayer) ZARConfig::install(std::make_unique<FakeChannel>(channel));
    else ZARConfig::install(nullptr);
    c.script();
    orv::test::LogCapture logs;
    reLoginAndWait();
    EXPECT_TRUE(logs.contains(c.logged));
    EXPECT_EQ(channel, c.channel);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(peer.framesNamed("msgid_P_ENTERGS_REQ").empty());
    EXPECT_EQ(sessionGlobals().SID, "sid-old");
    // The user centre's domain and the password are searched for in every captured line, not only
    // in the expected one.
    for (const auto& line : logs.lines()) {
      EXPECT_EQ(line.find(uc.domain()), std::string::npos) << line;
      EXPECT_EQ(line.find("pw-secret"), std::string::npos) << line;
    }
    // Removes the plug-in before the row's channel vector goes out of scope, since the FakeChannel
    // refers to it.
    ZARConfig::install(nullptr);
  }
}

// Follows the whole path: the cached request goes out unchanged, the SID in the reply replaces
// "sid-old", and the enter-game request already carries the new one.
TEST_F(ReLogin, ASuccessReplacesTheTicketAndReEntersWithTheCachedRequest) {
  ASSERT_TRUE(connect());
  uc.answer("/login", {{"ErrCode", 0}, {"UserID", 555}, {"SID", "sid-new"}});
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":0})");
  reLoginAndWait();
  auto sent = uc.requests("/login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], g_loginReqCache().get()->toJson());
  EXPECT_EQ(sent[0]["Password"], "pw-secret");
  // The login sends the channel id as the number 0, while the enter-game request compared below
  // has it as the string "0".
  EXPECT_EQ(sent[0]["ChannelID"], 0);
  EXPECT_EQ(sessionGlobals().SID, "sid-new");
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_ENTERGS_REQ").empty(); }));
  EXPECT_EQ(nlohmann::json::parse(peer.framesNamed("msgid_P_ENTERGS_REQ")[0].body),
            (nlohmann::json{{"PlayerID", 10001}, {"SID", "sid-new"}, {"UserID", 555}, {"ChannelID", "0"}}));
  // The player's own settings file is the current one again.
  EXPECT_EQ(GameDataM->currentSlot(), GAMEDATA_SLOT_PLAYER);
  EXPECT_FALSE(MumPanel::isShown());  // the re-entry goes without spinner
}

TEST_F(ReLogin, WithoutACachedRequestNothingIsAsked) {
  g_loginReqCache().wipe();
  reconnect->reLogin();
  EXPECT_EQ(http.client().pending(), 0u);
  EXPECT_FALSE(g_loginReqCache().has());
}

// The test plays the channel's part. reLoginZAR() only logs out and sets the callbacks; the
// success callback then puts the third value, "tok-2", into the cached request as its password and
// starts the normal login at the user centre.
TEST_F(ReLogin, TheChannelReLoginTakesItsNewTokenOrOffersToTryAgain) {
  std::vector<std::string> channel;
  auto plugin = std::make_unique<FakeChannel>(channel);
  // Taken before the move, because install() receives the ownership and plugin is empty
  // afterwards.
  FakeChannel* fake = plugin.get();
  ZARConfig::install(std::move(plugin));
  ASSERT_TRUE(connect());
  uc.answer("/login", {{"ErrCode", 0}, {"SID", "sid-channel"}});
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":0})");
  reconnect->reLoginZAR();
  EXPECT_EQ(channel, (std::vector<std::string>{"logout", "setLoginCB"}));
  ASSERT_TRUE(fake->success);
  fake->success({"0", "user", "tok-2"});
  EXPECT_EQ(g_loginReqCache().get()->Password, "tok-2");
  // Both conditions are needed. The request is listed as soon as the user centre has it, while
  // pending() returns to 0 only when the client is done with the answer.
  ASSERT_TRUE(orv::test::pollUntil([&] { return uc.requests("/login").size() == 1 && http.client().pending() == 0; },
                                   [&] { pumpAll(); }, 10.0));
  EXPECT_EQ(uc.requests("/login")[0]["Password"], "tok-2");
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_ENTERGS_REQ").empty(); }));

  // An answer without a token is logged and goes no further.
  {
    orv::test::LogCapture logs;
    fake->success({"0", "user", ""});
    EXPECT_TRUE(logs.contains("the channel's answer carries no VerifySID"));
    EXPECT_EQ(http.client().pending(), 0u);
  }
  // A failure offers to log in again or to quit; one box at a time.
  fake->failure();
  // The second failure comes while the first box is still open and must not add another.
  fake->failure();
  ASSERT_EQ(boxes().size(), 1u);
  auto* box = dynamic_cast<UIMsg*>(reconnect->loginFailBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->label().getText(), getLangTxt("登录失败"));
  // Drops the earlier "logout" and "setLoginCB", so the list compared below shows that the button
  // asks for "login" and nothing else.
  channel.clear();
  click(*box, 0);
  EXPECT_EQ(channel, std::vector<std::string>{"login"});
  EXPECT_TRUE(boxes().empty());
}

// Here the refusal comes from the game server and not from the user centre, yet code 294 leads to
// the same two channel calls as code 287 does at the login.
TEST_F(ReLogin, AChannelReEntryRefusedWith294LogsInThroughTheChannelAgain) {
  std::vector<std::string> channel;
  ZARConfig::install(std::make_unique<FakeChannel>(channel));
  ASSERT_TRUE(connect());
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":294})");
  reconnect->reEnterGS();
  ASSERT_TRUE(until([&] { return !channel.empty(); }));
  EXPECT_EQ(channel, (std::vector<std::string>{"logout", "setLoginCB"}));
  EXPECT_TRUE(boxes().empty());
  // Without the channel layer the same code shows nothing and asks nothing.
  ZARConfig::install(nullptr);
  // Without this the wait below would be satisfied at once by the frame of the first re-entry.
  peer.clearFrames();
  reconnect->reEnterGS();
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_ENTERGS_REQ").empty(); }));
  pumpFor();
  EXPECT_TRUE(boxes().empty());
}

// Every reply with code 5 starts the next re-entry, so only the bound ends the chain. The first
// three requests go out, and the attempt that follows the third reply is logged and not sent.
TEST_F(ReLogin, ReEntriesAnsweredNoSuchPlayerStopAfterThreeUntilTheNextConnection) {
  ASSERT_TRUE(connect());
  // Code 5 makes every reply start a new re-entry.
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":5})");
  orv::test::LogCapture logs;
  reconnect->reEnterGS();
  ASSERT_TRUE(until([&] { return logs.contains("re-entries in a row without success"); }));
  pumpFor();
  EXPECT_EQ(peer.framesNamed("msgid_P_ENTERGS_REQ").size(), static_cast<size_t>(Reconnect::kMaxReEntries));
  size_t lines = 0;
  // Adds 1 for each line that contains the text. contains() would not tell one line from several.
  for (auto& l : logs.lines()) lines += l.find("re-entries in a row without success") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_FALSE(MumPanel::isShown());

  // A new connection lets it try again; a success resets the count.
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":0})");
  peer.closeClient();
  ASSERT_TRUE(until([&] { return reconnect->reconnectPromptPanel() != nullptr; }));
  click(*reconnect->reconnectPromptPanel(), 0);
  ASSERT_TRUE(until([&] { return NetworkM->isConnect(); }));
  reconnect->reEnterGS();
  // The frames were not cleared, so this is the three from before plus the one now allowed.
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_ENTERGS_REQ").size() == 4; }));
  // A frame at the peer does not mean that the reply was handled. The counter falls to 0 only when
  // it was.
  ASSERT_TRUE(until([&] { return reconnect->reEntriesInARow() == 0; }));
}

}  // namespace
}  // namespace orv::app::session_test
