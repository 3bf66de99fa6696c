// The VIP bag table and the stamina exchange table: their shipped rows and
// the refusals of content that breaks what the activities read of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/props/TableRegistry.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/exchgvitprop.h"
#include "app/props/goodsprop.h"
#include "app/props/vipbagprop.h"
#include "support/TempDir.h"

namespace orv::app::props {
namespace {

// Compares the two shop tables' real rows with fixed values, then edits parsed copies of the
// documents and expects a named fault for each edit. Faults inside one table come from that
// table's own loader; goods ids that must exist in the catalogue are checked across tables, on a
// temporary directory that holds the edited files. The tests search the joined fault texts, so
// neither the order nor the number of faults matters.
nlohmann::json shippedShopDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

std::string allShopFaults(const std::vector<LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.describe() + "\n";
  return out;
}

TEST(VipBagTable, OneBagPerVipLevelWithItsContents) {
  const auto& t = vipbagprop();
  ASSERT_EQ(t.rows().size(), 15u);
  int level = 0;
  for (const auto& r : t.rows()) {
    // The rows must be the levels 1 to 15 in file order, since the expected level goes up by one
    // with each row.
    EXPECT_EQ(r.Viplvl, ++level);
    EXPECT_GT(r.SaleGold, 0);
    EXPECT_GE(r.FirstGold, r.SaleGold);
    ASSERT_TRUE(r.EncIf["EncInfo"].is_array());
    // Each reward object is made from three cells of the flat list, so the two sizes must agree.
    EXPECT_EQ(r.EncIf["EncInfo"].size() * 3, r.EncCells.size());
  }
  const auto& first = t.getProp(1)->EncIf["EncInfo"][0];
  EXPECT_EQ(first, (nlohmann::json{{"ID", 1}, {"Param1", 20000}, {"Param2", 0}}));

  struct Case {
    const char* name;
    void (*edit)(nlohmann::json&);
    const char* fault;
  };
  // Cells are addressed by position: 0 is the level, 1 the price, 2 the former price and 3 the
  // flat reward list. Erasing the row at offset 4 removes level 5. Index 5 in the reward list is
  // the third number of the second reward.
  const Case cases[] = {
      {"a level missing", [](nlohmann::json& d) { d["rows"].erase(d["rows"].begin() + 4); }, "one bag for each VIP level"},
      {"no price", [](nlohmann::json& d) { d["rows"][0][1] = 0; }, "expected a price above 0"},
      {"dearer than before", [](nlohmann::json& d) { d["rows"][0][2] = 1; }, "former price"},
      {"cells not in threes", [](nlohmann::json& d) { d["rows"][0][3].push_back(1); }, "three numbers per reward"},
      {"no contents", [](nlohmann::json& d) { d["rows"][0][3] = nlohmann::json::array(); }, "at least one reward"},
      {"a hero", [](nlohmann::json& d) { d["rows"][0][3][0] = 12; }, "resources or goods"},
      {"goods without an id", [](nlohmann::json& d) { d["rows"][0][3][5] = 0; }, "goods id for goods alone"},
      {"level 16", [](nlohmann::json& d) { d["rows"][14][0] = 16; }, "VIP level"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one edit from leaking into the next.
    auto doc = shippedShopDoc("vipbagprop");
    c.edit(doc);
    auto loaded = VipBagProp::load(doc.dump(), "v.json");
    ASSERT_FALSE(loaded.ok()) << c.name;
    EXPECT_NE(allShopFaults(loaded.errors).find(c.fault), std::string::npos) << c.name << ": " << allShopFaults(loaded.errors);
  }
}

TEST(StaminaExchangeTable, FiveTypesInOrder) {
  const auto& t = exchgvitprop();
  ASSERT_EQ(t.rows().size(), 5u);
  const ExchgVitRow* r = t.getProp(4);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->NeedVit, 60);
  EXPECT_EQ(r->NeedRes, 10);
  EXPECT_EQ(r->NeedResType, 2);
  EXPECT_EQ(r->GetVitItemID, 16004);
  EXPECT_EQ(t.getProp(5)->ExChgNumPerDay, 10);
  EXPECT_EQ(t.getProp(1)->ExChgNumPerDay, 5);

  auto doc = shippedShopDoc("exchgvitprop");
  // The types now read 1, 7, 3, 4, 5. This edit and the next are expected from the same load, so
  // the loader must go on after its first fault.
  doc["rows"][1][0] = 7;  // a gap in the types
  doc["rows"][2][3] = 3;  // no such currency
  auto loaded = ExchgVitProp::load(doc.dump(), "e.json");
  ASSERT_FALSE(loaded.ok());
  const std::string faults = allShopFaults(loaded.errors);
  EXPECT_NE(faults.find("expected the types 1 to n in order"), std::string::npos) << faults;
  EXPECT_NE(faults.find("expected 1 (coins) or 2 (diamonds)"), std::string::npos) << faults;
}

TEST(ShopTableGoods, EveryGoodsABagOrAnExchangeGivesHasAGoodsRow) {
  // The shipped set: the five stamina packs exist, and nothing is refused.
  for (int id = 16001; id <= 16005; ++id) {
    const GoodsRow* g = goodsprop().getProp(id);
    ASSERT_NE(g, nullptr) << id;
    EXPECT_EQ(g->GoodsKind, 5) << id;  // stamina packs
    // A name in either language is enough; only a row with both empty fails.
    EXPECT_FALSE(g->Name.cn.empty() || g->Name.en.empty()) << id;
  }
  // A clean set returns no errors and the loop does nothing; otherwise each error becomes a
  // failure of its own.
  for (const LoadError& e : checkAllTableFiles()) ADD_FAILURE() << e.describe();

  // A staged pair naming goods the catalogue lacks is refused, row by row.
  auto bags = shippedShopDoc("vipbagprop");
  // Changes the goods id of the second reward in the second row, which is why the fault must name
  // Viplvl 2.
  bags["rows"][1][3][5] = 16999;
  auto vit = shippedShopDoc("exchgvitprop");
  // The third row holds Type 3, the key the fault must name. The two ids differ so that each fault
  // can be traced to its table.
  vit["rows"][2][4] = 16998;
  test::TempDir staged;
  staged.write("res/props/vipbagprop.json", bags.dump());
  staged.write("res/props/exchgvitprop.json", vit.dump());
  const std::string faults = allShopFaults(checkTableFilesUnder(staged.path()));
  EXPECT_NE(faults.find("goods 16999 has no row in goodsprop"), std::string::npos) << faults;
  EXPECT_NE(faults.find("goods 16998 has no row in goodsprop"), std::string::npos) << faults;
  EXPECT_NE(faults.find("Viplvl 2"), std::string::npos) << faults;
  EXPECT_NE(faults.find("Type 3"), std::string::npos) << faults;
}

}  // namespace
}  // namespace orv::app::props
