#pragma once
// The screens of this build: the screen table's rows, each naming the factory
// of its controller or pop-up, handed to the router (which knows entries and
// rows, never a screen's class). The arena screen's sub-screen and pop-up
// hooks and the router's hooks the screens answer are filled here too.
#include <vector>

#include "app/ScreenTable.h"

namespace orv::app {

class Menu;

// Every row, in the router's order.
const std::vector<ScreenRow>& screenTable();
// Hands the router every row with its factory.
void registerScreenFactories(Menu& menu);

}  // namespace orv::app
