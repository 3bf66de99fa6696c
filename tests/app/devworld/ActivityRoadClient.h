#pragma once
// What the activity roads share: a development server on the shipped
// activity table (and any further shipped fixtures), the player at a team
// level, in the main city once the city has fetched the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/login/DevServerClient.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/UIActivityController.h"
#include "engine/ui/Widget.h"
#include "platform/FileSystem.h"

namespace orv::app {

class ActivityRoadClient : public DevServerClient {
 protected:
  void enterWithActivities(int teamLevel, std::initializer_list<const char*> moreFixtures = {}) {
    ASSERT_NO_FATAL_FAILURE(serveShippedFixture("activities.json"));
    for (const char* name : moreFixtures) ASSERT_NO_FATAL_FAILURE(serveShippedFixture(name));
    ASSERT_NO_FATAL_FAILURE(writeEnterGameAtLevel(teamLevel));
    server = std::make_unique<DevServerProcess>(serverDir);
    server->waitReady();
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    ASSERT_TRUE(until([] { return ActivityM->isInitedPropFromSer(); }, 30.0, 1.0 / 32));
  }
  // The resource bar's activity button, as the player taps it once the bars
  // take touches: the activity screen it opened (in `ui`), or null.
  activityUi::UIActivityController* openActivityFromBar(UIControlPtr& ui) {
    auto city = screenGlobals().MaincityUIC.lock();
    if (!city) return nullptr;
    UIController* cityCtl = city->getControler();
    if (!until([&] { return !cityCtl->uiResMenu.expired(); }, 10.0, 1.0 / 32)) return nullptr;
    runFor(2.5);  // the bars' fade-in: they take touches
    auto* bar = cityCtl->uiResMenu.lock()->getWidget();
    auto* button = dynamic_cast<engine::ui::Widget*>(bar->seekByName("SignIn"));
    if (!button) return nullptr;
    tapNode(*button);
    const char* name = activityUi::UIActivityController::kName;
    if (!until([&] { return !ScenesM->realNamesOf(name).empty(); }, 10.0, 1.0 / 32)) return nullptr;
    ui = ScenesM->screenOf(ScenesM->realNamesOf(name).back());
    return ui ? dynamic_cast<activityUi::UIActivityController*>(ui->getControler()) : nullptr;
  }
  static ActivityObjBase* obj(int64_t type) { return ActivityM->getDataObjByActivityType(type); }
  static int state(int64_t type, int64_t idx) { return obj(type) ? obj(type)->getCanReceiveTypeByIdx(idx) : -1; }
};

}  // namespace orv::app
