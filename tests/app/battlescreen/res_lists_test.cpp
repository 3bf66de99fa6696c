// What the loading overlay preloads for a battle: each file once, the
// skills' projectiles and status effects, the later waves' monsters, and
// sounds collected only while the animations are listed.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/battle/wave/MonsterBattleData.h"
#include "app/props/instanceprop.h"
#include "app/uitab/uiBattle/UIBResLists.h"
#include "battle/SkillRows.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

using battle::SideBattleData;
using battle::UnitBattleData;

// Feeds UIBResLists with small sides of units and a table of skill rows, then checks the file
// paths it returns. The rows are written as JSON and read through the real table loader, and the
// lookup finds them by model and skill index. Call order matters: animations() goes through the
// units and collects their sounds on the way, so sounds() must come after it to hold more than the
// fixed files. Both lists end in a fixed part, 35 animations and 16 sounds, so the expected sizes
// are written as the units' share plus that part.
UnitBattleData unit(int id, std::array<double, 4> skillLv = {1, 0, 0, 0}) {
  UnitBattleData u;
  u.ID = id;
  u.SkillLv = skillLv;
  return u;
}

class ResLists : public ::testing::Test {
 protected:
  ResLists() {
    // Index 0 is the normal attack, and 1 and up are the skills whose levels stand in SkillLv from
    // its first slot. Model 7 mixes usable values, projectile 3 and status 5, with ones that must
    // be left out: 25, 108 and projectile 75.
    rows.add(7, 0, {{"FlyType", 3}})
        .add(7, 1, {{"FlyType", 0}, {"BuffParam1", {{"buffID", 5}}}, {"AppearBuffParam", {{"buffID", 25}}},
                    {"MyBuffParam2", {{"buffID", 108}}}})
        .add(7, 2, {{"FlyType", 75}})
        .add(10001, 0)
        .add(10001, 1, {{"MyBuffParam1", {{"buffID", 50}}}});
    auto loaded = props::SkillDataProp::load(rows.json()["skilldataprop"].dump(), "rows");
    EXPECT_TRUE(loaded.ok());
    table = std::move(*loaded.table);
  }
  // The lambda reads the fixture's table through `this`, so a list object must not be used after
  // the test ends.
  UIBResLists::SkillRowLookup lookup() const {
    return [this](int model, int idx) { return table.getProp(model, idx); };
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  static size_t count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), s));
  }
  battle::test::SkillRows rows;
  props::SkillDataProp table;
};

TEST_F(ResLists, EachFileOnceWithTheSkillsProjectilesAndStatusEffects) {
  SideBattleData a, b;
  // Each side names its hero twice, so a path added per unit instead of per file would be counted
  // as 2.
  a.HeroIf = {unit(7, {1, 1, 0, 0}), unit(7, {1, 1, 0, 0})};
  b.HeroIf = {unit(10001), unit(10001)};
  test::LogCapture log;
  UIBResLists lists(a, b, nullptr, lookup());
  const auto anims = lists.animations();
  EXPECT_EQ(count(anims, "res/common/animations/hero/act_7.xml"), 1u);
  EXPECT_EQ(count(anims, "res/common/animations/hero/act_10001.xml"), 1u);
  EXPECT_TRUE(has(anims, "res/uitab/uiBattle/animations/fly/fly_3.xml"));  // a ranged normal attack
  EXPECT_TRUE(has(anims, "res/uitab/uiBattle/animations/buff/buff_5.xml"));
  EXPECT_TRUE(has(anims, "res/uitab/uiBattle/animations/buff/buff_50.xml"));
  EXPECT_FALSE(has(anims, "res/uitab/uiBattle/animations/buff/buff_25.xml"));   // drawn without one
  EXPECT_FALSE(has(anims, "res/uitab/uiBattle/animations/buff/buff_108.xml"));  // beyond the armatures
  EXPECT_FALSE(has(anims, "res/uitab/uiBattle/animations/fly/fly_75.xml"));
  EXPECT_TRUE(log.contains("projectile kind 75, outside 1 to 74"));
  // The fixed files close the list, in their order.
  ASSERT_GE(anims.size(), 35u);
  // The size check above must stop the test first: with fewer than 35 entries the unsigned
  // subtraction would wrap around and index far out of range. Counting from the end keeps these
  // checks independent of how many files the units add.
  EXPECT_EQ(anims[anims.size() - 35], "res/uitab/uiBattle/animations/bui/bui_16.xml");
  EXPECT_EQ(anims[anims.size() - 16], "res/uitab/uiBattle/animations/hit/hit_1.xml");
  EXPECT_EQ(anims.back(), "res/common/animations/effect/color_star_up/jxxing.xml");

  const auto sounds = lists.sounds();
  EXPECT_EQ(count(sounds, "res/common/sounds/effect/hero/7/7_die.mp3"), 1u);
  EXPECT_EQ(count(sounds, "res/common/sounds/effect/hero/7/7_skill1_1.mp3"), 1u);
  EXPECT_TRUE(has(sounds, "res/common/sounds/effect/hero/7/7_skill2_1.mp3"));
  EXPECT_FALSE(has(sounds, "res/common/sounds/effect/hero/7/7_skill3_1.mp3"));  // its level is 0
  // The folder is the last digit of the id, 10001 % 10 = 1, and the file name keeps the full id.
  EXPECT_TRUE(has(sounds, "res/common/sounds/effect/hero/1/10001_die.mp3"));
  // Unit 7 accounts for three of the five, its death and skills 1 and 2, which leaves two for
  // 10001. Its second copy adds nothing.
  EXPECT_EQ(sounds.size(), 5u + 16u);
}

TEST_F(ResLists, AUnitWithoutMechanicsRowsStillGetsItsBodyAndDeathSound) {
  SideBattleData a;
  // Unit 42 has levels in all four skills but no rows in the table. Ids 0 and 100000 must add no
  // file at all, which the size of 1 + 35 below confirms.
  a.HeroIf = {unit(42, {1, 1, 1, 1}), unit(0), unit(100000)};
  test::LogCapture log;
  UIBResLists lists(a, {}, nullptr, lookup());
  const auto anims = lists.animations();
  EXPECT_TRUE(has(anims, "res/common/animations/hero/act_42.xml"));
  EXPECT_EQ(anims.size(), 1u + 35u);
  EXPECT_TRUE(log.contains("unit 42 has no mechanics row for skill 1"));
  EXPECT_TRUE(log.contains("unit id 100000 is outside"));
  // Unit sounds stand before the fixed ones, and 42 % 10 gives folder 2.
  EXPECT_EQ(lists.sounds().front(), "res/common/sounds/effect/hero/2/42_die.mp3");
}

TEST_F(ResLists, SoundsAskedForFirstAreOnlyTheFixedOnes) {
  SideBattleData a;
  a.HeroIf = {unit(7)};
  UIBResLists lists(a, {}, nullptr, lookup());
  // animations() has not run on this object, so unit 7's death and skill sounds are absent even
  // though the unit is in the data.
  const auto sounds = lists.sounds();
  ASSERT_EQ(sounds.size(), 16u);
  EXPECT_EQ(sounds.front(), "res/uitab/uiBattle/sounds/effect/prompt/error.mp3");
  EXPECT_EQ(sounds.back(), "res/uitab/uiBattle/sounds/effect/hit/hit_15.mp3");
  EXPECT_EQ(UIBResLists::textures().size(), 23u);
  EXPECT_EQ(UIBResLists::textures().front(), "res/uitab/uiBattle/textures/bloodbgbut.png");
}

TEST_F(ResLists, TheLaterWavesMonstersAreListed) {
  props::InstanceRow row;
  props::MonsterWaveEntry later;
  later.ID = 10027;  // the trial boss, fought on hero 2's model
  later.FmtIdx = 1;
  later.AliveNum = 0;
  // The first list stays empty and the monster sits in the second. Both sides are empty as well,
  // so the instance row is the sole source of a unit.
  row.MonsterCfg = props::MonsterCfgRecord{{}, {later}};
  UIBResLists lists({}, {}, &row, lookup());
  const auto anims = lists.animations();
  EXPECT_TRUE(has(anims, "res/common/animations/hero/act_2.xml"));  // the monster row's model
  // The expected sound is built from the battle record, because the sound goes by the record's ID
  // while the animation above goes by the model. The animations() call above must stay ahead of
  // sounds() here too.
  const auto record = battle::instance::getMonsterData(later, 1, 1, 10, 1);
  ASSERT_TRUE(record);
  EXPECT_TRUE(has(lists.sounds(), "res/common/sounds/effect/hero/" + std::to_string(record->ID % 10) + "/" +
                                      std::to_string(record->ID) + "_die.mp3"));
}

}  // namespace
}  // namespace orv::app
