// The rules popup over the shipped rules texts: sections and numbering by
// type, the wrap of each language, the close, two popups over each other,
// and the texts built once until a content reload.
#include <gtest/gtest.h>

#include "app/common/ContentReload.h"
#include "app/common/LangM.h"
#include "app/common/ruleProp.h"
#include "app/props/core/TableSet.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "engine/ui/Scale9.h"

namespace orv::app {
namespace {

using Kind = ruleInfo::Row::Kind;

// The rules texts are kept between uses, so a test that switched the language or reloaded the
// content could leave its texts to the next one. Dropping them on both sides of every test
// prevents that.
class RulesPopup : public test::Kit3Fixture {
 protected:
  RulesPopup() { dropRuleProp(); }
  ~RulesPopup() override {
    props::resetTableSets();  // a content reload put a set of its own in force
    dropRuleProp();
  }
  // Returns a shared pointer, so a test can still question the popup after it has closed and left
  // the scene.
  std::shared_ptr<ruleInfo> open(int type, std::function<void()> closeEvent = nullptr) {
    auto popup = ruleInfo::create({std::nullopt, type, std::move(closeEvent)});
    scene->addChild(popup, 10);
    return popup;
  }
  // The rows of a kind, in order.
  static std::vector<std::string> texts(const ruleInfo& p, Kind kind) {
    std::vector<std::string> out;
    for (const auto& r : p.rows())
      if (r.kind == kind) out.push_back(r.text);
    return out;
  }
  static std::vector<Kind> kinds(const ruleInfo& p) {
    std::vector<Kind> out;
    for (const auto& r : p.rows()) out.push_back(r.kind);
    return out;
  }
};

// A plate stretched to any size keeps its picture's rim: the right and bottom
// borders are as wide as the left and top ones, not stretched over the middle.
TEST_F(RulesPopup, APlateKeepsItsPicturesBordersAtEverySize) {
  struct Case {
    const char* file;
    engine::Size size;
    float insetX, insetY;
  };
  // The insets are measured on the picture, not on the drawn size. That is why 30 by 30 is among
  // the cases: it is smaller than the two borders of 25 together.
  const Case cases[] = {{ruleInfo::kPlate, {ruleInfo::kPlateWidth, ruleInfo::kPlateHeight}, 25, 25},
                        {ruleInfo::kPlate, {30, 30}, 25, 25},
                        {ruleInfo::kTitlePlate, {420, 45}, 15, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.size.width));
    auto plate = ruleInfo::slice(c.file, c.size, c.insetX, c.insetY);
    const engine::Size pic = plate->getTexture().size;
    // The picture must be wider than both borders, or no middle would be left to stretch.
    ASSERT_GT(pic.width, 2 * c.insetX);
    // This is the stretched middle part in picture coordinates; what remains on each side of it is
    // the border, which must equal the inset.
    const engine::Rect centre = engine::ui::effectiveCapInsets(plate->getCapInsets(), pic);
    EXPECT_FLOAT_EQ(centre.minX(), c.insetX);
    EXPECT_FLOAT_EQ(pic.width - centre.maxX(), c.insetX);
    EXPECT_FLOAT_EQ(centre.minY(), c.insetY);
    EXPECT_FLOAT_EQ(pic.height - centre.maxY(), c.insetY);
  }
}

TEST_F(RulesPopup, EachTypeShowsItsSectionsNumberedFromOneWithAGapBetween) {
  const auto& book = ruleProp();
  {
    SCOPED_TRACE("type 5: an empty title, then five lines");
    auto p = open(5);
    // One title and five lines. The empty title still makes a row of its own, 30 high.
    ASSERT_EQ(p->rows().size(), 6u);
    EXPECT_EQ(p->rows()[0].kind, Kind::Title);
    EXPECT_EQ(p->rows()[0].text, "");
    EXPECT_EQ(p->rows()[0].height, 30);
    // The stored lines carry no numbers. The popup puts them in front as it builds the rows, which
    // is why the comparison adds them here.
    const auto lines = texts(*p, Kind::Text);
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], std::to_string(i + 1) + "." + book.at("undress")[0].textVector[i]);
  }
  {
    SCOPED_TRACE("type 2: two sections, numbering again from 1");
    auto p = open(2);
    // This makes 14 rows: title at 0, lines at 1 to 4, the gap at 5, title at 6, lines at 7 to 13.
    // The fixed indices below rest on that.
    std::vector<Kind> expected = {Kind::Title};
    expected.insert(expected.end(), 4, Kind::Text);
    expected.push_back(Kind::Gap);
    expected.push_back(Kind::Title);
    expected.insert(expected.end(), 7, Kind::Text);
    EXPECT_EQ(kinds(*p), expected);
    EXPECT_EQ(texts(*p, Kind::Title),
              (std::vector<std::string>{getLangTxt("神秘商人") + ": ", getLangTxt("神秘商店看守规则") + ": "}));
    EXPECT_EQ(p->rows()[5].height, 20);
    // Finding the number at position 0 means that the text starts with it. Row 4 ends the first
    // section with "4.", and row 7 starts the second again with "1.".
    EXPECT_EQ(p->rows()[4].text.rfind("4.", 0), 0u);
    EXPECT_EQ(p->rows()[7].text.rfind("1.", 0), 0u);
    EXPECT_EQ(p->rows()[13].text.rfind("7.", 0), 0u);
  }
  {
    SCOPED_TRACE("type 11: fourteen lines in one section, more than the list shows");
    auto p = open(11);
    EXPECT_EQ(texts(*p, Kind::Text).size(), 14u);
    EXPECT_EQ(texts(*p, Kind::Gap).size(), 0u);
    // The list is laid out first, so that the inner height read next takes in all its rows.
    p->lst().refreshView();
    EXPECT_GT(p->lst().getInnerContainerSize().height, ruleInfo::kListHeight);
  }
  // A type without rules still opens as an empty popup, and its close button must show so that the
  // player can leave it.
  for (int type : {0, 22, -3}) {
    SCOPED_TRACE(type);
    auto p = open(type);
    EXPECT_TRUE(p->rows().empty());
    EXPECT_TRUE(p->lst().getItems().empty());
    EXPECT_TRUE(p->closeBtn().isVisible());
  }
}

TEST_F(RulesPopup, EnglishLinesBreakBetweenWordsAndChineseAnywhereWithin540) {
  // No language has been chosen yet, so the popup opens in English.
  auto en = open(11);
  bool wrapped = false;
  for (size_t i = 0; i < en->rows().size(); ++i) {
    if (en->rows()[i].kind != Kind::Text) continue;
    // Rows and list items match by index, and a row's label is the first child of its item.
    // English uses specialLabel here, and Chinese uses CustomLabel below.
    auto* label = dynamic_cast<specialLabel*>(en->lst().getItems()[i]->getChildren()[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->getWidth(), ruleInfo::kWrapWidth) << en->rows()[i].text;
    const std::string shown = label->getString();
    if (shown.find('\n') != std::string::npos) wrapped = true;
    EXPECT_EQ(en->rows()[i].height, label->getHeight() + 5);
  }
  // At least one line must have wrapped, or the width check above would say nothing about
  // breaking.
  EXPECT_TRUE(wrapped);

  useLanguage("cn");
  // The texts already built are in English and outlive a change of language, so they have to be
  // dropped to be built in Chinese.
  dropRuleProp();
  auto cn = open(11);
  for (size_t i = 0; i < cn->rows().size(); ++i) {
    if (cn->rows()[i].kind != Kind::Text) continue;
    auto* label = dynamic_cast<CustomLabel*>(cn->lst().getItems()[i]->getChildren()[0].get());
    ASSERT_NE(label, nullptr);
    // The fixed width is the limit at which lines break; the width really taken may be smaller.
    EXPECT_EQ(label->getFixWidth(), ruleInfo::kWrapWidth);
    EXPECT_LE(label->getWidth(), ruleInfo::kWrapWidth);
  }
  EXPECT_EQ(texts(*cn, Kind::Title), std::vector<std::string>{"地下矿穴规则："});
}

TEST_F(RulesPopup, CloseCallsTheEventAtOnceAndThePopupGoesAfterItsShrink) {
  int closed = 0;
  auto p = open(1, [&] { ++closed; });
  // Lets the opening animation finish before the tap.
  stepFor(0.4);
  tapNode(p->closeBtn());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(p->getParent());  // still shrinking
  // The backdrop clears as soon as the close begins, not when the popup is gone.
  EXPECT_EQ(p->getBackGroundColorOpacity(), 0);
  // The popup is still in the scene while it shrinks, so a second tap can reach the button; it
  // must not call the event again.
  tapNode(p->closeBtn());  // no second close
  stepFor(0.3);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(p->getParent());
}

TEST_F(RulesPopup, OnlyTheUpperOfTwoPopupsDarkensTheScreen) {
  auto lower = open(3);
  stepFor(0.4);
  auto upper = open(7);
  stepFor(0.4);
  // The lower popup gives up its backdrop while another stands over it, as two of them would
  // darken the screen twice.
  EXPECT_EQ(lower->getBackGroundColorOpacity(), 0);
  EXPECT_EQ(upper->getBackGroundColorOpacity(), CenterLayout::kBackdropOpacity);
  upper->close();
  stepFor(0.3);
  EXPECT_FALSE(upper->getParent());
  // Once the upper popup has gone, the lower one takes its backdrop back.
  EXPECT_EQ(lower->getBackGroundColorOpacity(), CenterLayout::kBackdropOpacity);
}

TEST_F(RulesPopup, TheTextsAreBuiltOnceAndAgainOnlyAfterAContentReload) {
  // Compared with a starting count, because other tests in the same process may have built the
  // texts before.
  const int before = rulePropBuilds();
  auto first = open(14);
  auto second = open(14);
  // Two popups cost one build: the first finds the texts dropped by the fixture, and the second
  // reuses them.
  EXPECT_EQ(rulePropBuilds(), before + 1);
  const std::string englishTitle = texts(*first, Kind::Title)[0];
  EXPECT_EQ(englishTitle, getLangTxt("英雄翻牌规则") + ": ");
  // A language switched after the first use does not change them.
  useLanguage("cn");
  EXPECT_EQ(texts(*open(14), Kind::Title)[0], englishTitle);
  // A content reload drops them; the next use looks them up afresh.
  reloadContent(nullptr);
  // The reload only prepares the new content; this call puts it in force, and the texts are
  // dropped with it.
  ASSERT_TRUE(applyStagedContent());
  EXPECT_EQ(texts(*open(14), Kind::Title)[0], "英雄翻牌规则：");
  // One build came before the reload and one after it. The popup opened right after the language
  // switch added none.
  EXPECT_EQ(rulePropBuilds(), before + 2);
}

TEST_F(RulesPopup, EveryRuleShowsInBothLanguages) {
  // Compared with an empty list instead of being asked whether it is empty, so a failure prints
  // which texts are missing.
  EXPECT_EQ(emptyRuleTexts(LangM()), std::vector<std::string>{});
}

}  // namespace
}  // namespace orv::app
