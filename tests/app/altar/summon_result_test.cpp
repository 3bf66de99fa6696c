// The summon result panel over the core services and the models, on the
// virtual clock: the reveals 0.1 s apart and the buttons with the last, the
// light bursts, the pause at a hero and the going on after its display is
// confirmed, the records written when an entry is applied (a new hero, an
// owned hero's shards set to the reply's count, items added), the gains
// announced by confirm and not by again, the price of another summon, the
// listener key handed from one panel to the next, the soul summon's five
// places, the item card, and replies that are short, long or broken.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/altar/AltarM.h"
#include "app/props/heroprop.h"
#include "app/uitab/altar/callArm/callArm.h"
#include "app/uitab/altar/callArm/callArmPanel.h"
#include "app/uitab/altar/callArm/goodsIcon.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "support/LogCapture.h"

namespace orv::app::altar_test {
namespace {

using Json = nlohmann::json;
using altar::callArm;
using altar::callArmPanel;

// Gives the panels a control and a layer to live on. Its callbacks are empty, so what the tests
// see on that layer comes from the panel and its hero displays.
class ResultOwnerScreen : public UIController {
 public:
  const char* className() const override { return "ResultOwnerScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

constexpr const char* kOwnerLayout = "res/uitab/test/altar_result_owner.json";
constexpr double kStep = 0.005;  // frames fine enough to tell 0.1 s steps apart
constexpr double kHeroOpening = 2 * summonHero::kStandInPhase + 0.1;

// Goods of the catalogue by colour: 12001 white, 12002 green, 12003 blue,
// 12004 purple, 12005 orange.
Json item(int goodsId, int64_t n) {
  // The record sits two GoodsIf levels deep, the inner one holding the count in Param1 and the
  // goods id in Param2.
  return {{"GoodType", ERK_Item}, {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Item}, {"Param1", n}, {"Param2", goodsId}}}}}};
}
// The outer GoodType says the entry is a hero. The inner one tells the two hero cases apart: 0 for
// a new hero, 1 for one already owned, which comes as shards.
Json newHero(int heroId) {
  return {{"GoodType", HERO_INFO_ID}, {"GoodsIf", {{"HeroIf", {{"HeroID", heroId}, {"GoodType", 0}}}}}};
}
// Num is the total the bag is to hold afterwards, not the gain, and a hero's shards have the goods
// id 30000 plus the hero's id, so hero 11 gives 30011. Json::array is spelled out to keep the
// one-element list an array.
Json ownedHero(int heroId, int64_t shards) {
  return {{"GoodType", HERO_INFO_ID},
          {"GoodsIf",
           {{"HeroIf",
             {{"HeroID", heroId},
              {"GoodType", 1},
              {"GoodsIf", Json::array({{{"ID", 30000 + heroId}, {"Num", shards}}})}}}}}};
}
// EncNum follows the list, so a short or long reply made here is wrong only against the number of
// places its kind expects, never against its own count.
Json reply(const std::vector<Json>& entries) {
  return {{"ErrCode", 0}, {"GoodsIf", {{"EncNum", entries.size()}, {"EncInfo", entries}}}};
}
// The goods run through five ids and the counts rise from 1, so every entry can be told apart in
// the bag. Of ten entries, 12003 comes third and eighth with counts 3 and 8, and 12001 first and
// sixth with 1 and 6.
std::vector<Json> items(int n, int firstGoods = 12001) {
  std::vector<Json> out;
  for (int k = 0; k < n; ++k) out.push_back(item(firstGoods + k % 5, k + 1));
  return out;
}

// Opens panels on one owner screen and drives them by a clock counted from the opening. That
// clock, elapsed, is not reset by open, so a test that opens several panels sets it back to 0
// itself.
class SummonResult : public models_test::ModelsFixture {
 protected:
  explicit SummonResult(engine::HeadlessOptions options = {}) : ModelsFixture(options) {
    Player->init({{"ID", 10001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 9}, {"Coin", 1000}, {"Gold", 5000}});
    files.write(kOwnerLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                  "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<ResultOwnerScreen>(), kOwnerLayout, "altarResultOwner");
    // A fatal assertion returns from its function and cannot be used in a constructor, so this one
    // only notes the failure, and the destructor has to allow for a null owner.
    EXPECT_TRUE(owner);
    // From here on, posted collects these two events; showAddGoods and bagAddGoods read them from
    // there.
    record({BAG_ADD_GOODS, SHOW_ADD_GOODS});
  }
  ~SummonResult() override {
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }
  // The panel joins the layer before it is initialised, because a single hero opens its display
  // during init and that display goes onto the same layer. The returned pointer keeps the panel
  // alive after it leaves its parent, so tests can still question it.
  std::shared_ptr<callArmPanel> open(int kind, bool ten, const Json& r) {
    auto panel = callArmPanel::create(owner.get());
    owner->getLayer()->addChild(panel, 10);
    if (ten) panel->initTen(kind, r);
    else panel->initOne(kind, r);
    return panel;
  }
  // Frames until `t` seconds since the panel opened.
  void until(double t) {
    // Half a step of tolerance absorbs the rounding that builds up in elapsed. Without it, a sum a
    // hair below t would run one frame too many. A time already reached runs no frame at all.
    while (elapsed + kStep / 2 < t) {
      frame(kStep);
      elapsed += kStep;
    }
  }
  // The tap, then a frame of no time for what it scheduled to run.
  void tapNodeThenFrame(engine::Node& n) {
    tapNode(n);
    frame(0);
  }
  // Confirms a hero display once its buttons are in.
  void confirmHero(const std::shared_ptr<callArmPanel>& panel) {
    ASSERT_FALSE(panel->heroDisplays().empty());
    // Confirmed displays stay in the list as weak pointers, so the one now showing is the last.
    auto display = panel->heroDisplays().back().lock();
    ASSERT_TRUE(display);
    // This moves elapsed on as well, so callers time what follows from elapsed after the call and
    // not from the opening of the panel.
    until(elapsed + kHeroOpening);
    ASSERT_EQ(display->phase(), 3);
    tapNodeThenFrame(display->sure());
    EXPECT_EQ(display->getParent(), nullptr);
  }
  // Copies just the two fields under test, in the order of posting, so that whole lists can be
  // compared whatever else a payload carries.
  std::vector<Json> showAddGoods() const {
    std::vector<Json> out;
    for (const auto& p : posted)
      if (p.name == SHOW_ADD_GOODS)
        out.push_back({{"goodID", p.payload["goodID"]}, {"addedNum", p.payload["addedNum"]}});
    return out;
  }
  int bagAddGoods() const {
    int n = 0;
    for (const auto& p : posted) n += p.name == BAG_ADD_GOODS;
    return n;
  }

  std::shared_ptr<UIControl> owner;
  double elapsed = 0;
};

TEST_F(SummonResult, ATenSummonRevealsItsPlacesATenthOfASecondApartAndEnablesTheButtonsWithTheLast) {
  for (int kind : {callArmPanel::kCoin, callArmPanel::kDiamond}) {
    SCOPED_TRACE(kind);
    elapsed = 0;
    // Read afresh for each kind, since the round before has already added its goods to the same
    // bag.
    const int64_t before = BagM->getNumById(12003);
    auto panel = open(kind, true, reply(items(10)));
    ASSERT_EQ(panel->places().size(), 10u);
    // Every entry is applied at once; the places come 0.1 s apart.
    EXPECT_EQ(panel->applied(), 10);
    // The third and the eighth entry are both 12003, with counts 3 and 8, and both are in the bag
    // before any frame has run.
    EXPECT_EQ(BagM->getNumById(12003), before + 3 + 8);
    EXPECT_EQ(panel->place(1)->lightBursts(), 1);
    // A blue reward lights up on the coin summon only; an orange one always.
    EXPECT_EQ(panel->place(3)->lightPath(),
              kind == callArmPanel::kCoin ? std::optional<std::string>(callArm::kEvolveLight) : std::nullopt);
    EXPECT_EQ(panel->place(5)->lightPath(), std::string(callArm::kSweepLight));
    for (int k = 1; k <= 10; ++k) {
      SCOPED_TRACE(k);
      // Each reveal is bracketed by two frames on either side: the sixth must still be hidden at
      // 0.59 s and be shown at 0.61 s. The buttons are checked before every reveal, the tenth
      // included.
      until(0.1 * k - 0.01);
      EXPECT_FALSE(panel->place(k)->revealed());
      EXPECT_EQ(panel->buttonsEnabled(), false);
      if (k == 6) {
        EXPECT_EQ(panel->place(6)->lightBursts(), 1);  // burst with the fifth reveal
      }
      until(0.1 * k + 0.01);
      EXPECT_TRUE(panel->place(k)->revealed());
      EXPECT_FALSE(panel->place(k)->iconShown());
    }
    EXPECT_TRUE(panel->buttonsEnabled());
    EXPECT_TRUE(panel->priceShown());
    EXPECT_EQ(panel->badge().isVisible(), kind == callArmPanel::kDiamond);
    // One burst serves a row of five, on its first place, so only places 1 and 6 have one.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(panel->place(k)->lightBursts(), k == 1 || k == 6 ? 1 : 0) << k;
    // The icon grows in half a second after its burst.
    until(1.0 + 0.49);
    EXPECT_FALSE(panel->place(10)->iconShown());
    until(1.0 + 0.51);
    EXPECT_TRUE(panel->place(10)->iconShown());
    // The light turns half a round every two seconds, on its own node.
    ASSERT_NE(panel->place(5)->light(), nullptr);
    EXPECT_TRUE(panel->place(5)->light()->isVisible());
    // The turning starts with the opening and not with the reveal, so the whole of elapsed counts:
    // at 1.51 s the light has made about three quarters of kLightTurn.
    EXPECT_NEAR(panel->place(5)->light()->getRotation(), callArm::kLightTurn * elapsed / callArm::kLightTurnTime, 1.0);
    // Only one panel at a time can hold the hero listener, so this one goes before the next kind
    // opens.
    panel->removeThis(true);
  }
}

// The burst on the second row is due at 0.5 s, a tenth before place 6 itself is revealed.
TEST_F(SummonResult, TheBurstOnPlaceSixComesOnlyWithTheFifthReveal) {
  auto panel = open(callArmPanel::kCoin, true, reply(items(10)));
  until(0.49);
  EXPECT_EQ(panel->place(6)->lightBursts(), 0);
  until(0.51);
  EXPECT_EQ(panel->place(6)->lightBursts(), 1);
}

TEST_F(SummonResult, AHeroInTheFourthPlacePausesTheChainUntilItsDisplayIsConfirmed) {
  // The hero must be unowned at the start, or the ownership check after opening would prove
  // nothing.
  ASSERT_FALSE(HeroM->isOwnHeroByID(45));
  std::vector<Json> entries = items(10);
  entries[3] = newHero(45);
  const int64_t sixthBefore = BagM->getNumById(12001);
  auto panel = open(callArmPanel::kDiamond, true, reply(entries));
  // Applied up to and including the hero.
  EXPECT_EQ(panel->applied(), 4);
  EXPECT_TRUE(HeroM->isOwnHeroByID(45));
  EXPECT_EQ(BagM->getNumById(12001), sixthBefore + 1);  // the first item only; the sixth waits
  until(0.39);
  EXPECT_TRUE(panel->heroDisplays().empty());
  // A display that is not this panel's does not move it on.
  ObjNotificationM->postEvent(CALL_IS_HERO);
  EXPECT_EQ(panel->applied(), 4);
  until(0.41);
  ASSERT_EQ(panel->heroDisplays().size(), 1u);
  auto display = panel->heroDisplays()[0].lock();
  ASSERT_TRUE(display);
  // The display hangs on the owner's layer beside the panel, not inside it, so its own z order
  // decides that it lies on top.
  EXPECT_EQ(display->getParent(), owner->getLayer().get());
  EXPECT_EQ(display->getLocalZOrder(), callArmPanel::kSummonZ);
  EXPECT_TRUE(panel->place(4)->revealed());
  EXPECT_TRUE(panel->waitingForHero());
  // An unbroken chain would have ended at 1.0 s, so at 3.0 s only the pause can explain the hidden
  // fifth place.
  until(3.0);
  EXPECT_EQ(panel->applied(), 4);
  EXPECT_FALSE(panel->place(5)->revealed());
  EXPECT_FALSE(panel->buttonsEnabled());

  confirmHero(panel);
  const double confirmed = elapsed;
  EXPECT_EQ(panel->applied(), 10);
  // Confirming applies the remaining six entries at once, among them the sixth, which is 12001
  // with a count of 6.
  EXPECT_EQ(BagM->getNumById(12001), sixthBefore + 1 + 6);
  // The chain starts anew from the confirmation: places 5 to 10 take six steps, so the last one
  // and the buttons come 0.6 s later.
  until(confirmed + 0.09);
  EXPECT_FALSE(panel->place(5)->revealed());
  until(confirmed + 0.11);
  EXPECT_TRUE(panel->place(5)->revealed());
  until(confirmed + 0.59);
  EXPECT_FALSE(panel->place(10)->revealed());
  EXPECT_FALSE(panel->buttonsEnabled());
  until(confirmed + 0.61);
  EXPECT_TRUE(panel->place(10)->revealed());
  EXPECT_TRUE(panel->buttonsEnabled());
  EXPECT_EQ(panel->heroDisplays().size(), 1u);
}

TEST_F(SummonResult, AnOwnedThreeStarHeroShowsItsShardsSetsTheBagAndAnnouncesTheGainAtConfirm) {
  // Hero 11: table star 3 (25 shards), real star 4.
  const props::HeroRow* row = props::heroprop().getProp(11);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->Star, 3);
  BagM->setGoodsNumByID(30011, 10, false);
  // Drops whatever the setup posted, so that the list holds only what the panel causes.
  posted.clear();
  std::vector<Json> entries = items(10);
  entries[0] = ownedHero(11, 60);
  auto panel = open(callArmPanel::kCoin, true, reply(entries));
  // Written at once and without a float.
  EXPECT_EQ(BagM->getNumById(30011), 60);
  EXPECT_TRUE(showAddGoods().empty());
  callArm& place = *panel->place(1);
  ASSERT_NE(place.countLabel(), nullptr);
  // The place shows 25, the shards for the three stars of the table, while the bag gains 50. The
  // two numbers are independent, and the label must not be taken from the gain.
  EXPECT_EQ(place.countLabel()->getString(), "25");
  EXPECT_EQ(place.goodsID(), 30011);
  // The light goes by the real star, 4, and not by the table's 3.
  EXPECT_EQ(place.lightPath(), std::string(callArm::kEvolveLight));
  ASSERT_FALSE(panel->gains().empty());
  // The gain is the reply's total less what the bag held: 60 - 10 = 50. It has to be worked out
  // before the bag is overwritten.
  EXPECT_EQ(panel->gains()[0], (callArmPanel::Gain{30011, 50}));
  until(0.11);
  confirmHero(panel);
  // Nine places are left after the hero in the first, which takes 0.9 s.
  until(elapsed + 1.0);
  ASSERT_TRUE(panel->buttonsEnabled());
  tapNodeThenFrame(panel->sureButton());
  ASSERT_FALSE(showAddGoods().empty());
  EXPECT_EQ(showAddGoods()[0], (Json{{"goodID", 30011}, {"addedNum", 50}}));
}

TEST_F(SummonResult, ConfirmAnnouncesEveryItemAndShardInEntryOrderAndAgainOnlyRefreshesTheBag) {
  for (bool again : {false, true}) {
    SCOPED_TRACE(again);
    elapsed = 0;
    posted.clear();
    std::vector<Json> entries = items(10);
    // The total is built on what the bag holds now, so the gain is 7 in both rounds although the
    // first round has already raised the count.
    entries[2] = ownedHero(22, BagM->getNumById(30022) + 7);
    // Each round needs its own hero, because the one drawn in the first round is owned by the
    // second and would no longer be new.
    entries[6] = newHero(again ? 24 : 27);
    auto panel = open(callArmPanel::kCoin, true, reply(entries));
    int agains = 0;
    panel->againEvent([&agains] { ++agains; });
    // The heroes stand third and seventh. The first display opens at 0.3 s, the second 0.4 s after
    // the first is confirmed, and the last three places need another 0.3 s.
    until(0.31);
    confirmHero(panel);
    until(elapsed + 0.41);
    confirmHero(panel);
    until(elapsed + 0.31);
    ASSERT_TRUE(panel->buttonsEnabled());
    // Only the events caused by the tap itself are to be counted below.
    posted.clear();
    // The cast gives both branches of the conditional the common type engine::Node&, which
    // tapNodeThenFrame takes.
    tapNodeThenFrame(again ? static_cast<engine::Node&>(panel->againButton()) : panel->sureButton());
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_FALSE(panel->listening());
    EXPECT_EQ(ObjNotificationM->listenerCount(CALL_IS_HERO), 0u);
    EXPECT_EQ(bagAddGoods(), 1);
    EXPECT_EQ(agains, again ? 1 : 0);
    ASSERT_FALSE(posted.empty());
    // The bag refresh goes out ahead of the announcements of single goods.
    EXPECT_EQ(posted[0].name, BAG_ADD_GOODS);
    std::vector<Json> want;
    if (!again) {
      for (int k = 0; k < 10; ++k) {
        if (k == 6) continue;  // a new hero is no goods
        if (k == 2) want.push_back({{"goodID", 30022}, {"addedNum", 7}});
        else want.push_back({{"goodID", 12001 + k % 5}, {"addedNum", k + 1}});
      }
    }
    // For again the wanted list stays empty, so this also proves that no gain is announced. For
    // confirm it holds nine entries in reply order, the shards with their gain of 7 and not their
    // total.
    EXPECT_EQ(showAddGoods(), want);
    // The button is left disabled, so a second tap cannot ask for yet another summon.
    if (again) {
      EXPECT_FALSE(panel->againButton().isTouchEnabled());
    }
  }
}

TEST_F(SummonResult, TheAgainButtonOffersAnotherSummonAtItsOwnPrice) {
  // The discounted price has to be set before a panel opens: ten diamond summons at 300 make 3000,
  // and nine tenths of that is the 2700 expected below. The coin price for ten is also nine tenths
  // of ten singles, yet it carries no badge.
  altarM->setDmdTenCost(altarM->dmdTenCostFor(altarM->getDmdDcnt().factor));
  struct Case {
    int kind;
    bool ten;
    int places;
    int64_t price;
    const char* icon;
    const char* again;
    bool badge;
  } cases[] = {
      {callArmPanel::kCoin, false, 1, 10000, callArmPanel::kCoinIcon, "再召唤1次", false},
      {callArmPanel::kDiamond, false, 1, 300, callArmPanel::kGoldIcon, "再召唤1次", false},
      {callArmPanel::kSoul, false, 5, 998, callArmPanel::kGoldIcon, "再召唤1次", false},
      {callArmPanel::kCoin, true, 10, 90000, callArmPanel::kCoinIcon, "再召唤10次", false},
      {callArmPanel::kDiamond, true, 10, 2700, callArmPanel::kGoldIcon, "再召唤10次", true},
  };
  // The labels and the badge are compared as Chinese text, so the language is fixed for the whole
  // test.
  BuildConfig cn = config();
  cn.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig chinese(cn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.places);
    elapsed = 0;
    auto panel = open(c.kind, c.ten, reply(items(c.places)));
    // A single summon is over at once; a chain shows the price with its last reveal.
    EXPECT_EQ(panel->priceShown(), c.places == 1);
    EXPECT_FALSE(panel->badge().isVisible());
    // For a single summon this only confirms that the price stays; for a chain it is the last
    // moment at which price and badge must still be hidden.
    until(0.1 * c.places - 0.01);
    EXPECT_EQ(panel->priceShown(), c.places == 1);
    EXPECT_FALSE(panel->badge().isVisible());
    until(0.1 * c.places + 0.01);
    ASSERT_TRUE(panel->buttonsEnabled());
    EXPECT_TRUE(panel->priceShown());
    EXPECT_EQ(panel->price(), c.price);
    EXPECT_EQ(panel->priceLabel().getString(), std::to_string(c.price));
    EXPECT_EQ(panel->currencyIcon(), c.icon);
    EXPECT_EQ(panel->againLabel().getString(), c.again);
    EXPECT_EQ(panel->badge().isVisible(), c.badge);
    if (c.badge) {
      EXPECT_EQ(panel->badge().label()->getString(), "9折");
    }
    panel->removeThis(true);
  }
}

// Titles are compared to the last character. In Chinese the single summons end in a plain colon
// and the tens in a full-width one, and the English title for ten ends in a space.
TEST_F(SummonResult, TheTitleOfEachKindInBothLanguages) {
  struct Case {
    const char* language;
    int kind;
    bool ten;
    std::string title;
  } cases[] = {
      {"cn", callArmPanel::kCoin, false, "神秘召唤秘药1次，赠送:"},
      {"cn", callArmPanel::kDiamond, false, "史诗召唤秘药1次，赠送:"},
      {"cn", callArmPanel::kSoul, false, "灵魂召唤高级秘药1次，赠送:"},
      {"cn", callArmPanel::kCoin, true, "神秘召唤秘药10次，赠送："},
      {"cn", callArmPanel::kDiamond, true, "史诗召唤秘药10次，赠送："},
      {"en", callArmPanel::kCoin, false, "1 Mystic Summon, bonus:"},
      {"en", callArmPanel::kDiamond, true, "10 Epic Summons, bonus: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    BuildConfig b = config();
    b.ORVANE_LANGUAGE = c.language;
    // Has to be in force before the panel opens, since the title is written then.
    ScopedBuildConfig use(b);
    // Each kind gets exactly the number of entries it expects, ten, five or one, so no case runs
    // as a short reply.
    auto panel = open(c.kind, c.ten, reply(items(c.ten ? 10 : c.kind == callArmPanel::kSoul ? 5 : 1)));
    EXPECT_EQ(panel->title().getString(), c.title);
    panel->removeThis(true);
  }
}

// No frame runs between the opening and the checks: a single summon has no chain and waits for
// nothing.
TEST_F(SummonResult, ASingleSummonShowsItsPlaceAndItsButtonsAtOnce) {
  const int64_t before = BagM->getNumById(12004);
  auto panel = open(callArmPanel::kCoin, false, reply({item(12004, 3)}));
  ASSERT_EQ(panel->places().size(), 1u);
  EXPECT_TRUE(panel->place(1)->revealed());
  EXPECT_TRUE(panel->buttonsEnabled());
  EXPECT_TRUE(panel->priceShown());
  EXPECT_EQ(BagM->getNumById(12004), before + 3);
  // In the middle of the reward area.
  const engine::Vec2 at = panel->place(1)->getPosition();
  EXPECT_FLOAT_EQ(at.x, callArmPanel::kAreaW / 2);
  EXPECT_FLOAT_EQ(at.y, callArmPanel::kAreaH / 2);
}

TEST_F(SummonResult, ASingleDiamondSummonOfANewHeroOpensItsDisplayAtOnceAboveThePanel) {
  auto panel = open(callArmPanel::kDiamond, false, reply({newHero(45)}));
  ASSERT_EQ(panel->heroDisplays().size(), 1u);
  auto display = panel->heroDisplays()[0].lock();
  ASSERT_TRUE(display);
  EXPECT_EQ(display->getParent(), owner->getLayer().get());
  EXPECT_GT(display->getLocalZOrder(), panel->getLocalZOrder());
  EXPECT_FALSE(display->isChip());
  EXPECT_TRUE(HeroM->isOwnHeroByID(45));
  EXPECT_TRUE(panel->place(1)->isHero());
  EXPECT_EQ(panel->place(1)->lightPath(), std::string(callArm::kPurpleLight));
  EXPECT_FALSE(panel->place(1)->isTouchEnabled());
  // Unlike a hero inside a chain, a single one holds nothing back. The buttons work beneath the
  // display and the panel does not wait for its confirmation.
  EXPECT_TRUE(panel->buttonsEnabled());
  EXPECT_FALSE(panel->waitingForHero());
  // A new hero is recorded with the heroes and is no goods, so confirm would have nothing to
  // announce.
  EXPECT_TRUE(panel->gains().empty());
}

TEST_F(SummonResult, ASoulSummonRevealsFivePlacesInOneRowWithoutABadge) {
  auto panel = open(callArmPanel::kSoul, false, reply(items(5)));
  ASSERT_EQ(panel->places().size(), 5u);
  // Equal heights show that the five places share one row. With no second row there is no second
  // burst either, and only place 1 has one.
  for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(panel->place(k)->getPositionY(), panel->place(1)->getPositionY());
  until(0.49);
  EXPECT_FALSE(panel->buttonsEnabled());
  until(0.51);
  EXPECT_TRUE(panel->buttonsEnabled());
  EXPECT_FALSE(panel->badge().isVisible());
  EXPECT_EQ(panel->place(1)->lightBursts(), 1);
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(panel->place(k)->lightBursts(), 0);
}

TEST_F(SummonResult, TheNextPanelTakesTheHeroListenerOnceAgainHasFreedIt) {
  // Keeps the second panel beyond the callback that opens it, so that the test can go on with it.
  std::shared_ptr<callArmPanel> next;
  auto first = open(callArmPanel::kCoin, true, reply(items(10)));
  ASSERT_TRUE(first->listening());
  // While the first panel follows the displays, a second one cannot.
  auto meanwhile = callArmPanel::create(owner.get());
  EXPECT_FALSE(meanwhile->listening());
  // Destroying a panel that never got the listener must not take it from the one that has it.
  meanwhile.reset();
  EXPECT_TRUE(first->listening());
  std::vector<Json> entries = items(10);
  entries[0] = newHero(40);
  // The callback opens the next panel from within the tap on the first. It can listen only if the
  // first has given up the key before calling back.
  first->againEvent([&] { next = open(callArmPanel::kCoin, true, reply(entries)); });
  until(1.01);
  tapNodeThenFrame(first->againButton());
  ASSERT_TRUE(next);
  EXPECT_FALSE(first->listening());
  EXPECT_TRUE(next->listening());
  // The second panel was opened by the tap, in a frame of no time, so its clock starts here.
  elapsed = 0;
  until(0.11);
  ASSERT_TRUE(next->waitingForHero());
  confirmHero(next);
  EXPECT_EQ(next->applied(), 10);
  EXPECT_FALSE(next->waitingForHero());
}

TEST_F(SummonResult, ThePanelGoingMidChainLeavesNothingBehind) {
  std::vector<Json> entries = items(10);
  entries[4] = newHero(42);
  auto panel = open(callArmPanel::kCoin, true, reply(entries));
  // Two places are revealed, and the hero in the fifth, due at 0.5 s, is still to come.
  until(0.21);
  std::weak_ptr<callArmPanel> weak = panel;
  panel->removeFromParent();
  panel.reset();
  // With the test's own pointer reset, an expired weak pointer proves that neither a pending
  // reveal nor the listener still holds the panel.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(ObjNotificationM->listenerCount(CALL_IS_HERO), 0u);
  until(2.0);  // the reveals were actions of the places, gone with them
  ObjNotificationM->postEvent(CALL_IS_HERO);
  // The hero's display would have opened on this layer long before 2.0 s if its reveal had
  // outlived the panel.
  for (const auto& child : owner->getLayer()->getChildren()) EXPECT_EQ(dynamic_cast<summonHero*>(child.get()), nullptr);
}

TEST_F(SummonResult, ARevealedItemPlaceShowsTheGoodsCardWhilePressed) {
  auto panel = open(callArmPanel::kCoin, true, reply(items(10)));
  callArm& place = *panel->place(1);
  auto press = [&](engine::TouchPhase phase) {
    // The point is the middle of the place, converted at each press. The frame after the touch
    // takes no time, so elapsed stays true.
    const engine::Vec2 at = place.convertToWorldSpace({callArm::kSide / 2, callArm::kSide / 2});
    touch(phase, at.x, at.y);
    frame(0);
  };
  // Not before its icon has come.
  press(engine::TouchPhase::Began);
  press(engine::TouchPhase::Ended);
  EXPECT_EQ(place.card(), nullptr);
  // Place 1 is revealed at 0.1 s and its icon is full half a second later, at 0.6 s.
  until(0.61);
  ASSERT_TRUE(place.iconShown());
  press(engine::TouchPhase::Began);
  ASSERT_NE(place.card(), nullptr);
  EXPECT_TRUE(place.card()->isVisible());
  // The card hangs on the scene and not on its place, so it does not vanish with the place by
  // itself. That is why its removal is checked separately below.
  EXPECT_EQ(place.card()->getParent(), scene.get());
  EXPECT_EQ(place.card()->shownId(), 12001);
  press(engine::TouchPhase::Ended);
  EXPECT_FALSE(place.card()->isVisible());
  // The card goes with its place.
  std::weak_ptr<engine::Node> card = place.card()->weak_from_this();
  panel->removeThis(false);
  frame(0);
  // Either outcome will do: the card is destroyed, or something still holds it but it is no longer
  // on the scene.
  EXPECT_TRUE(card.expired() || !card.lock()->getParent());
}

TEST_F(SummonResult, TheConfirmButtonAnswersTheTutorialOnlyOnceTheRevealIsOver) {
  auto panel = open(callArmPanel::kCoin, true, reply(items(10)));
  ASSERT_TRUE(GuideM->getGuideTarget(callArmPanel::kGuideName));
  // During the reveal the target is registered but refuses the touch, and the panel stays up.
  // After the last reveal the same touch confirms just as a tap does, announcing all ten goods.
  EXPECT_EQ(GuideM->forwardGuideTouch(callArmPanel::kGuideName, engine::ui::TouchEventType::Ended), false);
  EXPECT_TRUE(panel->getParent());
  until(1.01);
  EXPECT_EQ(GuideM->forwardGuideTouch(callArmPanel::kGuideName, engine::ui::TouchEventType::Ended), true);
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_EQ(showAddGoods().size(), 10u);
}

TEST_F(SummonResult, BrokenRepliesShowWhatTheyCanAndNeverHoldThePlayer) {
  struct Case {
    const char* what;
    int kind;
    bool ten;
    Json reply;
    size_t places;
    double lastReveal;  // when the buttons come
    std::string logged;
  };
  std::vector<Json> twelve = items(12);
  std::vector<Json> broken = items(10);
  // Four of the ten entries are spoilt: a number, a string, a null, and an owned hero without its
  // list of shards. The six good ones close up without gaps, so the last reveal comes at 0.6 s.
  broken[1] = 7;
  broken[3] = "hero";
  broken[5] = nullptr;
  broken[7] = {{"GoodType", HERO_INFO_ID}, {"GoodsIf", {{"HeroIf", {{"HeroID", 11}, {"GoodType", 1}}}}}};
  std::vector<Json> unreadable = items(5);
  // A negative count, a hero id given as a string and a fractional goods id each make their entry
  // unreadable, which leaves two of five. The log counts entries from 1, so this one is reward 1.
  unreadable[0] = item(12001, -3);
  unreadable[2] = newHero(45);
  unreadable[2]["GoodsIf"]["HeroIf"]["HeroID"] = "45";
  unreadable[4] = item(12001, 1);
  unreadable[4]["GoodsIf"]["GoodsIf"]["Param2"] = 1.5;
  const Case cases[] = {
      {"three of ten", callArmPanel::kDiamond, true, reply(items(3)), 3, 0.3, "only 3 rewards of 10"},
      {"twelve of ten", callArmPanel::kCoin, true, reply(twelve), 10, 1.0, "2 rewards beyond 10 ignored"},
      {"two of five", callArmPanel::kSoul, false, reply(items(2)), 2, 0.2, "only 2 rewards of 5"},
      {"four entries no record", callArmPanel::kCoin, true, reply(broken), 6, 0.6, "reward 2"},
      {"numbers that cannot be read", callArmPanel::kSoul, false, reply(unreadable), 2, 0.2, "reward 1"},
      {"no list at all", callArmPanel::kCoin, true, Json{{"ErrCode", 0}}, 0, 0, "GoodsIf"},
      {"a single without its reward", callArmPanel::kDiamond, false, reply({}), 0, 0, "only 0 rewards of 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    elapsed = 0;
    // Has to exist before the panel opens, as the reply is read and its faults are logged during
    // init.
    orv::test::LogCapture log;
    auto panel = open(c.kind, c.ten, c.reply);
    EXPECT_EQ(panel->places().size(), c.places);
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
    // With no places there is no reveal to wait for: the buttons are there from the start, and a
    // check for disabled ones would fail.
    if (c.lastReveal > 0) {
      until(c.lastReveal - 0.01);
      EXPECT_FALSE(panel->buttonsEnabled());
    }
    until(c.lastReveal + 0.01);
    EXPECT_TRUE(panel->buttonsEnabled());
    panel->removeThis(true);
  }
}

TEST_F(SummonResult, EntriesBeyondTheKindNeverReachTheBag) {
  std::vector<Json> entries = items(10);
  // The eleventh entry has a count so large that it could not be missed in the bag. Only the fifth
  // and the tenth, 5 and 10 of the same goods, may be counted.
  entries.push_back(item(12005, 1000));
  const int64_t before = BagM->getNumById(12005);
  auto panel = open(callArmPanel::kCoin, true, reply(entries));
  EXPECT_EQ(BagM->getNumById(12005), before + 5 + 10);
}

// The summon's bonus is counted into the bag just before the panel opens and
// may be the goods an entry draws: the entry counts on from the bag, and a
// total the entry carries (the server's, taken before its bonus) is not
// taken over it.
TEST_F(SummonResult, AnItemCountsOnFromTheBagWhateverTotalItsEntryCarries) {
  BagM->setGoodsNumByID(12003, 15, false);  // 5 held and the bonus of 10
  Json drawn = item(12003, 2);
  // The carried total is 5 held plus 2 drawn, without the bonus. Taking it over would cut the bag
  // from 15 to 7, where counting on gives 17.
  drawn["GoodsIf"]["GoodsIf"]["CurValue"] = 7;
  auto panel = open(callArmPanel::kDiamond, false, reply({drawn}));
  EXPECT_EQ(BagM->getNumById(12003), 17);
  EXPECT_EQ(panel->gains(), (std::vector<callArmPanel::Gain>{{12003, 2}}));
}

// Length goes by bytes and not by characters. A Chinese character takes three in UTF-8, so seven
// of them, 21 bytes, already get the small size, while eighteen Latin letters do not.
TEST_F(SummonResult, AGoodsNameReadsInTheBuildsLanguageSmallerWhenLong) {
  struct Case {
    const char* language;
    int goodsId;
    std::string name;
    float size;
  } cases[] = {
      {"cn", 12001, "初级经验书", callArm::kNameSize},          // 15 bytes
      {"cn", 26101, "一级防具强化石", callArm::kLongNameSize},  // 21 bytes
      {"en", 12002, "EXP Book", callArm::kNameSize},
      {"en", 16001, "Stamina Potion", callArm::kNameSize},      // 14 bytes
      {"en", 12005, "Legendary EXP Book", callArm::kNameSize},  // 18 bytes: not yet long
      {"en", 26101, "Armour Strengthening Stone I", callArm::kLongNameSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildConfig b = config();
    b.ORVANE_LANGUAGE = c.language;
    ScopedBuildConfig use(b);
    // A place can be made and filled without a panel, which keeps the test to the label alone.
    auto place = callArm::create(callArmPanel::kDiamond);
    place->initGoods(c.goodsId, 1, false);
    ASSERT_NE(place->nameLabel(), nullptr);
    EXPECT_EQ(place->nameLabel()->getString(), c.name);
    EXPECT_EQ(place->nameLabel()->lab().getFontSize(), c.size);
    EXPECT_EQ(place->countLabel(), nullptr);  // a count of one goes unwritten
    // A name that is still too wide is scaled down, so the width is compared after scaling; the
    // 0.01 allows for float rounding.
    EXPECT_LE(place->nameLabel()->getWidth() * place->nameLabel()->getScale(), callArm::kNameMaxWidth + 0.01f);
  }
}

TEST_F(SummonResult, AHeroTheTableLacksShowsABlankPlaceAddsNothingAndDoesNotStopTheChain) {
  // The test depends on hero 39 having no row in the table, so that is checked first.
  ASSERT_EQ(props::heroprop().getProp(39), nullptr);
  orv::test::LogCapture log;
  std::vector<Json> entries = items(10);
  entries[2] = newHero(39);
  entries[4] = ownedHero(39, 30);
  auto panel = open(callArmPanel::kCoin, true, reply(entries));
  // A hero without a row opens no display, so stopping at it would leave the chain waiting for a
  // confirmation that cannot come.
  EXPECT_EQ(panel->applied(), 10);
  EXPECT_FALSE(HeroM->isOwnHeroByID(39));
  EXPECT_EQ(BagM->getNumById(30039), 0);
  EXPECT_TRUE(log.contains("hero 39 has no row"));
  EXPECT_FALSE(panel->place(3)->isHero());
  // Ten entries less the two for hero 39.
  EXPECT_EQ(panel->gains().size(), 8u);
  until(1.01);
  EXPECT_TRUE(panel->heroDisplays().empty());
  EXPECT_TRUE(panel->buttonsEnabled());
}

TEST_F(SummonResult, ARewardThatIsNoItemShowsItsPictureAndGoesToThePlayerRecord) {
  ASSERT_EQ(Player->getCoin(), 1000);
  Json coins = {{"GoodType", 0}, {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Coin}, {"Param1", 500}}}}}};
  Json gold = {{"GoodType", 0}, {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Gold}, {"Param1", 20}, {"CurValue", 6000}}}}}};
  auto panel = open(callArmPanel::kSoul, false, reply({coins, item(12003, 1), gold, item(12004, 2), item(12005, 1)}));
  // This entry carries no CurValue, so its 500 is added to the 1000 held. The gold entry does
  // carry one, and its 6000 replaces the sum of 5000 and 20.
  EXPECT_EQ(Player->getCoin(), 1500);
  EXPECT_EQ(Player->getGold(), 6000);  // the server's total where it gives one
  EXPECT_FALSE(panel->place(1)->goodsID());
  EXPECT_FALSE(panel->place(1)->isTouchEnabled());
  ASSERT_NE(panel->place(1)->countLabel(), nullptr);
  EXPECT_EQ(panel->place(1)->countLabel()->getString(), "500");
  EXPECT_EQ(panel->gains().size(), 3u);  // only the goods are announced
}

// Calls the rule for the light directly, with no fixture. The shard cases show which rule wins:
// 30002 is purple and flagged isChip, each enough for the purple light elsewhere, yet its
// three-star hero leaves it with none. Goods that are no hero's shards fall back on the flag and
// the colour, and blue counts for coins only.
TEST(SummonPlaceLight, TheRulesRunInOrderAndTheShardsHeroDecidesLast) {
  struct Case {
    const char* what;
    int kind;
    int64_t goodsId;
    std::optional<int> colour;
    bool isChip;
    std::optional<std::string> light;
  } cases[] = {
      {"a blue coin reward", 1, 12003, 2, false, callArm::kEvolveLight},
      {"a blue diamond reward", 2, 12003, 2, false, std::nullopt},
      {"a green coin reward", 1, 12002, 1, false, std::nullopt},
      {"purple", 2, 12004, 3, false, callArm::kPurpleLight},
      {"orange", 1, 12005, 4, false, callArm::kSweepLight},
      {"an owned hero's shards of an item", 2, 12001, 0, true, callArm::kPurpleLight},
      {"shards of a real three-star hero", 2, 30002, 3, true, std::nullopt},
      {"shards of a real four-star hero", 2, 30011, 3, false, callArm::kEvolveLight},
      {"shards of a real five-star hero", 1, 30022, 0, false, callArm::kPurpleLight},
      {"shards of a real six-star hero", 1, 30029, 4, false, callArm::kPurpleLight},
      {"shards of a real seven-star hero", 1, 30040, 1, false, callArm::kStarLight},
      {"an unknown goods", 1, 99999, std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(callArm::lightFor(c.kind, c.goodsId, c.colour, c.isChip), c.light);
  }
}

}  // namespace
}  // namespace orv::app::altar_test
