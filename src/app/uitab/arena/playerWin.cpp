#include "app/uitab/arena/playerWin.h"

namespace orv::app {

playerWin::playerWin(int camp) : camp_(camp) {}

std::shared_ptr<playerWin> playerWin::create(int camp) {
  auto p = engine::make<playerWin>(camp);
  p->initRank();
  p->setTouchEnabled(false);
  return p;
}

void playerWin::setRankData(const ArenaSnapshot&) {}
void playerWin::setWsRankData(const ArenaSnapshot&) {}
void playerWin::setRankData(const nlohmann::json&) {}
void playerWin::fillCommon(const ArenaSnapshot&) {}
void playerWin::setStreak(int64_t) {}

}  // namespace orv::app
