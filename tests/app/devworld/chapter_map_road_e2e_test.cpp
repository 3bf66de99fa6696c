// The chapter map end to end against the built server, driven like a player:
// the main menu's "instance" opens the map on the account's progress, the
// page buttons, a swipe and the mode boxes move about it, the next node's
// fight runs 1101 -> battle -> 1103 and redraws node, arrow and box, the
// result's "Next" announces what the first clear opens, the full chapter's
// box is claimed (1109 -> 1110), and a second login shows it all again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/ChptSelect/StarBoxOpenDialog.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/ChptSelect/chapterEvent.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "app/uitab/ChptSelect/chapterParts.h"
#include "app/uitab/ChptSelect/uiStarBoxController.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/battlem/ShownScreens.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"

namespace orv::app::chapter_map_road {
namespace {

constexpr const char* kMidAccount = "60606";  // chapter 2 full and unclaimed, (17, 0) next
constexpr const char* kNewAccount = "60607";  // no stage won yet
constexpr int kUnlockOfStage17 = 43;          // the unlock row on stage 17

class ChapterMapRoad : public DevServerClient {
 protected:
  ChapterMapRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    DevServerProcess::copyShipped(serverDir, "battleend.json");
    DevServerProcess::copyShipped(serverDir, "entergame.60606.json");
    DevServerProcess::copyShipped(serverDir, "entergame.60607.json");
    server = std::make_unique<DevServerProcess>(serverDir);
  }
  // Logs in, lets the enter-game prompts settle and records the campaign's events.
  void enter(const char* account, bool again = false) {
    if (again) ASSERT_NO_FATAL_FAILURE(logInAgain(account));
    else ASSERT_NO_FATAL_FAILURE(enterMainCity(account));
    runFor(1.0);
    PromptPanel::close();
    for (auto name : {INSTANCE_RED_SHOW, INSTANCE_CHAP_FULLMARK, INSTANCE_NEW, INSTANCE_UPDATA})
      ObjNotificationM->addEventListener(
          name, [this, n = std::string(name)] { events.push_back(n); }, "chapter_map_road");
  }

  // A widget of that name anywhere on the scene, or none.
  static engine::ui::Widget* named(engine::Node& n, const std::string& name) {
    if (n.getName() == name)
      if (auto* w = dynamic_cast<engine::ui::Widget*>(&n)) return w;
    for (const auto& c : n.getChildren())
      if (auto* w = named(*c, name)) return w;
    return nullptr;
  }
  // The city's campaign entry, tapped; the map it opens, both sides ready. A
  // city without its buildings is asked by the menu name a building tap posts.
  std::shared_ptr<UIChptSelectController> openMap() {
    if (auto* button = named(*runningScene(), "instance")) tapNode(*button);
    else ObjNotificationM->postEvent("menu", EventData{{"name", "instance"}});
    std::shared_ptr<UIChptSelectController> map;
    EXPECT_TRUE(until([&] {
      auto open = screenGlobals().UIChptSelectUIC.lock();
      map = open ? std::dynamic_pointer_cast<UIChptSelectController>(open->controllerPtr()) : nullptr;
      return map && map->checkSyncCom();
    }));
    runFor(2.5);  // the titles fade in, the bars arrive
    return map;
  }
  static chapterInstView* node(UIChptSelectController& map, int id, int sid = 0) {
    auto it = map.inst().find(id);
    if (it == map.inst().end() || !it->second.count(sid)) return nullptr;
    return it->second[sid].get();
  }
  static int starsShown(chapterInstView& n) {
    int count = 0;
    for (int i = 1; i <= 3; ++i) count += n.star(i) && n.star(i)->isVisible() ? 1 : 0;
    return count;
  }
  void press(engine::ui::Widget& w, double settle = 0.5) {
    tapNode(w);
    runFor(settle);
  }
  // A finger across the page's top, where no node stands.
  void swipe(chapterPages& pages, float dx) {
    const engine::Vec2 a = pages.touchLayer()->convertToWorldSpace({455, 472});
    touch(engine::TouchPhase::Began, a.x, a.y);
    touch(engine::TouchPhase::Moved, a.x + dx / 2, a.y);
    touch(engine::TouchPhase::Ended, a.x + dx, a.y);
    runFor(0.5);
  }
  std::optional<std::string> toast() {
    std::optional<std::string> found;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (n.getName() == kToastName) {
        if (auto* t = firstOn<engine::ui::Text>(n)) found = t->getString();
      }
      for (auto& c : n.getChildren()) walk(*c);
    };
    walk(*runningScene());
    return found;
  }
  size_t shoot(UIChptSelectController& map, ChapterMode mode, const char* name) {
    frame();
    const auto* panel = map.pagesOf(mode)->widgets().panel.get();
    const engine::Vec2 a = panel->convertToWorldSpace({0, 0});
    return shots.keep(name, engine::Rect(a.x, a.y, chapterPages::kLayerWidth, chapterPages::kLayerHeight));
  }
  std::shared_ptr<UIBattleController> battleScreen() const { return shownBattleScreen(); }
  std::shared_ptr<UIChapterSettlementController> resultScreen() const { return shownSettlement<UIChapterSettlementController>(); }
  static std::vector<openFuncPanel*> popupsShown() {
    std::vector<openFuncPanel*> out;
    for (const auto& c : runningScene()->getChildren())
      if (auto* p = dynamic_cast<openFuncPanel*>(c.get()); p && p->isShown()) out.push_back(p);
    return out;
  }

  std::vector<std::string> events;
  ShotKeeper shots{*director, "chapter-map-road-shots"};
};

TEST_F(ChapterMapRoad, ANewPlayerSeesChapterOneWithTheEliteModeShut) {
  ASSERT_NO_FATAL_FAILURE(enter(kNewAccount));
  auto map = openMap();
  ASSERT_TRUE(map);
  chapterPages& nor = *map->normal();
  EXPECT_EQ(map->openingMode(), ChapterMode::Normal);
  EXPECT_EQ(nor.progressChapter(), 1);
  EXPECT_EQ(nor.pageCount(), 1);
  EXPECT_EQ(nor.getCurPage(), 0);
  EXPECT_EQ(nor.index()->dotCount(), 1);
  EXPECT_EQ(nor.index()->selected(), 1);
  ASSERT_TRUE(node(*map, 1));
  EXPECT_EQ(node(*map, 1)->look(), chapterInstView::Look::Next);
  ASSERT_TRUE(node(*map, 2));
  EXPECT_EQ(node(*map, 2)->look(), chapterInstView::Look::Ahead);
  EXPECT_TRUE(nor.arrow()->isVisible());
  EXPECT_EQ(nor.arrow()->target(), (std::pair{1, 0}));
  ASSERT_TRUE(map->starBox()->box());
  EXPECT_EQ(map->starBox()->box()->label()->getString(), uiStarBoxController::starText(0, 21));
  EXPECT_EQ(map->starBox()->state(), uiStarBoxController::kNotYet);
  EXPECT_GT(shoot(*map, ChapterMode::Normal, "chapter_map_new_player.png"), 10u);

  // The elite box refuses before chapter 1 is through, and the mode stays.
  press(*map->event()->heroBtn(), 0.2);
  EXPECT_EQ(toast(), std::optional<std::string>(getLangTxt(chapterEvent::kEliteLockedText)));
  runFor(1.2);
  EXPECT_TRUE(nor.widgets().panel->isEnabled());
  EXPECT_FALSE(map->hero()->widgets().panel->isEnabled());
  EXPECT_FALSE(InsM->boxCanGet());
}

TEST_F(ChapterMapRoad, TheCampaignRoadFromTheMapThroughAFightAndABoxToTheNextLogin) {
  ASSERT_NO_FATAL_FAILURE(enter(kMidAccount));
  ASSERT_TRUE(InsM->boxCanGet());
  auto map = openMap();
  ASSERT_TRUE(map);
  chapterPages& nor = *map->normal();

  // On the progress chapter's page: its won nodes with their stars, the arrow
  // on the next node, three dots and the chapter's box with its count.
  EXPECT_EQ(nor.progressChapter(), 3);
  EXPECT_EQ(nor.getCurPage(), 2);
  EXPECT_EQ(nor.index()->dotCount(), 3);
  EXPECT_EQ(nor.index()->selected(), 3);
  ASSERT_TRUE(node(*map, 15) && node(*map, 16) && node(*map, 17));
  EXPECT_EQ(node(*map, 15)->look(), chapterInstView::Look::Won);
  EXPECT_EQ(starsShown(*node(*map, 15)), 2);
  EXPECT_EQ(starsShown(*node(*map, 16)), 1);
  EXPECT_EQ(node(*map, 17)->look(), chapterInstView::Look::Next);
  EXPECT_TRUE(nor.arrow()->isVisible());
  EXPECT_EQ(nor.arrow()->target(), (std::pair{17, 0}));
  EXPECT_EQ(map->aimedBox(), (std::pair<int, std::string>{3, "nor"}));
  EXPECT_EQ(map->starBox()->box()->label()->getString(), uiStarBoxController::starText(3, 21));
  EXPECT_EQ(map->starBox()->state(), uiStarBoxController::kNotYet);
  // Chapter 2's full box marks the button towards it.
  auto* marker = nor.widgets().uponBtn->getChildByName(UIChptSelectController::kMarkerName);
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->isVisible());
  EXPECT_GT(shoot(*map, ChapterMode::Normal, "chapter_map_mid_campaign.png"), 10u);

  // The previous button turns to chapter 2, the next button back to 3, a swipe to 2 again.
  press(*nor.widgets().uponBtn);
  EXPECT_EQ(nor.getCurPage(), 1);
  EXPECT_EQ(nor.index()->selected(), 2);
  press(*nor.widgets().nextBtn);
  EXPECT_EQ(nor.getCurPage(), 2);
  EXPECT_EQ(map->aimedBox(), (std::pair<int, std::string>{3, "nor"}));
  swipe(nor, 200);
  ASSERT_EQ(nor.getCurPage(), 1);
  EXPECT_EQ(map->aimedBox(), (std::pair<int, std::string>{2, "nor"}));
  EXPECT_EQ(map->starBox()->box()->label()->getString(), uiStarBoxController::starText(21, 21));
  ASSERT_EQ(map->starBox()->state(), uiStarBoxController::kClaimable);
  EXPECT_TRUE(map->starBox()->box()->effectShown());

  // Chapter 2's box: its dialog, the claim, the rewards as the server holds them.
  const int64_t coinBefore = Player->getCoin();
  press(*map->starBox()->box()->box());
  auto* dialog = map->starBox()->dialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->sureBtn());
  press(*dialog->sureBtn());
  ASSERT_TRUE(until([&] { return map->starBox()->state() == uiStarBoxController::kClaimed; }));
  EXPECT_FALSE(map->starBox()->box()->isVisible());
  EXPECT_FALSE(map->starBox()->box()->effectShown());
  EXPECT_TRUE(InsM->chapterBoxGetLst().count(2));
  EXPECT_FALSE(InsM->boxCanGet());
  const nlohmann::json rec = serverPlayer(kMidAccount);
  ASSERT_TRUE(rec.is_object());
  EXPECT_EQ(rec["InstIf"]["ChapterLst"], (nlohmann::json{1, 2}));
  EXPECT_EQ(Player->getCoin(), coinBefore + 60000);
  EXPECT_EQ(Player->getCoin(), rec["PlayerIf"]["Coin"].get<int64_t>());
  EXPECT_EQ(Player->getVitM()->getVit(), rec["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>());
  for (int goods : {22001, 30009}) {
    SCOPED_TRACE(goods);
    EXPECT_EQ(BagM->getNumById(goods), heldIn(rec, goods));
  }
  EXPECT_EQ(BagM->getNumById(22001), 6 + 35);

  // The elite box switches mode on the elite progress; the normal one back.
  chapterEvent& modes = *map->event();
  press(*modes.heroBtn(), 0.9);
  EXPECT_TRUE(map->hero()->widgets().panel->isEnabled());
  EXPECT_FALSE(nor.widgets().panel->isEnabled());
  EXPECT_EQ(map->aimedBox().second, "hero");
  EXPECT_EQ(map->hero()->progressChapter(), 1);
  ASSERT_TRUE(node(*map, ELITE_BASE_ID + 4));
  EXPECT_EQ(node(*map, ELITE_BASE_ID + 4)->look(), chapterInstView::Look::Next);
  EXPECT_EQ(map->starBox()->box()->label()->getString(), uiStarBoxController::starText(6, 21));
  runFor(1.0);
  EXPECT_GT(shoot(*map, ChapterMode::Hero, "chapter_map_elite.png"), 10u);
  press(*modes.norBtn(), 0.9);
  EXPECT_TRUE(nor.widgets().panel->isEnabled());
  EXPECT_FALSE(map->hero()->widgets().panel->isEnabled());
  swipe(nor, -200);
  ASSERT_EQ(nor.getCurPage(), 2);
  EXPECT_FALSE(marker->isVisible());  // nothing left to claim behind it

  // The next node freezes the map and opens the preparation on its layer.
  press(*node(*map, 17)->inst(), 0.5);
  ASSERT_TRUE(map->chapterToBattle()->frozen());
  auto readyNames = ScenesM->realNamesOf(UIBattleReadyControllerNew::kName);
  ASSERT_EQ(readyNames.size(), 1u);
  auto readyUi = ScenesM->screenOf(readyNames.front());
  EXPECT_EQ(readyUi->getLayer(), screenGlobals().UIChptSelectUIC.lock()->getLayer());
  EXPECT_FALSE(modes.heroBtn()->isEnabled());
  EXPECT_EQ(InsM->getInstp(), (std::pair{17, 0}));
  runFor(1.0);
  auto* ready = dynamic_cast<UIBattleReadyControllerNew*>(readyUi->getControler());
  ASSERT_NE(ready, nullptr);

  // Two heroes where more may stand: the launcher asks, its OK fights.
  ready->doFight();
  runFor(0.5);
  auto* ask = firstOn<LineupDB>(*runningScene());
  ASSERT_NE(ask, nullptr);
  events.clear();
  tapNode(*ask->sBtn());
  ASSERT_TRUE(until([&] { return battleScreen() != nullptr; }, 30.0, 1.0 / 24));
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{17, 0}));
  ASSERT_TRUE(until([&] { return battleScreen() && battleScreen()->result(); }, 240.0, 1.0 / 24));
  ASSERT_EQ(battleScreen()->result()->first, battle::BWIN);
  ASSERT_TRUE(until([&] { return resultScreen() && resultScreen()->nextButton()->isVisible(); }, 60.0, 1.0 / 24));
  // The report's answer filed the first clear and told the map in this order.
  EXPECT_EQ(events, (std::vector<std::string>{std::string(INSTANCE_RED_SHOW), std::string(INSTANCE_CHAP_FULLMARK),
                                              std::string(INSTANCE_NEW), std::string(INSTANCE_UPDATA)}));
  const int stars17 = InsM->getInsById(17, 0).getData().score;
  EXPECT_GE(stars17, 1);
  EXPECT_EQ(InsM->getNormalInsNum(), 17);
  EXPECT_EQ(node(*map, 17)->look(), chapterInstView::Look::Won);
  EXPECT_EQ(starsShown(*node(*map, 17)), stars17);
  EXPECT_EQ(nor.arrow()->target(), (std::pair{17, 1}));
  EXPECT_EQ(map->starBox()->box()->label()->getString(), uiStarBoxController::starText(3 + stars17, 21));

  // "Next" leaves the battle; the first clear's unlock shows over the map.
  tapNode(*resultScreen()->nextButton());
  ASSERT_TRUE(until([&] { return !battleScreen(); }, 60.0, 1.0 / 24));
  runFor(1.0);
  auto popups = popupsShown();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups.front()->desc().BuildID, kUnlockOfStage17);
  EXPECT_EQ(map->popupsLeft(), 1u);
  popups.front()->onClose();
  runFor(0.5);
  EXPECT_EQ(map->popupsLeft(), 0u);
  EXPECT_TRUE(screenGlobals().UIChptSelectUIC.lock());
  EXPECT_FALSE(map->chapterToBattle()->frozen());
  EXPECT_TRUE(modes.heroBtn()->isEnabled());

  // A second login: the same stars, the next node and the claimed box.
  map.reset();
  ASSERT_NO_FATAL_FAILURE(enter(kMidAccount, true));
  EXPECT_FALSE(InsM->boxCanGet());
  auto again = openMap();
  ASSERT_TRUE(again);
  chapterPages& nor2 = *again->normal();
  EXPECT_EQ(nor2.getCurPage(), 2);
  ASSERT_TRUE(node(*again, 17) && node(*again, 17, 1));
  EXPECT_EQ(starsShown(*node(*again, 17)), stars17);
  EXPECT_EQ(node(*again, 17, 1)->look(), chapterInstView::Look::Next);
  EXPECT_EQ(nor2.arrow()->target(), (std::pair{17, 1}));
  EXPECT_EQ(again->starBox()->box()->label()->getString(), uiStarBoxController::starText(3 + stars17, 21));
  auto* marker2 = nor2.widgets().uponBtn->getChildByName(UIChptSelectController::kMarkerName);
  EXPECT_FALSE(marker2 && marker2->isVisible());
  press(*nor2.widgets().uponBtn);
  ASSERT_EQ(nor2.getCurPage(), 1);
  EXPECT_EQ(again->starBox()->state(), uiStarBoxController::kClaimed);
  EXPECT_FALSE(again->starBox()->box()->isVisible());
}

}  // namespace
}  // namespace orv::app::chapter_map_road
