#include "app/uitab/lineup/fmt/inSideLineup.h"

namespace orv::app {

std::shared_ptr<inSideLineup> inSideLineup::create(OutSideLineupParams params) {
  return std::make_shared<inSideLineup>(std::move(params));
}

inSideLineup::inSideLineup(OutSideLineupParams params) : inSideBaseLineup(std::move(params)) {}

}  // namespace orv::app
