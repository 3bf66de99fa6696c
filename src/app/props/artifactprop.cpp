/*
 * Loads the artifact rows and gives access by number to their four attributes, which the table
 * stores as separate numbered columns. The four accessors take the same i from 1 to 4, so one loop
 * can read an attribute's id, value formula, unlock level and name together.
 */
#include "app/props/artifactprop.h"

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

int ArtifactRow::addAttrID(int i) const {
  const int ids[] = {AddAttrID1, AddAttrID2, AddAttrID3, AddAttrID4};
  // The range test comes before the indexing, so an i outside 1 to 4 gives 0 and never reads past
  // the array; i = 3 reads ids[2], which is AddAttrID3.
  return i >= 1 && i <= 4 ? ids[i - 1] : 0;
}

// Returns a reference into the row, valid as long as the row is. A reference cannot stand for
// "none", so any i other than 1 to 3 yields the fourth formula; callers keep i within 1 to 4.
const LevelFormula& ArtifactRow::addAttrValue(int i) const {
  switch (i) {
    case 1: return AddAttr1Value;
    case 2: return AddAttr2Value;
    case 3: return AddAttr3Value;
    default: return AddAttr4Value;
  }
}

int ArtifactRow::attrUseLvl(int i) const {
  const int lvls[] = {Attr1UseLvl, Attr2UseLvl, Attr3UseLvl, Attr4UseLvl};
  return i >= 1 && i <= 4 ? lvls[i - 1] : 0;
}

// Falls back to the fourth name in the same way as addAttrValue.
const std::string& ArtifactRow::addAttrName_CN(int i) const {
  switch (i) {
    case 1: return AddAttr1Name_CN;
    case 2: return AddAttr2Name_CN;
    case 3: return AddAttr3Name_CN;
    default: return AddAttr4Name_CN;
  }
}

LoadResult<ArtifactProp> ArtifactProp::load(std::string_view text, const std::string& file) {
  using R = ArtifactRow;
  Schema<R> s("artifactprop", {"ArtifactID"});
  // An artifact's key is its hero's id, hence the hero id bounds.
  s.keyRange("ArtifactID", HERO_MIN_ID, HERO_MAX_ID, "a hero id");
  s.col("ArtifactID", &R::ArtifactID)
      .pair("Name", &R::Name)
      .col("AddAttrID1", &R::AddAttrID1)
      .col("AddAttrID2", &R::AddAttrID2)
      .col("AddAttrID3", &R::AddAttrID3)
      .col("AddAttrID4", &R::AddAttrID4)
      .level("AddAttr1Value", &R::AddAttr1Value, "n")
      .level("AddAttr2Value", &R::AddAttr2Value, "n")
      .level("AddAttr3Value", &R::AddAttr3Value, "n")
      .level("AddAttr4Value", &R::AddAttr4Value, "n")
      .col("Attr1UseLvl", &R::Attr1UseLvl)
      .col("Attr2UseLvl", &R::Attr2UseLvl)
      .col("Attr3UseLvl", &R::Attr3UseLvl)
      .col("Attr4UseLvl", &R::Attr4UseLvl)
      .col("AddAttr1Name_CN", &R::AddAttr1Name_CN)
      .col("AddAttr2Name_CN", &R::AddAttr2Name_CN)
      .col("AddAttr3Name_CN", &R::AddAttr3Name_CN)
      .col("AddAttr4Name_CN", &R::AddAttr4Name_CN)
      .col("AddAttr5Name_CN", &R::AddAttr5Name_CN)
      .col("FinalAttrID", &R::FinalAttrID)
      .col("AddFinalAttrRate", &R::AddFinalAttrRate);
  return loadTable<ArtifactProp>(s, text, file);
}

const ArtifactProp& artifactprop() { return shippedTable<ArtifactProp>(); }

}  // namespace orv::app::props
