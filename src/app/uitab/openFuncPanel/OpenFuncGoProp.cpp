/*
 * Turns the go event name in a building's table row into a function that the popup can call later.
 * getProp() finds the row and openFuncGoEventOf() matches its name, with an exact comparison, to a
 * menu call or to the hero campaign. Nothing opens during the lookup; the work happens when the
 * returned function runs.
 */
#include "app/uitab/openFuncPanel/OpenFuncGoProp.h"

#include <string>

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/props/openfuncgoprop.h"
#include "app/uitab/instance/ChapterMapEvents.h"
#include "base/Log.h"

namespace orv::app::OpenFuncGoProp {

namespace {

// An open chapter map is asked to switch itself. If no map is open, or its controller does not
// offer ChapterMapEvents, the menu opens one instead.
void openFuncGotoHero() {
  auto map = screenGlobals().UIChptSelectUIC.lock();
  if (auto* events = map ? dynamic_cast<ChapterMapEvents*>(map->getControler()) : nullptr) {
    events->gotoHero();
    return;
  }
  // No map open (the pop-up came up elsewhere): open one in elite mode.
  if (MenuM) MenuM->clickInstance(nullptr, nlohmann::json{{"isHero", true}});
}

std::function<void()> openFuncGoEventOf(const std::string& name) {
  if (name == "gotoHero") return openFuncGotoHero;
  // MenuM is tested when the returned function runs, not when it is made, so an entry fetched
  // early still works with the menu present at the time of the press.
  auto menu = [](auto call) {
    return [call] {
      if (MenuM) call(*MenuM);
    };
  };
  if (name == "clickQuartermaster") return menu([](Menu& m) { m.clickQuartermaster(); });
  if (name == "clickArena") return menu([](Menu& m) { m.clickArena(); });
  if (name == "clickShop") return menu([](Menu& m) { m.clickShop(); });
  if (name == "clickFreePK") return menu([](Menu& m) { m.clickFreePK(); });
  if (name == "clickPrivateShop") return menu([](Menu& m) { m.clickPrivateShop(); });
  if (name == "clickChat") return menu([](Menu& m) { m.clickChat(); });
  if (name == "clickClimbTower") return menu([](Menu& m) { m.clickClimbTower(); });
  if (name == "clickLadder") return menu([](Menu& m) { m.clickLadder(); });
  if (name == "clickLifestream") return menu([](Menu& m) { m.clickLifestream(); });
  if (name == "clickMidSpeIns") return menu([](Menu& m) { m.clickMidSpeIns(); });
  if (name == "clickUnion") return menu([](Menu& m) { m.clickUnion(); });
  if (name == "clickBlackShop") return menu([](Menu& m) { m.clickShop(nullptr, nlohmann::json{{"type", SHOP_BLACK}}); });
  if (name == "clickEvil") return menu([](Menu& m) { m.clickEvil(); });
  if (name == "clickMine") return menu([](Menu& m) { m.clickMine(); });
  // The table's load refuses other names; an empty one has no destination.
  if (!name.empty()) logError("OpenFuncGoProp: no entry named \"%s\"", name.c_str());
  // The empty function makes the popup's hasGoEvent() false, which hides its go button.
  return nullptr;
}

}  // namespace

// There are two ways to have no destination: no row gives nullopt, while a row without a usable
// event gives an Entry whose GoEvent is empty. Callers must test both before calling it.
std::optional<Entry> getProp(int buildId) {
  const props::OpenFuncGoRow* row = props::openfuncgoprop().getProp(buildId);
  if (!row) return std::nullopt;
  return Entry{openFuncGoEventOf(row->GoEvent)};
}

bool keepsChapterMap(int buildId) { return buildId == EBK_EliteInstance; }

}  // namespace orv::app::OpenFuncGoProp
