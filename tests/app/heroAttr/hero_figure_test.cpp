// The header's animated figure: the background load and what a load that
// finishes too late does, the tap cycle through a skill ("_2" five times,
// the effects on the twin), the wrap back to motion 1, the win motion, the
// awakening overlays, a hero without a figure file, a tap that always shows
// a motion and a figure missing its motions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/MyArm.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/render/Image.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroAni.h"
#include "engine/ui/Layout.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::app::hero_screen_test {
namespace {

// Hero 1's figure: motion 0 stands, then run, a skill's four motions and the
// win pair; the bone "awaken" takes the first overlay (there is no "awaken2").
const char* kHeroFigureXml = R"({
  "secondsPerFrame": 0.041666666666666664,
  "armatures": [
    {"name": "act_1",
     "bones": [
       {"name": "root"},
       {"name": "body", "parent": "root", "z": 1, "displays": ["body.png"]},
       {"name": "awaken", "parent": "root", "z": 2, "displays": ["fx.png"], "display": -1}],
     "movements": [
       {"name": "stand", "frames": 4, "loop": true},
       {"name": "run", "frames": 4},
       {"name": "skill1_1", "frames": 4},
       {"name": "skill1_2", "frames": 4},
       {"name": "skill1_3", "frames": 4},
       {"name": "skill1_4", "frames": 4},
       {"name": "win_1", "frames": 4},
       {"name": "win_2", "frames": 4}]}]})";

const char* kHeroFigureAwakenXml = R"({
  "secondsPerFrame": 0.041666666666666664,
  "armatures": [
    {"name": "awaken",
     "bones": [{"name": "glow", "displays": ["fx.png"]}],
     "movements": [{"name": "awaken_1", "frames": 3, "loop": true}, {"name": "awaken_2", "frames": 3, "loop": true}]}]})";

class HeroFigure : public HeroScreenFixture {
 protected:
  HeroFigure() {
    engine::Image img(8, 4, {255, 0, 0, 255});
    engine::writePng(img, files.file("tmp.png"));
    const std::string png = *fs::readFile(files.file("tmp.png"));
    const std::string plist = R"({"frames": {"body.png": {"x": 0, "y": 0, "w": 4, "h": 2},
                                             "fx.png": {"x": 0, "y": 2, "w": 2, "h": 2}}})";
    for (const std::string base : {"res/common/animations/hero/act_1", "res/common/animations/awaken/awaken"}) {
      files.write(base + ".png", png);
      files.write(base + ".plist", plist);
    }
    files.write("res/common/animations/hero/act_1.xml", kHeroFigureXml);
    files.write("res/common/animations/awaken/awaken.xml", kHeroFigureAwakenXml);
    // Hero 3's figure lists its motions as the shipped figures do: an entry
    // motion first, the standing loop second.
    files.write("res/common/animations/hero/act_3.png", png);
    files.write("res/common/animations/hero/act_3.plist", plist);
    files.write("res/common/animations/hero/act_3.xml", R"({
      "secondsPerFrame": 0.041666666666666664,
      "armatures": [{"name": "act_3", "bones": [{"name": "body", "displays": ["body.png"]}],
                     "movements": [{"name": "into", "frames": 4}, {"name": "stand", "frames": 4, "loop": true},
                                   {"name": "run", "frames": 4}, {"name": "skill1_1", "frames": 4},
                                   {"name": "skill1_3", "frames": 4}]}]})");
    // Hero 2's figure file holds no figure of that name (the shipped one is hidden).
    files.write("res/common/animations/hero/act_2.xml", R"({"secondsPerFrame": 0.04, "armatures": []})");
    own({heroRecord(1, 21, 3, 30), heroRecord(2, 21, 3, 30)});
    open(ownList({1, 2}), 1);
    ani = std::make_unique<heroAni>(*S().basePanel(), S().allBgPanel());
  }
  ~HeroFigure() override { ani.reset(); }

  // Loads hero `id`'s figure and lets the background load finish.
  void load(int id, int star = 3) {
    ani->setHeroAnimation(id, star);
    ASSERT_TRUE(orv::test::pollUntil([&] { return ani->isAniLoadCom(); }, [&] { frame(); }, 5.0));
  }
  std::string current() { return ani->animation()->getAnimation().getCurrentMovementID(); }
  // A player's tap on the middle of the figure's touch area.
  void tapFigure() {
    engine::ui::Layout& area = *ani->touch();
    tapNode(area);
  }
  // The motions the figure starts over `frames` frames (a restart of the
  // same motion counts again).
  std::vector<std::string> played(int frames) {
    std::vector<std::string> out;
    std::string last = current();
    int lastFrame = ani->animation()->getAnimation().getCurrentFrameIndex();
    for (int i = 0; i < frames; ++i) {
      frame();
      const std::string now = current();
      const int f = ani->animation()->getAnimation().getCurrentFrameIndex();
      // The standing loop restarts for good; it counts once.
      const bool restart = now != last || f < lastFrame;
      if (restart && !(now == heroAni::kStand && !out.empty() && out.back() == heroAni::kStand)) out.push_back(now);
      last = now;
      lastFrame = f;
    }
    return out;
  }
  // Runs until the figure stands again.
  void untilStanding() {
    ASSERT_TRUE(orv::test::pollUntil([&] { return !ani->isPlaying(); }, [&] { frame(); }, 5.0));
  }

  orv::test::ScopedWritableDir files;
  std::unique_ptr<heroAni> ani;
};

TEST_F(HeroFigure, TheFigureLoadsInTheBackgroundAndThenStands) {
  ani->setHeroAnimation(1, 3);
  EXPECT_FALSE(ani->isAniLoadCom());
  ani->tap();  // before the load: nothing
  EXPECT_FALSE(ani->isPlaying());
  ani->playWinAni();
  EXPECT_FALSE(ani->nextAni());
  ASSERT_NO_FATAL_FAILURE(load(1));
  EXPECT_EQ(ani->animation()->getArmatureName(), "act_1");
  EXPECT_EQ(current(), "stand");
  EXPECT_FLOAT_EQ(ani->animation()->getScale(), heroAni::kScale);
  EXPECT_FLOAT_EQ(ani->touch()->getContentSize().width, heroAni::kTouchSize);
  EXPECT_FALSE(ani->animation1()->isVisible());
  EXPECT_EQ(ani->panel()->getLocalZOrder(), heroAni::kPanelZ);
  ASSERT_NE(ani->upLight(), nullptr);
  EXPECT_FALSE(ani->upLight()->isVisible());
}

TEST_F(HeroFigure, ATapSequenceRunsThroughTheSkillAndASecondTapIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(load(1));
  int zorders = 0;
  ObjNotificationM->addEventListener(
      HERO_ZORDER,
      [&](EventData* p) {
        ++zorders;
        EXPECT_EQ((*p)["isSkill"], false);
      },
      ListenerKey("hero_figure_test"));
  ani->tap();  // motion 1: run, which ends the sequence
  EXPECT_EQ(current(), "run");
  EXPECT_TRUE(ani->isPlaying());
  ani->tap();  // ignored while it plays
  EXPECT_EQ(ani->index(), 2);
  ASSERT_NO_FATAL_FAILURE(untilStanding());
  EXPECT_EQ(current(), "stand");

  ani->tap();  // the skill: _1, _2 five times, _3, then standing
  EXPECT_EQ(current(), "skill1_1");
  EXPECT_TRUE(ani->animation1()->isVisible());  // its effect, skill1_4, on the twin
  EXPECT_EQ(ani->animation1()->getAnimation().getCurrentMovementID(), "skill1_4");
  const std::vector<std::string> seq = played(200);
  EXPECT_EQ(seq, (std::vector<std::string>{"skill1_2", "skill1_2", "skill1_2", "skill1_2", "skill1_2", "skill1_3",
                                           "stand"}));
  EXPECT_FALSE(ani->isPlaying());
  EXPECT_FALSE(ani->animation1()->isVisible());
  EXPECT_EQ(ani->keepPlayNum(), 0);  // reset with the stand callback

  // Effect motions and the rest pass at once; past the last motion the cycle
  // plays motion 1 again and goes on from motion 2.
  ani->tap();
  EXPECT_EQ(current(), "run");
  EXPECT_EQ(ani->index(), 2);
  EXPECT_TRUE(ani->animation()->isVisible());
  ASSERT_NO_FATAL_FAILURE(untilStanding());
  ani->tap();
  EXPECT_EQ(current(), "skill1_1");
  EXPECT_EQ(zorders, 4);
  ObjNotificationM->removeEventListener(HERO_ZORDER, ListenerKey("hero_figure_test"));
}

TEST_F(HeroFigure, TheWinMotionFollowsWithItsSecondHalfThenStands) {
  ASSERT_NO_FATAL_FAILURE(load(1));
  ObjNotificationM->postEvent(HERO_ANI_PLAYWIN);
  EXPECT_EQ(current(), "win_1");
  EXPECT_EQ(ani->nextAni(), std::optional<std::string>("win_2"));
  EXPECT_EQ(played(40), (std::vector<std::string>{"win_2", "stand"}));

  // The level-up light plays once and hides; the win motion goes with it.
  ani->playLevelUp();
  EXPECT_EQ(current(), "win_1");
  EXPECT_FLOAT_EQ(ani->upLight()->getSpeed(), heroAni::kLightSpeed);

  // After the screen's close the figure no longer hears the event.
  played(40);
  ObjNotificationM->postEvent(HERO_ATTR_CLOSE);
  ObjNotificationM->postEvent(HERO_ANI_PLAYWIN);
  EXPECT_EQ(current(), "stand");
}

TEST_F(HeroFigure, SevenStarsPlayTheSecondAwakeningOnTheBonesTheFigureHas) {
  ASSERT_NO_FATAL_FAILURE(load(1, 7));
  MyArm* overlay = ani->armAwaken(1);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getAnimation().getCurrentMovementID(), "awaken_2");
  EXPECT_FLOAT_EQ(overlay->getSpeed(), heroAni::kAwakenSpeed);
  engine::Bone* bone = ani->animation()->getBone("awaken");
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->getCurrentDisplayIndex(), 1);
  EXPECT_EQ(bone->getDisplay(1), overlay);
  EXPECT_EQ(ani->armAwaken(2), nullptr);  // no bone "awaken2"

  // Five stars: none; another hero forgets the overlays.
  ASSERT_NO_FATAL_FAILURE(load(1, 5));
  EXPECT_EQ(ani->armAwaken(1), nullptr);
}

TEST_F(HeroFigure, AHeroWithoutAFigureStandsAsTheStandInWhichStillAnswersATap) {
  orv::test::LogCapture logs;
  ASSERT_NO_FATAL_FAILURE(load(2, 7));
  EXPECT_TRUE(ani->standsIn());
  EXPECT_EQ(ani->animation()->getArmatureName(), heroAni::kStandIn);
  EXPECT_EQ(current(), "stand");
  EXPECT_EQ(ani->armAwaken(1), nullptr);
  EXPECT_TRUE(logs.contains("hero 2 has no figure"));
  // A tap bounces the stand-in through its motions, with no second stand-in
  // beside it as an effect.
  tapFigure();
  EXPECT_TRUE(ani->isPlaying());
  EXPECT_NE(current(), "stand");
  for (int i = 0; i < 20; ++i) {
    frame();
    EXPECT_FALSE(ani->animation1()->isVisible());
  }
  ASSERT_NO_FATAL_FAILURE(untilStanding());
  // The win motion still belongs to figures of their own.
  ani->playWinAni();
  EXPECT_EQ(ani->nextAni(), std::nullopt);
  EXPECT_EQ(current(), "stand");
}

// A tap on a standing figure always shows the player a motion, whether the
// standing loop comes first or second in the figure's file; the wrap back
// to motion 1 passes it too.
TEST_F(HeroFigure, ATapOnAStandingFigureAlwaysStartsAnotherMotion) {
  struct Case {
    int hero;
    std::vector<std::string> starts;  // of taps one after another
  };
  const Case cases[] = {
      {1, {"run", "skill1_1", "run"}},
      {3, {"run", "skill1_1", "run"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    ASSERT_NO_FATAL_FAILURE(load(c.hero));
    for (const std::string& motion : c.starts) {
      ASSERT_EQ(current(), "stand");
      tapFigure();
      EXPECT_EQ(current(), motion);
      EXPECT_TRUE(ani->animation()->isVisible());
      ASSERT_NO_FATAL_FAILURE(untilStanding());
    }
  }
}

TEST_F(HeroFigure, AFigureMissingItsMotionsStandsStillAndPlaysNoEffect) {
  // Hero 2's figure has one motion of its own: no "stand", no skill, no win.
  files.write("res/common/animations/hero/act_2.png", *fs::readFile(files.file("res/common/animations/hero/act_1.png")));
  files.write("res/common/animations/hero/act_2.plist",
              *fs::readFile(files.file("res/common/animations/hero/act_1.plist")));
  files.write("res/common/animations/hero/act_2.xml", R"({
    "secondsPerFrame": 0.041666666666666664,
    "armatures": [{"name": "act_2", "bones": [{"name": "body", "displays": ["body.png"]}],
                   "movements": [{"name": "idle", "frames": 4}]}]})");
  orv::test::LogCapture logs;
  ASSERT_NO_FATAL_FAILURE(load(2));
  EXPECT_FALSE(ani->standsIn());
  EXPECT_EQ(ani->animation()->getArmatureName(), "act_2");
  EXPECT_EQ(current(), "");  // nothing to stand in: the figure holds its pose
  EXPECT_TRUE(logs.contains("has no movement stand"));
  ani->tap();
  EXPECT_FALSE(ani->isPlaying());
  ObjNotificationM->postEvent(HERO_ANI_PLAYWIN);
  ani->playLevelUp();
  EXPECT_EQ(ani->nextAni(), std::nullopt);
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FALSE(ani->isPlaying());
  EXPECT_EQ(current(), "");
  EXPECT_FALSE(ani->animation1()->isVisible());  // no skill effect on the twin
  EXPECT_EQ(ani->armAwaken(1), nullptr);
}

TEST_F(HeroFigure, ALoadThatFinishesLateReachesNothing) {
  // Asked for hero 1, then hero 2 before the first load is in: only hero 2 shows.
  ani->setHeroAnimation(1, 3);
  ani->setHeroAnimation(2, 3);
  ASSERT_TRUE(orv::test::pollUntil([&] { return ani->isAniLoadCom(); }, [&] { frame(); }, 5.0));
  EXPECT_EQ(ani->thisHeroID(), 2);
  EXPECT_TRUE(ani->standsIn());

  // The screen closes while the load is under way: the figure never builds.
  engine::ArmatureDataManager::getInstance().removeArmatureFileInfo("res/common/animations/hero/act_1.xml");
  ani->setHeroAnimation(1, 3);
  close();
  runFor(1.0);
  EXPECT_FALSE(ani->isAniLoadCom());
  EXPECT_EQ(engine::ArmatureDataManager::getInstance().pendingAsyncCount(), 0u);

  // The widget goes before its load finishes: nothing is called back.
  open(ownList({1, 2}), 1);
  engine::ArmatureDataManager::getInstance().removeArmatureFileInfo("res/common/animations/hero/act_1.xml");
  ani = std::make_unique<heroAni>(*S().basePanel(), S().allBgPanel());
  ani->setHeroAnimation(1, 3);
  ani.reset();
  runFor(1.0);
  EXPECT_EQ(engine::ArmatureDataManager::getInstance().pendingAsyncCount(), 0u);
}

}  // namespace
}  // namespace orv::app::hero_screen_test
