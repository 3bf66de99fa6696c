// The power-gain pop-up, the recharge result, the sync veil, the PvP rank
// and grade panels and the plain reward icon.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitHooks.h"
#include "app/uitab/common/SyncLoadPanel.h"
#include "app/uitab/common/TopUpSucessPanel.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/pvp/RankPanel.h"
#include "app/uitab/common/pvp/SectionGradePanel.h"
#include "support/LogCapture.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::Vec2;

class Panels : public test::Kit2Fixture {
 protected:
  // Looks at direct children only, so a pop-up on another layer is not counted for the scene. The
  // pointers do not own anything and go stale once a pop-up removes itself.
  std::vector<powerUp*> popUps(engine::Node& parent) {
    std::vector<powerUp*> out;
    for (auto& c : parent.getChildren())
      if (auto* p = dynamic_cast<powerUp*>(c.get())) out.push_back(p);
    return out;
  }
};

TEST_F(Panels, PowerPopUpLivesOneAndAHalfSecondsAndGainsOverlap) {
  showPowerUp(120);
  ASSERT_EQ(popUps(*scene).size(), 1u);
  // Used only up to 1.28 s, before the pop-up takes itself out of the scene at about 1.53 s.
  powerUp* first = popUps(*scene)[0];
  EXPECT_EQ(first->getLocalZOrder(), MAXPRIORITY + 1);
  EXPECT_EQ(first->getPosition(), Vec2(568, 320));
  EXPECT_EQ(first->getText(), "Power+120");
  EXPECT_EQ(first->getPowerValue(), 120);
  EXPECT_EQ(first->getScale(), 0);
  stepFor(0.18);
  EXPECT_NEAR(first->getScale(), 1.75f, 1e-3);
  stepFor(0.2);
  // Starts 0.18 + 0.2 = 0.38 s after the first. The first is neither replaced nor cut short, and
  // the second ends the same 0.38 s later.
  showPowerUp(30);
  EXPECT_EQ(popUps(*scene).size(), 2u);
  stepFor(0.9);  // 1.28 s: the first is rising and fading, with its label beside it
  EXPECT_NEAR(first->getPositionY(), 320 + 50, 4);
  EXPECT_NEAR(first->getOpacity(), 127, 12);
  EXPECT_NEAR(first->lab().getDisplayedOpacity(), 127, 12);
  // stepUntil() gives the fixture's time, not the length of the wait: 1.28 s have already passed
  // here, and the result is still compared with 1.53.
  double gone = stepUntil([&] { return popUps(*scene).size() < 2; });
  EXPECT_NEAR(gone, 1.53, 0.011);
  gone = stepUntil([&] { return popUps(*scene).empty(); });
  EXPECT_NEAR(gone, 1.53 + 0.38, 0.011);

  showPowerUp(0);  // not a gain
  showPowerUp(-5);
  EXPECT_TRUE(popUps(*scene).empty());

  // On the active screen's layer when there is one.
  auto layer = engine::Node::create();
  scene->addChild(layer);
  // The hook holds the local layer by reference and is shared by the whole kit, so it must not
  // outlast this test.
  kitHooks().currentScreen = [&] { return std::optional<ScreenRef>(ScreenRef{nullptr, layer}); };
  showPowerUp(1);
  // A newly made KitHooks supplies the default hook again.
  kitHooks().currentScreen = KitHooks().currentScreen;
  EXPECT_EQ(popUps(*layer).size(), 1u);
}

TEST_F(Panels, RechargeResultTellsDaysForAMonthCardAndReplacesItsBlock) {
  auto panel = TopUpSucessPanel::create();
  scene->addChild(panel);
  EXPECT_TRUE(panel->isTouchEnabled());
  EXPECT_EQ(panel->getBackGroundColorOpacity(), 125);
  EXPECT_EQ(panel->plate().getContentSize(), (engine::Size{372, 320}));
  TopUpData d;
  d.topUp = 300;
  d.extraTopUp = 29;
  d.vip = 300;
  // The type decides how extraTopUp reads: with 2 the 29 are days to claim, with 1 the value is a
  // bonus.
  d.RcType = 2;
  panel->setData(d);
  // Shared pointers keep the old block and divider alive past the second setData(), so their lost
  // parents can be checked.
  std::shared_ptr<CustomListLabel> block = panel->labForInfo();
  std::shared_ptr<engine::ui::ImageView> divider = panel->imgForInfo();
  ASSERT_TRUE(block);
  std::string text = test::joinedText(*block);
  EXPECT_NE(text.find("Days to claim: "), std::string::npos) << text;
  EXPECT_EQ(text.find("Bonus"), std::string::npos);
  // Line 2 holds no diamond: the only pictures are line 1's diamond and the VIP picture.
  int pictures = 0;
  // Adds the flag as 0 or 1, which counts the placed parts that are pictures.
  for (const auto& placed : block->childs()) pictures += placed.isImage;
  EXPECT_EQ(pictures, 2);
  // Centred on the 372 by 320 plate: x is (372 - 200) / 2 = 86, the left edge of a block 200 wide,
  // and y is the middle, 160, plus half the block's height, its upper edge.
  EXPECT_FLOAT_EQ(block->getPositionX(), (372 - 200) / 2.0f);
  EXPECT_FLOAT_EQ(block->getPositionY(), (320 + block->getHeight()) / 2);

  d.RcType = 1;
  d.extraTopUp = 60;
  int closed = 0;
  d.backFun = [&] { ++closed; };
  panel->setData(d);
  EXPECT_EQ(block->getParent(), nullptr);  // the old block and divider are gone
  EXPECT_EQ(divider->getParent(), nullptr);
  EXPECT_EQ(panel->imgForInfo()->getParent(), &panel->plate());
  ASSERT_TRUE(panel->labForInfo());
  text = test::joinedText(*panel->labForInfo());
  EXPECT_NE(text.find("Bonus: "), std::string::npos);
  EXPECT_NE(text.find("60"), std::string::npos);
  // Counts the blocks on the plate itself, since a new block added beside the old one would pass
  // the text checks above.
  size_t blocks = 0;
  for (auto& c : panel->plate().getChildren()) blocks += dynamic_cast<CustomListLabel*>(c.get()) != nullptr;
  EXPECT_EQ(blocks, 1u);

  // The turning picture turns until OK closes the panel.
  stepFor(1);
  // A quarter turn in one second. The slack of 3 degrees allows for the length of a step.
  EXPECT_NEAR(panel->turning().getRotation(), 90, 3);
  panel->okButton().simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(panel->getParent(), nullptr);
  // The test still holds the panel, so the picture outlives the closing. Its endless turn has to
  // be stopped, not merely taken off the screen.
  EXPECT_EQ(panel->turning().getNumberOfRunningActions(), 0u);

  // From a recharge notice: the bonus is the gold given beyond the VIP experience.
  auto shown = TopUpSucessPanel::showRecharge(300, 1, 330, 0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->getLocalZOrder(), MAXPRIORITY + 1);
  // 330 - 300 = 30. The joined text runs straight on into the next part, so including "VIP" shows
  // that the number ends there and is not 300.
  EXPECT_NE(test::joinedText(*shown->labForInfo()).find("Bonus: 30VIP"), std::string::npos)
      << test::joinedText(*shown->labForInfo());
}

TEST_F(Panels, SyncVeilFadesOverTheTimeTheRemainingStepsNeed) {
  auto veil = SyncLoadPanel::create();
  // create() puts the veil into the running scene by itself, but hidden until show().
  EXPECT_EQ(veil->getParent(), scene.get());
  EXPECT_FALSE(veil->isVisible());
  EXPECT_EQ(veil->onSync(), std::nullopt);  // before show: nothing
  EXPECT_FALSE(veil->isVisible());

  veil->show();
  EXPECT_TRUE(veil->isVisible());
  // The result is the fade time in seconds. Zero differs from the empty result above, which means
  // that the veil was not showing.
  EXPECT_EQ(veil->onSync(), 0.0);  // one step expected and done: out at once
  EXPECT_EQ(veil->onSync(), 0.0);  // more than expected: still nothing left
  frame(kStep);
  EXPECT_FALSE(veil->isVisible());

  // Four steps, one every 0.1 s on the steady clock: 0.3 s left after the first.
  veil->show(4);
  runtime.clock.advanceProcess(5);  // processor time has nothing to do with it
  stepFor(0.1);
  auto left = veil->onSync();
  ASSERT_TRUE(left);
  // One step took 0.1 s and three of the four remain, so 3 * 0.1 = 0.3. The time per step is
  // measured from show(); had the 5 s of processor time counted, the result would be above 15.
  EXPECT_NEAR(*left, 0.3, 1e-6);
  stepFor(0.2);
  EXPECT_TRUE(veil->isVisible());
  // The fade is 0.2 s into its 0.3 s, so a third of the full opacity is left, about 85.
  EXPECT_NEAR(veil->getOpacity(), 255.0 / 3, 10);
  stepFor(0.11);
  EXPECT_FALSE(veil->isVisible());
  veil->remove();
  EXPECT_EQ(veil->getParent(), nullptr);
}

TEST_F(Panels, RankPanelShowsDefaultsThenItsValuesInPlace) {
  // Set up before the panel, because the sound is played while the panel is being created.
  test::KitSound sound;
  auto panel = RankPanel::create();
  EXPECT_TRUE(sound.played(RankPanel::kSound));
  ListLabel& lines = panel->lines();
  auto text = [&](const char* id) { return lines.getChildById(id)->getString(); };
  EXPECT_EQ(text("hRank"), "15000");
  // The brackets are split over two labels: the opening one ends the current rank and the closing
  // one ends the change, with the mark between them.
  EXPECT_EQ(text("curRank"), "10000  (");
  EXPECT_EQ(text("addRank"), "4000)");
  EXPECT_EQ(text("gold"), "888");
  EXPECT_EQ(text("curRankTitle"), "Current rank:");
  EXPECT_EQ(lines.getChildById("note")->getFontSize(), 18);  // English
  EXPECT_EQ(lines.getChildById("hRank")->getFontSize(), 20);

  // A label's position is its centre, so its edges lie half a width to either side.
  auto left = [&](const char* id) {
    BaseLabel* l = lines.getChildById(id);
    return l->getPositionX() - l->getWidth() / 2;
  };
  auto right = [&](const char* id) {
    BaseLabel* l = lines.getChildById(id);
    return l->getPositionX() + l->getWidth() / 2;
  };
  panel->setCurRank(57);
  // No change hides the mark and the change label, and also takes the opening bracket off the
  // current rank, which would otherwise stand unclosed.
  panel->setAddRank(0);
  EXPECT_EQ(text("curRank"), "57  ");
  EXPECT_FALSE(panel->superImg()->isVisible());
  EXPECT_FALSE(lines.getChildById("addRank")->isVisible());
  EXPECT_FLOAT_EQ(left("curRank"), right("curRankTitle") + 10);

  struct Case {
    int64_t change;
    const char* mark;
    const char* shown;
  };
  // The sign is shown by the choice of mark, and the number appears without it: -12 gives the fall
  // mark and "12)".
  for (Case c : {Case{-12, RankPanel::kFallMark, "12)"}, Case{5, RankPanel::kRiseMark, "5)"}}) {
    // Set again so that each case starts from a fresh rank. The opening bracket has to return,
    // although the zero change before had removed it.
    panel->setCurRank(57);
    panel->setAddRank(c.change);
    EXPECT_EQ(text("curRank"), "57  (");
    EXPECT_TRUE(panel->superImg()->isVisible());
    EXPECT_EQ(panel->superImg()->getTexture().name, c.mark);
    EXPECT_EQ(text("addRank"), c.shown);
    // Mark right after the rank, the change right after the mark.
    EXPECT_FLOAT_EQ(panel->superImg()->getPositionX(), right("curRank"));
    // getContentSize() leaves out the scale, so the space the mark takes has to be reduced to the
    // 0.8 it is drawn at.
    float markW = panel->superImg()->getContentSize().width * 0.8f;
    EXPECT_FLOAT_EQ(left("addRank"), right("curRank") + markW);
  }
  // Changing one number moves it to stay 10 after its title, since a shorter text has a different
  // centre.
  panel->setHTRank(45);
  EXPECT_EQ(text("hRank"), "45");
  EXPECT_FLOAT_EQ(left("hRank"), right("hRankTitle") + 10);
  panel->setGold(20);
  EXPECT_EQ(panel->goldNum(), 20);
  EXPECT_FLOAT_EQ(panel->goldImg()->getPositionX(), right("curGoldTitle") + 10);
  // The number follows the gold picture without a gap, at the picture's drawn width of 0.6 of its
  // content size.
  EXPECT_FLOAT_EQ(left("gold"), panel->goldImg()->getPositionX() + panel->goldImg()->getContentSize().width * 0.6f);

  // The confirm button: centred, its lower edge 20 above the panel's.
  CustomButton& ok = panel->confirmButton();
  EXPECT_FLOAT_EQ(ok.getPositionX(), 160);
  // The button's position is its centre, so half the height is taken off to reach its lower edge.
  EXPECT_FLOAT_EQ(ok.getPositionY() - ok.getHeight() / 2, 20);
  EXPECT_EQ(ok.getTarget()->getCapInsets(), (engine::Rect{20, 20, 47, 11}));
  EXPECT_EQ(test::textsOf(*ok.getTarget()).back(), "Confirm");
}

TEST_F(Panels, RankPanelNoteKeepsTheRunSizeInChinese) {
  // Chosen before the panel is created, so that its lines are built in this language.
  useLanguage("cn");
  auto panel = RankPanel::create();
  EXPECT_EQ(panel->lines().getChildById("note")->getFontSize(), 20);
  EXPECT_EQ(panel->lines().getChildById("note")->getString(), "奖励将通过邮箱发放");
  int confirmed = -1;
  auto withAction = RankPanel::create([&](int id) { confirmed = id; });
  withAction->confirmButton().getTarget()->simulateTouch(engine::ui::TouchEventType::Ended);
  // The callback receives 1 although create() was given no id. The starting -1 shows that the call
  // really happened.
  EXPECT_EQ(confirmed, 1);
}

TEST_F(Panels, GradeNamesBySectionAndRank) {
  struct Case {
    std::optional<int> section, rank;
    const char* name;
  };
  // Rank matters in section 5 alone: 1 and 3 give tab_31, while 4 or no rank gives tab_30.
  // Sections 2, 3 and 4 give tab_27, tab_28 and tab_29, even at rank 9. Section 1 and what lies
  // outside the range, such as 0, 6 or no section, fall back to tab_26.
  for (Case c : {Case{5, 3, "tab_31"}, Case{5, 1, "tab_31"}, Case{5, 4, "tab_30"}, Case{std::nullopt, std::nullopt, "tab_26"},
                 Case{6, 1, "tab_26"}, Case{1, 1, "tab_26"}, Case{2, 9, "tab_27"}, Case{3, 1, "tab_28"}, Case{4, 2, "tab_29"},
                 Case{5, std::nullopt, "tab_30"}, Case{0, 1, "tab_26"}})
    EXPECT_EQ(SectionGradePanel::getGradeImgName(c.section, c.rank), c.name)
        << c.section.value_or(-1) << "/" << c.rank.value_or(-1);

  auto panel = SectionGradePanel::create();
  panel->setSection(4, 5, 2, 2);
  ASSERT_TRUE(panel->orighGradeImg() && panel->curGradeImg());
  EXPECT_EQ(panel->orighGradeImg()->getPosition(), Vec2(100, 280));
  EXPECT_EQ(panel->curGradeImg()->getPosition(), Vec2(300, 280));
  EXPECT_EQ(panel->lines().getChildById("curScoreTitle")->getString(), "当前积分:");  // as written
  panel->setScore(3000);
  // As on the rank panel, the number loses its minus sign and carries the closing bracket.
  panel->setAddScore(-40);
  EXPECT_EQ(panel->lines().getChildById("addScore")->getString(), "40)");
}

TEST_F(Panels, RewardIconPicturesAndCounts) {
  struct Case {
    EncRecord enc;
    std::optional<std::string> path;
  };
  // For a coin the last field chooses between the bare picture, with 2, and coin_2.png, with none.
  // Items and heroes build their path from the third field, 12005 and 7. A kind without a picture
  // gives no path instead of failing.
  for (const Case& c : {Case{{ERK_Coin, 5, 0, 2}, "res/common/texture/coin.png"},
                        Case{{ERK_Coin, 5, 0, std::nullopt}, "res/common/texture/coin_2.png"},
                        Case{{ERK_Exp, 5, 0, 2}, "res/common/texture/EXP_2.png"},
                        Case{{ERK_PlunderEnergy, 5, 0, 1}, "res/common/texture/energy.png"},
                        Case{{ERK_Item, 3, 12005, 2}, "res/common/texture/head/goods/12005.png"},
                        Case{{ERK_Hero, 1, 7, 2}, "res/common/texture/head/actor/7.png"},
                        Case{{ERK_SkillP, 5, 0, 2}, std::nullopt}, Case{{99, 5, 0, 2}, std::nullopt}}) {
    auto icon = EncImg::create(c.enc);
    EXPECT_EQ(icon->picturePath(), c.path) << c.enc.ID;
    // The count is drawn only on request, through the second argument of create(), even though
    // these records hold amounts.
    EXPECT_EQ(icon->countLabel(), nullptr);
    // The icon is the size of what it drew; a resource without a picture
    // shows its frame alone.
    ASSERT_NE(icon->drawn(), nullptr);
    EXPECT_EQ(icon->getContentSize(), icon->drawn()->getContentSize());
  }
  // A bare coin keeps its frame's size.
  EXPECT_EQ(EncImg::create({ERK_Coin, 5, 0, 2})->getContentSize(), (engine::Size{80, 80}));

  struct Count {
    int64_t n;
    const char* shown;
  };
  // Up to 999,999 the number is written in full with separators. From 1,000,000 on it is divided
  // by 1000 and marked K, so 25,000,000 becomes 25000K. Zero still gets a label.
  for (Count c : {Count{999999, "999,999"}, Count{1000000, "1000K"}, Count{25000000, "25000K"}, Count{0, "0"}}) {
    auto icon = EncImg::create({ERK_Item, c.n, 12005, 2}, true);
    ASSERT_TRUE(icon->countLabel());
    EXPECT_EQ(icon->countLabel()->getString(), c.shown) << c.n;
  }
  useLanguage("cn");
  // Chinese counts in units of ten thousand: 1,000,000 / 10,000 = 100.
  EXPECT_EQ(EncImg::create({ERK_Gold, 1000000, 0, 2}, true)->countLabel()->getString(), "100万");
}

}  // namespace
}  // namespace orv::app
