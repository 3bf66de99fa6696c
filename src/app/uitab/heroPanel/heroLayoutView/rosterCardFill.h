#pragma once
// How the roster grids fill their hero cards. The grids call only these, so
// the way a card shows a hero that is not owned can change in one place.
namespace orv::app {

class HeroImg;

// Fills `card` for hero `heroId`: an owned hero in full; any other as its
// greyed picture with its name and the shards held against those needed.
// An id that neither the roster nor the hero table knows leaves the card as
// it was, with a log line.
void fillRosterCard(HeroImg& card, int heroId);
// Shows or hides the card's pressed look.
void pressRosterCard(HeroImg& card, bool pressed);
// The equipment work the card's hero has waiting (0 for none).
int rosterCardTodo(const HeroImg& card);

}  // namespace orv::app
