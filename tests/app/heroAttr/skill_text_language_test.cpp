// Hero skill texts follow the build language: for every hero row of the
// shipped table, the catalogue's skill line shows the name, and the skill
// tooltip the description and the area, of that language's column; a row
// whose English column is empty shows nothing in English rather than the
// Chinese text.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/common/LangM.h"
#include "app/heroAttr/HeroDialogFixture.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Skill.h"
#include "app/props/skillprop.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/handbook/heroDetail/HeroDetailParts.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Text.h"
#include "support/WorldBox.h"

namespace orv::app::hero_test {
namespace {

class SkillTextLanguage : public HeroDialogFixture {
 protected:
  explicit SkillTextLanguage(const char* language) : HeroDialogFixture(language), english_(language == std::string("en")) {}

  const std::string& of(const props::TextPair& p) const { return english_ ? p.en : p.cn; }

  void expectEveryHeroRowInTheLanguage() {
    std::set<int> heroes;
    for (const props::SkillRow& r : props::skillprop().rows())
      if (r.HeroID >= 1 && r.HeroID <= 999) heroes.insert(r.HeroID);
    ASSERT_EQ(heroes.size(), 45u);
    auto pointer = engine::Node::create();
    pointer->setPosition(600, 300);
    owner->getLayer()->addChild(pointer);
    auto item = HeroSkillItem::create();
    int shown = 0;
    for (int id : heroes) {
      SCOPED_TRACE(id);
      HeroM->addHero(Json{{"ID", id}, {"Color", 40}, {"Star", 3}, {"Lvl", 20}, {"Exp", 0}, {"SkillLvl", {1, 1, 1, 1}}});
      Hero* h = HeroM->getHeroById(id);
      ASSERT_NE(h, nullptr);
      for (int slot = 1; slot <= 4; ++slot) {
        const props::SkillRow* row = props::skillprop().getProp(id, slot);
        ASSERT_NE(row, nullptr) << slot;
        item->setData(*row);
        EXPECT_EQ(item->nameLab().getString(), of(row->Name)) << slot;
        Skill* skill = h->getSkillObjByIdx(slot);
        ASSERT_NE(skill, nullptr) << slot;
        auto panel = introduceimg::create();
        pointer->addChild(panel);
        setIntroduce(*panel, slot, *h, *skill);
        EXPECT_EQ(panel->imgText(), of(row->Dsc)) << slot;
        EXPECT_EQ(panel->skillArea().getText(), getLangTxt("范围") + (english_ ? ": " : "：") + of(row->Rang)) << slot;
        panel->removeFromParent();
        ++shown;
      }
    }
    EXPECT_EQ(shown, 180);
    // A summon's skill has a Chinese name only: in English its line stays empty.
    const props::SkillRow* summon = props::skillprop().getProp(1006, 1);
    ASSERT_NE(summon, nullptr);
    ASSERT_TRUE(summon->Name.en.empty());
    ASSERT_FALSE(summon->Name.cn.empty());
    item->setData(*summon);
    EXPECT_EQ(item->nameLab().getString(), english_ ? std::string() : summon->Name.cn);
  }

  // With the shipped fonts: every hero skill's name, and each unlock line,
  // stays whole on the catalogue's skill plate.
  void expectEveryNameAndUnlockLineOnThePlate() {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    auto item = HeroSkillItem::create();
    item->setPosition(600, 300);
    owner->getLayer()->addChild(item);
    const engine::Rect plate = orv::test::worldBox(*item);
    int names = 0;
    for (const props::SkillRow& r : props::skillprop().rows()) {
      if (r.HeroID < 1 || r.HeroID > 999) continue;
      SCOPED_TRACE(of(r.Name));
      item->setData(r);
      const engine::ui::Text& name = item->nameLab();
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(name), plate));
      EXPECT_GE(name.getDrawnFontSize(), name.getFontSize() * engine::ui::Text::kShrinkFloor);
      for (const std::string& l : name.getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
      ++names;
    }
    EXPECT_EQ(names, 225);
    for (int code : {10, 20, 30, 40}) {
      SCOPED_TRACE(code);
      item->setInfo(code);
      int parts = 0;
      for (const engine::NodePtr& child : item->getChildren()) {
        auto* t = dynamic_cast<const engine::ui::Text*>(child.get());
        if (!t || t == &item->nameLab()) continue;
        SCOPED_TRACE(t->getString());
        ++parts;
        EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*t), plate));
        EXPECT_GE(t->getScale(), engine::ui::Text::kShrinkFloor);
      }
      EXPECT_EQ(parts, code == 10 ? 1 : 3);
    }
  }

  bool english_;
};

class SkillTextsInEnglish : public SkillTextLanguage {
 protected:
  SkillTextsInEnglish() : SkillTextLanguage("en") {}
};
class SkillTextsInChinese : public SkillTextLanguage {
 protected:
  SkillTextsInChinese() : SkillTextLanguage("cn") {}
};

TEST_F(SkillTextsInEnglish, EveryHeroSkillShowsItsEnglishNameDescriptionAndArea) {
  expectEveryHeroRowInTheLanguage();
}

TEST_F(SkillTextsInChinese, EveryHeroSkillShowsItsChineseNameDescriptionAndArea) {
  expectEveryHeroRowInTheLanguage();
}

TEST_F(SkillTextsInEnglish, EveryNameAndUnlockLineStaysOnTheSkillPlate) { expectEveryNameAndUnlockLineOnThePlate(); }

TEST_F(SkillTextsInChinese, EveryNameAndUnlockLineStaysOnTheSkillPlate) { expectEveryNameAndUnlockLineOnThePlate(); }

}  // namespace
}  // namespace orv::app::hero_test
