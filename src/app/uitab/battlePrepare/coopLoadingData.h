#pragma once
// The start data of the co-operative fights, kept where the line-up screen
// finds it when the player goes on to fight from there: the demon invasion's
// stage (EvilPvpData) and the union instance (UnionPvpData). The pre-battle
// screens store them before opening the line-up screen or fighting.
#include <optional>

#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app {

std::optional<PvpLoadingData>& EvilPvpData();
std::optional<PvpLoadingData>& UnionPvpData();

// The loading data of a co-operative fight (loadingID 1000, the stand-in
// opponent {guildName "", id 1000, mid 10003, nickname " "}, no target heroes).
// `fmtTyp` is the line-up fought with; the own side shows the player and
// that line-up's heroes.
PvpLoadingData coopLoadingData(int fmtTyp, int id, int sid, int64_t playeID);

}  // namespace orv::app
