#include "app/uitab/speIns/speInsScreenEntries.h"

#include "app/MenuM.h"
#include "app/uitab/speIns/speInsHubKinds.h"
#include "app/uitab/speIns/uiSpeInsController.h"

namespace orv::app {

void registerSpeInsScreenEntries(Menu& menu) {
  using Args = Menu::ScreenArgs;
  // [kind or null]; the router has chosen the hub by the kind already.
  menu.setController(menu_entry::LifeStream, [](const Args& a) -> UIControllerPtr {
    std::string kind;
    if (a.is_array() && !a.empty() && a[0].is_string()) kind = a[0].get<std::string>();
    // The trial ground's entry never shows the challenge realm.
    return std::make_shared<uiSpeInsController>(speins_hub::isRealm(kind) ? std::string() : kind);
  });
  menu.setController(menu_entry::SpeIns, [](const Args&) -> UIControllerPtr {
    return std::make_shared<uiSpeInsController>(speins_hub::kMidKind);
  });
}

}  // namespace orv::app
