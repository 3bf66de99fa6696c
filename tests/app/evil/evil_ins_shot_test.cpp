// A picture of the invasion's stage panel as the software renderer draws it:
// the player's own invasion with his sealed stage (three stars, the
// discoverer's ribbon), a stage another player is sealing and a free one
// waiting for help, the union button cooling down. Kept under
// ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/evil/EvilM.h"
#include "app/uitab/evil/EvilIns.h"
#include "app/uitab/evil/EvilInsItem.h"
#include "engine/render/Image.h"

namespace orv::app::evil_ins_shot_test {
namespace {

using Json = nlohmann::json;

// An empty controller: addCCSUI needs one to load the layout, and the test uses nothing but the
// layer of the screen it gets back. With onUpdate empty, no countdown runs here unless the test
// steps it.
class EvilInsShotScreen : public UIController {
 public:
  const char* className() const override { return "EvilInsShotScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class EvilInsShot : public test::ShotFixture {
 protected:
  // A fixed server time, so the ages computed from it below give the same texts in the picture on
  // each run.
  static constexpr int64_t kNow = 1767225600;
  EvilInsShot() { TimeEventM->syncSevTime(kNow); }
};

TEST_F(EvilInsShot, OwnInvasionWithTheUnionButtonCooling) {
  const int64_t me = Player->getID();
  // Builds the PlayerIf section that a taken stage carries; the free stage further down goes
  // without one.
  auto taker = [](int64_t id, const char* name) {
    return Json{{"PlayerID", id}, {"Nickname", name}, {"MID", 2}, {"Lvl", 31}};
  };
  // The three states of a stage in their raw form: SealPID with SealF 1 is sealed, SealPID with
  // SealF 0 is still being sealed, and SealPID 0 is free.
  const Json stages =
      Json::array({{{"InsID", luaDefine::EVIL_WUGONG_INS_ID},
                    {"InsSID", 0},
                    {"SealPID", me},
                    {"SealF", 1},
                    {"PlayerIf", taker(me, "Birch")},
                    {"KillNum", 52},
                    {"Score", 3}},
                   {{"InsID", luaDefine::EVIL_FAGONG_INS_ID},
                    {"InsSID", 0},
                    {"SealPID", 71},
                    {"SealF", 0},
                    {"PlayerIf", taker(71, "Rowan")}},
                   {{"InsID", luaDefine::EVIL_WUFANG_INS_ID}, {"InsSID", 0}, {"SealPID", 0}, {"SealF", 0}}});
  // Records carry plain server seconds, while getTimes() includes the time zone shift, so the
  // shift is taken off again before ages are subtracted.
  const int64_t serverNow = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  // The panel texts follow from these ages: an invasion lasts 3600 s, so 3600 - 754 = 2846 s are
  // left, which reads 00:47:26. A help request cools for 15 s, so the union has 15 - 6 = 9 s to
  // go, and a friends' time of 0 lies so far back that nothing cools.
  EvilM->onEvilInstanceNtf({{"EvilInIf",
                             {{"TriPID", me},
                              {"TriT", serverNow - 754},
                              {"HBType", 0},
                              {"InsLst", stages},
                              {"LstSH4UT", serverNow - 6},
                              {"LstSH4FT", 0}}}});
  EvilM->countLastStayTimes();
  auto ui = ScenesM->addCCSUI(std::make_shared<EvilInsShotScreen>(), "res/uitab/uiEvil/uiEvil.json", "evilInsShot");
  ASSERT_TRUE(ui);
  auto panel = evilUi::EvilIns::create(ui, {me, true, 0});
  ui->getLayer()->addChild(panel, 100);
  // Less than a whole second runs before the picture is taken, so the texts checked below are
  // still those worked out from the record.
  runFor(0.5);
  frame();
  EXPECT_EQ(panel->timeText(), "00:47:26");
  EXPECT_TRUE(panel->cooling(evilUi::EvilIns::Union));
  EXPECT_EQ(panel->coldText(evilUi::EvilIns::Union), "9s");
  EXPECT_FALSE(panel->cooling(evilUi::EvilIns::Friend));
  ASSERT_EQ(panel->items().size(), 3u);
  EXPECT_TRUE(panel->items()[0]->ribbonShown());
  // The third stage is free, but the panel was created with hasWar true, so it waits for a helper.
  EXPECT_TRUE(panel->items()[2]->waitShown());
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  // The picture is taken and checked in every run; the variable decides just whether it is also
  // written to disk.
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/evil_ins.png");
  // The panel hangs on the screen's layer, so it is closed first, while that layer still exists.
  // The last frame then draws the scene without either.
  panel->doExit();
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

}  // namespace
}  // namespace orv::app::evil_ins_shot_test
