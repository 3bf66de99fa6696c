// The skill tooltip: its closed and open forms and their heights, the
// per-level lines, the level text through the shared evaluator, the summon
// block and its offsets, and keeping the panel on the screen.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/heroAttr/HeroDialogFixture.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Skill.h"
#include "app/props/skillprop.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/heroAttr/heroSkill/introduceCall.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"

namespace orv::app::hero_test {
namespace {

class SkillTooltip : public HeroDialogFixture {
 protected:
  // The panel on a pointer at (x, y) of the owner's layer.
  std::shared_ptr<introduceimg> onPointer(float x, float y) {
    pointer = engine::Node::create();
    pointer->setPosition(x, y);
    owner->getLayer()->addChild(pointer);
    auto panel = introduceimg::create();
    pointer->addChild(panel);
    return panel;
  }
  Hero& hero(int id, int colour, std::vector<int> skillLvl) {
    HeroM->addHero(Json{{"ID", id}, {"Color", colour}, {"Star", 3}, {"Lvl", 20}, {"Exp", 0}, {"SkillLvl", skillLvl}});
    Hero* h = HeroM->getHeroById(id);
    EXPECT_NE(h, nullptr);
    return *h;
  }
  engine::NodePtr pointer;
};

TEST_F(SkillTooltip, TheClosedFormIsTheDescriptionAloneTwentyHigherThanIt) {
  auto panel = onPointer(600, 300);
  panel->setImgText("A line that tells what the attribute does.");
  panel->setUpText();
  panel->setUsefulText();
  panel->setRangeText();
  panel->setSizeAndPos(1, false);
  const float desc = panel->introText().getHeight();
  EXPECT_FLOAT_EQ(panel->getContentSize().height, desc + 20);
  EXPECT_FLOAT_EQ(panel->getContentSize().width, introduceimg::kWidth);
  EXPECT_FLOAT_EQ(panel->getPosition().x, -introduceimg::kLeftOfParent);
  EXPECT_FLOAT_EQ(panel->getPosition().y, (desc + 20) / 2 + 7);
  EXPECT_FLOAT_EQ(panel->introText().getPosition().x, introduceimg::kInset);
  EXPECT_FLOAT_EQ(panel->introText().getPosition().y, desc + 20 - 10);
  EXPECT_FALSE(panel->skillArea().isVisible());
  EXPECT_EQ(panel->introCall(), nullptr);
}

TEST_F(SkillTooltip, TheOpenFormStacksItsPartsAndMovesBySlot) {
  auto panel = onPointer(600, 300);
  panel->setImgText("Strikes one foe.");
  const std::vector<StepLine> lines{{"Damage", " +12"}, {"Chance", " +0.25%"}, {"Slow", "-0.15"}};
  panel->setUpText(lines, 3);
  panel->setParamValues([] {
    SkillParamValues v;
    v.valueName = {13, 0, 0, 0, 0};
    v.tmp_Attr_PAttack = 101;
    v.tmpPMType = 1;
    return v;
  }());
  const std::vector<props::Segment> segments{{props::SegmentItem{std::string("Deals {A*2.5 + V} damage and ")},
                                              props::SegmentItem{12.5}}};
  panel->setUsefulText(&segments);
  panel->setRangeText(getLangTxt("范围") + "：" + "one foe");
  panel->setUpSize(3);
  EXPECT_EQ(panel->count(), 3);
  EXPECT_FLOAT_EQ(panel->getUpSize(), 40 + panel->upText(3)->getHeight());
  for (int slot : {1, 2, 4}) {
    panel->setSizeAndPos(slot, true);
    const float h = panel->getSelfSize();
    EXPECT_FLOAT_EQ(panel->getContentSize().height, h) << slot;
    EXPECT_FLOAT_EQ(panel->getPosition().y, h / 2 + (slot == 1 ? -30 : slot == 4 ? 30 : 0)) << slot;
  }
  const float h = panel->getSelfSize(), text = panel->getTextSize();
  EXPECT_FLOAT_EQ(h, 20 + text + 10 + panel->getUpSize() + 10 + panel->getUseSize() + 10 + panel->getRangeSize());
  EXPECT_FLOAT_EQ(panel->upText(2)->getPosition().y, h - (text + 40));
  EXPECT_FLOAT_EQ(panel->useful().label()->getPosition().y, h - (text + panel->getUpSize() + 45));
  EXPECT_FLOAT_EQ(panel->skillArea().getPosition().y, h - (text + panel->getUpSize() + panel->getUseSize() + 65));
  auto* second = panel->upText(2)->getChildById("value");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getString(), " +0.25%");
  EXPECT_EQ(panel->upText(3)->getChildById("value")->getString(), "-0.15");
  EXPECT_EQ(panel->upText(1)->getChildById("intro")->getString(), getLangTxt("每级") + "Damage");
  EXPECT_EQ(panel->upText(4)->getChildById("intro"), nullptr);
  // The level text goes through the shared evaluator: 265.5 shows 266.
  std::string useful;
  for (const auto& r : panel->useful().runs()) useful += r.text;
  EXPECT_EQ(useful, "Deals 266 damage and 12.5");
  EXPECT_EQ(panel->countFormulaValue("A*2.5 + V"), std::optional<std::string>("266"));
  EXPECT_FALSE(panel->countFormulaValue("A**2"));  // outside the grammar
}

TEST_F(SkillTooltip, TheSharedEvaluatorShowsTheExactSum) {
  auto panel = introduceimg::create();
  SkillParamValues v;
  v.valueName = {0.6, 7, 0, 0, 0};
  v.tmp_Attr_PAttack = 13;
  v.tmp_Attr_MAttack = 121;
  v.tmpPMType = 1;
  panel->setParamValues(v);
  EXPECT_EQ(panel->countFormulaValue("A*1.8 + V"), std::optional<std::string>("24"));
  EXPECT_EQ(panel->countFormulaValue("2*A+V2"), std::optional<std::string>("33"));
  v.tmp_Attr_PAttack = 150;
  v.tmpPMType = 3;
  panel->setParamValues(v);
  EXPECT_EQ(panel->countFormulaValue("A"), std::optional<std::string>("136"));
}

TEST_F(SkillTooltip, ALockedSkillShowsOnlyItsDescription) {
  Hero& h = hero(1, 10, {1, 0, 0, 0});  // slot 2 opens at quality 20
  Skill* locked = h.getSkillObjByIdx(2);
  ASSERT_NE(locked, nullptr);
  ASSERT_FALSE(locked->isOpen());
  auto panel = onPointer(600, 300);
  setIntroduce(*panel, 2, h, *locked);
  EXPECT_EQ(panel->imgText(), props::skillprop().getProp(1, 2)->Dsc.pick());
  EXPECT_EQ(panel->count(), 0);
  EXPECT_FLOAT_EQ(panel->getContentSize().height, panel->introText().getHeight() + 20);
}

TEST_F(SkillTooltip, AnOpenSkillListsItsStepsAndItsArea) {
  Hero& h = hero(1, 40, {3, 2, 2, 2});
  Skill* s = h.getSkillObjByIdx(1);
  ASSERT_TRUE(s && s->isOpen());
  auto panel = onPointer(600, 300);
  auto lines = setIntroduce(*panel, 1, h, *s);
  EXPECT_EQ(panel->count(), static_cast<int>(std::min<size_t>(lines.size(), 4)));
  EXPECT_EQ(panel->skillArea().getText(), getLangTxt("范围") + ": " + props::skillprop().getProp(1, 1)->Rang.pick());
  EXPECT_TRUE(panel->skillArea().isVisible());
  EXPECT_FLOAT_EQ(panel->getContentSize().height, panel->getSelfSize());
}

TEST_F(SkillTooltip, ASummoningSkillInSlotOneHangsItsBlockAtTheBottomAndDropsBy120) {
  Hero& h = hero(7, 40, {2, 2, 2, 2});  // slot 1 summons
  Skill* s = h.getSkillObjByIdx(1);
  ASSERT_TRUE(s && s->isOpen());
  auto panel = onPointer(600, 300);
  setIntroduce(*panel, 1, h, *s);
  introduceCall* block = panel->introCall();
  ASSERT_NE(block, nullptr);
  const float h1 = panel->getSelfSize() + block->getHeight();
  EXPECT_FLOAT_EQ(panel->getContentSize().height, h1);
  EXPECT_FLOAT_EQ(panel->getPosition().y, h1 / 2 - 120);
  EXPECT_EQ(block->getPosition(), (engine::Vec2{introduceimg::kWidth / 2, block->getHeight()}));
  EXPECT_GT(block->data().HP, 0);

  Skill* plain = h.getSkillObjByIdx(2);
  ASSERT_TRUE(plain && plain->isOpen());
  setIntroduce(*panel, 2, h, *plain);
  EXPECT_EQ(panel->introCall(), nullptr);  // the old block went
}

TEST_F(SkillTooltip, TheOwnersShownAttributesRaiseTheSummonOnlyWhenStored) {
  Hero& h = hero(7, 40, {2, 2, 2, 2});
  SummonRequest r{1002, 2, 18, &h};
  auto bare = summonBlockAttrs(r, 1, nullptr);
  ASSERT_TRUE(bare);
  Json rows = Json::array();
  for (int i = 0; i < 8; ++i) rows.push_back({{"value", 1000 * (i + 1)}, {"equip", 0}});
  auto raised = summonBlockAttrs(r, 1, rows);
  ASSERT_TRUE(raised);
  EXPECT_GE(raised->HP + raised->PAttack + raised->MAttack + raised->PArmor + raised->MArmor,
            bare->HP + bare->PAttack + bare->MAttack + bare->PArmor + bare->MArmor);
  EXPECT_FALSE(summonBlockAttrs(SummonRequest{999999, 1, 1, &h}, 1, rows));
}

TEST_F(SkillTooltip, KeepingOnTheScreenLowersATallTopAndRaisesALowBottomWhichWins) {
  auto high = onPointer(600, 630);
  high->setImgText("Short.");
  high->setSizeAndPos(1, false);
  resetIntroducePosition(*high);
  const float top = high->convertToWorldSpace({0, high->getContentSize().height}).y;
  EXPECT_FLOAT_EQ(top, 640 - 50);

  auto low = onPointer(600, 0);
  low->setImgText("Short.");
  low->setSizeAndPos(1, false);
  resetIntroducePosition(*low);
  EXPECT_FLOAT_EQ(low->convertToWorldSpace({0, 0}).y, 10);
}

}  // namespace
}  // namespace orv::app::hero_test
