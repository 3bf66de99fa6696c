#pragma once
// The task lines as the world runs them. Every row of the client's task
// table (taskprop) is a task of a line; the world adds what the table
// leaves to the server: each row's task type (its TType), which records a
// player holds for his level, and the progress the features he plays make.
//
// A player holds one record of each line: the first task of a line he has
// not begun, locked while his level is below its NeedPlayerLvl and in
// progress from it, and the next one once a task is claimed. A played
// feature raises the progress of his records in progress of its type;
// reaching the target (the count column of the type, as the client reads
// it) makes a record claimable. Each record made, started or moved is noted
// on the player's record and pushed to him once the change is written
// (msgid_P_TASK_CHANGE_NTF), by the task family (Task.cpp).
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/props/taskprop.h"
#include "world/PlayerRecord.h"

namespace orv::devserver::world::tasks {

// The type of a row (an ETT_ value shared with the client); 0 for a row the
// world gives no type, which it then never gives a player.
int typeOf(int lineId, int idx);

// Gives the player the records his level opens (see above), at `now`; the
// records made or started are noted for the push unless `quiet` (an entry,
// whose answer carries them). Nothing for a record without a task section.
void fill(PlayerRecord& p, int64_t now, bool quiet = false);

// A played feature: `amount` more progress (the new total for the types
// whose progress is a standing, `set`) on every record in progress of
// `type` whose row `matches` (all when none is given).
void advance(PlayerRecord& p, int type, int64_t amount,
             const std::function<bool(const app::props::TaskRow&)>& matches = {}, bool set = false);

// A campaign stage (a main, elite or special line's level) won `times`
// times, a fight or sweeps, with `stars`: the stage, star and line tasks.
void stageCleared(PlayerRecord& p, int64_t id, int64_t sid, int64_t stars, int64_t times);

// The records noted since the last take, as the change push lists them;
// the note is cleared.
nlohmann::json takeNoted(PlayerRecord& p);

}  // namespace orv::devserver::world::tasks
