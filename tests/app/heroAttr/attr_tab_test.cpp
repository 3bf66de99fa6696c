// The attribute tab on the hero detail screen: its rows and their totals,
// each group rounded up alone, the holy line, the per-point rows, the
// experience caption and the explanation shown while a row is touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/Player.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/heroAttr/heroAttrTab/AttrTabValues.h"
#include "app/uitab/heroAttr/heroAttrTab/attrLab.h"
#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app::hero_screen_test {
namespace {

class AttrTab : public HeroScreenFixture {
 protected:
  // The heroes in `list` must already be in the model, so tests call own() first. The default
  // makers build the working tab, which is then looked up in the layer's tree.
  attrPanel& openTab(std::vector<HeroListEntry> list, int key, std::optional<bool> readOnly = std::nullopt) {
    ui = UIHeroAttrController::open(std::move(list), key, readOnly, std::nullopt, defaultHeroAttrPartMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    attrPanel* tab = findTab(*ui->getLayer());
    EXPECT_NE(tab, nullptr);
    return *tab;
  }
  // Depth first, returning the first attrPanel met, or null when the tree has none.
  static attrPanel* findTab(engine::Node& n) {
    if (auto* t = dynamic_cast<attrPanel*>(&n)) return t;
    for (const auto& c : n.getChildren()) {
      if (auto* t = findTab(*c)) return t;
    }
    return nullptr;
  }
  static std::vector<std::string> names(const std::vector<std::shared_ptr<attrLab>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r->upname().getString() + r->updata().getString());
    return out;
  }
  Hero& hero(int id) { return *HeroM->getHeroById(id); }
};

TEST_F(AttrTab, TheScreenHostsTheTabWithTheHerosTotalsAndStoresTheShownRows) {
  own({heroRecord(1, 21, 3, 10)});
  attrPanel& tab = openTab(ownList({1}), 1);
  const HeroAttr& a = hero(1).getAttr();
  EXPECT_EQ(tab.fixedRow(1).upname().getString(), "Strength growth: ");
  EXPECT_EQ(tab.fixedRow(1).updata().getString(), a.up.get(1).toString());
  // Base and equipment are rounded up separately and then added, so the expected figure is built
  // the same way instead of from the rounded total.
  EXPECT_EQ(tab.fixedRow(1).attrdata().getString(), (a.base.get(1).ceil() + a.equip.get(1).ceil()).toString());
  ASSERT_NE(tab.fixedRow(1).labPower(), nullptr);
  EXPECT_EQ(tab.fixedRow(1).labPower()->getString(), std::to_string(hero(1).getPower()));
  for (int n = 4; n <= 8; ++n) {
    // Fixed rows 4 to 8 show attributes 11 to 15: row 4 is id 11 and row 8 is id 15.
    const int id = 7 + n;
    EXPECT_EQ(tab.fixedRow(n).updata().getString(), (a.base.get(id).ceil() + a.equip.get(id).ceil()).toString()) << id;
    EXPECT_EQ(tab.fixedRow(n).attrID, id);
  }
  // The growth row has no attribute id, unlike the combat rows just checked.
  EXPECT_FALSE(tab.fixedRow(1).attrID.has_value());
  // Hero 1 fights physically: the physical-attack name is orange, no holy line.
  EXPECT_FALSE(tab.fixedRow(5).attrlay->isVisible());
  EXPECT_EQ(tab.fixedRow(5).upname().getColor(), (engine::Color3B{255, 184, 80}));
  EXPECT_EQ(tab.careerLine().upname().getString(), hero(1).getName());
  EXPECT_EQ(tab.careerPiece(2).getString(), "Strength");

  const nlohmann::json rows = Player->getCurHeroAttrData();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0]["equip"], 0);
  // The stored rows count from 0 and the panel's from 1, so rows[4] is fixed row 5. The label is
  // parsed back to a number because the stored value is numeric.
  EXPECT_DOUBLE_EQ(rows[4]["value"].get<double>(), std::stod(tab.fixedRow(5).updata().getString()));
  EXPECT_TRUE(tab.levelUpButton()->isVisible());  // the own hero levels up with potions
}

TEST_F(AttrTab, EachGroupRoundsUpAloneAndSecondaryAndSpeedRowsFollowEquipment) {
  own({heroRecord(1, 21, 3, 10)});
  attrPanel& tab = openTab(ownList({1}), 1);
  Hero& h = hero(1);
  // Taken before any equipment is added, so the later sum has a base that the changes cannot
  // touch.
  const Decimal hpBase = h.getAttr().base.get(11).ceil();
  EXPECT_TRUE(tab.variableRows().empty() || tab.variableRows().front()->attrID.has_value());
  const size_t before = tab.variableRows().size();

  // 10.2 of equipment counts as 11 on the life row. Ids 16 and 76 have no fixed row and add one
  // variable row apiece.
  h._changeEquipAttrByAttrID(11, Decimal::fromDouble(10.2));
  h._changeEquipAttrByAttrID(16, Decimal::fromInt(5));
  h._changeEquipAttrByAttrID(76, Decimal::fromDouble(0.5));
  // The additions change the model alone; the panel shows them once it is given the hero again.
  tab.setAttrData(h);
  EXPECT_EQ(tab.fixedRow(4).updata().getString(), (hpBase + Decimal::fromInt(11)).toString());
  ASSERT_EQ(tab.variableRows().size(), before + 2);
  // The secondary row comes before the speed, which shows only the addition and has no tooltip.
  const attrLab& speed = *tab.variableRows().back();
  const attrLab& last = *tab.variableRows()[tab.variableRows().size() - 2];
  EXPECT_EQ(speed.updata().getString(), "5");
  EXPECT_FALSE(speed.attrID.has_value());
  EXPECT_EQ(last.attrID, 76);
  // The 0.5 is rounded up like the other figures, so a small bonus never shows as 0 here.
  EXPECT_EQ(last.updata().getString(), "1");

  // The last argument takes the addition back. The count returning to `before` shows that a
  // refresh drops rows whose bonus is gone and does not pile them up.
  h._changeEquipAttrByAttrID(16, Decimal::fromInt(5), true);
  h._changeEquipAttrByAttrID(76, Decimal::fromDouble(0.5), true);
  tab.setAttrData(h);
  EXPECT_EQ(tab.variableRows().size(), before);
}

TEST_F(AttrTab, ExactSumsKeepTheirWholeNumber) {
  // Ten growths of 0.7 count 7; 100.2 and 10.2 in separate groups show 112.
  Decimal sum;
  for (int i = 0; i < 10; ++i) sum += Decimal::fromDouble(0.7);
  // Rounding up punishes the smallest excess: a sum a hair above 7 would show 8, so the decimals
  // have to add exactly.
  EXPECT_EQ(sum.ceil().toString(), "7");
  // Rounding the joint sum 110.4 would give 111 instead.
  EXPECT_EQ((Decimal::fromDouble(100.2).ceil() + Decimal::fromDouble(10.2).ceil()).toString(), "112");
}

TEST_F(AttrTab, AHolyHeroShowsHalfTheAttackSumAboveTheRowAndAMagicHeroACyanSpellName) {
  own({heroRecord(2, 21, 3, 10), heroRecord(5, 21, 3, 10)});
  attrPanel& tab = openTab(ownList({2, 5}), 1);
  attrLab& pattack = tab.fixedRow(5);
  ASSERT_TRUE(pattack.attrlay);
  EXPECT_TRUE(pattack.attrlay->isVisible());
  // Read from the labels, so the holy line is checked against the rounded figures the player sees.
  const long p = std::stol(pattack.updata().getString()), m = std::stol(tab.fixedRow(6).updata().getString());
  // The +1 rounds the half up in whole numbers: a sum of 101 gives 51, a sum of 100 gives 50.
  EXPECT_EQ(pattack.attrlay->updata().getString(), std::to_string((p + m + 1) / 2));
  EXPECT_EQ(pattack.attrlay->attrID, attrTab::kHolyAttrId);
  // The row grows to make room for the holy line above it.
  EXPECT_EQ(pattack.getContentSize().height, pattack.largeSize.height);
  EXPECT_EQ(pattack.upname().getColor(), attrLab::kNameGrey);

  // The same panel now takes a hero without the holy line, so the line must vanish and the row
  // shrink back instead of keeping hero 2's layout.
  tab.setAttrData(hero(5));
  EXPECT_FALSE(pattack.attrlay->isVisible());
  EXPECT_EQ(pattack.getContentSize().height, pattack.orignSize.height);
  EXPECT_EQ(tab.fixedRow(6).upname().getColor(), (engine::Color3B{0, 255, 255}));
}

TEST_F(AttrTab, StrengthPerPointRowsAreInIdOrderWithTheCareerBonusAndAlignedNames) {
  own({heroRecord(1, 21, 3, 10)});
  attrPanel& tab = openTab(ownList({1}), 1);
  const auto& rows = tab.perPointRows();
  ASSERT_GE(rows.size(), 3u);
  // rfind from position 0 matches at the start alone, so this tests a prefix.
  EXPECT_EQ(rows[0]->upname().getString().rfind("Per strength: ", 0), 0u);
  EXPECT_EQ(rows[0]->attrdata().getString(), " +23");
  EXPECT_EQ(rows[1]->attrdata().getString(), " +0.3");
  EXPECT_EQ(rows[2]->attrdata().getString(), " +0.7");
  // The first row carries the "Per strength: " lead; later names start further right so that they
  // line up behind it.
  EXPECT_GT(rows[1]->upname().getPositionX(), rows[0]->upname().getPositionX());
  const size_t count = rows.size();
  tab.setAttrData(hero(1));
  // A refresh with the same hero must replace the rows; appending them would double the count.
  EXPECT_EQ(tab.perPointRows().size(), count);
}

TEST_F(AttrTab, ExperienceAtOrAboveTheMaximumShowsOneLess) {
  struct Case {
    int64_t exp, max;
    const char* caption;
    // Below the maximum the figure is shown as it is; from the maximum on it is held at max - 1,
    // so both 100 and 250 of 100 give 99/100 and the bar never looks full.
    float percent;
  } cases[] = {{0, 100, "0/100", 0}, {99, 100, "99/100", 99}, {100, 100, "99/100", 99}, {250, 100, "99/100", 99}};
  for (const Case& c : cases) {
    const attrTab::ExpShown s = attrTab::expShown(c.exp, c.max);
    EXPECT_EQ(s.caption, c.caption);
    EXPECT_FLOAT_EQ(s.percent, c.percent);
  }
  own({heroRecord(1, 21, 3, 10)});
  attrPanel& tab = openTab(ownList({1}), 1);
  // Repeats the edge case through the model and the panel, to show that the caption on screen
  // follows the same rule.
  hero(1).setExp(hero(1).getData().maxExp);
  tab.setAttrData(hero(1));
  EXPECT_EQ(tab.expLab().getString(),
            std::to_string(hero(1).getData().maxExp - 1) + "/" + std::to_string(hero(1).getData().maxExp));
}

TEST_F(AttrTab, TouchingACombatRowShowsItsExplanationWithinTheHeightsUntilLifted) {
  own({heroRecord(1, 21, 3, 10)});
  attrPanel& tab = openTab(ownList({1}), 1, true);
  // The tooltip is not built with the tab; the first touch creates it.
  EXPECT_EQ(tab.tooltipPointer(), nullptr);
  attrLab& hp = tab.fixedRow(4);
  tab.showArrtInfo(hp, engine::ui::TouchEventType::Began);
  ASSERT_NE(tab.tooltipPointer(), nullptr);
  EXPECT_TRUE(tab.tooltipPointer()->isVisible());
  EXPECT_FALSE(tab.tooltip()->imgText().empty());
  // The middle of the tooltip in world space: its lower edge plus half its height. The limits
  // apply to this middle, with one unit of slack for rounding.
  const float y = tab.tooltipPointer()->convertToWorldSpace({0, 0}).y + tab.tooltipPointer()->getContentSize().height / 2;
  EXPECT_GE(y, attrPanel::kTipMinY - 1);
  EXPECT_LE(y, attrPanel::kTipMaxY + 1);
  tab.showArrtInfo(hp, engine::ui::TouchEventType::Ended);
  // Lifting hides the tooltip and keeps the node, which is why the pointer can still be used here.
  EXPECT_FALSE(tab.tooltipPointer()->isVisible());
  // Read-only shows the same rows.
  EXPECT_FALSE(tab.levelUpButton()->isVisible());
}

}  // namespace
}  // namespace orv::app::hero_screen_test
