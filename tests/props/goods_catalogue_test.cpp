// The goods catalogue tables: the lookups the bag and the compose planner
// read, the rows the game's content fixes, and the rules that keep the authored
// rows of the six tables consistent with one another.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/IdRanges.h"
#include "app/props/GoodsCatalogueRules.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/equipprop.h"
#include "app/props/equipstrenprop.h"
#include "app/props/gemprop.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"
#include "app/props/recastgemprop.h"

namespace orv::app::props {
namespace {

using Ids = std::vector<int>;

// Compares the loaded goods tables with literal values, then runs the same loaders and cross-table
// rules on small faulty tables. The first tests read the shared tables through their accessors,
// and those over whole tables walk their rows and join them by item id. For faults, made-up rows
// are put into the shipped document of a table and loaded from text, which yields either error
// descriptions or a table object. Such table objects go to checkGoodsCatalogue together, the
// function that the shipped tables must pass without a fault. Fault texts are compared whole in
// nearly every case, so rewording a message or changing the order of checks means changing the
// expected lists here.
TEST(GoodsCatalogueLookups, RecipesShardsAndKinds) {
  const CompSubItemProp& recipes = compsubitemprop();
  EXPECT_TRUE(recipes.getCompNeedSubItems(1).empty());
  EXPECT_EQ(recipes.getCompNeedCoin(1), 0);
  EXPECT_EQ(recipes.getCompNeedSubItems(2), (std::map<int, int>{{1, 1}, {28001, 1}}));
  EXPECT_EQ(recipes.getCompNeedCoin(2), 1000);
  EXPECT_EQ(recipes.getCompNeedSubItems(5), (std::map<int, int>{{4, 1}, {16, 1}, {28, 1}, {28004, 1}}));
  EXPECT_EQ(recipes.getCompNeedCoin(5), 350000);
  EXPECT_EQ(recipes.getCompNeedSubItems(24), (std::map<int, int>{{11, 1}, {17, 1}, {23, 1}, {28022, 1}}));
  EXPECT_EQ(recipes.getCompNeedCoin(12), 8000000);
  EXPECT_TRUE(recipes.getCompNeedSubItems(-1).empty());
  // 2 to the power 40 has only zeros in its low 32 bits, so an id cut down to int would be looked
  // up as 0. The lookup has to treat the wide id as unknown and answer with an empty map.
  EXPECT_TRUE(recipes.getCompNeedSubItems(int64_t{1} << 40).empty());

  // Product lists are compared in ascending order. They mirror the recipes: 28004 is an input of
  // product 5 above, so its list holds 5. An id that no recipe uses gives an empty list, not an
  // error.
  const std::pair<int, Ids> reverse[] = {{1, {2}},           {4, {5, 6, 17, 29}},  {16, {5, 17, 18, 29}},
                                         {28, {5, 17, 29, 30}}, {23, {12, 24, 36}}, {88, {65, 77, 89, 90, 101}},
                                         {28001, {2}},       {28004, {5}},         {999999, {}}};
  for (const auto& [input, products] : reverse) EXPECT_EQ(recipes.getCanCompDestIDLst(input), products) << input;

  const ChipCompProp& chips = chipcompprop();
  EXPECT_EQ(chips.getChipIDByDestID(28001), 34001);
  EXPECT_EQ(chips.getChipIDByDestID(1037), 32001);
  // Item 1 is not made from shards, and 0 is the answer for that, so callers must test for 0
  // before using the result as a shard id.
  EXPECT_EQ(chips.getChipIDByDestID(1), 0);
  EXPECT_EQ(chips.getChipIDByDestID(int64_t{1} << 40), 0);
  const ChipCompRow* c = chips.getProp(32001);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->DestID, 1037);
  EXPECT_EQ(c->NeedChipNum, 10);
  EXPECT_EQ(c->CostCoin, 20000);

  const GoodsKindProp& kinds = goodskindprop();
  ASSERT_NE(kinds.getProp(99), nullptr);
  EXPECT_EQ(kinds.getProp(99)->MinID, OTHER_GOODS_MIN_ID);
  EXPECT_EQ(kinds.getProp(99)->GoodsKindDesc, "杂类");
  // Kind ids are not contiguous: they run from 1 to 16 and then jump to 99, so a loop up to the
  // highest id would meet null rows.
  EXPECT_EQ(kinds.getProp(17), nullptr);
}

TEST(GoodsCatalogueLookups, StrengtheningFormulaOfAnItem) {
  const EquipRow* sword = equipprop().getProp(1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->LvlUpAttrVal1.text(), "return destLvl*0.4");
  // The formula text is evaluated with the level as destLvl: 5 * 0.4 = 2. The third slot of this
  // item is the constant formula "return 0", so it stays 0 at level 0 and at level 90 alike.
  EXPECT_DOUBLE_EQ(*sword->LvlUpAttrVal1.evaluate(5), 2);
  for (double level : {0.0, 1.0, 90.0}) EXPECT_DOUBLE_EQ(*sword->LvlUpAttrVal3.evaluate(level), 0);
}

TEST(GoodsCatalogueRows, TheRowsTheGameFixes) {
  struct Goods {
    int id, kind, color, use, lvl, buyCoin, sellCoin, donate;
    const char *cn, *en, *sources;
  };
  const Goods goods[] = {{1, 1, 0, 1, 1, 180, 36, 1, "长剑", "Sword", "1"},
                         {2, 1, 1, 10, 8, 1200, 252, 2, "双手剑", "Dualsword", "2,3,5,7,9"},
                         {3, 1, 2, 20, 20, 6300, 1274, 7, "精钢剑", "Ironsword", "2,3,5,7,9"}};
  for (const Goods& g : goods) {
    const GoodsRow* row = goodsprop().getProp(g.id);
    // A missing row must end the test here, because the checks below dereference the pointer.
    ASSERT_NE(row, nullptr) << g.id;
    EXPECT_EQ(row->GoodsKind, g.kind);
    EXPECT_EQ(row->Color, g.color);
    EXPECT_EQ(row->UseLvl, g.use);
    EXPECT_EQ(row->GoodsLvl, g.lvl);
    EXPECT_EQ(row->BuyCoin, g.buyCoin);
    EXPECT_EQ(row->SellCoin, g.sellCoin);
    EXPECT_EQ(row->DonateRept, g.donate);
    EXPECT_EQ(row->Name.cn, g.cn);
    EXPECT_EQ(row->Name.en, g.en);
    EXPECT_EQ(row->Provenance, g.sources);
  }
  EXPECT_EQ(goodsprop().getProp(1)->BuyGold, 3);
  // The row keeps the Provenance text and also its parsed form. Here "2,3,5,7,9" has become five
  // integers in the same order.
  EXPECT_EQ(goodsprop().getProp(2)->sources, (Ids{2, 3, 5, 7, 9}));

  // The scroll shards' series of counts and prices, repeated every eleven.
  const int need[] = {3, 5, 8, 30, 10, 30, 35, 40, 45, 50, 70};
  const int coin[] = {500, 3000, 20000, 180000, 80000, 150000, 250000, 380000, 600000, 900000, 2500000};
  // Shard 34001 + i makes scroll 28001 + i, and i % 11 picks the count and price. For i = 11,
  // shard 34012 makes 28012 and starts the series again with 3 pieces and 500 coins; the last, i =
  // 24, uses index 2, so 8 pieces and 20000 coins.
  for (int i = 0; i < 25; ++i) {
    const ChipCompRow* row = chipcompprop().getProp(34001 + i);
    ASSERT_NE(row, nullptr) << 34001 + i;
    EXPECT_EQ(row->DestID, 28001 + i);
    EXPECT_EQ(row->NeedChipNum, need[i % 11]);
    EXPECT_EQ(row->CostCoin, coin[i % 11]);
  }

  struct Equip {
    int id;
    // Base attributes keyed by attribute id. The whole map is compared, so a slot the item leaves
    // unused must not add an entry: item 1 has exactly two, item 5 has four.
    std::map<int, double> base;
    const char* forms[4];
  };
  const Equip equips[] = {
      {1, {{12, 10}, {11, 150}}, {"return destLvl*0.4", "return destLvl*4", "return 0", "return 0"}},
      {2, {{12, 15}, {11, 250}}, {"return destLvl*0.5", "return destLvl*6", "return 0", "return 0"}},
      {3, {{12, 21}, {11, 350}, {14, 6}}, {"return destLvl*0.7", "return destLvl*8", "return destLvl*0.25", "return 0"}},
      {4, {{12, 33}, {11, 570}, {14, 9}}, {"return destLvl*0.9", "return destLvl*13", "return destLvl*0.35", "return 0"}},
      {5, {{12, 78}, {11, 2400}, {14, 21}, {61, 112}},
       {"return destLvl*2.1", "return destLvl*48", "return destLvl*0.85", "return destLvl*3.5"}},
      {6, {{12, 45}, {11, 750}, {14, 13}}, {"return destLvl*1.2", "return destLvl*18", "return destLvl*0.5", "return 0"}},
  };
  for (const Equip& e : equips) {
    const EquipRow* row = equipprop().getProp(e.id);
    ASSERT_NE(row, nullptr) << e.id;
    EXPECT_EQ(row->SubKind, 2);
    EXPECT_EQ(row->EpCareerID, 1);
    EXPECT_EQ(row->FitHeroCareerKind, "1");
    EXPECT_EQ(row->baseAttr(), e.base) << e.id;
    // Pointers to the four formula columns let one loop pair them with the expected texts by
    // position, so this order must follow that of forms.
    const FormulaText* forms[] = {&row->LvlUpAttrVal1, &row->LvlUpAttrVal2, &row->LvlUpAttrVal3, &row->LvlUpAttrVal4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(forms[i]->text(), e.forms[i]) << e.id;
  }

  const double attack[] = {20, 40, 60, 100, 200, 400, 650, 1000, 2000};
  for (int i = 0; i < 9; ++i) {
    const GemRow* g = gemprop().getProp(10001 + i);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->AddAttrID, 12);
    EXPECT_EQ(g->AddAttrVal, attack[i]);
    EXPECT_EQ(g->EpCareerID, 1);
    EXPECT_EQ(g->FitInlayEquipKind, 2);
    EXPECT_EQ(g->SkinColor, 1);
  }
  // The second gem line starts at 10011, not straight after 10009, and its four gems checked here
  // share the first four values of the attack series: 20, 40, 60 and 100.
  for (int i = 0; i < 4; ++i) {
    const GemRow* g = gemprop().getProp(10011 + i);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->AddAttrID, 13);
    EXPECT_EQ(g->AddAttrVal, attack[i]);
    EXPECT_EQ(g->EpCareerID, 2);
    EXPECT_EQ(g->SkinColor, 3);
  }
}

TEST(GoodsCatalogueRows, StrengtheningStoneBandsAndGemRecasts) {
  const EquipStrenProp& bands = equipstrenprop();
  for (int id = 1; id <= 7; ++id) {
    // A row is found by item id, begin level and end level together.
    const EquipStrenRow* row = bands.getProp(id, 0, 5);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->CostCoinPerLvl, 1000);
    EXPECT_EQ(row->Stuff1ID, 26201);
    EXPECT_EQ(row->Stuff1Num, 1);
    // Just the first stone slot is filled in these rows; an unused slot holds the id 0.
    EXPECT_EQ(row->Stuff2ID + row->Stuff3ID + row->Stuff4ID, 0);
  }
  const EquipStrenRow* eight = bands.getProp(8, 5, 10);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->CostCoinPerLvl, 2500);
  EXPECT_EQ(eight->Stuff1ID, 26202);
  EXPECT_EQ(eight->Stuff1Num, 2);
  EXPECT_EQ(bands.getProp(8, 0, 5)->Stuff1Num, 2);
  // The band has to match exactly. Levels 5 to 9 lie inside the band from 5 to 10, yet the lookup
  // returns null, as it does for 10 to 15, a band item 8 does not have.
  EXPECT_EQ(bands.getProp(8, 5, 9), nullptr);
  EXPECT_EQ(bands.getProp(8, 10, 15), nullptr);
  EXPECT_EQ(bands.getProp(9, 0, 5)->Stuff1Num, 2);

  const int gold[] = {5, 10, 20, 35, 80, 200, 500, 1200, 3000};
  for (int lvl = 1; lvl <= 9; ++lvl) {
    ASSERT_NE(recastgemprop().getProp(lvl), nullptr);
    // Levels start at 1 and the array at 0, so level 4 reads gold[3], which is 35. The two checks
    // after the loop pin both ends: levels 0 and 10 have no row.
    EXPECT_EQ(recastgemprop().getProp(lvl)->RecastCostGold, gold[lvl - 1]);
  }
  EXPECT_EQ(recastgemprop().getProp(0), nullptr);
  EXPECT_EQ(recastgemprop().getProp(10), nullptr);
}

// ---- the whole shipped tables ----

// An item's English name names what it is: the words of one kind of gear
// never stand in the name of another (a dagger called a ring reads as an
// accessory in the bag and in every panel that names it).
TEST(GoodsCatalogueRows, EveryPieceOfGearIsNamedForItsKind) {
  const std::map<int, std::vector<std::string>> kWords = {
      {1, {"Ring", "Amulet", "Band", "Charm", "Talisman"}},
      {2, {"Sword", "Dagger", "Blade", "Axe", "Bow", "Hammer", "Spear", "Staff", "Sceptre", "Tome"}},
      {3, {"Plate", "Mail", "Robe", "Leather", "Boots"}},
  };
  for (const EquipRow& e : equipprop().rows()) {
    const GoodsRow* g = goodsprop().getProp(e.ID);
    // Equipment without a goods row has no name to check and is passed over here.
    if (!g) continue;
    std::istringstream words(g->Name.en);
    // Names are split at whitespace and compared word by word, with case respected. "Ironsword" is
    // therefore not the word "Sword", and a listed word hidden inside a longer one is not noticed.
    for (std::string w; words >> w;)
      for (const auto& [kind, list] : kWords) {
        // An item's own list is skipped, since its words are welcome there. A sub-kind that has no
        // list is held against all three.
        if (kind == e.SubKind) continue;
        EXPECT_EQ(std::find(list.begin(), list.end(), w), list.end())
            << e.ID << " (sub-kind " << e.SubKind << ") is named \"" << g->Name.en << "\"";
      }
  }
}

TEST(GoodsCatalogueRows, EveryShardSaysInBothLanguagesWhatItMakes) {
  // A shard's own text (the second description) is what the ways to obtain
  // show of it: it names the hero it recruits or the item it makes.
  int shards = 0;
  for (const GoodsRow& g : goodsprop().rows()) {
    if (!idInRange(g.ID, CHIP_MIN_ID, CHIP_MAX_ID)) continue;
    ++shards;
    SCOPED_TRACE(g.ID);
    ASSERT_FALSE(g.Desc2.cn.empty());
    ASSERT_FALSE(g.Desc2.en.empty());
    // A shard with a row in chipcompprop makes an item, and its text must name that item and the
    // number of pieces. A shard without one is taken for a hero shard.
    if (const ChipCompRow* c = chipcompprop().getProp(g.ID)) {
      const GoodsRow* made = goodsprop().getProp(c->DestID);
      ASSERT_NE(made, nullptr);
      EXPECT_NE(g.Desc2.cn.find(made->Name.cn), std::string::npos) << g.Desc2.cn;
      EXPECT_NE(g.Desc2.en.find(made->Name.en), std::string::npos) << g.Desc2.en;
      // The space after the number keeps a count of 3 from being satisfied by "30 ", where the 3
      // is followed by another digit.
      EXPECT_NE(g.Desc2.en.find(std::to_string(c->NeedChipNum) + " "), std::string::npos) << g.Desc2.en;
    } else {
      // Cuts the name before its last " Shard" to get the hero's name. If the suffix is absent,
      // rfind gives npos and substr keeps the whole name.
      const std::string hero = g.Name.en.substr(0, g.Name.en.rfind(" Shard"));
      EXPECT_NE(g.Desc2.en.find("recruit " + hero), std::string::npos) << g.Desc2.en;
    }
  }
  // If no id fell into the shard range, the loop would check nothing and still pass; this count
  // prevents that.
  EXPECT_GT(shards, 0);
}

TEST(GoodsCatalogueRules, TheSeventeenKindsInOrder) {
  struct Kind {
    int id, min, max;
    const char* desc;
  };
  const Kind all[] = {{1, 1, 10000, "装备"},          {2, 10001, 12000, "宝石"},
                      {3, 12001, 14000, "经验书"},     {4, 14001, 16000, "金钱袋"},
                      {5, 16001, 18000, "体力包"},     {6, 18001, 20000, "声望道具"},
                      {7, 20001, 22000, "宝箱"},       {8, 22001, 24000, "扫荡卡"},
                      {9, 24001, 26000, "徽记"},       {10, 26001, 28000, "强化材料"},
                      {11, 28001, 30000, "装备合成卷轴"}, {12, 30001, 32000, "英雄碎片"},
                      {13, 32001, 34000, "装备碎片"},   {14, 34001, 36000, "装备合成卷轴碎片"},
                      {15, 36001, 38000, "宝石碎片"},   {16, 38001, 38050, "神器解锁石"},
                      {99, 65001, 65530, "杂类"}};
  const GoodsKindProp& t = goodskindprop();
  // Equal counts, together with finding all the listed ids below, also prove that the table has no
  // further kind.
  ASSERT_EQ(t.rowCount(), std::size(all));
  for (const Kind& k : all) {
    const GoodsKindRow* row = t.getProp(k.id);
    ASSERT_NE(row, nullptr) << k.id;
    EXPECT_EQ(row->MinID, k.min);
    EXPECT_EQ(row->MaxID, k.max);
    EXPECT_EQ(row->GoodsKindDesc, k.desc);
  }
  // The upper bound belongs to the range: 32000 is still kind 12, while 32001 already starts kind
  // 13. Id 1 is a valid goods id, but kind 17 has no row, so the answer is false.
  EXPECT_TRUE(t.inKind(12, 32000));
  EXPECT_FALSE(t.inKind(12, 32001));
  EXPECT_FALSE(t.inKind(17, 1));
}

TEST(GoodsCatalogueRules, ShippedTablesKeepEveryRule) {
  const GoodsTables tables{goodsprop(), goodskindprop(), chipcompprop(), compsubitemprop(), equipprop(), gemprop()};
  std::vector<std::string> faults;
  for (const LoadError& e : checkGoodsCatalogue(tables, TableSource{})) faults.push_back(e.describe());
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // faults themselves.
  EXPECT_EQ(faults, std::vector<std::string>{});

  // The strengthenable equipment: weapons, armour and accessories of their ranges.
  int strengthenable = 0;
  for (const EquipRow& e : equipprop().rows())
    if (strengthenableSubKind(e.ID) != 0) ++strengthenable;
  // An exact count, so adding or removing strengthenable equipment means updating this number as
  // well.
  EXPECT_EQ(strengthenable, 182);

  // Every scroll has its shard, 6000 above it, and no product has two shards.
  for (int scroll = 28001; scroll <= 28166; ++scroll) {
    EXPECT_EQ(chipcompprop().getChipIDByDestID(scroll), scroll + 6000) << scroll;
    ASSERT_NE(goodsprop().getProp(scroll), nullptr);
    EXPECT_EQ(goodsprop().getProp(scroll)->GoodsKind, MATE_SCROLL_KIND_ID);
  }
  std::set<int> products;
  // insert reports false in second when the product is already in the set, which exposes a second
  // shard for it.
  for (const ChipCompRow& c : chipcompprop().rows()) EXPECT_TRUE(products.insert(c.DestID).second) << c.DestID;

  // The reverse index is exactly the inverse of the recipes, ascending.
  std::map<int, Ids> inverse;
  for (const CompSubItemRow& p : compsubitemprop().rows())
    for (const auto& [input, count] : p.subItems) inverse[input].push_back(p.ID);
  // Products were appended in the order of the recipe rows, which need not be ascending, so they
  // are sorted before the comparison with the index.
  for (auto& [input, list] : inverse) std::sort(list.begin(), list.end());
  Ids inputs;
  for (const auto& [input, list] : inverse) {
    inputs.push_back(input);
    EXPECT_EQ(compsubitemprop().getCanCompDestIDLst(input), list) << input;
  }
  // The keys of a std::map come out ascending and without repeats, so inputIds must have that
  // order too and list no id that no recipe uses.
  EXPECT_EQ(compsubitemprop().inputIds(), inputs);

  // Every item has texts in both languages.
  for (const GoodsRow& g : goodsprop().rows()) EXPECT_FALSE(g.Name.cn.empty() || g.Name.en.empty()) << g.ID;
}

// ---- faults ----

// The shipped file of `table` with its rows replaced.
std::string withRows(std::string_view table, const nlohmann::json& rows) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  // An unreadable file has already failed the check above; the empty object lets the assignment of
  // rows still work. Everything but the rows is kept from the shipped file, so test rows must give
  // their cells in that table's column order.
  nlohmann::json doc = nlohmann::json::parse(read.text.value_or("{}"));
  doc["rows"] = rows;
  return doc.dump();
}

// Loads the given rows as table T and returns its errors as text, in the order reported. T::kName
// selects the shipped file, while "t.json" is the name the messages carry.
template <class T>
std::vector<std::string> loadFaults(const nlohmann::json& rows) {
  std::vector<std::string> out;
  for (const LoadError& e : T::load(withRows(T::kName, rows), "t.json").errors) out.push_back(e.describe());
  return out;
}

// Builds a goods row in which only the id, the kind and the source text vary; the rest is filler.
// Cells are matched by position, so a new column in the table needs a new cell at the same place
// here.
nlohmann::json goodsRow(int id, int kind, const char* sources) {
  return {id,  kind, 1, 1, 1, "名", "Name", "", "", "", "", 0, "", 0, "", 0, 0, 0, 0, 0, 0, 0,
          0,   0,    0, 0, 0, sources, 0, 0, 0, 0, 0};
}

TEST(GoodsCatalogueFaults, TableFilesRefuseWhatTheyCannotHold) {
  struct Case {
    const char* what;
    std::vector<std::string> faults;
    std::vector<std::string> expected;
  };
  // A ready-made goods row is wrapped with json::array because braces around a single json value
  // may be read as a copy of it. In the formula destLvl*(100 - destLvl*2), level 25 gives 1250 and
  // level 26 gives 26 * 48 = 1248, so the fall is reported at 26. The formula 10 - destLvl falls
  // as well, but it gives 10 at level 0 and is reported for that alone.
  const Case cases[] = {
      {"a source kind outside 1 to 20",
       loadFaults<GoodsProp>(nlohmann::json::array({goodsRow(1, 1, "1,21")})),
       {"t.json: row 1 (ID 1), column Provenance: expected source kinds from 1 to 20 separated by commas"}},
      {"an empty source between commas",
       loadFaults<GoodsProp>(nlohmann::json::array({goodsRow(1, 1, "2,,3")})),
       {"t.json: row 1 (ID 1), column Provenance: expected source kinds from 1 to 20 separated by commas"}},
      {"a goods id beyond every range",
       loadFaults<GoodsProp>(nlohmann::json::array({goodsRow(40000, 1, "1")})),
       {"t.json: row 1 (ID 40000), column ID: 40000 is not a goods id (1 to 38050 or 65001 to 65530)"}},
      {"a recipe of odd length",
       loadFaults<CompSubItemProp>({{2, 1000, {1, 1, 28001}}}),
       {"t.json: row 1 (ID 2), column SubItems: expected one or more pairs of goods id and count"}},
      {"an input named twice",
       loadFaults<CompSubItemProp>({{2, 1000, {1, 1, 1, 2}}}),
       {"t.json: row 1 (ID 2), column SubItems: 1 is listed twice"}},
      {"an input of count 0",
       loadFaults<CompSubItemProp>({{2, 1000, {1, 0}}}),
       {"t.json: row 1 (ID 2), column SubItems: the count of 1 is below 1"}},
      {"two shards of one product",
       loadFaults<ChipCompProp>({{34001, 28001, 3, 500}, {34002, 28001, 5, 3000}}),
       {"t.json: row 2 (ChipID 34002), column DestID: item 28001 is already made by shard 34001"}},
      {"a strengthening value that falls",
       loadFaults<EquipProp>({{7, 2, "剑", 1, "1", 12, 0, 0, 0, 10, 0, 0, 0, "return 10 - destLvl", "return 0", "return 0",
                               "return 0"}}),
       {"t.json: row 1 (ID 7), column LvlUpAttrVal1: is not 0 at level 0 (level 0)"}},
      {"a strengthening value that falls after level 50",
       loadFaults<EquipProp>({{7, 2, "剑", 1, "1", 12, 0, 0, 0, 10, 0, 0, 0, "return destLvl*(100 - destLvl*2)", "return 0",
                               "return 0", "return 0"}}),
       {"t.json: row 1 (ID 7), column LvlUpAttrVal1: decreases with the level (level 26)"}},
      {"a formula that does not compile",
       loadFaults<EquipProp>({{7, 2, "剑", 1, "1", 12, 0, 0, 0, 10, 0, 0, 0, "return destLvl*", "return 0", "return 0",
                               "return 0"}}),
       {}},
      {"a band that runs backwards",
       loadFaults<EquipStrenProp>({{1, 5, 0, 1000, 26201, 0, 0, 0, 1, 0, 0, 0}}),
       {"t.json: row 1 (ID 1, BeginLvl 5, EndLvl 0), column EndLvl: expected a level above BeginLvl"}},
      {"a stone slot with a count and no stone",
       loadFaults<EquipStrenProp>({{1, 0, 5, 1000, 0, 0, 0, 0, 1, 0, 0, 0}}),
       {"t.json: row 1 (ID 1, BeginLvl 0, EndLvl 5), column Stuff1ID: "
        "expected a strengthening stone with a count, or 0 with none"}},
      {"a gem level missing", loadFaults<RecastGemProp>({{1, 5}, {2, 10}}),
       {"t.json: column GemLvl: expected one row for each gem level 1 to 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty expected list does not mean that no fault is due. It marks the case whose message
    // ends in text this test does not fix, so one fault is required and only its beginning, up to
    // the column, is searched for.
    if (c.expected.empty()) {
      ASSERT_EQ(c.faults.size(), 1u);  // named by the compiler's own words
      EXPECT_NE(c.faults[0].find("t.json: row 1 (ID 7), column LvlUpAttrVal1"), std::string::npos) << c.faults[0];
    } else {
      EXPECT_EQ(c.faults, c.expected);
    }
  }
}

// Tables of a few rows each, loaded from text, for the rules across tables.
template <class T>
T tableOf(const nlohmann::json& rows) {
  // The path is built the way the shipped tables are named, because the cross-table faults below
  // begin with it.
  auto r = T::load(withRows(T::kName, rows), std::string("res/props/") + std::string(T::kName) + ".json");
  // A fatal ASSERT can only be used in a function returning void, so this one reports and goes on.
  // Rows passed here must load without errors, as the next line moves the table out of the result.
  EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors[0].describe());
  return std::move(*r.table);
}

TEST(GoodsCatalogueFaults, RulesAcrossTheTablesNameTheCell) {
  // Two rows are wrong on purpose: id 3 claims kind 2, whose range starts at 10001, and id 65001
  // claims kind 50, which the kinds below do not include. The first also causes a fault in
  // equipprop, where item 3 is expected to be of kind 1.
  const GoodsProp goods = tableOf<GoodsProp>({goodsRow(1, 1, "1"), goodsRow(2, 1, "1"), goodsRow(3, 2, "1"),
                                              goodsRow(10001, 2, "1"), goodsRow(10002, 2, "1"), goodsRow(10003, 2, "1"),
                                              goodsRow(28001, 11, "1"), goodsRow(34002, 14, "1"), goodsRow(65001, 50, "1")});
  const GoodsKindProp kinds = tableOf<GoodsKindProp>({{1, 1, 10000, "装备"}, {2, 10001, 12000, "宝石"},
                                                      {11, 28001, 30000, "装备合成卷轴"}, {14, 34001, 36000, "卷轴碎片"}});
  // 34002 less 6000 is 28002, but the row makes 28001. The row is fine by itself and loads; only
  // the cross-table rule objects.
  const ChipCompProp chips = tableOf<ChipCompProp>({{34002, 28001, 3, 500}});
  // The first two recipes are correct: three gems 10001 make 10002. The third uses two gems where
  // three are needed, and the fourth takes 9999, which has no goods row.
  const CompSubItemProp recipes =
      tableOf<CompSubItemProp>({{2, 1000, {1, 1, 28001, 1}}, {10002, 500, {10001, 3}}, {10003, 500, {10002, 2}},
                                {1, 100, {9999, 1}}});
  // The rows stand in the order 1, 3, 2, so the row numbers in the faults differ from the ids.
  // Item 1 has sub-kind 3 where its id range calls for 2, and the space in "1, 3" spoils the
  // career list of item 2.
  const EquipProp equips = tableOf<EquipProp>(
      {{1, 3, "剑", 1, "1", 12, 0, 0, 0, 10, 0, 0, 0, "return 0", "return 0", "return 0", "return 0"},
       {3, 2, "剑", 1, "1", 12, 0, 0, 0, 10, 0, 0, 0, "return 0", "return 0", "return 0", "return 0"},
       {2, 2, "剑", 1, "1, 3", 12, 0, 0, 0, 10, 0, 0, 0, "return 0", "return 0", "return 0", "return 0"}});
  // Gem 10002 adds attribute 13 while 10001 below it adds 12, which is a fault. Gem 10003 is
  // compared with 10002, not with the start of the line, so its 13 passes.
  const GemProp gems = tableOf<GemProp>({{10001, 12, 20, 0, 1, 2, 0, 0, 1}, {10002, 13, 40, 0, 1, 2, 0, 0, 1},
                                         {10003, 13, 60, 0, 1, 2, 0, 0, 1}});
  std::vector<std::string> faults;
  for (const LoadError& e : checkGoodsCatalogue(GoodsTables{goods, kinds, chips, recipes, equips, gems}, TableSource{}))
    faults.push_back(e.describe());
  // Faults come table by table as goods, equipment, gems, shards and recipes, and by row within a
  // table. That differs from the order in which the tables are passed in, and the comparison below
  // depends on it.
  const std::vector<std::string> expected = {
      "res/props/goodsprop.json: row 3 (ID 3), column GoodsKind: the id lies outside kind 2's range 10001 to 12000",
      "res/props/goodsprop.json: row 9 (ID 65001), column GoodsKind: 50 is not a goods kind of goodskindprop",
      "res/props/equipprop.json: row 1 (ID 1), column SubKind: a strengthenable item of this id range has sub-kind 2",
      "res/props/equipprop.json: row 2 (ID 3), column ID: 3 is of goods kind 2, expected 1",
      "res/props/equipprop.json: row 3 (ID 2), column FitHeroCareerKind: "
      "\"1, 3\" is neither \"0\" nor distinct career kinds 1 to 10 joined by commas",
      "res/props/gemprop.json: row 2 (ID 10002), column AddAttrID: a gem line adds one attribute; the gem below adds 12",
      "res/props/chipcompprop.json: row 1 (ChipID 34002), column DestID: "
      "a scroll shard makes the scroll of its id less 6000",
      "res/props/compsubitemprop.json: row 3 (ID 10003), column SubItems: "
      "a gem is made of three gems of the level below",
      "res/props/compsubitemprop.json: row 4 (ID 1), column SubItems: 9999 has no goodsprop row",
  };
  EXPECT_EQ(faults, expected);
}

}  // namespace
}  // namespace orv::app::props
