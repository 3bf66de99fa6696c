// The escort end to end: the built client against the built server as the
// side-mode account, its heroes raised to win a robbery and the shop's
// attack five saved as its robbing and escorting line-ups. The router's
// escort entry opens the roads with the fixture's twenty caravans; a tap on
// a caravan opens its owner's target panel, whose rob button runs the
// robbery line-up, the versus loading and the battle to the result with the
// day's robberies; the grade choice refuses a legendary call short of
// diamonds and starts an escort whose caravan joins the roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/EscortEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/battleSettlement/UIEscortSettlementController.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/btns/EscortBtnController.h"
#include "app/uitab/escort/escortLoading.h"
#include "app/uitab/escort/playerInfo/EscortPlayerInfo.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "app/uitab/escort/sel/EscortSel.h"
#include "app/uitab/escort/times/EscortTimes.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/uitab/vip/UIVipController.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::escort_road {
namespace {

using Json = nlohmann::json;

constexpr const char* kEscortRoadAccount = "50505";
constexpr int64_t kEscortRoadTarget = 620007;
constexpr const char* kEscortRoadTargetName = "基甸";

// A node's rectangle on the screen.
struct EscortRoadRect {
  engine::Vec2 low, high;
  bool holds(engine::Vec2 p) const { return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y; }
};
EscortRoadRect escortRoadRectOf(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

class EscortRoad : public SharedServerRoad<EscortRoad> {
 public:
  static void writeFixtures(orv::test::TempDir& dir) {
    auto rec = strongSideModeRecord();
    if (!rec) return;
    copyLineUp(*rec, FMT_MSHOP_INS, luaDefine::FMT_ESCORT_CHLG_INS);
    copyLineUp(*rec, FMT_MSHOP_INS, FMT_ESCORT_INS);
    dir.write("fixtures/entergame.50505.json", rec->dump(1));
  }

 protected:
  EscortRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kEscortRoadAccount));
    confirmPrompts();
    ObjNotificationM->addEventListener(
        ESCORT_BATTLE_RESULT, [this](EventData* d) { results.push_back(d ? *d : Json()); }, "escort_road");
  }
  void TearDown() override {
    if (ObjNotificationM) ObjNotificationM->removeEventListener(ESCORT_BATTLE_RESULT, ListenerKey("escort_road"));
    SharedServerRoad::TearDown();
  }
  template <class T>
  static std::shared_ptr<T> shownScreen(const char* name) {
    for (const auto& real : ScenesM->realNamesOf(name))
      if (auto ui = ScenesM->screenOf(real))
        if (auto c = std::dynamic_pointer_cast<T>(ui->controllerPtr())) return c;
    return nullptr;
  }
  // The first node of that kind on the escort screen's layer.
  template <class T>
  T* onEscortLayer(escortUi::UIEscortController& screen) {
    auto layer = screen.layer();
    return layer ? firstOn<T>(*layer) : nullptr;
  }
  // A tap where the player sees the caravan: a point of its body or name
  // that no other caravan covers (caravans on a road overlap).
  bool tapCaravan(const escortUi::EscortPlayerList& roads, const escortUi::EscortPlayerListItem& caravan) {
    std::vector<EscortRoadRect> others;
    for (int road = 1; road <= escortUi::EscortPlayerList::kRoadNum; ++road)
      for (const auto& it : roads.roadItems(road))
        if (it.get() != &caravan) {
          others.push_back(escortRoadRectOf(*it));
          if (it->touchArea()) others.push_back(escortRoadRectOf(*it->touchArea()));
        }
    std::vector<EscortRoadRect> mine{escortRoadRectOf(caravan)};
    if (caravan.touchArea()) mine.push_back(escortRoadRectOf(*caravan.touchArea()));
    for (const EscortRoadRect& r : mine)
      for (float fy = 0.5f; fy > 0.05f; fy -= 0.1f)
        for (float fx : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f})
          for (float y : {r.low.y + fy * (r.high.y - r.low.y), r.high.y - fy * (r.high.y - r.low.y)}) {
            const engine::Vec2 p{r.low.x + fx * (r.high.x - r.low.x), y};
            bool covered = false;
            for (const EscortRoadRect& o : others) covered = covered || o.holds(p);
            if (covered) continue;
            tap(p.x, p.y);
            return true;
          }
    return false;
  }

  std::vector<Json> results;
};

TEST_F(EscortRoad, ARobberyALegendCallShortOfDiamondsAndAnEscortStartThroughTheScreens) {
  // The router's escort entry: the fixture's twenty caravans on the roads,
  // those that keep clear of the others.
  auto ui = MenuM->clickLadder();
  ASSERT_TRUE(ui);
  auto screen = escortUi::escortScreenOf(ui.get());
  ASSERT_TRUE(screen && screen->roads() && screen->sel() && screen->buttons() && screen->times());
  escortUi::EscortPlayerList& roads = *screen->roads();
  ASSERT_TRUE(until([&] { return roads.shownCount() >= 12; }, 30.0, 1.0 / 24));
  EXPECT_GE(roads.legendCount(), 1);
  EXPECT_EQ(roads.roadItems(escortUi::EscortPlayerList::kLegendRoad).size(), static_cast<size_t>(roads.legendCount()));
  runFor(1.0, 1.0 / 24);

  // A tap on the caravan opens its owner's side.
  auto* caravan = roads.getItemByPlayerID(kEscortRoadTarget).item;
  ASSERT_TRUE(caravan);
  ASSERT_TRUE(tapCaravan(roads, *caravan)) << "the caravan is covered all over";
  escortUi::EscortPlayerInfo* info = nullptr;
  ASSERT_TRUE(until([&] { return (info = screen->playerInfo()) && info->filled(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(info->caravan().PlayerID, kEscortRoadTarget);
  EXPECT_NE(info->nameLine().find(kEscortRoadTargetName), std::string::npos) << info->nameLine();
  ASSERT_TRUE(info->robShown()) << info->warningText();
  runFor(0.5, 1.0 / 24);

  // The rob button: the robbery line-up, whose start runs the versus loading.
  const int64_t robsLeft = EscortM->getRobsLeft();
  tapNode(*info->robButton());
  std::shared_ptr<lineupController> lineup;
  ASSERT_TRUE(
      until([&] { return (lineup = shownScreen<lineupController>(lineupController::kScreenName)) && lineup->built(); },
            30.0, 1.0 / 24))
      << "no robbery line-up";
  runFor(1.0, 1.0 / 24);
  ASSERT_TRUE(lineup->okButton());
  tapNode(*lineup->okButton());
  lineup.reset();
  EXPECT_TRUE(until([&] { return onEscortLayer<escortUi::escortLoading>(*screen) != nullptr; }, 30.0, 1.0 / 24))
      << "no robbery loading";
  ASSERT_TRUE(until([] { return shownBattleScreen() && BattleM->session().running(); }, 60.0, 1.0 / 24))
      << "the robbery did not start";
  shownBattleScreen()->sendSpeedUp(3);
  ASSERT_TRUE(until([&] { return !results.empty(); }, 240.0, 1.0 / 12)) << "no robbery result";
  const Json& result = results.front();
  EXPECT_EQ(result.value("ExRet", -1), 0);
  EXPECT_EQ(result.value("RobNum", 0), 4);  // three made before entry
  EXPECT_EQ(result.value("BeCName", ""), kEscortRoadTargetName);
  EXPECT_EQ(serverPlayer(kEscortRoadAccount)["EscortIf"]["RobNum"], 4);
  EXPECT_EQ(EscortM->getRobNum(), 4);
  EXPECT_EQ(EscortM->getRobsLeft(), robsLeft - 1);

  // The result screen's next button goes back to the roads.
  std::shared_ptr<UIEscortSettlementController> settled;
  ASSERT_TRUE(until(
      [&] {
        settled = shownSettlement<UIEscortSettlementController>();
        return settled && settled->nextButton() && settled->nextButton()->isVisible();
      },
      60.0, 1.0 / 24))
      << "no robbery result screen";
  runFor(0.5, 1.0 / 24);
  tapNode(*settled->nextButton());
  settled.reset();
  ASSERT_TRUE(until([] { return !shownBattleScreen(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(screen->playerInfo(), nullptr);
  EXPECT_NE(screen->times()->robText().find(std::to_string(robsLeft - 1)), std::string::npos)
      << screen->times()->robText();
  runFor(0.5, 1.0 / 24);

  // The start button opens the grade choice.
  escortUi::EscortSel& sel = *screen->sel();
  auto* open = screen->buttons()->button(escortUi::EscortBtnController::kEscortButton);
  ASSERT_TRUE(open);
  tapNode(*open);
  ASSERT_TRUE(until([&] { return sel.isShown(); }, 10.0, 1.0 / 24));
  runFor(1.0, 1.0 / 24);

  // 150 diamonds are short of a legendary call: the shortage is shown,
  // confirmed (it leads to the recharge page) and nothing changes.
  const int64_t gold = Player->getGold();
  ASSERT_LT(gold, 250);
  const int64_t offered = EscortM->getCurKind();
  ASSERT_NE(offered, 5);
  auto* call = sel.button("Button_sel_call");
  ASSERT_TRUE(call);
  tapNode(*call);
  costNotEnough* shortage = nullptr;
  ASSERT_TRUE(until([&] { return (shortage = onEscortLayer<costNotEnough>(*screen)) != nullptr; }, 10.0, 1.0 / 24))
      << "no shortage dialog";
  EXPECT_EQ(shortage->kind(), costNotEnough::kDiamonds);
  runFor(0.5, 1.0 / 24);
  ASSERT_TRUE(shortage->sBtn());
  tapNode(*shortage->sBtn());
  std::shared_ptr<UIVipController> vip;
  ASSERT_TRUE(
      until([&] { return (vip = shownScreen<UIVipController>(UIVipController::kName)) != nullptr; }, 10.0, 1.0 / 24));
  EXPECT_EQ(vip->page(), UIVipController::kRecharge);
  // The page's close button carries no name to find it by; it closes so.
  vip->close();
  vip.reset();
  ASSERT_TRUE(until([] { return !shownScreen<UIVipController>(UIVipController::kName); }, 10.0, 1.0 / 24));
  EXPECT_TRUE(until([&] { return onEscortLayer<costNotEnough>(*screen) == nullptr; }, 10.0, 1.0 / 24));
  EXPECT_EQ(EscortM->getCurKind(), offered);
  EXPECT_EQ(Player->getGold(), gold);
  const Json kept = serverPlayer(kEscortRoadAccount);
  EXPECT_EQ(kept["EscortIf"]["CurKind"], offered);
  EXPECT_EQ(kept["PlayerIf"]["Gold"], gold);
  EXPECT_TRUE(sel.isShown());

  // Its start button: the escort of the grade on offer sets out and joins the roads.
  const int64_t escortNum = EscortM->getEscortNum();
  const int64_t escortsLeft = EscortM->getEscortsLeft();
  auto* start = sel.button("Button_sel_start");
  ASSERT_TRUE(start);
  tapNode(*start);
  ASSERT_TRUE(until([&] { return roads.getItemByPlayerID(Player->getID()).item != nullptr; }, 30.0, 1.0 / 24))
      << "the own caravan did not join the roads";
  EXPECT_TRUE(roads.getItemByPlayerID(Player->getID()).item->isOwn());
  EXPECT_TRUE(roads.hasSelf());
  EXPECT_TRUE(until([&] { return !sel.isShown(); }, 10.0, 1.0 / 24));
  EXPECT_EQ(EscortM->getEscortNum(), 3);
  EXPECT_EQ(EscortM->getEscortKind(), 3);
  EXPECT_EQ(EscortM->getCurKind(), 1);
  EXPECT_EQ(EscortM->getEscortsLeft(), escortsLeft - 1);
  EXPECT_NE(screen->times()->escortText().find(std::to_string(escortsLeft - 1)), std::string::npos)
      << screen->times()->escortText();
  EXPECT_TRUE(screen->buttons()->selfRunning());
  EXPECT_EQ(serverPlayer(kEscortRoadAccount)["EscortIf"]["EscortNum"], escortNum + 1);
  ScenesM->destroyCCSUI(ui->getRealName());
  runFor(0.5);
}

}  // namespace
}  // namespace orv::app::escort_road
