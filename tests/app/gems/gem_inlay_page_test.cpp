// The gem page of a worn item against the scripted loopback game server:
// a hole picked opens the gem view with the right page, gem and action; the
// fitness and same-attribute rules grey the action; fitting, the upgrade of
// the hole's gem (take out, compose, fit the product back), a row's compose
// after it, one-key fitting with its floating texts, and a coin-short fit
// that arms nothing; the page's listeners belong to the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/gems/GemPanelFixture.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/gemprop.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipInlayMain.h"
#include "app/uitab/heroEquip/GemCompItem.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/heroEquip/GemCompPanelNew.h"
#include "app/uitab/heroEquip/GemFit.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/ui/TextBMFont.h"
#include "platform/FileSystem.h"

namespace orv::app::gem_panel_test {
namespace {

// Plays the page's host: it answers with fixed values and keeps the sounds in order and the number
// of resets for the tests to check. One object serves the pages of a test, so its counts add up
// across them.
class RecordingInlayOwner : public EquipInlayOwner {
 public:
  std::weak_ptr<UIControl> ownerUiC() const override { return uiC; }
  void playSound(const std::string& name) override { sounds.push_back(name); }
  void showGoodSource(int64_t) override {}
  void showLackCoin(const std::string&) override {}
  std::string getEquipSubKindName() const override { return "Armour"; }
  EquipLinkButton* getSelector() const override { return nullptr; }
  int getPosID() const override { return kSlot; }
  int getSubKind() const override { return 3; }
  void reset() override { ++resets; }

  // Held weakly, so the host does not keep the control alive.
  std::weak_ptr<UIControl> uiC;
  std::vector<std::string> sounds;
  int resets = 0;
};

// Counts the nodes of type T in the tree under n, n itself included. The cast also accepts types
// derived from T, so tests that share a tree compare counts before and after a step.
template <class T>
size_t countOf(const engine::Node& n) {
  size_t k = dynamic_cast<const T*>(&n) ? 1 : 0;
  for (const auto& c : n.getChildren()) k += countOf<T>(*c);
  return k;
}

class GemInlayPage : public GemPanelFixture {
 protected:
  GemInlayPage() {
    owner->uiC = uiC;
    // Enough coin that a price does not get in the way; the coin test sets its own amount.
    Player->setCoin(1000000);
  }
  // The page joins the tree before it gets its data. The root then holds it beside the returned
  // pointer, so a test that opens several in turn takes each off with removeFromParent.
  std::shared_ptr<EquipInlayMain> open(const HeroEquip& item) {
    auto p = EquipInlayMain::create(nullptr, owner, root.get());
    root->addChild(p, 1);
    p->setData(item);
    return p;
  }
  static std::string actionTitle(const EquipInlayMain& p) {
    NineEnabledButton* b = p.gemCard() ? p.gemCard()->button() : nullptr;
    return b ? b->getOutlineTitle().getString() : std::string("<none>");
  }
  // Shows the page as its tab would and lets the row loader make its rows first.
  void tapRow(GemListPanel& list, int page, int64_t gem) {
    // A page already shown is left alone, since showing it again can repeat the pick of the
    // selected gem.
    if (list.getSelectedPageID() != page) list.setState(page);
    // After a page's first row the loader makes one more every 0.01 s, so 0.2 s is enough for
    // about twenty.
    runFor(0.2, 0.01);
    for (const auto& r : list.rows(page))
      if (r->ID() == gem) {
        // Leaves at once, so the loop does not go on over rows that the pick may have changed.
        r->touch(true);
        return;
      }
    ADD_FAILURE() << "no row of " << gem << " on page " << page;
  }
  // Runs frames and network handling in turn, for steps where a reply and an animation depend on
  // each other.
  void advance(double seconds) {
    const double dt = 1.0 / 64.0;
    // Rounds up to whole frames: 2.0 s is exactly 128 frames, 0.3 s is 19.2 and so runs 20. The
    // small margin keeps a rounding error in `seconds` from adding a frame.
    for (double t = 0; t + 1e-9 < seconds; t += dt) {
      frame(dt);
      pump();
    }
  }
  // Sends the reply once the server has seen `n` requests of `name`, and
  // lets the client apply it.
  void answer(const std::string& name, size_t n, const std::string& ack, const json& body) {
    replyAfter(name, n, ack, body);
    for (int i = 0; i < 10; ++i) pump();
  }
  // Declared below the constructor but initialized before its body runs, so the body can already
  // use it.
  std::shared_ptr<RecordingInlayOwner> owner = std::make_shared<RecordingInlayOwner>();
};

TEST_F(GemInlayPage, AHolePickedOpensThePageAndActionItsStateGives) {
  // An empty hole with fitting gems: page 2, its first gem shown, "镶嵌".
  {
    // The second argument of wearArmour lists the worn gems from hole 1 on, the third maps the
    // gems in the bag to their counts.
    HeroEquip& item = wearArmour(kArmour3, {}, {{10022, 1}, {10031, 1}});
    auto p = open(item);
    p->holePanel()->select(*p->holePanel()->hole(1));
    ASSERT_NE(p->gemList(), nullptr);
    EXPECT_EQ(p->gemList()->getSelectedPageID(), GemListPanel::kCanUse);
    ASSERT_FALSE(p->gemList()->canUseLst().empty());
    EXPECT_EQ(p->gemCard()->id(), p->gemList()->canUseLst().front()->ID());
    EXPECT_EQ(p->gemState(), EquipInlayMain::kFit);
    EXPECT_EQ(actionTitle(*p), getLangTxt("镶嵌"));
    EXPECT_TRUE(p->gemCard()->buttonBright());
    // The holes and the item card lie under the gem view and must not take touches while it is
    // open.
    EXPECT_FALSE(p->holePanel()->isEnabled());
    EXPECT_FALSE(p->card()->isEnabled());
    EXPECT_EQ(owner->sounds.back(), "panel_2_open");
    // Taken off before the second page opens, so that only one page is in the tree for the rest of
    // the test.
    p->removeFromParent();
  }
  // A filled hole: its own gem with "卸下", page 1 with nothing selected.
  HeroEquip& item = wearArmour(kArmour3, {10022}, {{10022, 1}, {10031, 1}});
  auto p = open(item);
  p->holePanel()->select(*p->holePanel()->hole(1));
  ASSERT_NE(p->gemList(), nullptr);
  EXPECT_EQ(p->gemList()->getSelectedPageID(), GemListPanel::kAll);
  EXPECT_EQ(p->gemList()->selectTarget(), nullptr);
  EXPECT_EQ(p->gemCard()->id(), 10022);
  EXPECT_EQ(p->gemState(), EquipInlayMain::kTakeOff);
  EXPECT_EQ(actionTitle(*p), getLangTxt("卸下"));
  // Another gem: replace; the hole's own gem back: take out with its label.
  tapRow(*p->gemList(), GemListPanel::kAll, 10031);
  EXPECT_EQ(p->gemState(), EquipInlayMain::kReplace);
  EXPECT_EQ(actionTitle(*p), getLangTxt("替换"));
  EXPECT_FALSE(p->gemCard()->gemSameLab()->isVisible());
  tapRow(*p->gemList(), GemListPanel::kAll, 10022);
  EXPECT_EQ(p->gemState(), EquipInlayMain::kTakeOff);
  EXPECT_EQ(actionTitle(*p), getLangTxt("卸下"));
  // Tapping the hole's own gem must bring back both the take-out action and the label that was
  // hidden for 10031.
  EXPECT_TRUE(p->gemCard()->gemSameLab()->isVisible());
  EXPECT_EQ(p->gemCard()->gemSameLab()->getString(), getLangTxt("  当前镶嵌的宝石"));
}

TEST_F(GemInlayPage, TheActionGreysForAMisfitAndForAnAttributeCarriedElsewhere) {
  // 10022 and 10023 add attribute 11, 10031 adds 14; 10001 is a weapon gem.
  struct Case {
    const char* what;
    std::vector<int> gems;
    int hole;
    int64_t tapped;
    bool bright;
    std::string warning;
  } cases[] = {
      {"a second gem of an attribute another hole carries",
       {10022},
       2,
       10023,
       false,
       getLangTxt("你已经镶嵌了同类宝石")},
      {"a new attribute", {10022}, 2, 10031, true, getLangTxt("只有装备后才能强化镶嵌")},
      {"the hole's own attribute, a level up", {10022}, 1, 10023, true, getLangTxt("只有装备后才能强化镶嵌")},
      {"replacing by an attribute of another hole",
       {10022, 10031},
       2,
       10023,
       false,
       getLangTxt("你已经镶嵌了同类宝石")},
      {"a gem of another kind", {}, 1, 10001, false, gemFit::misfitWarning(3, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroEquip& item = wearArmour(kArmour3, c.gems, {{10023, 1}, {10031, 1}, {10001, 1}});
    auto p = open(item);
    p->holePanel()->select(*p->holePanel()->hole(c.hole));
    ASSERT_NE(p->gemList(), nullptr);
    tapRow(*p->gemList(), GemListPanel::kAll, c.tapped);
    EXPECT_EQ(p->gemCard()->id(), c.tapped);
    // The hole being changed does not count as a carrier. With 10022 in hole 1, tapping 10023 for
    // hole 1 replaces the only gem of attribute 11 and stays bright. With 10022 and 10031 worn,
    // 10023 for hole 2 would leave attribute 11 in both holes, so it greys.
    EXPECT_EQ(p->gemCard()->buttonBright(), c.bright);
    // The bright cases expect a text here too, so a warning alone does not mean the action is
    // greyed.
    EXPECT_EQ(p->gemCard()->warningLab()->getString(), c.warning);
    // A greyed action sends nothing, even when reached past the greying (the
    // tutorial's handler of the button).
    const size_t before = requests("msgid_P_INLAY_REQ") + requests("msgid_P_OFFLOAD_REQ");
    // Called for the greyed cases alone, because a bright action would really send its request.
    // For the bright cases the check below shows that a tap by itself sends nothing.
    if (!c.bright) p->doAction();
    EXPECT_EQ(requests("msgid_P_INLAY_REQ") + requests("msgid_P_OFFLOAD_REQ"), before);
    p->removeFromParent();
  }
}

TEST_F(GemInlayPage, AFitGoesBackToTheHoleViewWithTheGemInItsHole) {
  HeroEquip& item = wearArmour(kArmour3, {}, {{10022, 1}});
  auto p = open(item);
  p->holePanel()->select(*p->holePanel()->hole(2));
  ASSERT_EQ(p->gemState(), EquipInlayMain::kFit);
  const size_t before = requests("msgid_P_INLAY_REQ");
  // Taken as a baseline because others may listen to the same event; the test looks at the
  // difference.
  const size_t listening = ObjNotificationM->listenerCount(EQUIP_INLAY_SUCCESS);
  p->doAction();
  // The listener is there as soon as the action has run, before the reply that sets off its event.
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY_SUCCESS), listening + 1);
  const auto sentNow = sent("msgid_P_INLAY_REQ");
  ASSERT_EQ(sentNow.size(), before + 1);
  EXPECT_EQ(sentNow.back()["HoleIdx"], 2);
  EXPECT_EQ(sentNow.back()["GemID"], 10022);
  answer("msgid_P_INLAY_REQ", before + 1, "msgid_P_INLAY_ACK", {{"ErrCode", 0}});
  // Holes count from 1 in the panel and in HoleIdx, but this list counts from 0, so hole 2 is
  // entry 1.
  EXPECT_EQ(item.getInlayGemLst()[1], 10022);
  EXPECT_EQ(p->gemCard(), nullptr);
  EXPECT_EQ(p->gemList(), nullptr);
  EXPECT_TRUE(p->holePanel()->isEnabled());
  EXPECT_TRUE(p->card()->isEnabled());
  EXPECT_EQ(p->holes(), (std::vector<int>{0, 10022, 0}));
  EXPECT_EQ(owner->resets, 1);
  // Searched in the whole list, since going back to the hole view may add sounds after it.
  EXPECT_NE(std::find(owner->sounds.begin(), owner->sounds.end(), "attr_gem_inlay"), owner->sounds.end());
  // The listener went with its event.
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY_SUCCESS), listening);
}

TEST_F(GemInlayPage, CoinShortOfTheFittingPriceOpensTheDialogAndArmsNothing) {
  // Works on a copy of the shipped table with one price changed, so the limit tested does not
  // depend on the shipped price.
  json doc = json::parse(*orv::fs::readResource(props::tableFileName("gemprop")));
  for (json& r : doc["rows"])
    if (r[0] == 10022) r[6] = 500;  // InlayCoin
  auto loaded = props::GemProp::load(doc.dump(), "test gemprop");
  ASSERT_TRUE(loaded.table);
  // Declared after `loaded`, so it is destroyed first and does not outlive the table it was given.
  // The page is opened with the changed price already in place.
  props::ScopedTableStandIn<props::GemProp> standIn(*loaded.table);
  // Hole 1 is filled and hole 2 empty, so the same gem is a replace in one and a plain fit in the
  // other.
  HeroEquip& item = wearArmour(kArmour3, {10031}, {{10022, 2}});
  auto p = open(item);
  struct Case {
    int coin, hole;
    bool refused;
  } cases[] = {{499, 2, true}, {499, 1, true}, {500, 2, false}};
  // With a price of 500, a coin of 499 is refused for the fit and for the replace, and exactly 500
  // passes. The accepted case comes last because its request stays unanswered and its listener
  // stays armed.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coin " << c.coin << " hole " << c.hole);
    Player->setCoin(c.coin);
    p->holePanel()->select(*p->holePanel()->hole(c.hole));
    tapRow(*p->gemList(), GemListPanel::kAll, 10022);
    const size_t dialogs = countOf<costNotEnough>(*layer);
    const size_t inlays = requests("msgid_P_INLAY_REQ"), offloads = requests("msgid_P_OFFLOAD_REQ");
    const size_t armed =
        ObjNotificationM->listenerCount(EQUIP_INLAY_SUCCESS) + ObjNotificationM->listenerCount(EQUIP_OFFLOAD_SUCCESS);
    p->doAction();
    EXPECT_EQ(countOf<costNotEnough>(*layer), dialogs + (c.refused ? 1 : 0));
    EXPECT_EQ(requests("msgid_P_INLAY_REQ"), inlays + (c.refused ? 0 : 1));
    // A replace refused takes nothing out either.
    EXPECT_EQ(requests("msgid_P_OFFLOAD_REQ"), offloads);
    // Both events are added up because a replace starts by taking the old gem out; a refused
    // action may arm neither.
    EXPECT_EQ(
        ObjNotificationM->listenerCount(EQUIP_INLAY_SUCCESS) + ObjNotificationM->listenerCount(EQUIP_OFFLOAD_SUCCESS),
        armed + (c.refused ? 0 : 1));
    // Closes the gem view, so the next round can pick a hole on the same page.
    p->runGoBackEvent();
  }
}

// Follows the upgrade through three requests, each sent only after the reply to the one before:
// take out, compose, fit. The counts between the replies fix that order.
TEST_F(GemInlayPage, TheUpgradeWithTwoHeldTakesOutComposesAndFitsTheProductBack) {
  // Hole 2 holds 10022, the bag two more; 10031 is held three times.
  HeroEquip& item = wearArmour(kArmour3, {10031, 10022}, {{10022, 2}, {10031, 3}});
  auto p = open(item);
  p->holePanel()->select(*p->holePanel()->hole(2));
  ASSERT_NE(p->gemList(), nullptr);
  ASSERT_NE(p->gemList()->compEnter(), nullptr);
  EXPECT_EQ(p->gemList()->compEnter()->textLab()->getString(), getLangTxt("可以直接升级当前宝石"));
  p->gemList()->compEnter()->icon()->touch(true);
  ASSERT_NE(p->compPanel1(), nullptr);
  EXPECT_EQ(p->compPanel(), p->compPanel1());
  EXPECT_TRUE(p->replacing());
  EXPECT_TRUE(p->compPanel1()->useInlayGem());
  // The gem in the hole counts as material: two in the bag and one in hole 2 make three.
  EXPECT_EQ(p->compPanel1()->countText(), "3/3");

  const size_t offloads = requests("msgid_P_OFFLOAD_REQ"), comps = requests("msgid_P_COMPITEM_REQ"),
               inlays = requests("msgid_P_INLAY_REQ");
  ASSERT_TRUE(p->compPanel1()->press(false));
  // The hole's gem comes out first; the compose goes after.
  EXPECT_EQ(requests("msgid_P_OFFLOAD_REQ"), offloads + 1);
  EXPECT_EQ(requests("msgid_P_COMPITEM_REQ"), comps);
  // Num is the new total in the bag and not the gain: the two held plus the one taken out.
  answer("msgid_P_OFFLOAD_REQ", offloads + 1, "msgid_P_OFFLOAD_ACK",
         {{"ErrCode", 0}, {"LeftIf", {{"ID", 10022}, {"Num", 3}}}});
  const auto compose = sent("msgid_P_COMPITEM_REQ");
  ASSERT_EQ(compose.size(), comps + 1);
  EXPECT_EQ(compose.back()["DestID"], 10023);
  EXPECT_EQ(compose.back()["IsOneKey"], 0);
  answer("msgid_P_COMPITEM_REQ", comps + 1, "msgid_P_COMPITEM_ACK",
         {{"ErrCode", 0},
          {"DestIf", {{"ID", 10023}, {"Num", 1}}},
          {"LeftLst", {{{"ID", 10022}, {"Num", 0}}}},
          {"CurCoin", 999000}});
  // The upgrade's state is cleared once the compose reply is applied, before the fit is answered.
  // The product already counts as the hole's gem at this point.
  EXPECT_FALSE(p->usesInlayGem());
  EXPECT_FALSE(p->replacing());
  EXPECT_EQ(p->currentHoleGem(), 10023);
  const auto fit = sent("msgid_P_INLAY_REQ");
  ASSERT_EQ(fit.size(), inlays + 1);
  EXPECT_EQ(fit.back()["GemID"], 10023);
  EXPECT_EQ(fit.back()["HoleIdx"], 2);
  answer("msgid_P_INLAY_REQ", inlays + 1, "msgid_P_INLAY_ACK", {{"ErrCode", 0}});
  EXPECT_EQ(item.getInlayGemLst()[1], 10023);
  EXPECT_EQ(BagM->getNumById(10022), 0);
  // The compose reply set the count to 1. The fit reply carries no counts, so the client itself
  // takes the fitted gem off the bag.
  EXPECT_EQ(BagM->getNumById(10023), 0);
  EXPECT_EQ(Player->getCoin(), 999000);
  EXPECT_EQ(p->gemList(), nullptr);
  // Gives the compose panel time to finish and go away.
  advance(2.0);
  EXPECT_EQ(p->compPanel(), nullptr);

  // A row's compose afterwards: its reply refreshes the rows and fits nothing.
  p->holePanel()->select(*p->holePanel()->hole(1));
  ASSERT_NE(p->gemList(), nullptr);
  p->gemList()->setState(GemListPanel::kComp);
  tapRow(*p->gemList(), GemListPanel::kComp, 10031);
  ASSERT_NE(p->compPanel2(), nullptr);
  advance(0.3);
  // Borrowed from the panel's rows and used only before the reply, which may rebuild them.
  GemCompItem* row = nullptr;
  for (const auto& r : p->compPanel2()->itemLst())
    if (r->getID() == 10031) row = r.get();
  ASSERT_NE(row, nullptr);
  const size_t comps2 = requests("msgid_P_COMPITEM_REQ"), inlays2 = requests("msgid_P_INLAY_REQ"),
               offloads2 = requests("msgid_P_OFFLOAD_REQ");
  ASSERT_TRUE(row->doCompose());
  answer("msgid_P_COMPITEM_REQ", comps2 + 1, "msgid_P_COMPITEM_ACK",
         {{"ErrCode", 0}, {"DestIf", {{"ID", 10032}, {"Num", 1}}}, {"LeftLst", {{{"ID", 10031}, {"Num", 0}}}}});
  advance(0.2);
  EXPECT_EQ(BagM->getNumById(10032), 1);
  // The reply has the same message name as the upgrade's. If the upgrade had left its state set,
  // 10032 would now be fitted into the hole.
  EXPECT_EQ(requests("msgid_P_INLAY_REQ"), inlays2);
  EXPECT_EQ(requests("msgid_P_OFFLOAD_REQ"), offloads2);
  EXPECT_EQ(item.getInlayGemLst()[0], 10031);
  // The rows were built again from the bag: 10031 is held no more.
  ASSERT_NE(p->gemList(), nullptr);
  // The bag now holds a single 10032, which is not enough to compose anything.
  EXPECT_TRUE(p->gemList()->canCompLst().empty());
  for (const auto& r : p->gemList()->allLst()) EXPECT_NE(r->ID(), 10031);
}

// The hole's gem is out when the compose reply comes: a reply naming no
// product applies what it carries and fits nothing; a refusal leaves the
// hole empty and the gem in the bag.
TEST_F(GemInlayPage, AnUpgradeReplyWithoutAProductOrRefusedFitsNothing) {
  struct Case {
    const char* what;
    json reply;
    // How many 10022 the bag holds at the end: 0 when the reply's LeftLst is applied, 3 when the
    // refusal keeps what the take-out returned.
    int64_t left;
    size_t prompts;
  } cases[] = {
      {"no DestIf", {{"ErrCode", 0}, {"LeftLst", {{{"ID", 10022}, {"Num", 0}}}}}, 0, 0},
      {"refused", {{"ErrCode", 7}}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A product held before the compose is not the reply's to fit.
    HeroEquip& item = wearArmour(kArmour3, {10022}, {{10022, 2}, {10023, 1}});
    auto p = open(item);
    p->holePanel()->select(*p->holePanel()->hole(1));
    ASSERT_NE(p->gemList()->compEnter(), nullptr);
    p->gemList()->compEnter()->icon()->touch(true);
    const size_t offloads = requests("msgid_P_OFFLOAD_REQ"), comps = requests("msgid_P_COMPITEM_REQ"),
                 inlays = requests("msgid_P_INLAY_REQ"), shown = prompts.size();
    ASSERT_TRUE(p->compPanel1()->press(false));
    answer("msgid_P_OFFLOAD_REQ", offloads + 1, "msgid_P_OFFLOAD_ACK",
           {{"ErrCode", 0}, {"LeftIf", {{"ID", 10022}, {"Num", 3}}}});
    answer("msgid_P_COMPITEM_REQ", comps + 1, "msgid_P_COMPITEM_ACK", c.reply);
    EXPECT_EQ(requests("msgid_P_INLAY_REQ"), inlays);
    // Empty in both cases, because the take-out was already confirmed and is not undone.
    EXPECT_EQ(item.getInlayGemLst()[0], 0);
    EXPECT_EQ(BagM->getNumById(10022), c.left);
    EXPECT_EQ(prompts.size(), shown + c.prompts);
    // Checked after the refusal as well, so that a later compose is not taken for part of this
    // upgrade.
    EXPECT_FALSE(p->usesInlayGem());
    EXPECT_FALSE(p->replacing());
    p->removeFromParent();
  }
}

TEST_F(GemInlayPage, OneKeyFittingOfThreeShowsThreeTextsHalfASecondApart) {
  HeroEquip& item = wearArmour(kArmour3, {}, {{10022, 1}, {10031, 1}, {10041, 1}});
  auto p = open(item);
  ASSERT_EQ(p->gemVO()->getCanUpGemLst().size(), 3u);
  const size_t before = requests("msgid_P_ONEKEY_INLAY_REQ");
  p->holePanel()->oneKeyInlay();
  answer("msgid_P_ONEKEY_INLAY_REQ", before + 1, "msgid_P_ONEKEY_INLAY_ACK",
         {{"ErrCode", 0},
          {"LeftIf", {{{"ID", 10022}, {"Num", 0}}, {{"ID", 10031}, {"Num", 0}}, {{"ID", 10041}, {"Num", 0}}}}});
  // Counts every bitmap text under the hole panel, so the expected numbers rely on the panel
  // having no others.
  auto texts = [&p] { return countOf<engine::ui::TextBMFont>(*p->holePanel()); };
  EXPECT_EQ(texts(), 1u);
  // The first text comes with the reply. At 0.45 s it is still alone, at 0.55 s the second has
  // joined, and at 1.05 s all three are there, so the first must last at least that long.
  runFor(0.45, 0.01);
  EXPECT_EQ(texts(), 1u);
  runFor(0.1, 0.01);
  EXPECT_EQ(texts(), 2u);
  runFor(0.5, 0.01);
  EXPECT_EQ(texts(), 3u);
  EXPECT_EQ(item.getInlayGemNum(), 3);
  // One reset for the whole reply, not one for each gem.
  EXPECT_EQ(owner->resets, 1);
  for (const auto& b : p->holePanel()->glbs()) EXPECT_FALSE(b->upArrow() && b->upArrow()->isVisible()) << b->id();
}

TEST_F(GemInlayPage, ThePageRemovesOnlyItsOwnListeners) {
  HeroEquip& item = wearArmour(kArmour3, {10022}, {{10031, 1}});
  auto first = open(item);
  auto second = open(item);
  ObjNotification& bus = *ObjNotificationM.tryGet();
  first->doOneKeyOffload();
  second->doOneKeyOffload();
  // No reply is sent in this test, so both pages keep waiting with a listener each.
  EXPECT_EQ(bus.listenerCount(EQUIP_ONE_KEY_LOAD), 2u);
  const size_t bag = bus.listenerCount(BAG_COM_GOODS);
  // `first` still holds the page, so its listeners must go when it leaves the tree and not when it
  // is destroyed.
  first->removeFromParent();
  EXPECT_EQ(bus.listenerCount(EQUIP_ONE_KEY_LOAD), 1u);
  EXPECT_EQ(bus.listenerCount(BAG_COM_GOODS), bag - 1);
  // The second page still hears its event.
  bus.postEvent(EQUIP_ONE_KEY_LOAD);
  EXPECT_EQ(bus.listenerCount(EQUIP_ONE_KEY_LOAD), 0u);
  // Both pages share this owner, so a count of 1 shows that the second page reacted and the
  // removed one did not.
  EXPECT_EQ(owner->resets, 1);
}

}  // namespace
}  // namespace orv::app::gem_panel_test
