#pragma once
// The campaign's chapters, in order: each chapter's last main normal stage
// (EndID) and the last sub-stage at that stage still in the chapter (EndSID),
// its name and the player level it opens at. Chapter c holds the main stages
// after the previous chapter's EndID up to its own.
#include <map>
#include <string_view>
#include <vector>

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
  // 0 when none is (sub-stages and elite ids are not considered).
  int getChapterID(int normalInsId) const;
  // The chapter that holds a stage. A normal id: the first chapter whose
  // EndID is at or after it, or the next one for a sub-stage above EndSID at
  // EndID; an elite id (10000 and above): the first whose EndID + 10000 is at
  // or after it. 1 when no chapter matches.
  int getChapters(int id, int sid = 0) const;
  // Whether the server has released a chapter in a mode (1 normal, 2 elite):
  // chapter 1 always; else the OpenFlag of the chapter's first stage.
  bool getIsOpen(int chapter, int mode) const;
  // The main stages of a chapter (EndID less the previous chapter's).
  int instNum(int chapter) const;
  // A chapter's last stage and sub-stage; a missing row counts as (0, 0).
  int endID(int chapter) const;
  int endSID(int chapter) const;
};

const InstanceChapterProp& instancechapterprop();

// One node of a chapter page in play order; `key` runs on across chapters
// (chapter 1 keys 1 to 21, chapter 2 from 22 ...).
struct ChapterNode {
  int key = 0;
  int ID = 0;
  int SID = 0;
  bool operator==(const ChapterNode&) const = default;
};

// The nodes of every chapter, built from the node position table: for each
// main stage k of the chapter in rising order, (k, 0) then its sub-stages.
// A chapter without positions has an empty list.
std::map<int, std::vector<ChapterNode>> getChapter2InstLevel();

}  // namespace orv::app::props
