#pragma once
// The development server program with accounts of a test's own, and raw
// game sessions against its game port (the tests' own codec): accounts
// "30001", "30002", ... with password "pw-<n>", user id 600 + n, and player
// 80000 + n in zone 4.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/login/DevServerProcess.h"
#include "support/GameSessionPeers.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "support/UserCenterLogin.h"

namespace orv::app::devworld_test {

using nlohmann::json;

inline std::string accountName(int n) { return std::to_string(30000 + n); }
inline int64_t playerOf(int n) { return 80000 + n; }

inline json accountsFixture(int count) {
  json list = json::array();
  for (int n = 1; n <= count; ++n)
    list.push_back({{"UserName", accountName(n)},
                    {"Password", "pw-" + std::to_string(n)},
                    {"UserID", 600 + n},
                    {"Players", json::array({{{"ZoneID", 4}, {"Nickname", "P" + std::to_string(n)}, {"Lvl", 5}}})},
                    {"PlayerIDs", {{"4", playerOf(n)}}}});
  return {{"accounts", list}};
}

inline int32_t idOf(const std::string& name) { return orv::test::ScriptedTcpPeer::idOf(name); }

class WorldFixture : public ::testing::Test {
 protected:
  // Starts the server with `accounts` accounts and these extra arguments.
  void startServer(int accounts, std::vector<std::string> args = {}) {
    dir.write("fixtures/accounts.json", accountsFixture(accounts).dump(1));
    server = std::make_unique<DevServerProcess>(dir, std::move(args));
    ASSERT_TRUE(server->started());
    ready = server->waitReady();
    ASSERT_EQ(ready.count("ORVANE_GAME_PORT"), 1u) << server->log();
    port = server->gamePort();
  }
  void TearDown() override {
    if (HasFailure() && server) std::fprintf(stderr, "--- server log\n%s\n", server->log().c_str());
  }
  // Logs accounts 1..count in at the user centre.
  void logIn(int count) {
    std::vector<std::pair<std::string, std::string>> list;
    for (int n = 1; n <= count; ++n) list.emplace_back(accountName(n), "pw-" + std::to_string(n));
    logins = orv::test::logInAccounts(ready["ORVANE_USER_CENTER"], ready["ORVANE_CA_FILE"], list);
    ASSERT_EQ(logins.size(), static_cast<size_t>(count));
  }
  // A new session that enters the game as account n; its index.
  size_t enter(int n, json* ack = nullptr) {
    const size_t s = peers.open(port);
    peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(logins.at(accountName(n)), playerOf(n)));
    EXPECT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    if (ack && !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty())
      *ack = json::parse(peers.framesNamed(s, "msgid_P_ENTERGS_ACK").front().body);
    peers.clearFrames(s);
    return s;
  }
  // Sends a request and waits for its acknowledgement (request id + 1).
  json ask(size_t s, const std::string& name, const json& body) {
    const int32_t ack = idOf(name) + 1;
    const size_t before = peers.framesWithId(s, ack).size();
    peers.send(s, name, body.dump());
    EXPECT_TRUE(peers.waitFor([&] { return peers.framesWithId(s, ack).size() > before; })) << name;
    auto got = peers.framesWithId(s, ack);
    return got.size() > before ? json::parse(got.back().body) : json();
  }
  // The account's players as the control path shows them.
  json state(int n) {
    std::string out;
    EXPECT_EQ(server->ctl({"state", accountName(n)}, &out), 0) << out;
    auto j = json::parse(out, nullptr, false);
    return j.is_discarded() ? json() : j;
  }
  // Account n's player record as the server keeps it.
  json record(int n = 1) { return state(n)[std::to_string(playerOf(n))]; }
  // A hero of account n's record; null when it has none of that id.
  json heroOf(int64_t heroId, int n = 1) {
    const json r = record(n);
    for (const json& h : r["HeroLst"]["HeroIf"])
      if (h["ID"] == heroId) return h;
    return nullptr;
  }
  // How many of an item account n's bag holds.
  int64_t held(int64_t id, int n = 1) {
    const json r = record(n);
    for (const json& e : r["BagIf"]["GoodsLst"])
      if (e["ID"] == id) return e["Num"].get<int64_t>();
    return 0;
  }
  // Waits until the server's log holds `text`.
  bool logHas(const std::string& text, double secs = 5) {
    return orv::test::pollUntil([&] { return server->log().find(text) != std::string::npos; }, [] {}, secs);
  }

  orv::test::TempDir dir;
  std::unique_ptr<DevServerProcess> server;
  std::map<std::string, std::string> ready;
  uint16_t port = 0;
  std::map<std::string, orv::test::LoggedIn> logins;
  orv::test::GameSessionPeers peers;
};

}  // namespace orv::app::devworld_test
