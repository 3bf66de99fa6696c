#pragma once
// The screens of this build, made known to the router under their entries:
// the router knows entries and layout files, never a screen's class. The
// arena screen's sub-screen and pop-up hooks are filled here too.
namespace orv::app {

class Menu;

void registerScreenFactories(Menu& menu);

}  // namespace orv::app
