// The resource table: one row per resource kind that lists show, keyed
// "prop_" + kind, and the goods id that stands for each.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/props/ResInfoProp.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {
namespace {

// Checks the resource table twice over: the real rows are compared with a fixed list through both
// lookups, by kind and by goods id, and then replaced rows go to the loader to pin its fault
// texts. The replaced rows sit in the real document, so the loader still sees the real headers
// around them. A lookup that finds nothing returns a null pointer.
TEST(ResInfoTable, EveryKindWithItsGoodsIdAndTexts) {
  struct Case {
    int kind, id;
    const char* name;
  };
  // An id of 0 marks a kind that has a row but no goods.
  const Case cases[] = {{ERK_Coin, 23001, "金币"},        {ERK_Gold, 23002, "钻石"},        {ERK_Vit, 23003, "体力"},
                        {ERK_Exp, 23004, "团队经验"},    {ERK_SkillP, 0, ""},              {ERK_TqMedal, 23005, "勇士勋章"},
                        {ERK_FWMedal, 0, ""},            {ERK_SunMoney, 23006, "太阳石币"}, {ERK_MagicStone, 23007, "神石碎片"},
                        {ERK_VipExp, 23008, "VIP经验"},  {ERK_UnionMedal, 23009, "公会勋章"}, {ERK_HeroChip, 23010, "英灵碎片"},
                        {ERK_BSoul, 23011, "战魂"},      {ERK_AlCoin, 23012, "无双战币"},  {ERK_SkyCoin, 23013, "天空战币"}};
  const ResInfoProp& t = resinfoprop();
  // Closes the list: a row added to the table without a case here fails the test.
  EXPECT_EQ(t.rowCount(), std::size(cases));
  for (const Case& c : cases) {
    const ResInfoRow* row = t.ofKind(c.kind);
    ASSERT_NE(row, nullptr) << c.kind;
    EXPECT_EQ(row->ID, c.id);
    EXPECT_EQ(row->NAME_CN, c.name);
    EXPECT_EQ(row->Desc.empty(), c.id == 0) << c.kind;
    if (c.id != 0) {
      // Compares addresses, so both lookups must lead to the very same row.
      EXPECT_EQ(t.ofGoodsId(c.id), row);
    }
  }
  EXPECT_EQ(t.ofKind(ERK_Coin)->Desc, "钱不是万能的，可是没有钱就万万不能");
  for (int kind : {ERK_Item, ERK_Hero, ERK_PlunderEnergy, 0, 19}) EXPECT_EQ(t.ofKind(kind), nullptr) << kind;
  // Rows with ID 0 exist, yet 0 must not work as a goods id.
  EXPECT_EQ(t.ofGoodsId(0), nullptr);
  EXPECT_EQ(t.ofGoodsId(1), nullptr);
}

std::vector<std::string> resInfoFaultsOf(const nlohmann::json& rows) {
  const TableFileText read = readTableFile(TableSource{}.fileFor("ResInfoProp"));
  nlohmann::json doc = nlohmann::json::parse(read.text.value_or("{}"));
  doc["rows"] = rows;
  std::vector<std::string> out;
  for (const LoadError& e : ResInfoProp::load(doc.dump(), "r.json").errors) out.push_back(e.describe());
  return out;
}

TEST(ResInfoTable, KeysNameKindsAndAGoodsIdStandsForOneResource) {
  EXPECT_EQ(resInfoFaultsOf({{"coin", 23001, "金币", ""}}),
            std::vector<std::string>{"r.json: row 1 (Key coin), column Key: expected \"prop_\" and a resource kind"});
  // The text after the prefix must be a number to its end; a leading 1 is not enough.
  EXPECT_EQ(resInfoFaultsOf({{"prop_1x", 23001, "金币", ""}}),
            std::vector<std::string>{"r.json: row 1 (Key prop_1x), column Key: expected \"prop_\" and a resource kind"});
  // Both keys are good, so the one fault falls on the later row that repeats the id.
  EXPECT_EQ(resInfoFaultsOf({{"prop_1", 23001, "金币", ""}, {"prop_2", 23001, "钻石", ""}}),
            std::vector<std::string>{
                "r.json: row 2 (Key prop_2), column ID: the goods id already stands for another resource"});
}

}  // namespace
}  // namespace orv::app::props
