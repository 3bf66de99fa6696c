#pragma once
// What the line-up screen shows per mode: the stage whose battle background
// stands behind the grid, whether OK fights or saves, whether the hired
// heroes' tab is offered (the player's level must allow hiring as well) and
// whether figures and icons carry the health and energy a fight carries over.
#include <optional>
#include <utility>

namespace orv::app::lineupModes {

struct ModeLook {
  int okKind = 0;  // OK_BTN_TYP_FIGHT or OK_BTN_TYP_SAVE
  bool hired = false;
  bool bars = false;
};

ModeLook lookOf(int mode);

// What the background depends on besides the mode.
struct BackgroundInputs {
  std::optional<std::pair<int, int>> chosenStage;  // the campaign's chosen stage
  int towerFloor = 1;                              // the tower's current floor, from 1
  int mineType = 0;                                // the mine being defended
  int robbedMineType = 0;                          // the mine being robbed
};

// The (stage id, sub id) of the mode's background; nothing when the mode
// names a chosen stage and none is chosen.
std::optional<std::pair<int, int>> backgroundStage(int mode, const BackgroundInputs& in);

}  // namespace orv::app::lineupModes
