// The equipment tab's two halves on the hero detail screen: the
// current-equipment panel (bottom buttons by slot state and language, gem
// row, strengthening button, read-only view) and the equipment lists (page
// choice, the all-items grid, its rows and its line when the bag holds
// nothing for the slot, the recommended page and its rows, the row base).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/BuildConfig.h"
#include "app/equip/EquipTabFixture.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecommItem.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/ui/ScrollView.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::equip_tab_test {
namespace {

// Button pictures the tests compare by path: this one marks the button the panel wants pressed,
// kNormal a button that is merely available.
constexpr const char* kHigh = "res/common/texture/button/btn_4_1.png";
constexpr const char* kNormal = "res/common/texture/button/btn_6.png";

// Adds a switchable build language and a way to start over between table rows to the shared tab
// fixture. The tests drive the tab through openOn and pick, then read the panels' accessors.
class EquipPanels : public EquipTabFixture {
 protected:
  // Starts from a default BuildConfig and changes only the language. The new scope is built before
  // the assignment destroys the one held in lang_, so a test that switches repeatedly resets lang_
  // first to keep two scopes from overlapping.
  void language(const char* lang) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = lang;
    lang_ = std::make_unique<ScopedBuildConfig>(c);
  }
  // Only tears down: it closes the tab and then empties the hero manager, and the caller still has
  // to call openOn. Loops run it before their first openOn too, so it must also work with no tab
  // open.
  void reopen() {
    close();
    HeroM->clear();
  }
  std::unique_ptr<ScopedBuildConfig> lang_;
};

// The slot state is never set directly but provoked through the setup: item 28001 in the bag gives
// state 5, item 3 gives state 4, 1000 coins with an empty bag give state 6, and neither gives
// state 7. Item 1 is worn in slot 3 throughout.
TEST_F(EquipPanels, TheBottomButtonsFollowTheSlotStateAndTheLanguage) {
  struct Case {
    int state;
    const char* lang;
    bool readOnly;
    // Whether the third button is visible. State 5 shows it in both languages, the other states
    // only in an "en" build, and a read-only view hides it even there.
    bool third;
    std::string thirdLook, replaceLook;
    // Expected isShowRecBtn, meaning the third button leads to the recommended items. It stays
    // false in state 5, where that button composes instead. The read-only row's value is not
    // compared.
    bool recBtn;
  };
  const std::vector<Case> cases = {
      {5, "cn", false, true, kHigh, kNormal, false},    {5, "en", false, true, kHigh, kNormal, false},
      {4, "cn", false, false, kNormal, kHigh, false},   {4, "en", false, true, kNormal, kHigh, true},
      {6, "cn", false, false, kNormal, kNormal, false}, {6, "en", false, true, kNormal, kNormal, true},
      {7, "cn", false, false, kNormal, kNormal, false}, {7, "en", false, true, kNormal, kNormal, true},
      {7, "en", true, false, kNormal, kNormal, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.lang + (c.readOnly ? " read-only" : ""));
    reopen();
    language(c.lang);
    // Coins are set for each row, zero included, so that the 1000 of a state 6 row cannot carry
    // over and turn the following state 7 row into state 6.
    Player->setCoin(c.state == 6 ? 1000 : 0);
    Held held;
    if (c.state == 4) held = {{3, 1}};
    if (c.state == 5) held = {{28001, 1}};
    openOn(20, Json::array({worn(1, 3)}), held, c.readOnly);
    heroEquipSelector& t = pick(3);
    // The state is asserted before any button is looked at, so a changed item table fails here
    // rather than as a puzzling button mismatch.
    if (!c.readOnly) {
      ASSERT_EQ(t.getCurEquipState(), c.state);
    }
    heroCurEquip& p = *t.curEquip();
    ASSERT_TRUE(p.getIsVisible());
    ASSERT_NE(p.thirdButton(), nullptr);
    EXPECT_EQ(p.thirdButton()->isVisible(), c.third);
    if (c.third) {
      EXPECT_EQ(texture(p.thirdButton()), c.thirdLook);
      // Three equal buttons side by side.
      EXPECT_EQ(p.thirdButton()->getContentSize().width, p.replaceButton()->getContentSize().width);
      // Strictly increasing x positions give the order undress, replace, third from left to right.
      EXPECT_LT(p.undressButton()->getPositionX(), p.replaceButton()->getPositionX());
      EXPECT_LT(p.replaceButton()->getPositionX(), p.thirdButton()->getPositionX());
    }
    EXPECT_EQ(p.replaceButton()->isVisible(), !c.readOnly);
    if (!c.readOnly) {
      EXPECT_EQ(p.isShowRecBtn(), c.recBtn);
      EXPECT_EQ(texture(p.replaceButton()), c.replaceLook);
    }
    // Ends this row's language before the next row begins its own, so each scope is opened with no
    // other one active.
    lang_.reset();
  }
}

// One button, two jobs: in state 5 it opens the compose page, in state 7 it shows the lists on
// page 2, the recommended items.
TEST_F(EquipPanels, TheThirdButtonComposesTheMarkedItemOrOpensTheRecommendedTree) {
  openOn(20, Json::array({worn(1, 3)}), {{28001, 1}});
  heroEquipSelector& t = pick(3);
  ASSERT_EQ(t.getCurEquipState(), 5);
  tap(t.curEquip()->thirdButton());
  ASSERT_NE(t.comPage(), nullptr);
  // Calls the success handler directly instead of going through a real compose. The selector has
  // to drop its page in response, which the null comPage proves.
  t.onEquipComSus();
  EXPECT_EQ(t.comPage(), nullptr);

  reopen();
  openOn(20, Json::array({worn(1, 3)}));
  heroEquipSelector& u = pick(3);
  ASSERT_EQ(u.getCurEquipState(), 7);
  ASSERT_TRUE(u.curEquip()->isShowRecBtn());  // an "en" build
  tap(u.curEquip()->thirdButton());
  EXPECT_TRUE(u.lists()->isVisible());
  EXPECT_EQ(u.lists()->mode(), 2);
}

// The hole images are filled from the left, fitted gems first and empty grooves after them,
// whatever holes the gems sit in. Gems in holes 2 and 4 therefore give the same four pictures as
// the same gems in holes 1 and 2.
TEST_F(EquipPanels, TheGemRowShowsFittedGemsGroovesAndBlinksWhereANewColourFits) {
  struct Case {
    const char* what;
    int item;
    Json gems;
    Held held;
    bool readOnly;
    bool row;
    std::vector<std::string> pictures;  // the visible hole images
    // Plus marks for the visible holes, in the same order as pictures. One held gem of a colour
    // not yet fitted lights all four, as with 10021 and an empty item; 10022 and 10032 light none
    // once 10021 and 10031 are fitted.
    std::vector<bool> plus;
    // Whether the inlay button wears its new-gem picture. It goes with the plus marks: a held gem
    // of an unfitted colour turns on both.
    bool newGemLook;
  };
  const std::string g = "res/common/texture/groove.png", d = "res/common/texture/decorate/gem";
  const std::vector<Case> cases = {
      {"a white item has no gem row", 501, {0, 0, 0, 0}, {}, false, false, {}, {}, false},
      {"gems in holes 2 and 4",
       506,
       {0, 10021, 0, 10031},
       {},
       false,
       true,
       {d + "2.png", d + "4.png", g, g},
       {false, false, false, false},
       false},
      {"no gems and a fitting gem held",
       506,
       {0, 0, 0, 0},
       {{10021, 1}},
       false,
       true,
       {g, g, g, g},
       {true, true, true, true},
       true},
      {"the held gems' colours are all fitted",
       506,
       {10021, 10031, 0, 0},
       {{10022, 1}, {10032, 2}},
       false,
       true,
       {d + "2.png", d + "4.png", g, g},
       {false, false, false, false},
       false},
      {"read-only never blinks",
       506,
       {0, 0, 0, 0},
       {{10021, 1}},
       true,
       true,
       {g, g, g, g},
       {false, false, false, false},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reopen();
    openOn(40, Json::array({worn(c.item, 5, 0, c.gems)}), c.held, c.readOnly);
    heroCurEquip& p = *pick(5).curEquip();
    ASSERT_NE(p.gemRow(), nullptr);
    EXPECT_EQ(p.gemRow()->isVisible(), c.row);
    // A hidden row ends the case here, since its hole images have no expected values.
    if (!c.row) continue;
    std::vector<std::string> pictures;
    std::vector<bool> plus;
    // Only visible images are collected, so comparing the vectors also checks how many holes are
    // shown, not just their pictures.
    for (int i = 0; i < heroCurEquip::kHoleImages; ++i)
      if (p.holeImage(i)->isVisible()) {
        pictures.push_back(p.holeImage(i)->getTexture().name);
        plus.push_back(p.plusImage(i)->isVisible());
      }
    EXPECT_EQ(pictures, c.pictures);
    EXPECT_EQ(plus, c.plus);
    // The empty check must come first because plus[0] does not exist for a case without holes. A
    // running action is what tells a blinking mark from one that is merely visible.
    if (!c.plus.empty() && c.plus[0]) {
      EXPECT_GT(p.plusImage(0)->getNumberOfRunningActions(), 0u);
    }
    if (!c.readOnly) {
      EXPECT_EQ(texture(p.inlayButton()) == heroCurEquip::kInlayNew, c.newGemLook);
    }
  }
}

TEST_F(EquipPanels, TheGemHolesAndTheirPlusMarksStandOnTheirRowClearOfTheHeaderInBothLanguages) {
  // Placed by their corners, the holes stood half over the row's top and
  // their blinking plus marks over the header's kind line.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // Fatal assertions inside this lambda return from the lambda only, not from the test, so a
  // failure in one language does not by itself stop the helper.
  orv::test::inEachLanguage([&] {
    reopen();
    // An empty item plus a held gem that fits is the setup that lights the plus marks; without
    // 10021 in the bag there would be no marks to measure.
    openOn(40, Json::array({worn(506, 5, 0, {0, 0, 0, 0})}), {{10021, 1}});
    heroCurEquip& p = *pick(5).curEquip();
    ASSERT_TRUE(p.gemRow() && p.gemRow()->isVisible());
    const engine::Rect row = orv::test::worldBox(*p.gemRow());
    int shown = 0;
    for (int i = 0; i < heroCurEquip::kHoleImages; ++i) {
      if (!p.holeImage(i)->isVisible()) continue;
      ++shown;
      ASSERT_TRUE(p.plusImage(i)->isVisible()) << i;
      const engine::Rect hole = orv::test::worldBox(*p.holeImage(i)), plus = orv::test::worldBox(*p.plusImage(i));
      EXPECT_TRUE(orv::test::boxWithin(hole, row)) << i;
      ASSERT_NE(p.gemPlate(), nullptr);
      EXPECT_TRUE(orv::test::boxWithin(hole, orv::test::worldBox(*p.gemPlate()))) << i;
      EXPECT_TRUE(orv::test::boxWithin(plus, hole)) << i;
      for (const engine::ui::Text* t : {p.nameLab(), p.useLvlLab(), p.typeLab(), p.careerLab()}) {
        // A label without text draws nothing, so its box cannot cover a picture and is left out.
        if (t->getString().empty()) continue;
        for (const engine::Rect& picture : {hole, plus})
          EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*t), picture)) << t->getString() << " " << i;
      }
    }
    // Guards the loop above, which skips hidden holes and would otherwise pass with none shown.
    EXPECT_EQ(shown, 4);
  });
}

// Player level 10 hides the button in state 6 but not in state 7, and level 40 shows it in both.
// Picture and marker follow the state alone: the first row expects the highlighted look and the
// marker even though the button is hidden.
TEST_F(EquipPanels, TheStrengthenButtonByStateAndUnlockLevel) {
  struct Case {
    int playerLvl;
    int64_t coin;
    int state;
    bool shown;
    std::string look;
    bool marker;
  };
  const std::vector<Case> cases = {{10, 1000, 6, false, kHigh, true},
                                   {10, 0, 7, true, kNormal, false},
                                   {40, 1000, 6, true, kHigh, true},
                                   {40, 0, 7, true, kNormal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.playerLvl) + " state " + std::to_string(c.state));
    reopen();
    // Level and coins are in place before the tab opens, because the slot state and the button are
    // worked out from them.
    Player->setLvl(c.playerLvl);
    Player->setCoin(c.coin);
    openOn(20, Json::array({worn(1, 3)}));
    heroEquipSelector& t = pick(3);
    ASSERT_EQ(t.getCurEquipState(), c.state);
    heroCurEquip& p = *t.curEquip();
    EXPECT_EQ(p.strenButton()->isVisible(), c.shown);
    EXPECT_EQ(texture(p.strenButton()), c.look);
    EXPECT_EQ(p.strenMarker()->isVisible(), c.marker);
  }
}

// The worn item's buttons were sized for two Chinese characters: each title
// ("Strengthen" the longest) stays whole on its button, drawn no smaller
// than the floor, in either language.
TEST_F(EquipPanels, TheWornItemsButtonTitlesStayOnTheirButtons) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    reopen();
    Player->setLvl(40);
    openOn(20, Json::array({worn(1, 3)}));
    heroCurEquip& p = *pick(3).curEquip();
    int titles = 0;
    for (engine::ui::Button* b : {p.strenButton(), p.inlayButton(), p.undressButton(), p.replaceButton()}) {
      ASSERT_NE(b, nullptr);
      // The titles are found as text children of each button, so other children and empty texts
      // are passed over and only drawn words are measured.
      for (const engine::NodePtr& child : b->getChildren()) {
        auto* t = dynamic_cast<const engine::ui::Text*>(child.get());
        if (!t || t->getString().empty()) continue;
        SCOPED_TRACE(t->getString());
        ++titles;
        EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*t), orv::test::worldBox(*b)));
        // Text may shrink to fit, but only down to kShrinkFloor times its nominal size. A title
        // that would need less fails here even if its box fits the button.
        EXPECT_GE(t->getDrawnFontSize(), t->getFontSize() * engine::ui::Text::kShrinkFloor);
        // An ellipsis in a laid-out line means the title was cut, which the box check alone would
        // not notice.
        for (const std::string& line : t->getLines()) EXPECT_EQ(line.find("..."), std::string::npos) << line;
      }
    }
    // One title on each of the four buttons. Without this count a button whose text went missing
    // would pass unseen.
    EXPECT_EQ(titles, 4);
  });
}

// The item is strengthened to +3 and carries two gems, in the first and last holes. Expected name
// and power come from the hero's own item, so the test follows the equipment tables instead of
// repeating their numbers.
TEST_F(EquipPanels, TheHeaderPowerAndAttributeLinesOfAWornItem) {
  openOn(40, Json::array({worn(506, 5, 3, {10021, 0, 0, 10031})}), {{10041, 1}});
  heroCurEquip& p = *pick(5).curEquip();
  const HeroEquip& item = *hero().getEquipByDressPos(5);
  EXPECT_EQ(p.nameLab()->getString(), item.getName());
  EXPECT_EQ(p.lvlLab()->getString(), " +3");
  EXPECT_EQ(p.gemCaption()->getString(), "Gems: ");
  EXPECT_EQ(p.basePowerLab()->getString(), std::to_string(item.getBasePower()));
  // The gain is the item's total power minus its base power, shown apart from the base and
  // prefixed with a space and a plus sign.
  EXPECT_EQ(p.powerGainLab()->getString(), " +" + std::to_string(item.getPower() - item.getBasePower()));
  EXPECT_TRUE(p.growthCaption()->isVisible());
  // One line per strengthened attribute, then one per gem (two gems of different attributes).
  ASSERT_EQ(p.lines().size(), item.getAllStrenAttrVal().size() + 2);
  // At least one strengthened attribute must carry the growth arrow; not each of them has to. The
  // last line belongs to a gem and has none.
  bool anyArrow = false;
  for (size_t i = 0; i < item.getAllStrenAttrVal().size(); ++i) anyArrow = anyArrow || p.lines()[i].arrow;
  EXPECT_TRUE(anyArrow);
  EXPECT_FALSE(p.lines().back().arrow);
}

// Uses a strengthened item, a fitted gem and a gem of another colour in the bag, close to the
// editable case above, so it is the read-only flag that takes buttons, caption and arrows away.
TEST_F(EquipPanels, AReadOnlyViewShowsNoButtonCaptionOrArrow) {
  openOn(40, Json::array({worn(506, 5, 3, {10021, 0, 0, 0})}), {{10031, 1}}, true);
  heroEquipSelector& t = pick(5);
  heroCurEquip& p = *t.curEquip();
  ASSERT_TRUE(p.getIsVisible());
  for (auto* b : {p.strenButton(), p.inlayButton(), p.undressButton(), p.replaceButton(), p.thirdButton()})
    EXPECT_FALSE(b->isVisible());
  EXPECT_FALSE(p.growthCaption()->isVisible());
  for (const auto& l : p.lines()) EXPECT_FALSE(l.arrow) << l.text;
}

// Picking an empty slot goes straight to the lists. Mode 1, all items, needs at least one held
// item the hero can use now; otherwise mode 2, the recommended page, opens. Items 1026 and 1027 do
// not count for a level 5 hero.
TEST_F(EquipPanels, AnEmptySlotOpensThePageItsBagCallsFor) {
  struct Case {
    const char* what;
    int heroLvl;
    Held held;
    int mode;
  };
  const std::vector<Case> cases = {
      {"nothing of the sub-kind held", 30, {}, 2},
      {"only items above the hero's level", 5, {{1026, 1}, {1027, 1}}, 2},
      {"one usable item", 30, {{1025, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reopen();
    openOn(c.heroLvl, Json::array(), c.held);
    heroEquipSelector& t = pick(1);
    EXPECT_TRUE(t.lists()->isVisible());
    EXPECT_EQ(t.lists()->mode(), c.mode);
    // The highlighted tab button tells which page is open: the all-items button is lit in mode 1
    // and plain in mode 2.
    EXPECT_EQ(texture(t.lists()->allButton()), c.mode == 1 ? kHigh : kNormal);
    if (c.mode == 1) {
      heroEquipLstAll& all = *t.lists()->getLstAllPanel();
      EXPECT_EQ(all.icons().size(), c.held.size());
      EXPECT_TRUE(all.unusableIds().empty());
    }
  }
}

// The all-items page of a slot the bag holds nothing for says so inside the
// list, in either language; an item of the slot takes the line away.
TEST_F(EquipPanels, TheAllItemsPageOfASlotTheBagHasNothingForSaysSo) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    reopen();
    openOn(30, Json::array());
    heroEquipSelector& t = pick(1);
    // With an empty bag the slot opens on the recommended page, so the all-items page has to be
    // chosen by hand.
    t.lists()->selMode(1);
    heroEquipLstAll& all = *t.lists()->getLstAllPanel();
    ASSERT_TRUE(all.icons().empty());
    ASSERT_TRUE(all.emptyNote().shown());
    const engine::ui::Text* line = all.emptyNote().line();
    EXPECT_EQ(line->getString(), getLangTxt(heroEquipLstAll::kEmptyText));
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), orv::test::worldBox(*t.lists()->getLstGoods())));

    // With 1025 in the bag the slot opens on the all-items page by itself, so no selMode is needed
    // here.
    reopen();
    openOn(30, Json::array(), {{1025, 1}});
    heroEquipLstAll& held = *pick(1).lists()->getLstAllPanel();
    ASSERT_EQ(held.icons().size(), 1u);
    EXPECT_FALSE(held.emptyNote().shown());
  });
}

// A hero the recommendation table names nothing for says so on the
// recommended page.
TEST_F(EquipPanels, TheRecommendedPageOfAHeroWithoutRecommendationsSaysSo) {
  // A healer: no weapon of the equipment table fits its career, so none of
  // its bands recommends one for the weapon slot.
  constexpr int kHeroWithoutRecommendations = 9;
  openOn(35, Json::array(), {}, false, kHeroWithoutRecommendations);
  heroEquipSelector& t = pick(3);
  t.lists()->selMode(2);
  heroEquipLstRecomm& rec = *t.lists()->getLstRecommPanel();
  ASSERT_TRUE(rec.rows().empty());
  ASSERT_TRUE(rec.emptyNote().shown());
  EXPECT_EQ(rec.emptyNote().line()->getString(), getLangTxt(heroEquipLstRecomm::kEmptyText));

  // The counterpart with the fixture's default hero: same slot and level, but with rows, so the
  // note must be gone.
  reopen();
  openOn(35, Json::array());
  heroEquipSelector& u = pick(3);
  u.lists()->selMode(2);
  EXPECT_FALSE(u.lists()->getLstRecommPanel()->rows().empty());
  EXPECT_FALSE(u.lists()->getLstRecommPanel()->emptyNote().shown());
}

// The first equipment guide taps the empty slot, then the row's Equip
// button, through its own area: the press reaches each handler before the
// release, and only the release may act and end the step.
TEST_F(EquipPanels, TheGuidesPressOnTheSlotAndOnEquipWaitsForTheRelease) {
  Guide guide;
  // The manager is given a pointer to a local Guide, so it has to be uninstalled before the test
  // returns.
  GuideM.install(&guide);
  openOn(20, Json::array(), {{1025, 1}});
  // The return value says whether the step is finished: false for the press, true for the release.
  EXPECT_EQ(guide.forwardGuideTouch("EquipSlot_1", engine::ui::TouchEventType::Began), false);
  EXPECT_EQ(tab(), nullptr);  // a press opens nothing
  EXPECT_EQ(guide.forwardGuideTouch("EquipSlot_1", engine::ui::TouchEventType::Ended), true);
  ASSERT_NE(tab(), nullptr);
  ASSERT_TRUE(tab()->lists()->isVisible());
  EXPECT_EQ(tab()->lists()->mode(), 1);
  auto dress = guide.getGuideTarget("DressButton");
  ASSERT_TRUE(dress);
  heroEquipLstAll& all = *tab()->lists()->getLstAllPanel();
  // The only usable item is already picked when the page opens, so its row and Equip button exist
  // without a tap on the icon.
  ASSERT_TRUE(all.selRowShown());
  EXPECT_EQ(dress->node.get(), all.selRow()->button());
  std::vector<EquipListClick> clicks;
  // A recorder takes the row's click, so the test can see that the press reports nothing and the
  // release reports exactly one "dress" request for item 1025.
  all.selRow()->setClickEvent([&](const EquipListClick& k) { clicks.push_back(k); });
  EXPECT_EQ(guide.forwardGuideTouch("DressButton", engine::ui::TouchEventType::Began), false);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(guide.forwardGuideTouch("DressButton", engine::ui::TouchEventType::Ended), true);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].clickType, "dress");
  EXPECT_EQ(clicks[0].equipID, 1025);
  close();
  GuideM.uninstall(&guide);
}

// Holding item 1 and item 28001 makes item 2 composable, so the slot is in state 5 with marker 2.
// The compose row sits at the bottom, the picked row above it, and the icon list gives up height
// for each.
TEST_F(EquipPanels, AComposableSlotStacksThePickedRowAboveTheComposeRow) {
  openOn(20, Json::array(), {{1, 1}, {28001, 1}});
  heroEquipSelector& t = pick(3);
  ASSERT_EQ(t.getCurEquipState(), 5);
  ASSERT_EQ(t.getCurPosState()->marker, 2);
  t.lists()->selMode(1);
  heroEquipLstAll& all = *t.lists()->getLstAllPanel();
  ASSERT_TRUE(all.comRowShown());
  heroEquipLstAllSelItem& com = *all.comRow();
  EXPECT_EQ(com.getID(), 2);
  EXPECT_TRUE(com.marked());
  EXPECT_EQ(com.actionLab()->getString(), "Compose");
  EXPECT_TRUE(com.recommWord()->isVisible());
  // The glow is checked only after a little time has run, not straight after the page change.
  runFor(0.1);
  EXPECT_TRUE(com.glowShown());
  EXPECT_FALSE(all.selRowShown());  // the marker is not in the bag: nothing picked
  const float rowH = com.row()->getContentSize().height;
  // With only the compose row shown the list starts one row height and one kListGap above its
  // laid-out bottom. If the row were 80 high and the gap 5, a bottom of 10 would move to 95.
  EXPECT_FLOAT_EQ(all.listBottom(), all.laidOutBottom() + rowH + heroEquipLstAll::kListGap);

  ASSERT_EQ(all.icons().size(), 1u);
  // A tap on an icon is a press followed by a release, sent straight to the list's handler.
  all.onItemTouch(*all.icons()[0], engine::ui::TouchEventType::Began);
  all.onItemTouch(*all.icons()[0], engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(all.selRowShown());
  // The picked row goes above the compose row, separated by kRowGap, and the list then starts
  // above the picked row. Each row in the stack is positioned from the one below it, so a changed
  // height moves everything over it.
  EXPECT_FLOAT_EQ(all.selRow()->row()->getPositionY(), all.laidOutBottom() + rowH + heroEquipLstAll::kRowGap);
  EXPECT_FLOAT_EQ(all.listBottom(), all.selRow()->row()->getPositionY() + rowH + heroEquipLstAll::kListGap);
  EXPECT_FALSE(all.selRow()->marked());
  EXPECT_EQ(all.selRow()->actionLab()->getString(), "Equip");
  // The compose row's button opens the compose page whatever it reports.
  tap(com.button());
  EXPECT_NE(t.comPage(), nullptr);
}

// Builds rows straight from the template widget and feeds them data by hand, so combinations can
// be tried that the list pages would not produce together, such as a marker that is also the worn
// item.
TEST_F(EquipPanels, ARowTellsItsNameCountReasonAndWhatItsButtonDoes) {
  struct Case {
    const char* what;
    int id;
    int64_t held;
    // With this set the row is given the hero's own slot 3 item as the current one. Such a row
    // stays unmarked even though isMarker is true.
    bool wornSame;   // the slot wears this very item
    bool wornOther;  // the slot wears another item
    bool withHero;
    bool isMarker;
    bool com;
    int heroLvl;
    // Counts are shortened to whole ten-thousands with the remainder dropped, so 25000 is shown as
    // 2 and the Chinese sign for ten thousand.
    std::string count, word, click;
    bool marked;
    std::string reason;
  };
  const auto bowCareer = heroEquipProp::equipCareerConfig(heroEquipProp::getEquipEpCareerID(28));
  ASSERT_TRUE(bowCareer);
  // Both failed conditions are listed, level first, each on its own line. The padding spaces are
  // part of the text, because the row's reason is compared exactly.
  const std::string bowReason = "Needs hero level 30\n  " + bowCareer->name_cn + " heroes only  ";
  const std::vector<Case> cases = {
      {"a usable item for an empty slot", 3, 1, false, false, true, true, false, 20, "1", "Equip", "dress", true, ""},
      {"the worn item itself is never marked", 1, 1, true, false, true, true, false, 20, "1", "Replace", "replace",
       false, ""},
      {"25000 held", 3, 25000, false, true, true, false, false, 20, "2万", "Replace", "replace", false, ""},
      {"above the level and of another damage type", 28, 1, false, false, true, false, false, 20, "1", "Equip", "err",
       false, bowReason},
      {"the compose row skips the damage type", 28, 0, false, false, false, true, true, 30, "0", "Compose", "com", true,
       ""},
  };
  openOn(20, Json::array({worn(1, 3)}));
  heroEquipSelector& t = pick(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BagM->setGoodsNumByID(c.id, c.held, false);
    auto widget = t.lists()->getRecommItemUI();
    ASSERT_NE(widget, nullptr);
    heroEquipLstAllSelItem row(widget);
    Equip other(3);
    EquipRowData d;
    d.id = c.id;
    d.curEquip = c.wornSame ? static_cast<const Equip*>(hero().getEquipByDressPos(3)) : c.wornOther ? &other : nullptr;
    // The compose case passes no hero, and its level of 30 just meets the bow's requirement, so no
    // reason is left and the click is "com".
    d.hero = c.withHero ? &hero() : nullptr;
    d.isMarker = c.isMarker;
    d.heroLvl = c.heroLvl;
    if (c.com) d.itemType = "com";
    row.setData(d);
    EXPECT_EQ(row.countLab()->getString(), c.count);
    EXPECT_EQ(row.actionLab()->getString(), c.word);
    EXPECT_EQ(row.marked(), c.marked);
    EXPECT_EQ(row.markerImage()->isVisible(), c.marked);
    EXPECT_EQ(row.reason(), c.reason);
    // The red marker exists exactly when there is a reason, so the two can never disagree.
    EXPECT_EQ(row.redMarker() != nullptr, !c.reason.empty());
    std::vector<EquipListClick> clicks;
    row.setClickEvent([&](const EquipListClick& k) { clicks.push_back(k); });
    tap(row.button());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].clickType, c.click);
    // The reason travels with the click only when the item cannot be used; other clicks carry an
    // empty string.
    EXPECT_EQ(clicks[0].useErrStr, c.click == "err" ? c.reason : "");
    // Puts the count back to zero so that the next case starts without this item.
    BagM->setGoodsNumByID(c.id, 0, false);
  }
}

TEST_F(EquipPanels, TheRowBaseForwardsEveryBackgroundTouchOnceAndWidensItsButtonInEnglish) {
  openOn(20, Json::array());
  heroEquipSelector& t = pick(1);
  auto widget = t.lists()->getRecommItemUI();
  ASSERT_NE(widget, nullptr);
  // Measured before the row is built, because the row's constructor widens this same button and
  // the template width would be lost.
  const float templateW = widget->seekByNameAs<engine::ui::Widget>("Button_item_btn")->getContentSize().width;
  heroEquipLstRecommItem row(widget);
  EXPECT_FLOAT_EQ(row.button()->getContentSize().width, templateW + heroEquipLstItemBase::kEnglishButtonWiden);
  EXPECT_TRUE(row.background(2)->isVisible());
  EXPECT_FALSE(row.background(1)->isVisible());
  EXPECT_FALSE(row.background(3)->isVisible());
  EXPECT_FALSE(row.infoBacking(2)->isVisible());
  EXPECT_FALSE(row.itemHolder()->isTouchEnabled());
  using engine::ui::TouchEventType;
  const std::vector<TouchEventType> phases = {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Ended,
                                              TouchEventType::Canceled};
  for (TouchEventType ph : phases) row.touchArea()->simulateTouch(ph);  // no callback: ignored
  std::vector<TouchEventType> seen;
  row.setBgTouchEvent([&](const EquipListTouch& e) {
    seen.push_back(e.eventType);
    // Listeners get the row's whole widget as the target, not the touch area that received the
    // event.
    EXPECT_EQ(e.target.get(), widget.get());
  });
  row.touchArea()->simulateTouch(TouchEventType::Began);
  row.touchArea()->simulateTouch(TouchEventType::Moved);
  row.touchArea()->simulateTouch(TouchEventType::Ended);
  row.touchArea()->simulateTouch(TouchEventType::Began);
  row.touchArea()->simulateTouch(TouchEventType::Canceled);
  // Exact equality covers order and number: two sequences, one released and one cancelled, arrive
  // once each, and the four touches sent before the callback was set are not delivered late.
  EXPECT_EQ(seen, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved, TouchEventType::Ended,
                                               TouchEventType::Began, TouchEventType::Canceled}));
}

// Entries are ordered by the start of their level band and, within a band, by use level. Use
// levels therefore do not rise steadily down the page, which matters for finding the row to open
// at.
TEST_F(EquipPanels, TheRecommendedPageListsBandsInOrderAndOpensAtTheLastUsableRow) {
  openOn(35, Json::array());
  heroEquipSelector& t = pick(3);
  t.lists()->selMode(2);
  heroEquipLstRecomm& rec = *t.lists()->getLstRecommPanel();
  std::vector<int> ids, starts;
  for (const auto& e : rec.entries()) {
    ids.push_back(e.id);
    starts.push_back(e.startLvl);
  }
  // Band 30 to 39 recommends two weapons: the lower use level first.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
  EXPECT_EQ(rec.kindTitle()->getString(), heroEquipProp::equipType(2).value_or(""));
  EXPECT_EQ(rec.rows()[0]->bandLab()->getString(), "1-9");
  // The last entry of use level 35 or below is the eighth (a level-9 sword of band 60 to 69).
  EXPECT_EQ(rec.fitIndex(), 8);
  auto* view = dynamic_cast<engine::ui::ScrollView*>(t.lists()->getLstRecomm());
  ASSERT_NE(view, nullptr);
  const float step = rec.rows()[0]->row()->getContentSize().height + heroEquipLstRecomm::kRowGap;
  // The farthest the content can scroll: its full height less the visible height. It must be above
  // zero, since the percentage below divides by it.
  const float cap = view->getInnerContainerSize().height - view->getContentSize().height;
  ASSERT_GT(cap, 0);
  // Seven rows lie above the eighth, so the offset is seven steps, limited to the scroll range.
  // With steps of 100, a range of 1400 gives 50 percent, while a range of 500 gives 100.
  EXPECT_NEAR(rec.scrollPercent(), std::min(7 * step, cap) / cap * 100, 0.5);
  // Not yet reached: the red look and the level notice instead of a request.
  heroEquipLstRecommItem& sceptre = *rec.rows()[6];  // use level 120
  EXPECT_TRUE(sceptre.redMarked());
  EXPECT_EQ(sceptre.buttonLook(), heroEquipLstRecommItem::kUnusableButton);
}

// Item 2 is not held in either case. Items 1 and 28001 together give the composable look, item 1
// alone the ordinary usable one. Word and click type are "Compose" and "com" both times, so only
// the button picture tells whether it can be made now.
TEST_F(EquipPanels, ARecipeItemHeldInNoCountIsHighlightedOnlyWhenItCanBeComposedNow) {
  struct Case {
    Held held;
    std::string look;
  };
  const std::vector<Case> cases = {{{{1, 1}, {28001, 1}}, heroEquipLstRecommItem::kComposableButton},
                                   {{{1, 1}}, heroEquipLstRecommItem::kUsableButton}};
  for (const Case& c : cases) {
    reopen();
    openOn(20, Json::array(), c.held);
    heroEquipSelector& t = pick(3);
    t.lists()->selMode(2);
    heroEquipLstRecomm& rec = *t.lists()->getLstRecommPanel();
    // Checked before rows()[1] is read, as indexing past the end would be undefined behaviour
    // rather than a test failure.
    ASSERT_GE(rec.rows().size(), 2u);
    heroEquipLstRecommItem& two = *rec.rows()[1];
    ASSERT_EQ(two.getID(), 2);
    EXPECT_EQ(two.clickType(), "com");
    EXPECT_EQ(two.actionLab()->getString(), "Compose");
    EXPECT_EQ(two.buttonLook(), c.look);
    EXPECT_EQ(rec.rows()[0]->clickType(), "dress");  // item 1 is held and the slot is empty
  }
}

}  // namespace
}  // namespace orv::app::equip_tab_test
