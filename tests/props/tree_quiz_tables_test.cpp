// The money tree's constants and boxes, the tree's shakes a day by VIP level
// and the VIP quiz's question bank: their shipped rows and the refusals of
// content that breaks what the activities read of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/props/TableRegistry.h"
#include "app/props/boxprop.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/moneytreebaseprop.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipquestionprop.h"
#include "support/TempDir.h"

namespace orv::app::props {
namespace {

// A failed read is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The empty object then keeps the missing text from being dereferenced.
nlohmann::json shippedTreeDoc(const char* table) {
  const TableFileText read = readTableFile(TableSource{}.fileFor(table));
  EXPECT_TRUE(read.text);
  return read.text ? nlohmann::json::parse(*read.text) : nlohmann::json{};
}

std::string allTreeFaults(const std::vector<LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.describe() + "\n";
  return out;
}

// Loads one edited table by itself, so it suits rules a table can check alone; rules across tables
// need the whole set, as with the missing goods below. A failed ASSERT leaves only this helper,
// and the calling test goes on to its next refusal.
template <class Table>
void expectTreeRefusal(const char* table, const char* name, void (*edit)(nlohmann::json&), const char* fault) {
  auto doc = shippedTreeDoc(table);
  edit(doc);
  auto loaded = Table::load(doc.dump(), "t.json");
  ASSERT_FALSE(loaded.ok()) << name;
  EXPECT_NE(allTreeFaults(loaded.errors).find(fault), std::string::npos) << name << ": " << allTreeFaults(loaded.errors);
}

TEST(MoneyTreeTables, RowFiveAndItsFourBoxes) {
  const MoneyTreeBaseRow* row = moneytreebaseprop().getProp(MoneyTreeBaseProp::kTreeRow);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->boxGoodsIds(), (std::array<int, 4>{21841, 21842, 21843, 21844}));
  // The numbers pair with the box ids by position, so box 21841 goes with 50 shakes and 21844 with
  // 600. They must rise: the staged 40 falls below the first box's 50 and is refused.
  EXPECT_EQ(row->boxOpenNums(), (std::array<int, 4>{50, 150, 300, 600}));
  EXPECT_EQ(row->FreeNum, 5);
  EXPECT_EQ(row->RockGold, 30);
  for (int box : row->boxGoodsIds()) {
    const BoxRow* b = boxprop().getProp(box);
    ASSERT_NE(b, nullptr) << box;
    EXPECT_FALSE(b->ItemCfg.Must.empty()) << box;
  }
  // The cell is a flat list with five numbers per entry, so Must[1] begins at index 5 and its
  // goods id, Param2, sits at index 6. That is the number the "goods without an id" case sets to
  // 0.
  const BoxEntry& goods = boxprop().getProp(21841)->ItemCfg.Must[1];
  EXPECT_EQ(goods.ID, 4);
  EXPECT_EQ(goods.Param2, 12001);
  EXPECT_EQ(goods.MaxNum, 3);
  // Every level may shake at least the free shakes.
  for (int vip = 0; vip <= VipNumProp::kHighestVipLvl; ++vip) {
    const VipNumRow* shakes = vipnumprop().getProp(32, vip);
    ASSERT_NE(shakes, nullptr) << vip;
    // Equality is allowed: a level with exactly 5 shakes a day can still use all 5 free ones.
    EXPECT_GE(shakes->Num, row->FreeNum) << vip;
  }

  expectTreeRefusal<MoneyTreeBaseProp>("moneytreebaseprop", "boxes out of order",
                                       [](nlohmann::json& d) { d["rows"][0][4] = 40; }, "more shakes than the box before");
  expectTreeRefusal<MoneyTreeBaseProp>("moneytreebaseprop", "no row 5", [](nlohmann::json& d) { d["rows"][0][0] = 4; },
                                       "the money tree's row 5");
  expectTreeRefusal<MoneyTreeBaseProp>("moneytreebaseprop", "a free price",
                                       [](nlohmann::json& d) { d["rows"][0][10] = 0; }, "expected a price above 0");
  expectTreeRefusal<BoxProp>("boxprop", "cells not in fives", [](nlohmann::json& d) { d["rows"][0][2].push_back(1); },
                             "five numbers per entry");
  expectTreeRefusal<BoxProp>("boxprop", "goods without an id", [](nlohmann::json& d) { d["rows"][0][2][6] = 0; },
                             "goods id for goods alone");
  expectTreeRefusal<BoxProp>("boxprop", "most below least", [](nlohmann::json& d) { d["rows"][0][2][3] = 1; },
                             "the most at least the least");

  // A box naming goods the catalogue lacks is refused by the set.
  auto boxes = shippedTreeDoc("boxprop");
  // Row index 2 is box 21843, and index 11 is 2 * 5 + 1, the goods id of its third entry. The cell
  // keeps its form, so the fault shows only when the boxes are read against goodsprop.
  boxes["rows"][2][2][11] = 12999;
  test::TempDir staged;
  staged.write("res/props/boxprop.json", boxes.dump());
  const std::string faults = allTreeFaults(checkTableFilesUnder(staged.path()));
  EXPECT_NE(faults.find("BoxID 21843"), std::string::npos) << faults;
  EXPECT_NE(faults.find("goods 12999 has no row in goodsprop"), std::string::npos) << faults;
}

TEST(VipQuestionTable, ThirtyQuestionsOrMoreWithOneDontKnowEach) {
  const auto& t = vipquestionprop();
  // The lower bound also keeps the loop below from passing on an empty bank.
  ASSERT_GE(t.rows().size(), VipQuestionProp::kMinQuestions);
  for (const VipQuestionRow& q : t.rows()) {
    SCOPED_TRACE(q.ID);
    EXPECT_FALSE(q.QueContent.cn.empty() || q.QueContent.en.empty());
    EXPECT_NE(q.RightAnswer, q.UnKnow);
    // UnKnow counts answers from 1 while answers() is indexed from 0, so a value of 4 reads index
    // 3.
    EXPECT_EQ(q.answers()[static_cast<size_t>(q.UnKnow - 1)]->en, "Don't know");
  }
  // Taking five questions away falls below 30 only while the bank holds at most 34: 34 leaves 29,
  // but 35 would leave 30 and still load. A larger bank needs a larger cut here.
  expectTreeRefusal<VipQuestionProp>("vipquestionprop", "too few", [](nlohmann::json& d) { d["rows"].erase(d["rows"].begin(), d["rows"].begin() + 5); },
                                     "at least 30 questions");
  // Cell 3 is the right answer's number. Setting it to 4 makes it meet the first question's "don't
  // know", while the 5 in the next case lies outside the four answers.
  expectTreeRefusal<VipQuestionProp>("vipquestionprop", "don't know is right", [](nlohmann::json& d) { d["rows"][0][3] = 4; },
                                     "other than the right one");
  expectTreeRefusal<VipQuestionProp>("vipquestionprop", "no right answer", [](nlohmann::json& d) { d["rows"][0][3] = 5; },
                                     "an answer from 1 to 4");
  expectTreeRefusal<VipQuestionProp>("vipquestionprop", "an English answer missing", [](nlohmann::json& d) { d["rows"][0][10] = ""; },
                                     "every answer in both languages");
  // Copying one answer cell over its neighbour makes two answers equal while none is empty, so the
  // rule on missing answers stays out of it.
  expectTreeRefusal<VipQuestionProp>("vipquestionprop", "two alike", [](nlohmann::json& d) { d["rows"][0][6] = d["rows"][0][5]; },
                                     "four different answers");
}

}  // namespace
}  // namespace orv::app::props
