// The equipment and gem card over the real tables: the plain view, the
// comparison, the worn item and the strengthening view by their lines and
// power line; the one- and three-button forms by the player's level; the
// glow that waits 0.05 s and the flash of each content call.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/props/equipprop.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/DrawnInks.h"
#include "support/InEachLanguage.h"
#include "support/TextOverlap.h"
#include "support/WorldBox.h"

namespace orv::app::equip_info_card_test {
namespace {

using json = nlohmann::json;
using namespace equipInfoColours;
using Mark = EquipInfoMark;

}  // namespace
}  // namespace orv::app::equip_info_card_test

namespace orv::app {
// Readable lines in failure messages.
inline void PrintTo(const EquipInfoLine& l, std::ostream* os) {
  *os << "{" << l.left << " | " << l.gain << " | " << l.right << " mark " << static_cast<int>(l.mark) << " colour "
      << int(l.leftColour.r) << "," << int(l.leftColour.g) << "," << int(l.leftColour.b) << "}";
}
}  // namespace orv::app

namespace orv::app::equip_info_card_test {
namespace {

// Fixture for every test here: one equipment card in the scene, a hero who can wear a single item,
// and helpers that build expected lines and check the layout. Tests that need another form of
// card, or one laid out under another language, create their own panel and leave this one alone.
class Card : public roster_test::RosterFixture {
 protected:
  // The scene and the member both hold the card, so taking it out of the scene does not destroy it
  // while the member still points at it.
  Card() {
    card = EquipInfoPanel::create();
    scene->addChild(card);
  }
  // Hero 1 wearing `id` at level `lvl` with `gems` in slot 3.
  const HeroEquip& wear(int id, int lvl, json gems = json::array({0, 0, 0, 0})) {
    // The block is rebuilt on each call, so the hero wears exactly one item. The returned
    // reference points into the hero that own() hands back, so tests finish with one item before
    // they call wear again.
    json block = roster_test::heroBlock(1, 10, 1, 30);
    block["EquipIf"] = json::array({{{"ID", id}, {"Pos", 3}, {"Lvl", lvl}, {"InlayGem", std::move(gems)}}});
    return *own(block).getEquipByDressPos(3);
  }
  static std::string name(int attrId) { return equipAttrName(attrId); }
  // Left and right text share one colour, so an expected line with a coloured left side demands
  // the same colour on the right. With the defaults it is a plain black line without gain, right
  // value or mark.
  static EquipInfoLine line(std::string left, engine::Color3B colour = kBlack, std::string right = "",
                            Mark mark = Mark::None, std::string gain = "") {
    EquipInfoLine l;
    l.left = std::move(left);
    l.leftColour = colour;
    l.right = std::move(right);
    l.rightColour = colour;
    l.mark = mark;
    l.gain = std::move(gain);
    return l;
  }
  std::shared_ptr<EquipInfoPanel> card;

  // Every text the card shows stands inside it and clear of every other.
  static void expectTextsClear(const EquipInfoPanel& panel) {
    std::vector<const engine::ui::Text*> texts;
    // The lambda takes itself as a parameter because a generic lambda has no name to recurse by. A
    // hidden node ends the walk for its whole subtree, and a text whose seen box has no height is
    // left out, so neither can cause a false overlap.
    auto walk = [&](auto&& self, const engine::Node& n) -> void {
      if (!n.isVisible()) return;
      if (auto* t = dynamic_cast<const engine::ui::Text*>(&n);
          t && !t->getString().empty() && orv::test::seenBox(*t).size.height > 0)
        texts.push_back(t);
      for (const auto& k : n.getChildren()) self(self, *k);
    };
    walk(walk, panel);
    const engine::Rect box = orv::test::worldBox(panel);
    // Only the left and right edges are held against the card; height is not checked. Starting j
    // at i + 1 compares each pair once and never a text with itself.
    for (size_t i = 0; i < texts.size(); ++i) {
      const engine::Rect a = orv::test::seenBox(*texts[i]);
      EXPECT_GE(a.minX(), box.minX()) << texts[i]->getString();
      EXPECT_LE(a.maxX(), box.maxX()) << texts[i]->getString();
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(orv::test::drawnOver(a, orv::test::seenBox(*texts[j])))
            << "\"" << texts[i]->getString() << "\" over \"" << texts[j]->getString() << "\"";
      }
    }
  }
};

TEST_F(Card, TheComparisonLines) {
  struct Case {
    const char* what;
    int64_t current;
    bool currentAbsent;
    int64_t candidate;
    std::vector<EquipInfoLine> lines;
    std::string powerDiff;  // empty: none
    bool same;
  };
  // Item 2: attack 15, life 250. Item 3: attack 21, life 350, armour 6.
  const int64_t power2 = Equip(2).getBasePower(), power3 = Equip(3).getBasePower();
  // The left side shows the candidate's own value and the right side the size of the difference
  // without a sign: attack 21 against 15 gives "6" with Up, and 15 against 21 gives "6" with Down.
  // The power difference follows the same rule, so both directions expect power3 - power2. An
  // attribute the candidate lacks is still listed, as "+0" in the lost colour.
  const std::vector<Case> cases = {
      {"a better candidate with an attribute of its own", 2, false, 3,
       {line(name(12) + "+21", kBetter, "6", Mark::Up), line(name(11) + "+350", kBetter, "100", Mark::Up),
        line(name(14) + "+6", kNew, "6", Mark::Up)},
       std::to_string(power3 - power2), false},
      {"a candidate lacking one of the current item's attributes", 3, false, 2,
       {line(name(12) + "+15", kBlack, "6", Mark::Down), line(name(11) + "+250", kBlack, "100", Mark::Down),
        line(name(14) + "+0", kLost, "6", Mark::Down)},
       std::to_string(power3 - power2), false},
      {"the item itself when nothing is worn", 3, true, 3,
       {line(name(12) + "+21"), line(name(11) + "+350"), line(name(14) + "+6")}, "", false},
      {"the worn item itself", 3, false, 3, {line(name(12) + "+21"), line(name(11) + "+350"), line(name(14) + "+6")},
       "", true},
  };
  for (const Case& c : cases) {
    // The current item has to be set first, since compareAttrInfo receives only the candidate. The
    // last two cases both pass item 3 twice and differ only in this flag: with nothing worn the
    // card stays silent, otherwise it shows the label for the same item.
    card->setData(c.current, c.currentAbsent);
    card->compareAttrInfo(c.candidate);
    EXPECT_EQ(card->lines(), c.lines) << c.what;
    EXPECT_EQ(card->diffLab()->getString(), c.powerDiff) << c.what;
    // The mark exists exactly when there is a difference text, so a null mark is the expected
    // result for the last two cases and its texture is looked at only when it is there.
    EXPECT_EQ(card->diffMark() != nullptr, !c.powerDiff.empty()) << c.what;
    if (card->diffMark()) {
      EXPECT_EQ(card->diffMark()->getTexture().name,
                c.candidate == 3 ? EquipInfoPanel::kUpMark : EquipInfoPanel::kDownMark) << c.what;
    }
    EXPECT_EQ(card->sameLab()->isVisible(), c.same) << c.what;
    EXPECT_EQ(card->powerValue()->getString(), std::to_string(Equip(c.candidate).getBasePower())) << c.what;
    EXPECT_FALSE(card->gainLab()->isVisible()) << c.what;
    EXPECT_EQ(card->attrList()->getItemCount(), c.lines.size()) << c.what;
  }
  // The plain view after a comparison takes the difference away.
  card->setData(2);
  EXPECT_EQ(card->diffLab()->getString(), "");
  EXPECT_EQ(card->diffMark(), nullptr);
}

TEST_F(Card, HolesMoveThePowerLineAndTheList) {
  struct Case {
    int64_t id;
    int holes;
  };
  // Item 1 has no holes and item 4 has three. With holes the power line sits at 357 and the list
  // at 330; without them both rise by kNoHoleRise and keep their distance of 27.
  for (const Case& c : {Case{1, 0}, Case{4, 3}}) {
    card->setData(c.id);
    EXPECT_EQ(card->canInlay(), c.holes > 0) << c.id;
    EXPECT_EQ(card->holesCaption()->isVisible(), c.holes > 0) << c.id;
    EXPECT_EQ(card->separator()->isVisible(), c.holes > 0) << c.id;
    // The rule over the holes runs centred across the card.
    EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*card->separator())).x,
                orv::test::boxCentre(orv::test::worldBox(*card)).x, 0.5f)
        << c.id;
    // The holder of the holes is there even for an item without any; it then has an empty list of
    // grooves, not a null pointer.
    ASSERT_NE(card->mosaicker(), nullptr);
    EXPECT_EQ(card->mosaicker()->grooves().size(), static_cast<size_t>(c.holes)) << c.id;
    EXPECT_FLOAT_EQ(card->powerLab()->getPositionY(), 357 + (c.holes ? 0 : EquipInfoPanel::kNoHoleRise)) << c.id;
    EXPECT_FLOAT_EQ(card->attrList()->getPositionY(), 330 + (c.holes ? 0 : EquipInfoPanel::kNoHoleRise)) << c.id;
  }
  // Read after the loop, so this is the caption as item 4, the case with holes, left it.
  EXPECT_EQ(card->holesCaption()->getString(), "Gems: ");
}

TEST_F(Card, TheWornItemAndTheStrengtheningView) {
  const HeroEquip& plain = wear(4, 0);
  card->baseAttrInfo(plain);
  EXPECT_FALSE(card->gainLab()->isVisible());  // no strengthening, no gems: no gain
  EXPECT_EQ(card->mosaicker()->grooves().size(), 3u);

  // Zeros are empty holes: 10002 sits in hole 2 and 10001 in hole 4. The larger gem comes first so
  // that hole order can be told from order by id.
  const HeroEquip& item = wear(4, 5, {0, 10002, 0, 10001});
  card->baseAttrInfo(item);
  // Guards the next check: with equal powers the label would be hidden, as for the plain item
  // above, and there would be no gain to read.
  ASSERT_GT(item.getPower(), item.getBasePower());
  EXPECT_EQ(card->gainLab()->getString(), "+" + std::to_string(item.getPower() - item.getBasePower()));
  std::vector<EquipInfoLine> worn;
  // The base value stays on the left and the strengthening goes into the gain, rounded up to a
  // whole number, so 10.2 counts as 11. An attribute that strengthening does not raise has an
  // empty gain.
  for (const auto& [id, e] : item.getAllStrenAttrVal())
    worn.push_back(line(e.name + "+" + equipValueText(e.orinValue), kBlack, "", Mark::None,
                        e.val > 0 ? "+" + equipValueText(std::ceil(e.val)) : ""));
  // Gems in hole order: hole 2 then hole 4.
  auto withGems = worn;
  // The gems follow the item's own attributes as separate orange lines. Both raise attack, yet
  // they are not added up to +60.
  withGems.push_back(line(name(12) + "+40", kOrange));
  withGems.push_back(line(name(12) + "+20", kOrange));
  EXPECT_EQ(card->lines(), withGems);

  struct Case {
    const char* what;
    int lvl;
    std::string from;
    bool growth;
  };
  // Level 5 must lie below the maximum, or the first case would have no next level and could show
  // no growth.
  const int top = Equip(4).getStrenMaxLvl();
  ASSERT_GT(top, 5);
  // Growth needs both a next level and a caller other than the gem page. The second case keeps the
  // level and changes only the origin, the third keeps the origin and changes only the level, so
  // each condition is tested alone.
  for (const Case& c : {Case{"a level to go", 5, "", true}, Case{"from the gem page", 5, "inlay", false},
                        Case{"the last level", top, "", false}}) {
    const HeroEquip& it = wear(4, c.lvl, {0, 10002, 0, 10001});
    card->strenAttrInfo(it, c.from);
    EXPECT_EQ(card->growthTitle()->isVisible(), c.growth) << c.what;
    EXPECT_EQ(card->growthTitle()->getString(), getLangTxt("强化成长"));
    const auto& lines = card->lines();
    // One line per attribute plus one for each of the two fitted gems.
    ASSERT_EQ(lines.size(), it.getAllStrenAttrVal().size() + 2) << c.what;
    size_t i = 0;
    // The index moves in step with the map, so this also checks that the card lists the attributes
    // in the map's order. After the loop it points at the first gem line.
    for (const auto& [id, g] : it.getAllStrenAttrVal()) {
      const auto next = it.getNextStrenAttrVal().find(id);
      // Even with growth on, an attribute with no entry for the next level, or an entry of zero,
      // has neither a right value nor a mark.
      const bool shown = c.growth && next != it.getNextStrenAttrVal().end() && next->second > 0;
      EXPECT_EQ(lines[i].right, shown ? equipValueText(next->second) : "") << c.what << " " << id;
      EXPECT_EQ(lines[i].mark, shown ? Mark::Up : Mark::None) << c.what;
      ++i;
    }
    // The gems last, by attribute id (both attack here).
    EXPECT_EQ(lines[i].leftColour, kOrange);
  }
}

TEST_F(Card, TheStrengtheningViewsGrowthColumnStandsClearOfTheValuesInBothLanguages) {
  // The check measures texts, so the TTF text service is installed before any panel here is
  // created.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // Long attribute names with their gains ("Physical Armor+14.9 +10.6"), and
  // the column's title beside the power line.
  for (const char* language : {"en", "cn"}) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = language;
    // Lives until the end of the loop body, so the panels below are created, filled and measured
    // under this language.
    ScopedBuildConfig scoped(c);
    for (int id : {525, 503, 4}) {
      SCOPED_TRACE(std::to_string(id) + " " + language);
      auto panel = EquipInfoPanel::create();
      scene->addChild(panel);
      panel->strenAttrInfo(wear(id, 12));
      ASSERT_TRUE(panel->growthTitle()->isVisible());
      expectTextsClear(*panel);
      panel->removeFromParent();
    }
  }
}

TEST_F(Card, TheButtonFormsByThePlayersLevel) {
  struct Case {
    const char* what;
    int level;
    int64_t item;
    bool second, inlay;
  };
  // Gem fitting opens at level 32, so 40 has it and 30 and 10 do not. The second button shows at
  // 30 but not at 10. An item without holes never gets the fitting button, even at level 40.
  const std::vector<Case> cases = {
      {"all open, an item with holes", 40, 4, true, true},
      {"all open, an item without holes", 40, 1, true, false},
      {"gem fitting locked", 30, 4, true, false},
      {"strengthening and gem fitting locked", 10, 4, false, false},
  };
  for (const Case& c : cases) {
    // The level is set before the card is filled, because the same card is reused for every case
    // and its buttons must be worked out again for the new level.
    enter(c.level);
    int pressed = 0;
    card->setData(c.item);
    // The weights 1, 10 and 100 make the sum name the handlers that ran: if the third fired along
    // with the first, the total would be 101. The false on "b" makes that button untouchable
    // without hiding it.
    card->setButtonInfo({{"a", [&] { pressed += 1; }}, {"b", [&] { pressed += 10; }, false}, {"c", [&] { pressed += 100; }}},
                        "note");
    ASSERT_EQ(card->btnLst().size(), 3u) << c.what;
    EXPECT_EQ(card->button(), nullptr) << c.what;
    EXPECT_EQ(card->inlayNoOpen(), c.level < 32) << c.what;
    auto& first = *card->btnLst()[0];
    auto& second = *card->btnLst()[1];
    EXPECT_EQ(second.isVisible(), c.second) << c.what;
    // Two buttons of 113 on a card 360 wide leave three gaps of (360 - 226) / 3, about 44.67, so
    // the first one's centre is at about 101.17. Without the second button the first moves to the
    // middle, 180.
    EXPECT_FLOAT_EQ(first.getPositionX(), c.second ? (360 - 2 * 113) / 3.0f + 113 / 2.0f : 180) << c.what;
    EXPECT_FALSE(second.isTouchEnabled()) << c.what;  // its entry cannot be used
    EXPECT_EQ(card->inlayButton()->isVisible(), c.inlay) << c.what;
    // A press is a Began followed by an Ended.
    first.simulateTouch(engine::ui::TouchEventType::Began);
    first.simulateTouch(engine::ui::TouchEventType::Ended);
    EXPECT_EQ(pressed, 1) << c.what;
    // Without a chosen button the brightness call does nothing.
    card->setButtonBright(false);
    EXPECT_TRUE(first.isBright()) << c.what;
    EXPECT_EQ(card->warningLab()->getString(), "note");
  }
  // The single dress button is the tutorial's.
  card->setButtonInfo({{getLangTxt("穿戴"), [] {}}}, "");
  // The card still held three buttons from the last case: a single entry replaces that form,
  // filling button() and emptying the list.
  ASSERT_NE(card->button(), nullptr);
  EXPECT_TRUE(card->btnLst().empty());
  EXPECT_FLOAT_EQ(card->button()->getContentSize().width, EquipInfoPanel::kButtonW);
  // The guide is looked up only when GuideM is set; without it this part of the test is passed
  // over.
  if (GuideM) {
    auto target = GuideM->getGuideTarget(EquipInfoPanel::kGuideDress);
    ASSERT_TRUE(target);
  }
  // The same call that left the three-button form untouched now dims the single button and also
  // stops it taking touches.
  card->setButtonBright(false);
  EXPECT_FALSE(card->button()->isBright());
  EXPECT_FALSE(card->button()->isTouchEnabled());
  card->setWarn("red", true);
  // The text colour carries an alpha, so the three-part red is widened with a full 255 before
  // comparing.
  EXPECT_EQ(card->warningLab()->getTextColor(), (engine::Color4B{kRed.r, kRed.g, kRed.b, 255}));
}

TEST_F(Card, AComposedItemsTextsStandClearOfEachOtherAndOfTheButtonInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // As the composing page fills it: the item, its recipe button and the notice.
  for (const char* language : {"en", "cn"}) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped(c);
    for (int64_t item : {502, 4}) {
      SCOPED_TRACE(std::to_string(item) + " " + language);
      auto composing = EquipInfoPanel::create();
      scene->addChild(composing);
      // The true says that no item is worn, the same flag as in the comparison cases.
      composing->setData(item, true);
      composing->setButtonInfo({EquipCardButton(getLangTxt("合成公式"), nullptr)}, getLangTxt("只有装备后才能强化镶嵌"));
      expectTextsClear(*composing);
      composing->removeFromParent();
    }
  }
}

TEST_F(Card, TheHeadersLastLineStandsAboveTheGemHolesAndTheFittingButtonInBothLanguages) {
  // The career line closes the header just over the holes' tray: the tray
  // and the fitting button beside it covered its letters' lower half.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // Above the level of 32 that gem fitting needs; at a lower level the fitting button would be
  // missing and the button-row case would stop at its assertion.
  enter(40);
  std::vector<int64_t> items;
  // Both conditions are needed: the holes give the tray and the career gives the header its last
  // line, and the test measures one against the other.
  for (const props::EquipRow& row : props::equipprop().rows())
    if (Equip(row.ID).getInlayHole() > 0 && heroEquipProp::equipCareerConfig(heroEquipProp::getEquipEpCareerID(row.ID)))
      items.push_back(row.ID);
  ASSERT_FALSE(items.empty());
  // A failed ASSERT inside this lambda returns from the lambda only, so the remaining languages
  // may still run.
  orv::test::inEachLanguage([&](const std::string& language) {
    // The first and last match in table order stand for the rest; if only one item matches, it is
    // simply checked twice.
    for (int64_t item : {items.front(), items.back()}) {
      for (bool rowButtons : {false, true}) {
        SCOPED_TRACE(std::to_string(item) + (rowButtons ? " with the button row " : " with one button ") + language);
        auto shown = EquipInfoPanel::create();
        scene->addChild(shown);
        shown->setData(item);
        if (rowButtons) shown->setButtonInfo({{"a", [] {}}, {"b", [] {}}, {"c", [] {}}}, "");
        else shown->setButtonInfo({{"a", [] {}}}, "");
        ASSERT_NE(shown->top(), nullptr);
        ASSERT_NE(shown->top()->labCareer(), nullptr);
        ASSERT_NE(shown->mosaicker(), nullptr);
        ASSERT_NE(shown->mosaicker()->backing(), nullptr);
        // The tray always comes first. The fitting button is added only in the button-row form,
        // which is why below.back() further down means the button and is used under that condition
        // alone.
        std::vector<engine::Rect> below{orv::test::worldBox(*shown->mosaicker()->backing())};
        if (rowButtons) {
          ASSERT_TRUE(shown->inlayButton() && shown->inlayButton()->isVisible());
          below.push_back(orv::test::worldBox(*shown->inlayButton()));
        }
        // Looks at the header's direct children only. Children that are not texts give null from
        // the cast and are skipped, as are empty labels.
        for (const auto& k : shown->top()->getChildren()) {
          auto* t = dynamic_cast<const engine::ui::Text*>(k.get());
          if (!t || t->getString().empty()) continue;
          for (const engine::Rect& under : below)
            EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*t), under)) << t->getString();
          EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*t), orv::test::worldBox(*shown))) << t->getString();
        }
        // The power line under the holes stays clear of the fitting button too.
        if (rowButtons) {
          for (const engine::ui::Text* t : {shown->powerLab(), shown->powerValue()})
            EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*t), below.back())) << t->getString();
        }
        shown->removeFromParent();
      }
    }
  });
}

TEST_F(Card, TheHeadersLettersStayInsideItsBlockInBothLanguages) {
  // The career line closes the block at its foot: its letters hung below it.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  enter(40);
  std::vector<int64_t> items;
  // Holes do not matter here, so items without them count too; only a career line is required.
  for (const props::EquipRow& row : props::equipprop().rows())
    if (heroEquipProp::equipCareerConfig(heroEquipProp::getEquipEpCareerID(row.ID))) items.push_back(row.ID);
  ASSERT_FALSE(items.empty());
  orv::test::inEachLanguage([&](const std::string& language) {
    for (int64_t item : {items.front(), items.back()}) {
      SCOPED_TRACE(std::to_string(item) + " " + language);
      auto shown = EquipInfoPanel::create();
      scene->addChild(shown);
      shown->setData(item);
      ASSERT_NE(shown->top(), nullptr);
      ASSERT_NE(shown->top()->labCareer(), nullptr);
      // Compares the drawn ink of each line instead of the label's box, because a box can lie
      // inside the block while its letters hang out. A frame has to be drawn for there to be ink
      // at all.
      const auto inks = orv::test::inksUnder(orv::test::drawnInks([&] { frame(); }), *shown->top());
      const engine::Rect block = orv::test::worldBox(*shown->top());
      // Without this flag the test would pass when the career line was not drawn, since the loop
      // checks only the lines it finds.
      bool careerDrawn = false;
      for (const auto& line : inks) {
        careerDrawn = careerDrawn || line.label == shown->top()->labCareer();
        EXPECT_GE(line.ink.minY(), block.minY()) << line.line;
        EXPECT_LE(line.ink.maxY(), block.maxY()) << line.line;
      }
      EXPECT_TRUE(careerDrawn);
      // Raised within the block, no line's letters run into another's.
      for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
          // An overlap counts only when it is more than 2 both ways: a shared strip of 10 by 1.5
          // is accepted, one of 10 by 3 is not.
          const engine::Rect both = inks[i].ink.intersection(inks[j].ink);
          EXPECT_FALSE(both.size.width > 2 && both.size.height > 2) << inks[i].line << " and " << inks[j].line;
        }
      shown->removeFromParent();
    }
  });
}

TEST_F(Card, TheGlowWaitsAndNeverReachesAGoneCard) {
  card->setButtonInfo({{"go", [] {}}}, "");
  card->setBtnEffect(true);
  // A second request while the first is still waiting must do no harm; the glow is not shown until
  // the delay has run out.
  card->setBtnEffect(true);
  EXPECT_FALSE(card->glowShown());
  runFor(0.1);
  EXPECT_TRUE(card->glowShown());
  size_t children = card->getChildren().size();
  card->setBtnEffect(true);  // adds nothing while on
  // Waits past the delay before counting, so that a second glow started late would be seen as an
  // extra child.
  runFor(0.1);
  EXPECT_EQ(card->getChildren().size(), children);
  card->setBtnEffect(false);
  EXPECT_FALSE(card->glowShown());
  // Switched on, then the card goes before the glow starts.
  card->setBtnEffect(true);
  card->removeFromParent();
  // Drops the fixture's own hold after the scene's; otherwise the card would live on and the
  // pending glow would still find it. No expectation follows: the test passes by getting through
  // the wait unharmed.
  card.reset();
  runFor(0.1);
}

TEST_F(Card, EveryContentCallFlashesTheCard) {
  const HeroEquip& item = wear(4, 5);
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"plain", [&] { card->setData(4); }},
      {"compare", [&] { card->compareAttrInfo(3); }},
      {"worn", [&] { card->baseAttrInfo(item); }},
      {"strengthening", [&] { card->strenAttrInfo(item); }},
  };
  for (const auto& [what, call] : calls) {
    // Lets the flash of the previous call die away, so that the zero opacity below is a true
    // starting point for each case.
    runFor(0.5);
    ASSERT_EQ(card->flashLayer()->getOpacity(), 0) << what;
    call();
    // The flash is at its peak 0.09 s after the call and gone 0.21 s later, 0.30 s in all.
    runFor(0.09, 0.09);
    EXPECT_EQ(card->flashLayer()->getOpacity(), EquipInfoPanel::kFlashPeak) << what;
    runFor(0.21, 0.21);
    EXPECT_EQ(card->flashLayer()->getOpacity(), 0) << what;
  }
}

TEST_F(Card, AGemCard) {
  // The first argument, 2, makes this a gem card, which isGemCard confirms below.
  auto gem = EquipInfoPanel::create(2, "handbook");
  scene->addChild(gem);
  // Set before the data on purpose of the check below: the text must survive the setData that
  // follows.
  gem->setInlayType("Weapon");
  gem->setData(10002);
  EXPECT_TRUE(gem->isGemCard());
  EXPECT_EQ(gem->powerLab()->getString(), getLangTxt("基础战力") + ":");
  EXPECT_EQ(gem->powerValue()->getString(), std::to_string(Gemstone(10002).getPower()));
  // A gem has a single attribute line, the same +40 attack that gem 10002 adds to a worn item.
  EXPECT_EQ(gem->lines(), (std::vector<EquipInfoLine>{line(name(12) + "+40")}));
  EXPECT_EQ(gem->inlayLab()->getString(), "Weapon");
  EXPECT_TRUE(gem->separator()->isVisible());
  EXPECT_FALSE(gem->gemSameLab()->isVisible());
  gem->showGemSameLab(true);
  EXPECT_TRUE(gem->gemSameLab()->isVisible());
  gem->setHaveNum(7);
  EXPECT_EQ(gem->top()->labNum()->getString(), "7");
}

TEST_F(Card, EveryEquipmentKindsNameFitsTheHeaderInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // Per kind (accessory, weapon, armour) the item of the highest use level:
  // its three-digit level pushes the kind's name farthest right.
  std::map<int, std::pair<int, int>> widest;  // kind -> (use level, id)
  for (const props::EquipRow& row : props::equipprop().rows()) {
    auto goods = Bag::newObj(row.ID);
    const int lvl = goods ? goods->getUseLvl() : 0;
    auto& best = widest[row.SubKind];
    // A kind met for the first time starts as {0, 0}, so an id of 0 means nothing is chosen yet
    // and even an item of level 0 is taken. After that only a strictly higher level replaces it,
    // and ties keep the earlier row.
    if (best.second == 0 || lvl > best.first) best = {lvl, row.ID};
  }
  // Fails if the table gains or loses a kind, so that a new one cannot go unmeasured or an old one
  // vanish unnoticed.
  ASSERT_EQ(widest.size(), 3u);
  for (const char* language : {"en", "cn"}) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped(c);
    for (const auto& [kind, best] : widest) {
      SCOPED_TRACE(std::to_string(best.second) + " " + language);
      // The header is built on its own, without a card around it, so its texts are measured
      // against its own box.
      auto top = infoLayoutTop::create(best.second);
      scene->addChild(top);
      ASSERT_NE(top->labType(), nullptr);
      ASSERT_NE(top->labLvl(), nullptr);
      EXPECT_FALSE(top->labType()->getString().empty());
      // Every line of the header, the kind's name among them, inside the
      // header and clear of the others.
      std::vector<const engine::ui::Text*> texts;
      for (const auto& k : top->getChildren())
        if (auto* t = dynamic_cast<const engine::ui::Text*>(k.get()); t && !t->getString().empty()) texts.push_back(t);
      const engine::Rect box = orv::test::worldBox(*top);
      for (size_t i = 0; i < texts.size(); ++i) {
        const engine::Rect a = orv::test::seenBox(*texts[i]);
        EXPECT_GE(a.minX(), box.minX()) << texts[i]->getString();
        EXPECT_LE(a.maxX(), box.maxX()) << texts[i]->getString();
        for (size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(orv::test::drawnOver(a, orv::test::seenBox(*texts[j])))
              << "\"" << texts[i]->getString() << "\" over \"" << texts[j]->getString() << "\"";
      }
      // Drawn at its full size: the name has the room, it is not squeezed in.
      EXPECT_EQ(top->labType()->getDrawnFontSize(), top->labType()->getFontSize()) << top->labType()->getString();
      top->removeFromParent();
    }
  }
}

}  // namespace
}  // namespace orv::app::equip_info_card_test
