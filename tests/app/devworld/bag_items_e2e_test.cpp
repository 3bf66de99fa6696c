// The bag's item actions end to end: the client plays against the built
// server on the shipped fixture. From the bag's item panel the player sells
// two gems (which pays for what follows), drinks stamina potions, composes
// scroll shards once and emblems in one go, and feeds an experience book to
// a hero. After each step the client's bag, coins, stamina and hero show
// what the server's state holds, read through its control path. Then the
// menu bar's catalogue button opens the catalogue.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/goodsprop.h"
#include "app/uitab/bag/UIBag.h"
#include "app/uitab/bag/bagListView/bagListViewDelegate.h"
#include "app/uitab/bag/goodsCompose/compose.h"
#include "app/uitab/bag/goodsInfo/bagGoodsSell.h"
#include "app/uitab/bag/goodsInfo/goodsInfo.h"
#include "app/uitab/bag/useGoods/useGoods.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/handbook/UIHandBookController.h"

namespace orv::app {
namespace {

using nlohmann::json;

template <class T>
T* bagItemsFirstOf(engine::Node& n) {
  if (auto* t = dynamic_cast<T*>(&n)) return t;
  for (const auto& c : n.getChildren())
    if (auto* t = bagItemsFirstOf<T>(*c)) return t;
  return nullptr;
}

class BagItemsRoad : public DevServerClient {
 protected:
  ~BagItemsRoad() override {
    if (ObjNotification* bus = ObjNotificationM.tryGet())
      for (const auto& [name, n] : posts) bus->removeEventListener(name, ListenerKey("bag_items_road"));
  }
  void count(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
      posts[std::string(name)] = 0;
      ObjNotificationM->addEventListener(
          name, [this, n = std::string(name)](EventData*) { ++posts[n]; }, ListenerKey("bag_items_road"));
    }
  }
  // The bag screen the menu bar's bag button opened.
  UIBag* openBag() {
    ObjNotificationM->postEvent(Menu::kMenuEvent, json{{"name", "Fendobag"}});
    UIBag* bag = nullptr;
    std::function<void(engine::Node&)> find = [&](engine::Node& n) {
      if (auto* u = dynamic_cast<UIControl*>(&n))
        if (auto* b = dynamic_cast<UIBag*>(u->getControler())) bag = b;
      for (const auto& ch : n.getChildren()) find(*ch);
    };
    const bool shown = until([&] {
      if (auto* running = director->getRunningScene()) find(*running);
      return bag != nullptr && bag->listDelegate() != nullptr;
    });
    return shown ? bag : nullptr;
  }
  // A tap, and the frames its answer takes.
  void tapSettled(const engine::Node& n) {
    tapNode(n);
    runFor(0.1);
  }
  // Taps the left tab and then each top tab until the list shows the item,
  // then taps the item into the panel; false when no tab lists it.
  bool showItem(UIBag& bag, int leftTab, int goodsId) {
    auto listed = [&] {
      for (int id : bag.listDelegate()->listedIds())
        if (id == goodsId) return true;
      return false;
    };
    if (bag.rigCheckType() != leftTab) tapSettled(*bag.leftTab(leftTab)->box());
    for (int top = 1; top <= UIBaseBag::kTopTabs && !listed(); ++top)
      if (auto* t = bag.topTab(top); t && t->isVisible()) tapSettled(*t);
    if (!listed()) {
      ADD_FAILURE() << "tab " << leftTab << " shows " << bag.rigCheckType() << "/" << bag.topCheckType() << " with "
                    << bag.listDelegate()->listedIds().size() << " items, none " << goodsId;
      return false;
    }
    ObjNotificationM->postEvent(BAG_GOODS_ICON_CLICK, json{{"obj", goodsId}, {"icon", goodsId}});
    runFor(0.5);
    return bag.info() && bag.info()->shown() && bag.info()->goods()->getId() == goodsId;
  }
  // Confirms every prompt over the screens, as the player would; the texts it
  // confirmed, for the log of a failure.
  std::vector<std::string> confirmPrompts() {
    std::vector<std::string> texts;
    for (int round = 0; round < 5; ++round) {
      PromptDB* prompt = nullptr;
      for (const auto& ch : director->getRunningScene()->getChildren())
        if (auto* p = dynamic_cast<PromptDB*>(ch.get())) prompt = p;
      if (!prompt || !prompt->sBtn()) break;
      texts.push_back(prompt->text().getString());
      tapSettled(*prompt->sBtn());
      runFor(0.5);
    }
    return texts;
  }
  // The client's counts of the ids and its coins agree with the server's state.
  void expectMirrored(std::initializer_list<int> ids) {
    const json rec = serverPlayer();
    ASSERT_TRUE(rec.is_object());
    for (int id : ids) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << id;
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"]["Coin"].get<int64_t>());
  }

  std::map<std::string, int> posts;
};

TEST_F(BagItemsRoad, SellDrinkComposeAndFeedBooksFromTheItemPanel) {
  // At team level 5 the book list holds the heroes of level 10 and below,
  // hero 1 among the first boards.
  ASSERT_NO_FATAL_FAILURE(writeEnterGameAtLevel(5));
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return BagM && !BagM->counts().empty() && Player && HeroM && HeroM->getHeroById(1); }));
  UIBag* bag = openBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(until([&] { return !bag->uiResMenu.expired(); }, 10.0, 1.0 / 32));
  runFor(1.0);  // the screen's way in is over before the first tap
  for (const std::string& text : confirmPrompts()) std::printf("confirmed the prompt \"%s\"\n", text.c_str());
  auto layer = bag->uiCPtr()->getLayer();
  count({BAG_SELL, BAG_COM_GOODS, EQUIP_COMP_SUCCESS});
  const int64_t coins = Player->getCoin();

  // Two of five top gems from the gems tab: the price of each from the goods table.
  constexpr int kGem = 10079;
  ASSERT_EQ(BagM->getNumById(kGem), 5);
  ASSERT_TRUE(showItem(*bag, 2, kGem));
  bag->info()->bot()->sell();
  auto* sell = bagItemsFirstOf<bagGoodsSell>(*layer);
  ASSERT_NE(sell, nullptr);
  ASSERT_EQ(sell->type(), 1);
  sell->plusPressed();
  ASSERT_EQ(sell->sellNum(), 2);
  sell->confirm();
  ASSERT_TRUE(until([&] { return BagM->getNumById(kGem) == 3; }));
  const int64_t price = props::goodsprop().rowOf(kGem)->SellCoin;
  EXPECT_EQ(Player->getCoin(), coins + 2 * price);
  EXPECT_EQ(posts[std::string(BAG_SELL)], 1);
  ASSERT_TRUE(until([&] { return bagItemsFirstOf<bagGoodsSell>(*layer) == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(expectMirrored({kGem}));

  // Two of three stamina potions from the consumables tab.
  constexpr int kPotion = 16001;
  const int64_t vit = Player->getEncNumByID(ERK_Vit);
  ASSERT_EQ(BagM->getNumById(kPotion), 3);
  ASSERT_TRUE(showItem(*bag, 3, kPotion));
  ASSERT_EQ(bag->info()->bot()->action(), infoLayoutBot::Action::UseVit);
  bag->info()->bot()->runAction_();
  auto* drink = bagItemsFirstOf<bagGoodsSell>(*layer);
  ASSERT_NE(drink, nullptr);
  ASSERT_EQ(drink->type(), 4);
  drink->plusPressed();
  ASSERT_EQ(drink->sellNum(), 2);
  drink->confirm();
  ASSERT_TRUE(until([&] { return BagM->getNumById(kPotion) == 1; }));
  const int64_t perPotion = static_cast<int64_t>(props::goodsprop().rowOf(kPotion)->Param1Val);
  ASSERT_GT(perPotion, 0);
  EXPECT_EQ(Player->getEncNumByID(ERK_Vit), vit + 2 * perPotion);
  {
    const json rec = serverPlayer();
    EXPECT_EQ(heldIn(rec, kPotion), 1);
    EXPECT_EQ(rec["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>(), vit + 2 * perPotion);
  }
  ASSERT_TRUE(until([&] { return bagItemsFirstOf<bagGoodsSell>(*layer) == nullptr; }));

  // Three scroll shards make one scroll: a short press on the compose button.
  constexpr int kShard = 34001, kScroll = 28001;
  ASSERT_EQ(BagM->getNumById(kShard), 3);
  const int64_t scrolls = BagM->getNumById(kScroll);
  int64_t before = Player->getCoin();
  ASSERT_TRUE(showItem(*bag, 4, kShard));
  ASSERT_EQ(bag->info()->bot()->action(), infoLayoutBot::Action::Compose);
  bag->info()->bot()->runAction_();
  auto* shardDialog = bagItemsFirstOf<compose>(*layer);
  ASSERT_NE(shardDialog, nullptr);
  ASSERT_TRUE(shardDialog->target());
  EXPECT_EQ(shardDialog->target()->tagerID, kScroll);
  EXPECT_EQ(shardDialog->needNum(), 3);
  shardDialog->comBegan();
  shardDialog->comEnded();
  ASSERT_TRUE(until([&] { return BagM->getNumById(kScroll) == scrolls + 1; }));
  EXPECT_EQ(BagM->getNumById(kShard), 0);
  EXPECT_EQ(Player->getCoin(), before - shardDialog->comCost());
  EXPECT_EQ(posts[std::string(BAG_COM_GOODS)], 1);
  ASSERT_NO_FATAL_FAILURE(expectMirrored({kShard, kScroll}));
  shardDialog->closeUI(true);
  runFor(0.5);

  // Seven emblems of the first tier compose in one go into two of the second.
  constexpr int kEmblem = 24001, kNextEmblem = 24002;
  ASSERT_EQ(BagM->getNumById(kEmblem), 7);
  const int64_t next = BagM->getNumById(kNextEmblem);
  before = Player->getCoin();
  ASSERT_TRUE(showItem(*bag, 5, kEmblem));
  ASSERT_EQ(bag->info()->bot()->action(), infoLayoutBot::Action::Compose);
  bag->info()->bot()->runAction_();
  auto* emblemDialog = bagItemsFirstOf<compose>(*layer);
  ASSERT_NE(emblemDialog, nullptr);
  ASSERT_TRUE(emblemDialog->target());
  EXPECT_EQ(emblemDialog->target()->tagerID, kNextEmblem);
  ASSERT_NE(emblemDialog->oneKeyBtn(), nullptr);
  emblemDialog->oneKeyPressed();
  ASSERT_TRUE(until([&] { return BagM->getNumById(kNextEmblem) == next + 2; }));
  EXPECT_EQ(BagM->getNumById(kEmblem), 1);
  EXPECT_EQ(Player->getCoin(), before - 2 * emblemDialog->comCost());
  EXPECT_EQ(posts[std::string(BAG_COM_GOODS)], 2);
  EXPECT_GE(posts[std::string(EQUIP_COMP_SUCCESS)], 1);
  ASSERT_NO_FATAL_FAILURE(expectMirrored({kEmblem, kNextEmblem}));
  emblemDialog->closeUI(true);
  runFor(0.5);

  // One experience book tapped onto hero 1's board: the client shows the
  // gain at once, and the reply leaves the hero as the server has it.
  constexpr int kBook = 12002;
  const int64_t books = BagM->getNumById(kBook);
  ASSERT_GT(books, 0);
  Hero* one = HeroM->getHeroById(1);
  const int lvl = one->getData().lvl;
  const int64_t exp = one->getData().exp;
  ASSERT_TRUE(showItem(*bag, 3, kBook));
  ASSERT_EQ(bag->info()->bot()->action(), infoLayoutBot::Action::UseExp);
  bag->info()->bot()->runAction_();
  auto* feed = bagItemsFirstOf<useGoods>(*layer);
  ASSERT_NE(feed, nullptr);
  heroBoard* board = feed->board(1);
  ASSERT_NE(board, nullptr);
  board->touchEventBegan();
  runFor(0.05);
  board->touchEventEnd();
  EXPECT_EQ(BagM->getNumById(kBook), books - 1);  // shown before the reply
  ASSERT_EQ(feed->ledger()->size(), 1u);
  ASSERT_TRUE(until([&] { return feed->ledger()->empty(); }, 30.0, 1.0 / 32));
  {
    const json rec = serverPlayer();
    EXPECT_EQ(heldIn(rec, kBook), books - 1);
    const json* hero = heroIn(rec, 1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(one->getData().lvl, (*hero)["Lvl"].get<int>());
    EXPECT_EQ(one->getData().exp, (*hero)["Exp"].get<int64_t>());
    EXPECT_TRUE(one->getData().lvl > lvl || one->getData().exp > exp);
  }
  EXPECT_EQ(BagM->getNumById(kBook), books - 1);
  feed->closeUI(true);
  runFor(0.5);

  // Out of the bag: every count the road touched is still the server's.
  bag->goBack();
  runFor(1.0);
  ASSERT_NO_FATAL_FAILURE(expectMirrored({kGem, kPotion, kShard, kScroll, kEmblem, kNextEmblem, kBook}));

  // The menu bar's catalogue button opens the catalogue on the shipped client.
  ObjNotificationM->postEvent(Menu::kMenuEvent, json{{"name", "FendohandBook"}});
  bool catalogue = false;
  std::function<void(engine::Node&)> find = [&](engine::Node& n) {
    if (auto* u = dynamic_cast<UIControl*>(&n))
      if (dynamic_cast<UIHandBookController*>(u->getControler())) catalogue = true;
    for (const auto& ch : n.getChildren()) find(*ch);
  };
  EXPECT_TRUE(until([&] {
    if (auto* running = director->getRunningScene()) find(*running);
    return catalogue;
  }));
}

}  // namespace
}  // namespace orv::app
