// The development server's game world against the built program, driven by
// raw sessions that speak the tests' own codec: many players at once, pushes
// and drops through the control path, state that outlives the process, the
// re-entry that answers an interrupted request once, broken input that
// closes only the session that sent it, connections that never enter, the
// session cap, and the session ids a newer login ends.
#include "WorldFixture.h"
#include "support/CheckoutPaths.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>

namespace orv::app::devworld_test {
namespace {

TEST_F(WorldFixture, FiftyPlayersEnterAtOnceAndAGarbageSessionIsClosedAlone) {
  constexpr int kPlayers = 50;
  ASSERT_NO_FATAL_FAILURE(startServer(kPlayers));
  ASSERT_NO_FATAL_FAILURE(logIn(kPlayers));
  std::vector<size_t> s;
  for (int n = 1; n <= kPlayers; ++n) {
    s.push_back(peers.open(port));
    peers.send(s.back(), "msgid_P_HEARTBEAT_REQ", "{\"Ext\":0}");
    peers.send(s.back(), "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(logins.at(accountName(n)), playerOf(n)));
    peers.send(s.back(), "msgid_P_CHG_MID_REQ", "{\"MID\":3}");
  }
  // An HTTP request on the game port reads as a frame of 1.2 GB.
  const size_t garbage = peers.open(port);
  peers.sendRaw(garbage, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  auto answered = [&](size_t i, const char* name) { return !peers.framesNamed(s[i], name).empty(); };
  ASSERT_TRUE(peers.waitFor(
      [&] {
        for (size_t i = 0; i < s.size(); ++i)
          if (!answered(i, "msgid_P_CHG_MID_ACK")) return false;
        return peers.closedByPeer(garbage);
      },
      30));
  for (int n = 1; n <= kPlayers; ++n) {
    SCOPED_TRACE(n);
    const size_t i = static_cast<size_t>(n - 1);
    ASSERT_TRUE(answered(i, "msgid_P_HEARTBEAT_ACK"));
    EXPECT_TRUE(json::parse(peers.framesNamed(s[i], "msgid_P_HEARTBEAT_ACK")[0].body)["SvrTime"].is_number_integer());
    const json enter = json::parse(peers.framesNamed(s[i], "msgid_P_ENTERGS_ACK")[0].body);
    EXPECT_EQ(enter["ErrCode"], 0);
    EXPECT_EQ(enter["PlayerIf"]["ID"], playerOf(n));
    EXPECT_EQ(enter["HeroLst"]["HeroIf"].size(), 43u);  // the table's 45 but heroes 9 and 20
    EXPECT_EQ(json::parse(peers.framesNamed(s[i], "msgid_P_CHG_MID_ACK")[0].body),
              (json{{"ErrCode", 0}, {"MID", 3}}));
  }
  EXPECT_TRUE(logHas("over the cap"));
  // The others go on after the garbage is gone.
  for (size_t i = 0; i < s.size(); ++i) peers.send(s[i], "msgid_P_HEARTBEAT_REQ", "{\"Ext\":0}");
  EXPECT_TRUE(peers.waitFor([&] {
    for (size_t i = 0; i < s.size(); ++i)
      if (peers.framesNamed(s[i], "msgid_P_HEARTBEAT_ACK").size() < 2) return false;
    return true;
  }));
  for (size_t i = 0; i < s.size(); ++i) EXPECT_TRUE(peers.connected(s[i])) << i;
}

TEST_F(WorldFixture, APushReachesOnlyTheAccountItNamesAndAKickDropsOnlyThatOne) {
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t one = enter(1), two = enter(2);
  std::string out;
  ASSERT_EQ(server->ctl({"push", accountName(1), "msgid_P_SYS_CHAT_NTF", "{\"Msg\":\"hello\"}"}, &out), 0) << out;
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(one, "msgid_P_SYS_CHAT_NTF").empty(); }));
  EXPECT_EQ(json::parse(peers.framesNamed(one, "msgid_P_SYS_CHAT_NTF")[0].body), (json{{"Msg", "hello"}}));
  peers.waitFor([] { return false; }, 0.2);
  EXPECT_TRUE(peers.framesNamed(two, "msgid_P_SYS_CHAT_NTF").empty());

  struct Refused {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Refused& r : {Refused{{"push", "39999", "msgid_P_SYS_CHAT_NTF", "{}"}, "no session in the game"},
                           Refused{{"push", accountName(1), "msgid_P_NO_SUCH_NTF", "{}"}, "has no msgid_P_NO_SUCH_NTF"},
                           Refused{{"push", accountName(1), "msgid_P_SYS_CHAT_NTF", "[1"}, "no JSON record"},
                           Refused{{"clock", "+1x"}, "a clock step reads"},
                           Refused{{"state", "39999"}, "no player"},
                           Refused{{"launch"}, "commands:"}}) {
    EXPECT_EQ(server->ctl(r.args, &out), 1) << r.args[0];
    EXPECT_NE(out.find(r.says), std::string::npos) << out;
  }

  ASSERT_EQ(server->ctl({"kick", accountName(2)}, &out), 0) << out;
  EXPECT_TRUE(peers.waitFor([&] { return peers.closedByPeer(two); }));
  peers.send(one, "msgid_P_HEARTBEAT_REQ", "{\"Ext\":0}");
  EXPECT_TRUE(peers.waitFor([&] { return !peers.framesNamed(one, "msgid_P_HEARTBEAT_ACK").empty(); }));
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["PlayerIf"]["ID"], playerOf(1));
}

TEST_F(WorldFixture, TheControlPathNeedsTheReadyFilesToken) {
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  struct stat st {};
  ASSERT_EQ(::stat(server->readyPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The same ready file with one character of the token changed.
  std::string forged = fs::readFile(server->readyPath()).value_or("");
  const auto at = forged.find("ORVANE_CONTROL_TOKEN=");
  ASSERT_NE(at, std::string::npos);
  char& c = forged[at + std::string("ORVANE_CONTROL_TOKEN=").size()];
  c = c == 'a' ? 'b' : 'a';
  dir.write("forged.ready", forged);
  std::string out;
  EXPECT_EQ(server->ctl({"clock", "+1d"}, &out, dir.file("forged.ready")), 1);
  EXPECT_NE(out.find("token does not match"), std::string::npos) << out;
  EXPECT_TRUE(logHas("without the right token"));
  EXPECT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
}

TEST_F(WorldFixture, AChangeOutlivesTheProcessAndFreshStartsFromTheFixtures) {
  // The fixture's heroes all stand at colour 40; this copy keeps hero 4 at 10.
  auto record = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
  for (json& hero : record["HeroLst"]["HeroIf"])
    if (hero["ID"] == 4) hero["Color"] = 10;
  dir.write("fixtures/entergame.json", record.dump());
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  size_t s = enter(1);
  // The avatar rule reads the common table's colour (30): hero 3 is 40,
  // hero 4 is 10, hero 46 is not in the roster.
  EXPECT_EQ(ask(s, "msgid_P_CHG_MID_REQ", {{"MID", 4}})["ErrCode"], 67);
  EXPECT_EQ(ask(s, "msgid_P_CHG_MID_REQ", {{"MID", 46}})["ErrCode"], 42);
  EXPECT_EQ(ask(s, "msgid_P_CHG_MID_REQ", {{"MID", 2}}), (json{{"ErrCode", 0}, {"MID", 2}}));
  EXPECT_EQ(ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 0}, {"Nickname", "Quill"}}),
            (json{{"ErrCode", 0}, {"Nickname", "Quill"}, {"CurGold", 150}, {"CurCoin", record["PlayerIf"]["Coin"]}}));
  // The free naming is once; a rename costs the table's price of one rename.
  EXPECT_EQ(ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 0}, {"Nickname", "Again"}})["ErrCode"], 53);
  EXPECT_EQ(ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 1}, {"Nickname", "Quill II"}})["CurGold"], 50);
  EXPECT_EQ(ask(s, "msgid_P_SET_NICKNAME_REQ", {{"ChgFlag", 1}, {"Nickname", "Quill III"}})["ErrCode"], 41);

  server->start();
  port = server->gamePort();
  ready = server->waitReady();
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  json ack;
  enter(1, &ack);
  EXPECT_EQ(ack["PlayerIf"]["Nickname"], "Quill II");
  EXPECT_EQ(ack["PlayerIf"]["MID"], 2);
  EXPECT_EQ(ack["PlayerIf"]["Gold"], 50);
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["server"]["RenameNum"], 2);

  server->start({"--fresh"});
  port = server->gamePort();
  ready = server->waitReady();
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  enter(1, &ack);
  // The name his account names for him.
  EXPECT_EQ(ack["PlayerIf"]["Nickname"], "P1");
  EXPECT_EQ(ack["PlayerIf"]["Gold"], 150);
}

TEST_F(WorldFixture, AReEntryAnswersTheInterruptedRequestOnce) {
  // Diamonds for two renames at 100 each.
  auto record = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
  record["PlayerIf"]["Gold"] = 1000;
  dir.write("fixtures/entergame.json", record.dump());
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const std::string enterBody = orv::test::enterGameBody(logins.at(accountName(1)), playerOf(1));
  const std::string rename = json{{"ChgFlag", 1}, {"Nickname", "Mid-air"}}.dump();
  const int32_t renameReq = idOf("msgid_P_SET_NICKNAME_REQ");

  // The request goes out and the connection is gone before its answer.
  const size_t first = peers.open(port);
  peers.sendWithSerial(first, idOf("msgid_P_ENTERGS_REQ"), 1, enterBody);
  peers.sendWithSerial(first, renameReq, 2, rename);
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(first, "msgid_P_ENTERGS_ACK").empty(); }));
  peers.close(first);
  ASSERT_TRUE(logHas("closed"));

  // The same client comes back: its numbers go on, and it sends the
  // interrupted request again as it was.
  const size_t second = peers.open(port);
  peers.sendWithSerial(second, idOf("msgid_P_ENTERGS_REQ"), 3, enterBody);
  peers.sendWithSerial(second, renameReq, 2, rename);
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(second, "msgid_P_SET_NICKNAME_ACK").empty(); }));
  peers.sendWithSerial(second, renameReq, 2, rename);
  peers.waitFor([] { return false; }, 0.3);
  ASSERT_EQ(peers.framesNamed(second, "msgid_P_SET_NICKNAME_ACK").size(), 1u);
  EXPECT_EQ(json::parse(peers.framesNamed(second, "msgid_P_SET_NICKNAME_ACK")[0].body)["Nickname"], "Mid-air");
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["server"]["RenameNum"], 1);

  // A client started afresh counts from 1 again: its requests are new ones.
  peers.close(second);
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t fresh = peers.open(port);
  peers.sendWithSerial(fresh, idOf("msgid_P_ENTERGS_REQ"), 1,
                       orv::test::enterGameBody(logins.at(accountName(1)), playerOf(1)));
  peers.sendWithSerial(fresh, renameReq, 2, rename);
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(fresh, "msgid_P_SET_NICKNAME_ACK").empty(); }));
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["server"]["RenameNum"], 2);
}

TEST_F(WorldFixture, KilledMidRunEveryAnsweredChangeIsThereAndNoneHalf) {
  auto record = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
  record["PlayerIf"]["Gold"] = 1000000;
  dir.write("fixtures/entergame.json", record.dump());
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const size_t s = enter(1);
  constexpr int kRequests = 1000;
  for (int i = 0; i < kRequests; ++i)
    peers.send(s, "msgid_P_SET_NICKNAME_REQ", json{{"ChgFlag", 1}, {"Nickname", "n" + std::to_string(i)}}.dump());
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(s, "msgid_P_SET_NICKNAME_ACK").size() >= 200; }));
  server->kill();
  peers.poll();
  const auto answers = peers.framesNamed(s, "msgid_P_SET_NICKNAME_ACK");
  const int answered = static_cast<int>(answers.size());
  // Each answer carries the name and the gold after its own rename (100 each).
  for (int i = 0; i < answered; ++i) {
    const json a = json::parse(answers[static_cast<size_t>(i)].body);
    ASSERT_EQ(a["Nickname"], "n" + std::to_string(i));
    ASSERT_EQ(a["CurGold"], 1000000 - 100 * (i + 1));
  }

  server->start();
  ASSERT_EQ(server->waitReady().count("ORVANE_GAME_PORT"), 1u) << server->log();
  const json p = state(1)[std::to_string(playerOf(1))];
  const int renames = p["server"]["RenameNum"].get<int>();
  EXPECT_GE(renames, answered);
  EXPECT_LE(renames, kRequests);
  // The name, the gold and the count move together or not at all.
  EXPECT_EQ(p["PlayerIf"]["Nickname"], "n" + std::to_string(renames - 1));
  EXPECT_EQ(p["PlayerIf"]["Gold"], 1000000 - 100 * renames);
}

TEST_F(WorldFixture, BrokenInputClosesOnlyItsSessionAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(startServer(2));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t bystander = enter(2);
  std::string deep;
  for (int i = 0; i < 1001; ++i) deep += "[";
  deep += "1";
  for (int i = 0; i < 1001; ++i) deep += "]";
  struct Case {
    const char* what;
    std::string bytes;
    const char* logged;
  };
  const int32_t chgMid = idOf("msgid_P_CHG_MID_REQ");
  const Case cases[] = {
      {"a frame announcing 4 GiB", orv::test::peerFrameHeader(0xffffffffu, chgMid, 9), "over the cap"},
      {"a length below the header", orv::test::peerFrameHeader(7, chgMid, 9), "less than its header"},
      {"a body that is no JSON", orv::test::encodePeerFrame(chgMid, 9, "{\"MID\":"), "is no JSON record"},
      {"a body nested past the bound", orv::test::encodePeerFrame(chgMid, 9, "{\"MID\":" + deep + "}"),
       "nests deeper than 1000"},
      {"a number out of range", orv::test::encodePeerFrame(chgMid, 9, "{\"MID\":1e300}"), "MID is no whole number"},
      {"a number as text", orv::test::encodePeerFrame(chgMid, 9, "{\"MID\":\"2\"}"), "MID is no whole number"},
      {"no field at all", orv::test::encodePeerFrame(chgMid, 9, "{\"Ext\":0}"), "MID is absent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t s = enter(1);
    peers.sendRaw(s, c.bytes);
    ASSERT_TRUE(peers.waitFor([&] { return peers.closedByPeer(s); }));
    EXPECT_TRUE(peers.framesNamed(s, "msgid_P_CHG_MID_ACK").empty());
    EXPECT_TRUE(logHas(c.logged)) << c.logged;
    peers.send(bystander, "msgid_P_HEARTBEAT_REQ", "{\"Ext\":0}");
    const size_t beats = peers.framesNamed(bystander, "msgid_P_HEARTBEAT_ACK").size();
    EXPECT_TRUE(peers.waitFor([&] { return peers.framesNamed(bystander, "msgid_P_HEARTBEAT_ACK").size() > beats; }));
  }
  EXPECT_EQ(state(1)[std::to_string(playerOf(1))]["PlayerIf"]["MID"], 3);
  // A request before entering is answered with the code that makes the client enter.
  const size_t early = peers.open(port);
  peers.send(early, "msgid_P_CHG_MID_REQ", "{\"MID\":2}");
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(early, "msgid_P_CHG_MID_ACK").empty(); }));
  EXPECT_EQ(json::parse(peers.framesNamed(early, "msgid_P_CHG_MID_ACK")[0].body)["ErrCode"], 5);
  // A request no handler takes is refused, never met with silence.
  const size_t s = enter(1);
  EXPECT_EQ(ask(s, "msgid_P_CHK_NICKNAME_REQ", {{"Ext", 0}}), (json{{"ErrCode", 38}}));
  EXPECT_TRUE(logHas("no handler for msgid_P_CHK_NICKNAME_REQ"));
}

TEST_F(WorldFixture, ASilentSessionAndOneThatDoesNotReadAreDroppedAlone) {
  ASSERT_NO_FATAL_FAILURE(startServer(2, {"--idle-timeout", "2", "--queue-cap", "65536"}));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t beating = enter(2);
  const size_t silent = peers.open(port);
  const size_t deaf = enter(1);
  peers.stopReading(deaf);
  // Each re-entry's answer is the whole record, some 20 KB.
  const std::string body = orv::test::enterGameBody(logins.at(accountName(1)), playerOf(1));
  for (int i = 0; i < 3000; ++i) peers.send(deaf, "msgid_P_ENTERGS_REQ", body);
  auto lastBeat = std::chrono::steady_clock::now();
  const bool dropped = peers.waitFor(
      [&] {
        // The beating session keeps its heartbeat up meanwhile.
        if (std::chrono::steady_clock::now() - lastBeat > std::chrono::milliseconds(500)) {
          peers.send(beating, "msgid_P_HEARTBEAT_REQ", "{\"Ext\":0}");
          lastBeat = std::chrono::steady_clock::now();
        }
        return peers.closedByPeer(silent) && server->log().find("does not read") != std::string::npos;
      },
      20);
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(logHas("nothing came for 2 s"));
  EXPECT_TRUE(peers.connected(beating));
  EXPECT_FALSE(peers.framesNamed(beating, "msgid_P_HEARTBEAT_ACK").empty());
  EXPECT_EQ(ask(beating, "msgid_P_CHG_MID_REQ", {{"MID", 2}})["ErrCode"], 0);
}

// Descriptors for this many sockets of the test's own; false when the hard
// limit does not stretch that far.
bool roomForSockets(rlim_t n) {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) != 0) return false;
  if (r.rlim_cur < n + 256) {
    r.rlim_cur = std::min<rlim_t>(r.rlim_max, n + 1024);
    setrlimit(RLIMIT_NOFILE, &r);
  }
  return getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur >= n + 256;
}

TEST_F(WorldFixture, ConnectionsThatNeverEnterKeepNoPlayerOut) {
  constexpr size_t kIdle = 1100, kPendingCap = 1000;
  if (!roomForSockets(kIdle)) GTEST_SKIP() << "the descriptor limit holds no " << kIdle << " sockets";
  ASSERT_NO_FATAL_FAILURE(startServer(2, {"--entry-timeout", "4"}));
  ASSERT_NO_FATAL_FAILURE(logIn(2));
  const size_t early = enter(1);
  std::vector<size_t> idle;
  for (size_t i = 0; i < kIdle; ++i) idle.push_back(peers.open(port));
  auto openIdle = [&] {
    size_t open = 0;
    for (size_t s : idle) open += peers.connected(s) ? 1 : 0;
    return open;
  };
  // Past their own cap the oldest of them make room.
  ASSERT_TRUE(peers.waitFor([&] { return openIdle() == kPendingCap; }, 20)) << openIdle();
  EXPECT_TRUE(logHas("pushed out by newer connections"));
  // While they hold their sockets a player enters and plays, and one in the game goes on.
  json ack;
  const size_t late = enter(2, &ack);
  EXPECT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ask(late, "msgid_P_CHG_MID_REQ", {{"MID", 2}})["ErrCode"], 0);
  EXPECT_EQ(ask(early, "msgid_P_CHG_MID_REQ", {{"MID", 3}})["ErrCode"], 0);
  // Each of them has its deadline from its own accept; the players stay.
  EXPECT_TRUE(peers.waitFor([&] { return openIdle() == 0; }, 20)) << openIdle();
  EXPECT_TRUE(logHas("did not enter within 4 s"));
  EXPECT_TRUE(peers.connected(early));
  EXPECT_TRUE(peers.connected(late));
}

TEST_F(WorldFixture, APlayerPastTheSessionCapIsRefusedAndOneInTheGameKeepsHisPlace) {
  ASSERT_NO_FATAL_FAILURE(startServer(3, {"--max-sessions", "2"}));
  ASSERT_NO_FATAL_FAILURE(logIn(3));
  json ack;
  const size_t one = enter(1, &ack);
  ASSERT_EQ(ack["ErrCode"], 0);
  enter(2, &ack);
  ASSERT_EQ(ack["ErrCode"], 0);
  // reach_max_player_num, and he is not in the game.
  const size_t third = enter(3, &ack);
  EXPECT_EQ(ack, (json{{"ErrCode", 4}}));
  EXPECT_EQ(ask(third, "msgid_P_CHG_MID_REQ", {{"MID", 2}})["ErrCode"], 5);
  EXPECT_TRUE(logHas("2 players are in the game, the cap"));
  // A player who enters again takes his own place.
  const size_t again = enter(1, &ack);
  EXPECT_EQ(ack["ErrCode"], 0);
  EXPECT_TRUE(peers.waitFor([&] { return peers.closedByPeer(one); }));
  // Once one leaves, the third gets in.
  peers.send(again, 77, "");
  ASSERT_TRUE(peers.waitFor([&] { return peers.closedByPeer(again); }));
  peers.send(third, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(logins.at(accountName(3)), playerOf(3)));
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(third, "msgid_P_ENTERGS_ACK").empty(); }));
  EXPECT_EQ(json::parse(peers.framesNamed(third, "msgid_P_ENTERGS_ACK").back().body)["ErrCode"], 0);
}

TEST_F(WorldFixture, AnEntryIsHandledOnceForItsSerialAndReportsThePlayersOwnZone) {
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const std::string body = orv::test::enterGameBody(logins.at(accountName(1)), playerOf(1));
  const size_t s = peers.open(port);
  peers.sendWithSerial(s, idOf("msgid_P_ENTERGS_REQ"), 1, body);
  peers.sendWithSerial(s, idOf("msgid_P_ENTERGS_REQ"), 1, body);
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
  ASSERT_TRUE(logHas("enter game serial 1 is not after this connection's 1; dropped"));
  // A later serial on the same connection is an entry again, answered.
  peers.sendWithSerial(s, idOf("msgid_P_ENTERGS_REQ"), 2, body);
  ASSERT_TRUE(peers.waitFor([&] { return peers.framesNamed(s, "msgid_P_ENTERGS_ACK").size() >= 2; }));
  peers.waitFor([] { return false; }, 0.3);
  const auto acks = peers.framesNamed(s, "msgid_P_ENTERGS_ACK");
  ASSERT_EQ(acks.size(), 2u);
  // The shared seed record says zone 7; the player plays in zone 4.
  EXPECT_EQ(json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"))["ZoneID"], 7);
  EXPECT_EQ(json::parse(acks[0].body)["ZoneID"], 4);
  EXPECT_EQ(record(1)["ZoneID"], 4);
}

TEST_F(WorldFixture, ANewerLoginEndsTheOlderSessionId) {
  ASSERT_NO_FATAL_FAILURE(startServer(1));
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  const orv::test::LoggedIn older = logins.at(accountName(1));
  json ack;
  const size_t first = enter(1, &ack);
  ASSERT_EQ(ack["ErrCode"], 0);
  // Another device logs in and enters: the first is told and closed.
  ASSERT_NO_FATAL_FAILURE(logIn(1));
  ASSERT_NE(logins.at(accountName(1)).sid, older.sid);
  const size_t second = enter(1, &ack);
  ASSERT_EQ(ack["ErrCode"], 0);
  EXPECT_TRUE(peers.waitFor([&] { return peers.closedByPeer(first); }));
  // The kicked device cannot come back on its old id and push the newer one out.
  const size_t back = peers.open(port);
  peers.send(back, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(older, playerOf(1)));
  ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(back, "msgid_P_ENTERGS_ACK").empty(); }));
  EXPECT_EQ(json::parse(peers.framesNamed(back, "msgid_P_ENTERGS_ACK")[0].body), (json{{"ErrCode", 19}}));
  EXPECT_TRUE(peers.connected(second));
  EXPECT_EQ(ask(second, "msgid_P_CHG_MID_REQ", {{"MID", 2}})["ErrCode"], 0);
}

}  // namespace
}  // namespace orv::app::devworld_test
