#pragma once
// What several benchmarks set up around the code they time: the log kept
// quiet, and the bus, bag and relations an own hero record and the goods
// models reach.
#include "QuietLog.h"
#include "app/ObjNotificationM.h"
#include "app/models/BagM.h"
#include "app/models/RelaM.h"

namespace orv::bench {

// The bus, bag and relations installed as their globals, quiet.
struct BagServices {
  BagServices() {
    app::ObjNotificationM.install(&bus);
    app::BagM.install(&bag);
    app::RelaM.install(&rela);
  }
  ~BagServices() {
    app::RelaM.uninstall(&rela);
    app::BagM.uninstall(&bag);
    app::ObjNotificationM.uninstall(&bus);
  }
  BagServices(const BagServices&) = delete;
  BagServices& operator=(const BagServices&) = delete;
  QuietLog quiet;
  app::ObjNotification bus;
  app::Bag bag;
  app::Rela rela;
};

}  // namespace orv::bench
