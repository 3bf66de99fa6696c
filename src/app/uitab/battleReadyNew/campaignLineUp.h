#pragma once
// The campaign line-up as the pre-battle screen shows it. A hero hired from
// another player does not stay in the saved campaign line-up between fights:
// opening the screen empties those slots. When own heroes remain the
// server is told once (msgid_P_FMT_REQ, the save form with zeros where the
// hired heroes stood) and the model keeps the cleaned line-up on the
// server's acknowledgement; with no own hero left there is nothing to save
// and the model takes the empty line-up at once. An error reply gets the
// common error prompt and the stored line-up stays as it was.
#include "app/MsgOwner.h"
#include "app/models/FmtM.h"

namespace orv::app {

// The line-up `lineUp` with every slot of a hero hired from another player
// than `playerId` emptied (nothing is emptied for the player id 0, before
// the player record came); `emptied` counts the slots cleared.
LineUp withoutHiredHeroes(const LineUp& lineUp, int64_t playerId, int& emptied);

// Cleans the stored campaign line-up as above; `owner` owns the reply's
// registration. Gives the line-up to show.
LineUp cleanCampaignLineUp(MsgOwner* owner);

}  // namespace orv::app
