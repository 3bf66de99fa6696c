/*
 * Joins each skill text row to its mechanics row by hero and skill index, then follows the area
 * kind to its picture and asks whether that exists. A missing area entry ends the check of that
 * row, since it leaves no picture to look for.
 */
#include "app/uitab/uiBattle/BattleRangCheck.h"

#include <set>

#include "app/uitab/uiBattle/BattleDefines.h"

namespace orv::app::bdef {

std::vector<std::string> checkManualSkillRangs(const props::SkillProp& texts, const props::SkillDataProp& rows,
                                               const std::string& source, const ResourceExists& exists) {
  std::vector<std::string> faults;
  std::set<std::string> pictureChecked;
  for (const props::SkillRow& text : texts.rows()) {
    // Only heroes have cards; a skill the player casts is active and in a slot.
    if (text.HeroID <= 0 || text.HeroID >= 1000 || text.IsPassive != 0 || text.SkillIdx < 1 || text.SkillIdx > 4)
      continue;
    const props::SkillDataRow* row = rows.getProp(text.HeroID, text.SkillIdx);
    // A text row without a mechanics row has no area kind to test, so it is passed over without a
    // fault.
    if (!row) continue;
    const std::string name =
        source + " row (" + std::to_string(text.HeroID) + ", " + std::to_string(text.SkillIdx) + ")";
    const SkillAngEntry* entry = SkillAngType2File(row->ARangType);
    if (!entry) {
      faults.push_back(name + ": area kind " + std::to_string(row->ARangType) + " has no range picture entry");
      continue;
    }
    const std::string png(entry->png);
    // Each picture path is tested once, and a missing one is reported under the first row that
    // uses it.
    if (pictureChecked.insert(png).second && !exists(png))
      faults.push_back(name + ": the range picture " + png + " of area kind " + std::to_string(row->ARangType) +
                       " does not ship");
  }
  return faults;
}

}  // namespace orv::app::bdef
