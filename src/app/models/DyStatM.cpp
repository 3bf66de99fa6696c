/*
 * Works out which modules are open from the build and the review mode and stores the set whole;
 * array slots count from zero, so module 5 is flags[4].
 */
#include "app/models/DyStatM.h"

#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"

namespace orv::app {

void ModuleFlags::init() {
  std::array<bool, kFlagCount> flags;
  flags.fill(true);
  if (config().AppStorePackge) {
    if (sessionGlobals().IsCheckVersion) flags.fill(false);
    else flags[4] = flags[5] = false;
  } else {
    flags[4] = false;
  }
  DyStatLst_ = flags;
}

std::optional<bool> ModuleFlags::getModelIsOpen(int index) const {
  if (!DyStatLst_ || index < 1 || index > kFlagCount) return std::nullopt;
  return (*DyStatLst_)[static_cast<size_t>(index - 1)];
}

}  // namespace orv::app
