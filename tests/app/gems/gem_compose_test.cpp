// The gem compose panels against a loopback game server: a gem line's rows,
// their order and scroll place, their counts and buttons, the reply of a
// row's request (which reaches that row whoever registered the id before),
// the one compose step with a fitted gem making the third, the coin test
// that comes first, the busy state of the compose effect, bad tables and
// replies, and a picture of a line scrolled to 60 %.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/bag/BagFixture.h"
#include "app/common/MyArm.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/gems/GemShotFixture.h"
#include "app/network/MsgID.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "app/props/gemprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/EquipCompChart.h"
#include "app/uitab/heroEquip/GemCompIcon.h"
#include "app/uitab/heroEquip/GemCompItem.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/heroEquip/GemCompPanelNew.h"
#include "app/uitab/vip/costNotEnough.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app::gem_compose_test {
namespace {

using Json = nlohmann::json;
using models_test::BagFixture;

// Counts n itself and its whole subtree, taking classes derived from T as well. Visibility is not
// looked at, so a hidden node still counts; only leaving the tree lowers the number.
template <class T>
size_t countOf(const engine::Node& n) {
  size_t k = dynamic_cast<const T*>(&n) ? 1 : 0;
  for (const auto& c : n.getChildren()) k += countOf<T>(*c);
  return k;
}

// Rows of line 1000 (attribute 12), top first: 10008 .. 10001.
size_t rowOf(int64_t gem) { return static_cast<size_t>(8 - gem % 10); }

// num, left and coin are totals after the compose, not differences: the client is expected to hold
// exactly these numbers once the reply is applied. Nothing here checks them against a recipe, so
// each test has to pass figures that make sense.
Json reply(int64_t dest, int64_t num, int64_t material, int64_t left, int64_t coin) {
  return Json{{"ErrCode", 0},
              {"DestIf", {{"ID", dest}, {"Num", num}}},
              {"LeftLst", {{{"ID", material}, {"Num", left}}}},
              {"CurCoin", coin}};
}

class GemCompose : public BagFixture {
 protected:
  // The large coin balance keeps the coin test, which runs before the gem tests, from deciding a
  // case by accident. A test about short coin lowers it itself.
  GemCompose() {
    connect();
    Player->setCoin(10000000);
  }
  // Steps in frames of 1/64 s, which a double holds exactly, so t gathers no rounding error. The
  // time is rounded up to whole frames: 0.25 gives exactly 16, while 0.3 gives 20, or 0.3125 s.
  // Pumping after every frame lets network replies arrive in the middle of the wait.
  void advance(double seconds) {
    const double dt = 1.0 / 64.0;
    for (double t = 0; t + 1e-9 < seconds; t += dt) {
      frame(dt);
      pump();
    }
  }
  // Returns a line that has finished building: eight rows at one per 0.01 s need about 0.08 s, and
  // the wait is 0.3 s. Tests that look at the unfinished state have to create the panel
  // themselves.
  std::shared_ptr<GemCompPanelNew> line(int64_t gem) {
    auto p = GemCompPanelNew::create(ui);
    ui->getLayer()->addChild(p, 5);
    p->setData(gem);
    advance(0.3);
    return p;
  }
  // The number is a running total, since these tests never close a dialog; a second refusal shows
  // as 2, not 1.
  size_t coinDialogs() { return countOf<costNotEnough>(*ui->getLayer()); }
  // Adds up both icons of a row: icon1 is the product's, icon2 the material's.
  static size_t effects(const GemCompItem& row) { return countOf<MyArm>(*row.icon1()) + countOf<MyArm>(*row.icon2()); }
};

TEST_F(GemCompose, ALineListsItsEightStepsTopFirstAndScrollsToTheGemsPlace) {
  fill({});
  open();
  struct Case {
    int64_t gem;
    float place;
  };
  // Among these gems the place falls into three groups by last digit: 1 and 2 go to the bottom, 3
  // and 5 to 60 %, 6 and above to the top. 10009 has no row of its own, being only the product of
  // the top row, yet it must still open the line.
  for (const Case& c : {Case{10003, 60}, Case{10005, 60}, Case{10007, 0}, Case{10009, 0}, Case{10006, 0},
                        Case{10001, 99.5f}, Case{10002, 99.5f}}) {
    // Built by hand because line() waits long enough to miss the hidden stage checked below.
    auto p = GemCompPanelNew::create(ui);
    ui->getLayer()->addChild(p, 5);
    p->setData(c.gem);
    // Rounded up to four frames this is 0.0625 s, still short of the 0.08 s that eight rows take.
    // A longer wait or a faster row rate would make the checks on the hidden rows fail.
    advance(0.05);  // rows come one per 0.01 s, hidden until the last
    EXPECT_FALSE(p->initFlag()) << c.gem;
    for (const auto& row : p->itemLst()) EXPECT_FALSE(row->isVisible()) << c.gem;
    advance(0.3);
    ASSERT_TRUE(p->initFlag()) << c.gem;
    ASSERT_EQ(p->itemLst().size(), 8u) << c.gem;
    for (size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(p->itemLst()[i]->getID(), 10008 - static_cast<int64_t>(i)) << c.gem;
      EXPECT_EQ(p->itemLst()[i]->getDestID(), 10009 - static_cast<int64_t>(i)) << c.gem;
      EXPECT_TRUE(p->itemLst()[i]->isVisible()) << c.gem;
    }
    EXPECT_NEAR(p->scrolledPercent(), c.place, 0.5) << c.gem;
    p->removeFromParent();
  }
  // The pair is the line's top row followed by its bottom row, so any gem of the line leads to the
  // same range.
  EXPECT_EQ(GemCompPanelNew::getGemID(10013), (std::pair<int64_t, int64_t>{10018, 10011}));
}

TEST_F(GemCompose, TheSameAttributeOnlyScrollsAndAnotherLineRepointsTheRowsWithoutEffects) {
  fill({{10013, 4}});
  open();
  auto p = line(10003);
  // The copy holds shared pointers, so comparing it with itemLst() compares row identity: a
  // rebuilt row would differ even if it showed the same gem.
  const std::vector<std::shared_ptr<GemCompItem>> rows = p->itemLst();
  p->setData(10008);  // same attribute: the rows stay, the list goes to the top
  EXPECT_EQ(p->itemLst(), rows);
  EXPECT_NEAR(p->scrolledPercent(), 0, 0.5);
  EXPECT_EQ(p->addAttrID(), 12);

  p->setData(10011);  // another line: the same rows, pointed at 10018 .. 10011
  EXPECT_EQ(p->itemLst(), rows);
  EXPECT_EQ(p->addAttrID(), 13);
  EXPECT_NEAR(p->scrolledPercent(), 99.5, 0.5);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(rows[i]->getID(), 10018 - static_cast<int64_t>(i));
  // rowOf looks at the last digit alone, so it serves this line too: 10013 gives 8 - 3 = 5, and
  // row 5 is 10018 - 5.
  EXPECT_EQ(rows[rowOf(10013)]->numLab()->getString(), "4/3");
  // Longer than the 0.3 s by which a product's effect trails, so an effect started late would be
  // seen as well.
  advance(0.5);
  for (const auto& row : rows) EXPECT_EQ(effects(*row), 0u);
}

TEST_F(GemCompose, ARowShortOfThreeIsRedMaskedAndUntouchable) {
  fill({{10003, 2}, {10001, 3}});
  open();
  auto p = line(10003);
  struct Case {
    int64_t gem;
    const char* count;
    bool live;
  };
  // The three cases are some but too few, none at all, and exactly enough; three held is already
  // live.
  for (const Case& c : {Case{10003, "2/3", false}, Case{10004, "0/3", false}, Case{10001, "3/3", true}}) {
    GemCompItem& row = *p->itemLst()[rowOf(c.gem)];
    EXPECT_EQ(row.numLab()->getString(), c.count) << c.gem;
    const engine::Color4B colour = row.numLab()->getTextColor();
    EXPECT_EQ(colour.r, c.live ? GemCompItem::kEnough.r : GemCompItem::kShort.r) << c.gem;
    EXPECT_EQ(colour.g, c.live ? GemCompItem::kEnough.g : GemCompItem::kShort.g) << c.gem;
    EXPECT_EQ(row.comBtn()->isTouchEnabled(), c.live) << c.gem;
    EXPECT_EQ(row.onKeyComBtn()->isTouchEnabled(), c.live) << c.gem;
    ASSERT_TRUE(row.icon2()->maskLayer()) << c.gem;
    EXPECT_EQ(row.icon2()->maskLayer()->isVisible(), !c.live) << c.gem;
  }
  // A tap on the grey button sends nothing.
  tapNode(*p->itemLst()[rowOf(10003)]->comBtn());
  EXPECT_EQ(bodies("msgid_P_COMPITEM_REQ").size(), 0u);
}

// The reply travels from the asking row into the bag and the coin, then out to the whole line as
// new counts, while effects stay with the row that asked.
TEST_F(GemCompose, AReplyReachesTheRowThatAskedAndOnlyTheMadeRowPlays) {
  fill({{10003, 7}, {10004, 1}});
  open();
  // Recording begins before the line is built, so a stray event from building it would also break
  // the exact list compared below.
  record({BAG_COM_GOODS, SOUND_EFF});
  auto p = line(10003);
  // Someone on the same screen registered the reply's id before: the row's
  // own registration, just before it sends, takes the reply.
  bool stolen = false;
  NetworkM->registerMsg(
      MsgID::msgid_P_COMPITEM_ACK, [&](int32_t, uint32_t, int32_t, MsgData&) { stolen = true; }, ui.get());
  // Seven of 10003 allow two composes in one go: six are used and one is left, and 10004 rises
  // from 1 to 3. The answer is set up before the request goes out so that the server has it ready.
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK", reply(10004, 3, 10003, 1, 9000000).dump());
  GemCompItem& made = *p->itemLst()[rowOf(10003)];
  ASSERT_TRUE(made.onkeyCompose());
  ASSERT_TRUE(until([&] { return BagM->getNumById(10004) == 3; }));
  EXPECT_FALSE(stolen);
  const auto sent = bodies("msgid_P_COMPITEM_REQ");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["DestID"], 10004);
  EXPECT_EQ(sent[0]["IsOneKey"], 1);
  EXPECT_EQ(Player->getCoin(), 9000000);
  // Every row read the bag again: the made row's material, the next row up.
  EXPECT_EQ(made.numLab()->getString(), "1/3");
  EXPECT_EQ(p->itemLst()[rowOf(10004)]->numLab()->getString(), "3/3");
  EXPECT_TRUE(p->itemLst()[rowOf(10004)]->comBtn()->isTouchEnabled());
  // The material's effect at once, the product's 0.3 s later; no other row.
  EXPECT_EQ(countOf<MyArm>(*made.icon2()), 1u);
  EXPECT_EQ(countOf<MyArm>(*made.icon1()), 0u);
  // Sixteen frames, exactly 0.25 s, stay under the delay of 0.3 s; the next wait adds seven
  // frames, about 0.11 s, and passes it.
  advance(0.25);
  EXPECT_EQ(countOf<MyArm>(*made.icon1()), 0u);
  advance(0.1);
  EXPECT_EQ(countOf<MyArm>(*made.icon1()), 1u);
  for (const auto& row : p->itemLst())
    if (row.get() != &made) {
      EXPECT_EQ(effects(*row), 0u) << row->getID();
    }
  // The order counts: the bag event comes before the sound.
  ASSERT_EQ(postedNames(), (std::vector<std::string>{std::string(BAG_COM_GOODS), std::string(SOUND_EFF)}));
  EXPECT_EQ(posted[0].payload["obj"], 10004);
  EXPECT_EQ(posted[1].payload, (Json{{"eff", 2}, {"name", "bag"}}));

  // "合 成" asks for one.
  peer.clearFrames();
  // This half builds on the first: the row of 10004 can compose only because the earlier reply
  // brought it to three. Clearing the frames makes entry 0 of the bodies below the new request.
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK", reply(10005, 1, 10004, 0, 8000000).dump());
  ASSERT_TRUE(p->itemLst()[rowOf(10004)]->doCompose());
  ASSERT_TRUE(until([&] { return BagM->getNumById(10005) == 1; }));
  EXPECT_EQ(bodies("msgid_P_COMPITEM_REQ")[0]["IsOneKey"], 0);
}

TEST_F(GemCompose, AReplyWithoutItsProductAppliesWhatItCarriesAndPlaysNothing) {
  fill({{10001, 6}});
  open();
  record({BAG_COM_GOODS, SOUND_EFF});
  auto p = line(10001);
  orv::test::LogCapture log;
  // The bare 7 in LeftLst is not an object and must be skipped without losing the valid entry
  // after it. DestIf is absent, so there is no product to announce or to play an effect for.
  peer.answer("msgid_P_COMPITEM_REQ", "msgid_P_COMPITEM_ACK",
              Json{{"ErrCode", 0}, {"LeftLst", {7, {{"ID", 10001}, {"Num", 3}}}}, {"CurCoin", 4321}}.dump());
  ASSERT_TRUE(p->itemLst()[rowOf(10001)]->doCompose());
  ASSERT_TRUE(until([&] { return BagM->getNumById(10001) == 3; }));
  EXPECT_EQ(Player->getCoin(), 4321);
  EXPECT_EQ(p->itemLst()[rowOf(10001)]->numLab()->getString(), "3/3");
  advance(0.5);
  for (const auto& row : p->itemLst()) EXPECT_EQ(effects(*row), 0u);
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(log.contains("no 10002"));
}

TEST_F(GemCompose, ShortCoinOpensTheCoinDialogBeforeAnyGemTestInBothPanels) {
  fill({{10001, 5}});
  open();
  // With five gems held, the coin is the only thing missing, by one.
  Player->setCoin(499);  // one compose into 10002 costs 500
  auto p = line(10001);
  GemCompItem& row = *p->itemLst()[rowOf(10001)];
  EXPECT_FALSE(row.onkeyCompose());
  EXPECT_FALSE(row.doCompose());
  EXPECT_EQ(coinDialogs(), 2u);
  EXPECT_EQ(bodies("msgid_P_COMPITEM_REQ").size(), 0u);

  // The step panel, with gems short as well: still the coin dialog, no bubble.
  struct Host : EquipCultivateOwner {
    std::weak_ptr<UIControl> uiC;
    std::weak_ptr<UIControl> ownerUiC() const override { return uiC; }
    void playSound(const std::string&) override {}
    void showGoodSource(int64_t) override {}
    void showLackCoin(const std::string&) override {}
  };
  auto host = std::make_shared<Host>();
  host->uiC = ui;
  int asked = 0;
  // Counts compose requests that get past the panel's own tests; it has to stay at 0.
  auto step = GemCompPanel::create(host, [&](bool, int64_t, int64_t, bool) { ++asked; });
  ui->getLayer()->addChild(step, 5);
  BagM->setGoodsNumByID(10002, 1);
  // The step panel is pointed at the product, while a row is known by its material. 10003 is made
  // from 10002, of which one is held, so coin and gems are both short and the order of the tests
  // shows.
  step->reset(10003);
  EXPECT_FALSE(step->press(false));
  EXPECT_EQ(coinDialogs(), 3u);
  EXPECT_FALSE(step->lackSiteInfo() && step->lackSiteInfo()->isVisible());
  EXPECT_EQ(asked, 0);
}

class GemCompStep : public GemCompose {
 protected:
  // fitted stands for the gem in the selected hole, which the panel asks for through gemPosID;
  // nullopt means there is none.
  struct Host : EquipCultivateOwner {
    std::weak_ptr<UIControl> uiC;
    std::optional<int64_t> fitted;
    std::vector<int64_t> sources;
    std::weak_ptr<UIControl> ownerUiC() const override { return uiC; }
    void playSound(const std::string&) override {}
    void showGoodSource(int64_t id) override { sources.push_back(id); }
    void showLackCoin(const std::string&) override {}
    std::optional<int64_t> gemPosID() const override { return fitted; }
  };
  // Keeps what the panel handed to its compose callback; the callback's third argument is dropped.
  struct Call {
    bool useInlayGem;
    int64_t dest;
    bool oneKey;
  };
  // The fixture keeps the host, so it lives until the next call replaces it. The fitted gem is set
  // before the panel exists, so the panel never sees the host without it.
  std::shared_ptr<GemCompPanel> panel(std::optional<int64_t> fitted, bool showRise = true) {
    host = std::make_shared<Host>();
    host->uiC = ui;
    host->fitted = fitted;
    auto p = GemCompPanel::create(
        host,
        [this](bool use, int64_t dest, int64_t, bool oneKey) {
          calls.push_back({use, dest, oneKey});
        },
        showRise);
    p->setWarnCallBack([this] { ++warnings; });
    ui->getLayer()->addChild(p, 5);
    return p;
  }
  std::shared_ptr<Host> host;
  std::vector<Call> calls;
  int warnings = 0;
};

TEST_F(GemCompStep, TheFittedGemMakesTheThirdOfExactlyTwoHeld) {
  open();
  struct Case {
    int64_t held;
    std::optional<int64_t> fitted;
    const char* count;
    bool useInlay, sends;
  };
  // The fitted gem counts only when it completes the three. Two held plus the fitted one show 3/3;
  // one held stays at 1/3, not 2/3; with three held the fitted gem is spared. A fitted gem of
  // another kind changes nothing.
  for (const Case& c :
       {Case{2, 10003, "3/3", true, true}, Case{1, 10003, "1/3", false, false}, Case{3, 10003, "3/3", false, true},
        Case{2, 10013, "2/3", false, false}, Case{2, std::nullopt, "2/3", false, false}}) {
    fill({{10003, c.held}});
    calls.clear();
    warnings = 0;
    auto p = panel(c.fitted);
    p->reset(10004);
    ASSERT_TRUE(p->data()) << c.held;
    // data() is the material's record, one step below the product given to reset.
    EXPECT_EQ(p->data()->ID, 10003);
    EXPECT_EQ(p->countText(), c.count) << c.held;
    EXPECT_EQ(p->useInlayGem(), c.useInlay) << c.held;
    EXPECT_EQ(p->press(false), c.sends) << c.held;
    if (c.sends) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].useInlayGem, c.useInlay);
      EXPECT_EQ(calls[0].dest, 10004);
      EXPECT_FALSE(calls[0].oneKey);
      EXPECT_EQ(warnings, 0);
    } else {
      EXPECT_TRUE(calls.empty());
      // A refusal warns once and opens the bubble together with the touch area; hideAllInfo takes
      // the bubble away again.
      EXPECT_EQ(warnings, 1);
      ASSERT_TRUE(p->lackSiteInfo());
      EXPECT_TRUE(p->lackSiteInfo()->isVisible());
      EXPECT_TRUE(p->touchArea()->isTouchEnabled());
      p->hideAllInfo();
      EXPECT_FALSE(p->lackSiteInfo()->isVisible());
    }
    p->removeFromParent();
  }
}

TEST_F(GemCompStep, PressesWaitForTheComposeEffectAndTheFittedGemIsUsedOnce) {
  fill({{10003, 2}});
  open();
  auto p = panel(10003);
  p->reset(10004);
  ASSERT_TRUE(p->press(true));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].useInlayGem);
  EXPECT_TRUE(calls[0].oneKey);
  // The host applied the reply (the fitted gem and the two held are gone).
  BagM->setGoodsNumByID(10003, 0);
  BagM->setGoodsNumByID(10004, 1);
  bool done = false;
  // The bag is changed first because success reads it again: the count is 0/3 at once, while the
  // callback waits for the end of the effect.
  p->success([&] { done = true; });
  EXPECT_TRUE(p->comping());
  // The host still names 10003 as fitted, but with none held it no longer makes three, so the flag
  // has to fall.
  EXPECT_FALSE(p->useInlayGem());
  EXPECT_EQ(p->countText(), "0/3");
  EXPECT_FALSE(p->press(false));  // ignored while the effect plays
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(warnings, 0);
  runFor(3.0);
  EXPECT_TRUE(done);
  EXPECT_FALSE(p->comping());
  // Both refusals return false; the warning count tells them apart, since a press during the
  // effect gives no warning.
  EXPECT_FALSE(p->press(false));  // now refused for want of gems
  EXPECT_EQ(warnings, 1);
}

TEST_F(GemCompStep, ThePreviewShowsTheProductsAttributeAndTheRiseUnlessHidden) {
  fill({{10003, 5}});
  open();
  for (bool rise : {true, false}) {
    auto p = panel(std::nullopt, rise);
    p->reset(10004);
    EXPECT_NE(p->attrLab()->getString().find("100"), std::string::npos);  // 10004 adds 100
    EXPECT_EQ(p->attrRise()->isVisible(), rise);
    if (rise) {
      // The rise is the product's value less the material's, 100 - 60 = 40.
      EXPECT_EQ(p->attrRise()->getString(), "40");  // 10003 adds 60
    }
    EXPECT_EQ(p->costLab()->getString(), "4500");
    p->removeFromParent();
  }
}

TEST_F(GemCompStep, AGemWithoutAProductShowsNothingAndLogs) {
  fill({{10001, 5}});
  open();
  orv::test::LogCapture log;
  auto p = panel(std::nullopt);
  p->reset(10001);  // the first of its line: no recipe makes it
  EXPECT_FALSE(p->data());
  EXPECT_FALSE(p->chart());
  EXPECT_FALSE(p->composeButton()->isVisible());
  EXPECT_FALSE(p->oneKeyButton()->isVisible());
  // The press is refused by the panel itself, not merely by its hidden buttons.
  EXPECT_FALSE(p->press(false));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.contains("10001"));
}

// The shipped gem table without 10014: the rows of 10013 (into 10014) and
// 10014 (out of it) are left out; a gem the table lacks shows no line.
TEST_F(GemCompose, ALineMissingALevelGivesRowsOnlyForTheStepsThatExist) {
  // Works on a parsed copy of the shipped table, so the other rows stay real; a row is an array
  // whose first entry is the gem's id.
  Json doc = Json::parse(*orv::fs::readResource(props::tableFileName("gemprop")));
  Json rows = Json::array();
  for (const Json& r : doc["rows"])
    if (r[0] != 10014) rows.push_back(r);
  doc["rows"] = rows;
  auto loaded = props::GemProp::load(doc.dump(), "test gemprop");
  ASSERT_TRUE(loaded.table);
  // Has to be in place before the line is built, because that is when the steps are looked up.
  props::ScopedTableStandIn<props::GemProp> standIn(*loaded.table);
  fill({});
  open();
  orv::test::LogCapture log;
  auto p = line(10012);
  std::vector<int64_t> ids;
  for (const auto& row : p->itemLst()) ids.push_back(row->getID());
  // Of eight steps, 10013 loses its product and 10014 is itself gone, leaving six. 10015 stays, as
  // it and 10016 both exist. With the gap rowOf no longer gives the right index, hence the list of
  // ids.
  EXPECT_EQ(ids, (std::vector<int64_t>{10018, 10017, 10016, 10015, 10012, 10011}));
  EXPECT_TRUE(log.contains("10013"));

  auto other = GemCompPanelNew::create(ui);
  other->setData(10014);
  // More than the time eight rows would need, so an empty list means no line and not an unfinished
  // one.
  advance(0.2);
  EXPECT_FALSE(other->initFlag());
  EXPECT_TRUE(other->itemLst().empty());
}

class GemLineShot : public gem_shot_test::GemShotFixture {
 protected:
  GemLineShot() : GemShotFixture("gemLineShot", 30) {}
};

TEST_F(GemLineShot, ALineOfRowsScrolledToSixtyPercent) {
  ASSERT_TRUE(owner);
  // Four of 10003 make a live row and two of 10004 a short one, so the line has both looks.
  BagM->setGoodsNumByID(10003, 4, false);
  BagM->setGoodsNumByID(10004, 2, false);
  auto p = GemCompPanelNew::create(owner);
  // The same corner is used for the picture's area below; the two have to change together or the
  // panel is cut off.
  p->setPosition((1136 - GemCompPanelNew::kWidth) / 2, (640 - GemCompPanelNew::kHeight) / 2);
  owner->getLayer()->addChild(p, 10);
  p->setData(10003);
  runFor(0.6);
  ASSERT_TRUE(p->initFlag());
  EXPECT_NEAR(p->scrolledPercent(), 60, 0.5);
  frame(0);
  ShotKeeper shots{*director, "gem-line-shots"};
  const engine::Rect area((1136 - GemCompPanelNew::kWidth) / 2, (640 - GemCompPanelNew::kHeight) / 2,
                          GemCompPanelNew::kWidth, GemCompPanelNew::kHeight);
  EXPECT_GT(shots.keep("gem_line_60.png", area), 20u);
}

}  // namespace
}  // namespace orv::app::gem_compose_test
