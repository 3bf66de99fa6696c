// Reward-row item icons and the quality-up panel.
#include <gtest/gtest.h>

#include "app/models/Hero.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/EvolveUpgradePanel.h"
#include "app/uitab/common/PropInfoPanel.h"
#include "app/uitab/common/PropUI.h"

namespace orv::app {
namespace {

using test::picture;

// Builds reward icons, the quality-up panel and the information card directly, then compares their
// nodes with fixed texts, pictures and sizes. Touches are sent at scene coordinates, so an icon
// that is to be pressed must first be placed and added to the scene. Texts are compared in
// Chinese, so those tests choose the language before building anything.
class ItemViewTest : public test::Kit3Fixture {
 protected:
  test::KitSound sound;
};

TEST_F(ItemViewTest, PropIconPictureFrameAndBadge) {
  std::vector<PropSelection> seen;
  auto icon = PropUI::create();
  icon->setData(12005, 3, 4, [&](const PropSelection& s) { seen.push_back(s); });
  auto* pic = dynamic_cast<engine::ui::ImageView*>(icon->picture());
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(picture(pic), "res/common/texture/head/goods/12005.png");
  EXPECT_EQ(picture(icon->frame()), "res/common/texture/color/goods/4.png");
  ASSERT_NE(icon->badge(), nullptr);
  EXPECT_EQ(icon->badge()->getString(), "3");
  EXPECT_FLOAT_EQ(icon->getWidth(), 68);
  EXPECT_EQ(icon->getContentSize(), engine::Size(icon->getWidth(), icon->getHeight()));
  // A second setData on the same icon is ignored: the badge stays at 3 instead of turning to 9. A
  // new item therefore needs a new icon.
  icon->setData(5, 9, 1, nullptr);  // built once
  EXPECT_EQ(icon->badge()->getString(), "3");
  icon->setMarker();
  icon->setMarker();
  int markers = 0;
  // Counts the children that are the marker node, so calling setMarker twice must not add it
  // twice.
  for (auto& c : icon->getChildren()) markers += c.get() == icon->marker();
  EXPECT_EQ(markers, 1);

  auto shard = PropUI::create();
  // A count of 0 builds no badge, and the last argument replaces the default width of 68 with 60.
  shard->setData(32001, 0, std::nullopt, nullptr, 60);
  EXPECT_EQ(shard->badge(), nullptr);
  EXPECT_EQ(shard->frame(), nullptr);  // the goods icon draws its own
  EXPECT_FLOAT_EQ(shard->getWidth(), 60);
  EXPECT_EQ(shard->getContentSize(), engine::Size(60, 60));
}

TEST_F(ItemViewTest, PressAndDragReportTheStartReleaseHides) {
  std::vector<PropSelection> seen;
  auto icon = PropUI::create();
  icon->setData(12005, 3, 4, [&](const PropSelection& s) { seen.push_back(s); });
  icon->setPosition(300, 300);
  scene->addChild(icon);
  sound.calls();
  touchAt(engine::TouchPhase::Began, 300, 300);
  touchAt(engine::TouchPhase::Moved, 305, 302);
  touchAt(engine::TouchPhase::Moved, 310, 306);
  // One report for the press and one for each of the two moves.
  ASSERT_EQ(seen.size(), 3u);
  for (auto& s : seen) {
    EXPECT_EQ(s.id, 12005);
    // The point stays where the press began, although the finger has moved on to (310, 306). A tip
    // placed from it would not follow the drag.
    EXPECT_EQ(s.clickPoint, engine::Vec2(300, 300));
    EXPECT_EQ(s.target, icon.get());
    EXPECT_FALSE(s.hide);
  }
  EXPECT_FALSE(sound.calls().empty());
  touchAt(engine::TouchPhase::Ended, 310, 306);
  ASSERT_EQ(seen.size(), 4u);
  // The release is reported through the same function, told apart only by its hide flag, so a
  // receiver has to check that flag.
  EXPECT_TRUE(seen[3].hide);

  // Without a function the press still sounds.
  auto quiet = PropUI::create();
  quiet->setData(12005, 1, 4, nullptr);
  quiet->setPosition(600, 300);
  scene->addChild(quiet);
  sound.calls();
  touchAt(engine::TouchPhase::Began, 600, 300);
  EXPECT_FALSE(sound.calls().empty());
  touchAt(engine::TouchPhase::Ended, 600, 300);
}

TEST_F(ItemViewTest, QualityTexts) {
  useLanguage("cn");
  struct Case {
    int code;
    std::string text;
    engine::Color3B colour;
  };
  // The tens choose the name and colour, and the units become the plus step: 32 is tier 30, blue,
  // with +2, and 59 is tier 50, orange, with +9. A unit of 0 writes no plus. Codes outside the
  // known tiers, such as 0 and 99, give an empty text in white.
  const Case cases[] = {
      {10, "白色", {255, 255, 255}}, {31, "蓝色+1", {0, 255, 255}}, {32, "蓝色+2", {0, 255, 255}},
      {40, "紫色", {233, 80, 227}},  {41, "紫色+1", {233, 80, 227}}, {59, "橙色+9", {244, 161, 71}},
      {60, "红色", {255, 10, 10}},   {0, "", {255, 255, 255}},        {99, "", {255, 255, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qualityText(c.code), c.text) << c.code;
    EXPECT_EQ(qualityColour(c.code), c.colour) << c.code;
  }
}

TEST_F(ItemViewTest, QualityUpPanel) {
  useLanguage("cn");
  // The hero is passed in as it stands after the upgrade. Its colour 32 is the new quality, and
  // the panel works out the old one as 31.
  auto hero = Hero::create(nlohmann::json{{"ID", 1}, {"Color", 32}, {"Star", 3}, {"Lvl", 40}, {"Exp", 0}},
                           HeroOptions{false, false});
  ASSERT_TRUE(hero);
  // Neither the blank row nor the value rows name a skill, so this list must produce no skill
  // heading.
  std::vector<UpgradeRow> rows = {UpgradeRow{}, UpgradeRow::value("最大生命值", 1000, 1200),
                                  UpgradeRow::value("物理攻击力", 80, 95)};
  auto plain = EvolveUpgradePanel::create(*hero, rows);
  EXPECT_EQ(plain->before()->getData().color, 31);
  EXPECT_EQ(plain->before()->getData().star, 3);
  EXPECT_EQ(plain->oldQuality()->getString(), "蓝色+1");
  EXPECT_EQ(plain->newQuality()->getString(), "蓝色+2");
  EXPECT_EQ(plain->oldQuality()->getTextColor(), (engine::Color4B{0, 255, 255, 255}));
  EXPECT_EQ(plain->skillHeading(), nullptr);

  UpgradeRow skill;
  skill.skill = "1_2";
  skill.title = "烈焰";
  skill.info = "造成伤害";
  // The same list grows by one skill row, so any difference between the two panels comes from that
  // row alone.
  rows.push_back(skill);
  auto withSkill = EvolveUpgradePanel::create(*hero, rows);
  ASSERT_NE(withSkill->skillHeading(), nullptr);
  EXPECT_EQ(withSkill->skillHeading()->getString(), "解锁新技能");
  // Without a skill row the block and the card sit 60 lower.
  EXPECT_FLOAT_EQ(plain->block()->getPosition().y, withSkill->block()->getPosition().y - 60);
  EXPECT_FLOAT_EQ(plain->card()->getPosition().y, withSkill->card()->getPosition().y - 60);
  EXPECT_FLOAT_EQ(plain->card()->getScale(), 0.85f);
  int confirmed = 0;
  withSkill->setConfirmEvent([&] { ++confirmed; });
  // Runs the confirm step directly, without a tap, and expects the function that was set to be
  // called once.
  withSkill->runConfirm();
  EXPECT_EQ(confirmed, 1);
}

TEST_F(ItemViewTest, InformationCardShowsTheSampleRecord) {
  useLanguage("cn");
  auto card = PropInfoPanel::create();
  EXPECT_EQ(picture(card->icon()), "res/common/icons/item/1.png");
  EXPECT_EQ(card->nameLab()->getString(), "蝴蝶");
  EXPECT_EQ(card->descLab()->getString(), "最爱的神器");
  EXPECT_EQ(card->lvlLab()->getString(), "");
  EXPECT_EQ(card->getContentSize().width, 360);
  // A new id swaps the picture on the existing card. The picture is then scaled to a drawn width
  // of 50, whatever its own size.
  card->setID(7);
  EXPECT_EQ(picture(card->icon()), "res/common/icons/item/7.png");
  EXPECT_NEAR(card->icon()->getContentSize().width * card->icon()->getScale(), 50, 1e-3);
}

}  // namespace
}  // namespace orv::app
