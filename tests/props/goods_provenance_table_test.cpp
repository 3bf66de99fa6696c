// The source-kind table: the shipped rows, the refusals of rows that break
// what the popups rely on (codes 1 and 5 carry only their meaning, every
// action is a router operation, one opening rule a row), and the reading
// of an item's Provenance text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/props/GoodsProvenanceProp.h"
#include "app/props/altarbaseprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/mysteryshopbaseprop.h"

namespace orv::app::props {
namespace {

nlohmann::json shippedProvenanceDoc() {
  const TableFileText read = readTableFile(TableSource{}.fileFor("GoodsProvenanceProp"));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

// The faults of the shipped file with one cell of one row replaced.
std::vector<std::string> faultsWith(int code, const char* column, const nlohmann::json& value) {
  nlohmann::json doc = shippedProvenanceDoc();
  size_t col = 0;
  for (size_t i = 0; i < doc["columns"].size(); ++i)
    if (doc["columns"][i]["name"] == column) col = i;
  for (auto& row : doc["rows"])
    if (row[0] == code) row[col] = value;
  std::vector<std::string> out;
  for (const auto& e : GoodsProvenanceProp::load(doc.dump(), "GoodsProvenanceProp.json").errors)
    out.push_back(e.describe());
  return out;
}

TEST(GoodsProvenanceTable, TwentyKindsWithTheirTextsLevelsAndActions) {
  const auto& t = goodsprovenanceprop();
  ASSERT_EQ(t.rowCount(), 20u);
  for (int code : {1, 5}) {
    const auto* row = t.getProp(code);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Img.empty());
    EXPECT_TRUE(row->GoEvent.empty());
    EXPECT_EQ(row->OpenLevel + row->OpenKey + row->Merchant, 0);
  }
  EXPECT_EQ(t.getProp(0), nullptr);
  EXPECT_EQ(t.getProp(21), nullptr);
  // The merchant's two kinds open by its stay, without a level or a feature name.
  for (int code : {3, 10}) {
    EXPECT_EQ(t.getProp(code)->Merchant, 1);
    EXPECT_TRUE(t.getProp(code)->From.empty());
    EXPECT_EQ(t.getProp(code)->GoEvent, "clickPrivateShop");
  }
  EXPECT_EQ(t.getProp(10)->GoArg, 9);  // the soul branch
  // Union shop and warehouse: one unlock row, one router function, two shop types.
  EXPECT_EQ(t.getProp(8)->OpenKey, SHOP_UNION_OPEN);
  EXPECT_EQ(t.getProp(14)->OpenKey, SHOP_UNION_OPEN);
  EXPECT_EQ(t.getProp(8)->GoEvent, t.getProp(14)->GoEvent);
  EXPECT_NE(t.getProp(8)->GoArg, t.getProp(14)->GoArg);
  // Soul summoning is open at every level and gated by VIP at the altar.
  EXPECT_EQ(t.getProp(12)->OpenLevel, 1);
  EXPECT_EQ(t.getProp(12)->SoulVipGate, 1);
  EXPECT_EQ(t.getProp(12)->Text2, "灵魂召唤");
  EXPECT_EQ(t.getProp(19)->OpenKey, EBK_AlArena);
  EXPECT_EQ(t.getProp(20)->OpenKey, EBK_SkyArena);
}

TEST(GoodsProvenanceTable, RowsThatBreakTheRulesAreRefused) {
  struct Case {
    int code;
    const char* column;
    nlohmann::json value;
    const char* fault;
  };
  const Case cases[] = {
      {1, "Img", "11.png", "expected no icon"},
      {5, "OpenLevel", 3, "expected no opening rule"},
      {5, "GoEvent", "clickShop", "expected no action"},
      {2, "GoEvent", "openShop", "expected the name of a router operation"},
      {13, "GoEvent", "", "expected a router operation"},
      {16, "OpenKey", 8, "expected exactly one opening rule"},
      {6, "OpenKey", 0, "expected exactly one opening rule"},
      {9, "Img", "", "expected an icon"},
      {7, "From", "", "expected the feature's name"},
      {2, "SoulVipGate", 1, "expected only on the altar's action"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " of " + std::to_string(c.code));
    const auto faults = faultsWith(c.code, c.column, c.value);
    ASSERT_FALSE(faults.empty());
    bool found = false;
    for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << faults.front();
  }
  EXPECT_TRUE(faultsWith(2, "GoArg", 3).empty());  // the shipped value itself passes
}

TEST(GoodsProvenanceTable, AMissingKindIsRefused) {
  nlohmann::json doc = shippedProvenanceDoc();
  doc["rows"].erase(doc["rows"].begin() + 19);
  const auto errors = GoodsProvenanceProp::load(doc.dump(), "GoodsProvenanceProp.json").errors;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].describe().find("source kind 20"), std::string::npos) << errors[0].describe();
}

TEST(GoodsProvenanceTable, AProvenanceTextKeepsWholeCodesInOrderAndNamesTheRest) {
  struct Case {
    const char* text;
    std::vector<int> codes;
    std::vector<std::string> rejected;
  };
  const Case cases[] = {
      {"", {}, {}},
      {"1,5", {1, 5}, {}},
      {"3,x,8", {3, 8}, {"x"}},
      {" 2 , 11,", {2, 11}, {}},
      {"0,21,20,-4,7.5", {20}, {"0", "21", "-4", "7.5"}},
      {"99999999999999999999,4", {4}, {"99999999999999999999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> rejected;
    EXPECT_EQ(readProvenanceCodes(c.text, &rejected), c.codes);
    EXPECT_EQ(rejected, c.rejected);
  }
}

TEST(GoodsProvenanceTable, TheAltarAndMysteryShopConstants) {
  EXPECT_EQ(altarbaseprop().getProp().SoulOpenVipLvl, 9);
  EXPECT_EQ(mysteryshopbaseprop().getProp().GetHeroChipPerHC, 30);
}

}  // namespace
}  // namespace orv::app::props
