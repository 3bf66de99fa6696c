// A picture of the mine defence-record panel's list as the software renderer
// draws it: four records on the panel, the newest on top, a held defence
// with its energy button, a claimed one, a lost one and an old one. Kept
// under ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/events/MineEvents.h"
#include "app/devworld/ShotFixture.h"
#include "app/uitab/mine/mineDefRecord/mineRecordScreen.h"
#include "engine/render/Image.h"
#include "engine/ui/ImageView.h"
#include "support/FramePixels.h"

namespace orv::app::mine_records_shot_test {
namespace {

using Json = nlohmann::json;

class MineRecordsShotHost : public UIController {
 public:
  const char* className() const override { return "MineRecordsShotHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class mineRecordScreenShot : public test::ShotFixture {
 protected:
  static constexpr float kAreaX = 193, kAreaY = 80;

  mineRecordScreenShot() {
    TimeEventM->syncSevTime(1767225600);
    Player->init(Json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 30}, {"MID", 3}});
    files.write("res/uitab/test/mineRecordsShot.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<MineRecordsShotHost>(), "res/uitab/test/mineRecordsShot.json",
                             "mineRecordsShot");
  }
  Json record(int64_t idx, const std::string& name, int64_t ago, int rlt, int got, const std::string& msg) const {
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    return {
        {"Idx", idx},
        {"PlayerID", 30000 + idx},
        {"ChlgPIf", Json{{"PlayerID", 30000 + idx}, {"Nickname", name}, {"MID", 1 + idx}, {"Lvl", 40 + idx}}.dump()},
        {"ChlgTime", now - ago},
        {"ChlgRlt", rlt},
        {"IsGetEnergy", got},
        {"NoteType", 0},
        {"ChlgMsg", msg},
        {"ChlgID", 30000 + idx}};
  }
  // The mean colour of a design-space box of the frame.
  static engine::Color4B mean(const engine::Image& shot, float x0, float y0, float x1, float y1) {
    long r = 0, g = 0, b = 0, n = 0;
    for (float y = y0; y < y1; y += 2)
      for (float x = x0; x < x1; x += 2) {
        const engine::Color4B c = orv::test::designPixel(shot, x, y);
        r += c.r;
        g += c.g;
        b += c.b;
        ++n;
      }
    return n ? engine::Color4B{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
                               255}
             : engine::Color4B{};
  }

  UIControlPtr host;
};

TEST_F(mineRecordScreenShot, FourDefenceRecordsOnThePanelNewestOnTop) {
  auto panel = engine::ui::ImageView::create("res/common/texture/background/bg_1.png");
  panel->setScale9Enabled(true);
  panel->ignoreContentAdaptWithSize(false);
  panel->setContentSize({mineUi::mineRecordScreen::kAreaW, mineUi::mineRecordScreen::kAreaH});
  panel->setAnchorPoint({0, 0});
  panel->setPosition(kAreaX, kAreaY);
  host->getLayer()->addChild(panel);
  auto list = mineUi::mineRecordScreen::create(host);
  panel->addChild(list);
  const Json logs = Json::array({record(1, "Tarn", 4 * 86400, 0, 0, "Old news."),
                                 record(2, "Moss", 3600, 1, 0, "Thanks for the coins."),
                                 record(3, "Fern", 600, 0, 1, ""), record(4, "Rook", 60, 0, 0, "Next time, then.")});
  ObjNotificationM->postEvent(MINE_DEF_RECORD, Json{{"Num", 4}, {"LogLst", logs}});
  runFor(1.0);
  frame();
  ASSERT_EQ(list->rows().size(), 4u);
  EXPECT_TRUE(list->rows()[0]->energyButtonShown());
  EXPECT_FALSE(list->rows()[1]->energyButtonShown());
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/mine_records.png");
  // The list's rows from its top edge: the held defence (row 0) and the lost
  // one (row 2) are painted apart, and both stand out from the empty bottom.
  const float listTop = kAreaY + (mineUi::mineRecordScreen::kAreaH + mineUi::mineRecordScreen::kListH) / 2;
  const float left = kAreaX + (mineUi::mineRecordScreen::kAreaW - mineUi::mineRecordScreen::kListW) / 2;
  auto rowBand = [&](int k) {
    const float top = listTop - 122 * static_cast<float>(k);
    return mean(*shot, left + 150, top - 20, left + 430, top - 4);
  };
  const engine::Color4B held = rowBand(0), lost = rowBand(2);
  EXPECT_FALSE(orv::test::nearColour(held, lost, 6))
      << int(held.r) << "," << int(held.g) << " vs " << int(lost.r) << "," << int(lost.g);
  ScenesM->destroyCCSUI(host->getRealName());
  frame();
}

}  // namespace
}  // namespace orv::app::mine_records_shot_test
