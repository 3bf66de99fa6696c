// The kit's third set on one software-drawn screen: a line-up of five
// portraits (one dead and grey), a row of bag icons with counts, and a
// battle-record row whose replay is shared on to the game server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/models/BagM.h"
#include "app/uikit3/RecordSupport.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/recordPanel/arenaRecord.h"
#include "app/uitab/common/recordPanel/mvSharePlanel.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "support/ShippedColours.h"

namespace orv::app {
namespace {

using nlohmann::json;

class Kit3Screenshot : public test::RecordFixture {
 protected:
  Kit3Screenshot() : RecordFixture("cn", engine::HeadlessOptions{true, 1136, 640}) {
    // Real glyphs for the picture.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // The pixel under a point of a node (design units are pixels here).
  static engine::Color4B pixelUnder(const engine::Image& shot, const engine::Node& n, engine::Vec2 local) {
    const engine::Vec2 w = n.convertToWorldSpace(local);
    return shot.pixel(static_cast<int>(w.x), static_cast<int>(640 - w.y)).value_or(engine::Color4B{1, 2, 3, 4});
  }
};

TEST_F(Kit3Screenshot, ThreeRowsAndASharedReplay) {
  ASSERT_TRUE(connect());
  screenLayer->setLocalZOrder(100);  // the screen's dialogs above the rows
  // Row 1: the line-up.
  std::vector<myActorIconPlusPtr> lineup;
  const int stars[] = {2, 4, 5, 7, 3};
  for (int i = 0; i < 5; ++i) {
    HeroIconParams p;
    p.id = i + 1;
    p.bgType = 1;
    p.star = stars[i];
    p.lvl = std::to_string(20 + 5 * i);
    p.hp = i == 2 ? 0 : 800;
    p.maxHp = 1000;
    auto icon = myActorIconPlus::create(p);
    icon->setPosition(60 + 130 * i, 500);
    scene->addChild(icon);
    lineup.push_back(icon);
  }
  ASSERT_TRUE(lineup[2]->isDead());
  ASSERT_FALSE(lineup[1]->isDead());

  // Row 2: bag icons with their counts.
  BagM->setGoodsNumByID(32001, 6, false);
  const std::pair<int64_t, int64_t> goods[] = {{24002, 5}, {24002, 12345}, {24002, 250000}, {20001, 1}, {32001, 6}};
  std::vector<uiBagGoodsIconPtr> bag;
  for (size_t i = 0; i < std::size(goods); ++i) {
    auto icon = uiBagGoodsIcon::create(goods[i].first);
    icon->setNum(goods[i].second);
    icon->setPosition(60 + 110 * static_cast<float>(i), 330);
    scene->addChild(icon);
    bag.push_back(icon);
  }
  EXPECT_EQ(bag[2]->numLab().lab()->getString(), "25万");

  // Row 3: a record.
  auto row = arenaRecord::create();
  row->setPosition(40, 150);
  scene->addChild(row);
  row->setData(json{{"LogIf",
                     {{"ChlgID", kMe},
                      {"ChlgTime", kNow - 7200},
                      {"DpsData", "{}"},
                      {"NoteType", 0},
                      {"ChlgMsg", "来战！"},
                      {"PreRank", 120},
                      {"PostRank", 85},
                      {"ChlgRlt", 1}}},
                    {"BaseIf", {{"PlayerID", kOther}, {"Nickname", "Oak}@#"}, {"MID", 4}, {"Lvl", 40}}}});

  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/uikit3.png");
  // The dead portrait is grey; the live one beside it is not.
  const engine::Vec2 inHead{80, 60};  // clear of the badge, the stars and the label
  const engine::Color4B dead = pixelUnder(*shot, *lineup[2], inHead), live = pixelUnder(*shot, *lineup[1], inHead);
  EXPECT_EQ(dead.r, dead.g);
  EXPECT_EQ(dead.g, dead.b);
  EXPECT_FALSE(live.r == live.g && live.g == live.b);
  // The record row draws its win plate.
  const engine::Color4B plate = pixelUnder(*shot, *row, {35, 50});
  EXPECT_TRUE(orv::test::nearestTo(plate, orv::test::meanColourOf(record::kWinBg),
                                   {orv::test::meanColourOf(record::kLoseBg)}))
      << int(plate.r) << "," << int(plate.g) << "," << int(plate.b);

  // The row's replay shared to the world channel reaches the server.
  ASSERT_TRUE(row->share().isVisible());
  tapNode(row->share());
  ASSERT_EQ(screenLayer->getChildren().size(), 1u);
  auto* dialog = dynamic_cast<mvSharePlanel*>(screenLayer->getChildren()[0].get());
  ASSERT_NE(dialog, nullptr);
  tapNode(dialog->sendBtn());
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SENDMSG_REQ").empty(); }));
  const json sent = bodies("msgid_P_SENDMSG_REQ").at(0);
  EXPECT_EQ(sent["MType"], 1);
  auto share = parseReplayShare(sent["Msg"].get<std::string>());
  ASSERT_TRUE(share);
  EXPECT_EQ(share->info.CNickname, "Birch");
  EXPECT_EQ(share->info.BNickname, "Oak}@#");
  EXPECT_EQ(share->info.BLIdx, kNow - 7200);
  EXPECT_EQ(share->comment, "哲学与灵魂的碰撞，速度来围观！");
}

}  // namespace
}  // namespace orv::app
