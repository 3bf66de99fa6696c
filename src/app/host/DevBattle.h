#pragma once
// A tester's battle by hand (a tester's client, ORVANE_DEV_TOOLS): a battle
// fixture of the battle library's form (sides, params, seeds, skills) is
// fought on the battle screen as the battle manager opens any battle, with
// the fixture's skill rows and seeds.
#include <optional>
#include <string>

#include "app/battle/BattleFiles.h"

namespace orv::app {

// The started client waits this long (the first scene loading) before the
// battle opens.
inline constexpr double kDevBattleDelay = 0.5;

// The fixture file read (bounded), or none with the fault as one line
// naming the file and the field.
std::optional<battle::BattleFixture> readDevBattle(const std::string& file, std::string& fault);
// Opens the fixture's battle with its skill rows and seeds; false (with the
// fault) when no battle manager runs.
bool startDevBattle(battle::BattleFixture fixture, std::string& fault);

}  // namespace orv::app
