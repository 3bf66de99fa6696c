// The mines end to end: the built client entering the built server's world
// as the side-mode account "50505". The record's mines, rob and energy come
// with the entry; the main city's first requests bring the invitations and
// the defence records; an invitation pushed over the control path asks for
// the list again; a mine-rob report is answered from the server's state;
// claiming the defence energy clears the marker's record flag.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/MineEvents.h"
#include "app/devworld/HonestEvidence.h"
#include "app/login/DevServerClient.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/network/MsgID.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/vipnumprop.h"
#include "support/VipTableWith.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;

// Two mines below VIP 5, three from it (the shipped table's function 29 may
// not be there yet).
props::VipNumProp mineRoadLimits() {
  Json doc = {{"table", "vipnumprop"},
              {"keys", {"FuncKind", "VipLvl"}},
              {"columns",
               {{{"name", "FuncKind"}, {"type", "int"}},
                {{"name", "VipLvl"}, {"type", "int"}},
                {{"name", "Num"}, {"type", "int"}}}},
              {"rows", Json::array()}};
  for (int vip = 0; vip <= 15; ++vip) doc["rows"].push_back({29, vip, vip < 5 ? 2 : 3});
  auto loaded = props::VipNumProp::load(orv::test::withShippedVipRows(doc).dump(), "vipnumprop.json");
  EXPECT_TRUE(loaded.ok());
  return std::move(*loaded.table);
}

class MineOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

class MineRoad : public DevServerClient {
 protected:
  void ctl(std::vector<std::string> args) {
    std::string out;
    ASSERT_EQ(server->ctl(args, &out), 0) << out;
  }
  bool wait(const std::function<bool()>& done) { return until(done, 60.0, 1.0 / 32); }
  // The side-mode account's road up to the main city.
  void enterAsSideModePlayer() {
    server = std::make_unique<DevServerProcess>(serverDir, DevServerProcess::atNoon({"--mail-push-secs", "3600"}));
    ASSERT_TRUE(server->started());
    ASSERT_NO_FATAL_FAILURE(enterMainCity("50505"));
  }
  void listen(std::string_view event) {
    ObjNotificationM->addEventListener(
        event, [this, name = std::string(event)] { ++heard[name]; }, ListenerKey("mine_road"));
  }

  props::VipNumProp limits = mineRoadLimits();
  props::ScopedTableStandIn<props::VipNumProp> limitsIn{limits};
  std::map<std::string, int> heard;
};

TEST_F(MineRoad, TheSideModeRecordTheFirstRequestsAPushAndARobReport) {
  ASSERT_NO_FATAL_FAILURE(enterAsSideModePlayer());
  ASSERT_TRUE(wait([] { return mineM && mineM->filled(); }));
  // Two own mines: the ended one keeps its formation with no busy hero.
  EXPECT_EQ(mineM->getMnum(), 2);
  EXPECT_TRUE(mineM->getMineHeroLstByIdx(1).empty());
  ASSERT_NE(mineM->getMineHeroFmt(1).slot(1).record(), nullptr);
  EXPECT_EQ(mineM->getMineHeroFmt(1).slot(1).record()->HeroID, 3);
  EXPECT_EQ(mineM->getMineHeroFmt(1).slot(5).record()->HeroID, 4);
  EXPECT_EQ(mineM->getMineHeroLstByIdx(2).size(), 1u);
  // The running rob with its one beaten defender; 40 minutes of regeneration.
  EXPECT_TRUE(mineM->getHasPlunderMine());
  EXPECT_EQ(mineM->getPlunderMineKillLst(), std::vector<int64_t>{4201});
  EXPECT_FALSE(mineM->getIsKill(4202));
  EXPECT_EQ(mineM->getEnergy(), 14);
  EXPECT_EQ(mineM->getBuyENum(), 1);
  EXPECT_EQ(mineM->getHuntNum(), 2);

  // The main city's quiet requests: two open invitations, three held defences.
  ASSERT_TRUE(wait([] { return mineM->getAssistMineNum() == 2 && mineM->getDefEnergy() == 3; }));
  EXPECT_TRUE(mineM->getMineDefRecordFlag());
  mineM->checkMineTime();
  EXPECT_TRUE(mineM->isShowMineMarker());

  // An invitation pushed over the control path refreshes the list.
  listen(MINE_ASSIST_NTF);
  listen(MINE_OPEN_ASSIST);
  const Json invitation = {{"ErrCode", 0},
                           {"MineInfo",
                            {{"MineType", 1},
                             {"TimeType", 2},
                             {"MinePNum", 1},
                             {"MinePLst", Json::array({Json{{"Pos", 0}, {"PlayerIf", {{"PlayerID", 4300}}}}})}}}};
  ASSERT_NO_FATAL_FAILURE(ctl({"push", "50505", "msgid_P_SH_MINE_NTF", invitation.dump()}));
  ASSERT_TRUE(wait([&] { return heard["mine_assist_ntf"] == 1 && heard["mine_open_assist"] == 1; }));

  // A mine-rob battle against the rob's standing defender, then its report:
  // the answer comes from the server's state.
  std::optional<Json> start, notice;
  MineOwner owner;
  NetworkM->registerMsg(
      MsgID::msgid_P_PVPB_NTF, [&start](int32_t, uint32_t, int32_t, MsgData& body) { start = body; }, &owner);
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_REQ,
                    Json{{"PvpType", EPVP_MineRob}, {"EnemyID", 4202}, {"P", {{"P1", 9505}, {"P2", 4202}, {"P3", 3}}}},
                    false);
  ASSERT_TRUE(wait([&] { return start.has_value(); }));
  ASSERT_EQ(start->value("ErrCode", -1), 0) << start->dump();
  NetworkM->unregisterMsg(MsgID::msgid_P_PVPB_NTF, &owner);
  NetworkM->registerMsg(
      MsgID::msgid_P_MINE_ROB_BT_NTF, [&notice](int32_t, uint32_t, int32_t, MsgData& body) { notice = body; }, &owner);
  const Json hpmp = {{"HeroIf", Json::array({Json{{"Idx", 1}, {"MaxHP", 8000}, {"CurHP", 4000}, {"MP", 100}}})},
                     {"MonsterIf", Json::array({Json{{"Idx", 8}, {"MaxHP", 5000}, {"CurHP", 0}, {"MP", 0}}})}};
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_RET_REQ,
                    Json{{"PvpType", EPVP_MineRob},
                         {"BRet", 1},
                         {"Star", 3},
                         {"P", {{"P1", 9505}, {"P2", 4202}, {"P3", 3}, {"P4", hpmp.dump()}}},
                         {"BMData", devserver::world::test::honestEvidence(EPVP_MineRob, *start)}},
                    false);
  ASSERT_TRUE(wait([&] { return notice.has_value(); }));
  EXPECT_EQ((*notice)["Energy"], 12);  // 14 less the battle's 2
  EXPECT_EQ((*notice)["BRet"], 1);
  EXPECT_GT((*notice)["BLIdx"].get<int64_t>(), 0);
  EXPECT_EQ((*notice)["HpMp"], hpmp);
  EXPECT_EQ((*notice)["NERCD"], (*notice)["LstRefreT"].get<int64_t>() + 1200);
  NetworkM->unregisterMsg(MsgID::msgid_P_MINE_ROB_BT_NTF, &owner);

  // Claiming every held defence: the energy comes, the record flag goes.
  mineReq::sendRcvEnergy(0);
  ASSERT_TRUE(wait([] { return mineM->getDefEnergy() == 0; }));
  EXPECT_FALSE(mineM->getMineDefRecordFlag());
  EXPECT_EQ(mineM->getEnergy(), 15);  // the server's 12 and three defences
}

}  // namespace
}  // namespace orv::app
