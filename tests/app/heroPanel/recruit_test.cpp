// Recruiting a hero from its shards against a scripted loopback game server:
// the price by table star, OK sending or opening the not-enough dialog, the
// tutorial's confirm, and what the answer writes (roster, shards, coins,
// the hero-obtained display, the events in their order), while an error
// answer, a hero the table lacks or the player owns, an unreadable field or
// a closed screen changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "support/ScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/roster/RosterFixture.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/heroPanel/heroSummonDB.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "app/uitab/vip/costNotEnough.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using Json = nlohmann::json;

// The tests look for the request's name among the frames the scripted peer received, and answer()
// turns the answer's name into the message id the peer sends.
constexpr const char* kReq = "msgid_P_HERO_CLIP_RECUIT_REQ";
constexpr const char* kAck = "msgid_P_HERO_CLIP_RECUIT_ACK";
// A hero's shard item is 30000 plus the hero id: hero 9 has 30009 and hero 20 has 30020.
constexpr int kHero9Shards = 30009, kHero20Shards = 30020;

// An empty controller: the dialog needs an owner screen with a layer, and the roster's own
// behaviour would only disturb what is measured.
class RecruitOwnerScreen : public UIController {
 public:
  const char* className() const override { return "RecruitOwnerScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Puts a connected client behind a bare screen that carries the roster's name. The start state is
// hero 1 owned at level 12 with 2 stars, 10 shards of hero 9, 60 of item 30001 and 1000 coins. The
// tests of refused and late answers compare against exactly these numbers, so changing one here
// means changing it there.
class Recruit : public models_test::ScreenFixture {
 protected:
  static constexpr const char* kLayout = "res/uitab/test/recruitOwner.json";

  Recruit() {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "en";
    c.FONT_SIZE_2 = 20;
    cfg_ = std::make_unique<ScopedBuildConfig>(c);
    director->setTextService(std::make_unique<app::test::KitTextService>());
    connect();
    // Runs pump() after every frame, so the runFor and until calls in the tests drive the
    // connection as well as the screen.
    afterEachFrame = [this] { pump(); };
    // The layout has to be written before addCCSUI is given its path.
    files.write(kLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                             "size": [1136, 640], "children": []}})");
    // Registered under the roster's name because heroSummonDB::open takes nothing but a hero id
    // and has to find the layer by itself.
    screen = ScenesM->addCCSUI(std::make_shared<RecruitOwnerScreen>(), kLayout, heroSummonDB::kRosterScreen);
    EXPECT_TRUE(screen);
    HeroM->addHero({{"ID", 1}, {"Color", 40}, {"Star", 2}, {"Lvl", 12}, {"Exp", 0}, {"SkillLvl", {1, 1, 0, 0}}});
    BagM->setGoodsNumByID(kHero9Shards, 10, false);
    BagM->setGoodsNumByID(30001, 60, false);
    // Exactly the price of hero 9, so a test that leaves the coins alone can recruit it, and one
    // coin less cannot.
    Player->setCoin(1000, false);
    // Reading the sounds also empties the record, so those of the set-up do not count in a test.
    sounds();
  }
  ~Recruit() override {
    CenterLayoutBackgroundColorCtrl::reset();
    // A test that closes the screen itself resets the pointer, which keeps this from closing it a
    // second time.
    if (screen) ScenesM->destroyCCSUI(screen->getRealName());
  }

  // Hands back a dialog that has had 0.4 s of frames on the screen. The shared pointer keeps it
  // alive after it leaves the layer, which is what lets a test ask for its parent afterwards.
  std::shared_ptr<heroSummonDB> shown(int heroId) {
    auto d = heroSummonDB::create(heroId, screen);
    EXPECT_TRUE(d);
    if (d) screen->getLayer()->addChild(d, heroSummonDB::kZ);
    runFor(0.4);
    return d;
  }
  // The 0.4 s after the tap gives the dialog time to leave the layer before its parent is checked.
  void press(const engine::Node& n) {
    tapNode(n);
    runFor(0.4);
  }
  // Searches the whole tree under the screen's layer, the layer included. The pointers own
  // nothing, so they must not be used once their node has been removed and released.
  template <class T>
  std::vector<T*> onLayer() {
    std::vector<T*> out;
    collect(*screen->getLayer(), out);
    return out;
  }
  // Joins the text pieces in their placed order and skips children that are no label, so
  // "Recruiting this hero costs:" and "1000" read as one string.
  static std::string bodyText(heroSummonDB& d) {
    std::string s;
    for (const auto& placed : d.text().childs())
      if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
    return s;
  }
  // Sends an answer as the server would and lets the client take it.
  void answer(const Json& body) {
    peer.sendFrame(orv::test::ScriptedTcpPeer::idOf(kAck), 1, body.dump());
    runFor(0.3);
  }
  // The fields are Json rather than numbers so that a case can pass a wrong type, such as "0" or
  // 1.5. Shards and coins left out are sent as 0.
  static Json ack(Json heroIf, Json clip = 0, Json coin = 0) {
    return Json{{"ErrCode", 0}, {"HeroIf", std::move(heroIf)}, {"ClipNum", std::move(clip)}, {"CurCoin", std::move(coin)}};
  }
  // The recorded events in the order they were posted, counted from the last posted.clear().
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& p : posted) out.push_back(p.name);
    return out;
  }

  UIControlPtr screen;

 private:
  template <class T>
  static void collect(engine::Node& n, std::vector<T*>& out) {
    if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
    for (const auto& c : n.getChildren()) collect(*c, out);
  }
  // Kept as a member so that the settings outlast the destructor's body, which still closes the
  // screen.
  std::unique_ptr<ScopedBuildConfig> cfg_;
};

// The price steps with the star: 1000, 30000, 120000, 500000 and 3000000 for 1 to 5 stars. Star 7
// costs the same as star 5, and a hero without a row costs 0. The dialog must show and charge the
// same figure as priceOf.
TEST_F(Recruit, ThePriceFollowsTheTableStarAndAHeroWithoutARowCostsNothing) {
  const std::optional<props::HeroProp> table = roster_test::heroTableWith({{500, 1, {{"Star", 5}}}, {501, 1, {{"Star", 7}}}});
  ASSERT_TRUE(table);
  // Has to live as long as the loop, since priceOf and create look up heroes 500 and 501 in it.
  props::ScopedTableStandIn<props::HeroProp> standIn(*table);
  struct Case {
    int hero;
    int64_t price;
  };
  // Heroes 9, 20, 11 and 47 start at 1 to 4 stars; 39 has no row.
  for (const Case& c : {Case{9, 1000}, Case{20, 30000}, Case{11, 120000}, Case{47, 500000}, Case{500, 3000000},
                        Case{501, 3000000}, Case{39, 0}}) {
    SCOPED_TRACE(c.hero);
    EXPECT_EQ(heroSummonDB::priceOf(c.hero), c.price);
    auto d = heroSummonDB::create(c.hero, screen);
    EXPECT_EQ(d->needCoin(), c.price);
    EXPECT_EQ(bodyText(*d), "Recruiting this hero costs:" + std::to_string(c.price));
  }
}

// Tries both sides of the limit: 1000 coins pay for hero 9 and 999 do not. Hero 39 costs 0, so it
// is sent even with no coins.
TEST_F(Recruit, OkSendsWhenTheCoinsReachThePriceAndOtherwiseOpensTheCoinDialog) {
  struct Case {
    int hero;
    int64_t coins;
    bool sends;
  };
  const Case cases[] = {{9, 1000, true}, {9, 999, false}, {20, 30000, true}, {20, 29999, false}, {39, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hero) + " at " + std::to_string(c.coins));
    // Without this the request of an earlier round would satisfy the wait for this one.
    peer.clearFrames();
    Player->setCoin(c.coins, false);
    auto d = shown(c.hero);
    press(*d->sBtn());
    EXPECT_EQ(d->getParent(), nullptr);  // closed either way
    // Taken after the 0.4 s of press(), for the rounds that must send nothing; the sending rounds
    // wait for the frame with until() instead.
    const auto sent = bodies(kReq);
    const auto dialogs = onLayer<costNotEnough>();
    if (c.sends) {
      ASSERT_TRUE(until([&] { return !bodies(kReq).empty(); }));
      EXPECT_EQ(bodies(kReq), (std::vector<Json>{Json{{"ID", c.hero}}}));
      EXPECT_TRUE(dialogs.empty());
    } else {
      EXPECT_TRUE(sent.empty());
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0]->kind(), costNotEnough::kCoins);
      // The next round counts the coin dialogs again and would find this one.
      dialogs[0]->removeFromParent();
    }
  }
}

TEST_F(Recruit, CancelAndCloseSendNothing) {
  for (bool viaClose : {false, true}) {
    auto d = shown(9);
    // The cast gives both arms of the conditional one type, engine::Node.
    press(viaClose ? static_cast<engine::Node&>(*d->closeBtn()) : *d->cBtn());
    EXPECT_EQ(d->getParent(), nullptr);
  }
  // Leaves time for a request sent late to reach the peer before the count.
  runFor(0.3);
  EXPECT_TRUE(bodies(kReq).empty());
  EXPECT_TRUE(onLayer<costNotEnough>().empty());
}

// The value given back to the tutorial says whether the request went out. The press alone gives
// false, the first release true, and a second release false because the dialog has already sent.
TEST_F(Recruit, TheTutorialsConfirmGoesOnOnlyWhenTheRequestWentAndSendsOnce) {
  auto d = shown(9);
  EXPECT_EQ(GuideM->forwardGuideTouch(heroSummonDB::kGuideName, engine::ui::TouchEventType::Began), false);
  EXPECT_EQ(GuideM->forwardGuideTouch(heroSummonDB::kGuideName, engine::ui::TouchEventType::Ended), true);
  EXPECT_EQ(GuideM->forwardGuideTouch(heroSummonDB::kGuideName, engine::ui::TouchEventType::Ended), false);
  runFor(0.4);
  EXPECT_EQ(d->getParent(), nullptr);
  ASSERT_TRUE(until([&] { return !bodies(kReq).empty(); }));
  // A second request would arrive a little after the first, so the count waits for it.
  runFor(0.2);
  EXPECT_EQ(bodies(kReq).size(), 1u);

  Player->setCoin(999, false);
  auto poor = shown(9);
  // One coin short, the release still closes the dialog and opens the coin dialog, yet returns
  // false so that the tutorial stays on its step.
  EXPECT_EQ(GuideM->forwardGuideTouch(heroSummonDB::kGuideName, engine::ui::TouchEventType::Ended), false);
  runFor(0.4);
  EXPECT_EQ(poor->getParent(), nullptr);
  EXPECT_EQ(onLayer<costNotEnough>().size(), 1u);
  // Still the one request of the first half, as the frames were not cleared in between.
  EXPECT_EQ(bodies(kReq).size(), 1u);
}

// Each round sends one good answer and checks all it writes. In the first, the answer's 2 stars
// win over the table's 1 for hero 9; in the second the star is absent and hero 20 gets the table's
// 2. In both, the new hero starts at level 1 and colour 10.
TEST_F(Recruit, TheAnswerAddsTheHeroThenSetsShardsAndCoinsThenShowsTheDisplay) {
  struct Case {
    const char* what;
    int hero;
    Json heroIf;
    int64_t clip, coin;
    int star;
  };
  const Case cases[] = {
      {"the answer's star", 9, Json{{"HeroID", 9}, {"Star", 2}}, 3, 123, 2},
      {"no star: the table's", 20, Json{{"HeroID", 20}}, 5, 0, 2},
      {"no shards left", 9, Json{{"HeroID", 9}, {"Star", 1}}, 0, 0, 1},
  };
  record({HERO_GET_NEWHERO, GOODS_ADD_HERO_CHIP, PLAYER_DATA_UPDATE, CHIP_TO_SUMMON_HERO});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BagM->setGoodsNumByID(kHero9Shards, 10, false);
    BagM->setGoodsNumByID(kHero20Shards, 30, false);
    Player->setCoin(30000, false);
    std::vector<std::string> seen;
    // The callback holds this round's list by reference, so every round registers its own. The
    // single entry and single display expected below show that a new handler replaces the earlier
    // one.
    heroSummonDB::listenReply(screen, [&seen](int id) {
      seen.push_back(std::to_string(id) + (HeroM->isOwnHeroByID(id) ? " owned" : " not owned"));
    });
    // Comes after the shards and coins are set, so that the list holds just what the answer
    // causes.
    posted.clear();
    sounds();
    answer(ack(c.heroIf, c.clip, c.coin));
    // The callback runs before the hero joins the roster, hence "not owned".
    EXPECT_EQ(seen, std::vector<std::string>{std::to_string(c.hero) + " not owned"});
    Hero* h = HeroM->getHeroById(c.hero);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getData().star, c.star);
    EXPECT_EQ(h->getData().lvl, 1);
    EXPECT_EQ(h->getData().color, 10);
    const int shard = c.hero == 9 ? kHero9Shards : kHero20Shards;
    EXPECT_EQ(BagM->getNumById(shard), c.clip);
    // A count of 0 removes the item itself instead of leaving it in the bag with nothing.
    EXPECT_EQ(BagM->getObjById(shard) == nullptr, c.clip == 0);
    EXPECT_EQ(Player->getCoin(), c.coin);
    EXPECT_EQ(names(), (std::vector<std::string>{std::string(HERO_GET_NEWHERO), std::string(GOODS_ADD_HERO_CHIP),
                                                 std::string(PLAYER_DATA_UPDATE), std::string(CHIP_TO_SUMMON_HERO)}));
    const auto displays = onLayer<summonHero>();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->heroID(), c.hero);
    EXPECT_FALSE(displays[0]->isChip());
    EXPECT_EQ(displays[0]->getLocalZOrder(), heroSummonDB::kDisplayZ);
    EXPECT_EQ(displays[0]->getParent(), screen->getLayer().get());
    const auto played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), heroSummonDB::kSummonSound), played.end());
    displays[0]->removeFromParent();
    // Hero 9 is used in two rounds, and an answer for a hero already owned is refused, so the
    // roster goes back to hero 1 alone.
    HeroM->clear();
    HeroM->addHero({{"ID", 1}, {"Color", 40}, {"Star", 2}, {"Lvl", 12}, {"Exp", 0}, {"SkillLvl", {1, 1, 0, 0}}});
  }
}

// Each body is wrong in one respect. The shards and coins it carries differ from the 10 and 1000
// held, so a handler that wrote one field before checking the rest would be caught.
TEST_F(Recruit, AnAnswerThatCannotBeAppliedChangesNothing) {
  heroSummonDB::listenReply(screen);
  struct Case {
    const char* what;
    Json body;
    bool prompt;  // the error prompt opens
  };
  const Case cases[] = {
      {"an error answer", Json{{"ErrCode", 44}, {"HeroIf", {{"HeroID", 9}}}, {"ClipNum", 0}, {"CurCoin", 0}}, true},
      {"a hero the table lacks", ack({{"HeroID", 39}}), false},
      {"an owned hero", ack({{"HeroID", 1}, {"Star", 1}}), false},
      {"no hero", Json{{"ErrCode", 0}, {"ClipNum", 0}, {"CurCoin", 0}}, false},
      {"a hero id as text", ack({{"HeroID", "9"}}), false},
      {"a star as text", ack({{"HeroID", 9}, {"Star", "2"}}), false},
      {"a star of 0", ack({{"HeroID", 9}, {"Star", 0}}), false},
      {"negative shards", ack({{"HeroID", 9}}, -1), false},
      {"shards as text", ack({{"HeroID", 9}}, "0"), false},
      {"coins with a fraction", ack({{"HeroID", 9}}, 0, 1.5), false},
      {"the hero block a list", ack(Json::array({9})), false},
  };
  record({HERO_GET_NEWHERO, GOODS_ADD_HERO_CHIP, PLAYER_DATA_UPDATE, CHIP_TO_SUMMON_HERO});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompts.clear();
    posted.clear();
    // Made anew in each round, so an error logged for an earlier body cannot pass for this one's.
    orv::test::LogCapture logs;
    answer(c.body);
    EXPECT_FALSE(HeroM->isOwnHeroByID(9));
    EXPECT_EQ(HeroM->getHeroById(1)->getData().lvl, 12);
    EXPECT_EQ(HeroM->getHeroById(1)->getData().star, 2);
    EXPECT_EQ(BagM->getNumById(kHero9Shards), 10);
    EXPECT_EQ(BagM->getNumById(30001), 60);
    EXPECT_EQ(Player->getCoin(), 1000);
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(onLayer<summonHero>().empty());
    // An error code from the server is shown to the player, whereas an answer that cannot be used
    // is just logged.
    EXPECT_EQ(prompts.size(), c.prompt ? 1u : 0u);
    if (!c.prompt) {
      EXPECT_FALSE(logs.errors().empty());
    }
  }
}

// The answer is one that would be applied with the screen open, so the closed screen alone is what
// keeps the roster, shards and coins as they were.
TEST_F(Recruit, AnAnswerAfterTheScreenClosedFindsNoHandler) {
  auto d = shown(9);
  press(*d->sBtn());
  ASSERT_TRUE(until([&] { return !bodies(kReq).empty(); }));
  ScenesM->destroyCCSUI(screen->getRealName());
  screen.reset();
  answer(ack({{"HeroID", 9}}, 0, 0));
  EXPECT_FALSE(HeroM->isOwnHeroByID(9));
  EXPECT_EQ(BagM->getNumById(kHero9Shards), 10);
  EXPECT_EQ(Player->getCoin(), 1000);
}

// No listenReply is called here, so the hero can be added only if open() registered the handler
// along with the dialog.
TEST_F(Recruit, OpenShowsTheDialogOverTheRoster) {
  EXPECT_TRUE(heroSummonDB::open(9));
  runFor(0.4);
  const auto dialogs = onLayer<heroSummonDB>();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->heroId(), 9);
  EXPECT_EQ(dialogs[0]->getParent(), screen->getLayer().get());
  // The dialog brought the answer's handler along.
  press(*dialogs[0]->sBtn());
  ASSERT_TRUE(until([&] { return !bodies(kReq).empty(); }));
  answer(ack({{"HeroID", 9}}, 0, 0));
  EXPECT_TRUE(HeroM->isOwnHeroByID(9));

  ScenesM->destroyCCSUI(screen->getRealName());
  screen.reset();
  // With the roster screen gone there is no layer to show the dialog on, and open() reports it.
  EXPECT_FALSE(heroSummonDB::open(9));
}

}  // namespace
}  // namespace orv::app
