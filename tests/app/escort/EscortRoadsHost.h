#pragma once
// The escort roads on a plain panel 1136 wide, over a fresh set of models
// on the virtual clock: a player of id 9001 at VIP 0, a VIP table whose
// robbery bonus is 0 (so the robbery rate is the table's 20) and whose
// travel time is 1800 s, the roads' random sequence seeded, and builders of
// caravan records timed against the server clock.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/escort/EscortRecords.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "engine/ui/Layout.h"

namespace orv::app::escort_roads_host {

class EscortRoadsHost : public models_test::ModelsFixture {
 protected:
  static constexpr int64_t kMe = 9001;
  static constexpr float kWidth = 1136, kHeight = 520;

  EscortRoadsHost() {
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 1000}, {"Gold", 50}, {"VipLvl", 0}});
    EscortM->setVipTable(&vip);
    CostM->create();
    escortUi::escortRoadRandom().seed(68);
    panel = engine::ui::Layout::create();
    panel->setContentSize({kWidth, kHeight});
    scene->addChild(panel);
  }
  ~EscortRoadsHost() override {
    if (roads) roads->onExit();
    roads.reset();
  }

  escortUi::EscortPlayerList& makeRoads() {
    roads = escortUi::EscortPlayerList::create({}, panel.get());
    return *roads;
  }
  static int64_t serverNow(int64_t delta = 0) { return escort_records::escortServerNow(delta); }
  static nlohmann::json caravan(int64_t owner, int grade, int64_t ago, int64_t travel) {
    return escort_records::escortCaravan(owner, grade, ago, travel);
  }
  // Half-way through a 1000 s journey.
  static nlohmann::json halfWay(int64_t owner, int grade = 5) { return caravan(owner, grade, 500, 1000); }
  static nlohmann::json list(std::initializer_list<nlohmann::json> records) { return nlohmann::json(records); }
  escortUi::EscortPlayerListItem* item(int64_t owner) const { return roads->getItemByPlayerID(owner).item; }

  props::VipNumProp vip = escort_records::escortVipTable(0, 0, 1800);
  std::shared_ptr<engine::ui::Layout> panel;
  std::shared_ptr<escortUi::EscortPlayerList> roads;
};

}  // namespace orv::app::escort_roads_host
