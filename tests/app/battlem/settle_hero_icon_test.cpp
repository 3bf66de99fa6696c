// The result screens' hero icons: HP and energy from the fight's record,
// the fallen greyed out, hired heroes marked with their own colour and
// stars, and the defaults without a record.
#include "BattleFixture.h"

#include "app/battle/BDefine.h"
#include "app/models/HeroM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/battleSettlement/heroIcon/ClimbSettlementHeroIcon.h"
#include "engine/ui/Text.h"

namespace orv::app::battlem_test {
namespace {

class SettleHeroIcons : public BattleFixture {
 protected:
  // Pairs the local player's id with the hero's in fmtValue, which makes the hero count as the
  // player's own. The hired case below puts 777 in the first half instead.
  SettleIconParams own(int heroId) const {
    SettleIconParams p;
    p.icon.id = heroId;
    p.fmtValue = SettleFmtValue{Player->getID(), heroId};
    return p;
  }
};

TEST_F(SettleHeroIcons, ATowerTimeOutShowsTheRecordAndGreysTheFallen) {
  // Each entry reads as hero id, HP, energy and maximum HP, so hero 2 has 250 of 500 HP and 40
  // energy. Hero 1 stands at 0 HP, which is what turns its icon grey.
  ClimbTowerM->setBattleOverData(
      TowerBattleOver{BLOSE_TIMEOUT, std::nullopt,
                      std::vector<UnitHpMp>{UnitHpMp{1, 0, 30, 500.0, 0}, UnitHpMp{2, 250, 40, 500.0, 0}}});
  const HeroIconParams fallen = ClimbSettlementHeroIcon::fillParams(own(1));
  EXPECT_EQ(fallen.hp, 0);
  EXPECT_EQ(fallen.maxHp, 500);
  EXPECT_EQ(fallen.bgType, 1);
  EXPECT_EQ(fallen.isMecry, false);
  // create takes the same unfilled parameters as fillParams, so the icon has to find the record by
  // itself.
  auto icon = ClimbSettlementHeroIcon::create(own(1));
  EXPECT_TRUE(icon->isDead());
  ASSERT_TRUE(icon->deadLabel());
  EXPECT_EQ(icon->deadLabel()->getString(), "FALLEN");
  const HeroIconParams alive = ClimbSettlementHeroIcon::fillParams(own(2));
  EXPECT_EQ(alive.hp, 250);
  EXPECT_EQ(alive.mp, 40);
  EXPECT_FALSE(ClimbSettlementHeroIcon::create(own(2))->isDead());
  // The roster gives an own hero's colour and stars.
  const Hero* h = HeroM->getHeroById(1);
  ASSERT_TRUE(h);
  // A colour of 0 in the roster falls back to 10 and a star count of 0 to 1. The expected values
  // are computed from the hero, so the check holds for either kind of roster entry.
  EXPECT_EQ(fallen.color, h->getData().color != 0 ? h->getData().color : 10);
  EXPECT_EQ(fallen.star, h->getData().star != 0 ? h->getData().star : 1);
}

TEST_F(SettleHeroIcons, AHiredHeroShowsTheMercenarysRecordMarkAndColour) {
  // No unit list is given here, so the HP and energy expected below have to come from the
  // mercenary's own HeroHM entry.
  ClimbTowerM->setBattleOverData(TowerBattleOver{BWIN, 3, std::nullopt});
  ClimbTowerM->init(
      nlohmann::json{{"McryFlag", 1},
                     {"McryIf",
                      {{{"PlayerIf", {{"PlayerID", 777}}},
                        {"HeroIf", {{"ID", 5}, {"Color", 50}, {"Star", 4}}},
                        {"HeroHM", {{"Idx", 5}, {"CurHP", 100}, {"MaxHP", 400}, {"MP", 20}, {"HirePID", 777}}}}}}});
  SettleIconParams p;
  p.icon.id = 5;
  // Both halves match the mercenary data: 777 is its PlayerID and HirePID, 5 its hero ID and Idx.
  p.fmtValue = SettleFmtValue{777, 5};
  const HeroIconParams hired = ClimbSettlementHeroIcon::fillParams(p);
  EXPECT_EQ(hired.isMecry, true);
  EXPECT_EQ(hired.hp, 100);
  EXPECT_EQ(hired.maxHp, 400);
  EXPECT_EQ(hired.mp, 20);
  EXPECT_EQ(hired.color, 50);
  EXPECT_EQ(hired.star, 4);
  auto icon = ClimbSettlementHeroIcon::create(p);
  ASSERT_TRUE(icon->labForMcry());
  EXPECT_EQ(icon->labForMcry()->getString(), "佣");
}

TEST_F(SettleHeroIcons, WithoutARecordTheBarIsFullAndTheEnergyEmpty) {
  const HeroIconParams p = ClimbSettlementHeroIcon::fillParams(own(2));
  // 1 of 1 gives a full bar and stays above the 0 HP that marks a hero as fallen.
  EXPECT_EQ(p.hp, 1);
  EXPECT_EQ(p.maxHp, 1);
  EXPECT_EQ(p.mp, 0);
  // The second argument picks the icon class, which typeName tells apart. own() sets no width, so
  // the panel takes the default one.
  auto panel = SettlementHeroPanel::create(own(2), SettlementHeroPanel::kClimbIcon);
  ASSERT_TRUE(panel->icon());
  EXPECT_STREQ(panel->icon()->typeName(), "ClimbSettlementHeroIcon");
  EXPECT_EQ(panel->getContentSize().width, HeroIconParams::kDefaultWidth);
  auto plain = SettlementHeroPanel::create(own(2), SettlementHeroPanel::kPlainIcon);
  EXPECT_STREQ(plain->icon()->typeName(), "myActorIcon");
}

}  // namespace
}  // namespace orv::app::battlem_test
