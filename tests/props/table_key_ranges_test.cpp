// Keys outside what a table's keys may be (hero ids 1 to 999, emblems in the
// material range, the colour ladder, the talent ids, ...) make the file fail
// to load, naming the row and the key; the values at the ends still load.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/props/attr1to2prop.h"
#include "app/props/attrkindprop.h"
#include "app/props/careerkindprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/emblemprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herogemrecprop.h"
#include "app/props/heroprop.h"
#include "app/props/herorecommdequip.h"
#include "app/props/herostarprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/props/heroupgradeprop.h"
#include "app/props/talentresetprop.h"
#include "app/props/talentskillprop.h"
#include "app/props/talentskillusenumprop.h"
#include "platform/FileSystem.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// The shipped file of T with `column` of its last row set to `value`, loaded.
template <class T>
std::vector<LoadError> loadWithKey(const std::string& column, int value) {
  // The file name is derived from T itself, so a case cannot load one table's text through another
  // table's class.
  const std::string file = tableFileName(T::kName);
  auto text = orv::fs::readResource(file);
  // A missing file or column is returned as a fault instead of thrown. Neither message contains "
  // is not ", so a case that expects a refusal fails and prints this text as its reason.
  if (!text) return {LoadError{file, 0, "", "", "shipped file missing"}};
  json doc = json::parse(*text);
  size_t at = 0;
  while (at < doc["columns"].size() && doc["columns"][at]["name"] != column) ++at;
  if (at == doc["columns"].size()) return {LoadError{file, 0, "", column, "no such column"}};
  // Cells are stored by position, which is why the column's index was looked up first. Only the
  // last row changes; the other rows keep their shipped values.
  doc["rows"].back()[at] = value;
  // An empty list means that the changed file loaded.
  return T::load(doc.dump(), file).errors;
}

// The loader is held in a std::function because each loadWithKey<T> is a different function, and
// the list below mixes many tables.
struct Case {
  const char* table;
  std::function<std::vector<LoadError>(const std::string&, int)> load;
  const char* column;
  int value;
  const char* refusal;  // the fault's message, or nullptr when the value is allowed
};

TEST(TableKeyRanges, KeysOutsideTheirRangeAreRefusedAndTheEndsLoad) {
  const char* kHero = "is not a hero id (1 to 999)";
  const char* kLevel = "is not a level (1 to 90)";
  // Most values sit right beside an end of their range: 0 and 1000 around the hero ids 1 to 999,
  // 24000 and 30001 around the materials. Ranges with gaps are also tried inside a gap, such as
  // talent 49 between 15 and 50. A refusal may be shortened, because only the start of the message
  // is compared.
  const Case cases[] = {
      {"heroprop", loadWithKey<HeroProp>, "ID", 0, kHero},
      {"heroprop", loadWithKey<HeroProp>, "ID", 1000, kHero},
      {"heroprop", loadWithKey<HeroProp>, "ID", 999, nullptr},
      {"herocolorprop", loadWithKey<HeroColorProp>, "ID", 1000, kHero},
      {"herocolorprop", loadWithKey<HeroColorProp>, "Color", 45,
       "is not a colour code (10, 20 to 21, 30 to 32, 40 to 44 or 50)"},
      {"herocolorprop", loadWithKey<HeroColorProp>, "Color", 9, "is not a colour code"},
      {"herocolorprop", loadWithKey<HeroColorProp>, "Color", 51, "is not a colour code"},
      {"herostarprop", loadWithKey<HeroStarProp>, "Star", 0, "is not a star (1 to 10)"},
      {"herostarprop", loadWithKey<HeroStarProp>, "Star", 11, "is not a star (1 to 10)"},
      {"herostarprop", loadWithKey<HeroStarProp>, "ID", -1, kHero},
      {"heroupgradeprop", loadWithKey<HeroUpgradeProp>, "Level", 91, kLevel},
      {"heroupgradeprop", loadWithKey<HeroUpgradeProp>, "Level", 0, kLevel},
      {"herotoherochipprop", loadWithKey<HeroToHeroChipProp>, "Star", 5, "is not an initial star (1 to 4)"},
      {"emblemprop", loadWithKey<EmblemProp>, "ID", 24000, "is not a material item id (24001 to 30000)"},
      {"emblemprop", loadWithKey<EmblemProp>, "ID", 30001, "is not a material item id (24001 to 30000)"},
      {"emblemprop", loadWithKey<EmblemProp>, "ID", 30000, nullptr},
      {"emblemprop", loadWithKey<EmblemProp>, "ID", 24001, nullptr},
      {"herogemrecprop", loadWithKey<HeroGemRecProp>, "EKind", 4, "is not an equipment sub-kind (1 to 3)"},
      {"herogemrecprop", loadWithKey<HeroGemRecProp>, "HeroID", 1000, kHero},
      {"herorecommdequip", loadWithKey<HeroRecommdEquip>, "EndLvl", 91, kLevel},
      {"herorecommdequip", loadWithKey<HeroRecommdEquip>, "BeginLvl", 0, kLevel},
      {"attrkindprop", loadWithKey<AttrKindProp>, "AttrID", 4,
       "is not an attribute id (1 to 3, 5, 11 to 17 or 51 to 76)"},
      {"attrkindprop", loadWithKey<AttrKindProp>, "AttrID", 18, "is not an attribute id"},
      {"attrkindprop", loadWithKey<AttrKindProp>, "AttrID", 77, "is not an attribute id"},
      {"attr1to2prop", loadWithKey<Attr1to2Prop>, "Attr1ID", 4, "is not a primary attribute id (1 to 3)"},
      {"attr1to2prop", loadWithKey<Attr1to2Prop>, "MPType", 3, "is not a damage type (1 to 2)"},
      {"careerkindprop", loadWithKey<CareerKindProp>, "ID", 11, "is not a career kind (0 to 10)"},
      {"careerkindprop", loadWithKey<CareerKindProp>, "ID", -1, "is not a career kind (0 to 10)"},
      {"talentskillprop", loadWithKey<TalentSkillProp>, "ID", 16, "is not a talent id (4 to 15, 50 to 61 or 100 to 111)"},
      {"talentskillprop", loadWithKey<TalentSkillProp>, "ID", 49, "is not a talent id"},
      {"talentskillprop", loadWithKey<TalentSkillProp>, "ID", 99, "is not a talent id"},
      {"talentskillprop", loadWithKey<TalentSkillProp>, "ID", 112, "is not a talent id"},
      {"talentskillprop", loadWithKey<TalentSkillProp>, "ID", 3, "is not a talent id"},
      {"talentskillusenumprop", loadWithKey<TalentSkillUseNumProp>, "ID", 7, "is not a level band (0 to 6)"},
      {"talentresetprop", loadWithKey<TalentResetProp>, "ID", 2, "is not the reset-cost row (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + std::to_string(c.value));
    std::vector<LoadError> errors = c.load(c.column, c.value);
    // Points into errors, so it must not be used after this pass of the loop.
    const LoadError* refused = nullptr;
    // Changing a key may bring other faults as well, such as a broken link to another row, so only
    // a fault in the changed column that is worded as a range refusal counts.
    for (const LoadError& e : errors)
      if (e.column == c.column && e.message.find(" is not ") != std::string::npos) refused = &e;
    if (!c.refusal) {
      // The message after << is evaluated only when the expectation fails, so the null pointer of
      // the good case is not followed.
      EXPECT_EQ(refused, nullptr) << refused->describe();
      continue;
    }
    // Must be an ASSERT, since the checks below follow the pointer; a failure here ends the whole
    // test and leaves the later cases unrun.
    ASSERT_NE(refused, nullptr) << (errors.empty() ? "loaded" : errors[0].describe());
    EXPECT_EQ(refused->file, tableFileName(c.table));
    // Rows count from 1, and 0 would mean that the fault was not tied to a row.
    EXPECT_GT(refused->row, 0);
    // The message opens with the refused value, for example "45 is not a colour code (10, ...".
    // Cutting it to the length of the expected text makes this a prefix comparison.
    const std::string start = std::to_string(c.value) + " " + c.refusal;
    EXPECT_EQ(refused->message.substr(0, start.size()), start);
  }
}

}  // namespace
}  // namespace orv::app::props
