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

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/fanout/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/StandInModels.h"
#include "app/models/escort/EscortModel.h"
#include "app/props/vipnumprop.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "engine/ui/Layout.h"
#include "support/VipTableWith.h"

namespace orv::app::escort_roads_host {

inline props::VipNumProp roadsVipTable() {
  nlohmann::json rows = nlohmann::json::array();
  for (int v = 0; v <= 15; ++v) {
    rows.push_back({EVF_EscortNum, v, 0});
    rows.push_back({EVF_EscortRobNum, v, 0});
    rows.push_back({EVF_EscortTime, v, 1800});
  }
  nlohmann::json doc{{"table", "vipnumprop"},
                     {"keys", {"FuncKind", "VipLvl"}},
                     {"columns",
                      {{{"name", "FuncKind"}, {"type", "int"}},
                       {{"name", "VipLvl"}, {"type", "int"}},
                       {{"name", "Num"}, {"type", "int"}}}},
                     {"rows", rows}};
  auto loaded = props::VipNumProp::load(orv::test::withShippedVipRows(doc).dump(), "vipnumprop.json");
  EXPECT_TRUE(loaded.ok());
  return std::move(*loaded.table);
}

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
  // Server seconds (as the server sends them) of now, moved by `delta`.
  int64_t serverNow(int64_t delta = 0) const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta; }
  // A caravan started `ago` seconds before now that travels `travel` seconds.
  nlohmann::json caravan(int64_t owner, int grade, int64_t ago, int64_t travel) const {
    return {{"PlayerID", owner},
            {"Nickname", "P" + std::to_string(owner)},
            {"EscortKind", grade},
            {"StartEsctT", serverNow(-ago)},
            {"EscortT", travel}};
  }
  // Half-way through a 1000 s journey.
  nlohmann::json halfWay(int64_t owner, int grade = 5) const { return caravan(owner, grade, 500, 1000); }
  static nlohmann::json list(std::initializer_list<nlohmann::json> records) { return nlohmann::json(records); }
  escortUi::EscortPlayerListItem* item(int64_t owner) const { return roads->getItemByPlayerID(owner).item; }

  props::VipNumProp vip = roadsVipTable();
  std::shared_ptr<engine::ui::Layout> panel;
  std::shared_ptr<escortUi::EscortPlayerList> roads;
};

}  // namespace orv::app::escort_roads_host
