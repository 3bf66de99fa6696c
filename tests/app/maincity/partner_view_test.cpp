// A city-wall figure's view and show act, and the walk mask: the skill set a
// show act takes and the next one it starts from (set 2 first, then set 3
// without its first movement), a body with no set, the awakening overlay at
// seven stars, a show act that ends after its rest ran out, and the mask's
// threshold, its edges and the shipped mask's walkable band.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/common/MyArm.h"
#include "support/ModelsFixture.h"
#include "support/WorldBox.h"
#include "app/uitab/lineup/upHero/herobBones.h"
#include "app/uitab/maincity/partner/IrregularArea.h"
#include "app/uitab/maincity/partner/PartnerView.h"
#include "app/uitab/maincity/partner/WallActorVO.h"
#include "engine/armature/Bone.h"
#include "engine/render/Texture.h"
#include "platform/FileSystem.h"

namespace orv::app::partner_view_test {
namespace {

using models_test::ModelsFixture;

// Hero 901: sets 2 (movements 1 to 3, the effect of movement 1) and 3 (only
// movement 2); hero 902 has no set at all.
const char* kFigure901 = R"({"secondsPerFrame": 0.041666666666666664, "armatures": [
  {"name": "act_901",
   "bones": [{"name": "root"}, {"name": "body", "parent": "root", "z": 1, "displays": ["body.png"]},
             {"name": "awaken", "parent": "root", "z": 2, "displays": ["fx.png"], "display": -1},
             {"name": "awaken2", "parent": "root", "z": 3, "displays": ["fx.png"], "display": -1}],
   "movements": [{"name": "stand", "frames": 4, "loop": true}, {"name": "run", "frames": 4, "loop": true},
                 {"name": "skill2_1", "frames": 4}, {"name": "skill2_2", "frames": 4}, {"name": "skill2_3", "frames": 4},
                 {"name": "skill2_4", "frames": 4}, {"name": "skill3_2", "frames": 4}]}]})";
const char* kFigure902 = R"({"secondsPerFrame": 0.041666666666666664, "armatures": [
  {"name": "act_902", "bones": [{"name": "root"}, {"name": "body", "parent": "root", "displays": ["body.png"]}],
   "movements": [{"name": "stand", "frames": 4, "loop": true}, {"name": "run", "frames": 4, "loop": true}]}]})";
// Hero 903 is drawn beside its foot point: its body bone stands 30 to the
// right and 20 up, ten and twenty times its 4 x 2 picture.
const char* kFigure903 = R"({"secondsPerFrame": 0.041666666666666664, "armatures": [
  {"name": "act_903", "bones": [{"name": "root"}, {"name": "body", "parent": "root", "displays": ["body.png"],
                                 "x": 30, "y": 20, "scaleX": 10, "scaleY": 20}],
   "movements": [{"name": "stand", "frames": 4, "loop": true}, {"name": "run", "frames": 4, "loop": true}]}]})";
const char* kAwaken = R"({"secondsPerFrame": 0.041666666666666664, "armatures": [
  {"name": "awaken", "bones": [{"name": "glow", "displays": ["fx.png"]}],
   "movements": [{"name": "awaken_1", "frames": 3, "loop": true}, {"name": "awaken_2", "frames": 3, "loop": true}]}]})";

class PartnerFigure : public ModelsFixture {
 protected:
  PartnerFigure() {
    engine::Image img(8, 4, {255, 0, 0, 255});
    engine::writePng(img, files.file("tmp.png"));
    const std::string png = *fs::readFile(files.file("tmp.png"));
    const std::string plist = R"({"frames": {"body.png": {"x": 0, "y": 0, "w": 4, "h": 2},
                                             "fx.png": {"x": 0, "y": 2, "w": 2, "h": 2}}})";
    for (const std::string base : {"res/common/animations/hero/act_901", "res/common/animations/hero/act_902",
                                   "res/common/animations/hero/act_903", "res/common/animations/awaken/awaken"}) {
      files.write(base + ".png", png);
      files.write(base + ".plist", plist);
    }
    files.write("res/common/animations/hero/act_901.xml", kFigure901);
    files.write("res/common/animations/hero/act_902.xml", kFigure902);
    files.write("res/common/animations/hero/act_903.xml", kFigure903);
    files.write("res/common/animations/awaken/awaken.xml", kAwaken);
  }
  std::shared_ptr<PartnerView> figure(int mid, int star = 0) {
    auto view = PartnerView::create({mid, star}, PartnerBubble{}, random);
    model = std::make_shared<WallActorVO>();
    view->bind(model);
    scene->addChild(view);
    return view;
  }
  // The stand choice until it picks the show act (the choices are seeded;
  // a copy of the sequence tells which one the next draw makes).
  void showAct(int rest) {
    for (;;) {
      Random peek = *random;
      const bool act = peek.below(2) == 0;
      model->state = ActorState::Run;
      model->stand(*random);
      if (act) break;
    }
    model->restTime = rest;
  }
  // The body movements started over `n` frames (a restart counts again).
  std::vector<std::string> played(PartnerView& v, int n) {
    std::vector<std::string> out;
    std::string last;
    int lastFrame = -1;
    for (int i = 0; i < n; ++i) {
      const std::string now = v.body()->getAnimation().getCurrentMovementID();
      const int f = v.body()->getAnimation().getCurrentFrameIndex();
      if (now != last || f < lastFrame) {
        if (!(now == "stand" && !out.empty() && out.back() == "stand")) out.push_back(now);
      }
      last = now;
      lastFrame = f;
      frame();
    }
    return out;
  }

  std::shared_ptr<Random> random = std::make_shared<Random>(17);
  std::shared_ptr<WallActorVO> model;
};

TEST_F(PartnerFigure, AShowActTakesSetTwoFirstThenSetThreeWithoutItsFirstMovement) {
  auto view = figure(901);
  showAct(50);
  EXPECT_EQ(view->showAct().usedSet(), 2);
  EXPECT_EQ(view->showAct().nextSet(), 3);
  ASSERT_TRUE(view->twin()->isVisible());  // skill2_4 plays with movement 1
  EXPECT_EQ(view->twin()->getAnimation().getCurrentMovementID(), "skill2_4");
  const std::vector<std::string> first = played(*view, 200);
  EXPECT_EQ(first, (std::vector<std::string>{"skill2_1", "skill2_2", "skill2_2", "skill2_2", "skill2_2", "skill2_2",
                                             "skill2_3", "stand"}));
  EXPECT_FALSE(view->showAct().running());
  EXPECT_FALSE(view->twin()->isVisible());
  EXPECT_EQ(model->state, ActorState::Stand);  // without an event; the rest counts on
  EXPECT_EQ(model->restTime, 50);

  // Set 3 lacks movement 1: the body stands through one loop, then movement 2 five times.
  showAct(50);
  EXPECT_EQ(view->showAct().usedSet(), 3);
  EXPECT_EQ(view->showAct().nextSet(), 4);
  const std::vector<std::string> second = played(*view, 200);
  EXPECT_EQ(second,
            (std::vector<std::string>{"stand", "skill3_2", "skill3_2", "skill3_2", "skill3_2", "skill3_2", "stand"}));
  // From set 4 on the search wraps round to set 2 again.
  showAct(50);
  EXPECT_EQ(view->showAct().usedSet(), 2);
}

TEST_F(PartnerFigure, ABodyWithoutASkillSetRestsAtOnce) {
  auto view = figure(902);
  showAct(50);
  EXPECT_EQ(view->showAct().usedSet(), 0);
  EXPECT_FALSE(view->showAct().running());
  EXPECT_EQ(model->state, ActorState::Stand);
  EXPECT_EQ(view->body()->getAnimation().getCurrentMovementID(), "stand");
  EXPECT_EQ(view->loopAction(), "stand");
}

// A finger finds the figure where it is drawn, facing either way: a touch
// area beside the figure took taps where nothing of it shows, and at the
// screen's edge showed an area with no figure on it.
TEST_F(PartnerFigure, TheTouchAreaIsWhereTheBodyIsDrawnFacingEitherWay) {
  auto view = figure(903);
  view->setPosition(400, 200);
  view->setScale(0.7f);
  for (bool right : {true, false, true}) {
    SCOPED_TRACE(right ? "right" : "left");
    view->setFacingRight(right);
    const engine::Rect body = orv::test::worldBox(*view->body()), area = orv::test::worldBox(*view->touchPanel());
    ASSERT_GT(body.size.width, 20);
    EXPECT_NEAR(area.minX(), body.minX(), 0.5f);
    EXPECT_NEAR(area.maxX(), body.maxX(), 0.5f);
    EXPECT_NEAR(area.minY(), body.minY(), 0.5f);
    EXPECT_NEAR(area.maxY(), body.maxY(), 0.5f);
    // Drawn right of the foot point facing right, left of it facing left.
    EXPECT_EQ(body.minX() > 400, right);
  }
}

TEST_F(PartnerFigure, AShowActEndingAfterItsRestRanOutEndsTheRestAtOnce) {
  auto view = figure(901);
  showAct(0);  // the rest ran out while the act played
  model->say("a hint");
  played(*view, 200);
  EXPECT_EQ(model->state, ActorState::Run);
  EXPECT_EQ(view->lastSaid(), "");
  EXPECT_EQ(view->loopAction(), "run");
}

TEST_F(PartnerFigure, SevenStarsPlayTheSecondAwakeningOverlayFiveOrLessNone) {
  for (int star : {5, 7}) {
    SCOPED_TRACE(star);
    auto view = figure(901, star);
    auto* body = dynamic_cast<herobBones*>(view->body());
    ASSERT_NE(body, nullptr);
    if (star <= 5) {
      EXPECT_EQ(body->awakenArm(1), nullptr);
      continue;
    }
    for (int which : {1, 2}) {
      ASSERT_NE(body->awakenArm(which), nullptr);
      EXPECT_EQ(body->awakenArm(which)->getAnimation().getCurrentMovementID(), "awaken_2");
    }
    EXPECT_EQ(body->getBone("awaken")->getCurrentDisplayIndex(), 1);
    // A rebuild for another figure keeps the facing and the looping action.
    view->setFacingRight(false);
    view->rebuild({902, 0});
    EXPECT_FALSE(view->facingRight());
    EXPECT_EQ(view->body()->getAnimation().getCurrentMovementID(), "run");
    EXPECT_FLOAT_EQ(view->modelHeight(), 100);
  }
}

TEST_F(PartnerFigure, AnEmoteShowsOneOfTheSixteenFacesAndClears) {
  auto view = figure(901);
  model->express();
  EXPECT_TRUE(model->expressing);
  ASSERT_TRUE(view->face()->isVisible());
  const std::string face = view->face()->getAnimation().getCurrentMovementID();
  EXPECT_EQ(face.rfind("bui_20_", 0), 0u);
  EXPECT_EQ(face.substr(face.size() - 2), "_2");
  model->clearExpress();
  EXPECT_FALSE(view->face()->isVisible());
}

IrregularArea pixels(std::initializer_list<std::pair<engine::Vec2, engine::Color4B>> dots) {
  engine::Image img(300, 640, {0, 0, 0, 0});
  for (auto& [at, c] : dots) img.setPixel(static_cast<int>(at.x), static_cast<int>(at.y), c);
  return IrregularArea(std::make_shared<engine::Texture>("mask", std::move(img)));
}

TEST(WalkMask, APixelReadsItsBrightnessByItsOpacityAndOutsideIsNotWalkable) {
  // Column x + 240, row 634 - y: the point (10, 34) reads column 250, row 600.
  struct Case {
    engine::Color4B pixel;
    bool walkable;
  };
  for (const Case& c :
       {Case{{255, 255, 255, 255}, true}, Case{{200, 200, 200, 255}, true}, Case{{199, 199, 199, 255}, false},
        Case{{255, 255, 255, 200}, true}, Case{{255, 255, 255, 199}, false}, Case{{0, 0, 0, 255}, false}}) {
    const IrregularArea area = pixels({{{250, 600}, c.pixel}});
    EXPECT_EQ(area.walkable(10, 34), c.walkable) << int(c.pixel.r) << " " << int(c.pixel.a);
    EXPECT_EQ(area.walkable(10.9, 34.2), c.walkable);  // a point reads the pixel it lies in
  }
  const IrregularArea area = pixels({{{0, 0}, {255, 255, 255, 255}}, {{299, 639}, {255, 255, 255, 255}}});
  EXPECT_TRUE(area.walkable(-240, 634));
  EXPECT_TRUE(area.walkable(59, -5));
  for (auto [x, y] : {std::pair{-241.0, 634.0}, {-240.0, 635.0}, {60.0, -5.0}, {59.0, -6.0}, {1e300, 0.0}})
    EXPECT_FALSE(area.walkable(x, y)) << x << " " << y;
  EXPECT_FALSE(area.walkable(std::nan(""), 100));
  EXPECT_FALSE(IrregularArea().walkable(0, 100));
  EXPECT_TRUE(IrregularArea().blank());
  EXPECT_TRUE(IrregularArea(engine::Texture::placeholder("gone.png")).blank());
}

class ShippedWalkMask : public orv::test::EngineFixture {};

TEST_F(ShippedWalkMask, TheStreetIsWalkableFromTheOwnEntryToTheOthersTargets) {
  const IrregularArea area = IrregularArea::load();
  ASSERT_FALSE(area.blank());
  EXPECT_TRUE(area.walkable(150, 75));
  for (int64_t x = 951; x <= 1900; ++x) ASSERT_TRUE(area.entryWalkable(x)) << x;
  EXPECT_FALSE(area.walkable(-201, 100));
  EXPECT_FALSE(area.walkable(2301, 100));
  EXPECT_FALSE(area.walkable(500, 39));
  EXPECT_FALSE(area.walkable(500, 230));
  EXPECT_FALSE(area.walkable(620, 110));  // a flower bed
}

}  // namespace
}  // namespace orv::app::partner_view_test
