// The reward-list portrait with its information bubble, and the older hero
// view's parts.
#include <gtest/gtest.h>

#include "app/Audio.h"
#include "app/models/Hero.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/ActorUI.h"
#include "app/uitab/common/IconData.h"
#include "base/Random.h"

namespace orv::app {
namespace {

// Drives the reward portrait with touches sent to its middle, and checks the bubble, the sound and
// the picture held by each part. The fixture's sound recorder is asked by the icon's own sound
// name, so a silent tap can be told from a sounding one. The bubble tests place the icon in the
// scene first and take its middle afterwards, because the touches go to that point. The older hero
// view and the picture tables are built directly and read back without touches.
class ActorIconTest : public test::Kit3Fixture {
 protected:
  test::KitSound sound;
  const char* kSound = ActorIcon::kTouchSound;
};

TEST_F(ActorIconTest, NoBubbleAndNoSoundBeforeARecord) {
  auto icon = ActorIcon::create(nullptr, true);
  icon->setPosition(100, 100);
  scene->addChild(icon);
  // Measured on hero 1 in frame 10 meanwhile.
  EXPECT_EQ(test::picture(icon->uiMap().head.get()), "res/common/texture/head/actor/1.png");
  EXPECT_EQ(test::picture(icon->uiMap().color.get()), "res/common/texture/color/actor/10.png");
  EXPECT_EQ(icon->getWidth(), 110);
  EXPECT_EQ(icon->getHeight(), 110);
  sound.calls();
  tapNode(*icon);
  // A bubble that was never made and one that is merely hidden both count as no bubble, so null is
  // tested first.
  EXPECT_TRUE(icon->showHeroInfo() == nullptr || !icon->showHeroInfo()->isShown());
  EXPECT_FALSE(sound.played(kSound));

  HeroIconParams five;
  five.id = 5;
  five.color = 3;
  icon->init(five);
  auto c = middleOf(*icon);
  // Only the press is sent, so the finger stays down and the open bubble can be examined; the
  // release further down hides it.
  touchAt(engine::TouchPhase::Began, c.x, c.y);
  ASSERT_NE(icon->showHeroInfo(), nullptr);
  EXPECT_TRUE(icon->showHeroInfo()->isShown());
  EXPECT_EQ(icon->showHeroInfo()->shownId(), 5);
  // The bubble hangs on the scene and not on the icon, so removing the icon does not take it away.
  // The icon has to hide it itself.
  EXPECT_EQ(icon->showHeroInfo()->getParent(), scene.get());
  EXPECT_TRUE(sound.played(kSound));
  // The bubble follows the finger.
  const engine::Vec2 before = icon->showHeroInfo()->getPosition();
  touchAt(engine::TouchPhase::Moved, c.x + 5, c.y + 30);
  EXPECT_NE(icon->showHeroInfo()->getPosition(), before);
  touchAt(engine::TouchPhase::Ended, c.x + 5, c.y + 30);
  EXPECT_FALSE(icon->showHeroInfo()->isShown());
}

TEST_F(ActorIconTest, TheRecordAlwaysGetsThePlainPlate) {
  HeroIconParams p;
  p.id = 8;
  p.bgType = 2;
  // Passing the address lets create write into the record: bgType goes in as 2 and is 1
  // afterwards, which a caller sharing one record between icons will see.
  auto icon = ActorIcon::create(&p);
  EXPECT_EQ(p.bgType, 1);  // the caller's record is changed
  EXPECT_EQ(test::picture(icon->uiMap().bg.get()), bgIcon::kPlate);
  EXPECT_FALSE(icon->isTouchEnabled());  // no bubble unless asked for
}

TEST_F(ActorIconTest, ARecordGivenAtCreationShowsItsBubble) {
  HeroIconParams p;
  p.id = 7;
  auto icon = ActorIcon::create(p, true);
  icon->setPosition(300, 200);
  scene->addChild(icon);
  auto c = middleOf(*icon);
  touchAt(engine::TouchPhase::Began, c.x, c.y);
  ASSERT_NE(icon->showHeroInfo(), nullptr);
  EXPECT_TRUE(icon->showHeroInfo()->isShown());
  EXPECT_EQ(icon->showHeroInfo()->shownId(), 7);
  touchAt(engine::TouchPhase::Ended, c.x, c.y);
  EXPECT_FALSE(icon->showHeroInfo()->isShown());
}

TEST_F(ActorIconTest, TheBubbleHidesWhenTheIconLeaves) {
  HeroIconParams p;
  p.id = 3;
  auto icon = ActorIcon::create(p, true);
  // The record is applied twice, by create and again by init, and the bubble must still work.
  icon->init(p);
  icon->setPosition(300, 200);
  scene->addChild(icon);
  auto c = middleOf(*icon);
  touchAt(engine::TouchPhase::Began, c.x, c.y);
  ASSERT_TRUE(icon->showHeroInfo()->isShown());
  icon->removeFromParent();  // the screen goes while the finger is still down
  // The local pointer keeps the icon alive after its removal, so its bubble can still be asked.
  EXPECT_FALSE(icon->showHeroInfo()->isShown());
  touchAt(engine::TouchPhase::Ended, c.x, c.y);
}

TEST_F(ActorIconTest, OlderHeroViewParts) {
  auto hero = Hero::create(nlohmann::json{{"ID", 2}, {"Color", 20}, {"Star", 3}, {"Lvl", 10}, {"Exp", 0}},
                           HeroOptions{false, false});
  ASSERT_TRUE(hero);
  auto view = ActorUI::create(*hero);
  ASSERT_NE(view->icon(), nullptr);
  EXPECT_EQ(test::picture(view->icon()), "res/common/icons/hero/2.png");
  EXPECT_EQ(test::picture(view->frame()), "res/common/icons/color/20.png");
  ASSERT_NE(view->starRow(), nullptr);
  EXPECT_EQ(view->starRow()->getChildrenCount(), 3u);
  view->setStarVisible(true);  // a second call builds no second row
  int rows = 0;
  // Each comparison adds 0 or 1, so rows counts how often the current star row appears among the
  // children.
  for (auto& c : view->getChildren()) rows += c.get() == view->starRow();
  EXPECT_EQ(rows, 1);
  // Bare: nothing but the data.
  auto bare = ActorUI::create(*hero, true);
  EXPECT_EQ(bare->icon(), nullptr);
  // A number: the picture in the plain frame.
  auto byId = ActorUI::create(10005);
  EXPECT_EQ(test::picture(byId->icon()), "res/common/icons/monster/10005.png");
  EXPECT_EQ(test::picture(byId->frame()), "res/common/icons/color/1.png");
  // Size fitting scales by len / h.
  const float h = view->getHeight();
  // The height is read before the call, so the expected scale rests on the unfitted size.
  view->setSizeWithLen(80);
  EXPECT_FLOAT_EQ(view->getScale(), 80 / h);
  EXPECT_EQ(view->getWidth(), 80);
}

TEST_F(ActorIconTest, PictureTablesAndFaces) {
  EXPECT_EQ(HeroIconData::hero().size(), 6u);
  EXPECT_EQ(HeroIconData::hero()[4].pngPath, "res/common/icons/hero/11.png");  // 5 reuses 11
  EXPECT_EQ(HeroIconData::processBar()[1].pngPath, ProgressBarAnimation::kFill);
  // Id 2 is found in row 1, as this table counts its ids from 1.
  auto t = HeroIconData::getProcessImgByID(2);
  EXPECT_NE(t, nullptr);
  EXPECT_EQ(HeroIconData::processBar()[1].texture, t);  // kept in the row
  EXPECT_EQ(HeroIconData::getIconByID(7), nullptr);
  // Here the position does not give the id: the third row carries id 1, so this table cannot be
  // indexed by id minus one.
  EXPECT_EQ(PropIconData::prop()[2].id, 1);
  // The fixed seed gives the same 50 draws on each run.
  Random r(7);
  for (int i = 0; i < 50; ++i) {
    std::string face = FaceData::getPlistImg(r);
    ASSERT_EQ(face.rfind("#ziliao-biaoqing", 0), 0u);
    // The prefix is 16 characters long, so the face number starts at index 16.
    int n = std::stoi(face.substr(16));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, FaceData::kFaceCount);
  }
}

}  // namespace
}  // namespace orv::app
