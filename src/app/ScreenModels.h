#pragma once
// The game models that serve the screens alone, made first with the others
// when the player first enters the game: the pre-warm cache, filled from the
// hero table.
namespace orv::app {

class GameModels;

void addScreenModels(GameModels& models);

}  // namespace orv::app
