// The escort end to end: the built client against the built server as the
// side-mode account, its heroes raised to win a robbery. The roads bring
// the fixture's twenty caravans; a caravan's owner is looked at and robbed
// through the versus loading and the battle, whose result comes back with
// the day's robberies; an escort starts and joins the roads first; a
// legendary call short of diamonds is refused and changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/ClientConstants.h"
#include "app/common/EventNames.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "platform/FileSystem.h"

namespace orv::app::escort_road {
namespace {

using Json = nlohmann::json;

constexpr int64_t kEscortRoadTarget = 620007;

struct EscortRoadOwner : MsgOwner {
  void registerMsg(int) override {}
};

class EscortRoad : public SharedServerRoad<EscortRoad> {
 public:
  // The side-mode record with heroes strong enough to beat a caravan's defence.
  static void writeFixtures(orv::test::TempDir& dir) {
    auto text = fs::readFile(std::string(ORVANE_DEVSERVER_FIXTURES) + "/entergame.50505.json");
    if (!text) return;
    auto rec = Json::parse(*text, nullptr, false);
    if (!rec.is_object()) return;
    for (auto& h : rec["HeroLst"]["HeroIf"]) {
      h["Lvl"] = 50;
      h["Star"] = 5;
      h["Color"] = 40;
    }
    dir.write("fixtures/entergame.50505.json", rec.dump(1));
  }

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity("50505"));
    confirmPrompts();
    ObjNotificationM->addEventListener(
        ESCORT_BATTLE_RESULT, [this](EventData* d) { results.push_back(d ? *d : Json()); }, "escort_road");
  }
  void TearDown() override {
    if (ObjNotificationM) ObjNotificationM->removeEventListener(ESCORT_BATTLE_RESULT, ListenerKey("escort_road"));
    SharedServerRoad::TearDown();
  }
  // Confirms the error prompts shown, as the player would; how many.
  int confirmPrompts() {
    int confirmed = 0;
    for (int round = 0; round < 5; ++round) {
      PromptDB* prompt = nullptr;
      for (const auto& ch : director->getRunningScene()->getChildren())
        if (auto* p = dynamic_cast<PromptDB*>(ch.get())) prompt = p;
      if (!prompt || !prompt->sBtn()) break;
      tapMiddle(*prompt->sBtn());
      ++confirmed;
      runFor(0.5);
    }
    return confirmed;
  }

  std::vector<Json> results;
};

TEST_F(EscortRoad, ARobberyAnEscortStartAndALegendCallShortOfDiamonds) {
  EscortRoadOwner owner;
  EscortNetWork network(owner);
  Json roads;
  network.sendReqGetPlayerList({{{"First", 0}, {"Type", 0}}, [&](const Json& r) { roads = r; }});
  ASSERT_TRUE(until([&] { return roads.is_object(); }, 30.0, 1.0 / 32));
  ASSERT_EQ(roads["PlayerLst"].size(), 20u);
  Json caravan;
  for (const Json& c : roads["PlayerLst"])
    if (c["PlayerID"] == kEscortRoadTarget) caravan = c;
  ASSERT_TRUE(caravan.is_object());

  // The owner's side, then the robbery through the versus loading and the battle.
  Json info;
  network.sendReqGetPlayerInfo({{{"PlayerID", kEscortRoadTarget}}, [&](const Json& r) { info = r; }});
  ASSERT_TRUE(until([&] { return info.is_object(); }, 30.0, 1.0 / 32));
  EscortM->setRobPlayerData(EscortRobTarget{kEscortRoadTarget, caravan["Nickname"].get<std::string>(),
                                            caravan["EscortKind"].get<int64_t>(), caravan["StartEsctT"].get<int64_t>(),
                                            caravan["EscortT"].get<int64_t>()});
  EscortM->setRobPlayerDataByRob(info);
  auto city = screenGlobals().MaincityUIC.lock();
  ASSERT_TRUE(city && city->getLayer());
  PvpLoadingData d;
  d.tagerData = {caravan["Nickname"].get<std::string>(), kEscortRoadTarget, 1, ""};
  d.loadingID = kEscortRoadTarget;
  city->getLayer()->addChild(myLoadingLayout::create(city, std::move(d), EPVP_Escort), 100);
  ASSERT_TRUE(until([] { return shownBattleScreen() && BattleM->session().running(); }, 60.0, 1.0 / 24))
      << "the robbery did not start";
  shownBattleScreen()->sendSpeedUp(3);
  ASSERT_TRUE(until([&] { return !results.empty(); }, 240.0, 1.0 / 12)) << "no robbery result";
  const Json& result = results.front();
  EXPECT_EQ(result.value("ExRet", -1), 0);
  EXPECT_EQ(result.value("RobNum", 0), 4);  // three made before entry
  EXPECT_EQ(result.value("BeCName", ""), caravan["Nickname"]);
  EXPECT_EQ(serverPlayer("50505")["EscortIf"]["RobNum"], 4);

  // An escort of the grade on offer joins the roads first.
  Json started;
  network.sendReqEscort({Json::object(), [&](const Json& r) { started = r; }});
  ASSERT_TRUE(until([&] { return started.is_object(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(started["EscorIf"]["PlayerID"], Player->getID());
  EXPECT_EQ(EscortM->getEscortNum(), 3);
  EXPECT_EQ(EscortM->getEscortKind(), 3);
  EXPECT_EQ(EscortM->getCurKind(), 1);
  roads = Json();
  network.sendReqGetPlayerList({{{"First", 1}, {"Type", 0}}, [&](const Json& r) { roads = r; }});
  ASSERT_TRUE(until([&] { return roads.is_object(); }, 30.0, 1.0 / 32));
  EXPECT_EQ(roads["PlayerLst"][0]["PlayerID"], Player->getID());

  // 150 diamonds are short of a legendary call: the prompt, and nothing changes.
  const int64_t gold = Player->getGold();
  ASSERT_LT(gold, 250);
  bool answered = false;
  network.sendReqCallLegendKind({Json::object(), [&](const Json&) { answered = true; }});
  EXPECT_TRUE(until([&] { return confirmPrompts() > 0; }, 30.0, 1.0 / 24)) << "no prompt for the refusal";
  EXPECT_FALSE(answered);
  EXPECT_EQ(EscortM->getCurKind(), 1);
  EXPECT_EQ(Player->getGold(), gold);
  EXPECT_EQ(serverPlayer("50505")["EscortIf"]["CurKind"], 1);
}

}  // namespace
}  // namespace orv::app::escort_road
