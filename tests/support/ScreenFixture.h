#pragma once
// A screen over the core services and a fresh set of models, connected to a
// scripted loopback game server, with sound effects switched on and a player
// record to take what the screen pays and gains.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "support/ModelsFixture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::models_test {

// A screen's stand-in as owner of the replies' registrations.
class ScreenTestOwner : public MsgOwner {
 public:
  void registerMsg(int msgID) override { ids.push_back(msgID); }
  std::vector<int> ids;
};

class ScreenFixture : public ModelsFixture {
 protected:
  explicit ScreenFixture(engine::HeadlessOptions options = {}) : ModelsFixture(options) {
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, 0);
    GameDataM->save("EFF", true);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Coin", 1000}, {"Gold", 50}, {"Vit", 40}});
    sounds();
  }

  void connect() {
    auto& h = NetworkM->hooks();
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) { prompts.push_back(code.value_or(-1)); };
    ASSERT_TRUE(connectTo(peer, [&] { pump(); }));
  }
  void pump() { models_test::pumpWith(peer); }
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [&] { pump(); }, 5.0); }
  // Frames of `step` seconds of virtual time for `seconds`, with the session
  // polled between them.
  void settle(double seconds, double step = 1.0 / 24) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      frame(step);
      pump();
    }
  }
  // Frames of 1/24 s until `done`, at most `seconds` of virtual time.
  bool settleUntil(const std::function<bool()>& done, double seconds = 5) {
    for (double t = 0; t < seconds; t += 1.0 / 24) {
      if (done()) return true;
      frame(1.0 / 24);
      pump();
    }
    return done();
  }
  // Every request body of that name the server has seen.
  std::vector<nlohmann::json> bodies(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }
  // The effects played since the last look.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& c : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
      if (c.rfind("playSound ", 0) == 0) out.push_back(c.substr(10, c.find(' ', 10) - 10));
    return out;
  }

  orv::test::ScriptedTcpPeer peer;
  ScreenTestOwner owner;
  std::vector<int> prompts;
};

// One reward entry of a reply's list.
inline nlohmann::json enc(int kind, int64_t amount, int64_t param2 = 0) {
  return {{"ID", kind}, {"Param1", amount}, {"Param2", param2}, {"Param3", 0}};
}

}  // namespace orv::app::models_test
