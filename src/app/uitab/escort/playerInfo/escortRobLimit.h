#pragma once
// The limit data an escort robbery opens the line-up screen with, in the
// router's JSON form: {uiC (the escort screen's unique name), fmtTyp,
// escortTyp, enemyData {data {id, mid, guildName, nickname}, heroLst [{id,
// star, color, lvl}]}}. The line-up factory reads it back.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/uitab/lineup/selectHero/sortHeroLst.h"

namespace orv::app::escortUi {

nlohmann::json robLimitJson(const std::string& screenName, int fmtTyp, int escortTyp, const LineupTarget& target);
// The robbery limit, with the screen found by its name; nothing (logged)
// for data that carries no escort type, or fields that do not read.
std::optional<LineupLimit> readRobLimit(const nlohmann::json& limitData);

}  // namespace orv::app::escortUi
