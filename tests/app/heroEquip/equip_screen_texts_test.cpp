// The equipment screen's words as a person reads them, drawn with the real
// fonts in both languages: the strengthening view shows its own panel on the
// right (no list tab under its title) and the take-off sheet keeps each line
// inside the box the sheet's layout gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/heroEquip/EquipScreenFixture.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Player.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/heroEquip/EquipStrenPanel.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/probe/DrawProbe.h"
#include "support/DrawnTexts.h"
#include "support/InEachLanguage.h"
#include "support/TextOverlap.h"
#include "support/WorldBox.h"

namespace orv::app::equip_screen_test {
namespace {

class EquipScreenTexts : public EquipScreenFixture {
 protected:
  EquipScreenTexts() : EquipScreenFixture(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    // The constant records keep the language of their first load: they are
    // loaded in the build's language before a test switches it, as a build
    // that never switches loads them.
    heroEquipProp::constants();
    EquipSelectorVO::subKindName(1);
  }
  // Crude plate at +5 with a gem, worn in armour slot 5 of a level-20 hero
  // who holds stones and coin enough to strengthen it.
  EquipDressController& openOnPlate() {
    Player->setCoin(100'000);
    return openScreen(20, Json::array({worn(501, 5, 5, {10013, 0, 0, 0})}), {{26001, 10}}, 5);
  }
  // Every pair of lines the next frame draws inside `area` (by their centres)
  // that a reader sees one over the other, button titles too, which the tree
  // does not hold.
  std::vector<std::string> linesOverLines(const engine::Node& area) {
    struct Lines : engine::DrawProbe {
      std::vector<std::pair<std::string, engine::Rect>> drawn;
      void textLine(const engine::Node&, std::string_view line, const engine::Rect& box,
                    const std::optional<engine::Rect>&, const std::optional<engine::Rect>&) override {
        drawn.emplace_back(std::string(line), box);
      }
    } lines;
    engine::DrawProbe* before = engine::setDrawProbe(&lines);
    frame();
    engine::setDrawProbe(before);
    const engine::Rect within = orv::test::worldBox(area);
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.drawn.size(); ++i)
      for (size_t k = i + 1; k < lines.drawn.size(); ++k) {
        const auto& [a, boxA] = lines.drawn[i];
        const auto& [b, boxB] = lines.drawn[k];
        if (within.contains(orv::test::boxCentre(boxA)) && within.contains(orv::test::boxCentre(boxB)) &&
            orv::test::drawnOver(boxA, boxB))
          out.push_back("\"" + a + "\" over \"" + b + "\"");
      }
    return out;
  }
  // Every line of the sheet that leaves the layout's box it is put in.
  static std::vector<std::string> linesOutOfTheirBoxes(EquipMaterialMsg& sheet) {
    std::vector<std::string> out;
    for (engine::ui::Text* t : orv::test::shownTexts(*sheet.root())) {
      const engine::Node* box = t->getParent();
      if (!box || box->getName().rfind("Panel_pbi_", 0) != 0) continue;
      if (!orv::test::boxWithin(orv::test::worldBox(*t), orv::test::worldBox(*box)))
        out.push_back(box->getName() + ": \"" + t->getString() + "\"");
    }
    return out;
  }
};

TEST_F(EquipScreenTexts, TheStrengtheningStandsInPlaceOfTheListAndTheListComesBackAfter) {
  ShotKeeper shots(*director, "equip-screen-text-shots");
  orv::test::inEachLanguage([&](const std::string& language) {
    EquipDressController& c = openOnPlate();
    ASSERT_EQ(c.getState(), 0);
    c.pressFeature(EquipDressController::kStren);
    ASSERT_EQ(c.getState(), 8);
    ASSERT_NE(c.strenPanel(), nullptr);
    runFor(0.5);
    frame();
    EXPECT_EQ(linesOverLines(*c.right()), std::vector<std::string>{});
    EXPECT_FALSE(c.listPanel()->isVisible());
    const std::vector<engine::ui::Text*> shown = orv::test::shownTexts(*c.right());
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](engine::ui::Text* t) {
      return t->getString() == Goods(501).getName();
    })) << "the item's name heads the panel";
    // The right side keeps a framed plate: its right border is drawn, not the
    // screen's black showing through.
    const engine::Rect border{c.right()->getPositionX() + EquipDressController::kRightW - 16, 100, 16, 300};
    EXPECT_GT(shots.keep(("strengthening-" + language + ".png").c_str(), border), 3u);

    tap(c.returnButton());
    runFor(0.5);
    EXPECT_EQ(c.getState(), 0);
    EXPECT_EQ(c.strenPanel(), nullptr);
    ASSERT_TRUE(c.listPanel()->isVisible());
    EXPECT_TRUE(c.listPanel()->isEnabled());
    for (int page = 1; page <= 3; ++page) EXPECT_TRUE(c.listPanel()->tab(page)->isVisible()) << page;
    closeScreen();
  });
}

TEST_F(EquipScreenTexts, TheTakeOffSheetsLinesStayInTheirBoxes) {
  orv::test::inEachLanguage([&] {
    EquipDressController& c = openOnPlate();
    tap(cardButton(*c.infoPanel(), 0));
    ASSERT_NE(c.msg(), nullptr);
    runFor(0.5);
    EXPECT_EQ(linesOutOfTheirBoxes(*c.msg()), std::vector<std::string>{});
    closeScreen();
  });
}

// Each heading the screens give the sheet's materials line, in the sheet's
// own layout: the longest English ones came out past their box.
TEST_F(EquipScreenTexts, EveryMaterialsHeadingOfTheSheetFitsItsBox) {
  orv::test::inEachLanguage([&] {
    for (const char* heading :
         {"返还全部宝石和强化材料", "镶嵌孔变化，多余宝石返还", "可镶嵌数量变化返还的宝石", "强化花费材料"}) {
      SCOPED_TRACE(heading);
      MaterialTexts texts;
      texts.title_1 = getLangTxt("解除装备绑定");
      texts.title_2 = getLangTxt(heading);
      texts.title_3 = getLangTxt("返还全部金币");
      auto sheet = EquipMaterialMsg::create(texts, {{10013, 1}}, {}, nullptr, std::nullopt);
      EXPECT_EQ(linesOutOfTheirBoxes(*sheet), std::vector<std::string>{});
    }
  });
}

// The recommended page of each sub-kind's slot: each row's level, kind and
// power lines end inside the row's text block, before its buttons, with the
// kind's words apart in English.
TEST_F(EquipScreenTexts, TheRecommendedRowsLinesEndBeforeTheirButtons) {
  orv::test::inEachLanguage([&](const std::string& language) {
    for (int slot : {1, 3, 5}) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      EquipDressController& c = openScreen(20, Json::array(), {}, slot);
      c.listPanel()->setState(3);
      runFor(0.5);
      const std::string kind =
          getLangTxt("推荐") + (language == "en" ? " " : "") + EquipSelectorVO::subKindName((slot + 1) / 2);
      ASSERT_FALSE(c.listPanel()->recommendLst().empty());
      for (const EquipRecommendRow& row : c.listPanel()->recommendLst()) {
        const engine::Rect block = orv::test::worldBox(*row.textArea);
        const auto lines = orv::test::shownTexts(*row.textArea);
        EXPECT_EQ(lines.size(), 4u);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](engine::ui::Text* t) {
          return t->getString() == kind;
        })) << kind;
        for (engine::ui::Text* t : lines)
          EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*t), block)) << t->getString();
        for (CustomButton* b : {row.dress.get(), row.details.get()}) {
          if (!b->isVisible()) continue;
          for (engine::ui::Text* t : lines) {
            EXPECT_FALSE(orv::test::drawnOver(orv::test::worldBox(*t), orv::test::worldBox(*b->getTarget())))
                << t->getString();
          }
        }
      }
      closeScreen();
    }
  });
}

}  // namespace
}  // namespace orv::app::equip_screen_test
