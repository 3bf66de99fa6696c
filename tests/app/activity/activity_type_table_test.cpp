// The activity type table: the classes and tab of each type, the fallbacks
// for types it does not name, and the registries of kinds and panels.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityClassProp.h"

namespace orv::app::activity_test {
namespace {

TEST(ActivityTypeTable, EveryTypeOneRowUnderItsServerName) {
  const auto& rows = ActivityClassProp::rows();
  ASSERT_EQ(rows.size(), 61u);
  std::set<int> seen;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_TRUE(seen.insert(r.type).second);
    EXPECT_GE(r.type, 1);
    EXPECT_LE(r.type, 61);
    // The ACT_ name is the server-shared constant of that number.
    EXPECT_EQ(luaDefine::valueOf(r.name), std::optional<int>(r.type));
  }
}

TEST(ActivityTypeTable, ClassesAndTabsOfThePinnedTypes) {
  struct Case {
    int type;
    std::string_view data, panel;
    ActivityTab tab;
    bool neverListed;
  };
  const Case cases[] = {
      {26, "ActivityObjBase", "ContentRechargeBack", ActivityTab::Normal, false},
      {46, "ActivityObjLevelFundShare", "ContentCommon", ActivityTab::Normal, true},
      {9, "ActivityObjBase", "ContentHeroinsGoodsDouble", ActivityTab::Normal, false},
      {10, "ActivityObjBase", "ContentNormalinsGoodsDouble", ActivityTab::Normal, false},
      {13, "ActivityObjBase", "ContentEscortGoodsDouble", ActivityTab::Normal, false},
      {57, "ActivityObjBase", "ContentNormalinsGoodsDouble", ActivityTab::Normal, false},
      {20, "ActivityObjBase", "ContentSpeInsMoonNight", ActivityTab::Normal, false},
      {4, "ActivityObjRcGold", "ContentRcGold", ActivityTab::Recharge, false},
      {31, "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {59, "ActivityObjDiscountSale", "ContentDscntSale", ActivityTab::Discount, false},
      {49, "ActivityObjBase", "DiscountPrompt", ActivityTab::Recharge, false},
      {24, "ActivityObjFirstRecharge", "ContentFirstRecharge", ActivityTab::Normal, true},
      {61, "ActivityObjMoneytree", "ContentCommon", ActivityTab::Normal, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const ActivityClassRow* r = ActivityClassProp::row(c.type);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dataClass, c.data);
    EXPECT_EQ(r->panelClass, c.panel);
    EXPECT_EQ(r->tab, c.tab);
    EXPECT_EQ(r->neverListed, c.neverListed);
  }
  // The plain base with the common panel, like any type the table does not name.
  for (int type : {11, 12, 14, 15, 16, 17, 40, 41, 42, 43, 44, 55, 56, 0, 62, -1, 1000}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(ActivityClassProp::dataClassName(type), "ActivityObjBase");
    EXPECT_EQ(ActivityClassProp::panelClassName(type), "ContentCommon");
  }
  EXPECT_EQ(ActivityClassProp::row(62), nullptr);
}

class FundShareStandIn : public ActivityObjBase {
 public:
  using ActivityObjBase::ActivityObjBase;
  bool checkCanReceived() override {
    needMarker_ = true;
    return true;
  }
};

TEST(ActivityTypeTable, AnUnregisteredKindIsServedByTheBase) {
  ActivityClassProp classes;
  EXPECT_EQ(classes.getActivityMClass(46), "ActivityObjBase");
  auto plain = classes.makeDataObj(46, {});
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->checkCanReceived());

  ASSERT_TRUE(classes.registerDataClass("ActivityObjLevelFundShare", [](std::vector<ActivityDataRow> rows) {
    return std::make_unique<FundShareStandIn>(std::move(rows));
  }));
  EXPECT_EQ(classes.getActivityMClass(46), "ActivityObjLevelFundShare");
  EXPECT_TRUE(classes.makeDataObj(46, {})->checkCanReceived());
  // Type 26 names the base: its object stays the plain one.
  EXPECT_FALSE(classes.makeDataObj(26, {})->checkCanReceived());
  // Names the table does not give, and the base itself, are refused.
  EXPECT_FALSE(classes.registerDataClass("ActivityObjWhatever", [](std::vector<ActivityDataRow> rows) {
    return std::make_unique<ActivityObjBase>(std::move(rows));
  }));
  EXPECT_FALSE(classes.registerDataClass("ActivityObjBase", [](std::vector<ActivityDataRow> rows) {
    return std::make_unique<ActivityObjBase>(std::move(rows));
  }));
}

TEST(ActivityTypeTable, AnUnregisteredPanelIsTheCommonTextPanel) {
  using MakePanel = std::function<std::string()>;
  ActivityClassProp classes;
  EXPECT_EQ(classes.panelFactory<MakePanel>(26), nullptr);  // nothing registered yet
  ASSERT_TRUE(classes.registerPanelClass("ContentCommon", MakePanel([] { return std::string("common"); })));
  ASSERT_TRUE(classes.registerPanelClass("ContentRechargeBack", MakePanel([] { return std::string("back"); })));
  EXPECT_FALSE(classes.registerPanelClass("ContentNobody", MakePanel([] { return std::string(); })));

  EXPECT_EQ(classes.getActivityCClass(26), "ContentRechargeBack");
  EXPECT_EQ((*classes.panelFactory<MakePanel>(26))(), "back");
  // Type 9's own panel is not there (yet): the common text panel serves.
  EXPECT_EQ(classes.getActivityCClass(9), "ContentCommon");
  EXPECT_EQ((*classes.panelFactory<MakePanel>(9))(), "common");
  EXPECT_EQ((*classes.panelFactory<MakePanel>(62))(), "common");
  // A factory of another kind is not handed out as this one.
  EXPECT_EQ(classes.panelFactory<std::function<int()>>(26), nullptr);
  classes.unregisterPanelClass("ContentRechargeBack");
  EXPECT_EQ(classes.getActivityCClass(26), "ContentCommon");
}

}  // namespace
}  // namespace orv::app::activity_test
