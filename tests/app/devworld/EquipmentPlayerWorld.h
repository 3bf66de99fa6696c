#pragma once
// The world with one account playing the shipped equipment player's record
// (entergame.40404.json): a test may change the record in `own` before it
// starts the server, logs in and enters on session `s`.
#include <string>

#include "WorldFixture.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {

class EquipmentPlayerWorld : public WorldFixture {
 protected:
  // The hero whose equipment the record dresses.
  static constexpr int kHero = 1;

  void SetUp() override {
    own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.40404.json"));
  }
  void start() {
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    startServer(1);
    logIn(1);
    s = enter(1);
  }
  int64_t coin() { return record()["PlayerIf"]["Coin"].get<int64_t>(); }

  json own;
  size_t s = 0;
};

}  // namespace orv::app::devworld_test
