// The mail templates and the ladder tables their texts read: the rows the
// content fixes, the bodies' slots, and the refusal of English texts that
// are digits alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/props/mailcontentprop.h"

namespace orv::app::props {
namespace {

// Checks the mail templates from three sides: sender and title texts by type, bodies rendered with
// sample values, and the slot positions inside a body's parts. A further test edits the shipped
// document and compares the loader's fault messages word for word, and the last one covers the
// ladder tables. Rendering shows that values land in the right place, while walking the parts
// shows repeats and order without spelling out a whole text. The arguments are taken by value here
// so that a braced list, even an empty one, can be passed directly.
std::string bodyOf(const JoinedTemplate& t, std::vector<std::string> args) { return t.render(args); }

TEST(MailTemplateTable, ThirtyRowsForTheTypesThatWriteTheirOwnTexts) {
  const auto& t = mailcontentprop();
  EXPECT_EQ(t.rowCount(), 30u);
  for (int type = 5; type <= 35; ++type) {
    // Type 7 has no row, so the 31 types from 5 to 35 leave the 30 rows counted above.
    if (type == 7) continue;
    SCOPED_TRACE(type);
    const auto* row = t.getProp(type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TypeID, type);
    // Pointers let one loop check both languages of sender and title; bodies are templates and are
    // tested through rendering.
    for (const std::string* text : {&row->Sender.cn, &row->Sender.en, &row->Title.cn, &row->Title.en}) {
      EXPECT_FALSE(text->empty());
      EXPECT_FALSE(isDigitsOnlyText(*text));
    }
  }
  // Types below 5, type 7, the first type past the end, zero and a negative number must all give
  // null.
  for (int type : {1, 2, 3, 4, 7, 36, 0, -5}) EXPECT_EQ(t.getProp(type), nullptr) << type;
}

TEST(MailTemplateTable, BodiesPutTheirValuesWhereTheirSlotsStand) {
  const auto& t = mailcontentprop();
  struct Case {
    int type;
    bool english;
    // May hold more values than the body shows: type 24 is given one and prints none.
    std::vector<std::string> args;
    std::string body;
  };
  const Case cases[] = {
      // The second value is given and not shown.
      {5, true, {"12", "15"},
       "You're so outstanding in the arena and until 9:00 PM today, you were ranked place No.12. Please check out the "
       "following rewards:"},
      {6, true, {"30", "7"},
       "Your highest ranking moved from 30 to 7, congratulations! Please check out the following rewards:"},
      // The rank name twice in Chinese, once in English.
      {9, false, {"3", "黄金一阶"},
       "恭喜您在3赛季时候，超越自我，成就了黄金一阶段位，为了纪念您的英雄事迹，为您颁发黄金一阶段位勋章，并且给予以下奖"
       "励，欢迎您继续挑战，成就最强王者"},
      {9, true, {"3", "Gold I"},
       "Congratulations! You have reached rank Gold I in season 3. Corresponding badge of your rank will be awarded "
       "and please check out the following rewards:"},
      // The robber's nickname twice in English.
      {12, true, {"Kestrel", "2026-3-14-9:5", "800", "20"},
       "Thank you so much for protecting me, but you were defeated by Kestrel at 2026-3-14-9:5 and 70% of your bonus, "
       "a total of 800 gold and 20 diamonds, were lost. Half of the bonus you have lost can be regained if you have "
       "defeated Kestrel within the duration, go for it!"},
      {17, true, {"2026-3-14-9:5", "Iron Wolves", "Brann"},
       "We are sorry to tell you that your Guild Iron Wolves was disbanded by Brann at 2026-3-14-9:5. You may try "
       "find another guild that you are fond of."},
      {24, true, {"unused"}, "With your effort, the demons were successfully sealed. Please check out your rewards."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto* row = t.getProp(c.type);
    ASSERT_NE(row, nullptr);
    // The case names the language itself, so the result does not depend on the language the build
    // is configured for.
    EXPECT_EQ(bodyOf(c.english ? row->Content.en : row->Content.cn, c.args), c.body);
  }
}

TEST(MailTemplateTable, SlotsRepeatWhereTheTextNamesAValueTwice) {
  // A part is either fixed text or an Arg; get_if gives null for the text parts, so only slots
  // with the wanted position are counted.
  auto count = [](const JoinedTemplate& t, int slot) {
    int n = 0;
    for (const auto& part : t.parts)
      if (const auto* arg = std::get_if<JoinedTemplate::Arg>(&part); arg && arg->position == slot) ++n;
    return n;
  };
  const auto& t = mailcontentprop();
  // Type 11 gives the coins and the diamonds twice in both languages.
  for (const auto* body : {&t.getProp(11)->Content.cn, &t.getProp(11)->Content.en}) {
    EXPECT_EQ(count(*body, 3), 2);
    EXPECT_EQ(count(*body, 4), 2);
    EXPECT_EQ(count(*body, 5), 1);
  }
  // The bodies told by their form keep their slots, in the order given.
  const std::vector<int> order10{1, 2}, order11{1, 2, 3, 4, 5, 3, 4}, order14{1, 2};
  // Collects positions in text order, so a swap of two slots shows here although the counts above
  // would stay the same.
  auto slots = [](const JoinedTemplate& body) {
    std::vector<int> out;
    for (const auto& part : body.parts)
      if (const auto* arg = std::get_if<JoinedTemplate::Arg>(&part)) out.push_back(arg->position);
    return out;
  };
  EXPECT_EQ(slots(t.getProp(10)->Content.cn), order10);
  EXPECT_EQ(slots(t.getProp(11)->Content.cn), order11);
  EXPECT_EQ(slots(t.getProp(14)->Content.cn), order14);
  // Type 29 has no slots, which is why its bodies are rendered with an empty list below.
  EXPECT_TRUE(slots(t.getProp(29)->Content.cn).empty());
  EXPECT_NE(bodyOf(t.getProp(29)->Content.cn, {}).find("《Orvane》"), std::string::npos);
  EXPECT_NE(bodyOf(t.getProp(29)->Content.en, {}).find("'Orvane'"), std::string::npos);
  // The Chinese body of the disbanded union begins with a tab.
  EXPECT_EQ(bodyOf(t.getProp(17)->Content.cn, {"d", "u", "c"}).substr(0, 1), "\t");
  EXPECT_EQ(t.getProp(31)->Sender.cn, "法师公会-星界");
  EXPECT_EQ(t.getProp(26)->Title.en, "Guild Dungeon Boss");
}

TEST(MailTemplateTable, EnglishTextsOfDigitsAloneAreRefused) {
  const TableFileText read = readTableFile(TableSource{}.fileFor("mailcontentprop"));
  ASSERT_TRUE(read.text);
  const nlohmann::json shipped = nlohmann::json::parse(*read.text);
  struct Case {
    // Index of the cell in a row: 2 is Sender_EN, 4 is Title_EN and 6 is Content_EN.
    int column;
    nlohmann::json cell;
    std::string fault;  // empty: loads
  };
  // Blanks between digits do not help: "1 212" is refused, while "Top 10" loads because it has
  // words. A body made of "No." and a slot loads, but one holding just "11" does not. An empty
  // sender gets a different message from a digits-only one.
  const Case cases[] = {
      {2, "123", "r.json: row 1 (TypeID 5), column Sender_EN: expected words, not digits alone"},
      {4, "1 212", "r.json: row 1 (TypeID 5), column Title_EN: expected words, not digits alone"},
      {6, nlohmann::json::array({"11"}), "r.json: row 1 (TypeID 5), column Content_EN: expected words, not digits alone"},
      {6, nlohmann::json::array({"No.", nlohmann::json{{"arg", 1}}}), ""},
      {2, "", "r.json: row 1 (TypeID 5), column Sender_EN: expected a text"},
      {4, "Top 10", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.dump());
    nlohmann::json doc = shipped;
    // The first row holds type 5 and messages count rows from 1, hence "row 1 (TypeID 5)" in the
    // expected faults.
    doc["rows"][0][c.column] = c.cell;
    auto result = MailContentProp::load(doc.dump(), "r.json");
    std::vector<std::string> faults;
    for (const auto& e : result.errors) faults.push_back(e.describe());
    // The whole list is compared, so an extra fault fails the case as much as a missing one.
    EXPECT_EQ(faults, c.fault.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fault});
  }
  // A missing type and a row for the type without one.
  nlohmann::json doc = shipped;
  doc["rows"].erase(doc["rows"].begin());
  auto missing = MailContentProp::load(doc.dump(), "r.json");
  // Exactly one fault is expected, and it names the type without a row number, since there is no
  // row to point at.
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0].describe(), "r.json: column TypeID: no row for mail type 5");
  doc = shipped;
  // Renaming type 5 to 7 also leaves type 5 without a row, so the test asks for a refusal and not
  // for a particular message.
  doc["rows"][0][0] = 7;
  EXPECT_FALSE(MailContentProp::load(doc.dump(), "r.json").ok());
}

TEST(LadderTables, LevelGroupsOfTenAndEveryRankNamedInBothLanguages) {
  const auto& groups = ladderlvlgroupprop();
  EXPECT_EQ(groups.rowCount(), 6u);
  for (int g = 1; g <= 6; ++g) {
    const auto* row = groups.getProp(g);
    ASSERT_NE(row, nullptr) << g;
    // Group 2 runs from 10 * 2 - 9 = 11 to 20, so each group starts one level after the group
    // before it ends, and the six cover levels 1 to 60.
    EXPECT_EQ(row->BeginLvl, 10 * g - 9);
    EXPECT_EQ(row->EndLvl, 10 * g);
  }
  EXPECT_EQ(groups.getProp(0), nullptr);
  EXPECT_EQ(groups.getProp(7), nullptr);
  const auto& ranks = laddersectiongradeprop();
  // Without this an empty table would pass the loop below unchecked.
  ASSERT_GT(ranks.rowCount(), 0u);
  for (const auto& row : ranks.rows()) {
    EXPECT_FALSE(row.Desc.cn.empty());
    EXPECT_FALSE(row.Desc.en.empty());
  }
  ASSERT_NE(ranks.getProp(3, 1), nullptr);
  EXPECT_EQ(ranks.getProp(3, 1)->Desc.en, "Gold I");
  EXPECT_EQ(ranks.getProp(0, 1), nullptr);
}

}  // namespace
}  // namespace orv::app::props
