#pragma once
// What the escort tests build their worlds from: an escort VIP table whose
// rows follow the VIP level in steps, and caravan records timed against the
// server clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/props/vipnumprop.h"
#include "support/VipTableWith.h"

namespace orv::app::escort_records {

// At VIP v (0 to 15): a reward bonus of bonusStep × v %, robbery points
// robStep × v and a travel time of time − timeStep × v seconds.
inline props::VipNumProp escortVipTable(int bonusStep, int robStep, int time, int timeStep = 0) {
  nlohmann::json rows = nlohmann::json::array();
  for (int v = 0; v <= 15; ++v) {
    rows.push_back({EVF_EscortNum, v, bonusStep * v});
    rows.push_back({EVF_EscortRobNum, v, robStep * v});
    rows.push_back({EVF_EscortTime, v, time - timeStep * v});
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

// Server seconds (as the server sends them) of now, moved by `delta`.
inline int64_t escortServerNow(int64_t delta = 0) {
  return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta;
}

// A caravan of that owner and grade, started `ago` seconds ago and
// travelling `travel` seconds.
inline nlohmann::json escortCaravan(int64_t owner, int grade, int64_t ago, int64_t travel) {
  return {{"PlayerID", owner},
          {"Nickname", "Rider" + std::to_string(owner)},
          {"EscortKind", grade},
          {"StartEsctT", escortServerNow(-ago)},
          {"EscortT", travel}};
}

// `count` caravans of owners from `firstOwner` up, the first `legendary` of
// grade 5 and the rest of grades 1 to 4 in turn, spread over journeys of
// 1800 s: the legends 500 s apart, so that they find room on their road; the
// others 83 s apart, more than the lower roads hold clear of each other.
inline nlohmann::json escortCaravans(int count, int legendary, int64_t firstOwner) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < count; ++i)
    list.push_back(escortCaravan(firstOwner + i, i < legendary ? 5 : 1 + i % 4,
                                 i < legendary ? 40 + 500 * i : 40 + 83 * (i - legendary), 1800));
  return list;
}

}  // namespace orv::app::escort_records
