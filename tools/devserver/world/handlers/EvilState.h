#pragma once
// What the battle families ask of the invasions' state (Evil.cpp).
#include <cstdint>
#include <nlohmann/json.hpp>

#include "world/Exchange.h"

namespace orv::devserver::world {

// The start of a stage battle; `block` is the request's P {P1 the
// invasion's discoverer, P2 and P3 the stage}. 0 (a stage of the world
// taken by the player and kept for the result; a stage the world does not
// hold counts nothing), or the error code to refuse it with (a stage sealed
// or taken by another, no help battle left for another's invasion).
int evilFightBegins(Exchange& ex, const nlohmann::json& block);

// The end of a stage battle; `block` is the report's P {P1 the kills}. A won
// stage sealed with the stars of its kills (the report's `stars` when it
// names none), a lost one freed, a help battle and the kills counted, a
// fully sealed invasion ended, and msgid_P_EVIL_BATTLE_END_NTF pushed, then
// the invasion as msgid_P_EVIL_INSTANCE_NTF. ExRet 1 (and no invasion push)
// when the invasion is over.
void evilFightOver(Exchange& ex, int64_t ret, bool won, int64_t stars, const nlohmann::json& block);

}  // namespace orv::devserver::world
