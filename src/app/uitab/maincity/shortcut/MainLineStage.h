#pragma once
// The next stage of the main campaign line that the city's shortcuts point
// to: the next normal stage, or once every normal stage is cleared the next
// elite stage (sub-stage 0), or none. Its name is the stage table's name in
// the build's language. A tap on a shortcut records the stage for the coming
// fight and opens its battle-ready screen on the main city's layer.
#include <optional>
#include <string>

namespace orv::app {

struct MainLineStage {
  int id = 0;
  int sid = 0;
  bool elite = false;
  std::string name;
};

// Nothing while the campaign is not loaded or has no stage left.
std::optional<MainLineStage> findMainLineStage();
// Records the stage for the coming fight and opens the battle-ready screen
// on the main city's layer; without a main city nothing opens.
void goToMainLineStage(const MainLineStage& stage);

}  // namespace orv::app
