/*
 * Loads the position of each stage node and makes sure the points lie on the page and the
 * sub-stages are numbered without gaps. The checks run on the loaded table, first by row and then
 * by stage. nodeCount relies on the second check.
 */
#include "app/props/chapterInstPos.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<ChapterInstPosProp> ChapterInstPosProp::load(std::string_view text, const std::string& file) {
  using R = ChapterInstPosRow;
  Schema<R> s("chapterInstPos", {"ID", "SID"});
  s.keyRange("ID", 1, 9999, "a normal stage id");
  s.keyRange("SID", 0, 99, "a sub-stage");
  s.col("ID", &R::ID).col("SID", &R::SID).col("X", &R::X).col("Y", &R::Y);
  auto result = loadTable<ChapterInstPosProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    const std::string key = "ID " + std::to_string(row.ID) + ", SID " + std::to_string(row.SID);
    if (row.X < 0 || row.X > kPageWidth || row.Y < 0 || row.Y > kPageHeight)
      faults.push_back(LoadError{file, rowNo, key, "X", "expected a point on the 900 by 460 page"});
  }
  // A stage's nodes run from sid 0 without a gap.
  for (int id : result.table->firstKeys()) {
    // Key i must equal i: sub-stages 0, 1, 3 fail at i = 2. The comparison counts on the keys
    // coming in ascending order.
    const std::vector<int>* subs = result.table->keysUnder(id);
    for (size_t i = 0; subs && i < subs->size(); ++i)
      if ((*subs)[i] != static_cast<int>(i)) {
        // Row 0 is given because the fault belongs to the stage as a whole and not to one row.
        faults.push_back(LoadError{file, 0, "ID " + std::to_string(id), "SID", "expected sub-stages from 0 without a gap"});
        // One report per stage is enough, since after a gap the later keys would mismatch too.
        break;
      }
  }
  if (!faults.empty()) return LoadResult<ChapterInstPosProp>::failure(std::move(faults));
  return result;
}

int ChapterInstPosProp::nodeCount(int id) const {
  const std::vector<int>* subs = keysUnder(id);
  // As load refuses gaps, the count is also the highest sub-stage plus one: sids 0 to 2 give 3.
  return subs ? static_cast<int>(subs->size()) : 0;
}

const ChapterInstPosProp& chapterInstPos() { return shippedTable<ChapterInstPosProp>(); }

}  // namespace orv::app::props
