#pragma once
// The router's two special-line hubs: the trial ground and the challenge realm.
namespace orv::app {

class Menu;

void registerSpeInsScreenEntries(Menu& menu);

}  // namespace orv::app
