#pragma once
// The screens of this build, made known to the router under their entries:
// the router knows entries and layout files, never a screen's class.
namespace orv::app {

class Menu;

void registerScreenFactories(Menu& menu);

}  // namespace orv::app
