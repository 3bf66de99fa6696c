// The reward icon: what it draws per kind, the count's text and place, the
// bubble while pressed, and the source overlay that opens an item's panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/EncImg.h"
#include "engine/core/Director.h"

namespace orv::app {
namespace {

// Puts a menu, a bag and a player of its own behind the globals the icon reads, and has the goods
// panel replaced by a recorder. A test can then tell which item an icon tried to open without
// building the real panel.
class RewardIconTest : public test::Kit3Fixture, public test::KitSound {
 protected:
  RewardIconTest() {
    MenuM.install(&menu);
    BagM.install(&bag);
    Player.install(&player);
    player.init(nlohmann::json{{"ID", 1}, {"Nickname", "p"}, {"Lvl", 10}, {"Coin", 4321}});
    // Notes the item id, which comes as the first screen argument, and returns an empty node as
    // the popup.
    menu.setPopup(menu_entry::GoodsInfo, [this](UIControl*, const Menu::ScreenArgs& args) {
      opened.push_back(args.at(0).get<int64_t>());
      return engine::Node::create();
    });
  }
  // Must let go of the globals before the members they point to are destroyed; done in the reverse
  // order of the installs.
  ~RewardIconTest() override {
    Player.uninstall(&player);
    BagM.uninstall(&bag);
    MenuM.uninstall(&menu);
  }
  // An icon has to be in the scene to be touched and to have a world position. The default place
  // is away from the screen's edges, so a bubble there is not pushed inward. The icon is handed
  // back so that creating and showing fit in one expression.
  EncImgPtr shownIcon(EncImgPtr icon, engine::Vec2 at = {400, 300}) {
    icon->setPosition(at);
    scene->addChild(icon);
    return icon;
  }
  void tapMiddle(engine::Node& n) {
    const auto c = middleOf(n);
    tapAt(c.x, c.y);
  }
  // Sends a single phase of a touch, so a test can look at the icon between the press and the
  // release.
  void press(engine::Node& n, engine::TouchPhase phase) {
    const auto c = middleOf(n);
    touchAt(phase, c.x, c.y);
  }

  Menu menu;
  Bag bag;
  PlayerRecord player;
  std::vector<int64_t> opened;
};

TEST_F(RewardIconTest, CountTextsInBothLanguages) {
  struct Case {
    int64_t n;
    const char* en;
    const char* cn;
  };
  // Numbers are shortened from 1,000,000 on and cut, not rounded: 1234567 is 1234K in English, by
  // thousands, and 123万 in Chinese, by ten thousands. One less than the limit, 999999, still shows
  // every digit.
  for (const Case c : {Case{999999, "999,999", "999,999"}, Case{1000000, "1000K", "100万"},
                       Case{1234567, "1234K", "123万"}, Case{25000, "25,000", "25,000"}, Case{9999, "9,999", "9,999"},
                       Case{0, "0", "0"}}) {
    useLanguage("en");
    EXPECT_EQ(EncImg::countText(c.n), c.en) << c.n;
    useLanguage("cn");
    EXPECT_EQ(EncImg::countText(c.n), c.cn) << c.n;
  }
  auto icon = EncImg::create({ERK_Coin, 5, 0, std::nullopt}, true);
  // A ready-made string is shown as it is, which allows a range in place of a number.
  icon->showEncNum(std::string("3~5"));
  EXPECT_EQ(icon->countLabel()->getString(), "3~5");
  // Off unless asked for.
  EXPECT_EQ(EncImg::create({ERK_Coin, 5, 0, std::nullopt}, false)->countLabel(), nullptr);
}

TEST_F(RewardIconTest, KindsDrawTheirIconAndSize) {
  // No kind: nothing at all.
  auto none = EncImg::create({0, 5, 0, std::nullopt}, true, nullptr, true);
  // Kind 0 wins over the flags: a count and a bubble were both asked for, and neither is made.
  EXPECT_FALSE(none->hasPicture());
  EXPECT_EQ(none->getContentSize(), (engine::Size{0, 0}));
  EXPECT_EQ(none->countLabel(), nullptr);
  EXPECT_FALSE(none->goodsID());
  // An item: the goods icon, its id for the overlay.
  auto item = EncImg::create({ERK_Item, 3, 12005, std::nullopt}, true);
  EXPECT_EQ(item->getContentSize(), (engine::Size{80, 80}));
  EXPECT_EQ(item->goodsID(), 12005);
  EXPECT_EQ(item->itemId(), 12005);
  EXPECT_EQ(item->picturePath(), EncImg::goodsPicturePath(12005));
  // A resource: the resource icon, no id.
  auto coin = EncImg::create({ERK_Coin, 3, 0, std::nullopt}, true);
  EXPECT_EQ(coin->picturePath(), "res/common/texture/coin_2.png");
  EXPECT_FALSE(coin->goodsID());
  // A hero: the portrait, its shard as the overlay's item, never a count.
  auto hero = EncImg::create({ERK_Hero, 1, 7, std::nullopt}, true);
  ASSERT_NE(hero->heroIcon(), nullptr);
  // The shard's item id is 30000 plus the hero's id, so hero 7 gives 30007, and the record with id
  // 9 further down gives 30009.
  EXPECT_EQ(hero->goodsID(), 30007);
  EXPECT_EQ(hero->countLabel(), nullptr);
  EXPECT_EQ(hero->getContentSize(), hero->heroIcon()->getContentSize());
  auto trimmed = EncImg::create({ERK_Hero, 1, 7, std::nullopt}, false, nullptr, false, true);
  // Trimming takes 30 off both sides of the size and shifts the portrait by half of that, 15, so
  // the cut is even on opposite edges.
  const engine::Size full = trimmed->heroIcon()->getContentSize();
  EXPECT_EQ(trimmed->getContentSize(), (engine::Size{full.width - 30, full.height - 30}));
  EXPECT_EQ(trimmed->heroIcon()->getPosition(), (engine::Vec2{-15, -15}));
  // A hero record given instead of the reward.
  HeroIconParams record;
  // With a record given, the reward's own kind no longer counts: the coin icon turns into a hero,
  // with its shard id and without a count.
  record.id = 9;
  auto given = EncImg::create({ERK_Coin, 5, 0, std::nullopt}, true, &record);
  EXPECT_EQ(given->goodsID(), 30009);
  EXPECT_EQ(given->countLabel(), nullptr);
}

TEST_F(RewardIconTest, ShardCountsSitBottomRightOthersOnTheirPlate) {
  struct Case {
    EncRecord enc;
    bool corner;
  };
  // The corner place belongs to item ids from 30001 to 38000, both included. 30000 and 38001 are
  // the nearest ids outside, and the gold case is no item at all.
  for (const Case& c : {Case{{ERK_Item, 4, 30001, std::nullopt}, true}, Case{{ERK_Item, 4, 38000, std::nullopt}, true},
                        Case{{ERK_Item, 4, 30000, std::nullopt}, false}, Case{{ERK_Item, 4, 38001, std::nullopt}, false},
                        Case{{ERK_Gold, 4, 0, std::nullopt}, false}}) {
    SCOPED_TRACE(c.enc.Param2);
    auto icon = EncImg::create(c.enc, true);
    auto* count = icon->countLabel();
    ASSERT_NE(count, nullptr);
    const float w = icon->getContentSize().width;
    if (c.corner) {
      // Anchored at its bottom right, the text grows to the left as the number gets longer and
      // stays within the icon's right edge.
      EXPECT_EQ(count->getAnchorPoint(), (engine::Vec2{1, 0}));
      EXPECT_EQ(count->getPosition(), (engine::Vec2{w, -1}));
      // Either state is fine: the plate was never made, or it is there but hidden.
      EXPECT_TRUE(!icon->countPlate() || !icon->countPlate()->isVisible());
    } else {
      EXPECT_EQ(count->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
      EXPECT_EQ(count->getPosition(), (engine::Vec2{w / 2, -1}));
      ASSERT_NE(icon->countPlate(), nullptr);
      EXPECT_TRUE(icon->countPlate()->isVisible());
    }
  }
}

TEST_F(RewardIconTest, SourceOverlayGreysAndOpensOnlyItems) {
  auto item = shownIcon(EncImg::create({ERK_Item, 2, 12005, std::nullopt}, true));
  // Placed well apart from the item, so that a tap on one overlay cannot land on the other.
  auto coin = shownIcon(EncImg::create({ERK_Coin, 2, 0, std::nullopt}, true), {100, 300});
  for (auto* icon : {item.get(), coin.get()}) {
    EXPECT_FALSE(icon->sourceLayer()->isVisible());
    icon->setShowSource(true);
    EXPECT_TRUE(icon->sourceLayer()->isVisible());
    EXPECT_EQ(icon->picture()->getColor(), (engine::Color3B{100, 100, 100}));
  }
  // Both overlays are tapped, yet a single id is recorded: the coin has no goods id, so its
  // overlay opens nothing.
  tapMiddle(*item->sourceLayer());
  tapMiddle(*coin->sourceLayer());
  EXPECT_EQ(opened, std::vector<int64_t>{12005});
  item->setShowSource(false);
  EXPECT_EQ(item->picture()->getColor(), engine::Color3B::white());
  EXPECT_FALSE(item->sourceLayer()->isVisible());
  // Without the panel in the build the release only logs.
  Menu bare;
  // The empty menu takes over the global for one call. The fixture's menu has to go back
  // afterwards, because the destructor uninstalls that one.
  MenuM.uninstall(&menu);
  MenuM.install(&bare);
  // Called directly, since the overlay has just been hidden and would not get a tap.
  item->sourceCallback(engine::ui::TouchEventType::Ended);
  MenuM.uninstall(&bare);
  MenuM.install(&menu);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RewardIconTest, PressShowsTheBubbleUntilRelease) {
  bag.setGoodsNumByID(12005, 7, false);
  auto item = shownIcon(EncImg::create({ERK_Item, 2, 12005, std::nullopt}, true, nullptr, true));
  press(*item, engine::TouchPhase::Began);
  // An item uses info() and a resource uses resInfo(); bubble() returns whichever of the two the
  // icon shows.
  ASSERT_NE(item->info(), nullptr);
  EXPECT_EQ(item->bubble(), item->info());
  EXPECT_EQ(item->resInfo(), nullptr);
  EXPECT_TRUE(item->bubble()->isVisible());
  // The bubble is a child of the scene and not of the icon, so its position is in scene
  // coordinates and it does not leave by itself when the icon is removed.
  EXPECT_EQ(item->bubble()->getParent(), engine::Director::current()->getRunningScene());
  EXPECT_EQ(item->info()->shownId(), 12005);
  EXPECT_FALSE(item->info()->labs().at(touchInfoBase::kNameLab)->getString().empty());
  EXPECT_TRUE(played(EncImg::kPressSound));
  // The card's corner (its arrow) stands on the icon's top centre.
  const auto top = item->convertToWorldSpace({40, 80});
  EXPECT_NEAR(item->bubble()->getPositionX(), top.x, 1e-3);
  EXPECT_NEAR(item->bubble()->getPositionY(), top.y, 1e-3);
  press(*item, engine::TouchPhase::Ended);
  // The release hides the bubble but keeps it, so it can still be asked for.
  EXPECT_FALSE(item->bubble()->isVisible());

  // A resource's bubble shows the amount held; near the screen's edges it
  // is held inside.
  const auto screen = engine::Director::current()->getVisibleSize();
  auto coin = shownIcon(EncImg::create({ERK_Coin, 2, 0, std::nullopt}, true, nullptr, true),
                        {0, screen.height - 80});
  press(*coin, engine::TouchPhase::Began);
  ASSERT_NE(coin->resInfo(), nullptr);
  EXPECT_EQ(coin->bubble(), coin->resInfo());
  // This is the 4321 coins the player holds, not the 2 of the reward.
  EXPECT_EQ(coin->resInfo()->ownLab().getString(), "4,321");
  const auto b = coin->bubble()->getContentSize();
  // The icon is 80 high and placed 80 below the screen's top, so a card standing on it would be
  // outside the screen. It is moved down until its top meets the edge, while its x still follows
  // the icon's centre.
  EXPECT_NEAR(coin->bubble()->getPositionY() + b.height, screen.height, 1e-3);
  EXPECT_NEAR(coin->bubble()->getPositionX(), coin->convertToWorldSpace({40, 80}).x, 1e-3);
  // At the right edge the card ends there.
  auto right = shownIcon(EncImg::create({ERK_Coin, 2, 0, std::nullopt}, true, nullptr, true),
                         {screen.width - 80, 100});
  press(*right, engine::TouchPhase::Began);
  ASSERT_NE(right->bubble(), nullptr);
  EXPECT_NEAR(right->bubble()->getPositionX() + right->bubble()->getContentSize().width, screen.width, 1e-3);
  press(*right, engine::TouchPhase::Ended);
  // A cancelled touch has to hide the bubble just as a release does, or it would stay on the
  // screen.
  press(*coin, engine::TouchPhase::Cancelled);
  EXPECT_FALSE(coin->bubble()->isVisible());
  // An icon without showInfo takes no touch.
  auto quiet = shownIcon(EncImg::create({ERK_Coin, 2, 0, std::nullopt}, true), {600, 300});
  press(*quiet, engine::TouchPhase::Began);
  EXPECT_EQ(quiet->bubble(), nullptr);
  // The bubble leaves the scene with its icon.
  item->removeFromParent();
  // The test's own pointer keeps the icon alive after its removal, so the bubble can still be
  // examined here.
  EXPECT_EQ(item->bubble()->getParent(), nullptr);
}

}  // namespace
}  // namespace orv::app
