/*
 * Builds the client's services in one fixed sequence, keeps each in its own member and points its
 * global reference at it. Each install also queues a closure that undoes it, and the destructor
 * runs these closures backwards. Where a service has an init, it runs after its global is set, so
 * it can reach itself and the services before it by name, but none installed later.
 */
#include "app/CoreServices.h"

#include "app/Audio.h"
#include "app/ClientActivityViews.h"
#include "app/ClientGuideViews.h"
#include "app/ClientBattleViews.h"
#include "app/ClientModelViews.h"
#include "app/GameDataM.h"
#include "app/GlobalRegMsgM.h"
#include "app/MenuM.h"
#include "app/MesPushM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenFactories.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/ZoneM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyEffectM.h"
#include "app/effects/MyShaderM.h"
#include "app/guide/GuideM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Points a global at a new service and remembers how to take it down again.
template <typename T>
T& install(ServiceRef<T>& ref, std::unique_ptr<T>& slot, std::unique_ptr<T> made,
           std::vector<std::function<void()>>& teardown) {
  slot = std::move(made);
  T* raw = slot.get();
  ref.install(raw);
  // The closure holds `ref` and `slot` by reference, which works because the slots are members
  // still alive while the destructor body runs. The name is uninstalled before the object goes, so
  // the global is not left pointing at a destroyed service.
  teardown.push_back([&ref, &slot, raw] {
    ref.uninstall(raw);
    slot.reset();
  });
  return *raw;
}

}  // namespace

void CoreServices::created(const char* name) {
  order_.emplace_back(name);
  logInfo("core service %zu %s created", order_.size(), name);
}

CoreServices::CoreServices(CQzNetModule& module) {
  // 1. Shared constants: the message ids the server assigns come from their file.
  MsgID::load();
  created("GlobalDefineM");
  install(ObjNotificationM, bus_, std::make_unique<ObjNotification>(), teardown_).init();
  created("ObjNotificationM");
  // The factories are registered before init runs, which is why init is a separate call here.
  registerScreenFactories(install(MenuM, menu_, std::make_unique<Menu>(), teardown_));
  MenuM->init();
  created("MenuM");
  install(NetworkM, network_, std::make_unique<Network>(module), teardown_).init();
  created("NetworkM");
  install(GameDataM, gameData_, std::make_unique<GameData>(), teardown_);
  created("GameDataM");
  install(MesPushM, push_, std::make_unique<MesPush>(), teardown_);
  created("MesPushM");
  install(Audio, audio_, std::make_unique<MyAudio>(), teardown_);
  created("Audio");
  install(ScenesM, scenes_, std::make_unique<Scenes>(), teardown_).init();
  created("ScenesM");
  install(GuideM, guide_, makeClientGuide(), teardown_).init();
  created("GuideM");
  install(GuidCondIDM, guideCond_, std::make_unique<GuidCond>(), teardown_);
  created("GuidCondIDM");
  install(ZoneM, zone_, std::make_unique<Zone>(), teardown_);
  created("ZoneM");
  install(TimeEventM, time_, std::make_unique<TimeEvent>(config().QzServTimeZone), teardown_).init();
  created("TimeEventM");
  install(GlobalRegMsgM, globalMsg_, std::make_unique<GlobalRegMsg>(), teardown_).init();
  created("GlobalRegMsgM");
  // Not a service of its own: the screens' answers to what the models ask.
  install(ModelViewsM, views_, std::unique_ptr<ModelViews>(std::make_unique<ClientModelViews>()), teardown_);
  // The object is wrapped as a pointer to its base first; passing the derived unique_ptr would
  // make T deduce to two different types.
  install(BattleViewsM, battleViews_, std::unique_ptr<BattleViews>(std::make_unique<ClientBattleViews>()), teardown_);
  install(ActivityViewsM, activityViews_, std::unique_ptr<ActivityViews>(std::make_unique<ClientActivityViews>()),
          teardown_);
  install(MyEffectM, effect_, std::make_unique<MyEffect>(), teardown_);
  created("MyEffectM");
  install(MyShaderM, shader_, std::make_unique<MyShader>(), teardown_).init();
  created("MyShaderM");
  LangM();  // loads the text table
  created("LangM");
}

// The closures run before the members are destroyed. Member destruction alone would follow the
// declarations, which differ: activityViews_ is declared last but installed before effect_ and
// shader_.
CoreServices::~CoreServices() {
  // Reverse order of creation: a later service may still use an earlier one.
  for (auto it = teardown_.rbegin(); it != teardown_.rend(); ++it) (*it)();
}

}  // namespace orv::app
