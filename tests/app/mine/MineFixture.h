#pragma once
// The mine model over the screen fixture (the core services, a fresh set of
// models on the virtual clock, a scripted loopback game server, sound effects
// on), with a player of id 9001 at VIP 0, a mine limit table of its own (2
// mines below VIP 5, then 3) and builders of the mine records the server
// sends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/vipnumprop.h"
#include "support/ScreenFixture.h"
#include "support/VipTableWith.h"

namespace orv::app::models_test {

inline props::VipNumProp mineLimitTable() {
  nlohmann::json doc = {{"table", "vipnumprop"},
                        {"keys", {"FuncKind", "VipLvl"}},
                        {"columns",
                         {{{"name", "FuncKind"}, {"type", "int"}},
                          {{"name", "VipLvl"}, {"type", "int"}},
                          {{"name", "Num"}, {"type", "int"}}}},
                        {"rows", nlohmann::json::array()}};
  for (int vip = 0; vip <= 15; ++vip) doc["rows"].push_back({29, vip, vip < 5 ? 2 : 3});
  auto loaded = props::VipNumProp::load(orv::test::withShippedVipRows(doc).dump(), "vipnumprop.json");
  EXPECT_TRUE(loaded.ok());
  return std::move(*loaded.table);
}

class MineFixture : public ScreenFixture {
 protected:
  static constexpr int64_t kMe = 9001;

  MineFixture() {
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Coin", 1000}, {"Gold", 50}, {"VipLvl", 0}});
    record({MINE_MARKER_CHECK, MINE_ENERGY_UPDATE, MINE_RECOMMEND_HERO, MINE_INFO, MINE_PLUNDER_PLAYER, MINE_SHOW_INFO,
            MINE_ENC_ACK, MINE_ASSIST_NTF, MINE_OPEN_ASSIST, MINE_ASSIST_CLOSE, MINE_ASSIST_COLD, MINE_DEF_RECORD,
            MINE_GET_ENERGY, MINE_ASSIST_TIME_OUT, PLAYER_ADD_ENC});
  }

  size_t count(std::string_view name) const {
    size_t n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }
  const Posted* last(std::string_view name) const {
    for (auto it = posted.rbegin(); it != posted.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  // The payload of the last post of that event without the bus's own name.
  nlohmann::json lastPayload(std::string_view name) const {
    const Posted* p = last(name);
    if (!p) return nullptr;
    nlohmann::json out = p->payload;
    if (out.is_object()) out.erase("name");
    return out;
  }

  // Server seconds (as the server sends them) of now, moved by `delta`.
  int64_t serverNow(int64_t delta = 0) const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta; }
  // Moves the server clock on by that many seconds.
  void advance(int64_t secs) { TimeEventM->syncSevTime(serverNow(secs)); }
  // That many ticks of the main city's second, the clock moving with them.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      advance(1);
      mineM->checkMineTime();
    }
  }

  // ---- records ----
  static nlohmann::json heroes(std::initializer_list<std::pair<int, int>> idAndSlot) {
    nlohmann::json lst = nlohmann::json::array();
    for (auto [id, slot] : idAndSlot) lst.push_back({{"HeroID", id}, {"FmtIdx", slot}});
    return lst;
  }
  static nlohmann::json perMine(int64_t own, int timeType, int64_t start, nlohmann::json heroLst, int type = 1) {
    const size_t n = heroLst.size();
    return {{"OwnIdx", own},     {"MineType", type}, {"TimeType", timeType},
            {"MStartMT", start}, {"HeroFmt", {{"Num", n}, {"HeroLst", std::move(heroLst)}}},
            {"LstSH4UT", 0},     {"LstSH4FT", 0}};
  }
  static nlohmann::json position(int pos, int64_t playerId, int64_t startMineT, int64_t idx = 1) {
    return {{"Pos", pos},
            {"Idx", idx},
            {"PlayerIf", {{"PlayerID", playerId}, {"Nickname", "P" + std::to_string(playerId)}, {"MID", 1},
                          {"Lvl", 30}, {"UnionNi", "Oak"}}},
            {"HeroFmt", {{"HeroLst", {{{"HeroID", 3}, {"Star", 2}, {"Color", 3}, {"Lvl", 30}}}}}},
            {"Power", 5000},
            {"ReHeroID", 3},
            {"AddValue", 10},
            {"StartMineT", startMineT},
            {"LstCountT", startMineT},
            {"LJEncRes", 0},
            {"BeRobRes", 0}};
  }
  static nlohmann::json mineInfo(int timeType, const std::vector<nlohmann::json>& positions, int type = 1) {
    const size_t n = positions.size();
    return {{"MineType", type}, {"TimeType", timeType}, {"ZoneID", 4}, {"MinePNum", n}, {"MinePLst", nlohmann::json(positions)}};
  }
  static nlohmann::json unit(int idx, double cur, double max = 100, double mp = 0) {
    return {{"Idx", idx}, {"MaxHP", max}, {"CurHP", cur}, {"MP", mp}};
  }
  static nlohmann::json enemy(int64_t playerId, const std::vector<nlohmann::json>& units) {
    const size_t n = units.size();
    return {{"PlayerID", playerId}, {"EnemyHM", {{"EnemyNum", n}, {"EnemyHM", nlohmann::json(units)}}}};
  }
  // A block with no mine, no rob, 10 energy refreshed now.
  nlohmann::json block() const {
    return {{"PlayerID", kMe},
            {"MNum", 0},
            {"MLst", nlohmann::json::array()},
            {"ReHeroNum", 0},
            {"ReHeoLst", nlohmann::json::array()},
            {"Energy", 10},
            {"LstRefreT", serverNow()},
            {"LstBuyET", serverNow()},
            {"BuyENum", 2},
            {"LstHuntT", serverNow()},
            {"HuntNum", 3},
            {"StartBtT", 0},
            {"EndRobTime", 0},
            {"MineInfo", {{"MinePNum", 0}, {"MinePLst", nlohmann::json::array()}}}};
  }
  static nlohmann::json defLog(int64_t idx, int64_t playerId, int rlt, int got = 0) {
    return {{"Idx", idx},         {"PlayerID", playerId}, {"ChlgPIf", "{}"}, {"ChlgTime", 1767225000},
            {"ChlgRlt", rlt},     {"IsGetEnergy", got},   {"NoteType", 0},   {"ChlgMsg", "hi"},
            {"ChlgID", 0}};
  }

  props::VipNumProp limits = mineLimitTable();
  props::ScopedTableStandIn<props::VipNumProp> limitsIn{limits};
};

}  // namespace orv::app::models_test
