// The summoning altar end to end: the built client against the built server
// on the shipped altar account "45678" (VIP 9, two free coin summons used
// today, the last five minutes ago, the free diamond summon due) and the
// shared player "12345" below VIP 9. The router opens the altar; its panels
// show the server's counts; a ten diamond summon, a soul summon and a free
// coin summon each reveal their places, wait at every hero's display and
// leave the client's diamonds, coins, bag, heroes and counts equal to the
// server's.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/altar/AltarM.h"
#include "app/uitab/altar/UIAltarController.h"
#include "app/uitab/altar/altarSouls.h"
#include "app/uitab/altar/altarTimeDown.h"
#include "app/uitab/altar/altarTwin.h"
#include "app/uitab/altar/callArm/callArmPanel.h"
#include "app/uitab/altar/freeLab.h"
#include "app/uitab/heroPanel/summonHero.h"

namespace orv::app {
namespace {

using altar::callArmPanel;
using altar::UIAltarController;

class AltarRoad : public DevServerClient {
 protected:
  ~AltarRoad() override {
    if (ScenesM)
      for (const std::string& name : ScenesM->realNamesOf(UIAltarController::kName)) ScenesM->destroyCCSUI(name);
  }

  void enter(const std::string& account) {
    ASSERT_NO_FATAL_FAILURE(serveShippedFixture("altardraws.json"));
    server = std::make_unique<DevServerProcess>(serverDir, DevServerProcess::atNoon());
    server->waitReady();
    ASSERT_NO_FATAL_FAILURE(enterMainCity(account, "pw"));
  }
  // The router's altar, as the main city's building opens it.
  void open(bool expectSouls) {
    MenuM->clickAltar();
    ASSERT_TRUE(until([] { return !ScenesM->realNamesOf(UIAltarController::kName).empty(); }, 10.0, 1.0 / 32));
    ui = screen(UIAltarController::kName);
    ASSERT_TRUE(ui);
    altarUi = dynamic_cast<UIAltarController*>(ui->getControler());
    ASSERT_NE(altarUi, nullptr);
    if (expectSouls) {
      ASSERT_TRUE(until([&] { return altarUi->souls() != nullptr; }, 10.0, 1.0 / 32));
    }
    runFor(2.5);  // the bars' fade-in: the panels take touches
  }
  callArmPanel* result() const { return firstOn<callArmPanel>(*director->getRunningScene()); }

  // Taps `button`, waits for the result panel, confirms every hero's display
  // as the player would and waits for the last reveal. The heroes shown.
  std::set<int> summon(engine::ui::Button& button, int places) {
    std::set<int> heroes;
    tapNode(button);
    EXPECT_TRUE(until([&] { return result() != nullptr; }, 10.0, 1.0 / 32));
    callArmPanel* panel = result();
    if (!panel) return heroes;
    EXPECT_EQ(panel->totalTimes(), places);
    for (int round = 0; round <= places && !panel->buttonsEnabled(); ++round) {
      until([&] { return panel->buttonsEnabled() || panel->waitingForHero(); }, 10.0, 1.0 / 30);
      if (!panel->waitingForHero()) continue;
      auto* display = firstOn<summonHero>(*director->getRunningScene());
      if (!display) break;
      heroes.insert(display->heroID());
      EXPECT_TRUE(until([&] { return display->phase() == 3; }, 10.0, 1.0 / 30));
      runFor(0.5);
      tapNode(display->sure());
      until([&] { return !panel->waitingForHero(); }, 10.0, 1.0 / 30);
    }
    EXPECT_TRUE(panel->buttonsEnabled());
    return heroes;
  }
  void confirm() {
    callArmPanel* panel = result();
    ASSERT_NE(panel, nullptr);
    // A single summon's hero opens its display above the panel at once: the
    // player confirms it before the panel's own button can be reached.
    auto display = [&] { return firstOn<summonHero>(*director->getRunningScene()); };
    if (summonHero* shown = display()) {
      ASSERT_TRUE(until([&] { return shown->phase() == 3; }, 10.0, 1.0 / 30));
      runFor(0.5);
      tapNode(shown->sure());
      ASSERT_TRUE(until([&] { return display() == nullptr; }, 5.0, 1.0 / 30));
    }
    tapNode(panel->sureButton());
    ASSERT_TRUE(until([&] { return result() == nullptr; }, 5.0, 1.0 / 30));
  }
  // The client's records against the server's, after a summon.
  void expectRecordsAgree(const std::set<int>& goods) {
    const nlohmann::json rec = serverPlayer("45678");
    ASSERT_TRUE(rec.is_object());
    EXPECT_EQ(Player->getGold(), rec["PlayerIf"].value("Gold", int64_t(-1)));
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"].value("Coin", int64_t(-1)));
    for (int id : goods) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << "goods " << id;
    for (const nlohmann::json& h : rec["HeroLst"]["HeroIf"])
      EXPECT_TRUE(HeroM->isOwnHeroByID(h.value("ID", 0))) << "hero " << h.value("ID", 0);
    const nlohmann::json& altarIf = rec["AltarIf"];
    EXPECT_EQ(altarM->getDmdByOneNum(), altarIf.value("DmdByOneNum", int64_t(-1)));
    EXPECT_EQ(altarM->getSoulNum(), altarIf.value("SoulNum", int64_t(-1)));
    EXPECT_EQ(altarM->getCnNum(), altarIf.value("CoinFreeClNum", int64_t(-1)));
  }
  // Every goods id a result showed (items and shards).
  static std::set<int> goodsOf(const callArmPanel& panel) {
    std::set<int> ids{12002, 12003};
    for (const callArmPanel::Gain& g : panel.gains()) ids.insert(g.goodID);
    return ids;
  }

  UIControlPtr ui;
  UIAltarController* altarUi = nullptr;
};

// The altar account's panels show its counts; a ten diamond summon pays
// 2700, reveals ten places with a stop at each hero's display, and confirm
// leaves the client's records equal to the server's. A soul summon then
// reveals five, and the coin summon turns free when its cooldown runs out.
TEST_F(AltarRoad, SummonsLeaveTheRecordsEqualToTheServers) {
  ASSERT_NO_FATAL_FAILURE(enter("45678"));
  ASSERT_NO_FATAL_FAILURE(open(true));
  altar::altarMystical* coin = altarUi->mystical();
  altar::altarEpic* diamond = altarUi->epic();
  altar::altarSouls* souls = altarUi->souls();
  ASSERT_TRUE(coin && diamond && souls);
  EXPECT_TRUE(coin->timeDown()->counting()) << "two free coin summons left, the next in five minutes";
  EXPECT_FALSE(coin->freeLabel()->isFree());
  EXPECT_TRUE(diamond->freeLabel()->isFree()) << "the first free diamond summon is due";
  EXPECT_TRUE(souls->isOpen());
  EXPECT_EQ(souls->heroID(), 12);

  const int64_t diamonds = Player->getGold();
  const std::set<int> heroes = summon(*diamond->tenButton(), 10);
  EXPECT_FALSE(heroes.empty()) << "every diamond ten holds a hero";
  EXPECT_EQ(Player->getGold(), diamonds - 2700);
  std::set<int> goods = goodsOf(*result());
  ASSERT_NO_FATAL_FAILURE(confirm());
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(goods));

  // The soul panel is the list's last: the player drags it into view.
  ASSERT_NE(altarUi->lv(), nullptr);
  altarUi->lv()->jumpToRight();
  runFor(0.2);
  summon(*souls->button(), 5);
  EXPECT_EQ(Player->getGold(), diamonds - 2700 - 998);
  goods = goodsOf(*result());
  ASSERT_NO_FATAL_FAILURE(confirm());
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(goods));

  // Five minutes on, the free coin summon is due: the label turns free and
  // the one-summon button asks for the free one.
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+301s"}, &out), 0) << out;
  const int64_t coins = Player->getCoin();
  ASSERT_TRUE(until([&] { return coin->freeLabel()->isFree(); }, 10.0, 1.0));
  altarUi->lv()->jumpToLeft();
  runFor(0.2);
  summon(*coin->oneButton(), 1);
  EXPECT_EQ(Player->getCoin(), coins) << "a free summon costs nothing";
  EXPECT_EQ(altarM->getCnNum(), 3);
  goods = goodsOf(*result());
  ASSERT_NO_FATAL_FAILURE(confirm());
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(goods));
  EXPECT_TRUE(coin->timeDown()->counting()) << "the next free coin summon counts down again";
}

// Below VIP 9 the soul panel is greyed and its button asks for VIP 9
// instead of summoning.
TEST_F(AltarRoad, TheSoulSummonWaitsForVipNine) {
  ASSERT_NO_FATAL_FAILURE(enter("12345"));
  ASSERT_LT(Player->getVipLvl(), 9);
  ASSERT_NO_FATAL_FAILURE(open(true));
  altar::altarSouls* souls = altarUi->souls();
  ASSERT_NE(souls, nullptr);
  EXPECT_FALSE(souls->isOpen());
  EXPECT_NE(souls->hint().find('9'), std::string::npos) << souls->hint();
  const int64_t diamonds = Player->getGold();
  ASSERT_NE(altarUi->lv(), nullptr);
  altarUi->lv()->jumpToRight();
  runFor(0.2);
  tapNode(*souls->button());
  runFor(1.0);
  EXPECT_EQ(result(), nullptr);
  EXPECT_EQ(Player->getGold(), diamonds);
}

}  // namespace
}  // namespace orv::app
