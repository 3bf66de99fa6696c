// The line-up icon row and the player heads: frames packed by the places the
// level allows, own, foreign and hired slots, a slot whose hero is not owned,
// the health bars from the tower run and the mine robbery, the chat's row on
// the same widget, and the head icon's badge and side.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionM.h"
#include "support/ModelsFixture.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "support/LogCapture.h"

namespace orv::app::arena_icons_test {
namespace {

using Json = nlohmann::json;
using models_test::ModelsFixture;

// The lender and the other player have ids different from the own player's, so slots naming them
// cannot be answered from the own roster.
constexpr int64_t kMe = 9001, kLender = 7001, kOther = 8002;

// Starts each test with a level 1 player who owns heroes 1 to 5. Tests that need the fifth place
// raise the level themselves.
class ArenaIcons : public ModelsFixture {
 protected:
  ArenaIcons() {
    // Level 1: a defence line-up holds four.
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 1}, {"Gold", 0}});
    // Star, colour and level all follow from the id, so a shown value tells which hero it came
    // from: hero 2 has star 2, colour 20 and level 12.
    for (int id : {1, 2, 3, 4, 5})
      HeroM->addHero({{"ID", id}, {"Color", 10 * id}, {"Star", id}, {"Lvl", 10 + id}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  }
  // Leaves colour, star and level unset, so the row has to look them up in the roster.
  static std::vector<FmtIconSlot> own(std::initializer_list<int> heroes) {
    std::vector<FmtIconSlot> out;
    for (int h : heroes) out.push_back({kMe, h, {}, {}, {}});
    return out;
  }
  // The parameters the icon in slot k was last given. If there are none, the check fails without
  // ending the test, and the empty set returned lets the caller's checks run on without a null
  // dereference.
  static const HeroIconParams& shown(fmtIcon& row, int k) {
    auto* icon = dynamic_cast<ActorIcon*>(&row.icon(k));
    EXPECT_TRUE(icon && icon->params());
    // Static because the function returns a reference, which must outlive the call.
    static const HeroIconParams none;
    return icon && icon->params() ? *icon->params() : none;
  }

  orv::test::LogCapture logs;
};

TEST_F(ArenaIcons, FramesPackAtTheLeftWithSlotOneAtTheRightEndAndHideTheIconsTheyHold) {
  struct Case {
    std::vector<FmtIconSlot> slots;
    int level;
    int frames;
    std::vector<float> xs;  // frame 1 onwards
    int heroes;             // icons seen
  };
  // Level 1 gives four frames, so the fifth of five heroes is dropped, while level 30 shows all
  // five. Frame k stands at 45 + 100 * (frames - k): with four frames, frame 1 is at 345 and frame
  // 4 at 45.
  const std::vector<Case> cases = {
      {own({1, 2, 3}), 1, 4, {345, 245, 145, 45}, 3},
      {{}, 1, 4, {345, 245, 145, 45}, 0},
      {own({1, 2, 3, 4, 5}), 1, 4, {345, 245, 145, 45}, 4},
      {own({1, 2, 3, 4, 5}), 30, 5, {445, 345, 245, 145, 45}, 5},
  };
  for (const Case& c : cases) {
    // Set before the row is built and filled, because the expected frame count depends on the
    // player's level.
    Player->setLvl(c.level);
    auto row = fmtIcon::create(FmtIconParams{false, LINEUP_TYPE_WAR});
    row->setFmt(c.slots);
    SCOPED_TRACE(testing::Message() << c.slots.size() << " slots at level " << c.level);
    EXPECT_EQ(row->showNum(), c.frames);
    EXPECT_FLOAT_EQ(row->getContentSize().width, 100.0f * static_cast<float>(c.frames));
    EXPECT_FLOAT_EQ(row->getContentSize().height, 100);
    int seen = 0;
    // Goes through every slot, not just the visible frames, so that surplus frames are checked to
    // be hidden. Positions are read only up to c.frames, as xs has no entries beyond that.
    for (int k = 1; k <= fmtIcon::kSlots; ++k) {
      EXPECT_EQ(row->bg(k).isVisible(), k <= c.frames) << "frame " << k;
      if (k <= c.frames) {
        EXPECT_FLOAT_EQ(row->bg(k).getPositionX(), c.xs[static_cast<size_t>(k - 1)]) << "frame " << k;
        EXPECT_FLOAT_EQ(row->bg(k).getPositionY(), 52);
      }
      seen += row->heroShown(k) ? 1 : 0;
    }
    EXPECT_EQ(seen, c.heroes);
    EXPECT_FLOAT_EQ(row->icon(1).getScale(), 100.0f / 110.0f);
  }
}

TEST_F(ArenaIcons, OwnForeignAndHiredSlotsResolveTheirHeroes) {
  UnionM->setAllMcryIf(Json::array(
      {{{"PlayerID", kLender}, {"Nickname", "Lend"}, {"HeroID", 7}, {"Lvl", 33}, {"Color", 40}, {"Star", 4}}}));
  Player->setLvl(30);
  auto row = fmtIcon::create(FmtIconParams{false, LINEUP_TYPE_WAR});
  // After the two ids a slot carries colour, star and level, so hero 9 must come out with colour
  // 30, star 3 and level 44. The lender's slots leave these unset and depend on the union list:
  // hero 7 is in it, hero 8 is not.
  row->setFmt(std::vector<FmtIconSlot>{
      {kMe, 2, {}, {}, {}}, {kOther, 9, 30, 3, 44}, {kLender, 7, {}, {}, {}}, {kLender, 8, {}, {}, {}}});
  const HeroIconParams& mine = shown(*row, 1);
  EXPECT_EQ(mine.id, 2);
  EXPECT_EQ(mine.star, 2);
  EXPECT_EQ(mine.color, 20);
  EXPECT_EQ(mine.lvl, "12");
  EXPECT_NE(mine.isMecry, true);
  const HeroIconParams& foreign = shown(*row, 2);
  EXPECT_EQ(foreign.id, 9);
  EXPECT_EQ(foreign.color, 30);
  EXPECT_EQ(foreign.star, 3);
  EXPECT_EQ(foreign.lvl, "44");
  const HeroIconParams& hired = shown(*row, 3);
  EXPECT_EQ(hired.id, 7);
  EXPECT_EQ(hired.star, 4);
  EXPECT_EQ(hired.color, 40);
  EXPECT_EQ(hired.lvl, "33");
  EXPECT_EQ(hired.isMecry, true);
  EXPECT_TRUE(row->icon(3).imgForMcry() && row->icon(3).imgForMcry()->isVisible());
  // The union list no longer holds hero 8: head and marker only; the level
  // badge keeps what the icon showed before (nothing, on a fresh row).
  const HeroIconParams& gone = shown(*row, 4);
  EXPECT_EQ(gone.id, 8);
  EXPECT_EQ(gone.isMecry, true);
  EXPECT_FALSE(gone.star || gone.color || gone.lvl);
  // A hired slot without a record still counts as shown, unlike an own slot whose hero is missing
  // from the roster.
  EXPECT_TRUE(row->heroShown(4));

  // Shown again after the lender withdrew hero 7: the icon keeps its level text.
  UnionM->setAllMcryIf(Json::array());
  // Fills the same row again, so slot 3 reuses the icon that showed level 33. With no record to
  // replace it, that text stays.
  row->setFmt(std::vector<FmtIconSlot>{{kMe, 2, {}, {}, {}}, {kOther, 9, 30, 3, 44}, {kLender, 7, {}, {}, {}}});
  ASSERT_TRUE(row->icon(3).uiMap().lvl);
  EXPECT_EQ(row->icon(3).uiMap().lvl->getString(), "33");
  // The new line-up has only three slots, so the hero shown in slot 4 before is gone.
  EXPECT_FALSE(row->heroShown(4));
}

// The roster ends at hero 5, so hero 42 is not found. Slot 3 must still show its hero in its own
// place instead of moving up.
TEST_F(ArenaIcons, AnOwnSlotWhoseHeroIsNotOwnedKeepsItsFrameEmptyWithALogLine) {
  auto row = fmtIcon::create(FmtIconParams{false, LINEUP_TYPE_WAR});
  row->setFmt(own({1, 42, 3}));
  EXPECT_TRUE(row->heroShown(1));
  EXPECT_FALSE(row->heroShown(2));
  EXPECT_TRUE(row->bg(2).isVisible());
  EXPECT_TRUE(row->heroShown(3));
  EXPECT_EQ(row->icons().size(), 2u);
  EXPECT_TRUE(logs.contains("hero 42 of slot 2 is not in the roster"));
}

TEST_F(ArenaIcons, HealthComesFromTheTowerRunOrTheMineRobberyAndIsFullWithoutARecord) {
  // Each record reads id, health, energy, maximum health and owner. Hero 1 has fallen with 0 of
  // 100, and hero 3 has 40 of 80.
  ClimbTowerM->setHeroInfoByChange({UnitHpMp{1, 0, 10, 100.0, 0}, UnitHpMp{3, 40, 5, 80.0, 0}});
  mineM->setHeroIfByID(3, {{"Idx", 3}, {"CurHP", 70}, {"MaxHP", 90}, {"MP", 20}});
  struct Case {
    FmtIconSlot slot;
    int mode;
    double hp, maxHp, mp;
  };
  // The mode picks the source. Hero 3 has a record in both, so it reads 40 of 80 in the tower and
  // 70 of 90 in the mine. Hero 1 has only a tower record, which the mine mode does not fall back
  // on, so it reads 1 of 1.
  const std::vector<Case> cases = {
      {{kMe, 2, {}, {}, {}}, LINEUP_TYPE_CLIMBTOWER, 1, 1, 0},  // no record: full, no energy
      {{kMe, 1, {}, {}, {}}, LINEUP_TYPE_CLIMBTOWER, 0, 100, 10},
      {{kMe, 3, {}, {}, {}}, LINEUP_TYPE_CLIMBTOWER, 40, 80, 5},
      {{kMe, 3, {}, {}, {}}, FMT_ROB_MINE_INS, 70, 90, 20},  // the mine's record wins
      {{kMe, 1, {}, {}, {}}, FMT_ROB_MINE_INS, 1, 1, 0},     // the mine has none
  };
  for (const Case& c : cases) {
    HeroIconParams p;
    p.id = c.slot.HeroID;
    fmtIcon::addHealth(p, c.slot, c.mode);
    SCOPED_TRACE(testing::Message() << "hero " << c.slot.HeroID << " mode " << c.mode);
    EXPECT_EQ(p.bgType, 2);
    EXPECT_EQ(p.hp, c.hp);
    EXPECT_EQ(p.maxHp, c.maxHp);
    EXPECT_EQ(p.mp, c.mp);
  }
  // Another player's hero reads the fixed mercenary's last fight, and only then.
  HeroIconParams hired;
  hired.id = 7;
  ClimbTowerM->setMcryLastHM(UnitHpMp{7, 25, 3, 0.0, kLender});
  fmtIcon::addHealth(hired, {kLender, 7, {}, {}, {}}, LINEUP_TYPE_CLIMBTOWER);
  // The record is already stored, but without the flag it is ignored and the hero counts as full.
  EXPECT_EQ(hired.hp, 1);
  ClimbTowerM->setMcryFlag(1);
  fmtIcon::addHealth(hired, {kLender, 7, {}, {}, {}}, LINEUP_TYPE_CLIMBTOWER);
  EXPECT_EQ(hired.hp, 25);
  // The record's maximum is 0.0, which is replaced by 1.
  EXPECT_EQ(hired.maxHp, 1);

  // A fallen hero is greyed with its mark.
  auto row = fmtIcon::create(FmtIconParams{true, LINEUP_TYPE_CLIMBTOWER});
  row->setFmt(own({1, 2}));
  // Hero 1 has a tower record with 0 health and must show as fallen. Hero 2 has no record, counts
  // as full and must not.
  auto* fallen = dynamic_cast<myActorIconPlus*>(&row->icon(1));
  auto* fresh = dynamic_cast<myActorIconPlus*>(&row->icon(2));
  ASSERT_TRUE(fallen && fresh);
  EXPECT_TRUE(fallen->isDead());
  ASSERT_TRUE(fallen->deadLabel());
  EXPECT_EQ(fallen->deadLabel()->getString(), "FALLEN");
  EXPECT_FALSE(fresh->isDead());
}

TEST_F(ArenaIcons, TheChatRowIsTheSameWidgetAndTakesPlainRecordsAndTheOtherPlayersLevel) {
  auto row = partnerFmtIcon::create();
  // Binding to the base type compiles only while the chat's row derives from the line-up row.
  fmtIcon& base = *row;
  row->setFmt(Json::array({{{"HeroID", 4}, {"Star", 2}, {"Color", 30}, {"Lvl", 50}}}));
  // The frame count follows the level passed in. The own player is level 1, which would give four
  // frames; 30 gives five, 500 wide.
  row->setBgHide(30);
  EXPECT_EQ(base.showNum(), 5);
  EXPECT_TRUE(row->heroShown(1));
  EXPECT_EQ(row->icon(1).params()->lvl, "50");
  EXPECT_FLOAT_EQ(row->getContentSize().width, 500);
}

TEST_F(ArenaIcons, AHeadShowsItsBadgeOnlyWithALevelAndItsSideScalesTheWholeIcon) {
  // Without a head id no parts are built, yet the icon already has its full size of 110.
  auto empty = arenaIcon::playerIcon::create();
  EXPECT_FALSE(empty->isInit());
  EXPECT_FALSE(empty->head() || empty->bg() || empty->lvlbg());
  EXPECT_FLOAT_EQ(empty->getContentSize().width, 110);

  auto icon = arenaIcon::playerIcon::create(1);
  ASSERT_TRUE(icon->isInit());
  EXPECT_FALSE(icon->lvlbg()->isVisible());
  icon->init(5, 30);
  EXPECT_EQ(icon->head()->getTexture().name, "res/common/texture/head/actor/5.png");
  EXPECT_TRUE(icon->lvlbg()->isVisible());
  EXPECT_EQ(icon->lvlLab()->getString(), "30");
  // Leaving out the level on a repeated call hides the badge again, so the earlier 30 does not
  // linger beside the new head.
  icon->init(7);
  EXPECT_EQ(icon->head()->getTexture().name, "res/common/texture/head/actor/7.png");
  EXPECT_FALSE(icon->lvlbg()->isVisible());
  icon->init(7, 31);
  EXPECT_TRUE(icon->lvlbg()->isVisible());
  EXPECT_EQ(icon->lvlLab()->getString(), "31");
  // Head above the frame, both 110 wide and centred, the badge top left.
  EXPECT_GT(icon->head()->getLocalZOrder(), icon->bg()->getLocalZOrder());
  EXPECT_EQ(icon->part("head"), icon->head());
  EXPECT_EQ(icon->part("bg"), icon->bg());
  for (engine::ui::ImageView* part : {icon->head(), icon->bg()}) {
    EXPECT_FLOAT_EQ(part->getPositionX(), 55);
    EXPECT_FLOAT_EQ(part->getPositionY(), 55);
    // The width is 0 when no image size is available, and no scale could bring that to 110, so the
    // check is skipped then.
    if (part->getContentSize().width > 0) {
      EXPECT_NEAR(part->getContentSize().width * part->getScaleX(), 110, 1e-3);
    }
  }
  EXPECT_FLOAT_EQ(icon->lvlbg()->getPositionX(), 22);
  EXPECT_FLOAT_EQ(icon->lvlbg()->getPositionY(), 88);

  icon->setLen(100);
  EXPECT_FLOAT_EQ(icon->getLen(), 100);
  EXPECT_FLOAT_EQ(icon->getScale(), 100.0f / 110.0f);
  // A second call shows it at the new side too, and nonsense changes nothing.
  icon->setLen(55);
  // The scale is taken from the base side of 110, not from the side set before: 55 / 110 = 0.5.
  EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);
  icon->setLen(0);
  icon->setLen(-3);
  EXPECT_FLOAT_EQ(icon->getLen(), 55);
  EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);

  // Touch is enabled even while the icon has no head, and a later init fills in the parts.
  auto touch = arenaIcon::playerTouchIcon::create(std::nullopt);
  EXPECT_FALSE(touch->isInit());
  EXPECT_TRUE(touch->isTouchEnabled());
  touch->init(3);
  EXPECT_EQ(touch->head()->getTexture().name, "res/common/texture/head/actor/3.png");
}

}  // namespace
}  // namespace orv::app::arena_icons_test
