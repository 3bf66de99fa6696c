#pragma once
// Where each stage node sits on its chapter page (900 by 460, the page's own
// coordinates): entry (id, sid) for every normal stage and sub-stage; elite
// pages use the entry of id - 10000. The number of entries of a stage is the
// number of its nodes (the main stage and its sub-stages).
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ChapterInstPosRow {
  int ID = 0;
  int SID = 0;
  int X = 0;
  int Y = 0;
};

class ChapterInstPosProp : public KeyedTable<ChapterInstPosRow, 2> {
 public:
  static constexpr std::string_view kName = "chapterInstPos";
  static constexpr int kPageWidth = 900, kPageHeight = 460;
  static LoadResult<ChapterInstPosProp> load(std::string_view text, const std::string& file);

  // The nodes of a normal stage (0 when it has no entry).
  int nodeCount(int id) const;
};

const ChapterInstPosProp& chapterInstPos();

}  // namespace orv::app::props
