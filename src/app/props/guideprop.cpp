/*
 * Loads the tutorial guides and checks each row before the table may be used. The schema parses
 * the columns, with readCell reading the stage, and then load() walks the rows with one RowCheck
 * that adds its faults to a shared list. Each row goes through the common checks and then those of
 * a battle guide or a function guide, since the two kinds use the same columns differently. Rules
 * between rows, such as id order and one guide per stage, are kept in load() itself. A single
 * fault fails the whole table.
 */
#include "app/props/guideprop.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/guideNodeNames.h"
#include "platform/JsonDescribe.h"

namespace orv::app::props {

// The stage cell {"id": .., "sid": ..}; either field may be left out (0).
std::string readCell(const nlohmann::json& cell, GuideInsKey& out, const ColumnType&) {
  // The reset makes a field that is left out read as 0, whatever the target held before.
  out = GuideInsKey{};
  if (!cell.is_object()) return "expected a stage {\"id\": .., \"sid\": ..}, found " + describeJson(cell, 37);
  for (const auto& [key, value] : cell.items()) {
    if (key != "id" && key != "sid") return "unknown field \"" + key.substr(0, 40) + "\" in a stage";
    // A value that is no number becomes -1, so the range test below refuses it with the same
    // message. The floor test refuses 2.5 but lets 2.0 through as 2.
    const double d = value.is_number() ? value.get<double>() : -1;
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > 99999)
      return "\"" + key + "\" expected a whole number 0 to 99999, found " + describeJson(value, 37);
    (key == "id" ? out.id : out.sid) = static_cast<int>(d);
  }
  return {};
}

namespace guide_rows {
namespace {

constexpr double kDesignWidth = 1136;
constexpr double kDesignHeight = 640;
constexpr int kMaxStartMP = 1000;
// The field the battle's units walk on.
constexpr double kWalkFieldWidth = 1140;
constexpr double kWalkFieldHeight = 300;

bool isBattleOverEvent(int e) { return e == 2 || e == 3 || e == 4 || e == 8; }

// What one step may point at and show.
std::string stepFault(const GuideStep& s) {
  // A step without a node name, or with an empty one, passes; only a name that is given must be
  // known.
  if (const std::string* name = s.nodeName(); name && !name->empty() && !isGuideNodeName(*name))
    return "\"" + name->substr(0, 40) + "\" is no guide node name";
  // The edges count as inside, so the point 1136, 640 is accepted.
  if (const GuidePoint* p = s.position(); p && (p->x < 0 || p->x > kDesignWidth || p->y < 0 || p->y > kDesignHeight))
    return "a target point outside the 1136 by 640 design space";
  // 0 stands for no NPC and skips the title test.
  if (s.NPCID != 0 && !isGuideNpc(s.NPCID)) return "NPC " + std::to_string(s.NPCID) + " has no title";
  return {};
}

// What an event group's parameters name: a unit from 1 for the unit events,
// a point of the walking field for the reach event, none at the battle's end.
std::string eventFault(const GuideEventGroup& g) {
  const GuideEventParams& p = g.BEventParams;
  switch (g.BEvent) {
    case 1:
    case 5:
    case 7:
      if (p.p1 < 1) return "expected the unit's number in p1";
      // The edges of the field are allowed: p2 of 1140 with p3 of 300 passes, 1141 does not.
      if (g.BEvent == 7 && (p.p2 < 0 || p.p2 > kWalkFieldWidth || p.p3 < 0 || p.p3 > kWalkFieldHeight))
        return "expected a point of the 1140 by 300 field in p2, p3";
      if (g.BEvent != 7 && (p.p2 != 0 || p.p3 != 0)) return "expected no point in p2, p3";
      return {};
    case 6:
      if (p.p2 != 0 || p.p3 != 0) return "expected the time in p1 alone";
      return {};
    default:
      // Events other than 1, 5, 6 and 7 end up here, among them the four of isBattleOverEvent.
      // Comparing with a default object covers all the parameters at once.
      if (p != GuideEventParams{}) return "expected no parameters at the battle's end";
      return {};
  }
}

// The step without what a translation may change: its texts and their layout.
GuideStep untranslated(GuideStep s) {
  // Works on its own copy and sets the exempt fields to their defaults, so that comparing two
  // results ignores them. A field not reset here must be the same in both languages, so a new text
  // or layout field has to be added to this list.
  const GuideStep blank;
  s.Msg.clear();
  s.MsgPos = blank.MsgPos;
  s.MsgSize = blank.MsgSize;
  s.MsgFontSize = blank.MsgFontSize;
  s.NpcTitleFontSize = blank.NpcTitleFontSize;
  return s;
}

std::string mirrorFault(const std::vector<GuideStep>& cn, const std::vector<GuideStep>& en) {
  // The sizes must agree before the loop, which uses the index of one list on the other. Only the
  // first differing step is reported.
  if (cn.size() != en.size())
    return "the English list has " + std::to_string(en.size()) + " steps, the Chinese " + std::to_string(cn.size());
  for (std::size_t i = 0; i < cn.size(); ++i)
    if (untranslated(cn[i]) != untranslated(en[i]))
      return "step " + std::to_string(i + 1) + " differs from its Chinese step beyond its texts";
  return {};
}

std::string groupsMirrorFault(const std::vector<GuideEventGroup>& cn, const std::vector<GuideEventGroup>& en) {
  if (cn.size() != en.size())
    return "the English list has " + std::to_string(en.size()) + " groups, the Chinese " + std::to_string(cn.size());
  for (std::size_t i = 0; i < cn.size(); ++i) {
    // The event and its parameters drive the battle and are no text, so they must match exactly;
    // the steps are then compared with the text fields left out.
    if (cn[i].BEvent != en[i].BEvent || cn[i].BEventParams != en[i].BEventParams)
      return "group " + std::to_string(i + 1) + " has another event than its Chinese group";
    if (auto err = mirrorFault(cn[i].steps, en[i].steps); !err.empty())
      return "group " + std::to_string(i + 1) + ": " + err;
  }
  return {};
}

// Checks one row at a time against the whole table. It holds references to the table, file name
// and fault list, which must outlive it. The caller sets rowNo and row before each run(), as row
// starts out null and bad() reads the id from it.
struct RowCheck {
  const GuideProp& table;
  const std::string& file;
  std::vector<LoadError>& faults;
  int rowNo = 0;
  const GuideRow* row = nullptr;

  void bad(const char* column, std::string what) const {
    faults.push_back(LoadError{file, rowNo, "ID " + std::to_string(row->ID), column, std::move(what)});
  }

  // stepFault returns the first fault it finds, so each step adds at most one entry. Step numbers
  // in messages count from 1.
  void steps(const char* column, const std::vector<GuideStep>& list) const {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (auto err = stepFault(list[i]); !err.empty()) bad(column, "step " + std::to_string(i + 1) + ": " + err);
  }

  void run() const {
    const GuideRow& r = *row;
    if (r.CondID < 0 || r.CondID > kGuideCondIdMax) bad("CondID", "expected 0 or a guide condition 1 to 13");
    // The lookup goes through the whole table, so a guide may name one that stands in a later row.
    // Naming itself is refused because it would wait for its own completion.
    if (r.PreGuideID != 0 && (r.PreGuideID == r.ID || !table.getProp(r.PreGuideID)))
      bad("PreGuideID", "expected 0 or another guide of the table");
    if (!r.InnerTab.empty() && !isGuideScreenClass(r.InnerTab))
      bad("InnerTab", "\"" + r.InnerTab.substr(0, 40) + "\" is no screen a guide may run in");
    if (r.ToCity != 0 && r.ToCity != 1) bad("ToCity", "expected 0 or 1");
    for (bool en : {false, true}) {
      const char* outColumn = en ? "OutGuideLst_EN" : "OutGuideLst";
      const char* innerColumn = en ? "InnerGuideLst_EN" : "InnerGuideLst";
      steps(outColumn, r.outList(en));
      steps(innerColumn, r.innerList(en));
      // Steps inside event groups are reported under the inner column too, with numbers that start
      // again at 1 in each group.
      for (const GuideEventGroup& g : r.eventGroups(en)) steps(innerColumn, g.steps);
    }
    // The three mirror checks compare the languages with each other, while the loop above judges
    // each language by itself.
    if (auto err = mirrorFault(r.OutGuideLst.cn, r.OutGuideLst.en); !err.empty()) bad("OutGuideLst_EN", err);
    if (auto err = mirrorFault(r.InnerGuideLst.cn.steps, r.InnerGuideLst.en.steps); !err.empty())
      bad("InnerGuideLst_EN", err);
    if (auto err = groupsMirrorFault(r.InnerGuideLst.cn.groups, r.InnerGuideLst.en.groups); !err.empty())
      bad("InnerGuideLst_EN", err);
    if (r.isBattle()) battle();
    else function();
  }

  void battle() const {
    const GuideRow& r = *row;
    // A stage whose id was left out reads as 0 and is caught here; a sid of 0 is allowed.
    if (r.InsID.id < 1) bad("InsID", "a battle guide expected its stage");
    if (!isBattleOverEvent(r.GuideOverEvent)) bad("GuideOverEvent", "a battle guide expected the event 2, 3, 4 or 8");
    if (r.CondID != 0) bad("CondID", "a battle guide takes no condition");
    if (!r.InnerTab.empty()) bad("InnerTab", "a battle guide runs in no screen of its own");
    if (!r.InnerGuideLst.cn.steps.empty() || !r.InnerGuideLst.en.steps.empty())
      bad("InnerGuideLst", "a battle guide expected event groups, found steps");
    // Only the first element spells out std::pair; the braced ones take their type from it. Both 0
    // and 1000 are accepted.
    for (auto [column, mp] :
         {std::pair{"InitMyMP", r.InitMyMP}, {"InitEnemyMP", r.InitEnemyMP}, {"InitBossMP", r.InitBossMP}})
      if (mp < 0 || mp > kMaxStartMP) bad(column, "expected a starting MP of 0 to 1000");
    // The English groups mirror these, so the Chinese ones speak for both.
    const auto& groups = r.InnerGuideLst.cn.groups;
    for (std::size_t i = 0; i < groups.size(); ++i)
      if (auto err = eventFault(groups[i]); !err.empty())
        bad("InnerGuideLst", "group " + std::to_string(i + 1) + ": " + err);
  }

  void function() const {
    const GuideRow& r = *row;
    // Comparing with a default key refuses a stray sid as well as an id.
    if (r.InsID != GuideInsKey{}) bad("InsID", "a function guide has no stage");
    if (!r.InnerGuideLst.cn.groups.empty() || !r.InnerGuideLst.en.groups.empty())
      bad("InnerGuideLst", "a function guide expected steps, found event groups");
    for (auto [column, v] : {std::pair{"InitMyMP", r.InitMyMP},
                             {"InitEnemyMP", r.InitEnemyMP},
                             {"InitBossMP", r.InitBossMP},
                             {"ToCity", r.ToCity}})
      if (v != 0) bad(column, "a function guide expected 0");
    // The step that records the guide lies in the list that records it.
    const std::size_t steps =
        r.InnerGuideLst.cn.steps.empty() ? r.OutGuideLst.cn.size() : r.InnerGuideLst.cn.steps.size();
    // With no inner steps and three outer steps, 0 to 3 pass and 4 is a fault. The negative test
    // comes first because the cast to an unsigned type would turn -1 into a huge number.
    if (r.GuideOverEvent < 0 || static_cast<std::size_t>(r.GuideOverEvent) > steps)
      bad("GuideOverEvent", "expected 0 (the last step) or a step of the list that records the guide");
  }
};

}  // namespace
}  // namespace guide_rows

// The ids run from 1 to 23 with a gap at 17, so a plain range test would accept one too many.
bool isGuideNpc(int npcId) { return (npcId >= 1 && npcId <= 16) || (npcId >= 18 && npcId <= 23); }

LoadResult<GuideProp> GuideProp::load(std::string_view text, const std::string& file) {
  using R = GuideRow;
  const ColumnType record = ColumnType::plain(ColumnKind::Record);
  Schema<R> s("guideprop", {"ID"});
  // The battle range ends one below kGuideSkipAllId, which keeps that id free of any row.
  s.keyRanges("ID", {{1, kGuideFunctionIdMax}, {kGuideBattleIdMin, kGuideSkipAllId - 1}}, "a guide id");
  s.col("ID", &R::ID)
      .col("Title", &R::Title)
      .col("BuildID", &R::BuildID)
      .col("CondID", &R::CondID)
      .col("PreGuideID", &R::PreGuideID)
      .col("InnerTab", &R::InnerTab)
      .col("GuideOverEvent", &R::GuideOverEvent)
      .col("InitMyMP", &R::InitMyMP)
      .col("InitEnemyMP", &R::InitEnemyMP)
      .col("InitBossMP", &R::InitBossMP)
      .col("ToCity", &R::ToCity)
      .col("InsID", &R::InsID, record)
      .pair("OutGuideLst", &R::OutGuideLst, PairNaming::BareChinese, record)
      .pair("InnerGuideLst", &R::InnerGuideLst, PairNaming::BareChinese, record);
  auto result = loadTable<GuideProp>(s, text, file);
  if (!result.ok()) return result;

  std::vector<LoadError> faults;
  // Maps each stage, as id and sid, to the first battle guide found for it.
  std::map<std::pair<int, int>, int> stageGuide;
  guide_rows::RowCheck check{*result.table, file, faults};
  int lastId = 0;
  for (const R& row : result.table->rows()) {
    ++check.rowNo;
    check.row = &row;
    // lastId follows every row, even after a fault, so ids 5, 9, 7, 8 give one fault, at 7, and
    // not a second at 8.
    if (row.ID < lastId) check.bad("ID", "expected the rows in ascending id order");
    lastId = row.ID;
    check.run();
    // Battle guides without a stage were already faulted by run(). Skipping them here keeps
    // several of them from also being reported as sharing a stage.
    if (row.isBattle() && row.InsID.id >= 1) {
      // emplace leaves an existing entry alone, so each later guide of a stage is reported against
      // the first one.
      auto [it, fresh] = stageGuide.emplace(std::pair{row.InsID.id, row.InsID.sid}, row.ID);
      if (!fresh) check.bad("InsID", "the stage already has guide " + std::to_string(it->second));
    }
  }
  if (!faults.empty()) return LoadResult<GuideProp>::failure(std::move(faults));
  return result;
}

const GuideProp& guideprop() { return shippedTable<GuideProp>(); }

}  // namespace orv::app::props
