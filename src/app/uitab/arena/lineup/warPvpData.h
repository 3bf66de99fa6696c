#pragma once
// The two sides of the arena challenge being loaded, as the versus layer
// shows them: the player's name, id and attack heroes, and the opponent's
// name, id and defence heroes. One store for the process; the arena screen
// fills the opponent's side when a challenge is confirmed, the loading layer
// takes the player's side as it is built (after the line-up screen saved the
// attack line-up). A challenge overwrites the previous one's sides.
#include <vector>

#include "app/uitab/battlePrepare/pvpLoadingParts.h"

namespace orv::app {

class challenger;

namespace warPvpData {

// The player's name and id, and the heroes of the arena attack line-up in
// slot order (a slot whose hero is not in the roster is left out, logged).
void saveMyData();
// The opponent's name and id, and the first `fmt.num` heroes of its defence
// list (never more than the list holds).
void saveTagerData(const challenger& c);

const PvpLoadingPlayer& getMyData();
const std::vector<PvpLoadingHero>& getMyFmt();
const PvpLoadingPlayer& getTagerData();
const std::vector<PvpLoadingHero>& getTagerFmt();

// Empties all four.
void clear();

}  // namespace warPvpData
}  // namespace orv::app
