#pragma once
// Holds the battle screen's definitions against the content they serve:
//  - every refusal code, hit prompt and special skill prompt has its text in
//    both languages (a Chinese key with an English entry);
//  - every area kind and projectile kind the skill rows use has its entry;
//  - every status id from 1 to 99 the skill rows apply has its "buff_<id>"
//    armature, or is listed as drawn without one.
// Each fault is one line naming the table, the row and what is missing.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/props/skilldataprop.h"

namespace orv::app::bdef {

// Whether a resource (a path under the resource root) exists.
using ResourceExists = std::function<bool(const std::string& path)>;

// The faults of the texts of the definitions in `lang`.
std::vector<std::string> checkDefinitionTexts(const LangTable& lang);
// The faults of one skill mechanics table; `source` names it in the lines.
std::vector<std::string> checkSkillRows(const props::SkillDataProp& rows, const std::string& source,
                                        const ResourceExists& exists);
// The status ids of a skill row's status-effect records (absent and 0 left out).
std::vector<int> appliedStatusIds(const props::SkillDataRow& row);

}  // namespace orv::app::bdef
