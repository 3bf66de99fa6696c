/*
 * Feeds the horizontal bar: it picks the table row by host, passes it with the remembered key to
 * the shared build, and writes a tapped key back to the same store.
 */
#include "app/uitab/mainmenu/menuHorizontal.h"

#include "app/props/mainmenuprop.h"
#include "app/uitab/mainmenu/MainMenuBtnSelName.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"

namespace orv::app {

menuHorizontal::menuHorizontal(const std::shared_ptr<UIMainMenuController>& owner) : menuBar(owner, false) {}

void menuHorizontal::buildFor(engine::Node& host, engine::ui::Widget* lightStrip) {
  auto owner = owner_.lock();
  if (!owner) return;
  // The host is the second argument here, while the vertical bar passes it first.
  const props::MainMenuRow* row = props::mainmenuprop().getProp(3, owner->fromMainCity() ? 1 : 2);
  if (!row) {
    logError("menu bars: no horizontal bar row in mainmenuprop");
    return;
  }
  build(host, lightStrip, MenuBarRow{row->keys(), row->pictures(), row->titles(), row->scale},
        ensureMainMenuBtnSelName().getHorSelName());
}

void menuHorizontal::remember(const std::string& key) { ensureMainMenuBtnSelName().setHorSelName(key); }

}  // namespace orv::app
