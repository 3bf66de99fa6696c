// The union rows' record (the chairman's summary naming the union and the
// chairman, unreadable fields) and the union view opened from a tapped
// union row: what it shows, the tap that takes it away, and a view that
// goes with its controller.
#include "app/battlem/BattleFixture.h"

#include <string>

#include "app/uitab/common/KitScene.h"
#include "app/uitab/rankList/union/UnionBoardRow.h"
#include "app/uitab/rankList/union/UnionInfoController.h"
#include "engine/ui/Text.h"

namespace orv::app::boards_union_test {
namespace {

using Json = nlohmann::json;

// The summary gives other names than the row itself ("Birch" and "Birch Hall" against "Oak" and
// the name passed in), so a test can tell which of the two was read.
Json unionRow(int64_t id, const std::string& name, bool chairmanIf) {
  Json row{{"UnionID", id},      {"UnionName", name}, {"Icon", 3},        {"Lvl", 7},
           {"ChairmanN", "Oak"}, {"WeLiveness", 420}, {"LJRecGold", 9000}};
  if (chairmanIf) row["ChairmanIf"] = {{"PlayerID", 5}, {"Nickname", "Birch"}, {"UnionNi", "Birch Hall"}};
  return row;
}

TEST(UnionBoardRowRead, TheChairmansSummaryNamesTheUnionAndTheChairman) {
  struct Case {
    const char* what;
    Json row;
    bool reads;
    std::string name, chairman;
    std::optional<int64_t> icon;
    int64_t liveness;
  };
  Json badIcon = unionRow(8, "Reed", false);
  // A logo that is not a number leaves the icon unset, and a negative liveness becomes 0. Neither
  // makes the row unreadable; a missing union id does.
  badIcon["Icon"] = "three";
  badIcon["WeLiveness"] = -4;
  Json partialChair = unionRow(9, "Reed", false);
  // Each name falls back by itself: the nickname replaces "Oak", while the union keeps "Reed"
  // because the summary has no UnionNi.
  partialChair["ChairmanIf"] = {{"Nickname", "Ash"}};
  const Case cases[] = {
      {"plain", unionRow(8, "Reed", false), true, "Reed", "Oak", 3, 420},
      {"with the chairman's summary", unionRow(8, "Reed", true), true, "Birch Hall", "Birch", 3, 420},
      {"a summary with only a nickname", partialChair, true, "Reed", "Ash", 3, 420},
      {"unreadable logo and liveness", badIcon, true, "Reed", "Oak", std::nullopt, 0},
      {"no union id", Json{{"UnionName", "Reed"}}, false, "", "", std::nullopt, 0},
      {"not a record", Json::array({1}), false, "", "", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto read = rankUnion::readUnionBoardRow(c.row);
    ASSERT_EQ(read.has_value(), c.reads);
    // A refused row has no fields to compare.
    if (!read) continue;
    EXPECT_EQ(read->name, c.name);
    EXPECT_EQ(read->chairman, c.chairman);
    EXPECT_EQ(read->icon, c.icon);
    EXPECT_EQ(read->weLiveness, c.liveness);
  }
  EXPECT_EQ(rankUnion::unionLogoPath(3), "res/common/texture/union/logo/3.png");
}

// The union view needs a screen to stand on, so the fixture opens an empty one and the tests look
// at what is added to its layer.
class UnionInfoView : public battlem_test::BattleFixture {
 protected:
  UnionInfoView() {
    files.write("res/uitab/test/unionInfoHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<Host>(), "res/uitab/test/unionInfoHost.json", "unionInfoHost");
    // ASSERT_TRUE cannot be used in a constructor, because it returns from the function.
    EXPECT_TRUE(host);
  }
  // Does nothing on its own, so changes on the layer come from the view under test.
  class Host : public UIController {
   public:
    const char* className() const override { return "UnionInfoHost"; }
    void onEnter() override {}
    void onExit() override {}
    void onUpdate(double) override {}
  };
  UIControlPtr host;
};

TEST_F(UnionInfoView, ShowsTheTappedUnionAndATapAnywhereTakesItAway) {
  UnionInfoController view(host);
  ASSERT_TRUE(view.showUnionInfo(unionRow(8801, "Lantern Hall", true)));
  ASSERT_TRUE(view.isOpen());
  // The catcher is the node that takes the taps. It sits on the host's layer, so it can cover the
  // whole screen and not just the card.
  EXPECT_EQ(view.catcher()->getParent(), host->getLayer().get());
  // The summary's name wins over the "Lantern Hall" of the row.
  EXPECT_EQ(view.nameLab()->getString(), "Birch Hall");
  EXPECT_EQ(view.lineLab(0)->getString(), "公会等级：7");
  EXPECT_EQ(view.lineLab(1)->getString(), "会长：Birch");
  EXPECT_EQ(view.lineLab(2)->getString(), "周活跃度：420");
  EXPECT_EQ(view.lineLab(3)->getString(), "累计钻石：9000");
  EXPECT_EQ(view.logo()->getTexture().name, "res/common/texture/union/logo/3.png");
  // The logo is shown 90 wide, whatever its picture's size.
  EXPECT_NEAR(view.logo()->getContentSize().width * view.logo()->getScaleX(), UnionInfoController::kLogoW, 0.01);
  // It grows past full size and settles.
  runFor(0.5);
  // The growing is over after the half second, and the card must stand at exactly its full size.
  EXPECT_FLOAT_EQ(view.card()->getScale(), 1.0f);

  // A second tap on a row replaces the card.
  ASSERT_TRUE(view.showUnionInfo(unionRow(8802, "Reed", false)));
  // This row has no summary, so the name comes from the row, and nothing of the first card may
  // remain.
  EXPECT_EQ(view.nameLab()->getString(), "Reed");
  size_t catchers = 0;
  for (const auto& c : host->getLayer()->getChildren()) catchers += c.get() == view.catcher();
  EXPECT_EQ(catchers, 1u);

  // Kept before the tap, because the view lets go of the card when it closes and the test still
  // has to follow the node.
  auto* catcher = view.catcher();
  const engine::Size screen = screenSize();
  // A point in the corner, well away from the middle, to show that the tap need not hit the card.
  tap(screen.width - 5, 5);
  EXPECT_FALSE(view.isOpen());
  // Touch is switched off at once, though the node stays until the closing has run. A second tap
  // in that time must not close it again.
  EXPECT_FALSE(catcher->isTouchEnabled());
  runFor(0.5);
  for (const auto& c : host->getLayer()->getChildren()) EXPECT_NE(c.get(), catcher);
}

TEST_F(UnionInfoView, ARowWithoutAUnionOrAScreenGoneShowsNothing) {
  {
    UnionInfoController view(host);
    // A row without a union id cannot be read, so nothing is opened.
    EXPECT_FALSE(view.showUnionInfo(Json{{"UnionName", "Reed"}}));
    EXPECT_FALSE(view.isOpen());
  }
  // The view goes with its controller, and a tap then reaches nothing.
  const size_t before = host->getLayer()->getChildrenCount();
  {
    UnionInfoController view(host);
    ASSERT_TRUE(view.showUnionInfo(unionRow(8801, "Lantern Hall", false)));
    EXPECT_EQ(host->getLayer()->getChildrenCount(), before + 1);
  }
  // The destructor has to take the open card off the layer, as the host screen lives on.
  EXPECT_EQ(host->getLayer()->getChildrenCount(), before);
  // If a touch handler or a running action still pointed to the destroyed controller, this tap or
  // the frames after it would reach it.
  tap(10, 10);
  runFor(0.5);

  // An empty weak pointer acts as a screen that has already closed. The row is a good one, so the
  // refusal comes from the missing host alone.
  std::weak_ptr<UIControl> gone;
  {
    UnionInfoController view(gone);
    EXPECT_FALSE(view.showUnionInfo(unionRow(8801, "Lantern Hall", false)));
  }
}

}  // namespace
}  // namespace orv::app::boards_union_test
