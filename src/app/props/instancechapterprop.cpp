#include "app/props/instancechapterprop.h"

#include "app/props/core/ShippedTable.h"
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

const InstanceChapterProp& instancechapterprop() { return shippedTable<InstanceChapterProp>(); }

}  // namespace orv::app::props
