/*
 * Builds the achievement table from its text and refuses it unless each row and the table as a
 * whole hold together. The schema in load ties the columns to the row fields, and readCell reads a
 * cell that holds a list of runs, answering with a message on failure and an empty string on
 * success. The checks across rows start only after loadTable has succeeded. They gather their
 * faults before load fails, so one attempt can show several.
 */
#include "app/props/achievementprop.h"

#include <array>
#include <map>

#include <nlohmann/json.hpp>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "platform/JsonDescribe.h"

namespace orv::app::props {

std::string readCell(const nlohmann::json& cell, AchieveText& out, const ColumnType&) {
  // Clears the target first, so runs from an earlier read cannot mix with these. After a failure
  // it may still hold the runs read before the bad one.
  out = AchieveText{};
  if (!cell.is_array() || cell.empty())
    return "expected a list of runs {\"color\": 0 or 1, \"txt\": text}, found " + describeJson(cell, 37);
  for (const auto& run : cell) {
    if (!run.is_object()) return "expected a run {\"color\", \"txt\"}, found " + describeJson(run, 37);
    AchieveTextRun r;
    for (const auto& [key, value] : run.items()) {
      if (key == "color") {
        // The integer test has to come first: get would turn 1.5 into 1 and let it pass, and would
        // throw on a text.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1)
          return "\"color\" expected 0 (plain) or 1 (highlighted), found " + describeJson(value, 37);
        r.color = value.get<int>();
      } else if (key == "txt") {
        if (!value.is_string() || value.get<std::string>().empty())
          return "\"txt\" expected a text, found " + describeJson(value, 37);
        r.txt = value.get<std::string>();
      } else {
        // A misspelt "color" must fail here, or the run would quietly stay plain.
        return "unknown field \"" + key.substr(0, 40) + "\" in a run";
      }
    }
    // An empty text is already refused above, so this catches a run that lacks the field. A run
    // without "color" is accepted and keeps the default 0.
    if (r.txt.empty()) return "a run without \"txt\"";
    out.runs.push_back(std::move(r));
  }
  return {};
}

LoadResult<AchievementProp> AchievementProp::load(std::string_view text, const std::string& file) {
  using R = AchievementRow;
  const ColumnType record = ColumnType::plain(ColumnKind::Record);
  Schema<R> s("achievementprop", {"AchieveMentID"});
  s.keyRange("AchieveMentID", 1, kMaxId, "an achievement id");
  s.col("AchieveMentID", &R::AchieveMentID)
      .col("Type", &R::Type)
      .col("AchieveKind", &R::AchieveKind)
      .col("Param1", &R::Param1)
      .col("Param2", &R::Param2)
      .col("Param3", &R::Param3)
      .col("Param4", &R::Param4)
      .pair("AchieveMentTitle", &R::AchieveMentTitle, PairNaming::BareChinese)
      .pair("AchieveMentContent", &R::AchieveMentContent, PairNaming::BareChinese, record);
  auto result = loadTable<AchievementProp>(s, text, file);
  if (!result.ok()) return result;

  // What holds of the whole table: every category has its tab and at least
  // three achievements, every kind is one the server knows, a level or power
  // condition names its value, and the power rows (the tracker's) stand in
  // category 1 only.
  std::vector<LoadError> faults;
  // Slot 0 stays unused, so a category indexes its own count directly.
  std::array<int, kCategories + 1> perCategory{};
  bool powerRow = false;
  int rowNo = 0;
  for (const R& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "AchieveMentID " + std::to_string(row.AchieveMentID);
    auto fault = [&](const char* column, std::string message) {
      faults.push_back(LoadError{file, rowNo, where, column, std::move(message)});
    };
    // The range test guards the index: the array has slots 0 to 6, so a Type of 7 would write past
    // its end.
    if (row.Type < 1 || row.Type > kCategories) fault("Type", "expected a category of 1 to 6");
    else ++perCategory[row.Type];
    if (row.AchieveKind < 1 || row.AchieveKind > kLastKind) fault("AchieveKind", "expected a kind of 1 to 9");
    if ((row.AchieveKind == kLevelKind || row.AchieveKind == kPowerKind) && row.Param1 <= 0)
      fault("Param1", "a level or power condition needs its value above 0");
    if (row.AchieveKind == kPowerKind) {
      // Set even when the category is wrong, so a misplaced power row is not also reported as
      // missing at the end.
      powerRow = true;
      if (row.Type != kPowerCategory) fault("Type", "a power achievement stands in category 1");
    }
    for (const int* p : {&row.Param1, &row.Param2, &row.Param3, &row.Param4})
      if (*p < 0) fault("Param1", "expected parameters of 0 or more");
    if (row.AchieveMentTitle.cn.empty()) fault("AchieveMentTitle", "expected a title");
    if (row.AchieveMentTitle.en.empty()) fault("AchieveMentTitle_EN", "expected a title");
    // Each language is checked by itself, and the address of the content tells which column to
    // name in the fault.
    for (const auto* content : {&row.AchieveMentContent.cn, &row.AchieveMentContent.en}) {
      bool highlighted = false;
      for (const auto& run : content->runs) highlighted = highlighted || run.color == 1;
      if (!highlighted)
        fault(content == &row.AchieveMentContent.cn ? "AchieveMentContent" : "AchieveMentContent_EN",
              "expected the condition's value as a highlighted run");
    }
  }
  // Faults of the whole table carry row 0 and no key. A row with a bad Type was not counted, so
  // two good rows and one mistyped leave the count at 2, and the category is reported too.
  for (int c = 1; c <= kCategories; ++c)
    if (perCategory[c] < kMinPerCategory)
      faults.push_back(LoadError{file, 0, "", "Type",
                                 "category " + std::to_string(c) + " has " + std::to_string(perCategory[c]) +
                                     " achievements, fewer than 3"});
  if (!powerRow) faults.push_back(LoadError{file, 0, "", "AchieveKind", "no power achievement (kind 2)"});
  if (!faults.empty()) return LoadResult<AchievementProp>::failure(std::move(faults));
  return result;
}

const AchievementProp& achievementprop() { return shippedTable<AchievementProp>(); }

}  // namespace orv::app::props
