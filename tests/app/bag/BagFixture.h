#pragma once
// The bag screen over the screen fixture (models, a scripted loopback game
// server, sound effects on), with its own player record and a bag of chosen
// items.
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
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/uitab/bag/UIBag.h"
#include "support/ScreenFixture.h"

namespace orv::app::models_test {

class BagFixture : public ScreenFixture {
 public:
  using Items = std::vector<std::pair<int, int64_t>>;
  static constexpr const char* kLayout = "res/uitab/uiBag/uiBag.json";

  BagFixture() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 1000}, {"Gold", 50}, {"Vit", 40}});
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
  // The effects played since the last look, as file names without folders.
  std::vector<std::string> soundFiles() {
    std::vector<std::string> out;
    for (const std::string& path : sounds()) out.push_back(path.substr(path.rfind('/') + 1));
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

  std::weak_ptr<UIBag> screen;
  UIControlPtr ui;
};

}  // namespace orv::app::models_test
