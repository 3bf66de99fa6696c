/*
 * Cross-checks the campaign tables against each other: chapters, node positions, stages, stage
 * drops and feature unlocks. It collects faults instead of stopping at the first, so one run
 * reports them across all the tables, and an empty result means they agree. The chapter pass tests
 * the ranges that the stage pass then uses to work out which chapter a stage belongs to, so a
 * wrong chapter row can bring further faults on its stages.
 */
#include "app/props/CampaignTableRules.h"

#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/buildopenprop.h"
#include "app/props/chapterInstPos.h"
#include "app/props/core/TableSet.h"
#include "app/props/instancechapterprop.h"
#include "app/props/instanceitemprop.h"
#include "app/props/instanceprop.h"

namespace orv::app::props {

namespace {

std::string stageKey(int id, int sid) { return "ID " + std::to_string(id) + ", SID " + std::to_string(sid); }

// The chapter of a stage as the chapter table counts it (0: none).
int chapterOf(const InstanceChapterProp& chapters, int id, int sid) {
  // Elite stages mirror the main stages at an offset, so ELITE_BASE_ID + 7 is looked up as stage
  // 7.
  const bool elite = id > luaDefine::ELITE_BASE_ID;
  const int local = elite ? id - luaDefine::ELITE_BASE_ID : id;
  for (int c : chapters.firstKeys()) {
    const InstanceChapterRow* row = chapters.getProp(c);
    // Takes the first chapter whose EndID reaches the stage, which relies on firstKeys giving the
    // chapters in rising order.
    if (row->EndID < local) continue;
    // A normal stage past the chapter's last node counts to the next chapter. With a chapter 1
    // ending at (7, 2), stage (7, 2) gives 1, while (7, 3) gives 2, or 0 if there is no chapter 2.
    // Elite stages skip this test, as their sid does not place them on the page.
    if (!elite && local == row->EndID && sid > row->EndSID) return chapters.getProp(c + 1) ? c + 1 : 0;
    return c;
  }
  return 0;
}

}  // namespace

std::vector<LoadError> checkCampaignTables(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& chapters = set.slot<InstanceChapterProp>()->table;
  const auto& pos = set.slot<ChapterInstPosProp>()->table;
  const auto& stages = set.slot<InstanceProp>()->table;
  const auto& drops = set.slot<InstanceItemProp>()->table;
  const auto& builds = set.slot<BuildOpenProp>()->table;
  const std::string chapterFile = set.source().fileFor(InstanceChapterProp::kName);
  const std::string posFile = set.source().fileFor(ChapterInstPosProp::kName);
  const std::string stageFile = set.source().fileFor(InstanceProp::kName);
  const std::string dropFile = set.source().fileFor(InstanceItemProp::kName);
  const std::string buildFile = set.source().fileFor(BuildOpenProp::kName);
  // Row 0 is passed where no row number is at hand; the key then tells where to look.
  auto fault = [&faults](const std::string& file, int row, std::string key, const char* column, std::string what) {
    faults.push_back(LoadError{file, row, std::move(key), column, std::move(what)});
  };

  // Chapters in order, each 21 nodes of 7 main stages ending at (EndID, EndSID).
  int expected = 1, lastEnd = 0;
  for (int c : chapters.firstKeys()) {
    const InstanceChapterRow* row = chapters.getProp(c);
    const std::string key = "ChapterID " + std::to_string(c);
    // `expected` advances on each pass, matched or not, so one gap marks the later chapters too:
    // 1, 3, 4 reports both 3 and 4.
    if (c != expected++) fault(chapterFile, c, key, "ChapterID", "expected chapters from 1 without a gap");
    // lastEnd starts at 0, so chapter 1 must end at stage 7 and chapter 2 at 14.
    if (row->EndID - lastEnd != kMainStagesPerChapter)
      fault(chapterFile, c, key, "EndID", "expected 7 main stages after the previous chapter's last");
    int nodes = 0;
    for (int k = lastEnd + 1; k <= row->EndID; ++k) {
      const int n = pos.nodeCount(k);
      if (n == 0) fault(posFile, 0, "ID " + std::to_string(k), "ID", "expected a position for every main stage");
      nodes += n;
    }
    if (nodes != kNodesPerChapter)
      fault(posFile, 0, key, "ID", "expected 21 nodes, found " + std::to_string(nodes));
    // Sids count from 0, so a last page with 3 nodes must have EndSID 2.
    if (pos.nodeCount(row->EndID) != row->EndSID + 1)
      fault(chapterFile, c, key, "EndSID", "expected the chapter to end at (EndID, EndSID) on its page");
    if (!stages.getProp(row->EndID, row->EndSID) || !stages.getProp(row->EndID + luaDefine::ELITE_BASE_ID, 0))
      fault(chapterFile, c, key, "EndID", "expected normal and elite stage rows of the chapter's last stage");
    // Moves on even after a fault, so the next chapter is measured from the end this row states,
    // not from the one it should have had.
    lastEnd = row->EndID;
  }

  // Every node is a stage row; normal stage rows are nodes; elite rows are
  // main stages of a normal main stage; chapters agree; OpenFlag only opens
  // a chapter.
  for (const ChapterInstPosRow& p : pos.rows())
    if (!stages.getProp(p.ID, p.SID)) fault(posFile, 0, stageKey(p.ID, p.SID), "ID", "expected a stage row of the node");
  int rowNo = 0;
  for (const InstanceRow& row : stages.rows()) {
    ++rowNo;
    // ELITE_BASE_ID itself falls in neither band, and neither do IDs from TRIAL_START_INS_ID up.
    // Such rows are only checked for an empty OpenFlag.
    const bool normal = row.ID >= 1 && row.ID < luaDefine::ELITE_BASE_ID;
    const bool elite = row.ID > luaDefine::ELITE_BASE_ID && row.ID < luaDefine::TRIAL_START_INS_ID;
    if (!normal && !elite) {
      if (!row.OpenFlag.empty()) fault(stageFile, rowNo, stageKey(row.ID, row.SID), "OpenFlag", "expected none outside the campaign");
      continue;
    }
    const int local = elite ? row.ID - luaDefine::ELITE_BASE_ID : row.ID;
    if (normal && !pos.getProp(row.ID, row.SID))
      fault(stageFile, rowNo, stageKey(row.ID, row.SID), "SID", "expected a node position of the stage");
    if (elite && (row.SID != 0 || !pos.getProp(local, 0)))
      fault(stageFile, rowNo, stageKey(row.ID, row.SID), "SID", "expected elite stages at sid 0 of a normal main stage");
    const int chapter = chapterOf(chapters, row.ID, row.SID);
    // A stage that no chapter covers gives 0, so its row must carry ChapterID 0 to pass.
    if (row.ChapterID != chapter)
      fault(stageFile, rowNo, stageKey(row.ID, row.SID), "ChapterID", "expected chapter " + std::to_string(chapter));
    // Uses the computed chapter, not the row's own ChapterID, so a wrong column does not add a
    // second fault here. With chapter 1 ending at 7, both stage 8 and its elite twin may carry the
    // flag; for chapter 1, endID(0) has to be 0 so that stage 1 qualifies.
    const bool first = row.SID == 0 && chapters.getProp(chapter) && local == chapters.endID(chapter - 1) + 1;
    if (!row.OpenFlag.empty() && !first)
      fault(stageFile, rowNo, stageKey(row.ID, row.SID), "OpenFlag", "expected it on a chapter's first stage only");
  }

  rowNo = 0;
  for (const InstanceItemRow& row : drops.rows()) {
    ++rowNo;
    if (!stages.getProp(row.ID, row.SID)) fault(dropFile, rowNo, stageKey(row.ID, row.SID), "ID", "expected a stage row");
  }

  // The feature-unlock rows: feature k at id k, stages that exist, the heroic
  // campaign after chapter 1, line-up sizes in order.
  rowNo = 0;
  for (const BuildOpenRow& row : builds.rows()) {
    ++rowNo;
    const std::string key = "BuildID " + std::to_string(row.BuildID);
    // The row number doubles as the expected feature, so a row left out in the middle marks those
    // after it as well.
    if (row.BuildID != rowNo) fault(buildFile, rowNo, key, "BuildID", "expected feature " + std::to_string(rowNo) + " here");
    // IID 0 means the feature waits for no stage, so there is nothing to look up.
    if (row.IID != 0 && !stages.getProp(row.IID, row.ISID))
      fault(buildFile, rowNo, key, "IID", "expected a stage row of (IID, ISID)");
  }
  // Catches rows missing at the end, or an empty table, which the loop above cannot notice.
  if (builds.rowCount() != kFeatureRows) fault(buildFile, 0, "", "BuildID", "expected the 49 features");
  for (int k : {INST_OPEN, HEROINST_OPEN, COMMON_OPEN, EMAIL_OPEN, TALENT_OPEN, ARENA_OPEN, ALART_OPEN, SHOP_OPEN,
                LADDER_OPEN, SECRECT_OPEN, STREN_OPEN, INLAY_OPEN, VIP_OPEN, OSTREL_OPEN, FMT3_OPEN, FMT4_OPEN,
                FMT5_OPEN, SIGN_OPEN, ESCORT_OPEN, ARTIFACT_OPEN, ACHIEVE_OPEN, SPEINS_OPEN, MID_SPEINS_OPEN,
                SHOP_UNION_OPEN, SHOP_HEROCHIP_OPEN, SHOP_BLACK_OPEN, MINE_OPEN, WORLD_BOSS_OPEN, TOUCHGOLD_OPEN,
                CHATWORLD_OPEN})
    if (!builds.getProp(k)) fault(buildFile, 0, "BuildID " + std::to_string(k), "BuildID", "expected a row of the feature key");
  const BuildOpenRow* hero = builds.getProp(HEROINST_OPEN);
  // A missing heroic row was already reported by the key check above, so it is passed over here.
  // The heroic campaign must wait for the main stage at which chapter 1 ends.
  if (hero && hero->IID != chapters.endID(1))
    fault(buildFile, HEROINST_OPEN, "BuildID " + std::to_string(HEROINST_OPEN), "IID", "expected chapter 1's last stage");
  const BuildOpenRow *f3 = builds.getProp(FMT3_OPEN), *f4 = builds.getProp(FMT4_OPEN), *f5 = builds.getProp(FMT5_OPEN);
  // Compared only when all three rows exist; equal levels pass, so two sizes may open together.
  if (f3 && f4 && f5 && !(f3->OpenLevel <= f4->OpenLevel && f4->OpenLevel <= f5->OpenLevel))
    fault(buildFile, FMT5_OPEN, "BuildID " + std::to_string(FMT5_OPEN), "OpenLevel",
          "expected line-up sizes to open in order (FMT3 <= FMT4 <= FMT5)");
  return faults;
}

}  // namespace orv::app::props
