/*
 * Keeps one process-wide flag; repeated requests leave it raised, and only the first is logged
 * until it is cleared.
 */
#include "native/AppExit.h"

#include "base/Log.h"

namespace orv {
namespace {
bool gExitRequested = false;
}  // namespace

void myexit() {
  if (!gExitRequested) logInfo("application exit requested");
  gExitRequested = true;
}

bool exitRequested() { return gExitRequested; }

void clearExitRequest() { gExitRequested = false; }

}  // namespace orv
