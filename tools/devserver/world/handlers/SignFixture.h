#pragma once
// The enter-game record's sign-in and online-gift sections as the fixtures
// write them, checked at start, and their times made absolute when a new
// player's record is seeded.
//
// SignIf: {LstSignT, SignNum, ReSignNum, ServerOpentTime, SignLst
// [{SiVipLvl}], ShareT}; the three times are seconds relative to the
// seeding (-86400: a day before; 0 for LstSignT and ShareT: none). A month
// the relative last sign-in does not fall in starts unsigned; the count is
// cut to the days of the month before today.
//
// OLBagIf: {OnLineT, LstLoginT, DrawNum, LstDrawT, EncLst {EncInfo [{ID,
// Param1, Param2}]}}; LstLoginT and LstDrawT are relative too (LstDrawT 0:
// no draw), a last draw before the seeding's day moves to its start.
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver::world {

// "" when the record's SignIf and OLBagIf (where present) pass, else the fault.
std::string checkSignSections(const nlohmann::json& record);

// The sections of a new player's record made absolute at `now`.
void seedSignIf(nlohmann::json& sign, int64_t now, int zoneHours);
void seedOLBagIf(nlohmann::json& bag, int64_t now, int zoneHours);

}  // namespace orv::devserver::world
