#pragma once
// The campaign's chapters, in order: each chapter's last main normal stage
// (EndID) and the last sub-stage at that stage still in the chapter (EndSID),
// its name and the player level it opens at. Chapter c holds the main stages
// after the previous chapter's EndID up to its own.
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct InstanceChapterRow {
  int ChapterID = 0;
  int EndID = 0;
  int EndSID = 0;
  TextPair Name;
  int OpenLvl = 0;
};

class InstanceChapterProp : public KeyedTable<InstanceChapterRow, 1> {
 public:
  static constexpr std::string_view kName = "instancechapterprop";
  static constexpr int kMaxChapter = 99;
  static LoadResult<InstanceChapterProp> load(std::string_view text, const std::string& file);

  // The first chapter whose last stage is at or after the normal stage;
  // 0 when none is.
  int getChapterID(int normalInsId) const;
  // A chapter's last stage and sub-stage; a missing row counts as (0, 0).
  int endID(int chapter) const;
  int endSID(int chapter) const;
};

const InstanceChapterProp& instancechapterprop();

}  // namespace orv::app::props
