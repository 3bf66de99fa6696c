#pragma once
// The router's world-boss hooks as the client's shell wires them: the entry
// opens while the feature is open, and asks for the record first; the screen
// opens on the record's reply.
#include "app/MenuM.h"
#include "app/models/worldboss/WorldBossM.h"

namespace orv::app::worldboss_test {

inline void wireWorldBossRouter() {
  auto& h = MenuM->hooks();
  h.worldBossOpen = [] { return WorldBossM->getIsOpen(); };
  h.worldBossRequest = [] {
    WorldBossM->setIsOpenWorldBoss(false);
    WorldBossM->network().worldbossReq({std::nullopt, [] { MenuM->openWorldBoss(); }});
  };
}

}  // namespace orv::app::worldboss_test
