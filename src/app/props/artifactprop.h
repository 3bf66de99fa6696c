#pragma once
// Artifacts, keyed by artifact id = the owning hero's id: four attributes
// that unlock at fixed artifact levels and grow with the level, and the trait
// (the final attribute that the awakening raises by a percentage).
#include <string>
#include <string_view>

#include "app/props/core/FormulaColumns.h"
#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct ArtifactRow {
  int ArtifactID = 0;
  TextPair Name;
  int AddAttrID1 = 0, AddAttrID2 = 0, AddAttrID3 = 0, AddAttrID4 = 0;
  // Of the number n of artifact levels above the attribute's unlock level.
  LevelFormula AddAttr1Value, AddAttr2Value, AddAttr3Value, AddAttr4Value;
  int Attr1UseLvl = 0, Attr2UseLvl = 0, Attr3UseLvl = 0, Attr4UseLvl = 0;  // unlock levels
  std::string AddAttr1Name_CN, AddAttr2Name_CN, AddAttr3Name_CN, AddAttr4Name_CN;
  std::string AddAttr5Name_CN;  // the final attribute's name; nothing reads it
  int FinalAttrID = 0;
  int AddFinalAttrRate = 0;  // percent

  // The i-th (1 to 4) attribute's columns.
  int addAttrID(int i) const;
  const LevelFormula& addAttrValue(int i) const;
  int attrUseLvl(int i) const;
  const std::string& addAttrName_CN(int i) const;
};

class ArtifactProp : public KeyedTable<ArtifactRow, 1> {
 public:
  static constexpr std::string_view kName = "artifactprop";
  static LoadResult<ArtifactProp> load(std::string_view text, const std::string& file);
};

const ArtifactProp& artifactprop();

}  // namespace orv::app::props
