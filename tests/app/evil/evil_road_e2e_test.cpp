// The invasion end to end: the built client against the built server as the
// side-mode account, its heroes raised to win a stage and no invasion
// line-up saved yet. The city's invasion button lists the fixture's two
// invasions, the player's own first; its row opens the stage panel; a free
// stage's enter button opens the pre-battle screen, whose fight button
// sends the empty line-up to the line-up screen. Heroes placed there are
// saved, the hidden loading starts the battle, and the result and the
// pushed invasion show the stage sealed by the player on the list and the
// panel, whose other free stages then wait for help.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/EvilEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/evil/EvilM.h"
#include "app/network/MsgID.h"
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"
#include "app/uitab/battleSettlement/UIEvilSettlementController.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/evil/EvilCityEntry.h"
#include "app/uitab/evil/EvilIns.h"
#include "app/uitab/evil/EvilInsItem.h"
#include "app/uitab/evil/EvilItem.h"
#include "app/uitab/evil/uiEvilController.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/selectHero/heroIcon.h"
#include "app/uitab/lineup/selectHero/selectHeroView.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::evil_road {
namespace {

using Json = nlohmann::json;

constexpr const char* kEvilRoadAccount = "50505";
constexpr int kEvilRoadStage = luaDefine::EVIL_WUGONG_INS_ID;
constexpr int kEvilRoadFmt = luaDefine::FMT_EVIL_WUGONG_INS;

template <class T>
void evilRoadAllOn(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& child : n.getChildren()) evilRoadAllOn<T>(*child, out);
}

// The heroes a server record saved for a line-up type.
std::vector<int> evilRoadSaved(const Json& rec, int type) {
  std::vector<int> out;
  if (!rec.contains("FmtIf")) return out;
  for (const Json& e : rec["FmtIf"]["FmtIf"])
    if (e.value("FmtType", -1) == type)
      for (const Json& h : e["HeroIf"])
        if (int id = h.value("HeroID", 0)) out.push_back(id);
  return out;
}

class EvilRoad : public SharedServerRoad<EvilRoad> {
 public:
  static void writeFixtures(orv::test::TempDir& dir) {
    auto strong = strongSideModeRecord();
    if (strong) dir.write("fixtures/entergame.50505.json", strong->dump(1));
  }

 protected:
  EvilRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kEvilRoadAccount));
    confirmPrompts();
    ObjNotificationM->addEventListener(
        EVIL_BATTLE_SUCCESS, [this](EventData* d) { results.push_back(d ? *d : Json()); }, "evil_road");
  }
  void TearDown() override {
    if (ObjNotificationM) ObjNotificationM->removeEventListener(EVIL_BATTLE_SUCCESS, ListenerKey("evil_road"));
    SharedServerRoad::TearDown();
  }

  static std::shared_ptr<evilUi::uiEvilController> evilScreen() {
    auto ui = screen(evilUi::uiEvilController::kName);
    return ui ? evilUi::evilScreenOf(ui.get()) : nullptr;
  }
  static UIEvilBattleReadyController* readyScreen() {
    auto ui = screen(UIEvilBattleReadyController::kName);
    return ui ? dynamic_cast<UIEvilBattleReadyController*>(ui->getControler()) : nullptr;
  }
  static lineupController* lineupScreen() {
    auto ui = screen(lineupController::kScreenName);
    return ui ? dynamic_cast<lineupController*>(ui->getControler()) : nullptr;
  }
  LineupDB* lineupQuestion() const { return firstOn<LineupDB>(*director->getRunningScene()); }
  // The own stage of the stage panel now shown.
  static evilUi::EvilInsItem* panelStage(const evilUi::uiEvilController& s) {
    auto* panel = dynamic_cast<evilUi::EvilIns*>(s.panel());
    if (!panel) return nullptr;
    for (const auto& item : panel->items())
      if (item->InsID() == kEvilRoadStage) return item.get();
    return nullptr;
  }

  std::vector<Json> results;
};

TEST_F(EvilRoad, AFreeStageOfTheOwnInvasionIsFoughtThroughTheLineUpAndSealed) {
  ASSERT_TRUE(until([] { return EvilM->evilsNum() == 2; }, 30.0, 1.0 / 32));
  const int64_t me = Player->getID();
  ASSERT_TRUE(FmtM->get(kEvilRoadFmt).allEmpty()) << "the road starts without an invasion line-up";

  // The city's invasion button opens the list: the own invasion first.
  auto city = screen(Menu::kMainCityName);
  ASSERT_TRUE(city && city->getLayer());
  auto* entry = firstOn<evilUi::EvilCityEntry>(*city->getLayer());
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(until([&] { return entry->isVisible(); }, 10.0, 1.0 / 24));
  tapNode(*entry);
  ASSERT_TRUE(until([] { return evilScreen() && evilScreen()->rows().size() == 2; }, 30.0, 1.0 / 24));
  auto list = evilScreen();
  ASSERT_EQ(list->rows()[0]->triPID(), me);
  EXPECT_EQ(list->rows()[0]->hbType(), 0);
  EXPECT_EQ(list->rows()[1]->triPID(), 900211);
  EXPECT_EQ(list->rows()[0]->slotNames()[0], "") << "no one holds the first stage yet";
  runFor(0.5);

  // The row's button (named for the tutorial on the own row) opens the
  // stage panel with the first stage free.
  auto* open = list->rows()[0]->seekByName(evilUi::EvilItem::kGuideNode);
  ASSERT_NE(open, nullptr);
  tapNode(*open);
  ASSERT_TRUE(until([&] { return list->panelTriPID() == me && panelStage(*list); }, 30.0, 1.0 / 24));
  runFor(0.5);
  auto* stage = panelStage(*list);
  ASSERT_EQ(stage->status(), evilUi::EvilInsItem::Status::Free);
  ASSERT_TRUE(stage->enterShown());

  // Its enter button: the pre-battle screen; the fight button with no
  // line-up saved asks, and the answer opens the line-up screen.
  tapNode(*stage->seekByName("Button_into"));
  ASSERT_TRUE(until([] { return readyScreen() && readyScreen()->fightButton(); }, 30.0, 1.0 / 24));
  runFor(1.0);
  tapNode(*readyScreen()->fightButton());
  ASSERT_TRUE(until([&] { return lineupQuestion() && lineupQuestion()->sBtn(); }, 10.0, 1.0 / 24));
  EXPECT_FALSE(shownBattleScreen()) << "nothing is fought without heroes";
  runFor(0.5);
  tapNode(*lineupQuestion()->sBtn());
  ASSERT_TRUE(until([] { return lineupScreen() && lineupScreen()->built(); }, 30.0, 1.0 / 24));
  lineupController* ui = lineupScreen();
  ASSERT_TRUE(ui->selectView() && lineupModel());
  // The list takes touches (an empty line-up has no figures to wait for).
  ASSERT_TRUE(until(
      [&] {
        auto* lock = ui->selectView()->swallowLayer();
        return (!lock || !lock->isTouchEnabled()) && !lineupIconMoving();
      },
      30.0, 1.0 / 24));
  EXPECT_EQ(lineupModel()->getHeroNum().first, 0);

  // Taps on listed heroes fill the line-up.
  const int maxHeroes = lineupModel()->getHeroNum().second;
  ASSERT_GT(maxHeroes, 0);
  std::vector<int> placed;
  while (lineupModel()->getHeroNum().first < maxHeroes) {
    std::vector<selectHero::heroIcon*> icons;
    evilRoadAllOn(*ui->selectView(), icons);
    selectHero::heroIcon* pick = nullptr;
    for (auto* icon : icons)
      if (!icon->isHired() && icon->isVisible() &&
          std::find(placed.begin(), placed.end(), icon->heroID()) == placed.end()) {
        pick = icon;
        break;
      }
    if (!pick) break;
    placed.push_back(pick->heroID());
    const int before = lineupModel()->getHeroNum().first;
    tapNode(*pick);
    ASSERT_TRUE(
        until([&] { return lineupModel()->getHeroNum().first > before && !lineupIconMoving(); }, 30.0, 1.0 / 24))
        << "hero " << placed.back() << " is not placed";
    runFor(0.3);
  }
  ASSERT_EQ(static_cast<int>(placed.size()), maxHeroes) << "the record has heroes for every place";

  // OK saves the invasion line-up and starts the stage through the hidden loading.
  auto pushed = std::make_shared<bool>(false);
  NetworkM->regExtCB(MsgID::msgid_P_EVIL_INSTANCE_NTF, [pushed](MsgData&) { *pushed = true; });
  ASSERT_TRUE(ui->okButton());
  tapNode(*ui->okButton());
  ASSERT_TRUE(until([] { return shownBattleScreen() && BattleM->session().running(); }, 60.0, 1.0 / 24))
      << "the stage battle did not start";
  EXPECT_EQ(BattleM->BattleInsID.ID, kEvilRoadStage);
  EXPECT_FALSE(FmtM->get(kEvilRoadFmt).allEmpty());
  std::vector<int> saved = evilRoadSaved(serverPlayer(kEvilRoadAccount), kEvilRoadFmt);
  std::sort(saved.begin(), saved.end());
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(saved, placed) << "the server holds the invasion line-up placed";

  // The battle's result (2718): the stage sealed by the player.
  shownBattleScreen()->sendSpeedUp(3);
  ASSERT_TRUE(until([&] { return !results.empty(); }, 240.0, 1.0 / 12)) << "no stage result";
  const Json body = results.front().value("data", Json::object());
  EXPECT_EQ(body.value("ExRet", -1), 0);
  ASSERT_EQ(body.value("BRet", 0), 1) << "the stage was lost";
  const Json* sealed = nullptr;
  for (const Json& s : body["EvilInIf"]["InsLst"])
    if (s.value("InsID", 0) == kEvilRoadStage) sealed = &s;
  ASSERT_NE(sealed, nullptr);
  EXPECT_EQ(sealed->value("SealF", 0), 1);
  EXPECT_EQ(sealed->value("SealPID", int64_t{0}), me);
  EXPECT_GE(sealed->value("Score", 0), 1);

  // The pushed invasion (2720) reaches the model: the stage is sealed there.
  ASSERT_TRUE(until([&] { return *pushed; }, 30.0, 1.0 / 24)) << "no invasion push";
  const EvilInIf* own = EvilM->getEvilsByID(me);
  ASSERT_NE(own, nullptr);
  ASSERT_FALSE(own->InsLst.empty());
  EXPECT_EQ(own->InsLst[0].InsID, kEvilRoadStage);
  EXPECT_EQ(own->InsLst[0].SealF, 1);
  EXPECT_EQ(own->InsLst[0].SealPID, me);
  EXPECT_EQ(EvilM->evilsNum(), 2);

  // The result screen's next leaves the battle; the list and the panel
  // still open show the stage sealed by the player.
  std::shared_ptr<UIEvilSettlementController> result;
  ASSERT_TRUE(until(
      [&] {
        result = shownSettlement<UIEvilSettlementController>();
        return result && result->nextButton() && result->nextButton()->isVisible();
      },
      60.0, 1.0 / 24))
      << "no stage result screen";
  runFor(0.5);
  tapNode(*result->nextButton());
  ASSERT_TRUE(until([] { return !shownBattleScreen(); }, 30.0, 1.0 / 24));
  result.reset();
  runFor(0.5);
  ASSERT_EQ(evilScreen(), list) << "the list stays open behind the battle";
  EXPECT_FALSE(readyScreen()) << "the sealed stage's pre-battle screen is closed";
  EXPECT_FALSE(lineupScreen());
  ASSERT_TRUE(until(
      [&] {
        auto* s = panelStage(*list);
        return s && s->status() == evilUi::EvilInsItem::Status::Sealed;
      },
      30.0, 1.0 / 24))
      << "the panel does not show the stage sealed";
  EXPECT_FALSE(panelStage(*list)->enterShown());
  EXPECT_TRUE(panelStage(*list)->takerShown());
  // The player holds a stage now: the other free stages wait for help.
  auto* panel = dynamic_cast<evilUi::EvilIns*>(list->panel());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->hasWar());
  for (const auto& other : panel->items())
    if (other->InsID() != kEvilRoadStage) {
      EXPECT_FALSE(other->enterShown()) << other->InsID();
      EXPECT_TRUE(other->waitShown()) << other->InsID();
    }
  ASSERT_EQ(list->rows().size(), 2u);
  EXPECT_EQ(list->rows()[0]->triPID(), me);
  EXPECT_EQ(list->rows()[0]->slotNames()[0], Player->getData()->nickname);
  EXPECT_GE(list->rows()[0]->slotStars()[0], 1);
  EXPECT_EQ(list->rows()[0]->buttonText(), getLangTxt("查看"));
}

}  // namespace
}  // namespace orv::app::evil_road
