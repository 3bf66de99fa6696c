// The sweep's and the elite reset's dialogs end to end: the built client
// against the built server, the campaign's pre-battle screen opened as the
// chapter map opens it and every step a finger's tap. At VIP 2 the
// several-times sweep shows the VIP level it needs and the single sweep
// goes; at VIP 8 ten sweeps with six cards ask the diamonds of the four the
// cards leave and the OK sweeps all ten for them; an elite stage swept to
// its last try shows the reset's plus, whose price dialog resets the tries
// for the day's price; a trial level's sweep asks the VIP level's diamonds
// and its OK pays them. What the world answers is what the client then
// shows.
#include <gtest/gtest.h>

#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/costDialongBox/heroIns/costHeroIns.h"
#include "app/uitab/costDialongBox/sweep/costSweepDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/sweep/UISweepController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::sweep_reset_road {
namespace {

constexpr int kElite = ELITE_BASE_ID + 1;

class SweepResetRoad : public DevServerClient {
 protected:
  SweepResetRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/battleend.json");
    ASSERT_TRUE(text);
    serverDir.write("fixtures/battleend.json", *text);
    // The level-60 player with stamina for ten sweeps of a stage and three
    // of an elite one (6 and 12 each).
    auto full = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.77777.json");
    ASSERT_TRUE(full);
    auto rec = nlohmann::json::parse(*full);
    rec["PlayerIf"]["VitIf"] = {{"CurVit", 200}, {"RefrCD", 360}};
    serverDir.write("fixtures/entergame.77777.json", rec.dump(1));
    server = std::make_unique<DevServerProcess>(serverDir, DevServerProcess::atNoon());
  }
  void enter(const std::string& account) {
    ASSERT_NO_FATAL_FAILURE(enterMainCity(account));
    confirmPrompts();
    runFor(1.0);
    PromptPanel::close();
    city = screen(Menu::kMainCityName);
    ASSERT_TRUE(city);
  }
  // The pre-battle screen of a stage over the city, as the chapter map opens it.
  UIBattleReadyControllerNew* openReady(int id) {
    ready = openBattleReady({id, 0, 0}, city->getLayer());
    EXPECT_TRUE(ready);
    runFor(1.0);
    return ready ? dynamic_cast<UIBattleReadyControllerNew*>(ready->getControler()) : nullptr;
  }
  engine::Node& layer() {
    EXPECT_TRUE(city->getLayer());
    if (city->getLayer()) return *city->getLayer();
    return *director->getRunningScene();
  }
  template <class T>
  T* onLayer() {
    for (const auto& c : layer().getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) return d;
    return nullptr;
  }
  void tapButton(UIBattleReadyControllerNew& s, const char* name) {
    auto* b = s.widget(name);
    ASSERT_NE(b, nullptr) << name;
    tapNode(*b);
    runFor(0.5);
  }
  // The result screen of an answered sweep, closed by its button.
  void closeResult() {
    ASSERT_TRUE(until([] { return !UISweepController::current().expired(); }, 30.0, 1.0 / 24));
    auto result = UISweepController::current().lock();
    auto* close = result->uiWidget()->seekByName("Button_close");
    ASSERT_NE(close, nullptr);
    tapNode(*close);
    ASSERT_TRUE(until([] { return UISweepController::current().expired(); }, 10.0, 1.0 / 24));
  }
  static std::string saidBy(const costVipDB& d) { return d.shownText(); }

  UIControlPtr city, ready;
  ShotKeeper shots{*director, "sweep-reset-road-shots"};
};

TEST_F(SweepResetRoad, AtVip2SeveralSweepsShowTheirLevelAndOneSweepGoes) {
  ASSERT_NO_FATAL_FAILURE(enter("12345"));
  ASSERT_EQ(Player->getVipLvl(), 2);
  const int64_t cards = BagM->getNumById(SWEEP_CARD_ID);
  ASSERT_GT(cards, 0);
  auto* s = openReady(1);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(tapButton(*s, "Button_sweep_more"));
  auto* notice = onLayer<costVipDB>();
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(saidBy(*notice).find("VIP4"), std::string::npos) << saidBy(*notice);
  EXPECT_GT(shots.keep("sweep_vip.png", engine::Rect(300, 160, 536, 320)), 20u);
  ASSERT_NE(notice->cBtn(), nullptr);
  tapNode(*notice->cBtn());
  ASSERT_TRUE(until([&] { return onLayer<costVipDB>() == nullptr; }, 10.0, 1.0 / 24));

  // One sweep takes a card and needs no VIP level.
  ASSERT_NO_FATAL_FAILURE(tapButton(*s, "Button_sweep_one"));
  EXPECT_EQ(onLayer<costSweepDB>(), nullptr);
  ASSERT_NO_FATAL_FAILURE(closeResult());
}

TEST_F(SweepResetRoad, TheCardsShortOfTenSweepsAskTheRestsDiamondsAndAnEliteStagesLastTryOffersTheReset) {
  ASSERT_NO_FATAL_FAILURE(enter("77777"));
  ASSERT_GE(Player->getVipLvl(), 4);
  const int64_t cards = BagM->getNumById(SWEEP_CARD_ID);
  ASSERT_EQ(cards, 6);
  const int64_t gold = Player->getGold();
  const props::InstanceRow* row = InsObj(1, 0).getProp();
  ASSERT_NE(row, nullptr);

  auto* s = openReady(1);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(tapButton(*s, "Button_sweep_more"));
  auto* price = onLayer<costSweepDB>();
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->sweepCostGold(), (10 - cards) * row->CostGold);
  EXPECT_GT(shots.keep("sweep_price.png", engine::Rect(300, 160, 536, 320)), 20u);
  tapNode(*price->sBtn());
  // The world took the six cards and the rest's diamonds.
  ASSERT_TRUE(until([&] { return Player->getGold() == gold - (10 - cards) * row->CostGold; }, 30.0, 1.0 / 24));
  ASSERT_NO_FATAL_FAILURE(closeResult());
  EXPECT_EQ(UISweepController::current().lock(), nullptr);
  ScenesM->destroyCCSUI(ready->getRealName(), true);
  runFor(0.5);

  // The elite stage: its three tries swept (a price asked when the cards
  // the drops brought do not cover them), then the plus.
  auto* e = openReady(kElite);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->timesLabel()->getString(), "3/3");
  ASSERT_NE(e->resetButton(), nullptr);
  EXPECT_FALSE(e->resetButton()->isVisible());
  ASSERT_NO_FATAL_FAILURE(tapButton(*e, "Button_sweep_more"));
  if (auto* rest = onLayer<costSweepDB>()) tapNode(*rest->sBtn());
  ASSERT_NO_FATAL_FAILURE(closeResult());
  ASSERT_TRUE(until([&] { return e->timesLabel()->getString() == "0/3"; }, 10.0, 1.0 / 24));
  ASSERT_TRUE(e->resetButton()->isVisible());
  const int64_t before = Player->getGold();
  tapNode(*e->resetButton());
  runFor(0.5);
  auto* reset = onLayer<costHeroIns>();
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->restHeroCost(), 20);
  EXPECT_GT(shots.keep("elite_reset.png", engine::Rect(300, 160, 536, 320)), 20u);
  tapNode(*reset->sBtn());
  ASSERT_TRUE(until([&] { return e->timesLabel()->getString() == "3/3"; }, 30.0, 1.0 / 24));
  EXPECT_EQ(Player->getGold(), before - 20);
  EXPECT_FALSE(e->resetButton()->isVisible());
  EXPECT_EQ(InsM->getInsById(kElite).getData().reNum, 1);
}

TEST_F(SweepResetRoad, ATrialLevelsSweepAsksTheVipLevelsPriceAndItsOkPaysIt) {
  ASSERT_NO_FATAL_FAILURE(enter("12345"));
  const int64_t gold = Player->getGold();
  const int64_t cards = BagM->getNumById(SWEEP_CARD_ID);
  auto ui = UISpeInsBattleReadyControllerNew::open(SPEINS_SELT_YPE_TRIAL, 1);
  ASSERT_TRUE(ui);
  runFor(1.0);
  auto* s = dynamic_cast<UISpeInsBattleReadyControllerNew*>(ui->getControler());
  ASSERT_NE(s, nullptr);
  auto* one = s->widget("Button_sweep_one");
  ASSERT_NE(one, nullptr);
  tapNode(*one);
  runFor(0.5);
  costSpeSweepDB* price = nullptr;
  for (const auto& c : ui->getLayer()->getChildren())
    if (auto* d = dynamic_cast<costSpeSweepDB*>(c.get())) price = d;
  ASSERT_NE(price, nullptr);
  // VIP 2 pays 20 diamonds a sweep of a special line; no sweep card.
  EXPECT_EQ(SweepHandle::speSweepPrice(), 20);
  EXPECT_GT(shots.keep("special_sweep_price.png", engine::Rect(300, 160, 536, 320)), 20u);
  tapNode(*price->sBtn());
  ASSERT_TRUE(until([&] { return Player->getGold() == gold - 20; }, 30.0, 1.0 / 24));
  EXPECT_GE(BagM->getNumById(SWEEP_CARD_ID), cards);
}

}  // namespace
}  // namespace orv::app::sweep_reset_road
