// The compose tree and its page against a loopback game server: the worn
// item standing in for a material the bag lacks (taken off before the
// request), the checks before a request (the item in the bag, exact and short
// coin, two lacking materials), the walk down and back by the crumbs, one
// finish per composed top target and a step back after a material, the shard
// route of a scroll, a scroll without a shard row, and the lists' compose strip.
#include "EquipPageFixture.h"

#include "app/common/LangM.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/EquipCompIndicator.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "engine/ui/ImageView.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::equip_page_test {
namespace {

using engine::ui::TouchEventType;

// Opens the compose tree over a scripted server and a host that records what the tree asks of it:
// dialogs, sounds, notices and item sources. A test sets the bag and the coins, opens a tree on a
// target, walks down by tapping materials, and calls confirm, which checks materials and coin
// before anything is sent. The answer is then scripted, and once the effect has played the tree
// either steps up a level or reports its top target as finished. The bag and coins are set before
// the tree is opened; a later change to the bag is followed by a refresh.
class ComposeTree : public EquipPageFixture {
 protected:
  // The worn item is given to the host as well as to the panel, so both agree on it. The reference
  // returned lasts only until the next call, which replaces the panel held by the fixture; tests
  // that loop take the old one off its parent first.
  EquipCompPanel& tree(int64_t target, const HeroEquip* worn = nullptr) {
    host->worn = worn;
    panel = EquipCompPanel::create(std::nullopt, target, 0, host, worn);
    panel->setEffectFinishCallBack([this](int64_t id) { finished.push_back(id); });
    panel->setWarnCallBack([this] { ++warned; });
    root->addChild(panel);
    return *panel;
  }
  // Returns nothing because ASSERT_NE can only be used in a function returning void.
  static void release(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    w->simulateTouch(TouchEventType::Began);
    w->simulateTouch(TouchEventType::Ended);
  }
  // Answers the next compose request not yet answered; the counter makes a second call wait for a
  // second request. The numbers are new totals, not changes: with none of the target in the bag
  // its Num is 1, the list gives what is left of each material, and the coin is the new balance.
  void composedAck(int64_t dest, json left, int64_t coin) {
    replyAfter("msgid_P_COMPITEM_REQ", ++composeRequests, "msgid_P_COMPITEM_ACK",
               {{"ErrCode", 0}, {"DestIf", {{"ID", dest}, {"Num", BagM->getNumById(static_cast<int>(dest)) + 1}}},
                {"LeftLst", std::move(left)}, {"CurCoin", coin}});
  }

  // A compose's effect plays on the virtual clock before the tree moves on.
  bool untilPlayed(const std::function<bool()>& done) {
    // Each round handles messages first and then advances a frame, because the effect only starts
    // after the answer has been taken in. Gives up after 5.0.
    return orv::test::pollUntil(done, [&] {
      pump();
      frame();
    }, 5.0);
  }

  std::shared_ptr<EquipCompPanel> panel;
  std::vector<int64_t> finished;
  int warned = 0;
  size_t composeRequests = 0;
};

// Follows one compose through its steps in order: refund dialog, take-off, request, answer. The
// host keeps each step as a callback, so the test decides when it goes on and can check that
// nothing ran early.
TEST_F(ComposeTree, TheWornItemStandsInAndLeavesItsSlotBeforeTheRequest) {
  bag({{28001, 1}});
  Player->setCoin(5000);
  HeroEquip& worn = wear(1, 0);
  host->worn = &worn;
  auto page = EquipComMain::create(root.get(), host);
  page->setData(2);
  layer->addChild(page, 10);
  EquipCompPanel& t = *page->compPanel();
  EXPECT_EQ(t.countText(0), "1/1");  // the bag holds none, the slot one
  EXPECT_EQ(t.countText(1), "1/1");
  // isStuff is 1 while the worn item covers a material, and lackSite is 0 when nothing is lacking.
  EXPECT_EQ(t.level().isStuff, 1u);
  EXPECT_EQ(t.level().lackSite, 0u);
  ASSERT_TRUE(t.wornBubble());
  EXPECT_TRUE(t.wornBubble()->isVisible());
  EXPECT_EQ(t.wornBubble()->label().getString(), getLangTxt("当前穿戴的装备将被合成"));
  EXPECT_TRUE(t.catcher()->isVisible());
  EXPECT_EQ(page->card()->button()->getOutlineTitle().getString(), getLangTxt("合成公式"));
  EXPECT_FALSE(page->card()->buttonBright());

  // True here means that the compose has been started; the request itself goes out only after the
  // two host steps.
  ASSERT_TRUE(t.confirm());
  EXPECT_FALSE(t.wornBubble()->isVisible());
  ASSERT_EQ(host->refundSteps.size(), 1u);  // the refund dialog first
  EXPECT_TRUE(host->takeOffSteps.empty());
  host->refundSteps[0]();
  ASSERT_EQ(host->takeOffSteps.size(), 1u);  // then the take-off
  EXPECT_TRUE(sent("msgid_P_COMPITEM_REQ").empty());
  host->takeOffSteps[0]();
  // Slot and hero are both 0, the same request as for a compose purely from the bag, since the
  // item has left its slot by now.
  EXPECT_EQ(sent("msgid_P_COMPITEM_REQ"), (std::vector<json>{{{"DestID", 2}, {"DressPos", 0}, {"HeroID", 0}}}));
  // The recipe costs 1000, so 5000 coins become 4000, and both materials drop to 0.
  composedAck(2, {{{"ID", 1}, {"Num", 0}}, {{"ID", 28001}, {"Num", 0}}}, 4000);
  ASSERT_TRUE(untilPlayed([&] { return host->composed == 1; }));
}

// A lacking material and a lack of coin are reported in different ways: the first raises the
// warning and a hint at the material, the second only a notice through the host. Neither sends a
// request.
TEST_F(ComposeTree, TheChecksBeforeARequest) {
  struct Case {
    const char* what;
    int64_t target;
    std::vector<std::pair<int, int64_t>> items;
    int64_t coin;
    bool sends;
    size_t lackSite;
    std::string lackText;
    bool coinNotice;
  };
  HeroEquip& worn = wear(1, 0);
  // Target 2 costs 1000, so 1000 coins pass and 999 do not. Target 3 needs item 2 and scroll
  // 28002; with neither in the bag lackSite is 2, the later of the two counted from 1. The worn
  // item 1 is no material of target 3, so it stands in for nothing there.
  for (const Case& c : std::vector<Case>{
           {"the item in the bag: the worn one is not used; exact coin", 2, {{1, 1}, {28001, 1}}, 1000, true, 0, "", false},
           {"one coin short", 2, {{1, 1}, {28001, 1}}, 999, false, 0, "", true},
           {"two lacking: the later one is pointed at", 3, {{28002, 0}}, 100000, false, 2, "需要先合成这件装备", false},
       }) {
    SCOPED_TRACE(c.what);
    bag(c.items);
    Player->setCoin(c.coin);
    // The warnings and notices add up over calls, so each case starts them from empty.
    warned = 0;
    host->lackCoin.clear();
    EquipCompPanel& t = tree(c.target, &worn);
    EXPECT_EQ(t.level().isStuff, 0u);
    // The divider under the title runs centred across the tree.
    int dividers = 0;
    for (const auto& child : t.getChildren())
      if (auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
          pic && pic->getTexture().name.find("division.png") != std::string::npos) {
        ++dividers;
        EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*pic)).x, orv::test::boxCentre(orv::test::worldBox(t)).x, 0.5f);
      }
    EXPECT_EQ(dividers, 1);
    EXPECT_EQ(t.wornBubble(), nullptr);
    EXPECT_EQ(t.confirm(), c.sends);
    EXPECT_EQ(t.level().lackSite, c.lackSite);
    EXPECT_EQ(warned, c.lackSite ? 1 : 0);
    EXPECT_EQ(t.hint() && t.hint()->isVisible(), c.lackSite != 0);
    if (c.lackSite) {
      EXPECT_EQ(t.hint()->label().getString(), getLangTxt(c.lackText));
    }
    EXPECT_EQ(host->lackCoin, c.coinNotice ? std::vector<std::string>{getLangTxt("金币不足以完成这次合成，是否使用点金之手") + "?"}
                                           : std::vector<std::string>{});
    EXPECT_TRUE(host->refundSteps.empty());
    panel->removeFromParent();
  }
  // One request over all three cases: the one with exact coin.
  EXPECT_EQ(sent("msgid_P_COMPITEM_REQ"), (std::vector<json>{{{"DestID", 2}, {"DressPos", 0}, {"HeroID", 0}}}));
}

TEST_F(ComposeTree, TheCostLineShowsTheCoinPictureBetweenItsCaptionAndAmount) {
  bag({});
  // The bag is empty in both rounds, as the cost is shown whether or not the materials are there.
  for (int64_t target : {int64_t{2}, int64_t{28001}}) {  // a recipe's cost and a shard route's
    SCOPED_TRACE(target);
    EquipCompPanel& t = tree(target);
    ASSERT_NE(t.costCoin(), nullptr);
    EXPECT_EQ(t.costCaption()->getString(), getLangTxt("合成花费") + ":");
    EXPECT_EQ(t.costLabel()->getString(), std::to_string(t.level().cost));
    EXPECT_GT(t.level().cost, 0);
    EXPECT_EQ(t.costCoin()->getTexture().name, "res/common/texture/coin.png");
    EXPECT_TRUE(t.costCoin()->isVisible());
    // Left to right: caption, coin, amount, the three centred on the panel.
    const engine::Rect cap = t.costCaption()->getBoundingBox(), coin = t.costCoin()->getBoundingBox(),
                       amount = t.costLabel()->getBoundingBox();
    // With a width of zero the order checks below could pass for a picture that cannot be seen.
    EXPECT_GT(coin.size.width, 0);
    EXPECT_LE(cap.maxX(), coin.minX());
    EXPECT_LE(coin.maxX(), amount.minX());
    // The labels' boxes are in their parent's space, so the middle is converted to world space
    // before it is compared with the middle of the panel.
    const float mid = t.costCaption()->getParent()->convertToWorldSpace({(cap.minX() + amount.maxX()) / 2, 0}).x;
    EXPECT_NEAR(mid, t.convertToWorldSpace({EquipCompPanel::kWidth / 2, 0}).x, 1.0);
    panel->removeFromParent();
  }
}

// Crumbs are numbered from 1 at the top, so after walking from 4 to 3 to 2, crumb 3 is the level
// being shown and crumb 1 leads back to item 4.
TEST_F(ComposeTree, TheCrumbsWalkDownAndBack) {
  bag({});
  EquipCompPanel& t = tree(4);
  t.tapMaterial(0);  // equipment 3 has a recipe
  t.tapMaterial(0);  // and so has equipment 2
  EXPECT_EQ(t.depth(), 3);
  EXPECT_EQ(t.targetId(), 2);
  EXPECT_EQ(t.indicator()->ids(), (std::vector<int64_t>{4, 3, 2}));
  EXPECT_EQ(host->sounds, (std::vector<std::string>{"panel_2_open", "panel_2_open"}));
  EXPECT_EQ(t.chart()->compareLayout(), nullptr);  // only the top compares

  // The level shown is where the player is: its crumb takes no finger.
  EXPECT_FALSE(t.indicator()->crumb(3)->isTouchEnabled());
  EXPECT_TRUE(t.indicator()->crumb(2)->isTouchEnabled());
  release(t.indicator()->crumb(3));  // nothing changes
  EXPECT_EQ(t.depth(), 3);
  EXPECT_EQ(host->sounds.size(), 2u);

  // Jumps up two levels at once. It plays one sound, not one for each level, which makes three in
  // total.
  release(t.indicator()->crumb(1));
  EXPECT_EQ(t.depth(), 1);
  EXPECT_FALSE(t.indicator()->crumb(1)->isTouchEnabled());
  EXPECT_EQ(t.targetId(), 4);
  EXPECT_EQ(t.indicator()->ids(), std::vector<int64_t>{4});
  EXPECT_EQ(t.guideIDs(), std::vector<int64_t>{4});
  EXPECT_EQ(host->sounds.size(), 3u);
  release(t.chart()->compareLayout());
  EXPECT_EQ(host->compares, (std::vector<std::pair<TouchEventType, int64_t>>{{TouchEventType::Began, 4},
                                                                              {TouchEventType::Ended, 4}}));
}

// Item 3 needs item 2, which is itself composed from item 1 and a scroll. Finishing the material
// goes back to item 3 without a finish report; only composing item 3 itself reports one.
TEST_F(ComposeTree, AMaterialStepsBackUpAndTheTopFinishesOnce) {
  bag({{1, 1}, {28001, 1}, {28002, 1}});
  Player->setCoin(100'000);
  EquipCompPanel& t = tree(3);
  t.tapMaterial(0);
  ASSERT_EQ(t.targetId(), 2);
  host->sounds.clear();
  ASSERT_TRUE(t.confirm());
  EXPECT_FALSE(t.confirm());  // one request at a time
  // Takes 1000 from the 100,000 coins. The answer also puts item 2 in the bag, which is why the
  // level above then reads "1/1" for it.
  composedAck(2, {{{"ID", 1}, {"Num", 0}}, {{"ID", 28001}, {"Num", 0}}}, 99'000);
  ASSERT_TRUE(untilPlayed([&] { return t.depth() == 1; }));
  EXPECT_EQ(t.targetId(), 3);
  EXPECT_EQ(t.countText(0), "1/1");
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(host->sounds, (std::vector<std::string>{"attr_equip_comp", "panel_2_open"}));

  ASSERT_TRUE(t.confirm());
  EXPECT_EQ(sent("msgid_P_COMPITEM_REQ").back()["DestID"], 3);
  composedAck(3, {{{"ID", 2}, {"Num", 0}}, {{"ID", 28002}, {"Num", 0}}}, 91'000);
  ASSERT_TRUE(untilPlayed([&] { return !finished.empty(); }));
  // Keeps messages and time running after the finish, so that a second report would have the
  // chance to arrive and be counted.
  for (int i = 0; i < 10; ++i) pump();
  runFor(1.0);
  EXPECT_EQ(finished, std::vector<int64_t>{3});
  EXPECT_EQ(t.depth(), 1);
  EXPECT_FALSE(t.comping());
}

// A scroll has a single material, its shard, and uses a different request from equipment. With 1
// of 3 shards confirm refuses; with 3 it sends.
TEST_F(ComposeTree, AScrollComesFromItsShardsWithoutTheComposeSound) {
  bag({{34001, 1}});
  Player->setCoin(1000);
  EquipCompPanel& t = tree(28001);
  ASSERT_EQ(t.materials().size(), 1u);
  EXPECT_EQ(t.countText(0), "1/3");
  // A shard cannot be walked into like an item with a recipe, so the tap asks the host for its
  // source and the tree stays where it is.
  t.tapMaterial(0);
  EXPECT_EQ(host->sources, std::vector<int64_t>{34001});
  EXPECT_FALSE(t.confirm());
  ASSERT_TRUE(t.hint());
  EXPECT_EQ(t.hint()->label().getString(), getLangTxt("需要收集这个材料"));
  BagM->setGoodsNumByID(34001, 3);
  // The bag was changed directly, so the tree is told to read its counts again before the next
  // confirm.
  t.refresh();
  host->sounds.clear();
  ASSERT_TRUE(t.confirm());
  // The request names the shard that is used up, not the scroll that comes out.
  EXPECT_EQ(sent("msgid_P_COMPCHIP_REQ"), (std::vector<json>{{{"ChipID", 34001}}}));
  replyAfter("msgid_P_COMPCHIP_REQ", 1, "msgid_P_COMPCHIP_ACK",
             {{"ErrCode", 0}, {"DestIf", {{"ID", 28001}, {"Num", 1}}}, {"LeftIf", {{"ID", 34001}, {"Num", 0}}},
              {"CurCoin", 500}});
  ASSERT_TRUE(untilPlayed([&] { return !finished.empty(); }));
  EXPECT_EQ(finished, std::vector<int64_t>{28001});
  EXPECT_TRUE(host->sounds.empty());
}

// Coins are plentiful here, so the refusal can only come from the missing shard row.
TEST_F(ComposeTree, AScrollWithoutAShardRowShowsItselfAndSendsNothing) {
  bag({});
  Player->setCoin(1'000'000);
  orv::test::LogCapture log;
  EquipCompPanel& t = tree(28999);
  EXPECT_TRUE(t.materials().empty());
  EXPECT_TRUE(t.level().scrollWithoutChip);
  EXPECT_FALSE(t.confirm());
  // The second try is there for the log: the count below must stay at one line however often
  // confirm is called.
  EXPECT_FALSE(t.confirm());
  int lines = 0;
  for (const auto& l : log.lines())
    if (l.find("no shard row") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  release(t.chart()->destUI());
  EXPECT_EQ(host->sources, std::vector<int64_t>{28999});
  EXPECT_TRUE(sent("msgid_P_COMPCHIP_REQ").empty());
  EXPECT_TRUE(sent("msgid_P_COMPITEM_REQ").empty());
}

// The strip reports a release on itself and one on the icon inside it alike, each exactly once, so
// two releases give two entries.
TEST_F(ComposeTree, TheComposeStripReportsItsItemOnceWhereverReleased) {
  std::vector<std::pair<int64_t, bool>> got;
  auto strip = CompEnterPanel::create(
      2, "text", [&](const EquipUIEvent& e) { got.emplace_back(e.ID, e.isClicked.value_or(false)); }, 368, 100);
  root->addChild(strip);
  release(strip.get());
  release(strip->icon());
  EXPECT_EQ(got, (std::vector<std::pair<int64_t, bool>>{{2, true}, {2, true}}));
  EXPECT_EQ(strip->getContentSize().width, 368);
  // Created without a size, the strip is 100 high, and it accepts a null callback.
  EXPECT_EQ(CompEnterPanel::create(2, "text", nullptr)->getContentSize().height, 100);
}

}  // namespace
}  // namespace orv::app::equip_page_test
