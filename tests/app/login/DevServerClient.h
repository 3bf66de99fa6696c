#pragma once
// The fixture of the end-to-end roads: the client started in the test's
// engine against the built development server. The kit's and the session's
// globals are reset around each test; a failed test prints the client's log
// lines and, when a server was started, the server's log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ClientApp.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/login/DevServerProcess.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/network/LoginReqCache.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/CheckoutPaths.h"

namespace orv::app {

class DevServerClient : public orv::test::EngineFixture {
 protected:
  explicit DevServerClient(engine::HeadlessOptions options = {}) : orv::test::EngineFixture(options) { resetGlobals(); }
  ~DevServerClient() override {
    if (HasFailure()) {
      for (const auto& line : logs.lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
      if (server) std::fprintf(stderr, "--- server log\n%s\n", server->log().c_str());
    }
    client.reset();
    resetGlobals();
  }

  // Frames of `dt` virtual seconds until `done`, within `secs` of real time.
  bool until(const std::function<bool()>& done, double secs = 30.0, double dt = 0) {
    return orv::test::pollUntil(done, [this, dt] { frame(dt); }, secs);
  }
  // Frames of `dt` virtual seconds kept in step with the wall clock (the
  // server's, whose timers and duels run in real time), until `done` or
  // `secs` of it.
  bool paced(const std::function<bool()>& done, double secs, double dt = 1.0 / 32) {
    const auto start = std::chrono::steady_clock::now();
    for (double t = 0; t < secs; t += dt) {
      if (done()) return true;
      frame(dt);
      std::this_thread::sleep_until(start + std::chrono::duration<double>(t + dt));
    }
    return done();
  }
  UILoginController* c() const { return loginController(); }

  // Starts the client against the started server (its user centre and CA
  // file) and walks the login road as an account of the fixtures (the
  // shared player "12345" unless told) up to the main city's first frames.
  // `onLoginScreen` runs once the login screen is up (a tester option).
  void enterMainCity(const std::string& account = "12345", const std::string& password = "pw",
                     const std::function<void()>& onLoginScreen = nullptr) {
    ASSERT_TRUE(server);
    auto ready = server->waitReady();
    ASSERT_EQ(ready.count("ORVANE_USER_CENTER"), 1u);
    BuildConfig b;
    applyRunTimeSettings(b, ready["ORVANE_USER_CENTER"].c_str(), ready["ORVANE_CA_FILE"].c_str());
    config.emplace(b);
    std::vector<std::string> faults;
    client = ClientApp::start(*director, module, faults);
    ASSERT_TRUE(client);
    runFor(3.0);
    ASSERT_NO_FATAL_FAILURE(logInOnTheLoginScreen(account, password, onLoginScreen));
  }

  // The login screen's part of the road, on the running client (after its
  // start, or after a return to the login screen): the account and password
  // entered, the default zone chosen, the main city's first frames.
  void logInOnTheLoginScreen(const std::string& account, const std::string& password,
                             const std::function<void()>& onLoginScreen = nullptr) {
    ASSERT_TRUE(until([&] { return c() && c()->loginPanel(); }));
    if (onLoginScreen) onLoginScreen();
    c()->loginPanel()->setAccount(account);
    c()->loginPanel()->setPassword(password);
    c()->loginGame(*c()->loginPanel());
    ASSERT_TRUE(until([&] { return c()->zoneEntryPanel() != nullptr; }));
    c()->selZone();
    ASSERT_TRUE(until([&] { return ModM && !ModM->lastInitSteps().empty(); }));
    runFor(2.0);
  }

  // Leaves the game and logs in again as that account.
  void logInAgain(const std::string& account = "12345", const std::string& password = "pw") {
    client.reset();
    resetGlobals();
    enterMainCity(account, password);
  }

  // The newest screen of that name, or none.
  static UIControlPtr screen(const std::string& name) {
    auto names = ScenesM->realNamesOf(name);
    return names.empty() ? nullptr : ScenesM->screenOf(names.back());
  }
  // The first node of type T in the tree under `n` (itself included).
  template <class T>
  static T* firstOn(engine::Node& n) {
    if (auto* t = dynamic_cast<T*>(&n)) return t;
    for (const auto& child : n.getChildren())
      if (auto* t = firstOn<T>(*child)) return t;
    return nullptr;
  }

  // Confirms the error prompts on the running scene (the entry's, a
  // refusal's), as the player would; how many were confirmed.
  int confirmPrompts() {
    int confirmed = 0;
    for (int round = 0; round < 5; ++round) {
      PromptDB* prompt = nullptr;
      for (const auto& ch : director->getRunningScene()->getChildren())
        if (auto* p = dynamic_cast<PromptDB*>(ch.get())) prompt = p;
      if (!prompt || !prompt->sBtn()) break;
      tapNode(*prompt->sBtn());
      ++confirmed;
      runFor(0.5);
    }
    return confirmed;
  }

  // The shipped side-mode record (account "50505") with every hero at
  // level 50, five stars and colour 40, strong enough for the side modes'
  // fights; none when the file is unreadable.
  static std::optional<nlohmann::json> strongSideModeRecord() {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.50505.json");
    if (!text) return std::nullopt;
    auto rec = nlohmann::json::parse(*text, nullptr, false);
    if (!rec.is_object()) return std::nullopt;
    for (auto& h : rec["HeroLst"]["HeroIf"]) {
      h["Lvl"] = 50;
      h["Star"] = 5;
      h["Color"] = 40;
    }
    return rec;
  }

  // Saves a copy of the record's line-up of kind `from` as kind `to` (the
  // shop's attack five serves the side modes' fights); false when the
  // record has no line-up of kind `from`.
  static bool copyLineUp(nlohmann::json& rec, int from, int to) {
    auto& fmts = rec["FmtIf"]["FmtIf"];
    for (const auto& f : fmts)
      if (f.value("FmtType", -1) == from) {
        nlohmann::json copy = f;
        copy["FmtType"] = to;
        fmts.push_back(std::move(copy));
        rec["FmtIf"]["FmtNum"] = fmts.size();
        return true;
      }
    return false;
  }

  // The logged-in player's record in the server's state (null when unreadable).
  nlohmann::json serverPlayer(const std::string& account = "12345") {
    std::string out;
    EXPECT_EQ(server->ctl({"state", account}, &out), 0) << out;
    const nlohmann::json all = nlohmann::json::parse(out, nullptr, false);
    if (all.is_discarded()) return nlohmann::json();
    for (const auto& [pid, rec] : all.items())
      if (rec.contains("PlayerIf") && rec["PlayerIf"].value("ID", int64_t(0)) == Player->getID()) return rec;
    return nlohmann::json();
  }
  // How many of a goods id a server record's bag holds.
  static int64_t heldIn(const nlohmann::json& rec, int goodsId) {
    for (const nlohmann::json& e : rec["BagIf"]["GoodsLst"])
      if (e.value("ID", 0) == goodsId) return e.value("Num", int64_t(0));
    return 0;
  }
  // A hero of a server record, or none.
  static const nlohmann::json* heroIn(const nlohmann::json& rec, int heroId) {
    for (const nlohmann::json& h : rec["HeroLst"]["HeroIf"])
      if (h.value("ID", 0) == heroId) return &h;
    return nullptr;
  }

  // A shipped fixture of the development server, copied into this server's
  // own folder before it starts.
  void serveShippedFixture(const std::string& name) {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name);
    ASSERT_TRUE(text) << name;
    serverDir.write("fixtures/" + name, *text);
  }
  // Starts the server on the shipped activity table and enters the main
  // city as `account`, once the city has fetched the table.
  void enterWithShippedActivities(const std::string& account = "12345") {
    ASSERT_NO_FATAL_FAILURE(serveShippedFixture("activities.json"));
    server = std::make_unique<DevServerProcess>(serverDir);
    server->waitReady();
    ASSERT_NO_FATAL_FAILURE(enterMainCity(account, "pw"));
    ASSERT_TRUE(until([] { return ActivityM && ActivityM->isInitedPropFromSer(); }, 30.0, 1.0 / 32));
  }

  // The shipped enter-game record with its player at another team level,
  // for a road whose rows follow the level; before the server starts.
  void writeEnterGameAtLevel(int lvl) {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json");
    ASSERT_TRUE(text);
    auto rec = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(rec.is_object());
    rec["PlayerIf"]["Lvl"] = lvl;
    serverDir.write("fixtures/entergame.json", rec.dump(1));
  }

  orv::test::LogCapture logs;
  orv::test::ScopedWritableDir files;
  orv::test::TempDir serverDir;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  // Declared before the client so that the client goes first.
  std::optional<ScopedBuildConfig> config;
  std::unique_ptr<DevServerProcess> server;
  std::unique_ptr<ClientApp> client;

 private:
  static void resetGlobals() {
    resetUiKitState();
    g_loginReqCache().wipe();
    sessionGlobals() = SessionGlobals{};
  }
};

// A file's roads on one server: the server starts once for the suite and
// each road takes it for its own run, entering the game afresh. `Suite` is
// the deriving fixture, so that every suite keeps a server of its own; a
// suite with a static `writeFixtures(TempDir&)` writes its own fixtures
// into the server's folder before the server starts.
template <class Suite>
class SharedServerRoad : public DevServerClient {
 protected:
  using DevServerClient::DevServerClient;
  static void SetUpTestSuite() {
    dir_ = std::make_unique<orv::test::TempDir>();
    if constexpr (requires(orv::test::TempDir & d) { Suite::writeFixtures(d); }) Suite::writeFixtures(*dir_);
    shared_ = std::make_unique<DevServerProcess>(*dir_);
  }
  static void TearDownTestSuite() {
    shared_.reset();
    dir_.reset();
  }
  // Takes the suite's server for this road; call before entering the game.
  void takeServer() {
    ASSERT_TRUE(shared_) << "the suite's server did not start";
    server = std::move(shared_);
  }
  void TearDown() override {
    if (HasFailure() && server) std::fprintf(stderr, "--- server log\n%s\n", server->log().c_str());
    shared_ = std::move(server);
  }

 private:
  static inline std::unique_ptr<orv::test::TempDir> dir_;
  static inline std::unique_ptr<DevServerProcess> shared_;
};

}  // namespace orv::app
