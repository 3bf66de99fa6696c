#include "app/uitab/maincity/MainCityMines.h"

#include "app/models/mine/MineM.h"

namespace orv::app {

MainCityMines::~MainCityMines() { stop(); }

void MainCityMines::start(MsgOwner* city) {
  stop();
  if (!mineM) return;
  mineM->setListenNetWork(city);
  auto* s = engine::Scheduler::current();
  if (!s) return;
  timer_ = s->schedule(guarded(alive_,
                               [](float) { step(); }),
                       kCallSecs);
  timerGeneration_ = s->generation();
}

void MainCityMines::step() {
  if (mineM) mineM->checkMineTime();
}

void MainCityMines::stop() {
  if (!timer_) return;
  // Only on the scheduler the timer was made on; one that has gone took it along.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == timerGeneration_) s->unschedule(timer_);
  timer_ = 0;
}

}  // namespace orv::app
