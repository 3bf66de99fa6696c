// The animated hero figure: the awakening overlays by star on the bones that
// carry them, the tap sequence through the movement list (the standing loop
// passed, skipped, replayed, ending and wrapping movements), the effect figure beside it, taps during a
// sequence, a replaced tap action and taps switched off, and a figure with
// no file set whose sequence ends at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ModelsFixture.h"
#include "app/uitab/heroCard/heroArm.h"
#include "engine/armature/Bone.h"
#include "engine/render/Texture.h"
#include "platform/FileSystem.h"

namespace orv::app::hero_arm_test {
namespace {

using models_test::ModelsFixture;

// Index 0 is never tapped; 1 is the first and the wrap-around. skill1_4 is the effect of
// skill1_1, played beside the figure; skill1_2 has no effect movement.
const std::vector<std::string> kHaMoves = {"into",     "stand",    "skill1_1", "skill1_2", "skill1_4",
                                           "skill2_2", "skill1_3", "win_1",    "run"};

std::string haArmature(const std::string& name, const std::vector<std::string>& moves, bool bones) {
  std::string list;
  for (const auto& m : moves) list += std::string(list.empty() ? "" : ",") + R"({"name": ")" + m + R"(", "frames": 4})";
  std::string boneList = R"({"name": "root"}, {"name": "body", "parent": "root", "displays": ["body.png"]})";
  if (bones)
    boneList += R"(, {"name": "awaken", "parent": "root", "z": 2, "displays": ["fx.png"], "display": -1},
                   {"name": "awaken2", "parent": "root", "z": 3, "displays": ["fx.png"], "display": -1})";
  return R"({"secondsPerFrame": 0.041666666666666664, "armatures": [{"name": ")" + name + R"(", "bones": [)" +
         boneList + R"(], "movements": [)" + list + "]}]}";
}

class HeroArmFigure : public ModelsFixture {
 protected:
  HeroArmFigure() {
    engine::Image img(8, 4, {255, 0, 0, 255});
    engine::writePng(img, files.file("tmp.png"));
    const std::string png = *fs::readFile(files.file("tmp.png"));
    const std::string plist = R"({"frames": {"body.png": {"x": 0, "y": 0, "w": 4, "h": 2},
                                             "fx.png": {"x": 0, "y": 2, "w": 2, "h": 2}}})";
    for (const std::string base : {"res/common/animations/hero/act_951", "res/common/animations/hero/act_952",
                                   "res/common/animations/awaken/awaken"}) {
      files.write(base + ".png", png);
      files.write(base + ".plist", plist);
    }
    files.write("res/common/animations/hero/act_951.xml", haArmature("act_951", kHaMoves, true));
    files.write("res/common/animations/hero/act_952.xml", haArmature("act_952", {"stand"}, false));
    std::string awaken;
    for (int lv = 1; lv <= 5; ++lv)
      awaken += std::string(lv > 1 ? "," : "") + R"({"name": "awaken_)" + std::to_string(lv) +
                R"(", "frames": 3, "loop": true})";
    files.write("res/common/animations/awaken/awaken.xml",
                R"({"secondsPerFrame": 0.041666666666666664, "armatures": [{"name": "awaken", "bones": [)"
                R"({"name": "glow", "displays": ["fx.png"]}], "movements": [)" +
                    awaken + "]}]}");
  }
  std::shared_ptr<heroArm> figure(int id, int star = 0) {
    auto arm = heroArm::create(id, star);
    arm->setPosition(300, 200);
    scene->addChild(arm);
    frame();
    return arm;
  }
  void tapOn(heroArm& arm) {
    engine::ui::Layout& p = *arm.touchPanel();
    tapNode(p);
  }
  // The movements the figure starts over `seconds` (a restart counts again),
  // until its sequence is over.
  std::vector<std::string> played(heroArm& arm, double seconds = 20) {
    std::vector<std::string> out;
    std::string last;
    int lastFrame = -1;
    for (int i = 0; i < static_cast<int>(seconds * 32); ++i) {
      const std::string now = arm.getAnimation().getCurrentMovementID();
      const int f = arm.getAnimation().getCurrentFrameIndex();
      if (!now.empty() && (now != last || f < lastFrame)) out.push_back(now);
      last = now;
      lastFrame = f;
      if (!arm.isPlaying()) break;
      frame();
    }
    return out;
  }
  static std::string overlayMove(MyArm* overlay) {
    return overlay ? overlay->getAnimation().getCurrentMovementID() : std::string("none");
  }
};

TEST_F(HeroArmFigure, OverlaysFollowTheStarAboveFiveOnBothBones) {
  struct Case {
    int star;
    const char* move;  // of both overlays
  };
  for (const Case c : {Case{0, "none"}, Case{5, "none"}, Case{6, "awaken_1"}, Case{10, "awaken_5"}}) {
    SCOPED_TRACE(c.star);
    auto arm = figure(951, c.star);
    EXPECT_EQ(overlayMove(arm->armAwaken1()), c.move);
    EXPECT_EQ(overlayMove(arm->armAwaken2()), c.move);
    if (arm->armAwaken1()) {
      engine::Bone* bone = arm->getBone("awaken");
      ASSERT_NE(bone, nullptr);
      EXPECT_EQ(bone->getDisplayRenderNode(), arm->armAwaken1());
    }
    arm->removeFromParent();
  }
  // A figure without the bones leaves the overlays unattached.
  auto bare = figure(952, 8);
  EXPECT_EQ(bare->armAwaken1(), nullptr);
  EXPECT_EQ(bare->armAwaken2(), nullptr);
}

TEST_F(HeroArmFigure, ALaterStarShowsUntilTheNextTapReappliesTheFirst) {
  auto arm = figure(951, 6);
  arm->setAwakenArm(8);
  EXPECT_EQ(overlayMove(arm->armAwaken1()), "awaken_3");
  arm->setAwakenArm(4);  // five or below changes nothing
  EXPECT_EQ(overlayMove(arm->armAwaken2()), "awaken_3");
  EXPECT_EQ(arm->star(), 6);
  tapOn(*arm);
  EXPECT_EQ(overlayMove(arm->armAwaken1()), "awaken_1");
  EXPECT_EQ(overlayMove(arm->armAwaken2()), "awaken_1");
}

TEST_F(HeroArmFigure, TapsWalkTheMovesPassingTheStandingLoopAndWrapAround) {
  auto arm = figure(951);
  EXPECT_EQ(arm->getAnimation().getCurrentMovementID(), "stand");
  EXPECT_EQ(arm->playIndex(), 1);
  // Index 1 is the stand the figure already loops: the first tap goes on to
  // the first skill. Its held phase plays once and four times more; the
  // second once; the effect phase is not the figure's own; the ending phase
  // ends it.
  tapOn(*arm);
  EXPECT_TRUE(arm->isPlaying());
  const std::vector<std::string> first = {"skill1_1", "skill1_2", "skill1_2", "skill1_2", "skill1_2",
                                          "skill1_2", "skill2_2", "skill1_3", "stand"};
  EXPECT_EQ(played(*arm), first);
  EXPECT_FALSE(arm->isPlaying());
  EXPECT_EQ(arm->keepPlayNum(), 0);
  EXPECT_EQ(arm->playIndex(), 7);
  EXPECT_TRUE(arm->isVisible());

  // The effect of skill1_1 played on a figure made beside this one.
  MyArm* fx = arm->animation();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->getParent(), scene.get());
  EXPECT_FLOAT_EQ(fx->getPositionX(), 300 + heroArm::kEffectDx);
  EXPECT_FLOAT_EQ(fx->getPositionY(), 200);
  EXPECT_EQ(fx->getLocalZOrder(), heroArm::kEffectZ);
  EXPECT_FALSE(fx->isVisible());  // hidden once its effect is done

  // win_1 is skipped; run ends the sequence.
  tapOn(*arm);
  EXPECT_EQ(played(*arm), (std::vector<std::string>{"run", "stand"}));
  EXPECT_EQ(arm->playIndex(), 9);
  // The list is exhausted: the wrap-around lands on the stand again, which
  // the tap passes, and the skill plays.
  tapOn(*arm);
  EXPECT_EQ(arm->getAnimation().getCurrentMovementID(), "skill1_1");
  EXPECT_EQ(arm->playIndex(), 3);
}

// What a player sees of a tap on a standing figure: it moves, whatever
// place the stand has in the figure's list.
TEST_F(HeroArmFigure, AFirstTapOnAStandingFigureAlwaysStartsAnotherMove) {
  struct Case {
    std::vector<std::string> moves;
    const char* starts;
  };
  const Case cases[] = {
      {{"into", "stand", "run", "die"}, "run"},
      {{"stand", "run", "skill1_1"}, "run"},
      {{"into", "stand", "skill1_1", "skill1_3"}, "skill1_1"},
      {{"into", "stand", "stand_2", "run"}, "stand_2"},
  };
  int id = 960;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starts);
    const std::string name = "act_" + std::to_string(++id);
    const std::string base = "res/common/animations/hero/" + name;
    files.write(base + ".png", *fs::readFile(files.file("res/common/animations/hero/act_951.png")));
    files.write(base + ".plist", *fs::readFile(files.file("res/common/animations/hero/act_951.plist")));
    files.write(base + ".xml", haArmature(name, c.moves, false));
    auto arm = figure(id);
    ASSERT_EQ(arm->getAnimation().getCurrentMovementID(), "stand");
    tapOn(*arm);
    EXPECT_EQ(arm->getAnimation().getCurrentMovementID(), c.starts);
    EXPECT_TRUE(arm->isVisible());
    arm->removeFromParent();
  }
}

TEST_F(HeroArmFigure, TapsDuringASequenceReplacedOrSwitchedOffDoNothingElse) {
  auto arm = figure(951);
  tapOn(*arm);
  frame();
  tapOn(*arm);  // ignored: the sequence goes on
  EXPECT_EQ(arm->playIndex(), 3);
  EXPECT_EQ(arm->getAnimation().getCurrentMovementID(), "skill1_1");

  auto quiet = figure(951);
  quiet->setTouchEnabled(false);
  tapOn(*quiet);
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_EQ(quiet->playIndex(), 1);

  auto own = figure(951);
  int calls = 0;
  own->setTouchEvent([&] { ++calls; });
  tapOn(*own);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(own->isPlaying());
  EXPECT_EQ(own->getAnimation().getCurrentMovementID(), "stand");
}

TEST_F(HeroArmFigure, AFigureWithoutFilesOrMovesEndsItsSequenceAtOnce) {
  for (int id : {959, 952}) {  // no file set; one movement only
    SCOPED_TRACE(id);
    auto arm = figure(id, 7);
    ASSERT_NE(arm->touchPanel(), nullptr);
    tapOn(*arm);
    EXPECT_FALSE(arm->isPlaying());
    runFor(1);
    tapOn(*arm);
    EXPECT_FALSE(arm->isPlaying());
  }
}

}  // namespace
}  // namespace orv::app::hero_arm_test
