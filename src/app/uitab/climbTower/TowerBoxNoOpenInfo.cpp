#include "app/uitab/climbTower/TowerBoxNoOpenInfo.h"

namespace orv::app {

std::optional<TowerBoxNoOpenInfo::Lines> TowerBoxNoOpenInfo::linesFor(int, int) { return std::nullopt; }

TowerBoxNoOpenInfo::TowerBoxNoOpenInfo(int floorIndex) : floorIndex_(floorIndex) {}

std::shared_ptr<TowerBoxNoOpenInfo> TowerBoxNoOpenInfo::create(int) { return nullptr; }

void TowerBoxNoOpenInfo::doInit(Done callback) { callBack_ = std::move(callback); }
void TowerBoxNoOpenInfo::doEnter() {}
void TowerBoxNoOpenInfo::initWaitClose() {}
void TowerBoxNoOpenInfo::doClose() {}
void TowerBoxNoOpenInfo::removeEvent() {}
void TowerBoxNoOpenInfo::createLayoutBgcolor() {}
void TowerBoxNoOpenInfo::createUI() {}
void TowerBoxNoOpenInfo::initEvent() {}
std::weak_ptr<TowerBoxNoOpenInfo> TowerBoxNoOpenInfo::weakSelf() {
  return std::static_pointer_cast<TowerBoxNoOpenInfo>(ptr());
}

}  // namespace orv::app
