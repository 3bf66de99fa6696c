#include "app/uitab/maincity/MainCityWorldBoss.h"

#include "app/models/StandInModels.h"

namespace orv::app {

MainCityWorldBoss::~MainCityWorldBoss() { stop(); }

void MainCityWorldBoss::start() {
  stop();
  if (!WorldBossM) return;
  WorldBossM->checkOpenTime();
  if (WorldBossM->getIsOpen()) WorldBossM->network().worldbossReq({false, [] {}});
  auto* s = engine::Scheduler::current();
  if (!s) return;
  timer_ = s->schedule(guarded(alive_,
                               [](float) { step(); }),
                       kCallSecs);
  timerGeneration_ = s->generation();
}

void MainCityWorldBoss::step() {
  if (WorldBossM) WorldBossM->checkOpenTime();
}

void MainCityWorldBoss::stop() {
  if (!timer_) return;
  // Only on the scheduler the timer was made on; one that has gone took it along.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == timerGeneration_) s->unschedule(timer_);
  timer_ = 0;
}

}  // namespace orv::app
