// Another player's build in two rows: the chosen talents and the line-up,
// their geometry and what they show of a server record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/models/GameModels.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/chatPanel/playerInfo/TalentFmtLst.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/KitScene.h"

namespace orv::app {
namespace {

using nlohmann::json;
using engine::ui::TouchEventType;

// Each test below creates a row, adds it to the base fixture's scene, fills it from JSON records
// and reads back visibility and positions. The fixture itself only supplies the models, built over
// addScreenModels and released before the base fixture goes.
class PlayerRowsTest : public session_test::SessionFixture {
 protected:
  PlayerRowsTest() : models(std::make_unique<GameModels>(addScreenModels)) {}
  ~PlayerRowsTest() override { models.reset(); }
  std::unique_ptr<GameModels> models;
};

TEST_F(PlayerRowsTest, TheTalentRowStaysHiddenWithoutAChosenTalent) {
  auto row = TalentFmtLst::create();
  scene->addChild(row);
  // Null, an empty array, records whose ID is 0 with or without a level, and a bare text all count
  // as no chosen talent. One row takes them in turn, so every refill has to leave it hidden.
  for (const json& list : {json(), json::array(), json{{{"ID", 0}, {"Lvl", 0}}, {{"ID", 0}}}, json("x")}) {
    SCOPED_TRACE(list.dump());
    row->setData(list);
    EXPECT_FALSE(row->isVisible());
  }
  EXPECT_FALSE(row->desc().isVisible());
}

TEST_F(PlayerRowsTest, ThreeTalentsCentreInTheRowWithTheCaptionBeforeThem) {
  auto row = TalentFmtLst::create();
  scene->addChild(row);
  // The record with ID 0 is skipped and leaves no gap: four records give three icons, and index 2
  // is the fourth record, ID 103.
  row->setData(json{{{"ID", 101}, {"Lvl", 3}}, {{"ID", 0}}, {{"ID", 102}, {"Lvl", 1}}, {{"ID", 103}, {"Lvl", 5}}});
  ASSERT_TRUE(row->isVisible());
  ASSERT_EQ(row->icons().size(), 3u);
  // The positions step by 50 while an icon is drawn 40 wide, which leaves 10 between neighbours.
  const float xs[] = {20, 70, 120};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(row->icons()[i]->getPositionX(), xs[i]);
    EXPECT_FLOAT_EQ(row->icons()[i]->getPositionY(), 0);
    EXPECT_FLOAT_EQ(row->icons()[i]->getContentSize().width * row->icons()[i]->getScale(), 40);
    EXPECT_FALSE(row->icons()[i]->bg().isVisible());
    EXPECT_FALSE(row->icons()[i]->label().isVisible());
  }
  EXPECT_EQ(row->talentOf(2).getId(), 103);
  EXPECT_EQ(row->talentOf(2).getLvl(), 5);
  EXPECT_TRUE(row->talentOf(2).isAlwayOpen());
  // The caption's right edge at 170 ends 20 short of the icon layer's x of 190.
  EXPECT_FLOAT_EQ(row->iconLayer()->getPositionX(), 190);
  EXPECT_FLOAT_EQ(row->iconLayer()->getPositionY(), 20);
  EXPECT_FLOAT_EQ(row->caption().getPositionX() + row->caption().getContentSize().width, 170);
  // A new fill replaces the group; no title moves it to the left edge.
  row->setData(json{{{"ID", 104}, {"Lvl", 1}}});
  EXPECT_EQ(row->icons().size(), 1u);
  row->setNoTitle();
  EXPECT_FALSE(row->caption().isVisible());
  EXPECT_FLOAT_EQ(row->iconLayer()->getPositionX(), 0);
}

TEST_F(PlayerRowsTest, ThePressedTalentsDescriptionOpensAboveTheRowOrBelowItAtTheTop) {
  auto row = TalentFmtLst::create();
  scene->addChild(row);
  row->setPosition(100, 100);
  row->setData(json{{{"ID", 101}, {"Lvl", 3}}});
  auto& icon = *row->icons()[0];
  icon.simulateTouch(TouchEventType::Began);
  EXPECT_TRUE(row->desc().isVisible());
  EXPECT_EQ(row->desc().shownId(), 101);
  EXPECT_FLOAT_EQ(row->desc().getPositionY(), 20 + 40);  // above the icon
  // The icon's x is relative to its layer, so the layer's x is added to get the row's coordinates.
  // The 20 taken off is half the drawn icon width.
  EXPECT_FLOAT_EQ(row->desc().getPositionX(), icon.getPositionX() + row->iconLayer()->getPositionX() - 20);
  icon.simulateTouch(TouchEventType::Ended);
  EXPECT_FALSE(row->desc().isVisible());
  // Near the top of the screen it opens below.
  row->setPosition(100, screenSize().height - 50);
  // The row was moved without a refill, so the side is chosen at the press, from where the row
  // stands then.
  icon.simulateTouch(TouchEventType::Began);
  // The description goes down by its own height from the icon layer's y of 20; one 60 high would
  // sit at -40.
  EXPECT_FLOAT_EQ(row->desc().getPositionY(), 20 - row->desc().getContentSize().height);
  icon.simulateTouch(TouchEventType::Canceled);
  EXPECT_FALSE(row->desc().isVisible());
  // A handler of the user's takes the place of the placing.
  int handled = 0;
  // The handler is set before the refill, and the icon made by that later setData still reports to
  // it.
  row->setIconTouchEvent([&handled](TalentTipPopup&, TalentIconSmall& pressed) { handled += pressed.id(); });
  row->setData(json{{{"ID", 102}, {"Lvl", 1}}});
  row->icons()[0]->simulateTouch(TouchEventType::Began);
  EXPECT_EQ(handled, 102);
  // The handler replaces only the placing; the description is still opened for it.
  EXPECT_TRUE(row->desc().isVisible());
}

TEST_F(PlayerRowsTest, TheLineUpRowShowsTheRecordFromTheRightInTheFramesOfTheLevel) {
  auto row = partnerFmtIcon::create();
  scene->addChild(row);
  // The hero IDs equal the places in the list, so icon k and hero k can be compared directly.
  const json five = json{{{"HeroID", 1}, {"Star", 3}, {"Color", 20}, {"Lvl", 30}},
                         {{"HeroID", 2}, {"Star", 2}, {"Color", 10}, {"Lvl", 28}},
                         {{"HeroID", 3}, {"Star", 1}, {"Color", 10}, {"Lvl", 27}},
                         {{"HeroID", 4}, {"Star", 1}, {"Color", 10}, {"Lvl", 26}},
                         {{"HeroID", 5}, {"Star", 1}, {"Color", 10}, {"Lvl", 25}}};
  // Level 1 holds four: heroes 1 to 4 from the right, the fifth unseen.
  row->setFmt(five);
  row->setBgHide(1);
  EXPECT_EQ(row->showNum(), 4);
  EXPECT_FLOAT_EQ(row->getContentSize().width, 400);
  EXPECT_FLOAT_EQ(row->getContentSize().height, 100);
  // Frame k of n sits at 45 + 100 * (n - k): with four frames, frame 1 is at 345 and frame 4 at
  // 45.
  const float xs[] = {345, 245, 145, 45};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FLOAT_EQ(row->bg(k).getPositionX(), xs[k - 1]);
    EXPECT_FLOAT_EQ(row->bg(k).getPositionY(), 52);
    EXPECT_TRUE(row->heroShown(k));
  }
  EXPECT_FALSE(row->heroShown(5));
  ASSERT_TRUE(row->icon(1).params());
  EXPECT_EQ(row->icon(1).params()->id, 1);
  EXPECT_EQ(row->icon(1).params()->star, 3);
  EXPECT_EQ(row->icon(1).params()->lvl, "30");
  EXPECT_FLOAT_EQ(row->icon(1).getScale(), 10.0f / 11.0f);
  // Two heroes: two at the right, two empty frames at the left.
  row->setFmt(json{five[0], five[1]});
  // The level is not set again, so the four frames stay. Heroes 3 and 4 of the earlier record must
  // be cleared while their frames remain visible.
  EXPECT_TRUE(row->heroShown(1) && row->heroShown(2));
  EXPECT_FALSE(row->heroShown(3) || row->heroShown(4));
  EXPECT_TRUE(row->bg(3).isVisible() && row->bg(4).isVisible());
  // A level whose group holds six shows the five frames there are.
  row->setBgHide(30);
  EXPECT_EQ(row->showNum(), 5);
  // With five frames the first moves out to 45 + 100 * 4 = 445, while the last keeps 45.
  EXPECT_FLOAT_EQ(row->bg(1).getPositionX(), 445);
  EXPECT_FLOAT_EQ(row->bg(5).getPositionX(), 45);
}

}  // namespace
}  // namespace orv::app
