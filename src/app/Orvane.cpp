/*
 * Enters the first scene and, on each move to the background or back, pairs sound, push reminders
 * and the channel. The background handler stores a time that the foreground handler subtracts to
 * get the seconds away.
 */
#include "app/Orvane.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/MesPushM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ZARConfig.h"
#include "app/common/events/AppEvents.h"
#include "app/scenes/MainScene.h"
#include "base/Log.h"
#include "native/QzTime.h"

namespace orv::app {

Orvane::Orvane() {
  backGroundTime = 0;
  foreGroundTime = 0;
  if (MesPushM) MesPushM->stop();
}

void Orvane::run() { ScenesM->enterScene(MainScene::kName); }

void Orvane::onEnterBackground() {
  backGroundTime = QzTimeSecs();
  logInfo("enter background at %lld", static_cast<long long>(backGroundTime));
  if (Audio) Audio->pauseMusicAndSound();
  // An empty std::function throws when called, so the test is checked before it is asked;
  // reminders start only once it answers true.
  if (playerLoaded_ && playerLoaded_() && MesPushM) MesPushM->run();
  if (auto* channel = ZARConfig::channel()) channel->onEnterBackground();
}

void Orvane::onEnterForeground() {
  foreGroundTime = QzTimeSecs();
  // Left at 1000 and back at 1090 gives 90.
  int64_t backUseTime = foreGroundTime - backGroundTime;
  logInfo("back to the foreground after %lld s", static_cast<long long>(backUseTime));
  if (Audio) Audio->resumeMusicAndSound();
  if (MesPushM) MesPushM->stop();
  if (ObjNotificationM) ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, EventData{{"backUseTime", backUseTime}});
  if (auto* channel = ZARConfig::channel()) channel->onEnterForeground();
}

}  // namespace orv::app
