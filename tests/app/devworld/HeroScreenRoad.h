#pragma once
// The fixture of the roads through the hero detail screen: the client drawn
// headless at the design size with the real fonts, against the built
// server, and the way a player opens a hero's screen from the main menu.
#include <memory>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/login/DevServerClient.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app {

class HeroScreenRoad : public DevServerClient {
 protected:
  HeroScreenRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }

  // The detail screen opened from the menu's hero list at `heroId`.
  UIHeroAttrController* openHero(int heroId) {
    ObjNotificationM->postEvent(Menu::kMenuEvent, nlohmann::json{{"name", "Fendohero"}});
    runFor(0.3);
    UIControlPtr list = screen(UIHeroPanelController::kScreenName);
    auto* roster = list ? dynamic_cast<UIHeroPanelController*>(list->getControler()) : nullptr;
    if (!roster) return nullptr;
    auto* grid = dynamic_cast<OwnedRosterGrid*>(roster->ownedGrid(1));
    if (!grid) return nullptr;
    for (size_t i = 0; i < grid->entries().size(); ++i)
      if (grid->entries()[i].heroId == heroId) grid->act(static_cast<int>(i) + 1);
    runFor(0.5);
    UIControlPtr detail = screen(UIHeroAttrController::kScreenName);
    return detail ? dynamic_cast<UIHeroAttrController*>(detail->getControler()) : nullptr;
  }
};

}  // namespace orv::app
