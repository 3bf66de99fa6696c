#pragma once
// The bag screen over the core services and a fresh set of models, with a
// scripted loopback game server, sound effects on, a player record and a
// bag of chosen items.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "support/ModelsFixture.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/uitab/bag/UIBag.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::models_test {

class BagFixture : public ModelsFixture {
 public:
  using Items = std::vector<std::pair<int, int64_t>>;
  static constexpr const char* kLayout = "res/uitab/uiBag/uiBag.json";

  BagFixture() {
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, 0);
    GameDataM->save("EFF", true);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 1000}, {"Gold", 50}, {"Vit", 40}});
    sounds();
  }
  ~BagFixture() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }

  void fill(const Items& items) {
    nlohmann::json l = nlohmann::json::array();
    for (auto [id, n] : items) l.push_back({{"ID", id}, {"Num", n}});
    BagM->clear();
    BagM->init({{"Num", l.size()}, {"GoodsLst", l}});
  }
  void connect() {
    auto& h = NetworkM->hooks();
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) { prompts.push_back(code.value_or(-1)); };
    ASSERT_TRUE(connectTo(peer, [&] { pump(); }));
  }
  void pump() { models_test::pumpWith(peer); }
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [&] { pump(); }, 5.0); }
  std::vector<nlohmann::json> bodies(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }
  // The effects played since the last look (file names without folders).
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& c : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
      if (c.rfind("playSound ", 0) == 0) {
        std::string path = c.substr(10, c.find(' ', 10) - 10);
        out.push_back(path.substr(path.rfind('/') + 1));
      }
    return out;
  }
  UIBag& open() {
    auto c = std::make_shared<UIBag>();
    screen = c;
    ui = ScenesM->addCCSUI(c, kLayout, "uiBag");
    EXPECT_TRUE(ui);
    return *c;
  }
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
  UIBag& S() { return *screen.lock(); }
  void post(std::string_view name, nlohmann::json payload) { ObjNotificationM->postEvent(name, std::move(payload)); }

  orv::test::ScriptedTcpPeer peer;
  std::vector<int> prompts;
  std::weak_ptr<UIBag> screen;
  UIControlPtr ui;
};

}  // namespace orv::app::models_test
