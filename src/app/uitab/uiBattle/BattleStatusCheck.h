#pragma once
// Holds the status-effect tables against what they serve:
//  - every position entry names one of the three kinds, every face a face
//    number, every id one the view is told about (1 to 100);
//  - every prompt has its text in both languages;
//  - the cast-forbidding and interrupting sets name kinds the engine has,
//    and every effect that freezes the body forbids casting too;
//  - every status kind the engine has (up to 100) that is drawn with an
//    armature has its "buff_<id>" files, and the sheep and the reflected
//    bolt have theirs.
// Each fault is one line naming the table, the id and what is wrong.
#include <string>
#include <vector>

#include "app/battle/buff/BBuffRegistry.h"
#include "app/common/LangM.h"
#include "app/uitab/uiBattle/BattleDefinesCheck.h"

namespace orv::app::bdef {

std::vector<std::string> checkStatusDefinitions(const LangTable& lang, const battle::BBuffRegistry& kinds,
                                                const ResourceExists& exists);

}  // namespace orv::app::bdef
