#pragma once
// The chapter star boxes: one row per box id (the chapter in normal mode,
// the chapter + 10000 in elite mode) with the chapter, a description and the
// rewards, written as the task table's are (kind, amount, goods id, ...).
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"
#include "app/props/taskprop.h"

namespace orv::app::props {

class TableSet;

struct InsChapterStarBoxRow {
  int ID = 0;
  int ChapterID = 0;
  TextPair Desc;
  std::vector<int> EncCells;
  std::vector<TaskEncEntry> EncInfo;  // read from the cells
  // {EncNum, EncInfo [{ID, Param1, Param2, Param3 0, CurValue 0}]}.
  nlohmann::json encIf() const;
};

class InsChapterStarBoxProp : public KeyedTable<InsChapterStarBoxRow, 1> {
 public:
  static constexpr std::string_view kName = "inschapterstarboxprop";
  static LoadResult<InsChapterStarBoxProp> load(std::string_view text, const std::string& file);
};

const InsChapterStarBoxProp& inschapterstarboxprop();

// Every chapter of the chapter table has its box in both modes, each row
// names the chapter its id stands for, and every goods reward is a goods row.
std::vector<LoadError> checkStarBoxTable(TableSet& set);

}  // namespace orv::app::props
