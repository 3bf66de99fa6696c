// The compose dialog over the bag screen against a loopback game server: the
// kinds of material and their buttons, the count checks, the press timings of
// the compose button on the virtual clock, running out while held, the
// English title, error replies and a material that composes into nothing.
#include <gtest/gtest.h>

#include "app/MenuM.h"
#include "app/bag/BagFixture.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/config/BuildConfig.h"
#include "app/props/compsubitemprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "app/uitab/bag/goodsCompose/compose.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/GemCompIcon.h"
#include "app/uitab/heroEquip/GemCompItem.h"
#include "app/uitab/heroEquip/GemCompPanelNew.h"
#include "app/uitab/vip/costNotEnough.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

#include "engine/ui/ImageView.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// The shipped recipes, with emblem 24002 going into a second product.
props::CompSubItemProp composeRecipes() {
  // The added row goes last, as product 24007 at a price of 100, made from two of 24002. The
  // shipped row for 24003 therefore still comes first, and 24002 becomes a material with two
  // products.
  Json doc = Json::parse(*orv::fs::readResource(props::tableFileName("compsubitemprop")));
  doc["rows"].push_back({24007, 100, {24002, 2}});
  auto loaded = props::CompSubItemProp::load(doc.dump(), "test compsubitemprop");
  // A row that fails to load is reported as a test failure, and the test goes on with the table
  // that was loaded.
  for (const auto& e : loaded.errors) ADD_FAILURE() << e.describe();
  return std::move(*loaded.table);
}

// Walks the tree depth first, the starting node included, and appends to what out already holds.
// The pointers own nothing, so they last only as long as the nodes stay in the tree.
template <class T>
void collectOf(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& c : n.getChildren()) collectOf(*c, out);
}

// Puts the recipe table with its extra row in force for the length of one test and connects to the
// loopback server.
class BagCompose : public BagFixture {
 public:
  BagCompose() : recipes_(composeRecipes()), standIn_(recipes_) {
    connect();
    // The fixture's player starts with 1000 coins, less than the 4000 that one compose of 24002
    // costs.
    Player->setCoin(100000);
  }

  // Needs open() first, since the dialog hangs on the layer of ui. A material the bag lacks gets a
  // fresh object instead of a bag record. The layer shares ownership with the caller, so the
  // dialog outlives the returned pointer.
  std::shared_ptr<compose> dialog(int id) {
    auto g = BagM->getObjById(id);
    if (!g) g = Bag::newObj(id);
    auto d = compose::create(g, ui);
    EXPECT_TRUE(d);
    if (d) ui->getLayer()->addChild(d, 20);
    return d;
  }
  // Reads the panels still on the layer, so toasts add up until they go. Two refusals close
  // together give two equal entries.
  std::vector<std::string> toasts() {
    std::vector<InfoPanel*> panels;
    collectOf(*ui->getLayer(), panels);
    std::vector<std::string> out;
    for (auto* p : panels) out.push_back(p->label().getString());
    return out;
  }
  // Pumps first so that requests just written reach the peer before they are counted. The count
  // runs from the last peer.clearFrames().
  size_t sent(const char* name) {
    pump();
    return peer.framesNamed(name).size();
  }
  // Moves the virtual clock on, letting replies in on the way.
  void advance(double seconds) {
    // A step of 1/32 s is exact in binary, so t gathers no rounding error. A time between two
    // steps is rounded up: 0.3 s runs ten frames, 0.3125 s in all.
    const double dt = 1.0 / 32.0;
    for (double t = 0; t + 1e-9 < seconds; t += dt) {
      frame(dt);
      pump();
    }
  }
  // Scripts the reply to a compose of 24002, so it has to be called before the press. The numbers
  // are totals, not changes: after the reply the bag holds left emblems and one 24003, and the
  // player 90000 coins.
  void answerEmblem(int64_t left) {
    peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK",
                Json{{"ErrCode", 0},
                     {"DestIf", {{"ID", 24003}, {"Num", 1}}},
                     {"LeftLst", {{{"ID", 24002}, {"Num", left}}}},
                     {"CurCoin", 90000}}
                    .dump());
  }
  // The toast pads its text with a space on both sides, and the comparisons need the exact string.
  static std::string lack() { return " " + getLangTxt("材料不足") + " "; }

 private:
  props::CompSubItemProp recipes_;
  props::ScopedTableStandIn<props::CompSubItemProp> standIn_;
};

// Each case opens its own screen. The number label shows held over needed without capping, so 12
// held with 3 needed reads "12/3".
TEST_F(BagCompose, EachKindFindsItsTargetNeedAndCostAndOnlyShardsLackTheOneKeyButton) {
  struct Case {
    int material;
    int64_t held;
    int target, need, cost;
    bool oneKey;
    const char* label;
  };
  // 24002 could also go into 24007 for 100 coins and two pieces. Expecting 24003, 3 and 4000 shows
  // that the first matching row wins.
  for (const Case& c : {Case{24002, 2, 24003, 3, 4000, true, "2/3"},  // the first of its two products
                        Case{26001, 12, 26002, 3, 300, true, "12/3"},
                        Case{38001, 2, 38002, 3, 10000, true, "2/3"},
                        Case{34001, 1, 28001, 3, 500, false, "1/3"}}) {  // the shard row's NeedChipNum
    fill({{c.material, c.held}});
    open();
    auto d = dialog(c.material);
    // Stops the test here when there is no target, because the next lines dereference it.
    ASSERT_TRUE(d->target()) << c.material;
    EXPECT_EQ(d->target()->getTagerID(), c.target) << c.material;
    EXPECT_EQ(d->needNum(), c.need) << c.material;
    EXPECT_EQ(d->comCost(), c.cost) << c.material;
    EXPECT_EQ(d->costLabel()->getString(), std::to_string(c.cost)) << c.material;
    EXPECT_EQ(d->objIcon()->numLabel()->getString(), c.label) << c.material;
    EXPECT_EQ(d->oneKeyBtn() != nullptr, c.oneKey) << c.material;
    ASSERT_TRUE(d->comBtn());
    // With a one-key button beside it the compose button sits at two thirds of the width. Alone,
    // as for the shard 34001, it sits in the middle.
    EXPECT_EQ(d->comBtn()->getPositionX(), c.oneKey ? compose::kWidth * 2 / 3 : compose::kWidth / 2) << c.material;
    close();
  }
}

// The cases lie on both sides of each limit. For 24002 the need is 3 and the price 4000, so 3 held
// with 4000 coins sends, while 2 held or 3999 coins does not.
TEST_F(BagCompose, TheExactCountComposesOneFewerToastsAndShortCoinsOpenTheCoinDialog) {
  struct Case {
    int material;
    int64_t held, coin;
    bool oneKey;
    const char* request;
    Json body;  // empty: nothing is sent
  };
  for (const Case& c : {Case{24002, 3, 4000, false, "msgid_P_COMPITEM_REQ",
                             Json{{"DestID", 24003}, {"DressPos", 0}, {"HeroID", 0}, {"IsOneKey", 0}}},
                        Case{24002, 3, 4000, true, "msgid_P_COMPITEM_REQ",
                             Json{{"DestID", 24003}, {"DressPos", 0}, {"HeroID", 0}, {"IsOneKey", 1}}},
                        Case{24002, 2, 4000, false, "msgid_P_COMPITEM_REQ", Json()},
                        Case{24002, 3, 3999, false, "msgid_P_COMPITEM_REQ", Json()},
                        Case{34001, 3, 1000, false, "msgid_P_COMPCHIP_REQ", Json{{"ChipID", 34001}, {"IsOneKey", 0}}},
                        Case{34001, 2, 1000, false, "msgid_P_COMPCHIP_REQ", Json()}}) {
    fill({{c.material, c.held}});
    Player->setCoin(c.coin);
    peer.clearFrames();
    // The request is left without a reply, so the state of the button while it waits can be
    // checked below.
    peer.drop(c.request);
    open();
    auto d = dialog(c.material);
    if (c.oneKey) {
      d->oneKeyPressed();
    } else {
      // No frame runs between the two calls, so this counts as a short press and composes once on
      // the lift.
      d->comBegan();
      d->comEnded();
    }
    // Tells the two refusals apart. Too few pieces give the toast and the warning effect, while
    // enough pieces with too few coins give the coin dialog and no toast.
    const bool enough = c.held >= d->needNum();
    std::vector<costNotEnough*> coinDialogs;
    collectOf(*ui->getLayer(), coinDialogs);
    // A default Json is null, which marks the cases that must be refused.
    if (c.body.is_null()) {
      EXPECT_EQ(sent(c.request), 0u) << c.material << " " << c.held;
      EXPECT_TRUE(d->comBtn()->isTouchEnabled());  // a refused check gives the button back
      EXPECT_EQ(toasts(), enough ? std::vector<std::string>{} : std::vector<std::string>{lack()});
      EXPECT_EQ(coinDialogs.size(), enough ? 1u : 0u);
      // Runs two frames, 0.0625 s.
      advance(0.05);  // the effect loads a few hundredths later and plays then
      EXPECT_EQ(d->objIcon()->warnEff()->isVisible(), !enough);
    } else {
      ASSERT_TRUE(until([&] { return peer.framesNamed(c.request).size() == 1; })) << c.material;
      // Parsed before the comparison, so the order of the keys in the frame does not matter.
      EXPECT_EQ(Json::parse(peer.framesNamed(c.request)[0].body), c.body);
      EXPECT_TRUE(toasts().empty());
      EXPECT_EQ(d->comBtn()->isTouchEnabled(), c.oneKey);  // a short press waits for the reply
    }
    close();
  }
}

// The repeat composes 2.5 s into the press and then every 1.5 s. A hold of 2.4 s ends before the
// first tick, 3.0 s has passed one, and 5.0 s has passed those at 2.5 and 4.0 s. Once the repeat
// is armed, the lift itself composes nothing, which is why 1.2 s gives 0.
TEST_F(BagCompose, APressComposesOnceShortNotAtAllJustArmedThenOnceEveryOneAndAHalfSeconds) {
  struct Case {
    double held;
    size_t composes;
  };
  for (const Case& c : {Case{0.3, 1}, Case{1.2, 0}, Case{2.4, 0}, Case{3.0, 1}, Case{5.0, 2}}) {
    // Bag and coins are set again for each case, because the replies overwrite both.
    fill({{24002, 50}});
    Player->setCoin(100000);
    peer.clearFrames();
    // Two composes in one hold get the same reply, so the bag stays at 45 after both and never
    // runs short.
    answerEmblem(45);
    open();
    auto d = dialog(24002);
    d->comBegan();
    advance(c.held);
    d->comEnded();
    EXPECT_FALSE(d->isSchedule());
    advance(0.5);
    EXPECT_EQ(sent("msgid_P_COMPITEM_REQ"), c.composes) << c.held;
    // Together with the 0.5 s above this is longer than the 1.5 s period, so a repeat still
    // running would have sent another request.
    advance(2.0);  // the lift stopped the repeat
    EXPECT_EQ(sent("msgid_P_COMPITEM_REQ"), c.composes) << c.held;
    EXPECT_TRUE(d->comBtn()->isTouchEnabled());
    close();
  }
}

// Four emblems allow one compose of three. The tick at 2.5 s uses them, the reply leaves one, and
// the tick at 4.0 s finds too few.
TEST_F(BagCompose, RunningOutWhileHeldToastsStopsTheRepeatAndTheLiftToastsAgain) {
  fill({{24002, 4}});
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK",
              Json{{"ErrCode", 0}, {"DestIf", {{"ID", 24003}, {"Num", 1}}}, {"LeftLst", {{{"ID", 24002}, {"Num", 1}}}},
                   {"CurCoin", 80000}}
                  .dump());
  record({BAG_COM_GOODS, SOUND_EFF});
  open();
  auto d = dialog(24002);
  d->comBegan();
  advance(2.6);
  ASSERT_TRUE(until([&] { return BagM->getNumById(24002) == 1; }));
  EXPECT_EQ(BagM->getNumById(24003), 1);
  EXPECT_EQ(Player->getCoin(), 80000);
  EXPECT_EQ(d->objIcon()->numLabel()->getString(), "1/3");
  // The reply that leaves too few does not end the repeat. The next tick does, when its check
  // fails.
  EXPECT_TRUE(d->isSchedule());
  advance(1.5);  // the tick at 4.0 s finds one emblem
  EXPECT_FALSE(d->isSchedule());
  EXPECT_EQ(toasts(), std::vector<std::string>{lack()});
  advance(0.5);
  // The failed tick has already ended the repeat, so this lift takes the short-press path, tries
  // once more and is refused again. That makes two toasts but still one request.
  d->comEnded();  // counts as a short press now
  EXPECT_EQ(toasts(), std::vector<std::string>(2, lack()));
  EXPECT_EQ(sent("msgid_P_COMPITEM_REQ"), 1u);
  bool composed = false, sound = false;
  for (auto& p : posted) {
    // The dialog names the material, 24002, in this event. The gem line in a later test names the
    // product, 10002, so a listener cannot read obj the same way for both.
    if (p.name == BAG_COM_GOODS) composed = p.payload["obj"] == 24002;
    if (p.name == SOUND_EFF && p.payload["eff"] == 2) sound = true;
  }
  EXPECT_TRUE(composed);
  EXPECT_TRUE(sound);
}

// Both rounds add a dialog to the same open screen. The title carries the target's name in either
// language, and only the label under the target's icon is empty in "en".
TEST_F(BagCompose, AnEnglishBuildLeavesTheTargetUnnamedAndTitlesTheDialogWithItsName) {
  fill({{24002, 5}});
  open();
  for (const char* lang : {"cn", "en"}) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = lang;
    // Must be in force before the dialog is built. It is declared ahead of d, so the dialog
    // pointer is released before the old configuration returns.
    ScopedBuildConfig use(c);
    auto d = dialog(24002);
    const std::string name = d->target()->getTagerName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(d->title()->getString(), name) << lang;
    // The title stands on its plate's middle, and the material's "+" on its mask's.
    const engine::Vec2 title = orv::test::boxCentre(orv::test::worldBox(*d->title()));
    int plates = 0;
    for (const auto& child : d->title()->getParent()->getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      // The plate is found among the title's siblings by its texture name, since other children
      // share the same parent.
      if (!pic || pic->getTexture().name.find("name_bg.png") == std::string::npos) continue;
      ++plates;
      EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*pic)).x, title.x, 0.5f) << lang;
      EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*pic)).y, title.y, 0.5f) << lang;
    }
    // Without exactly one match the two position checks in the loop could pass without having run.
    EXPECT_EQ(plates, 1) << lang;
    ASSERT_TRUE(d->objIcon() && d->objIcon()->maskLayer() && !d->objIcon()->maskLayer()->getChildren().empty());
    const engine::Node& mask = *d->objIcon()->maskLayer();
    const engine::Vec2 plus = orv::test::boxCentre(orv::test::worldBox(*mask.getChildren().front()));
    EXPECT_NEAR(plus.x, orv::test::boxCentre(orv::test::worldBox(mask)).x, 0.5f) << lang;
    EXPECT_NEAR(plus.y, orv::test::boxCentre(orv::test::worldBox(mask)).y, 0.5f) << lang;
    EXPECT_EQ(d->tagerIcon()->nameLabel()->getString(), std::string(lang) == "en" ? "" : name) << lang;
  }
}

// First an error reply, then a reply that is still due when the dialog closes. The reply's totals
// must reach the bag and the player without the dialog.
TEST_F(BagCompose, AnErrorReplyGivesTheButtonBackAndAReplyAfterTheDialogWentStillWritesTheBag) {
  fill({{24002, 3}});
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK", R"({"ErrCode": 65})");
  open();
  auto d = dialog(24002);
  d->comBegan();
  d->comEnded();
  // From the lift until the reply the button takes no touch and stays highlighted. The error code
  // goes to the prompts and undoes both.
  EXPECT_FALSE(d->comBtn()->isTouchEnabled());
  EXPECT_TRUE(d->comBtn()->isHighlighted());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, std::vector<int>{65});
  EXPECT_TRUE(d->comBtn()->isTouchEnabled());
  EXPECT_FALSE(d->comBtn()->isHighlighted());
  EXPECT_EQ(BagM->getNumById(24002), 3);

  answerEmblem(0);
  // Lets the end of the test see whether anything, such as the pending request, still keeps the
  // dialog alive.
  std::weak_ptr<compose> weak = d;
  d->comBegan();
  d->comEnded();
  d->closeUI(true);
  // The test's own pointer has to go, or the dialog would live on after leaving the layer.
  d.reset();
  advance(0.5);  // the close shrink ends and the dialog goes
  ASSERT_TRUE(until([&] { return BagM->getNumById(24003) == 1; }));
  EXPECT_EQ(BagM->getNumById(24002), 0);
  EXPECT_EQ(Player->getCoin(), 90000);
  EXPECT_TRUE(weak.expired());
}

TEST_F(BagCompose, AGemRowsCoinStandsBesideItsPriceAndOffTheAttributeInBothLanguages) {
  // The checks compare the boxes of texts, so the service that measures them is set before a row
  // is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  fill({{10001, 7}});
  orv::test::inEachLanguage([&] {
    // Built inside the callback, so its texts come out in the language of that round. The row
    // hangs on no scene, and the boxes compare because all of them belong to the same row.
    auto row = GemCompItem::create(10001, {});
    ASSERT_TRUE(row && row->costCoin());
    // An empty attribute text would leave the overlap check with nothing to test.
    ASSERT_FALSE(row->attrLab()->getString().empty());
    const engine::Rect coin = orv::test::worldBox(*row->costCoin());
    EXPECT_FALSE(orv::test::boxesOverlap(coin, orv::test::worldBox(*row->attrLab()))) << row->attrLab()->getString();
    EXPECT_FALSE(orv::test::boxesOverlap(coin, orv::test::worldBox(*row->costLab())));
    EXPECT_LE(coin.maxX(), orv::test::worldBox(*row->costLab()).minX());
  });
}

// A gem gets a list of steps in place of the dialog's own buttons and icons. Each row sends its
// own request, and a reply refreshes the labels of the neighbouring rows too.
TEST_F(BagCompose, AGemFramesItsComposeLineWhichComposesByItself) {
  fill({{10001, 7}, {10002, 1}});
  record({BAG_COM_GOODS, SOUND_EFF});
  open();
  auto d = dialog(10001);
  // Only the line: no compose button, no cost, no icons of the dialog.
  EXPECT_FALSE(d->comBtn());
  EXPECT_FALSE(d->oneKeyBtn());
  EXPECT_FALSE(d->costLabel());
  EXPECT_FALSE(d->objIcon());
  EXPECT_FALSE(d->tagerIcon());
  GemCompPanelNew* line = d->gemList();
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->frameBg()->isVisible());
  advance(0.6);  // the rows are made one per 0.01 s
  ASSERT_TRUE(line->initFlag());
  ASSERT_EQ(line->itemLst().size(), 8u);  // the steps into 10009 .. 10002, top first
  GemCompItem& first = *line->itemLst().back();
  // Eight rows run from 10008 at index 0 down to 10001 at index 7, so index 6 is the step from
  // 10002 into 10003.
  GemCompItem& second = *line->itemLst()[6];
  EXPECT_EQ(line->itemLst().front()->getID(), 10008);
  EXPECT_EQ(first.getID(), 10001);
  EXPECT_EQ(first.getDestID(), 10002);
  EXPECT_EQ(first.numLab()->getString(), "7/3");
  EXPECT_EQ(second.numLab()->getString(), "1/3");

  // The product's icon has nothing to do on a tap and takes no touch; the material's does.
  EXPECT_FALSE(first.icon1()->icon()->isTouchEnabled());
  EXPECT_TRUE(first.icon2()->icon()->isTouchEnabled());

  // Too few for the second step: its buttons take no touch; nothing sent.
  EXPECT_FALSE(second.comBtn()->isTouchEnabled());
  EXPECT_FALSE(second.doCompose());
  EXPECT_EQ(sent("msgid_P_COMPITEM_REQ"), 0u);
  // The reply leaves 4 of 10001 and brings 10002 to 2, the result of one step, though 7 pieces
  // would cover two. The labels "4/3" and "2/3" below follow the reply and no local sum.
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK",
              Json{{"ErrCode", 0}, {"DestIf", {{"ID", 10002}, {"Num", 2}}}, {"LeftLst", {{{"ID", 10001}, {"Num", 4}}}},
                   {"CurCoin", 99500}}
                  .dump());
  // Drops the events from opening the dialog, so the exact list after the compose can be compared.
  posted.clear();
  ASSERT_TRUE(first.onkeyCompose());
  ASSERT_TRUE(until([&] { return BagM->getNumById(10002) == 2; }));
  // Index 0 is this request, because the refused second row was just shown to have sent none.
  EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_COMPITEM_REQ")[0].body)["IsOneKey"], 1);
  EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_COMPITEM_REQ")[0].body)["DestID"], 10002);
  EXPECT_EQ(BagM->getNumById(10001), 4);
  EXPECT_EQ(Player->getCoin(), 99500);
  EXPECT_EQ(first.numLab()->getString(), "4/3");
  EXPECT_EQ(second.numLab()->getString(), "2/3");
  ASSERT_EQ(postedNames(), (std::vector<std::string>{std::string(BAG_COM_GOODS), std::string(SOUND_EFF)}));
  EXPECT_EQ(posted[0].payload["obj"], 10002);
  EXPECT_EQ(posted[1].payload, (Json{{"eff", 2}, {"name", "bag"}}));

  // Coins short: the coin dialog and nothing sent.
  Player->setCoin(10);
  peer.clearFrames();
  // Four pieces still cover the need of three, so only the coins can refuse this.
  EXPECT_FALSE(first.doCompose());
  EXPECT_EQ(sent("msgid_P_COMPITEM_REQ"), 0u);
  std::vector<costNotEnough*> coinDialogs;
  collectOf(*ui->getLayer(), coinDialogs);
  ASSERT_EQ(coinDialogs.size(), 1u);
  EXPECT_EQ(coinDialogs[0]->kind(), costNotEnough::kCoins);
}

// Without a target the dialog builds just the material's icon, and the compose handler has to
// refuse by itself instead of reading a target.
TEST_F(BagCompose, AMaterialThatMakesNothingShowsOnlyItselfAndLogs) {
  for (int id : {24005}) {  // no recipe uses it
    fill({{id, 9}});
    open();
    // Set up before the dialog is made, so messages logged while it is built are caught as well.
    orv::test::LogCapture log;
    auto d = dialog(id);
    EXPECT_FALSE(d->target());
    EXPECT_FALSE(d->comBtn());
    EXPECT_FALSE(d->oneKeyBtn());
    EXPECT_FALSE(d->tagerIcon());
    ASSERT_TRUE(d->objIcon());
    EXPECT_EQ(d->objIcon()->id(), id);
    EXPECT_FALSE(d->_surBtnHandle(false));
    EXPECT_TRUE(log.contains("composes into nothing"));
    close();
  }
}

// The router takes the id as the first argument and only makes the popup, which the caller adds to
// the layer. An argument that is no number gives a null pointer.
TEST_F(BagCompose, TheRouterOpensTheDialogForTheBagsPanelAndTappingTheMaterialPlaysTheSelectSound) {
  fill({{24002, 5}});
  record({SOUND_EFF});
  open();
  auto node = MenuM->makePopup(menu_entry::GoodsCompose, ui.get(), Json::array({24002}));
  auto* d = dynamic_cast<compose*>(node.get());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->target()->getTagerID(), 24003);
  EXPECT_FALSE(MenuM->makePopup(menu_entry::GoodsCompose, ui.get(), Json::array({"x"})));
  ui->getLayer()->addChild(node, 20);
  advance(0.4);
  // Cleared after the opening has run, so the first event left is the one from the tap. Its effect
  // number is 1, while a finished compose posts 2.
  posted.clear();
  tapNode(*d->objIcon()->icon());
  advance(0.2);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.front().payload["eff"], 1);
}

}  // namespace
}  // namespace orv::app::models_test
