#pragma once
// The line-up screen's editing model: the editing operations, the screen's
// reactions to the check before a save or a fight, and the save itself.
// The screen makes one per opening and keeps it in the open screen's record.
#include <memory>

#include "app/uitab/lineup/fmt/inSideBaseLineup.h"

namespace orv::app {

class inSideLineup : public inSideBaseLineup {
 public:
  static std::shared_ptr<inSideLineup> create(OutSideLineupParams params);
  explicit inSideLineup(OutSideLineupParams params);

  // BTN_TYP_BACK or BTN_TYP_NEXT: how the screen is being left.
  void setBtnTyp(int kind) { btnTyp = kind; }
  // OK_BTN_TYP_FIGHT or OK_BTN_TYP_SAVE: what the screen's OK does.
  void setLineupOkBtnType(int kind) { lineupOkBtnType = kind; }
};

}  // namespace orv::app
