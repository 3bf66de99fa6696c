#include "app/models/rank/RankM.h"

namespace orv::app {

void RankModel::setArenaInfo(std::optional<int64_t> rank, std::optional<int64_t> power) {
  arenaInfo_.rank = rank;
  arenaInfo_.power = power;
}

}  // namespace orv::app
