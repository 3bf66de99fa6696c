/*
 * Loads the star reward boxes of the chapters and turns their reward cells into entries. The load
 * checks what one row can show by itself; checkStarBoxTable then compares the boxes with the
 * chapter and goods tables and so needs all three in the set. Both gather their row faults into a
 * list, so one run reports several at once.
 */
#include "app/props/inschapterstarboxprop.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"
#include "app/props/goodsprop.h"
#include "app/props/instancechapterprop.h"

namespace orv::app::props {

namespace {
constexpr int kMaxChapter = InstanceChapterProp::kMaxChapter;
}  // namespace

nlohmann::json InsChapterStarBoxRow::encIf() const {
  // Made an array up front, so a row without entries yields an empty list and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const TaskEncEntry& e : EncInfo)
    list.push_back({{"ID", e.ID}, {"Param1", e.Param1}, {"Param2", e.Param2}, {"Param3", 0}, {"CurValue", 0}});
  // Braced initialisers run left to right, so the size is read before the list is moved out. In
  // the other order the count would be 0.
  return {{"EncNum", list.size()}, {"EncInfo", std::move(list)}};
}

LoadResult<InsChapterStarBoxProp> InsChapterStarBoxProp::load(std::string_view text, const std::string& file) {
  using R = InsChapterStarBoxRow;
  Schema<R> s("inschapterstarboxprop", {"ID"});
  // The elite box of a chapter has its own id: chapter 3 has box 3 and, in elite mode, 10003.
  s.keyRanges("ID", {{1, kMaxChapter}, {luaDefine::ELITE_BASE_ID + 1, luaDefine::ELITE_BASE_ID + kMaxChapter}},
              "a chapter box (a chapter, + 10000 in elite mode)");
  s.col("ID", &R::ID).col("ChapterID", &R::ChapterID).pair("Desc", &R::Desc).col("EncIf", &R::EncCells);
  auto result = loadTable<InsChapterStarBoxProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (R& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "ID " + std::to_string(row.ID);
    // The cells were only stored by the table loader; this step decodes them into EncInfo. A cell
    // that decodes to no reward is a fault too.
    if (auto bad = readTaskEnc(row.EncCells, row.EncInfo)) faults.push_back(LoadError{file, rowNo, where, "EncIf", *bad});
    else if (row.EncInfo.empty()) faults.push_back(LoadError{file, rowNo, where, "EncIf", "expected a reward"});
  }
  if (!faults.empty()) return LoadResult<InsChapterStarBoxProp>::failure(std::move(faults));
  return result;
}

const InsChapterStarBoxProp& inschapterstarboxprop() { return shippedTable<InsChapterStarBoxProp>(); }

std::vector<LoadError> checkStarBoxTable(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& boxes = set.slot<InsChapterStarBoxProp>()->table;
  const auto& chapters = set.slot<InstanceChapterProp>()->table;
  const auto& goods = set.slot<GoodsProp>()->table;
  const std::string file = set.source().fileFor(InsChapterStarBoxProp::kName);
  // Goes from chapters to boxes to find absent ones; the row number is 0 because there is no row
  // to point at.
  for (int c : chapters.firstKeys())
    for (int box : {c, c + luaDefine::ELITE_BASE_ID})
      if (!boxes.getProp(box))
        faults.push_back(LoadError{file, 0, "ID " + std::to_string(box), "ID",
                                   "expected the box of chapter " + std::to_string(c) + " in both modes"});
  int rowNo = 0;
  for (const InsChapterStarBoxRow& row : boxes.rows()) {
    ++rowNo;
    const std::string key = "ID " + std::to_string(row.ID);
    // Undoes the elite offset, so 10003 and 3 both have to name chapter 3.
    const int chapter = row.ID > luaDefine::ELITE_BASE_ID ? row.ID - luaDefine::ELITE_BASE_ID : row.ID;
    if (row.ChapterID != chapter)
      faults.push_back(LoadError{file, rowNo, key, "ChapterID", "expected chapter " + std::to_string(chapter)});
    else if (!chapters.getProp(chapter))
      faults.push_back(LoadError{file, rowNo, key, "ChapterID", "expected a chapter of instancechapterprop"});
    if (row.Desc.cn.empty() || row.Desc.en.empty())
      faults.push_back(LoadError{file, rowNo, key, "Desc_EN", "expected a description in both languages"});
    // Only for item rewards is Param2 looked up as a goods id; other kinds pass without a lookup.
    for (const TaskEncEntry& e : row.EncInfo)
      if (e.ID == ERK_Item && !goods.getProp(e.Param2))
        faults.push_back(
            LoadError{file, rowNo, key, "EncIf", "goods " + std::to_string(e.Param2) + " has no row in goodsprop"});
  }
  return faults;
}

}  // namespace orv::app::props
