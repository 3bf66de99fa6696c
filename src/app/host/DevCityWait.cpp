/*
 * Polls until the models, a player with an id and the main city's layer are all there, then stops
 * the poll and runs the action.
 */
#include "app/host/DevCityWait.h"

#include <memory>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/models/Player.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

void whenInMainCity(double pollSeconds, std::function<void(const UIControlPtr& city)> action) {
  auto* s = engine::Scheduler::current();
  if (!s) return;
  // The closure needs the id that schedule returns only after taking the closure, so both share it
  // through a pointer.
  auto timer = std::make_shared<engine::TimerId>(0);
  *timer = s->schedule(
      [action = std::move(action), timer](float) {
        if (!ScenesM || !Player || Player->getID() == 0) return;
        auto names = ScenesM->realNamesOf(Menu::kMainCityName);
        if (names.empty()) return;
        UIControlPtr city = ScenesM->screenOf(names.back());
        if (!city || !city->getLayer()) return;
        if (auto* sched = engine::Scheduler::current()) sched->unschedule(*timer);
        action(city);
      },
      static_cast<float>(pollSeconds));
}

}  // namespace orv::app
