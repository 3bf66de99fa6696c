// The campaign's pre-battle screen driven as the player meets it, over a
// scripted game server: what it shows for normal and elite instances, the
// day's reset of an elite instance's tries, the sweep of three-star main
// stages with its VIP gate and its price dialogs, the line-up cleaned of
// hired heroes, and the fight through the launcher (its refusals, its
// dialogs, the start request and the battle that closes the screen alone).
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "ReadyTestSupport.h"
#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/host/CommandLine.h"
#include "support/ScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/HeroM.h"
#include "app/models/instance/InsM.h"
#include "app/models/instance/InsObj.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/costDialongBox/heroIns/costHeroIns.h"
#include "app/uitab/costDialongBox/insCostVit.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/costDialongBox/sweep/costSweepDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/sweep/SweepHandle.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/ui/Button.h"
#include "support/CampaignProgress.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::models_test::ready_screen {
namespace {

using Json = nlohmann::json;

constexpr const char* kInstpReq = "msgid_P_INSTP_REQ";
constexpr const char* kInstpAck = "msgid_P_INSTP_ACK";
constexpr const char* kFmtReq = "msgid_P_FMT_REQ";
// The first id above the elite base. A screen opened on it reports isHero() and counts its tries
// out of three, where a normal instance shows them as endless.
constexpr int kElite = ELITE_BASE_ID + 1;

// An empty screen that lends its layer. The pre-battle screen is opened on that layer and its
// dialogs are looked for there, so a case can also check that closing the screen leaves whatever
// stood beneath it.
class ReadyHost : public UIController {
 public:
  const char* className() const override { return "ReadyHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Looks at the direct children only, in their order, and gives null when none is of the type. A
// dialog left over from an earlier step is found just as readily as a new one, so steps that
// repeat must clear the layer in between. The pointer does not own the dialog.
template <class T>
T* firstOn(engine::Node& layer) {
  for (const auto& c : layer.getChildren())
    if (auto* d = dynamic_cast<T*>(c.get())) return d;
  return nullptr;
}

// Every case starts with heroes 1, 2 and 3 on the roster and in the first three slots, and with 40
// stamina, which is plenty for the 6 that instance 1 costs. A case that wants a refusal therefore
// changes just the one value it is about.
class BattleReadyScreen : public ScreenFixture {
 protected:
  BattleReadyScreen() {
    // The host's layout has to be on disk before addCCSUI is given its path.
    files.write("res/uitab/test/host.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<ReadyHost>(), "res/uitab/test/host.json", "readyHost");
    ready::readyRoster({1, 2, 3});
    lineUp(ready::nineSlots({ready::readySlot(1), ready::readySlot(2), ready::readySlot(3)}));
    Player->setVit(40);
  }
  // Replaces the stored line-ups with a single one for normal instances, as the player's record
  // would bring it. Called in mid-test it changes the model behind the open screen's back.
  void lineUp(Json slots) {
    FmtM->init({{"FmtNum", 1}, {"FmtIf", Json::array({{{"FmtType", FMT_NORMAL_INS}, {"HeroIf", std::move(slots)}}})}});
  }
  // Hides the base fixture's record(), which lists the events to be noted in `posted`. A case that
  // wants that one has to spell out its class.
  void record(int id, int sid, int stars, int plays = 0) {
    orv::test::winStage(id, sid, stars, plays);
  }
  // Opens the screen and keeps its control in `ui`, replacing the one before, so a case that opens
  // several closes the old one first. The failed expectation does not stop the test and null is
  // returned instead, which is why callers assert on the result.
  UIBattleReadyControllerNew* open(int id, int sid, int64_t goods = 0) {
    ui = openBattleReady({id, sid, goods}, host->getLayer());
    EXPECT_TRUE(ui);
    runFor(0.2);
    return ui ? dynamic_cast<UIBattleReadyControllerNew*>(ui->getControler()) : nullptr;
  }
  // True only while the control still hangs on a parent and the scene manager still knows a screen
  // by this name. Losing either one counts as closed.
  bool open() const { return ui && ui->getParent() && !ScenesM->realNamesOf(UIBattleReadyControllerNew::kName).empty(); }
  engine::Node& layer() const { return *host->getLayer(); }
  // The dialog's OK, as a finger gives it.
  void ok(baseDB& d) {
    // A press needs both halves, Began and then Ended. The frames run afterwards let whatever the
    // OK set off happen before the case looks at the layer.
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    runFor(0.2);
  }
  // Takes every dialog off the layer.
  void dropDialogs() {
    // Collected first and removed afterwards, because removeFromParent changes the very list of
    // children the loop walks over.
    std::vector<engine::Node*> gone;
    for (const auto& c : layer().getChildren())
      if (dynamic_cast<baseDB*>(c.get())) gone.push_back(c.get());
    for (auto* n : gone) n->removeFromParent();
  }

  UIControlPtr host, ui;
};

TEST_F(BattleReadyScreen, ANormalInstanceShowsItsRowsWithTheBossLastAndEndlessTries) {
  connect();
  // One star and no more: enough to light the first star of the title, too few for the sweep panel
  // and its cards, which are expected hidden below.
  record(1, 0, 1);
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  const InsObj ins = insObjOf(1, 0);
  EXPECT_EQ(s->titleLabel()->getString(), ins.name());
  EXPECT_EQ(s->descLabel()->getString(), ins.description());
  EXPECT_TRUE(s->widget("Image_title_star1")->isVisible());
  EXPECT_FALSE(s->widget("Image_title_star2")->isVisible());
  // The wave's boss stands last, marked; every other enemy once before it.
  ASSERT_GE(s->enemyIcons().size(), 2u);
  EXPECT_EQ(s->enemyIcons().back()->mid(), 10002);
  const auto shown = UIBattleReadyControllerNewBase::shownEnemies(ins.getShowMonster(), "");
  EXPECT_TRUE(shown.back().Boss);
  for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_FALSE(shown[i].Boss) << i;
  ASSERT_EQ(s->dropIcons().size(), 2u);
  EXPECT_EQ(s->vitLabel()->getString(), "6");
  EXPECT_EQ(s->timesLabel()->getString(), getLangTxt("无限"));
  EXPECT_EQ(s->suggestLabel()->getString(), getLangTxt("击败所有对手"));
  EXPECT_FALSE(s->widget("Panel_sweep_btns")->isVisible());
  EXPECT_FALSE(s->sweepCardGroup()->isVisible());
  EXPECT_EQ(s->selfRow()->icons().size(), 3u);
  // The line-up button stands right behind the row's last frame.
  auto* lineupBtn = s->lineupButton();
  ASSERT_NE(lineupBtn, nullptr);
  // Both ends are turned into world coordinates, since the row and the button each measure from
  // their own origin. The row's used width marks where its last frame ends, and one unit of
  // tolerance absorbs rounding.
  const float rowEnd = s->selfRow()->convertToWorldSpace({s->selfRow()->usedWidth(), 0}).x;
  const float btnLeft = lineupBtn->convertToWorldSpace({0, 0}).x;
  EXPECT_NEAR(btnLeft, rowEnd + UIBattleReadyControllerNewBase::kRowGap, 1.0f);
  auto* bg = dynamic_cast<engine::ui::ImageView*>(s->widget("Image_BR_bg"));
  EXPECT_EQ(bg->getTexture().name, "res/uitab/uiSpeIns/textures/bg_1.png");
  auto* big = s->widget("Panel_big_icon")->seekByNameAs<engine::ui::ImageView>("bigHero");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->getTexture().name, "res/common/texture/bighero/1.png");
}

TEST_F(BattleReadyScreen, AnEliteInstancePlayedThreeTimesOffersTheDaysResetInsteadOfTheFight) {
  connect();
  // Three plays recorded against three allowed leave 3 - 3 = 0, the "0/3" expected below.
  record(kElite, 0, 3, 3);
  auto* s = open(kElite, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isHero());
  EXPECT_EQ(s->timesLabel()->getString(), "0/3");
  auto* big = s->widget("Panel_big_icon")->seekByNameAs<engine::ui::ImageView>("bigHero");
  EXPECT_EQ(big->getTexture().name, "res/common/texture/bighero/10001.png");
  // The plus stands right behind the count.
  ASSERT_NE(s->resetButton(), nullptr);
  EXPECT_TRUE(s->resetButton()->isVisible());
  EXPECT_GT(s->resetButton()->getPositionX(),
            s->timesLabel()->getPositionX() + s->timesLabel()->getContentSize().width);
  // Below VIP 2 (the reset's opening level) the way names that level; from
  // it on the price dialog asks. The plus, the fight and the sweep alike.
  struct Case {
    int vip;
    bool priced;
  };
  // Levels 0 and 1 lie under the threshold, 2 is the threshold itself and 9 is well past it. With
  // three ways in, twelve rounds run on the same open screen.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{9, true}}) {
    Player->setVipLvl(c.vip);
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(testing::Message() << "VIP " << c.vip << ", way " << way);
      if (way == 0) s->openReset();
      if (way == 1) s->doFight();
      if (way == 2) s->sweepHandle()->sweep(false);
      runFor(0.2);
      if (c.priced) {
        auto* d = firstOn<costHeroIns>(layer());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->insID(), kElite);
        // The price of this reset. The next case follows the same 20 through the purse, from 100
        // to 80.
        EXPECT_EQ(d->restHeroCost(), 20);
      } else {
        auto* d = firstOn<costVipDB>(layer());
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d->shownText().find("VIP2"), std::string::npos) << d->shownText();
        // The notice has to stand alone: a price dialog beside it would still let the player try
        // to buy.
        EXPECT_EQ(firstOn<costHeroIns>(layer()), nullptr);
      }
      // firstOn takes the first match, so a dialog left here would pass for the next round's.
      dropDialogs();
    }
  }
  // A request that must not be sent cannot be waited for. A few pumps give one that was sent by
  // mistake the time to reach the scripted server before the lists are checked for being empty.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies(kInstpReq).empty());
  EXPECT_TRUE(bodies("msgid_P_ELITE_RESET_REQ").empty());
  EXPECT_TRUE(bodies("msgid_P_ONHOOK_REQ").empty());
  EXPECT_TRUE(open());
}

TEST_F(BattleReadyScreen, TheResetsOkSendsItAndItsReplyGivesTheTriesBackAndHidesThePlus) {
  connect();
  record(1, 0, 3);
  // No plus on a normal stage, nor on an elite one with tries left.
  auto* normal = open(1, 0);
  ASSERT_NE(normal, nullptr);
  // On a normal stage the button does not exist at all, while on an elite one with tries left it
  // exists and is hidden. Code that reaches for it must allow for null.
  EXPECT_EQ(normal->resetButton(), nullptr);
  ScenesM->destroyCCSUI(ui->getRealName(), true);
  // Two plays out of three leave one try, so "several" sweeps come to one as well.
  record(kElite, 0, 3, 2);
  auto* s = open(kElite, 0);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->resetButton(), nullptr);
  EXPECT_FALSE(s->resetButton()->isVisible());
  EXPECT_EQ(s->sweepHandle()->sweepsOf(true), 1);

  // The third fight of the day, swept: no try is left, the plus shows.
  const int64_t now = orv::test::campaignNow();
  // The model is changed before the event is posted, because the event names only the instance and
  // the screen reads the tries from the model. The labels are checked with no frame in between, so
  // the handler has to refresh them during the post.
  InsM->setEliteData(Json{{"ID", kElite}, {"LPNum", 3}, {"LPTime", now}}, 1);
  ObjNotificationM->postEvent(SWEEP_SUCCESS, EventData{{"insID", kElite}});
  EXPECT_EQ(s->timesLabel()->getString(), "0/3");
  EXPECT_TRUE(s->resetButton()->isVisible());

  // The lowest level that gets the price dialog, and more diamonds than the reset costs, so
  // neither the VIP notice nor a shortage gets in the way.
  Player->setVipLvl(2);
  Player->setGold(100);
  s->openReset();
  runFor(0.2);
  auto* d = firstOn<costHeroIns>(layer());
  ASSERT_NE(d, nullptr);
  ok(*d);
  ASSERT_TRUE(until([&] { return bodies("msgid_P_ELITE_RESET_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_ELITE_RESET_REQ")[0], (Json{{"ID", kElite}}));
  // The reply carries the new balance, 100 - 20 = 80, and the instance's record with its plays
  // back at 0, which makes the count 3 - 0, shown as "3/3".
  peer.push("msgid_P_ELITE_RESET_ACK",
            Json{{"ErrCode", 0},
                 {"CurGold", 80},
                 {"InsIf", {{"ID", kElite}, {"LPNum", 0}, {"LPTime", now}, {"ReNum", 1}, {"ReTime", now}}}}
                .dump());
  // The balance reaching 80 is the sign that the reply was handled. The checks after it rely on
  // the same reply having refreshed the screen.
  ASSERT_TRUE(until([&] { return Player->getGold() == 80; }));
  EXPECT_EQ(s->timesLabel()->getString(), "3/3");
  EXPECT_FALSE(s->resetButton()->isVisible());
  // The several-times sweep follows the tries given back.
  EXPECT_EQ(s->sweepHandle()->sweepsOf(true), 3);
  auto* more = dynamic_cast<engine::ui::Button*>(s->widget("Button_sweep_more"));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->getTitleText(), getLangTxt("扫荡") + "3" + getLangTxt("次"));
}

TEST_F(BattleReadyScreen, SweepingIsOfferedOnlyOnThreeStarMainStages) {
  struct Case {
    int id, sid, stars;
    // The first row is the plain offer. The second differs from it by one star and the third by
    // the sub-stage, so each refusal has a single cause. The last shows that elite stages are
    // swept too.
    bool sweep;
  } cases[] = {{1, 0, 3, true}, {1, 0, 2, false}, {1, 1, 3, false}, {kElite, 0, 3, true}};
  for (const Case& c : cases) {
    orv::test::setCampaign(0);  // stars only ever rise: each case from a new player
    record(c.id, c.sid, c.stars);
    auto* s = open(c.id, c.sid);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->widget("Panel_sweep_btns")->isVisible(), c.sweep) << c.id << "/" << c.sid << " " << c.stars;
    EXPECT_EQ(s->sweepCardGroup()->isVisible(), c.sweep) << c.id << "/" << c.sid;
    // Where no sweep is offered the handle is null, not idle. Cases that call sweep() therefore
    // record three stars before they open the screen.
    EXPECT_EQ(s->sweepHandle() != nullptr, c.sweep);
    ScenesM->destroyCCSUI(ui->getRealName(), true);
    runFor(0.1);
  }
}

TEST_F(BattleReadyScreen, WithoutASweepCardTheCostsShowOneAndSeveralSweepsDiamonds) {
  // One normal sweep costs 2 and ten cost 20. An elite sweep costs 4, and its three tries a day
  // make 12. The third row holds a single card, which is already enough to hide the costs although
  // it would not cover ten sweeps.
  struct Case {
    int id;
    int64_t cards;
    bool costs;
    const char* one;
    const char* many;
  } cases[] = {{1, 0, true, "2", "20"}, {kElite, 0, true, "4", "12"}, {1, 1, false, "2", "20"}};
  for (const Case& c : cases) {
    // addGoods adds to what is there, so the bag is emptied to keep one case's cards out of the
    // next.
    BagM->init(Json::object());
    if (c.cards > 0) BagM->addGoods(SWEEP_CARD_ID, c.cards);
    record(c.id, 0, 3);
    auto* s = open(c.id, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sweepCardLabel()->getString(), std::to_string(c.cards));
    EXPECT_EQ(s->sweepCostGroup()->isVisible(), c.costs) << c.id << " " << c.cards;
    // The prices are filled in even when their group is hidden, so they are checked in every case.
    EXPECT_EQ(s->sweepCostOne()->getString(), c.one);
    EXPECT_EQ(s->sweepCostMany()->getString(), c.many);
    ScenesM->destroyCCSUI(ui->getRealName(), true);
    runFor(0.1);
  }
}

TEST_F(BattleReadyScreen, AHiredOnlyLineUpEmptiesWithoutASaveAndTheFightAsksForTheLineUpScreen) {
  connect();
  std::vector<std::string> lineups;
  MenuM->setController(menu_entry::Lineup, [&](const Menu::ScreenArgs& a) {
    lineups.push_back(a.dump());
    return UIControllerPtr();
  });
  // The second argument is the hero's owner. The player here is 9001, so 5555 and 6666 mark both
  // heroes as hired and no own hero is left to save.
  lineUp(ready::nineSlots({ready::readySlot(12, 5555), ready::readySlot(3, 6666)}));
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->selfRow()->icons().empty());
  // The stored line-up is emptied as well, not just the row on the screen, and the server hears
  // nothing of it: no save request is found below.
  EXPECT_TRUE(FmtM->getNormal().allEmpty());
  s->doFight();
  runFor(0.4);
  auto* db = firstOn<LineupDB>(layer());
  ASSERT_NE(db, nullptr);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies(kFmtReq).empty());
  EXPECT_TRUE(bodies(kInstpReq).empty());
}

TEST_F(BattleReadyScreen, AMixedLineUpIsSavedOnceWithZerosWhereTheHiredHeroesStood) {
  connect();
  // The answer is set before the screen opens, because opening alone already sends the save.
  peer.answer(kFmtReq, "msgid_P_FMT_ACK", R"({"ErrCode":0,"FmtType":1})");
  lineUp(ready::nineSlots({ready::readySlot(1), ready::readySlot(12, 5555), ready::readySlot(2)}));
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  // The row shows the two own heroes at once. The stored line-up follows later, when the server
  // has acknowledged the save.
  EXPECT_EQ(s->selfRow()->icons().size(), 2u);
  // Heroes keep their places: 1 stays in slot 1 and 2 stays in slot 3, with slot 2 left empty
  // between them. Closing the gap would alter the formation the player chose.
  LineUp cleaned;
  cleaned.set(1, FmtSlot(SlotRecord{9001, 1}));
  cleaned.set(3, FmtSlot(SlotRecord{9001, 2}));
  ASSERT_TRUE(until([&] { return FmtM->getNormal() == cleaned; }));
  ASSERT_EQ(bodies(kFmtReq).size(), 1u);
  EXPECT_EQ(bodies(kFmtReq)[0]["HeroIf"], ready::nineSlots({ready::readySlot(1), ready::readySlot(0), ready::readySlot(2)}));
  // Back from the line-up screen the row reads the stored line-up again.
  lineUp(ready::nineSlots({ready::readySlot(3)}));
  s->onResume();
  EXPECT_EQ(s->selfRow()->icons().size(), 1u);
  // The line-up read on resuming holds an own hero only, so there is nothing to clean and the
  // count of saves has to stay at one.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(bodies(kFmtReq).size(), 1u);
}

TEST_F(BattleReadyScreen, TooLittleStaminaOpensTheStaminaDialogAndSendsNothing) {
  connect();
  // One point short of the 6 this instance costs.
  Player->setVit(5);
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  s->doFight();
  runFor(0.4);
  auto* d = firstOn<insCostVit>(layer());
  ASSERT_NE(d, nullptr);
  // The same dialog class serves the fight and the sweep, and its kind tells which of them ran
  // short.
  EXPECT_EQ(d->kind(), insCostVit::kBattle);
  EXPECT_EQ(d->offer().count, 0);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies(kInstpReq).empty());
}

TEST_F(BattleReadyScreen, ASweepTheStaminaDoesNotPayForOpensTheStaminaDialogAndSendsNothing) {
  connect();
  record(1, 0, 3);
  Player->setVipLvl(4);  // several sweeps at once
  // As many cards as sweeps, so no diamonds are asked for and stamina alone decides the outcome.
  BagM->setGoodsNumByID(SWEEP_CARD_ID, SweepHandle::kManyNormal, false);
  const props::InstanceRow* row = InsObj(1, 0).getProp();
  ASSERT_NE(row, nullptr);
  // Widened before the multiplication, so the product is worked out in 64 bits. At 6 stamina a
  // fight, ten sweeps need 60: the first round has 60 and the second 59.
  const int64_t cost = int64_t{row->CostVit} * SweepHandle::kManyNormal;
  ASSERT_GT(cost, 0);
  // Exactly the stamina of ten sweeps sends them; one point less asks for more.
  for (int64_t vit : {cost, cost - 1}) {
    SCOPED_TRACE(vit);
    Player->setVit(vit);
    auto* s = open(1, 0);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->sweepHandle(), nullptr);
    s->sweepHandle()->sweep(true);
    runFor(0.2);
    if (vit == cost) {
      ASSERT_TRUE(until([&] { return bodies("msgid_P_ONHOOK_REQ").size() == 1; }));
      EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ")[0], (Json{{"InsID", 1}, {"Num", SweepHandle::kManyNormal}}));
      EXPECT_EQ(firstOn<insCostVit>(layer()), nullptr);
    } else {
      auto* d = firstOn<insCostVit>(layer());
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->kind(), insCostVit::kSweep);
      for (int i = 0; i < 5; ++i) pump();
      // The one request is the first round's. Requests pile up over the whole test, so an
      // unchanged count means that this round sent none.
      EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ").size(), 1u);
    }
    ScenesM->destroyCCSUI(ui->getRealName(), true);
    runFor(0.1);
  }
}

TEST_F(BattleReadyScreen, SweepsTheCardsDoNotCoverAskForTheirDiamondsAndItsOkSendsTheWholeSweep) {
  connect();
  record(1, 0, 3);
  const props::InstanceRow* row = InsObj(1, 0).getProp();
  ASSERT_NE(row, nullptr);
  // With a price of zero the "asked" and "short" rows would be the same, and one diamond less
  // would be a negative purse.
  ASSERT_GT(row->CostGold, 0);
  Player->setVipLvl(4);
  Player->setVit(int64_t{row->CostVit} * SweepHandle::kManyNormal);
  const int64_t ten = SweepHandle::kManyNormal;
  struct Case {
    int64_t cards, diamonds;
    const char* outcome;  // "sent" at once, "asked" then sent on OK, "short" of diamonds on OK
  };
  // A card pays for one sweep; the dialog prices the sweeps beyond the cards.
  const Case cases[] = {
      {ten, 0, "sent"},
      {ten + 3, 0, "sent"},
      {ten - 1, row->CostGold, "asked"},
      {ten - 1, row->CostGold - 1, "short"},
      {0, ten * row->CostGold, "asked"},
      {0, ten * row->CostGold - 1, "short"},
  };
  // Counts the sweeps sent over all cases so far, because the scripted server keeps the requests
  // of earlier ones.
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cards << " cards, " << c.diamonds << " diamonds");
    BagM->setGoodsNumByID(SWEEP_CARD_ID, c.cards, false);
    Player->setGold(c.diamonds);
    auto* s = open(1, 0);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->sweepHandle(), nullptr);
    s->sweepHandle()->sweep(true);
    runFor(0.2);
    const std::string outcome = c.outcome;
    auto* price = firstOn<costSweepDB>(layer());
    if (outcome == "sent") {
      EXPECT_EQ(price, nullptr);
    } else {
      ASSERT_NE(price, nullptr);
      // At 2 diamonds a sweep, nine cards leave one sweep to pay, which is 2, and no cards leave
      // ten, which is 20. The "short" rows hold 1 and 19.
      EXPECT_EQ(price->sweepCostGold(), (ten - c.cards) * row->CostGold);
      // What waits for the OK is the whole sweep of ten, not merely the part paid in diamonds.
      EXPECT_EQ(s->sweepHandle()->pendingSweeps(), std::optional<int>(static_cast<int>(ten)));
      for (int i = 0; i < 5; ++i) pump();
      EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ").size(), sent);  // nothing before the OK
      ok(*price);
    }
    if (outcome == "short") {
      // The price dialog opens even when the purse cannot meet it; the shortage shows only once OK
      // is pressed.
      auto* d = firstOn<costNotEnough>(layer());
      ASSERT_NE(d, nullptr);
      for (int i = 0; i < 5; ++i) pump();
      EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ").size(), sent);
      // This dialog sits on the host's layer, which outlives the screen. Left there, it would
      // break a later case that expects none.
      d->removeFromParent();
    } else {
      ++sent;
      ASSERT_TRUE(until([&] { return bodies("msgid_P_ONHOOK_REQ").size() == sent; }));
      // Cards and diamonds do not appear in the request: it names the instance and ten sweeps
      // however they are paid for.
      EXPECT_EQ(bodies("msgid_P_ONHOOK_REQ").back(), (Json{{"InsID", 1}, {"Num", ten}}));
      EXPECT_EQ(firstOn<costNotEnough>(layer()), nullptr);
    }
    // Nothing stays pending in any outcome, a refused payment included. A leftover could be sent
    // by a later OK meant for something else.
    EXPECT_FALSE(s->sweepHandle()->pendingSweeps());
    ScenesM->destroyCCSUI(ui->getRealName(), true);
    runFor(0.5);  // the world's answer lands before the next case sets the bag
  }
}

TEST_F(BattleReadyScreen, SeveralSweepsAtOnceBelowTheirVipLevelShowThatLevelAndACancelledPriceSendsNothing) {
  connect();
  record(1, 0, 3);
  // Ample stamina and diamonds with no cards: the VIP level is all that can stop ten sweeps, and a
  // single sweep still has to ask its price.
  Player->setVit(400);
  BagM->setGoodsNumByID(SWEEP_CARD_ID, 0, false);
  Player->setGold(1000);
  // One below the level 4 with which the cases above sweep ten times.
  Player->setVipLvl(3);
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  s->sweepHandle()->sweep(true);
  runFor(0.2);
  auto* notice = firstOn<costVipDB>(layer());
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->shownText().find(getLangTxt("进行多次扫荡需要") + "VIP4"), std::string::npos)
      << notice->shownText();
  // The level is checked ahead of the price, so a player who may not sweep ten times is never
  // asked to pay for it.
  EXPECT_EQ(firstOn<costSweepDB>(layer()), nullptr);
  dropDialogs();
  // One sweep is no several: the price of the one sweep is asked.
  s->sweepHandle()->sweep(false);
  runFor(0.2);
  auto* price = firstOn<costSweepDB>(layer());
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(s->sweepHandle()->pendingSweeps(), std::optional<int>(1));
  // Cancelled: nothing is owed, and a later OK of another dialog for the
  // same instance sends nothing from this screen.
  price->cBtn()->simulateTouch(engine::ui::TouchEventType::Began);
  price->cBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  runFor(0.5);
  EXPECT_FALSE(s->sweepHandle()->pendingSweeps());
  ObjNotificationM->postEvent(INSTANCE_SWEEP_BY_GOLD, EventData{{"num", 1}, {"insID", 1}});
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_ONHOOK_REQ").empty());
}

TEST_F(BattleReadyScreen, ALineUpWithFreePlacesAsksFirstAndItsOkSendsTheStartRequest) {
  connect();
  // A single hero leaves places free, which brings up the question. The full line-up of three that
  // the fixture sets goes straight to the request.
  lineUp(ready::nineSlots({ready::readySlot(2)}));
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  s->doFight();
  runFor(0.4);
  auto* db = firstOn<LineupDB>(layer());
  ASSERT_NE(db, nullptr);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies(kInstpReq).empty());
  const engine::Size size = db->sBtn()->getContentSize();
  // The centre of the button, worked out in its own coordinates and turned into world ones. Unlike
  // ok(), which hands the touch to the button itself, this tap names only a point, so the button
  // must really be found there.
  const engine::Vec2 c = db->sBtn()->convertToWorldSpace({size.width / 2, size.height / 2});
  tap(c.x, c.y);
  runFor(0.4);
  ASSERT_TRUE(until([&] { return bodies(kInstpReq).size() == 1; }));
  EXPECT_EQ(bodies(kInstpReq)[0], (Json{{"ID", 1}, {"SID", 0}, {"Num", 2}, {"McryIf", {{"HirePID", 0}, {"HeroID", 0}}}}));
}

TEST_F(BattleReadyScreen, AStartedBattleClosesThisScreenAloneAndItsErrorKeepsItOpen) {
  connect();
  // The first fight is refused with error 12. The player has to see that code, and the screen has
  // to stay so that the fight can be tried again.
  peer.answer(kInstpReq, kInstpAck, R"({"ErrCode":12})");
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  s->doFight();
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts.front(), 12);
  EXPECT_TRUE(open());
  // A refused start must not leave a battle screen behind.
  EXPECT_FALSE(BattleM->screen());

  // Takes the place of the refusal for the same request. Fighting again from the same screen shows
  // that the error left nothing locked.
  peer.answer(kInstpReq, kInstpAck, R"({"ErrCode":0,"CurCoin":777,"HirePLst":[],"EIData":[]})");
  s->doFight();
  ASSERT_TRUE(until([&] { return !open(); }));
  EXPECT_EQ(Player->getCoin(), 777);
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{1, 0}));
  EXPECT_TRUE(host->getParent());
  // One request was refused and one accepted; neither press was lost or sent twice.
  EXPECT_EQ(bodies(kInstpReq).size(), 2u);
}

TEST_F(BattleReadyScreen, LeavingByTheBackButtonOrTheBusClosesThisScreenAloneAndFreesTheSweep) {
  record(1, 0, 3);
  ::orv::app::models_test::ModelsFixture::record({INSTANCE_SHOW_UI, INSTANCE_REMOVE_SWEEP_HANDLE});
  auto* s = open(1, 0);
  ASSERT_NE(s, nullptr);
  // Taken while the screen is open, to be compared with the name carried by the event that
  // releases the sweep.
  const std::string name = ui->getRealName();
  ASSERT_NE(s->backButton(), nullptr);
  // Its resource bar stands on the host's layer beside it, and goes with it.
  ASSERT_EQ(ScenesM->realNamesOf(menu_bar::kResName).size(), 1u);
  s->closeSelf();
  runFor(0.1);
  EXPECT_FALSE(open());
  EXPECT_TRUE(host->getParent());
  EXPECT_TRUE(ScenesM->realNamesOf(menu_bar::kResName).empty());
  EXPECT_TRUE(ScenesM->screenOf(host->getRealName()));
  // Exactly these two events, in this order: the instance screen is told to show itself first, and
  // the sweep handle is let go after that.
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].name, INSTANCE_SHOW_UI);
  EXPECT_EQ(posted[1].payload.value("uiC", ""), name);

  open(1, 0);
  // The second way out: anyone who posts this event closes the screen without holding a pointer to
  // it.
  ObjNotificationM->postEvent(INSTANCE_DISTORY_UI);
  runFor(0.1);
  EXPECT_FALSE(open());
  EXPECT_TRUE(host->getParent());
}

TEST_F(BattleReadyScreen, TheTitleAndItsStarsStandBelowTheResourceBar) {
  // The bar is drawn over the screen, nearly opaque: a title under it reads
  // as a smudge.
  record(1, 0, 3);
  // A failed ASSERT inside the lambda returns from the lambda alone, so the remaining languages
  // are still tried.
  orv::test::inEachLanguage([&] {
    auto* s = open(1, 0);
    ASSERT_NE(s, nullptr);
    runFor(0.2);
    const auto bars = ScenesM->realNamesOf(menu_bar::kResName);
    // Exactly one bar, which also shows that the round before took its own away when it closed.
    ASSERT_EQ(bars.size(), 1u);
    auto barScreen = ScenesM->screenOf(bars[0]);
    engine::Node* bar = barScreen ? barScreen->getWidget() : nullptr;
    auto* title = engine::ui::seekWidgetByName(&layer(), "Panel_title_title");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(title, nullptr);
    const engine::Rect barBox = orv::test::worldBox(*bar);
    std::vector<engine::Node*> shown{title};
    for (const char* star : {"Image_title_star1", "Image_title_star2", "Image_title_star3"})
      if (auto* n = engine::ui::seekWidgetByName(&layer(), star)) shown.push_back(n);
    // A std::function because the walk calls itself, which a plain lambda held in `auto` cannot do
    // by name.
    std::function<void(engine::Node&)> withChildren = [&](engine::Node& n) {
      for (const auto& c : n.getChildren()) {
        shown.push_back(c.get());
        withChildren(*c);
      }
    };
    withChildren(*title);
    // The panel and its three stars make four entries at most before the walk, so a fifth must
    // come from inside the title. Without this an empty title would pass the overlap check.
    ASSERT_GT(shown.size(), 4u);  // the title shows something of its own
    for (auto* n : shown)
      EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*n), barBox)) << n->getName();
    // Each language opens a screen of its own, so this one has to go before the next round counts
    // the bars.
    s->closeSelf();
    runFor(0.1);
  });
}

TEST(BattleReadyRules, TheBackgroundFollowsTheEnemiesColourAndTheLineUpGrowsWithTheLevel) {
  // The pairs fit the colour divided by ten, rounded down and kept within 1 to 5: 9 gives 0 and is
  // raised to 1, 49 gives 4, and 70 gives 7 and is lowered to 5.
  for (auto [colour, n] : std::vector<std::pair<int, int>>{{9, 1}, {10, 1}, {30, 3}, {49, 4}, {50, 5}, {70, 5}}) {
    ShowMonsterTable t;
    ShowMonster m;
    m.Color = colour;
    t.entries.push_back({1, m});
    EXPECT_EQ(UIBattleReadyControllerNew::bgNumberOf(t), n) << colour;
  }
  // With no enemies there is no colour to go by, and the answer is no number at all instead of a
  // default one.
  EXPECT_EQ(UIBattleReadyControllerNew::bgNumberOf(ShowMonsterTable{}), std::nullopt);

  // The opening levels are read from the property table, so the checks below follow the table when
  // its levels change.
  const int three = props::buildopenprop().getProp(FMT3_OPEN)->OpenLevel;
  const int four = props::buildopenprop().getProp(FMT4_OPEN)->OpenLevel;
  const int five = props::buildopenprop().getProp(FMT5_OPEN)->OpenLevel;
  // The checks below need this order: the level just before the fourth place opens must already
  // have the third one open.
  ASSERT_LT(three, four);
  ASSERT_LT(four, five);
  // The campaign is a four-hero line-up.
  HeroLineupMaxNum sizes;
  EXPECT_EQ(sizes.getMaxNum(three - 1, LINEUP_TYPE_INS), 2);
  EXPECT_EQ(sizes.getMaxNum(three, LINEUP_TYPE_INS), 3);
  EXPECT_EQ(sizes.getMaxNum(four - 1, LINEUP_TYPE_INS), 3);
  EXPECT_EQ(sizes.getMaxNum(four, LINEUP_TYPE_INS), 4);
  // The fifth place opens at this level, yet the campaign stays at four.
  EXPECT_EQ(sizes.getMaxNum(five, LINEUP_TYPE_INS), 4);
}

TEST(BattleReadyRules, TheDropRowShowsResourcesOnlyForTheInvasion) {
  const EncRecord coins = UIBattleReadyControllerNewBase::dropRecord(ERK_Coin, UIBattleReadyControllerNewBase::kEvil);
  EXPECT_EQ(coins.ID, ERK_Coin);
  EXPECT_EQ(coins.Param2, ERK_Coin);
  // Without the invasion's tag the same id turns into an item record, with the resource's id kept
  // in Param2.
  const EncRecord item = UIBattleReadyControllerNewBase::dropRecord(ERK_Coin, "");
  EXPECT_EQ(item.ID, ERK_Item);
  EXPECT_EQ(item.Param2, ERK_Coin);
  // The tag alone does not make a resource: an id that is not one stays an item under it too.
  EXPECT_EQ(UIBattleReadyControllerNewBase::dropRecord(12001, "evil").ID, ERK_Item);
}

#ifdef ORVANE_DEV_TOOLS  // a release client's command line knows no tester entry
TEST(BattleReadyRules, TheTestersInstanceEntryTakesAnIdAndASubStage) {
  std::string error;
  auto o = parseCommandLine({"--dev-instance", "1", "2"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->devInstance, (std::pair<int, int>{1, 2}));
  // A missing sub-stage, an id that is no number, an id of 0 and a negative sub-stage. Each has to
  // be refused while parsing, before any screen could be opened with it.
  for (std::vector<std::string> bad :
       {std::vector<std::string>{"--dev-instance", "1"}, {"--dev-instance", "x", "0"}, {"--dev-instance", "0", "0"},
        {"--dev-instance", "1", "-1"}}) {
    EXPECT_FALSE(parseCommandLine(bad, error)) << bad.size();
  }
}
#endif

}  // namespace
}  // namespace orv::app::models_test::ready_screen
