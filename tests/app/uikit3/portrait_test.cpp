// The unit portrait chain: stars by count, the parts a record shows, death,
// selection, and the pictures of summons and monsters.
#include <gtest/gtest.h>

#include "engine/backend/sdl/TtfTextService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/config/BuildConfig.h"
#include "app/props/callerprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/heroprop.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/PortraitSkin.h"
#include "app/uitab/common/actorIcon/ColorFrame.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"
#include "support/DrawnTexts.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

using engine::ShaderState;
using nlohmann::json;
using test::picture;

class PortraitTest : public test::Kit3Fixture {
 protected:
  static HeroIconParams record(int64_t id, int star, std::string lvl = "30") {
    HeroIconParams p;
    p.id = id;
    p.bgType = 1;
    p.color = 31;
    p.star = star;
    p.lvl = std::move(lvl);
    return p;
  }
  static std::vector<int> shownSlots(const starIcon& icon) {
    std::vector<int> out;
    for (int s = 1; s <= 5; ++s)
      if (icon.starShown(s)) out.push_back(s);
    return out;
  }
  static std::vector<int> awakenedSlots(const starIcon& icon) {
    std::vector<int> out;
    for (int s = 1; s <= 5; ++s)
      if (icon.starAwakened(s)) out.push_back(s);
    return out;
  }
};

TEST_F(PortraitTest, StarsByCount) {
  struct Case {
    int star;
    std::vector<int> shown, awakened;
  };
  const Case cases[] = {
      {0, {}, {}},
      {1, {1}, {}},
      {2, {2, 3}, {}},
      {3, {1, 2, 3}, {}},
      {4, {2, 3, 4, 5}, {}},
      {5, {1, 2, 3, 4, 5}, {}},
      {6, {1, 2, 3, 4, 5}, {4}},
      {7, {1, 2, 3, 4, 5}, {2, 4}},
      {10, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {11, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},  // above 10 counts as 10
  };
  auto icon = myActorIconPlus::create(record(1, 0));
  for (const Case& c : cases) {
    // The same icon is given each count in turn: nothing of the last count stays.
    icon->initStar(c.star);
    EXPECT_EQ(shownSlots(*icon), c.shown) << c.star;
    EXPECT_EQ(awakenedSlots(*icon), c.awakened) << c.star;
    // A fresh icon agrees.
    auto fresh = myActorIconPlus::create(record(1, c.star));
    EXPECT_EQ(shownSlots(*fresh), c.shown) << c.star;
  }
  icon->initStar(std::nullopt);
  EXPECT_TRUE(shownSlots(*icon).empty());
}

TEST_F(PortraitTest, TheMercenaryMarkerNeedsAnExactTrue) {
  auto one = myActorIconPlus::create(HeroIconParams::fromRecord(json{{"id", 3}, {"bgType", 1}, {"isMecry", 1}}));
  EXPECT_EQ(one->imgForMcry(), nullptr);
  auto yes = myActorIconPlus::create(HeroIconParams::fromRecord(json{{"id", 3}, {"bgType", 1}, {"isMecry", true}}));
  ASSERT_NE(yes->imgForMcry(), nullptr);
  EXPECT_EQ(yes->labForMcry()->getString(), "佣");
  EXPECT_EQ(yes->imgForMcry()->getLocalZOrder(), myActorIcon::kMcryZ);
  // Every record decides again: one without the flag takes the marker away.
  yes->init(record(3, 2));
  EXPECT_EQ(yes->imgForMcry(), nullptr);
}

TEST_F(PortraitTest, DeathGreysAllButTheLevelText) {
  auto p = record(5, 3, "45");
  p.hp = 0;
  p.maxHp = 1000;
  p.mp = 80;
  auto icon = myActorIconPlus::create(p);
  EXPECT_TRUE(icon->isDead());
  EXPECT_EQ(icon->uiMap().hp, nullptr);
  EXPECT_EQ(icon->uiMap().mp, nullptr);
  std::vector<engine::Node*> nodes;
  test::collectNodes(*icon, nodes);
  const engine::Node* lvl = icon->uiMap().lvl.get();
  const engine::Node* dead = icon->deadLabel();
  ASSERT_NE(lvl, nullptr);
  ASSERT_NE(dead, nullptr);
  for (auto* n : nodes) {
    if (n == lvl || n == dead) continue;
    EXPECT_EQ(n->getShaderState(), ShaderState::Gray) << n->typeName() << " " << n->getName();
  }
  EXPECT_EQ(lvl->getShaderState(), ShaderState::Normal);
  EXPECT_EQ(lvl->getParent(), icon->uiMap().lvlBg.get());  // back in its badge
  EXPECT_EQ(icon->uiMap().lvl->getString(), "45");
  EXPECT_EQ(dead->getShaderState(), ShaderState::Normal);
  EXPECT_EQ(icon->deadLabel()->getString(), "FALLEN");
  EXPECT_EQ(icon->deadLabel()->getTextColor(), (engine::Color4B{200, 0, 0, 255}));
  EXPECT_TRUE(icon->deadLabel()->hasShadow());
  EXPECT_EQ(icon->deadLabel()->getPosition(), engine::Vec2(55, 55 - 15));
  // Once dead, no record gives it bars again.
  auto alive = record(5, 3);
  alive.hp = 500;
  alive.maxHp = 1000;
  icon->init(alive);
  EXPECT_EQ(icon->uiMap().hp, nullptr);
}

TEST_F(PortraitTest, BarsAndDeathByWhatTheRecordCarries) {
  struct Case {
    std::optional<double> hp, maxHp, mp;
    bool hpBar, mpBar, dead;
  };
  const Case cases[] = {
      {0, 1000, std::nullopt, true, false, true},  // no energy still dies (the HP bar goes with the death)
      {std::nullopt, 1000, 80, false, false, false},
      {500, std::nullopt, 80, false, false, false},
      {500, 1000, std::nullopt, true, false, false},
      {500, 1000, 80, true, true, false},
  };
  for (const Case& c : cases) {
    auto p = record(2, 1);
    p.hp = c.hp;
    p.maxHp = c.maxHp;
    p.mp = c.mp;
    auto icon = myActorIconPlus::create(p);
    EXPECT_EQ(icon->isDead(), c.dead);
    EXPECT_EQ(icon->uiMap().hp != nullptr, c.hpBar && !c.dead);
    EXPECT_EQ(icon->uiMap().mp != nullptr, c.mpBar);
  }
  auto p = record(2, 1);
  p.hp = 250;
  p.maxHp = 1000;
  p.mp = MAX_MP * 2;  // energy above the maximum draws full
  auto icon = myActorIconPlus::create(p);
  EXPECT_FLOAT_EQ(icon->uiMap().hp->fill().getScaleX(), 0.25f);
  EXPECT_FLOAT_EQ(icon->uiMap().mp->fill().getScaleX(), 1.0f);
  EXPECT_EQ(icon->uiMap().hp->getPosition(), myActorIconPlus::kHpAt);
  EXPECT_EQ(icon->uiMap().mp->getPosition(), myActorIconPlus::kMpAt);
  // Four fifths of the portrait's width, whatever the bar picture's own.
  EXPECT_NEAR(orv::test::worldBox(*icon->uiMap().hp).size.width, 0.8f * 110, 0.01f);
  // The dark back bar does not darken its fill.
  EXPECT_EQ(icon->uiMap().hp->fill().getDisplayedColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(PortraitTest, TheBarsStandOnThePortraitAboveItsLevelAtEverySize) {
  // The energy bar ran over the level badge and hid the number's upper
  // half; both bars ran past the portrait's right edge onto the next one.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  for (float side : {110.0f, 80.0f, 140.0f}) {
    SCOPED_TRACE(side);
    auto p = record(2, 3, "120");
    p.delWidth = side;
    p.hp = 600;
    p.maxHp = 1000;
    p.mp = 50;
    auto icon = myActorIconPlus::create(p);
    scene->addChild(icon);
    frame();
    ASSERT_TRUE(icon->uiMap().hp && icon->uiMap().mp && icon->uiMap().lvl);
    const engine::Rect face = orv::test::worldBox(*icon);
    const engine::Rect hp = orv::test::worldBox(*icon->uiMap().hp), mp = orv::test::worldBox(*icon->uiMap().mp);
    for (const engine::Rect& bar : {hp, mp}) {
      EXPECT_TRUE(orv::test::boxWithin(bar, face));
      EXPECT_GT(bar.size.height, 3.0f);  // still a bar a person reads
      EXPECT_FALSE(orv::test::standOnEachOther(bar, orv::test::worldBox(*icon->uiMap().lvl)));
    }
    EXPECT_FALSE(orv::test::boxesOverlap(hp, mp));
    icon->removeFromParent();
  }
}

TEST_F(PortraitTest, ReappliedRecordsChangeOnlyWhatTheyCarry) {
  auto p = record(4, 2);
  p.boss = true;
  auto icon = myActorIconPlus::create(p);
  ASSERT_NE(icon->uiMap().boss, nullptr);
  EXPECT_TRUE(icon->uiMap().boss->isVisible());
  HeroIconParams noBoss;
  noBoss.boss = false;
  noBoss.star = 4;
  icon->init(noBoss);
  EXPECT_TRUE(icon->uiMap().boss->isVisible());  // false is no change
  EXPECT_EQ(shownSlots(*icon), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(picture(icon->uiMap().head.get()), "res/common/texture/head/actor/4.png");  // id not given: kept
  icon->initBoss(false);
  EXPECT_FALSE(icon->uiMap().boss->isVisible());
  icon->initLvl(std::nullopt);
  EXPECT_FALSE(icon->uiMap().lvlBg->isVisible());
}

TEST_F(PortraitTest, SelectionKeepsTheLineUpPlaceAndHidesTheBars) {
  auto p = record(6, 3);
  p.hp = 600;
  p.maxHp = 1000;
  p.mp = 100;
  auto icon = myActorIconPlus::create(p);
  EXPECT_EQ(icon->getFmtIdx(), 0);
  icon->setSelState(true, 3);
  EXPECT_TRUE(icon->isSelect());
  EXPECT_EQ(icon->getFmtIdx(), 3);
  EXPECT_EQ(picture(&icon->uiMap().selState->tick()), "res/uitab/uiLineup/texture/lineup_3.png");
  EXPECT_FALSE(icon->uiMap().hp->isVisible());
  EXPECT_FALSE(icon->uiMap().mp->isVisible());
  icon->setSelState(false);
  EXPECT_EQ(icon->getFmtIdx(), 0);
  EXPECT_FALSE(icon->uiMap().selState->isVisible());
  EXPECT_TRUE(icon->uiMap().hp->isVisible());
  EXPECT_TRUE(icon->uiMap().mp->isVisible());
  icon->setCommended();
  icon->setCommended();
  icon->setKeep(2);
  int tagged = 0;
  for (auto& c : icon->getChildren()) tagged += c->getTag() == myActorIconPlus::kTopTag;
  EXPECT_EQ(tagged, 2);
  EXPECT_EQ(picture(icon->uiMap().keep->sign()), "res/uitab/uiMine/textures/keepMine.png");
}

// The recommended word lies slanted across the portrait's top-right corner:
// in either language it keeps within the portrait and off the level and the
// fallen mark. The English word, drawn whole, stood past the edge over both.
TEST_F(PortraitTest, TheRecommendedWordKeepsToTheCornerOfAFallenPortrait) {
  // The shipped fonts: whether the word is read whole depends on its letters.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // The upright box the slanted word covers on the screen.
  auto slantedBox = [](const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2 c :
         {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height}, engine::Vec2{s.width, s.height}}) {
      const engine::Vec2 w = n.convertToWorldSpace(c);
      x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
  };
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped(c);
    auto p = record(5, 3, "45");
    p.hp = 0;
    p.maxHp = 1000;
    auto icon = myActorIconPlus::create(p);
    icon->setPosition(300, 200);
    icon->setScale(0.8f);
    icon->setCommended();
    ASSERT_TRUE(icon->uiMap().commended && icon->deadLabel() && icon->uiMap().lvl);
    const engine::ui::Text& word = icon->uiMap().commended->label();
    EXPECT_FALSE(word.isCut()) << word.getString() << " drawn as " << word.getLines().front();
    const engine::Rect portrait = orv::test::worldBox(*icon), box = slantedBox(word);
    EXPECT_GE(box.minX(), portrait.minX()) << word.getString();
    EXPECT_LE(box.maxX(), portrait.maxX()) << word.getString();
    EXPECT_LE(box.maxY(), portrait.maxY()) << word.getString();
    EXPECT_FALSE(orv::test::drawnOver(box, orv::test::worldBox(*icon->deadLabel()))) << icon->deadLabel()->getString();
    EXPECT_FALSE(orv::test::drawnOver(box, orv::test::worldBox(*icon->uiMap().lvl))) << icon->uiMap().lvl->getString();
  }
}

TEST_F(PortraitTest, SummonsAndMonstersShowTheirModel) {
  struct Case {
    int64_t id;
    const char* picture;
  };
  const Case cases[] = {
      {1003, "res/common/texture/head/actor/1003.png"},  // a summon of its own model
      {1009, "res/common/texture/head/actor/10006.png"},  // drawn as the monster model 10006
      {10005, "res/common/texture/head/actor/10005.png"},  // a base monster is its own model
      {12005, "res/common/texture/head/actor/10005.png"},  // its elite copy shows the base's model
      {10027, "res/common/texture/head/actor/2.png"},      // the trial boss, on hero 2's model
      {20005, "res/common/texture/head/actor/5.png"},      // a hero fought as a monster is its hero
      {22043, "res/common/texture/head/actor/43.png"},     // and so is its elite form
      {14041, "res/common/texture/head/actor/10041.png"},  // a second copy shows its base's model
      {12, "res/common/texture/head/actor/12.png"},
      {1005, "res/common/texture/head/actor/1005.png"},    // no row: its own (missing) picture
      {99999, "res/common/texture/head/actor/99999.png"},  // the same for a monster
  };
  for (const Case& c : cases) {
    auto icon = myActorIconPlus::create(record(c.id, 1));
    EXPECT_EQ(picture(icon->uiMap().head.get()), c.picture) << c.id;
    EXPECT_FLOAT_EQ(icon->uiMap().head->getContentSize().width * icon->uiMap().head->getScaleX(), 110) << c.id;
  }
  HeroIconParams none;
  none.bgType = 1;
  auto empty = myActorIconPlus::create(none);
  EXPECT_FALSE(empty->uiMap().head->isVisible());
  EXPECT_FALSE(empty->uiMap().color->isVisible());
}

TEST_F(PortraitTest, AColourWithoutAFrameOfItsOwnDrawsTheNearestFrameBelowItInItsTier) {
  struct Case {
    int64_t color;
    int64_t drawn;
  };
  const Case cases[] = {
      {10, 10}, {32, 32}, {44, 44}, {50, 50},  // the colour table's own
      {36, 32}, {28, 21}, {23, 21}, {45, 44},  // plus steps past the tier's last
      {3, 0},   {0, 0},   {-1, 0},            // below the first tier
      {60, 50}, {999, 50},                      // a tier without frames
  };
  for (const Case& c : cases) EXPECT_EQ(colorFrameCode(c.color), c.drawn) << c.color;
  HeroIconParams p = record(12, 1);
  p.color = 36;
  auto icon = myActorIconPlus::create(p);
  EXPECT_EQ(picture(icon->uiMap().color.get()), "res/common/texture/color/actor/32.png");
}

TEST(PortraitInitial, TheFirstCharacterOfTheName) {
  struct Case {
    const char* name;
    const char* initial;
  };
  const Case cases[] = {
      {"aster", "A"},     {"Birch", "B"},    {"\xE7\x9F\xB3\xE5\xA4\xB4", "\xE7\x9F\xB3"},  // a CJK name
      {"9lives", "9"},    {"", ""},          {" x", ""},        // a blank first character draws nothing
      {"\xE7\x9F", ""},  // cut inside its first character
      {"\x80" "abc", ""},    // no lead byte
      {"\xC0\x80", ""},  // an overlong form
  };
  for (const Case& c : cases) EXPECT_EQ(nameInitial(c.name), c.initial) << c.name;
}

// A portrait without its picture is filled with the hero's colour and
// carries its initial; once the picture is there, it draws plainly again.
TEST_F(PortraitTest, AMissingPortraitShowsTheHerosInitialOnItsColour) {
  const auto* hero = props::heroprop().getProp(12);
  ASSERT_NE(hero, nullptr);
  // Every hero's head ships: hero 12's is taken out of the cache's reach,
  // standing for a picture a download has not brought yet.
  const std::string path = "res/common/texture/head/actor/12.png";
  engine::textureCache().removeTextureForKey(path);
  engine::textureCache().addTexture(path, engine::textureCache().addImage("res/common/texture/head/actor/no-such-hero.png"));
  auto icon = myActorIconPlus::create(record(12, 1));
  auto& head = *icon->uiMap().head;
  ASSERT_TRUE(head.getTexture().isPlaceholder());
  EXPECT_EQ(head.getColor(), portraitColour(hero->CareerID));
  EXPECT_EQ(head.getMissingSkin(), engine::SkinKind::Portrait);
  EXPECT_NE(portraitColour(hero->CareerID), (engine::Color3B{255, 255, 255}));
  auto* initial = dynamic_cast<engine::ui::Text*>(head.getChildByName(kPortraitInitialName));
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(initial->getString(), nameInitial(hero->Name.pick()));
  EXPECT_FALSE(initial->getString().empty());

  // An id no hero has: the neutral colour, no letter.
  auto unknown = myActorIconPlus::create(record(99999, 1));
  EXPECT_EQ(unknown->uiMap().head->getColor(), portraitColour(0));
  EXPECT_EQ(unknown->uiMap().head->getChildByName(kPortraitInitialName), nullptr);

  // Hero 3's picture ships.
  auto shown = myActorIconPlus::create(record(3, 1));
  ASSERT_FALSE(shown->uiMap().head->getTexture().isPlaceholder());
  EXPECT_EQ(shown->uiMap().head->getColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_EQ(shown->uiMap().head->getChildByName(kPortraitInitialName), nullptr);
  engine::textureCache().removeTextureForKey(path);
}

TEST_F(PortraitTest, RealStarBadgeAndAwakeningRank) {
  EXPECT_EQ(headIcon::realStarGrade(1), 3);
  EXPECT_EQ(headIcon::realStarGrade(3), 3);
  EXPECT_EQ(headIcon::realStarGrade(4), 4);
  EXPECT_EQ(headIcon::realStarGrade(5), 5);
  EXPECT_EQ(headIcon::realStarGrade(6), 5);
  EXPECT_EQ(headIcon::realStarGrade(7), 6);
  auto icon = myActorIconPlus::create(record(2, 1));
  icon->showHeroRealStar(2);  // hero 2 has real-star rank 3
  ASSERT_NE(icon->realStarBg(), nullptr);
  EXPECT_EQ(picture(icon->realStarBg()), "res/common/texture/color/hero/3_1.png");
  EXPECT_EQ(picture(icon->realStarImg()), "res/common/texture/color/hero/3.png");
  icon->showHeroRealStar(5000);
  EXPECT_FALSE(icon->realStarBg()->isVisible());

  auto p = record(2, 7);
  p.isAwaken = true;
  auto awake = myActorIconPlus::create(p);
  ASSERT_NE(awake->awakenLabel(), nullptr);
  EXPECT_EQ(awake->awakenLabel()->getString(), "二阶");
  EXPECT_EQ(awake->awakenLabel()->getTextColor(), (engine::Color4B{0, 255, 0, 255}));
  p.star = 10;
  awake->init(p);
  EXPECT_EQ(awake->awakenLabel()->getString(), "五阶");  // replaced, not doubled
  int labels = 0;
  for (auto& c : awake->getChildren()) labels += c->getLocalZOrder() == myActorIcon::kAwakenZ;
  EXPECT_EQ(labels, 1);
}

TEST_F(PortraitTest, RecordsReadFromJsonAreChecked) {
  auto p = HeroIconParams::fromRecord(json{{"id", 7}, {"bgType", 5}, {"star", 14}, {"lvl", 30}, {"boss", "yes"}});
  EXPECT_EQ(p.id, 7);
  EXPECT_EQ(p.bgType, 2);
  EXPECT_EQ(p.star, 10);
  EXPECT_EQ(p.lvl, "30");
  EXPECT_EQ(p.boss, false);
  auto q = HeroIconParams::fromRecord(json{{"id", 1.5}, {"lvl", "Lv.9"}, {"hp", "lots"}});
  EXPECT_FALSE(q.id.has_value());
  EXPECT_EQ(q.lvl, "Lv.9");
  EXPECT_FALSE(q.hp.has_value());
  auto icon = myActorIconPlus::create(HeroIconParams::fromRecord(json::array()));
  EXPECT_FALSE(icon->uiMap().head->isVisible());
}

}  // namespace
}  // namespace orv::app
