#pragma once
// What the two arenas' request families share: the standing of the
// request's player, and clearing the cool-down.
#include <memory>

#include "world/Exchange.h"
#include "world/handlers/SeriesBattle.h"

namespace orv::devserver::world {

class World;

// `Ext` through the reader, then `body` with the player's standing; a
// world without series.json answers 53.
template <class Body>
void withSeriesView(Exchange& ex, SeriesDesk& desk, SeriesKind kind, Body body) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  auto view = desk.view(kind, ex.player());
  if (!view) return ex.refuse(53);
  body(*view);
}

// The cool-down ended for 50 diamonds; with none running nothing is paid.
void clearSeriesCoolDown(Exchange& ex, SeriesView& v, int64_t gold);

void addWushuangRequests(World& world, std::shared_ptr<SeriesDesk> desk);
void addSkyRequests(World& world, std::shared_ptr<SeriesDesk> desk);

}  // namespace orv::devserver::world
