#pragma once
// Holds the skill range display's pictures against the skills a card can
// cast: every active skill (1 to 4) of a hero has its area kind's entry in
// SkillAngType2File, and the entry's picture ships. Each fault is one line
// naming the row and what is missing.
#include <string>
#include <vector>

#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "app/uitab/uiBattle/BattleDefinesCheck.h"

namespace orv::app::bdef {

std::vector<std::string> checkManualSkillRangs(const props::SkillProp& texts, const props::SkillDataProp& rows,
                                               const std::string& source, const ResourceExists& exists);

}  // namespace orv::app::bdef
