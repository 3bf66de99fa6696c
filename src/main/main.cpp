/*
 * Turns the command line into options, answers a usage error or a help request itself, and
 * otherwise hands the options to runClient with a callback that starts the ClientApp on the
 * director it is given. With ORVANE_DEV_TOOLS defined, the battle and arena settings are read
 * before runClient is called, so a bad one ends the program with code 2. The callback schedules
 * the requested dev scenes only once the app has started.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/host/ClientHost.h"
#include "app/host/DevArena.h"
#include "app/host/DevBattle.h"
#include "app/host/DevEquip.h"
#include "app/host/DevInstance.h"
#include "app/host/DevOpen.h"
#include "app/host/DevSignIn.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"
#include "native/QzNetModule.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = orv::app::parseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "orvane: %s\n%s", error.c_str(), orv::app::commandLineUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(orv::app::commandLineUsage(), stdout);
    return 0;
  }
#ifdef ORVANE_DEV_TOOLS
  // Declared outside the callback, which captures it by reference, so the parsed battle is still
  // alive when the callback runs.
  std::optional<orv::app::battle::BattleFixture> devBattle;
  if (options->devBattle) {
    devBattle = orv::app::readDevBattle(*options->devBattle, error);
    if (!devBattle) {
      std::fprintf(stderr, "orvane: --dev-battle %s\n", error.c_str());
      return 2;
    }
  }
  std::optional<orv::app::DevArena> devArena;
  if (options->devArena) {
    devArena = orv::app::readDevArena(*options->devArena, error);
    if (!devArena) {
      std::fprintf(stderr, "orvane: --dev-arena %s\n", error.c_str());
      return 2;
    }
  }
#endif
  // The result is a shared_ptr<void>, so runClient can hold the app without knowing its type; a
  // null app is passed on as null.
  return orv::app::runClient(*options, [&](orv::engine::Director& director) -> std::shared_ptr<void> {
    std::vector<std::string> faults;
    std::shared_ptr<orv::app::ClientApp> app = orv::app::ClientApp::start(director, orv::CQzNetModule::Instance(), faults);
#ifdef ORVANE_DEV_TOOLS
    if (app && devBattle) {
      app->ensureGameModels();
      auto* s = orv::engine::Scheduler::current();
      if (s) {
        // The closure owns the fixture, and `mutable` lets it be moved on into startDevBattle.
        // That empties the closure's copy, which is fine only because the task runs once.
        s->scheduleOnce(
            [fixture = std::move(*devBattle)](float) mutable {
              std::string fault;
              if (!orv::app::startDevBattle(std::move(fixture), fault)) orv::logError("dev battle: %s", fault.c_str());
            },
            orv::app::kDevBattleDelay);
      }
    }
    if (app && devArena) orv::app::scheduleDevArena(std::move(*devArena));
    if (app && options->devInstance) orv::app::scheduleDevInstance(*options->devInstance);
    if (app && options->devOpen) orv::app::scheduleDevOpen(*options->devOpen);
    if (app && options->devEquip) orv::app::scheduleDevEquip(*options->devEquip);
    if (app && options->devSignIn) {
      app->ensureGameModels();
      if (auto* s = orv::engine::Scheduler::current()) {
        s->scheduleOnce(
            [](float) {
              std::string fault;
              if (!orv::app::startDevSignIn(fault)) orv::logError("dev sign-in: %s", fault.c_str());
            },
            orv::app::kDevSignInDelay);
      }
    }
#endif
    return app;
  });
}
