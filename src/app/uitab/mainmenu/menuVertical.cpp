/*
 * Shows the bar of hero features and keeps its awakening button in step with the roster. buildFor
 * picks the table row, trims it through checkIsAwakenEnabled, hands it to the shared build and
 * then registers once for the hero events. checkIsAwakenEnabled also stores in canAwaken_ what the
 * roster said at build time; decorate and the rebuild check read that value, while
 * refreshAwakenLook asks the roster anew.
 */
#include "app/uitab/mainmenu/menuVertical.h"

#include <algorithm>
#include <cstdint>

#include "app/ObjNotificationM.h"
#include "app/common/events/HeroEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/HeroM.h"
#include "app/uitab/mainmenu/MainMenuBtnSelName.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// Chinese builds, the default, leave the awakening button out while it leads nowhere.
bool chineseBuild() {
  const std::string& lang = config().ORVANE_LANGUAGE;
  return lang.empty() || lang == "cn";
}

bool someHeroCanAwaken() { return HeroM && !HeroM->getAwakenHeroLst().empty(); }

}  // namespace

menuVertical::menuVertical(const std::shared_ptr<UIMainMenuController>& owner) : menuBar(owner, true) {}

menuVertical::~menuVertical() {
  if (ObjNotificationM && !listenerKey_.empty())
    for (auto event : {HERO_UP_STAR_COLOR, std::string_view(kHeroRebornEvent)})
      ObjNotificationM->removeEventListener(event, ListenerKey(listenerKey_));
}

MenuBarRow menuVertical::checkIsAwakenEnabled(const props::MainMenuRow& row) {
  canAwaken_ = someHeroCanAwaken();
  MenuBarRow r{row.keys(), row.pictures(), row.titles(), row.scale};
  if (chineseBuild() && !canAwaken_) {
    auto it = std::find(r.keys.begin(), r.keys.end(), kAwaken);
    if (it != r.keys.end()) {
      const auto i = it - r.keys.begin();
      r.keys.erase(it);
      // The three lists are matched by position, so a key that goes takes its picture and caption
      // along. The bounds tests cover a row with fewer pictures or captions than keys.
      if (i < static_cast<long>(r.pictures.size())) r.pictures.erase(r.pictures.begin() + i);
      if (i < static_cast<long>(r.captions.size())) r.captions.erase(r.captions.begin() + i);
      // A table scale of 1, for instance, becomes 0.76.
      r.scale -= kShortScale;
    }
  }
  return r;
}

void menuVertical::buildFor(engine::Node& host, engine::ui::Widget* lightStrip) {
  host_ = host.shared_from_this();
  auto owner = owner_.lock();
  if (!owner) return;
  const props::MainMenuRow* row = props::mainmenuprop().getProp(owner->fromMainCity() ? 1 : 2, 2);
  if (!row) {
    logError("menu bars: no vertical bar row in mainmenuprop");
    return;
  }
  // The last vertical choice shows grey only on the screens it leads to.
  std::optional<std::string> selected;
  if (owner->fromMainMenu() && !owner->fromMainCity()) selected = ensureMainMenuBtnSelName().getVerSelName();
  build(host, lightStrip, checkIsAwakenEnabled(*row), selected);
  listen(lightStrip);
}

void menuVertical::listen(engine::ui::Widget* lightStrip) {
  auto owner = owner_.lock();
  // A filled listenerKey_ means the events are already registered, so a rebuild that passes
  // through buildFor again adds no second listener.
  if (!ObjNotificationM || !owner || !listenerKey_.empty()) return;
  listenerKey_ = "menuVertical." + std::to_string(reinterpret_cast<uintptr_t>(this));
  std::weak_ptr<UIMainMenuController> weak = owner;
  for (auto event : {HERO_UP_STAR_COLOR, std::string_view(kHeroRebornEvent)})
    ObjNotificationM->addEventListener(
        event,
        [weak] {
          // The bar is reached through its owner and not through a captured this, so an event
          // finds the vertical bar held at that moment or does nothing.
          auto me = weak.lock();
          if (me && me->vertical()) me->vertical()->refreshAwakenLook();
        },
        ListenerKey(listenerKey_), lightStrip);
}

void menuVertical::decorate(const std::string& key, menuButton& button) {
  if (key == kAwaken && !canAwaken_) button.setGrey(true);
}

void menuVertical::refreshAwakenLook() {
  menuButton* b = button(kAwaken);
  if (!b) return;
  const bool selectedKey = selected_ && *selected_ == kAwaken;
  b->setGrey(selectedKey || !someHeroCanAwaken());
}

bool menuVertical::checkIsNeedToRebulidMenuButton() {
  if (!chineseBuild()) return false;
  // refreshAwakenLook leaves canAwaken_ alone, so a change it has already shown by greying still
  // counts as a difference here.
  if (someHeroCanAwaken() == canAwaken_) return false;
  auto host = host_.lock();
  auto owner = owner_.lock();
  if (!host || !owner) return false;
  auto strip = strip_.lock();
  // Rebuilt buttons carry no red dots until the next marker event.
  buildFor(*host, strip.get());
  // build leaves the buttons at their open places, so a closed menu has to fold them again.
  if (owner->isOpen()) openMenu();
  else closeMenu();
  return true;
}

void menuVertical::remember(const std::string& key) { ensureMainMenuBtnSelName().setVerSelName(key); }

}  // namespace orv::app
