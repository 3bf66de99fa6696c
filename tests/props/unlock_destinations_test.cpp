// The feature-unlocked popup's destinations: the shipped table as a whole,
// and a file naming an entry the popup does not have.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/props/buildopenprop.h"
#include "app/props/openfuncgoprop.h"

namespace orv::app::props {
namespace {

// Equal counts together with a lookup of every expected id show that the table has no destination
// beyond these.
TEST(OpenFuncGoProp, TheSixteenDestinationsAreThoseOfTheTableAndEachHasAnUnlockRow) {
  // EBK_BuyCoin has a row with an empty event, which is different from having no row, as EBK_Item
  // shows at the end. A map keeps one entry per key, so two constants of equal value would shrink
  // the expected count.
  const std::map<int, std::string> expected = {
      {EBK_EliteInstance, "gotoHero"},   {EBK_Talent, "clickQuartermaster"}, {EBK_Arena, "clickArena"},
      {EBK_Shop, "clickShop"},           {EBK_Ladder, "clickFreePK"},        {EBK_MysteryShop, "clickPrivateShop"},
      {EBK_BuyCoin, ""},                 {EBK_ChatSendMsg, "clickChat"},     {EBK_Tower, "clickClimbTower"},
      {EBK_Escort, "clickLadder"},       {EBK_Trial, "clickLifestream"},     {EBK_Chlg, "clickMidSpeIns"},
      {EBK_Union, "clickUnion"},         {EBK_BlackShop, "clickBlackShop"},  {EBK_Evil, "clickEvil"},
      {EBK_Mine, "clickMine"}};
  const auto& t = openfuncgoprop();
  EXPECT_EQ(t.rowCount(), expected.size());
  for (const auto& [id, go] : expected) {
    const auto* row = t.getProp(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->GoEvent, go) << id;
    EXPECT_NE(buildopenprop().getProp(id), nullptr) << id;
  }
  EXPECT_EQ(t.getProp(EBK_Item), nullptr);
}

// The first row is valid, so the single error must come from the second.
TEST(OpenFuncGoProp, AnEntryTheRouterDoesNotHaveIsRefused) {
  const char* text = R"({"table": "openfuncgoprop", "keys": ["BuildID"],
    "columns": [{"name": "BuildID", "type": "int"}, {"name": "GoEvent", "type": "text"}],
    "rows": [[8, "clickArena"], [9, "os.execute"]]})";
  auto result = OpenFuncGoProp::load(text, "x.json");
  ASSERT_FALSE(result.ok());
  // The count is asserted before errors[0] is read, since indexing an empty vector is undefined.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].rowKey, "BuildID 9");
  EXPECT_EQ(result.errors[0].column, "GoEvent");
}

}  // namespace
}  // namespace orv::app::props
