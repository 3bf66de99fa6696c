#include "app/uitab/rankList/RankBoardRegistry.h"

namespace orv::app {

// The board families register their boards here.
void installRankBoards(RankBoardRegistry&) {}

}  // namespace orv::app
