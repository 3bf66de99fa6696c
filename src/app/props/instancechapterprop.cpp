/*
 * Loads the chapter rows and answers which chapter holds a stage, whether a chapter is released
 * and how many main stages it has. A row stores only where its chapter ends, so the start is
 * worked out from the chapter before through endID. Release flags come from the instance table and
 * page nodes from the node position table.
 */
#include "app/props/instancechapterprop.h"

#include "app/common/LuaDefine.h"
#include "app/props/chapterInstPos.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/instanceprop.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<InstanceChapterProp> InstanceChapterProp::load(std::string_view text, const std::string& file) {
  using R = InstanceChapterRow;
  Schema<R> s("instancechapterprop", {"ChapterID"});
  s.col("ChapterID", &R::ChapterID)
      .col("EndID", &R::EndID)
      .col("EndSID", &R::EndSID)
      .pair("Name", &R::Name)
      .col("OpenLvl", &R::OpenLvl);
  s.keyRange("ChapterID", 1, kMaxChapter, "a chapter number");
  return loadTable<InstanceChapterProp>(s, text, file);
}

int InstanceChapterProp::getChapterID(int normalInsId) const {
  const InstanceChapterRow* best = nullptr;
  // Takes the lowest matching ChapterID rather than the first match, so row order does not matter.
  for (const InstanceChapterRow& row : rows())
    if (row.EndID >= normalInsId && (!best || row.ChapterID < best->ChapterID)) best = &row;
  return best ? best->ChapterID : 0;
}

int InstanceChapterProp::endID(int chapter) const {
  const InstanceChapterRow* row = getProp(chapter);
  return row ? row->EndID : 0;
}

int InstanceChapterProp::endSID(int chapter) const {
  const InstanceChapterRow* row = getProp(chapter);
  return row ? row->EndSID : 0;
}

int InstanceChapterProp::getChapters(int id, int sid) const {
  const bool elite = id >= luaDefine::ELITE_BASE_ID;
  for (int c : firstKeys()) {
    const InstanceChapterRow* row = getProp(c);
    const int end = elite ? row->EndID + luaDefine::ELITE_BASE_ID : row->EndID;
    if (end < id) continue;
    // With EndID 10 and EndSID 2, stage (10, 2) stays in this chapter while (10, 3) belongs to the
    // next; if the next has no row the answer is 1.
    if (!elite && id == row->EndID && sid > row->EndSID) return getProp(c + 1) ? c + 1 : 1;
    return c;
  }
  return 1;
}

bool InstanceChapterProp::getIsOpen(int chapter, int mode) const {
  if (chapter == 1) return true;
  // If chapter 2 ends at stage 20, chapter 3 is judged by stage 21, or 10021 in mode 2. A missing
  // row or an empty OpenFlag counts as closed.
  const int first = endID(chapter - 1) + 1 + (mode == 2 ? luaDefine::ELITE_BASE_ID : 0);
  const InstanceRow* row = instanceprop().getProp(first, 0);
  return row && !row->OpenFlag.empty() && row->OpenFlag.front() == 1;
}

int InstanceChapterProp::instNum(int chapter) const {
  if (!getProp(chapter)) return 0;
  // Chapter 0 has no row and counts as ending at 0, so chapter 1 gets its full EndID.
  return endID(chapter) - endID(chapter - 1);
}

const InstanceChapterProp& instancechapterprop() { return shippedTable<InstanceChapterProp>(); }

std::map<int, std::vector<ChapterNode>> getChapter2InstLevel() {
  std::map<int, std::vector<ChapterNode>> lists;
  const InstanceChapterProp& chapters = instancechapterprop();
  const ChapterInstPosProp& pos = chapterInstPos();
  int key = 0;
  for (int c : chapters.firstKeys()) {
    // Indexing creates the list at once, which is why a chapter without positions still appears in
    // the map.
    std::vector<ChapterNode>& nodes = lists[c];
    for (int k = chapters.endID(c - 1) + 1; k <= chapters.endID(c); ++k)
      for (int s = 0; s < pos.nodeCount(k); ++s) nodes.push_back(ChapterNode{++key, k, s});
  }
  return lists;
}

}  // namespace orv::app::props
