/*
 * Two factories for the same screen class; the kind string each hands to the constructor decides
 * which hub it becomes.
 */
#include "app/uitab/speIns/speInsScreenEntries.h"

#include "app/uitab/speIns/speInsHubKinds.h"
#include "app/uitab/speIns/uiSpeInsController.h"

namespace orv::app {

UIControllerPtr lifeStreamScreen(const nlohmann::json& a) {
  std::string kind;
  // Missing, null or non-string arguments leave kind empty, which opens the trial ground.
  if (a.is_array() && !a.empty() && a[0].is_string()) kind = a[0].get<std::string>();
  // The trial ground's entry never shows the challenge realm.
  return std::make_shared<uiSpeInsController>(speins_hub::isRealm(kind) ? std::string() : kind);
}

UIControllerPtr midSpeInsScreen(const nlohmann::json&) {
  return std::make_shared<uiSpeInsController>(speins_hub::kMidKind);
}

}  // namespace orv::app
