// The skill range display on a battle the local engine fights: the area of
// the selected unit's manual skill, drawn at once, following the unit, and
// gone with the switch or the selection; and the area picture of every kind.
#include "BattleFixture.h"

#include "app/common/LuaDefine.h"
#include "app/props/skilldataprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHSkillView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"
#include "engine/ui/ImageView.h"

namespace orv::app::battlem_test {
namespace {

class BattleSkillRange : public BattleFixture {
 protected:
  void open(InsKey ins = {1, 1}) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 3}), paramsOf(EPVP_PVEIns, ins), {});
    load();
    ASSERT_TRUE(screen());
    BattleM->unscheduleCliRun();
    runFor(0.3);
  }
  UIBPlayer& my() { return *screen()->player1(); }
  std::shared_ptr<UIBHero> unit(int place) { return my().heroByIdx(place); }
  std::shared_ptr<UIBHSkillView> range() { return uibGlobals().SKILLV.lock(); }
};

TEST_F(BattleSkillRange, TheSelectedUnitsManualSkillAreaShowsAtOnceAndFollowsTheUnit) {
  ASSERT_NO_FATAL_FAILURE(open());
  auto u = unit(1);
  const props::SkillDataRow* row = u->getOPSkillV() ? u->getOPSkillV()->skillD() : nullptr;
  ASSERT_TRUE(row);
  const bdef::SkillAngEntry* entry = bdef::SkillAngType2File(row->ARangType);
  ASSERT_TRUE(entry);
  EXPECT_FALSE(range()->shown());
  u->onSelectHero();
  runFor(0.1);
  ASSERT_TRUE(range()->shown());
  auto area = range()->lastShowV();
  EXPECT_EQ(area->getTexture().name, entry->png);
  EXPECT_EQ(area->getParent(), my().moveLayer().get());
  EXPECT_EQ(range()->lastAtype(), row->ARangType);
  const std::shared_ptr<UIBHero> on = entry->targetViewFlag ? u->target() : u;
  ASSERT_TRUE(on);
  u->setPos({u->getPos().x + 80, u->getPos().y + 10});
  runFor(0.1);
  EXPECT_FLOAT_EQ(area->getPositionX(), static_cast<float>(on->getLayerPos().x));
  EXPECT_FLOAT_EQ(area->getPositionY(), static_cast<float>(on->getLayerPos().y));
  // Switched off, nothing; switched on, the area comes back at once.
  my().onSkillRang();
  EXPECT_FALSE(range()->shown());
  runFor(0.1);
  EXPECT_FALSE(range()->shown());
  my().onSkillRang();
  EXPECT_TRUE(range()->shown());
  // Unselected: gone.
  u->unSelectHero();
  runFor(0.1);
  EXPECT_FALSE(range()->shown());
}

TEST_F(BattleSkillRange, EveryAreaKindHasItsPictureAndAKindOnTheTargetDrawsThere) {
  for (int type = bdef::kMinAreaType; type <= bdef::kMaxAreaType; ++type) {
    const bdef::SkillAngEntry* e = bdef::SkillAngType2File(type);
    ASSERT_TRUE(e) << type;
    EXPECT_FALSE(e->png.empty()) << type;
  }
  EXPECT_FALSE(bdef::SkillAngType2File(0));
  EXPECT_FALSE(bdef::SkillAngType2File(bdef::kMaxAreaType + 1));
  EXPECT_TRUE(bdef::SkillAngType2File(5)->targetViewFlag);
  EXPECT_FALSE(bdef::SkillAngType2File(4)->targetViewFlag);
  EXPECT_FLOAT_EQ(bdef::SkillAngType2File(bdef::SkillR_rect20)->anchorP[0], 0);
}

TEST_F(BattleSkillRange, AUnitWithoutAManualSkillShowsNoArea) {
  // The bone instance's guardian fights with its normal attack alone.
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::BONE_START_INS_ID, 1}));
  auto guard = my().hero(SpeFmtIdx);
  ASSERT_TRUE(guard);
  ASSERT_FALSE(guard->getOPSkillV());
  unit(1)->onSelectHero();
  runFor(0.1);
  ASSERT_TRUE(range()->shown());
  guard->onSelectHero();
  runFor(0.1);
  EXPECT_FALSE(range()->shown());
  EXPECT_EQ(range()->lastSelectHero(), guard);
}

}  // namespace
}  // namespace orv::app::battlem_test
