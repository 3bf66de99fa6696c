// The magic-stone escort: the caravans on the roads (the fixture's, or
// computer-run ones made from their id, and the player's own while it
// runs), a caravan owner's info, the grade refresh and the legendary call
// for diamonds, the start of an escort, the robbery log, the purchases of
// escort runs and robberies, a robbery battle (EscortRobs.cpp) and the
// own caravan's arrival with its pay by mail (EscortArrival.cpp). The
// player's escort record is the EscortIf section in the client's form; its
// Server record (the caravans and the log) and the running caravan are the
// server's notes (EscortParts.h).
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {

void addEscortHandlers(World& world) {
  escort::addEscortRoadHandlers(world);
  escort::addEscortGradeHandlers(world);
  escort::addEscortCountHandlers(world);
  escort::addEscortArrivalHandlers(world);
  world.onSeed([&world](PlayerRecord& p) { escort::seedEscort(p, world.clock().nowSecs()); });
}

}  // namespace orv::devserver::world
