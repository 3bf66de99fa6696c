// Material sheets: the grid's order and places, the empty texts, the title
// runs, the buttons and the rules and preview popups.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/OneKeyReplaceRuleInfo.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/common/ruleInfo.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app {
namespace {

// Creates plain and replacement material sheets and checks their layout, texts and buttons, and
// how they give way to a popup. A sheet object owns the behaviour while its root node is what the
// scene shows, so the two can have different lifetimes. Popups go onto a separate screen layer;
// opening one hides the sheet's root and its parent, and closing it brings both back. Tests that
// tap buttons therefore put the sheet on a holder first.
class MaterialSheetTest : public test::Kit3Fixture {
 protected:
  MaterialSheetTest() {
    screenLayer = engine::Node::create();
    // Order 5 puts the popup layer above the sheets' holders, which are added without an order.
    scene->addChild(screenLayer, 5);
  }
  std::optional<ScreenRef> screen() { return ScreenRef{screenLayer.get(), screenLayer}; }
  static MaterialTexts texts() {
    MaterialTexts t;
    t.title_1 = std::string("卸下装备");
    t.title_2 = "返还材料";
    t.title_3 = "返还金币";
    return t;
  }
  // The sheet on a holder of its own, as the screens lay it.
  engine::NodePtr hold(EquipMaterialMsg& sheet) {
    auto holder = engine::Node::create();
    holder->addChild(sheet.root());
    scene->addChild(holder);
    return holder;
  }
  engine::ui::Widget& widget(EquipMaterialMsg& sheet, const char* name) {
    auto* w = engine::ui::seekWidgetByName(sheet.root().get(), name);
    EXPECT_NE(w, nullptr) << name;
    return *w;
  }
  engine::NodePtr screenLayer;
};

TEST_F(MaterialSheetTest, GemsGoLastFivePerRow) {
  // The map sorts by id, which would put 10005 and 10011 ahead of 24002 and 28001. The grid must
  // move those two gems to the end while keeping id order within each group.
  const std::map<int64_t, int64_t> materials{{10011, 2}, {24002, 5}, {1, 1}, {10005, 3}, {28001, 4}, {3, 7}};
  auto sheet = EquipMaterialMsg::create(texts(), materials, {}, nullptr, std::nullopt);
  EXPECT_EQ(sheet->getWidth(), 480);
  EXPECT_EQ(sheet->getHeight(), 420);
  const auto& g = sheet->grid();
  EXPECT_EQ(g.order, (std::vector<int64_t>{1, 3, 24002, 28001, 10005, 10011}));
  // Five columns of 78, an icon of 60 plus a gap of 18, and one more gap: 5 * 78 + 18 = 408.
  EXPECT_EQ(g.width, 408);
  const auto& icons = g.node->getChildren();
  ASSERT_EQ(icons.size(), 6u);
  const float ih = icons[0]->getContentSize().height * icons[0]->getScale();
  for (size_t k = 0; k < icons.size(); ++k) {
    // Column and row from the running index: k = 4 is column 4 of row 0, at x = 4 * 78 + 18 = 330,
    // and k = 5 starts row 1, back at x = 18.
    const float c = static_cast<float>(k % 5), r = static_cast<float>(k / 5);
    EXPECT_NEAR(icons[k]->getPosition().x, c * 78 + 18, 1e-3) << k;
    // Places run downwards from zero, so y is negative. Row 0 lies at minus one icon height and
    // row 1 at minus two heights and one gap of 18.
    EXPECT_NEAR(icons[k]->getPosition().y, -r * 18 - (r + 1) * ih, 1e-3) << k;
    EXPECT_NEAR(icons[k]->getContentSize().width * icons[k]->getScale(), 60, 1e-3);
  }
  auto* fifth = dynamic_cast<EncImg*>(icons[4].get());
  ASSERT_NE(fifth, nullptr);  // the first gem closes row 1
  // The height is negative as well: two rows of icons, the gap between them and a closing gap of
  // 18.
  EXPECT_NEAR(g.height, -18 - 2 * ih - 18, 1e-3);
  EXPECT_EQ(sheet->emptyLabel(), nullptr);
  sheet->setCostValue(1500);
  EXPECT_EQ(sheet->getCostValue(), 1500);
  EXPECT_EQ(sheet->costCoinLab()->getString(), "1500");
}

TEST_F(MaterialSheetTest, EmptyTextsAndTitleRuns) {
  useLanguage("cn");
  struct Case {
    bool replace;
    std::optional<std::string> title4;
    std::string shown;
  };
  // The plain sheet shows title_4 exactly as given, spaces included, and falls back to its own
  // text when there is none. The replacement sheet ignores title_4 and uses one fixed text.
  const Case cases[] = {
      {false, std::nullopt, "无消耗"},
      {false, " 无消耗 ", " 无消耗 "},
      {true, " 无消耗 ", "无需返还"},
      {true, std::nullopt, "无需返还"},
  };
  for (const Case& c : cases) {
    MaterialTexts t = texts();
    t.title_4 = c.title4;
    auto sheet = c.replace ? EquipMaterialMsgReplace::create(t, {}, {}, nullptr, std::nullopt, nullptr)
                           : EquipMaterialMsg::create(t, {}, {}, nullptr, std::nullopt);
    ASSERT_NE(sheet->emptyLabel(), nullptr);
    EXPECT_EQ(sheet->emptyLabel()->getString(), c.shown);
    EXPECT_EQ(sheet->emptyLabel()->getPosition(), engine::Vec2(sheet->lv()->getContentSize().width / 2, -50));
    EXPECT_EQ(sheet->grid().width, 0);
    EXPECT_EQ(sheet->grid().height, 0);
  }
  MaterialTexts runs = texts();
  runs.title_1 = std::vector<MaterialTexts::Run>{{"第一段", "red"}, {"第二段", ""}, {"第三段", ""}};
  // With a title made of several runs, the title node itself carries only the first run's words.
  EXPECT_EQ(EquipMaterialMsg::create(runs, {}, {}, nullptr, std::nullopt)->title()->getString(), "第一段");
}

TEST_F(MaterialSheetTest, ButtonsAndTheRulesPopup) {
  int cancels = 0, confirms = 0, closes = 0;
  // Buttons are matched by place: the first entry is cancel, the second confirm.
  std::vector<MaterialButton> buttons{{[&] { ++cancels; }}, {[&] { ++confirms; }}};
  auto sheet = EquipMaterialMsg::create(texts(), {{1, 1}}, buttons, [&] { ++closes; }, screen());
  auto holder = hold(*sheet);
  tapNode(widget(*sheet, "Button_pbi_cancel"));
  tapNode(widget(*sheet, "Button_pbi_confirm"));
  tapNode(widget(*sheet, "Button_pbi_close"));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(closes, 1);

  ASSERT_TRUE(sheet->Button_pbi_info()->isVisible());
  tapNode(*sheet->Button_pbi_info());
  EXPECT_FALSE(sheet->root()->isVisible());
  EXPECT_FALSE(holder->isVisible());
  // Exactly one popup must be on the layer, because the next line takes the first child as the
  // rules.
  ASSERT_EQ(screenLayer->getChildren().size(), 1u);
  auto* rules = dynamic_cast<ruleInfo*>(screenLayer->getChildren()[0].get());
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->type(), 5);
  rules->close();
  // The sheet is back as soon as close is called, while the popup is still shrinking; only after
  // the step below is the layer empty.
  EXPECT_TRUE(sheet->root()->isVisible());
  EXPECT_TRUE(holder->isVisible());
  stepFor(0.3);  // the rules shrink away
  EXPECT_TRUE(screenLayer->getChildren().empty());

  // Without functions the buttons do nothing; without a screen there is no rules button.
  auto bare = EquipMaterialMsg::create(texts(), {}, {}, nullptr, std::nullopt);
  hold(*bare);
  // These taps have no result to compare; they pass if the missing functions are tolerated.
  tapNode(widget(*bare, "Button_pbi_cancel"));
  tapNode(widget(*bare, "Button_pbi_close"));
  EXPECT_FALSE(bare->Button_pbi_info()->isVisible());

  // The screen drops the sheet while its root stays up: its buttons reach nobody.
  auto root = sheet->root();
  sheet.reset();
  tapNode(*engine::ui::seekWidgetByName(root.get(), "Button_pbi_confirm"));
  EXPECT_EQ(confirms, 1);
}

TEST_F(MaterialSheetTest, TheReplacementSheetPreviews) {
  MaterialTexts t = texts();
  HeroOneKeyDress::PositionPlan one, four;
  one.pos = 1;
  four.pos = 4;
  t.dressEquipData = {{1, one}, {4, four}};
  auto sheet = EquipMaterialMsgReplace::create(t, {{10011, 1}}, {}, nullptr, screen(), nullptr);
  auto holder = hold(*sheet);
  auto* b = sheet->Button_pbi_info();
  ASSERT_NE(b, nullptr);
  // The info button is widened by 70 to hold the caption and moved right by 35, half of that. The
  // caption's x of 60 is the middle of the resulting 120.
  EXPECT_EQ(b->getContentSize().width, 50 + 70);
  EXPECT_EQ(b->getPosition().x, 420 + 35);
  ASSERT_NE(sheet->previewLabel(), nullptr);
  EXPECT_EQ(sheet->previewLabel()->getString(), getLangTxt("预览"));
  EXPECT_EQ(sheet->previewLabel()->getLocalZOrder(), 20);
  // The caption is the button's own title, in the middle of its wider face.
  EXPECT_EQ(sheet->previewLabel()->getParent(), b);
  EXPECT_EQ(sheet->previewLabel()->getPosition(), (engine::Vec2{60, b->getContentSize().height / 2}));
  EXPECT_FALSE(sheet->Image_pbi_info()->isVisible());
  tapNode(*b);
  ASSERT_EQ(screenLayer->getChildren().size(), 1u);
  auto* preview = dynamic_cast<OneKeyReplaceRuleInfo*>(screenLayer->getChildren()[0].get());
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->plan().size(), 2u);
  // The plan is ordered by position, so with a size of 2 the first and last keys account for both
  // entries handed over in dressEquipData.
  EXPECT_EQ(preview->plan().begin()->first, 1);
  EXPECT_EQ(preview->plan().rbegin()->first, 4);
  EXPECT_FALSE(holder->isVisible());
  preview->close();
  EXPECT_TRUE(holder->isVisible());
  EXPECT_TRUE(sheet->root()->isVisible());
}

}  // namespace
}  // namespace orv::app
