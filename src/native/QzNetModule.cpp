/*
 * Builds the process-wide module on the first call to Instance().
 */
#include "native/QzNetModule.h"

namespace orv {

CQzNetModule& CQzNetModule::Instance() {
  static CQzNetModule module;
  return module;
}

}  // namespace orv
