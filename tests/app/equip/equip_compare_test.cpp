// The comparison popup over real items: each side's lines, the requirement
// line by level and damage type, the gem holes, the cost and returned-gem
// lists, the arrow, the placement beside the pressed icon, a layout with
// gaps, and a popup that never outlives the press it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Equip.h"
#include "app/props/attrkindprop.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/core/Director.h"
#include "engine/ui/Layout.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app::equip_compare_test {
namespace {

using json = nlohmann::json;

// Hands the comparison popup real equipment objects and reads back the texts, colours, visibility
// and positions its widgets end up with. The first argument of setData fills the worn side and the
// second the side for the pressed item; the cost lists, the arrow and the pointer are set by
// separate calls. setData starts a new press and empties the side panel, so a cost has to be given
// after it. One popup serves all the cases of a test, which means a later case also shows that
// nothing is left over from an earlier one. followPress ties the popup to the pressed node and
// takes a callback for when that press ends.
class Compare : public roster_test::RosterFixture {
 protected:
  Compare() {
    popup = EquipCompare::create(std::nullopt);
    scene->addChild(popup, EquipComparePopup::kZOrder);
  }
  // Hero 1 (physical) at `lvl` wearing `worn`.
  Hero& hero(int lvl, json worn = json::array()) {
    json block = roster_test::heroBlock(1, 10, 1, lvl);
    block["EquipIf"] = std::move(worn);
    return own(block);
  }
  // Always sends four gem entries, whatever number of holes the item has; 0 is an empty hole.
  static json worn(int id, int pos, int lvl, json gems = json::array({0, 0, 0, 0})) {
    return json{{"ID", id}, {"Pos", pos}, {"Lvl", lvl}, {"InlayGem", std::move(gems)}};
  }
  // Gives one string per row, joining the labels that exist and hold text with single spaces:
  // "Attack", "+350" and an empty third label give "Attack +350". A row without text still adds an
  // empty string, so a stray row shows up as a difference. A null list reads as no rows.
  static std::vector<std::string> rowTexts(engine::ui::ListView* list) {
    std::vector<std::string> out;
    if (!list) return out;
    for (const auto& item : list->getItems()) {
      std::string line;
      for (const char* name : {"labName", "labBaseAttr", "labAddAttr"})
        if (auto* t = item->seekByNameAs<engine::ui::Text>(name); t && !t->getString().empty())
          line += (line.empty() ? "" : " ") + t->getString();
      out.push_back(line);
    }
    return out;
  }
  // Drops the alpha so that the result compares with the three-part colour constants.
  static engine::Color3B colour(const engine::ui::Text* t) {
    const auto c = t->getTextColor();
    return {c.r, c.g, c.b};
  }
  std::shared_ptr<EquipCompare> popup;
};

// Two checks decide the line: the item's level against the level passed in, and its damage type
// against the hero's. When both fail the line has its own short wording: item 27 at level 10 reads
// level "20 / " and then the damage type, instead of the two single texts one after the other.
TEST_F(Compare, TheRequirementLineByLevelAndDamageType) {
  const std::string spell = heroEquipProp::equipCareerConfig(2)->name_cn;
  struct Case {
    const char* what;
    int64_t item;
    int heroLvl;
    bool withHero, showRequire;
    std::string text;
    // No case sets this, so red is expected even where the text is empty.
    engine::Color3B colour = EquipCompareItem::kRed;
  };
  // Items 3 and 27 ask for level 20. Level 10 is too low and exactly 20 is enough, so the check is
  // "at least", not "above".
  const std::vector<Case> cases = {
      {"fits", 1, 30, true, true, ""},
      {"above the hero's level", 3, 10, true, true, getLangTxt("需求英雄等级") + "20" + getLangTxt("级")},
      {"at the hero's level", 3, 20, true, true, ""},
      {"another damage type", 25, 30, true, true, spell + getLangTxt("型") + getLangTxt("英雄专属")},
      {"another damage type above the level", 27, 10, true, true,
       getLangTxt("等级") + "20 / " + spell + getLangTxt("专属")},
      {"no hero: the damage type cannot fit", 25, 30, false, true, spell + getLangTxt("型") + getLangTxt("英雄专属")},
      {"no damage type of its own", 1025, 30, false, true, ""},
      {"the line off", 27, 10, true, false, ""},
  };
  // The hero itself stays at level 30 while the cases pass their own level. The level 10 cases
  // therefore only hold if the line is worked out from the argument and not from the hero.
  Hero& h = hero(30, json::array({worn(1, 3, 0)}));
  for (const Case& c : cases) {
    Equip candidate(c.item);
    popup->setData(h.getEquipByDressPos(3), &candidate, c.heroLvl, c.withHero ? &h : nullptr, nullptr, c.showRequire);
    auto* line = popup->selItem()->requireLab();
    ASSERT_NE(line, nullptr);
    // A met requirement leaves the line visible but blank; it is not hidden.
    EXPECT_TRUE(line->isVisible()) << c.what;
    EXPECT_EQ(line->getString(), c.text) << c.what;
    EXPECT_EQ(colour(line), c.colour) << c.what;
    // The worn side says so, in yellow, only when the line is on.
    auto* cur = popup->curUseItem()->requireLab();
    EXPECT_EQ(cur->getString(), c.showRequire ? getLangTxt("已装备") : "") << c.what;
    if (c.showRequire) {
      EXPECT_EQ(colour(cur), EquipCompareItem::kYellow);
    }
  }
}

// Puts a strengthened item with a gem on the left and a plain table item on the right, so that
// each bonus text is seen both filled and empty.
TEST_F(Compare, AWornItemAgainstAnUnwornOne) {
  // Item 4 (three holes) at level 5 with one gem in its second hole.
  Hero& h = hero(30, json::array({worn(4, 3, 5, {0, 10002, 0, 0})}));
  const HeroEquip* w = h.getEquipByDressPos(3);
  ASSERT_NE(w, nullptr);
  Equip candidate(3);
  popup->setData(w, &candidate, 30, &h, nullptr, true);
  ASSERT_TRUE(popup->isVisible());
  EquipCompareItem& left = *popup->curUseItem();
  EquipCompareItem& right = *popup->selItem();

  EXPECT_EQ(left.nameLab()->getString(), w->getName());
  EXPECT_EQ(colour(left.nameLab()), heroEquipProp::nameColor(3));
  EXPECT_EQ(left.levelLab()->getString(), " +5");
  EXPECT_EQ(right.levelLab()->getString(), "");
  EXPECT_EQ(left.gemCaption()->getString(), "Gems: ");
  // Filled holes are listed before empty ones: the gem sits in the second entry of the record, yet
  // its picture comes first and two grooves follow. The record's fourth entry adds nothing, since
  // the item has three holes.
  EXPECT_EQ(left.shownHoles(), (std::vector<std::string>{"res/common/texture/decorate/gem1.png",
                                                          EquipCompareItem::kGroove, EquipCompareItem::kGroove}));
  const float holeW = left.gemRow()->seekByName("hole1")->getContentSize().width;
  // The backing is sized by the number of holes, three hole widths plus a fixed 40, so it has to
  // change with the item.
  EXPECT_FLOAT_EQ(left.gemRowBg()->getContentSize().width, 3 * holeW + 40);
  EXPECT_EQ(left.powerLab()->getString(), getLangTxt("基础战力") + ": " + std::to_string(w->getBasePower()));
  // Makes sure that the level and the gem really add power. Otherwise the difference checked next
  // would not be a positive bonus.
  ASSERT_GT(w->getPower(), w->getBasePower());
  EXPECT_EQ(left.powerAddLab()->getString(), " +" + std::to_string(w->getPower() - w->getBasePower()));
  EXPECT_EQ(right.powerAddLab()->getString(), "");
  EXPECT_EQ(right.useLvlLab()->getString(), getLangTxt("等级") + ": 20");
  EXPECT_EQ(right.kindLab()->getString(), *heroEquipProp::equipType(2));
  EXPECT_TRUE(right.careerLab()->isVisible());

  // Worn: base values with the strengthening bonus rounded up, then the gem.
  std::vector<std::string> expected;
  // The base value is printed as it is and only the bonus is rounded up, so a base of 350 with a
  // bonus of 17.5 would read "+350 +18". A bonus of zero leaves the second number out.
  for (const auto& [id, e] : w->getAllStrenAttrVal())
    expected.push_back(e.name + " +" + EquipCompareItem::plainNumber(e.orinValue) +
                       (e.val > 0 ? " +" + EquipCompareItem::plainNumber(std::ceil(e.val)) : ""));
  // The gem's 40 gets a row of its own at the end; it is not added into a strengthening row.
  expected.push_back(props::attrkindprop().getProp(12)->Desc.pick() + " +40");
  EXPECT_EQ(rowTexts(left.attrList()), expected);
  // Unworn: the table row's values alone, ascending attribute id; no gems.
  const auto name = [](int id) { return props::attrkindprop().getProp(id)->Desc.pick(); };
  EXPECT_EQ(rowTexts(right.attrList()), (std::vector<std::string>{name(11) + " +350", name(12) + " +21", name(14) + " +6"}));
  // Growth: the next level's gains as they are, fractions kept.
  std::vector<std::string> growth;
  // Attributes that gain nothing at the next level get no row.
  for (const auto& [id, v] : candidate.getNextStrenAttrVal())
    if (v != 0) growth.push_back(name(id) + " " + EquipCompareItem::plainNumber(v));
  // Without this an empty growth list would match an empty widget list and the next check would
  // prove nothing.
  EXPECT_FALSE(growth.empty());
  EXPECT_EQ(rowTexts(right.strenList()), growth);
}

// A null worn item swaps the whole left side for a notice, by showing one parent panel and hiding
// another. The checks therefore look at the parents of the labels, not at the labels themselves.
TEST_F(Compare, AnEmptySlotAndAnItemWithoutHoles) {
  Hero& h = hero(30);
  Equip candidate(1);  // goods colour 0: no holes
  popup->setData(nullptr, &candidate, 30, &h, nullptr, true);
  EquipCompareItem& left = *popup->curUseItem();
  EXPECT_TRUE(left.noEquipLab()->getParent()->isVisible());
  EXPECT_EQ(left.noEquipLab()->getString(), getLangTxt("暂无穿戴此类装备"));
  EXPECT_FALSE(left.nameLab()->getParent()->isVisible());
  EXPECT_FALSE(popup->selItem()->gemRow()->isVisible());
  EXPECT_TRUE(popup->selItem()->shownHoles().empty());
  EXPECT_FALSE(popup->selItem()->noEquipLab()->getParent()->isVisible());
  // The next press with an item brings the side's parts back.
  popup->setData(&candidate, &candidate, 30, &h, nullptr, true);
  EXPECT_FALSE(left.noEquipLab()->getParent()->isVisible());
  EXPECT_TRUE(left.nameLab()->getParent()->isVisible());
}

TEST_F(Compare, TheCostAndReturnedGemListsInRowsOfThree) {
  struct Case {
    const char* what;
    std::optional<EquipCompareCost> cost;
    std::map<int64_t, int64_t> gems;
    bool costShown, gemsShown;
    // How many gem icons share the top row: 3 of the four gems, with the fourth wrapping to a
    // second row.
    size_t gemsFirstRow;
  };
  const std::map<int64_t, int64_t> four = {{10001, 1}, {10002, 2}, {10003, 1}, {10011, 3}};
  // A cost with no coin and no goods counts as no cost at all, so its title "t" is never shown.
  // Coin alone is enough to show the list, as the 200 coins without goods do.
  const std::vector<Case> cases = {
      {"four gems alone", std::nullopt, four, false, true, 3},
      {"an empty cost and four gems", EquipCompareCost{"t", 0, {}}, four, false, true, 3},
      {"a cost and one gem", EquipCompareCost{getLangTxt("合成花费"), 1500, {{26001, 4}}}, {{10001, 1}}, true, true, 1},
      {"a cost alone", EquipCompareCost{getLangTxt("强化花费"), 200, {}}, {}, true, false, 0},
      {"nothing", std::nullopt, {}, false, false, 0},
  };
  Equip item(1);
  for (const Case& c : cases) {
    // Has to come before the cost is set, because a new press clears both lists.
    popup->setData(&item, &item, 30, nullptr, nullptr, false);
    popup->setEquipCompareCost(c.cost, c.gems);
    // The side panel is shared by the two lists and stays up while either of them has something to
    // show.
    EXPECT_EQ(popup->sidePanel()->isVisible(), c.costShown || c.gemsShown) << c.what;
    EXPECT_EQ(popup->costList()->isVisible(), c.costShown) << c.what;
    EXPECT_EQ(popup->gemList()->isVisible(), c.gemsShown) << c.what;
    if (c.costShown) {
      EXPECT_EQ(popup->costTitle()->getString(), c.cost->title) << c.what;
      EXPECT_EQ(popup->costCoin()->getString(), std::to_string(c.cost->coin)) << c.what;
      EXPECT_EQ(popup->costIcons().size(), c.cost->goods.size()) << c.what;
    }
    if (!c.gemsShown) continue;
    EXPECT_EQ(popup->gemTitle()->getString(), getLangTxt("替换返还宝石"));
    // Without a cost list the gem list takes its place.
    EXPECT_FLOAT_EQ(popup->gemList()->getPositionY(), c.costShown ? 0 : popup->costList()->getPositionY()) << c.what;
    const auto& icons = popup->gemIcons();
    // Stops here on a mismatch, since the lines below index into the icons.
    ASSERT_EQ(icons.size(), c.gems.size()) << c.what;
    const float top = icons[0]->getPositionY();
    size_t firstRow = 0;
    // Counts the icons at exactly the height of the first one; each comparison adds 0 or 1.
    for (const auto& icon : icons) firstRow += icon->getPositionY() == top;
    EXPECT_EQ(firstRow, c.gemsFirstRow) << c.what;
    EXPECT_FLOAT_EQ(icons[0]->getPositionX(), EquipCompare::kIconFirstX);
    if (icons.size() > 1) {
      // The content size does not include the icon's scale, so the width is scaled by hand to find
      // where the first icon ends. The next one starts one gap further on.
      const float right = icons[0]->getPositionX() + icons[0]->getContentSize().width * EquipCompare::kIconScale;
      EXPECT_FLOAT_EQ(icons[1]->getPositionX(), right + EquipCompare::kIconGap);
    }
    if (icons.size() == 4) {
      // The fourth icon goes back to the first column, one scaled icon height and one gap below
      // the top row.
      EXPECT_FLOAT_EQ(icons[3]->getPositionX(), EquipCompare::kIconFirstX);
      EXPECT_FLOAT_EQ(icons[3]->getPositionY(),
                      top - icons[0]->getContentSize().height * EquipCompare::kIconScale - EquipCompare::kIconGap);
    }
  }
  // The next press empties the side panel.
  popup->setData(&item, &item, 30, nullptr, nullptr, false);
  EXPECT_FALSE(popup->sidePanel()->isVisible());
  EXPECT_TRUE(popup->gemIcons().empty());
}

// An empty or unknown state hides the arrow. These two come last on purpose of the order in the
// list: the arrow is already showing from "stren", so the check covers hiding it again.
TEST_F(Compare, TheArrowByKindOfChange) {
  for (const auto& [state, file] : std::vector<std::pair<std::string, std::string>>{
           {"com", "res/common/texture/up_yellow.png"},
           {"replace_up", "res/common/texture/up_green.png"},
           {"replace_down", "res/common/texture/up_red.png"},
           {"stren", "res/common/texture/up_blue.png"},
           {"", ""},
           {"other", ""}}) {
    popup->setEquipCompareState(state);
    EXPECT_EQ(popup->arrow()->isVisible(), !file.empty()) << state;
    if (!file.empty()) {
      EXPECT_EQ(popup->arrow()->getTexture().name, file) << state;
    }
  }
}

// The main panel goes to one side of the pressed icon and the side panel to the other, and the two
// swap sides when the icon is far to the right.
TEST_F(Compare, ThePopupBesideItsAnchorAndThePointerClamped) {
  Equip item(1);
  const float screenW = engine::Director::current()->getVisibleSize().width;
  auto anchor = engine::ui::Layout::create();
  anchor->setContentSize({80, 80});
  anchor->setAnchorPoint({0.5f, 0.5f});
  scene->addChild(anchor);
  const float mainW = popup->mainPanel()->getContentSize().width, sideW = popup->sidePanel()->getContentSize().width;
  // Converts the widget's own corner to world space, so the result is its left edge whatever its
  // anchor point and parent are.
  const auto left = [](engine::ui::Widget* w) { return w->convertToWorldSpace({0, 0}).x; };
  struct Case {
    float x;
    float mainLeft, sideLeft;
  };
  // The icon is 80 wide and centred on x, and the gap is 10. At x 100 its right edge is 140, so
  // the main panel starts at 150 and the side panel ends at 50. At 900 the sides are swapped: the
  // main panel ends at 850 and the side panel starts at 950.
  for (const Case& c : {Case{100, 150, 100 - 40 - 10 - sideW}, Case{500, 550, 500 - 40 - 10 - sideW},
                        Case{900, 900 - 40 - 10 - mainW, 950}, Case{1100, 1100 - 40 - 10 - mainW, 1150}}) {
    anchor->setPosition(c.x, 300);
    popup->setData(&item, &item, 30, nullptr, anchor.get(), false);
    // Only the main panel's expected value is held inside the right edge of the screen; the side
    // panel's is the plain sum.
    EXPECT_FLOAT_EQ(left(popup->mainPanel()), std::min(c.mainLeft, screenW - mainW)) << c.x;
    EXPECT_FLOAT_EQ(left(popup->sidePanel()), c.sideLeft) << c.x;
  }
  // Pointer: the node's centre height in the main panel, kept within 75 to 470.
  const float base = popup->mainPanel()->convertToWorldSpace({0, 0}).y;
  // Heights are measured from the bottom of the main panel: 200 above it is kept as 200, 10 is
  // raised to 75 and 600 is lowered to 470.
  for (const auto& [y, expected] : std::vector<std::pair<float, float>>{{base + 200, 200}, {base + 10, 75}, {base + 600, 470}}) {
    anchor->setPosition(300, y);
    popup->setArrowPositionTarget(anchor.get());
    EXPECT_TRUE(popup->pointerShown());
    EXPECT_FLOAT_EQ(popup->pointer()->getPositionY(), expected) << y;
  }
  popup->setArrowPositionTarget(nullptr);
  EXPECT_FALSE(popup->pointerShown());
}

// However a press ends, by release or because its node left the scene, the popup hides and the
// callback runs exactly once.
TEST_F(Compare, ThePopupNeverOutlivesItsPress) {
  struct Case {
    const char* what;
    std::function<void(engine::ui::Layout& list, engine::ui::Layout& icon)> during;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {"still held", [](engine::ui::Layout&, engine::ui::Layout&) {}, false},
      {"released", [this](engine::ui::Layout&, engine::ui::Layout&) { popup->hideCompare(); }, true},
      {"the row removed", [](engine::ui::Layout&, engine::ui::Layout& icon) { icon.removeFromParent(); }, true},
      {"the list rebuilt", [](engine::ui::Layout& list, engine::ui::Layout&) { list.removeAllChildren(); }, true},
      {"the screen gone", [](engine::ui::Layout& list, engine::ui::Layout&) { list.removeFromParent(); }, true},
  };
  Equip item(2);
  for (const Case& c : cases) {
    auto list = engine::ui::Layout::create();
    auto icon = engine::ui::Layout::create();
    list->addChild(icon);
    scene->addChild(list);
    int buttonsBack = 0;
    popup->setData(nullptr, &item, 30, nullptr, icon.get(), true);
    // The callback holds a reference to a counter local to this round, so the press must be over
    // before the round ends.
    popup->followPress(icon, [&buttonsBack] { ++buttonsBack; });
    c.during(*list, *icon);
    EXPECT_EQ(popup->isVisible(), !c.hidden) << c.what;
    EXPECT_EQ(buttonsBack, c.hidden ? 1 : 0) << c.what;
    // A late release brings nothing back twice; a later removal hides no later press.
    popup->hideCompare();
    EXPECT_EQ(buttonsBack, 1) << c.what;
    // Starts a new press that follows no node, then removes the old list. If the popup were still
    // tied to the old node, that removal would hide it.
    popup->setData(nullptr, &item, 30, nullptr, nullptr, true);
    list->removeFromParent();
    icon.reset();
    list.reset();
    EXPECT_TRUE(popup->isVisible()) << c.what;
    popup->hideCompare();
  }
  // A press whose node is already off the scene shows nothing for long.
  auto loose = engine::ui::Layout::create();
  int back = 0;
  popup->setData(nullptr, &item, 30, nullptr, nullptr, true);
  popup->followPress(loose, [&back] { ++back; });
  EXPECT_FALSE(popup->isVisible());
  // The callback has already run by the time followPress returns; no frame is needed.
  EXPECT_EQ(back, 1);
}

// Takes three widgets out of the layout and checks that a popup built from it logs one error
// naming them all and still works for the rest.
TEST_F(Compare, ALayoutWithGapsLogsThemOnceAndLeavesThosePiecesOut) {
  json doc = json::parse(*fs::readResource(EquipCompare::kLayoutFile));
  // Drops the named widgets wherever they are.
  std::function<void(json&)> drop = [&](json& node) {
    if (!node.contains("children")) return;
    auto& kids = node["children"];
    // Erasing returns the next element, so the iterator moves on by itself only when the child is
    // kept. An erased child takes its whole subtree with it and needs no further walk.
    for (auto it = kids.begin(); it != kids.end();) {
      const std::string name = it->value("name", "");
      if (name == "ListView_ec_stren" || name == "Panel_info_goods" || name == "Image_ec_arrow") {
        it = kids.erase(it);
      } else {
        drop(*it);
        ++it;
      }
    }
  };
  drop(doc["root"]);
  // Must be written before the popup below is created. The fixture's own popup was already built
  // from the full layout, which is why this test makes another.
  files.write(EquipCompare::kLayoutFile, doc.dump());
  test::LogCapture log;
  auto gappy = EquipCompare::create(std::nullopt);
  scene->addChild(gappy);
  ASSERT_EQ(log.errors().size(), 1u) << ::testing::PrintToString(log.errors());
  for (const char* name : {"ListView_ec_stren", "Panel_info_goods", "Image_ec_arrow"})
    EXPECT_NE(log.errors()[0].find(name), std::string::npos) << name;
  Equip item(3);
  gappy->setData(&item, &item, 1, nullptr, nullptr, true);
  // These calls aim at the removed arrow and goods panel and must pass without touching a missing
  // widget.
  gappy->setEquipCompareState("com");
  gappy->setEquipCompareCost(std::nullopt, {{10001, 1}});
  EXPECT_TRUE(gappy->isVisible());
  EXPECT_EQ(gappy->selItem()->strenList(), nullptr);
  EXPECT_FALSE(gappy->sidePanel()->isVisible());
  EXPECT_EQ(gappy->selItem()->nameLab()->getString(), item.getName());
  // Presses log nothing more about the layout.
  EXPECT_EQ(std::count_if(log.errors().begin(), log.errors().end(),
                          [](const std::string& l) { return l.find("EquipCompare") != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace orv::app::equip_compare_test
