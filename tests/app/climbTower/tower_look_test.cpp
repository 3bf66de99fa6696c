// The tower's constant look tables: the floors the map draws, their art and
// digit and statue names, the secret-area kinds by area code, and the reward
// icons and names by resource kind.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/climbTower/config/TowerFloorCon.h"
#include "app/uitab/climbTower/config/TowerSecretTypeCon.h"
#include "support/InEachLanguage.h"

namespace orv::app::tower_look_test {
namespace {

// Floor ids count from 1 and run through getAllFloors, one more than getFloors: row 15 carries the
// "top" status and row 16, the extra one, "noOpen".
TEST(TowerFloorCon, FloorsRowsAndNames) {
  EXPECT_EQ(TowerFloorCon::getFloors(), 15);
  EXPECT_EQ(TowerFloorCon::getAllFloors(), 16);
  // An id just outside either end, 0 or 17, yields null instead of a neighbouring row, so callers
  // must check before reading.
  EXPECT_EQ(TowerFloorCon::getFloorDataById(0), nullptr);
  EXPECT_EQ(TowerFloorCon::getFloorDataById(17), nullptr);
  // Rows are handed out by reference: the same row every time.
  EXPECT_EQ(TowerFloorCon::getFloorDataById(4), TowerFloorCon::getFloorDataById(4));

  struct Row {
    int index;
    const char* status;
    const char* wall;
    const char* floor;
    const char* stairsBack;
    const char* statue;
  };
  // Odd floors here use the style 1 art and even floors style 2, but the wall can't be worked out
  // from the index: floors 6 and 14 are both even and 8 apart, yet take wall_2_1 and wall_2_2.
  // Changing one floor's look therefore means changing its own row.
  const Row rows[] = {
      {1, "normal", "wall_1.png", "floor_1.png", "stairs_1_back.png", "1"},
      {2, "normal", "wall_2_1.png", "floor_2.png", "stairs_2_back.png", "1"},
      {3, "normal", "wall_1.png", "floor_1.png", "stairs_1_back.png", "2"},
      {4, "normal", "wall_2_2.png", "floor_2.png", "stairs_2_back.png", "2"},
      {6, "normal", "wall_2_1.png", "floor_2.png", "stairs_2_back.png", "3"},
      {8, "normal", "wall_2_2.png", "floor_2.png", "stairs_2_back.png", "1"},
      {14, "normal", "wall_2_2.png", "floor_2.png", "stairs_2_back.png", "1"},
      {15, "top", "wall_1.png", "floor_1.png", "stairs_1_back.png", "1"},
      {16, "noOpen", "wall_2_2.png", "floor_2.png", "stairs_2_back.png", "1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const TowerFloorRow* row = TowerFloorCon::getFloorDataById(r.index);
    // The row is read through the pointer below, so a missing one has to end the test here.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->index, r.index);
    EXPECT_EQ(row->floorStatus, r.status);
    EXPECT_EQ(row->wallImg, r.wall);
    EXPECT_EQ(row->floorImg, r.floor);
    EXPECT_EQ(row->stairsBack, r.stairsBack);
    EXPECT_EQ(row->stairStatueType, r.statue);
    EXPECT_TRUE(row->wallThings.empty());
  }
  // Floors 9 and 10 are absent from the rows above; their front pieces follow the same odd and
  // even styles.
  EXPECT_EQ(TowerFloorCon::getFloorDataById(9)->stairFront, "stairs_1_front.png");
  EXPECT_EQ(TowerFloorCon::getFloorDataById(10)->columnFront, "column_2_front.png");

  // Floor 12's number: the digit 1, then 2, both in the image folder.
  const std::string dir = "res/uitab/uiClimbTower/textures/";
  EXPECT_EQ(TowerFloorCon::getImgPath(), dir);
  EXPECT_EQ(TowerFloorCon::getFloorNumImg(1), dir + "1.png");
  EXPECT_EQ(TowerFloorCon::getFloorNumImg(2), dir + "2.png");
  EXPECT_EQ(TowerFloorCon::getFloorNumImg2(0), dir + "num2/0.png");
  // The statue names come back bare, without the folder that the digit images carry. The floor
  // picks the stairs style, 3 giving stairs_1 and 6 giving stairs_2, and the second argument goes
  // into the name as the statue type.
  EXPECT_EQ(TowerFloorCon::getStairsStatueBack(3, "2"), "stairs_1_statue_2_back.png");
  EXPECT_EQ(TowerFloorCon::getStairsStatueFront(6, "3"), "stairs_2_statue_3_front.png");
}

// A two-digit code belongs to the kind of its tens digit, so 12 is kind 1 and 81 is kind 8, while
// a single-digit code is its own kind. Zero, negative and three-digit codes have no row.
TEST(TowerSecretTypeCon, KindsByCodeAndRewardLooks) {
  struct Kind {
    int code;
    // No value means that the lookup must return null; the image and colour beside it are then not
    // compared.
    std::optional<int> kind;
    const char* img;
    engine::Color3B colour;
  };
  const Kind kinds[] = {
      {1, 1, "secret_normal_guard.png", {255, 255, 255}},
      {12, 1, "secret_normal_guard.png", {255, 255, 255}},
      {21, 2, "secret_lotsof_guard.png", {0, 255, 255}},
      {4, 4, "secret_adventure.png", {255, 0, 255}},
      {51, 5, "secret_boss.png", {255, 0, 0}},
      {8, 8, "secret_party.png", {255, 255, 0}},
      {81, 8, "secret_party.png", {255, 255, 0}},
      {99, 9, "secret_abandon.png", {0, 255, 0}},
      {0, std::nullopt, "", {}},
      {-3, std::nullopt, "", {}},
      {100, std::nullopt, "", {}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.code);
    const TowerSecretTypeRow* row = TowerSecretTypeCon::getConOfCode(k.code);
    ASSERT_EQ(row != nullptr, k.kind.has_value());
    if (!row) continue;
    EXPECT_EQ(row->kind, *k.kind);
    EXPECT_EQ(row->imgName, k.img);
    EXPECT_EQ(row->titleColor, k.colour);
    EXPECT_EQ(TowerSecretTypeCon::cardImagePath(row->kind), TowerFloorCon::getImgPath() + k.img);
  }
  // getCon takes a kind, not an area code, so 10 finds nothing here.
  EXPECT_EQ(TowerSecretTypeCon::getCon(10), nullptr);
  EXPECT_EQ(TowerSecretTypeCon::getCon(0), nullptr);
  // Named in the build's language when read, whatever language was read before.
  orv::test::inEachLanguage([](const std::string& language) {
    EXPECT_EQ(TowerSecretTypeCon::nameOf(*TowerSecretTypeCon::getCon(6)), language == "en" ? "Mystic portal" : "神秘传送门");
  });

  struct Reward {
    int kind;
    // No value and an empty path differ: ERK_Item is a known kind with an empty path, whereas
    // ERK_Hero has no icon entry.
    std::optional<std::string> icon;
  };
  const Reward rewards[] = {
      {ERK_Coin, "res/common/texture/coin.png"},
      {ERK_SkillP, "res/common/texture/coin.png"},
      {ERK_FWMedal, "res/common/texture/FWMedal.png"},
      {ERK_UnionMedal, "res/common/texture/FWMedal.png"},
      {ERK_Item, ""},
      {ERK_Hero, std::nullopt},
      {ERK_PlunderEnergy, std::nullopt},
      {ERK_SkyCoin, "res/common/texture/sky.png"},
      {0, std::nullopt},
      {19, std::nullopt},
  };
  // The streamed kind tells which row failed, as this loop sets no trace.
  for (const Reward& r : rewards) EXPECT_EQ(TowerSecretTypeCon::getEncIconPath(r.kind), r.icon) << r.kind;

  EXPECT_EQ(TowerSecretTypeCon::getEncName(ERK_Exp, 0), "团队经验");
  EXPECT_EQ(TowerSecretTypeCon::getEncName(ERK_Hero, 0), std::nullopt);
  // An unknown item id gives an empty name, while a kind without a name gives no value.
  EXPECT_EQ(TowerSecretTypeCon::getEncName(ERK_Item, 999999999), "");
  for (const char* language : {"cn", "en"}) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped(c);
    // Wrapping the language in a string compares its text; two char pointers would compare
    // addresses.
    EXPECT_EQ(TowerSecretTypeCon::getEncName(ERK_Item, 1), std::string(language) == "en" ? "Sword" : "长剑");
  }
}

}  // namespace
}  // namespace orv::app::tower_look_test
