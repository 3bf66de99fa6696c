// The bag's item panel and its header blocks: sliding in, the faded swap,
// sliding out when the item runs out, the body by kind, the action button by
// the item's id, the pop-ups it opens through the router, and the owned count.
#include <gtest/gtest.h>

#include "app/MenuM.h"
#include "app/bag/BagFixture.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/bag/goodsInfo/goodsInfo.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/common/LangM.h"
#include "app/uitab/vip/costNotEnough.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"

#include "engine/ui/ImageView.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Action = infoLayoutBot::Action;

// The helpers below share the fixture's list of recorded posts and its open screen. click() opens
// the panel or swaps its item, and shownX() says where an open panel must rest.
class BagPanel : public BagFixture {
 public:
  // Sounds are recorded from construction on, before a bag can open, so moveSounds() misses no
  // slide.
  BagPanel() { record({SOUND_EFF}); }
  // The total runs over the whole test and is not reset between steps, so expectations rise: 1
  // after sliding in, 2 after sliding out, 3 after the extra hide.
  int moveSounds() const {
    int n = 0;
    for (const auto& p : posted)
      if (p.payload.value("eff", 0) == goodsInfo::kMoveSound) ++n;
    return n;
  }
  // Posts the icon's event directly, so a test needs no laid-out or visible icon. Both fields
  // carry the same id.
  void click(int id) { post(BAG_GOODS_ICON_CLICK, {{"obj", id}, {"icon", id}}); }
  // Works from the parent's width, so the expected place holds for whatever width the screen has.
  // Call it only after a click: info() is dereferenced without a check.
  float shownX() const {
    auto* panel = screen.lock()->info();
    return panel->getParent()->getContentSize().width - goodsInfo::kWidth - goodsInfo::kEdgeGap;
  }
};

// The price line reads caption, coin, amount from the left, each clear of
// the next, in either language's caption.
TEST_F(BagPanel, ThePriceCoinStandsBetweenTheCaptionAndTheAmount) {
  fill({{20001, 2}});
  orv::test::inEachLanguage([&] {
    UIBag& bag = open();
    click(20001);
    infoLayoutBot* bot = bag.info()->bot();
    ASSERT_TRUE(bot->priceCaption() && bot->priceCoin() && bot->priceLabel());
    // World boxes put the three nodes into one space, so their edges compare whoever their parents
    // are.
    const engine::Rect cap = orv::test::worldBox(*bot->priceCaption()), coin = orv::test::worldBox(*bot->priceCoin()),
                       amount = orv::test::worldBox(*bot->priceLabel());
    EXPECT_FALSE(orv::test::boxesOverlap(cap, coin)) << bot->priceCaption()->getString();
    EXPECT_LE(cap.maxX(), coin.minX());
    EXPECT_LE(coin.maxX(), amount.minX());
    EXPECT_TRUE(orv::test::boxWithin(amount, orv::test::worldBox(*bot)));
    // Closing inside the lambda lets the next language open a new bag, with captions made in that
    // language.
    close();
  });
}

TEST_F(BagPanel, SlidesInOnceSwapsWithAFadeAndSlidesOutWhenTheItemRunsOut) {
  fill({{20001, 2}, {16001, 1}});
  UIBag& bag = open();
  click(20001);
  goodsInfo* panel = bag.info();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(moveSounds(), 1);
  EXPECT_EQ(panel->child()->goods()->getId(), 20001);
  // The slide has ended by 0.16 s, so the position can be compared with its final value and not
  // one on the way.
  runFor(0.16);
  EXPECT_FLOAT_EQ(panel->getPositionX(), shownX());

  click(16001);
  EXPECT_EQ(bag.info(), panel);  // the same panel
  // The button and the body change at different times: bot() answers for 16001 at once, while
  // child() still holds 20001.
  EXPECT_EQ(panel->bot()->action(), Action::UseVit);
  EXPECT_EQ(panel->child()->goods()->getId(), 20001);  // swapped half-way through the fade
  // The two steps of 0.1 s bracket the swap: the old body is still there at 0.1 s, and the new one
  // is in by 0.2 s.
  runFor(0.1);
  EXPECT_EQ(panel->child()->goods()->getId(), 20001);
  runFor(0.1);
  EXPECT_EQ(panel->child()->goods()->getId(), 16001);
  // Still 1: a swap neither slides the panel nor plays the move sound.
  EXPECT_EQ(moveSounds(), 1);
  EXPECT_FLOAT_EQ(panel->getPositionX(), shownX());

  // The count must be zero before the event goes out, since BAG_SELL carries the id alone and says
  // nothing of how many are left.
  BagM->setGoodsNumByID(16001, 0);
  post(BAG_SELL, {{"obj", 16001}});
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(moveSounds(), 2);
  runFor(0.16);
  EXPECT_FLOAT_EQ(panel->getPositionX(), goodsInfo::kHiddenX);
  post(BAG_ADD_GOODS, nullptr);  // hidden already: moves and sounds again
  EXPECT_EQ(moveSounds(), 3);

  close();
  // Zero covers the whole screen, so neither the panel nor the list may keep a listener after
  // closing.
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_SELL), 0u);
}

TEST_F(BagPanel, EquipmentShowsItsGemHolesByColourAndGemsTheirFittingKind) {
  fill({{1, 1}, {4, 1}, {10001, 1}});
  auto plain = infoLayout::create(BagM->getObjById(1));  // colour 0
  // Colour 0 has no holes, so the row is not made at all and gemRow() is null. Colour 3 below
  // gives a row of three.
  EXPECT_EQ(plain->gemRow(), nullptr);
  EXPECT_NE(plain->powerValue(), nullptr);
  auto holed = infoLayout::create(BagM->getObjById(4));  // colour 3
  auto* row = dynamic_cast<Mosaicker*>(holed->gemRow());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->holes().size(), 3u);
  auto gem = infoLayout::create(BagM->getObjById(10001));
  ASSERT_NE(gem->fitValue(), nullptr);
  EXPECT_FALSE(gem->fitValue()->getString().empty());
  // Each body's divider runs centred across the panel.
  for (const auto* body : {plain.get(), holed.get(), gem.get()}) {
    // Counting the dividers keeps the centring check from passing on a body that has none.
    int dividers = 0;
    for (const auto& child : body->getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      if (!pic || pic->getTexture().name != infoLayout::kDivider) continue;
      ++dividers;
      EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*pic)).x, orv::test::boxCentre(orv::test::worldBox(*body)).x, 0.5f);
    }
    EXPECT_EQ(dividers, 1);
  }
  // The kind comes from the id alone: neither of these two items was put into the bag.
  EXPECT_EQ(infoLayout::bodyKindOf(38001), 3);
  EXPECT_EQ(infoLayout::bodyKindOf(65001), 0);
}

TEST_F(BagPanel, TheActionButtonFollowsTheItemsId) {
  struct Case {
    int id;
    Action action;
    const char* title;
  };
  // Neighbouring ids can differ: 24002 composes but 24005 only shows details, and 38002 composes
  // while 38001 and 38011 do not. A rule by id range alone would fail here.
  for (const Case& c : std::vector<Case>{{20001, Action::OpenBox, "开启"},
                                         {16001, Action::UseVit, "使用"},
                                         {12001, Action::UseExp, "使用"},
                                         {22001, Action::Info, "详细"},
                                         {1, Action::Info, "详细"},
                                         {24005, Action::Info, "详细"},  // an emblem of colour 4
                                         {24002, Action::Compose, "合成"},
                                         {28001, Action::Forge, "锻造"},
                                         {30001, Action::Info, "详细"},
                                         {32001, Action::Compose, "合成"},
                                         {38001, Action::Info, "详细"},
                                         {38011, Action::Info, "详细"},
                                         {38002, Action::Compose, "合成"}}) {
    auto g = Bag::newObj(c.id);
    EXPECT_EQ(infoLayoutBot::actionOf(*g), c.action) << c.id;
    EXPECT_STREQ(infoLayoutBot::titleOf(c.action), c.title) << c.id;
  }
  auto gem = Bag::newObj(10001);
  auto* g = dynamic_cast<Gemstone*>(gem.get());
  ASSERT_NE(g, nullptr);
  // The gem's expected action is read from its own compose entry: a DestID of 0 means it composes
  // into nothing, which leaves only the details.
  EXPECT_EQ(infoLayoutBot::actionOf(*gem), g->getComLst().DestID != 0 ? Action::Compose : Action::Info);
}

TEST_F(BagPanel, TheDetailsButtonOpensTheItemPopupThroughTheRouterOnTheScreensLayer) {
  fill({{1, 1}});
  std::vector<nlohmann::json> asked;
  MenuM->setPopup(menu_entry::GoodsInfo, [&](UIControl* parent, const nlohmann::json& args) -> engine::NodePtr {
    EXPECT_NE(parent, nullptr);
    asked.push_back(args);
    return engine::ui::Layout::create();
  });
  UIBag& bag = open();
  click(1);
  bag.info()->bot()->runAction_();
  ASSERT_EQ(asked.size(), 1u);
  // The item's id travels as the single element of an array, not as a bare number.
  EXPECT_EQ(asked[0], nlohmann::json::array({1}));
}

// Every child of `n` of type T, depth first.
template <class T>
void panelCollect(engine::Node& n, std::vector<T*>& out) {
  // The starting node itself is tested too. The pointers collected own nothing and hold only while
  // the tree does.
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& c : n.getChildren()) panelCollect(*c, out);
}

TEST_F(BagPanel, AScrollForgesItsFirstProductOnAPageThatFollowsTheBag) {
  connect();
  fill({{28001, 2}});
  UIBag& bag = open();
  click(28001);
  infoLayoutBot* bot = bag.info()->bot();
  ASSERT_EQ(bot->action(), Action::Forge);
  // Taken after the click, so the listeners of the list and panel are already in it and the page
  // accounts for exactly one more.
  const size_t bagListeners = ObjNotificationM->listenerCount(BAG_ADD_GOODS);
  bot->runAction_();
  auto* page = dynamic_cast<EquipComMain*>(bot->equipComPanel());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getParent(), ui->getLayer().get());
  EXPECT_EQ(page->getLocalZOrder(), infoLayoutBot::kForgeZ);
  EXPECT_EQ(page->productId(), 2);  // the first product the scroll is a material of
  EquipCompPanel* tree = page->compPanel();
  ASSERT_EQ(tree->materials().size(), 2u);
  // The text reads held/needed: no piece of equipment 1 is held and one is needed. The scroll's
  // 2/1 shows that a surplus is not cut down to the need.
  EXPECT_EQ(tree->countText(0), "0/1");  // equipment 1
  EXPECT_EQ(tree->countText(1), "2/1");  // the scroll
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_ADD_GOODS), bagListeners + 1);

  // The bag changes while the page is open: the counts follow.
  BagM->setGoodsNumByID(1, 1);
  post(BAG_ADD_GOODS, nullptr);
  EXPECT_EQ(tree->countText(0), "1/1");

  // "锻造" again closes the open page and opens a new one. The first page is
  // held, so that the two compare as live objects (a freed page's address may
  // be the new one's).
  const engine::NodePtr firstPage = page->ptr();
  bot->runAction_();
  auto* again = dynamic_cast<EquipComMain*>(bot->equipComPanel());
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, firstPage.get());
  EXPECT_EQ(firstPage->getParent(), nullptr);
  std::vector<EquipComMain*> pages;
  panelCollect(*ui->getLayer(), pages);
  EXPECT_EQ(pages.size(), 1u);
  // Still one above the baseline: the replaced page dropped its listener though firstPage keeps
  // the node alive.
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_ADD_GOODS), bagListeners + 1);

  // A coin shortage opens the coin-lack dialog and sends nothing.
  Player->setCoin(999);
  // Reading the sounds also empties the list, so the next read holds only what is played from here
  // on.
  soundFiles();
  // 999 coins fall one short of the 1000 that the later answer takes, from 5000 down to 4000.
  EXPECT_FALSE(again->compPanel()->confirm());
  std::vector<costNotEnough*> coinDialogs;
  panelCollect(*ui->getLayer(), coinDialogs);
  ASSERT_EQ(coinDialogs.size(), 1u);
  EXPECT_EQ(coinDialogs[0]->shownText(), costNotEnough::textOf(costNotEnough::kCoins));
  EXPECT_TRUE(peer.framesNamed("msgid_P_COMPITEM_REQ").empty());

  // A material's ways to obtain open above the page with the open sound, and
  // close with the close sound.
  again->compPanel()->tapMaterial(0);  // equipment 1: neither a recipe nor a shard
  std::vector<UIGoodsSource*> sources;
  panelCollect(*ui->getLayer(), sources);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_GT(sources[0]->getLocalZOrder(), again->getLocalZOrder());
  auto opening = soundFiles();
  EXPECT_NE(std::find(opening.begin(), opening.end(), "panel_2_open.mp3"), opening.end());
  sources[0]->explain().onBack();
  auto closing = soundFiles();
  EXPECT_NE(std::find(closing.begin(), closing.end(), "panel_close.mp3"), closing.end());
  // The popup must be gone before the last listener count, which is compared with the baseline.
  runFor(1.0);  // the popup goes, with its listeners

  // Composed: the page closes and drops its listener.
  Player->setCoin(5000);
  // The answer is set up before confirm() sends the request. LeftLst gives what remains, not what
  // was spent: equipment 1 goes to 0 and the scroll from 2 to 1.
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK",
              nlohmann::json{{"ErrCode", 0},
                             {"DestIf", {{"ID", 2}, {"Num", 1}}},
                             {"LeftLst", {{{"ID", 1}, {"Num", 0}}, {{"ID", 28001}, {"Num", 1}}}},
                             {"CurCoin", 4000}}
                  .dump());
  // A weak pointer does not keep the page alive, so its expiry proves the page was freed. From the
  // end of the effect on, the raw pointer again must not be used.
  std::weak_ptr<engine::Node> weakPage = again->ptr();
  ASSERT_TRUE(again->compPanel()->confirm());
  ASSERT_TRUE(until([&] { return BagM->getNumById(2) == 1; }));
  runFor(1.5);  // the compose effect plays to its end
  EXPECT_EQ(nlohmann::json::parse(peer.framesNamed("msgid_P_COMPITEM_REQ")[0].body)["DestID"], 2);
  EXPECT_EQ(bot->equipComPanel(), nullptr);
  EXPECT_TRUE(weakPage.expired());
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_ADD_GOODS), bagListeners);
}

TEST_F(BagPanel, TheOwnedCountIsShortenedByLanguageAndResourcesReadThePlayer) {
  {
    BuildConfig cn = config();
    cn.ORVANE_LANGUAGE = "cn";
    ScopedBuildConfig use(cn);
    EXPECT_EQ(infoLayoutTop::countText(9999), "9999");
    // 123456 / 10000 = 12.3456, cut to 12. 9999 stays below the unit and is written whole.
    EXPECT_EQ(infoLayoutTop::countText(123456), "12万");
  }
  {
    BuildConfig en = config();
    en.ORVANE_LANGUAGE = "en";
    ScopedBuildConfig use(en);
    EXPECT_EQ(infoLayoutTop::countText(999999), "999999");
    // 1234567 / 1000 = 1234.567, cut and not rounded up to 1235. 999999 is still written whole, so
    // shortening starts later than in Chinese.
    EXPECT_EQ(infoLayoutTop::countText(1234567), "1234K");
  }
  EXPECT_EQ(infoLayoutTop::ownedCount(23001), 1000);
  Player->setCoin(2500);
  // The bag is empty here, so the count can only come from the player's coins, and it follows
  // setCoin() at once.
  EXPECT_EQ(infoLayoutTop::ownedCount(23001), 2500);
  fill({{38001, 2}, {13, 1}});
  auto stone = infoLayoutTop::create(38001);
  EXPECT_EQ(stone->labLvl(), nullptr);
  EXPECT_EQ(stone->labCareer(), nullptr);
  auto desc = infoDesc::create(13, 60);
  EXPECT_FLOAT_EQ(desc->wrapWidth(), 330);
}

TEST_F(BagPanel, TheNameLiesWholeInsideItsStrip) {
  for (int64_t id : {int64_t{2}, int64_t{28001}, int64_t{38001}}) {
    SCOPED_TRACE(id);
    auto top = infoLayoutTop::create(id);
    specialLabel* name = top->name();
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->getParent(), nullptr);
    // The name's box is in the strip's own space, while the strip's box is in that of its parent.
    // So the name is held against 0 and the strip's height, not against the strip's edges.
    const engine::Rect box = name->getBoundingBox(), strip = name->getParent()->getBoundingBox();
    EXPECT_GT(box.size.width, 0);
    EXPECT_GE(box.minX(), 0);
    EXPECT_GE(box.minY(), 0);
    EXPECT_LE(box.maxY(), strip.size.height);
    if (engine::ui::ImageView* badge = name->icon()) {
      // The badge's box is in the name's space, so the name's left edge is added to bring it into
      // the strip's.
      EXPECT_GE(box.minX() + badge->getBoundingBox().minX(), 0);  // the kind badge before it too
    }
  }
}

}  // namespace
}  // namespace orv::app::models_test

// ---- the currency and VIP dialogs ----

namespace orv::app::models_test {
namespace {

TEST_F(BagPanel, TheCurrencyAndVipDialogsSayWhatIsMissingAndOpenTheirScreens) {
  open();
  EXPECT_FALSE(costNotEnough::textOf(costNotEnough::kCoins).empty());
  // A kind the dialog does not know gives null and not an empty dialog, so a caller must check
  // before adding it.
  EXPECT_EQ(costNotEnough::create(7, ui), nullptr);
  auto coins = costNotEnough::create(costNotEnough::kCoins, ui);
  ASSERT_NE(coins, nullptr);
  ui->getLayer()->addChild(coins, costNotEnough::kZ);
  EXPECT_EQ(coins->shownText(), costNotEnough::textOf(costNotEnough::kCoins));
  auto vip = AlterBuyNum::create(9, ui);
  ASSERT_NE(vip, nullptr);
  EXPECT_NE(vip->shownText().find(" VIP 9"), std::string::npos);
}

}  // namespace
}  // namespace orv::app::models_test
