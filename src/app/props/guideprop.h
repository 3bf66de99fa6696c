#pragma once
// The tutorial's script table: one row per guide, keyed by the guide id,
// with its trigger data and its step lists in Chinese and English. Ids 1 to
// 9999 are function guides (a feature's main-city steps and the steps in its
// screen), ids above 10000 battle guides (one campaign stage each: its
// main-city steps and the event groups of the battle). 10000 belongs to
// neither and 65535 is the record that every guide was skipped.
//
// A key that is not a whole number is a load fault, so every row the engine
// sees is a guide. Beyond the cells' own checks the table refuses at load:
// rows out of id order; a `CondID` outside 0 to 13; a `PreGuideID` without a
// row; an `InnerTab` that is no guide screen class; a target that is neither
// a guide node name, a point of the 1136 by 640 design space nor ""; an NPC
// without a title; a battle row without a stage, with steps where its groups
// belong or a `GuideOverEvent` outside 2, 3, 4 and 8; a function row with
// battle data; and an English list that is not its Chinese list step for
// step, differing only in the texts and their layout. The rule of
// GuideTableRules.h holds the rows against the feature and stage tables.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/GuideStepRecord.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

inline constexpr int kGuideFunctionIdMax = 9999;
inline constexpr int kGuideBattleIdMin = 10001;
inline constexpr int kGuideSkipAllId = 65535;
inline constexpr int kGuideCondIdMax = 13;

// A battle guide's stage: id and sub-stage id; {0, 0} for a function guide.
struct GuideInsKey {
  int id = 0;
  int sid = 0;
  bool operator==(const GuideInsKey&) const = default;
};

struct GuideRow {
  int ID = 0;
  std::string Title;     // a working title; nothing shows it
  int BuildID = 0;       // the feature (buildopenprop) that offers the guide
  int CondID = 0;        // the guide condition; 0 none
  int PreGuideID = 0;    // a guide to be done first; 0 none
  std::string InnerTab;  // the screen class of the in-screen steps; "" none
  // Function guide: the in-screen step (the main-city step without an
  // in-screen list) at whose end the guide counts as done, the last step
  // in any case. Battle guide: the battle event that completes it.
  int GuideOverEvent = 0;
  int InitMyMP = 0;  // battle guides: starting MP; 0 leaves it
  int InitEnemyMP = 0;
  int InitBossMP = 0;
  int ToCity = 0;  // battle guides: 1 the result screen returns to the main city
  GuideInsKey InsID;
  LangPair<std::vector<GuideStep>> OutGuideLst;  // OutGuideLst / OutGuideLst_EN
  LangPair<GuideInnerList> InnerGuideLst;        // InnerGuideLst / InnerGuideLst_EN

  bool isBattle() const { return ID >= kGuideBattleIdMin; }
  // The main-city steps in the build's language.
  const std::vector<GuideStep>& outList(bool english) const { return OutGuideLst.pick(english ? "en" : "cn"); }
  // A function guide's in-screen steps (empty for a battle guide).
  const std::vector<GuideStep>& innerList(bool english) const {
    return InnerGuideLst.pick(english ? "en" : "cn").steps;
  }
  // A battle guide's event groups (empty for a function guide).
  const std::vector<GuideEventGroup>& eventGroups(bool english) const {
    return InnerGuideLst.pick(english ? "en" : "cn").groups;
  }
};

class GuideProp : public KeyedTable<GuideRow, 1> {
 public:
  static constexpr std::string_view kName = "guideprop";
  static LoadResult<GuideProp> load(std::string_view text, const std::string& file);
  // getProp(id): the guide's row, null for an id without one. rows(): every
  // row in ascending id order (the file keeps that order).
};

const GuideProp& guideprop();

// The stage cell {"id": .., "sid": ..} (a record column).
std::string readCell(const nlohmann::json& cell, GuideInsKey& out, const ColumnType& type);

// True for a titled NPC of the step display: 1 to 16 and 18 to 23.
bool isGuideNpc(int npcId);

}  // namespace orv::app::props
