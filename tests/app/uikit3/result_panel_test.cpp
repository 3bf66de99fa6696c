// Result panels: heights and strips of the growing panel, the team level's
// cap rule, column places by language and by an extra text, skill frames,
// the star-up cards and the confirm button.
#include <gtest/gtest.h>

#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/EvolveUpgradePanel.h"
#include "app/uitab/common/UpgradePanel.h"
#include "app/uitab/common/HeroImg.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Text.h"
#include "support/DrawnInks.h"
#include "support/InEachLanguage.h"
#include "support/TextOverlap.h"

namespace orv::app {
namespace {

using test::picture;

// The global Player points at this fixture's record while a test runs, so setLevel decides the
// level the team panels read. The static helpers build rows and read back where a row's parts were
// placed.
class ResultPanelTest : public test::Kit3Fixture {
 protected:
  ResultPanelTest() { Player.install(&player); }
  // The destructor's body runs before the members are destroyed, so the global lets go of the
  // record while it still exists.
  ~ResultPanelTest() override { Player.uninstall(&player); }
  // Initialises the whole record again, not just the level, so a test can call it as often as it
  // likes.
  void setLevel(int lvl) { player.init(nlohmann::json{{"ID", 1}, {"Nickname", "p"}, {"Lvl", lvl}}); }
  // The order matters: the cap test reads row 3, the hero level cap. Its 20 and 25 appear as given
  // only where the team level rule leaves them alone.
  static std::vector<UpgradeRow> teamRows() {
    return {UpgradeRow::value("战队等级", 5, 7), UpgradeRow::value("当前体力", 50, 50),
            UpgradeRow::value("体力上限", 64, 66), UpgradeRow::value("英雄等级上限", 20, 25)};
  }
  // A row drawn as a skill, with a frame, title and description in place of before and after
  // values. The key decides the frame.
  static UpgradeRow skill(const std::string& key) {
    UpgradeRow r;
    r.custom = UpgradeRow::SKILL_INFO;
    r.skill = key;
    r.title = "烈焰";
    r.info = "造成伤害";
    return r;
  }
  // The x of a row's before value, arrow and after value.
  static std::vector<float> columns(engine::Node& row) {
    // The columns are the children at local z-order 1, taken in child order. The list therefore
    // starts with the row's name and, when the row has an extra text, ends with it.
    std::vector<float> xs;
    for (auto& c : row.getChildren())
      if (c->getLocalZOrder() == 1) xs.push_back(c->getPosition().x);
    return xs;
  }
  PlayerRecord player;
};

TEST_F(ResultPanelTest, HeightsAndStrips) {
  // Above level ten, so the hero cap rule does not touch the rows.
  setLevel(30);
  auto one = TeamUpgradePanel::create({UpgradeRow::value("战队等级", 1, 2)});
  ASSERT_EQ(one->rowNodes().size(), 1u);
  // The panel grows with its rows: their height plus a fixed 80.
  EXPECT_FLOAT_EQ(one->getHeight(), one->rowNodes()[0]->getContentSize().height + 80);
  EXPECT_EQ(one->rowStrips(), std::vector<bool>{true});
  // No width was passed, so 350 is the panel's own. The title sits at half of it, on the top edge.
  EXPECT_EQ(one->title()->getPosition(), engine::Vec2(350.0f / 2, one->getHeight()));

  auto four = TeamUpgradePanel::create(teamRows());
  EXPECT_EQ(four->rowStrips(), (std::vector<bool>{false, true, false, true}));
  EXPECT_GT(four->rowNodes()[0]->getPosition().y, four->rowNodes()[1]->getPosition().y);  // the first on top

  struct Case {
    std::vector<bool> isSkill, strips;
  };
  // The expected strips follow one rule, read from the bottom up: a skill row has no strip, and a
  // value row has one unless the row just below it does. For value, value, skill the skill gets
  // none, the value above it gets one and the top value gets none, which gives false, true, false.
  // The four team rows above fit the same rule.
  const Case cases[] = {
      {{false, true, false}, {true, false, true}},
      {{false, false, true}, {false, true, false}},
      {{true, false}, {false, true}},
      {{false, true, true}, {true, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<UpgradeRow> rows;
    for (bool s : c.isSkill) rows.push_back(s ? skill("1_0") : UpgradeRow::value("a", 1, 2));
    auto p = engine::make<UpgradePanel>();
    p->setData(rows);
    EXPECT_EQ(p->rowStrips(), c.strips);
  }
}

TEST_F(ResultPanelTest, TheTitlesWordStandsOnItsPlateWhereThePlateStraddlesThePanelsTop) {
  // The title plate sits on the panel's top edge, half out of it; its word
  // is written on the plate, and a reader sees it inside the plate. The
  // nearest widget holding the word is what it is laid out in.
  setLevel(30);
  // The check is on drawn ink, so the words must go through real fonts. The service is set before
  // the first panel is made.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    auto panel = TeamUpgradePanel::create(teamRows());
    panel->setPosition(300, 150);
    scene->addChild(panel);
    // The panel must already be in the scene, because the inks are gathered from a drawn frame and
    // then narrowed to those under the title.
    const auto inks = orv::test::inksUnder(orv::test::drawnInks([&] { frame(); }), *panel->title());
    ASSERT_EQ(inks.size(), 1u) << "the plate carries one word";
    // The search begins at the label's parent, so the label can never count as its own holder, and
    // it passes over plain nodes that are not widgets.
    const engine::Node* holder = inks[0].label->getParent();
    while (holder && !dynamic_cast<const engine::ui::Widget*>(holder)) holder = holder->getParent();
    ASSERT_NE(holder, nullptr);
    const engine::Rect box = orv::test::worldBox(*holder), ink = inks[0].ink;
    EXPECT_GE(ink.minY(), box.minY()) << inks[0].line << " hangs below what holds it";
    EXPECT_LE(ink.maxY(), box.maxY()) << inks[0].line << " stands above what holds it";
    EXPECT_GE(ink.minX(), box.minX()) << inks[0].line;
    EXPECT_LE(ink.maxX(), box.maxX()) << inks[0].line;
    // Taken out before the next language, so that the next frame does not draw two panels over
    // each other.
    panel->removeFromParent();
  });
}

TEST_F(ResultPanelTest, TheHeroCapStaysAtTenUpToTeamLevelTen) {
  struct Case {
    int level;
    int64_t orign, curr;
  };
  // Levels 10 and 11 are the two sides of the step. The row is given as 20 to 25; at level 10 it
  // reads 10 to 10, and at level 11 it stays as given.
  for (const Case& c : {Case{9, 10, 10}, Case{10, 10, 10}, Case{11, 20, 25}}) {
    setLevel(c.level);
    auto p = TeamUpgradePanel::create(teamRows());
    EXPECT_EQ(p->rows()[3].orign, c.orign) << c.level;
    EXPECT_EQ(p->rows()[3].curr, c.curr) << c.level;
  }
  // By the player's own level 5 the cap would read 10, so a 25 can only come from the 11 passed
  // in.
  setLevel(5);
  EXPECT_EQ(TeamUpgradePanel::create(teamRows(), std::nullopt, 11)->rows()[3].curr, 25);  // the level given wins
}

TEST_F(ResultPanelTest, ColumnsByLanguageAndExtraText) {
  const float w = 420;
  struct Case {
    std::string language;
    // The first flag picks the VIP panel instead of the plain one; the second adds a text after
    // the values, which makes a fifth column.
    bool second, info;
    std::vector<float> xs;  // name, before, arrow, after[, info]
  };
  // The shift of 30 needs both English and the VIP panel, and the name at 10 never takes part in
  // it. At width 420 the values stand at 273, 306.6 and 336, or at 303, 336.6 and 366 when
  // shifted. An extra text moves them left to 168, 189 and 210 and takes the place at 336 itself.
  const Case cases[] = {
      {"cn", false, false, {10, 0.65f * w, 0.73f * w, 0.8f * w}},
      {"en", false, false, {10, 0.65f * w, 0.73f * w, 0.8f * w}},
      {"cn", true, false, {10, 0.65f * w, 0.73f * w, 0.8f * w}},
      {"en", true, false, {10, 0.65f * w + 30, 0.73f * w + 30, 0.8f * w + 30}},
      {"cn", false, true, {10, 0.4f * w, 0.45f * w, 0.5f * w, 0.8f * w}},
      {"en", true, true, {10, 0.4f * w + 30, 0.45f * w + 30, 0.5f * w + 30, 0.8f * w + 30}},
  };
  for (const Case& c : cases) {
    // The language has to be set before createItem, which is where the columns get their places.
    useLanguage(c.language);
    auto row = UpgradeRow::value("力量成长", "1.2", "1.5", c.info ? std::optional<std::string>("(力量+3)") : std::nullopt);
    engine::NodePtr node;
    if (c.second) node = VipUpgradePanel::create(1, w)->createItem(row, true);
    else node = engine::make<UpgradePanel>(w)->createItem(row, true);
    const auto xs = columns(*node);
    // Must stop the test on a mismatch, since the loop indexes the expected list by the row's own
    // column count.
    ASSERT_EQ(xs.size(), c.xs.size()) << c.language;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3) << c.language << " " << i;
  }
}

TEST_F(ResultPanelTest, SkillFrames) {
  struct Case {
    std::string key, frame;
  };
  // Of these keys, "1_0" alone gets the active frame. A key that is not two numbers joined by an
  // underscore, such as "x_1", "1_" or the empty one, falls back to the other frame instead of
  // failing.
  const Case cases[] = {
      {"1_0", upgrade::kActiveFrame}, {"1_2", upgrade::kOtherFrame}, {"1_4", upgrade::kOtherFrame},
      {"2_4", upgrade::kOtherFrame},  {"9999_9", upgrade::kOtherFrame}, {"x_1", upgrade::kOtherFrame},
      {"1_", upgrade::kOtherFrame},   {"", upgrade::kOtherFrame},
  };
  for (const Case& c : cases) EXPECT_EQ(upgrade::skillFrameOf(c.key), c.frame) << c.key;
  auto row = VipUpgradePanel::create(1)->createSkillItem("1_0", "烈焰", "造成伤害");
  // No width was passed here either; 520 is what a skill row of this panel takes by itself.
  EXPECT_EQ(row->getContentSize().width, 520);
}

TEST_F(ResultPanelTest, TheQualityUpPanelHoldsItsRowsAndSkillOnItsPlateAboveTheConfirmButton) {
  // Overlaps depend on how wide the words really are, so the labels are measured with real fonts.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  auto hero = Hero::create(nlohmann::json{{"ID", 1}, {"Color", 32}, {"Star", 3}, {"Lvl", 40}, {"Exp", 0}},
                           HeroOptions{false, false});
  ASSERT_TRUE(hero);
  // The five base attributes and the skill the new quality opens, as the hero screen shows them.
  std::vector<UpgradeRow> rows = {UpgradeRow{}};
  // Five-digit numbers on both sides of the arrow make wide rows, where an overlap would show
  // first. The blank row stays in front of them.
  for (const char* name : {"最大生命值", "物理攻击力", "法术攻击力", "物理防御力", "法术防御力"})
    rows.push_back(UpgradeRow::value(name, 10234, 11890));
  UpgradeRow skill;
  skill.custom = UpgradeRow::SKILL_INFO;
  skill.skill = "1_2";
  skill.title = "破阵冲锋";
  skill.info = "他举盾向最近的敌人发起冲锋，撞击将其击晕，冲锋一结束便重新站稳阵脚。";
  rows.push_back(skill);
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    auto panel = EvolveUpgradePanel::create(*hero, rows);
    panel->setPosition(568, 320);
    scene->addChild(panel);
    std::vector<engine::Node*> all;
    test::collectNodes(*panel, all);
    // Hidden and empty labels are left out: a reader does not see them, so their boxes may lie
    // anywhere.
    std::vector<const engine::ui::Text*> texts;
    for (auto* n : all)
      if (auto* t = dynamic_cast<const engine::ui::Text*>(n); t && test::shown(t) && !t->getString().empty())
        texts.push_back(t);
    // The labels, the plate and the button have different parents, so all boxes are compared in
    // world coordinates.
    const engine::Rect plate = worldBox(panel->plate());
    const engine::Rect confirm = worldBox(panel->confirmBtn());
    for (size_t i = 0; i < texts.size(); ++i) {
      const engine::Rect a = worldBox(*texts[i]);
      const std::string what = "\"" + texts[i]->getString() + "\"";
      // The title rides the plate's top edge; the content stands on it.
      if (panel->contentLayout().isAncestorOf(texts[i])) {
        EXPECT_TRUE(a.minX() >= plate.minX() && a.maxX() <= plate.maxX() && a.minY() >= plate.minY() &&
                    a.maxY() <= plate.maxY())
            << what << " leaves the plate";
      }
      // Starting at i + 1 compares each pair once and never a label with itself.
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(orv::test::drawnOver(a, worldBox(*texts[j]))) << what << " over \"" << texts[j]->getString() << "\"";
      }
      // The button's own word lies on the button and is exempt. The bottom edge of every other
      // label must be no lower than the button's top edge, as y grows upwards.
      if (!panel->confirmBtn().isAncestorOf(texts[i])) {
        EXPECT_GE(a.minY(), confirm.maxY()) << what << " beside the button";
      }
    }
    panel->removeFromParent();
  }
}

// The unlocked skill's heading stands inside the widget that holds it (a
// reader sees it centred on the plate, not half outside a narrow frame), the
// longer English words drawn smaller, the dividers beside it on the plate.
TEST_F(ResultPanelTest, TheUnlockedSkillsHeadingStaysInsideItsHolderInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  auto hero = Hero::create(nlohmann::json{{"ID", 1}, {"Color", 32}, {"Star", 3}, {"Lvl", 40}, {"Exp", 0}},
                           HeroOptions{false, false});
  ASSERT_TRUE(hero);
  std::vector<UpgradeRow> rows = {UpgradeRow{}, UpgradeRow::value("最大生命值", 10234, 11890), skill("1_2")};
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    auto panel = EvolveUpgradePanel::create(*hero, rows);
    panel->setPosition(568, 320);
    scene->addChild(panel);
    engine::ui::Text* heading = panel->skillHeading();
    ASSERT_NE(heading, nullptr);
    // The nearest ancestor widget that has a size. A widget of zero width or height is passed
    // over, because being inside it would mean nothing.
    const engine::ui::Widget* holder = nullptr;
    for (const engine::Node* p = heading->getParent(); p && !holder; p = p->getParent()) {
      auto* w = dynamic_cast<const engine::ui::Widget*>(p);
      if (w && w->getContentSize().width > 0 && w->getContentSize().height > 0) holder = w;
    }
    ASSERT_NE(holder, nullptr);
    const engine::Rect box = worldBox(*heading), around = worldBox(*holder), plate = worldBox(panel->plate());
    // The heading gets one unit of slack against its holder, while the holder itself must lie
    // within the plate exactly.
    EXPECT_GE(box.minX(), around.minX() - 1);
    EXPECT_LE(box.maxX(), around.maxX() + 1);
    EXPECT_GE(around.minX(), plate.minX());
    EXPECT_LE(around.maxX(), plate.maxX());
    // Centred on the panel's axis.
    EXPECT_NEAR(box.minX() + box.size.width / 2, 568, 1);
    int dividers = 0;
    std::vector<engine::Node*> all;
    // The search starts from the holder's parent because the dividers stand beside the holder, not
    // inside it.
    test::collectNodes(*holder->getParent(), all);
    for (auto* n : all) {
      auto* iv = dynamic_cast<engine::ui::ImageView*>(n);
      // Dividers are recognised by their picture, so a renamed texture shows up as a count of zero
      // below.
      if (!iv || iv->getTexture().name != "res/common/texture/division_blue.png") continue;
      ++dividers;
      const engine::Rect d = worldBox(*iv);
      EXPECT_FALSE(d.intersects(box)) << "a divider over the heading";
      EXPECT_GE(d.minX(), plate.minX());
      EXPECT_LE(d.maxX(), plate.maxX());
    }
    // Without this count the loop would pass even when no divider was found.
    EXPECT_EQ(dividers, 2);
    panel->removeFromParent();
  }
}

TEST_F(ResultPanelTest, StarUpCardsAndConfirm) {
  auto hero = Hero::create(nlohmann::json{{"ID", 2}, {"Color", 20}, {"Star", 4}, {"Lvl", 30}, {"Exp", 5}},
                           HeroOptions{false, false});
  ASSERT_TRUE(hero);
  for (bool awaken : {false, true}) {
    auto p = StarUpgradePanel::create(*hero, {UpgradeRow{}, UpgradeRow::value("力量成长", "1.2", "1.5", "(力量+3)")},
                                      420, awaken);
    ASSERT_NE(p->before(), nullptr);
    // The hero handed in is the one after the star-up. The panel works out the earlier state
    // itself: star 4 becomes 3 and the level stays 30.
    EXPECT_EQ(p->before()->getData().star, 3);
    EXPECT_EQ(p->before()->getData().lvl, 30);
    auto* before = dynamic_cast<HeroImg*>(p->beforeCard());
    auto* after = dynamic_cast<HeroImg*>(p->afterCard());
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->shownStars(), 3);
    EXPECT_EQ(after->shownStars(), 4);
    EXPECT_FALSE(after->marker()->isVisible());
    // The card is scaled to stand 210 high, whatever its natural height is.
    EXPECT_NEAR(before->getScale() * HeroImg::kHeight, 210, 1e-3);
    std::vector<std::string> titles;
    std::vector<engine::Node*> all;
    test::collectNodes(*p, all);
    // Gathered over every node of the panel, so the picture's place in the tree does not matter.
    // It must be present exactly when awaken was passed.
    bool awakenTitle = false;
    for (auto* n : all)
      awakenTitle |= picture(dynamic_cast<engine::ui::ImageView*>(n)) == "res/common/texture/decorate/awaken_upgradeTitle.png";
    EXPECT_EQ(awakenTitle, awaken);
  }

  auto vip = VipUpgradePanel::create(5);
  vip->setPosition(568, 320);
  scene->addChild(vip);
  tapNode(vip->confirmBtn());  // no event: nothing, and the panel stays
  EXPECT_EQ(vip->getParent(), scene.get());
  int confirmed = 0;
  vip->setConfirmEvent([&] { ++confirmed; });
  tapNode(vip->confirmBtn());
  EXPECT_EQ(confirmed, 1);
  // Calling confirm directly runs the same event as a tap. The event is not used up by the first
  // tap, so the count goes on to 2.
  vip->confirm();
  EXPECT_EQ(confirmed, 2);
  EXPECT_EQ(vip->vipLvl(), 5);
}

}  // namespace
}  // namespace orv::app
