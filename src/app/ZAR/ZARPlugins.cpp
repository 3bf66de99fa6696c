#include "app/ZAR/ZARPlugins.h"

#include <memory>

#include "app/ZAR/ZARDrevane.h"
#include "app/ZAR/ZARLogic.h"
#include "app/ZAR/ZARPelk.h"
#include "app/ZAR/ZARQuisset.h"
#include "app/ZAR/ZARSurno.h"
#include "app/ZAR/ZARTamblo.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/ZARConfig.h"
#include "app/tools/DeviceBridge.h"
#include "app/guide/GuideM.h"
#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/BackKeyWayBack.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "base/Log.h"
#include "engine/core/Director.h"
#include "platform/PhoneBridge.h"

namespace orv::app {
namespace {

template <typename T>
void add(const char* moduleName) {
  ZARConfig::registerPlugin(moduleName, [] { return std::make_unique<T>(); });
}

// The exit confirmation the back key opened, while it is open.
std::weak_ptr<dialogBoxNew>& globalExitBox() {
  static std::weak_ptr<dialogBoxNew> box;
  return box;
}

void javaCallLua4Resume() { logInfo("javaCallLua4Resume"); }
void onAppStopHook() {
  if (auto* p = ZARConfig::channel()) p->onAppStop();
}

}  // namespace

void registerChannelPlugins() {
  add<ZARLogic>(zar_module::Logic);
  add<ZARSurno>(zar_module::Surno);
  add<ZARTamblo>(zar_module::Tamblo);
  add<ZARPelk>(zar_module::Pelk);
  add<ZARDrevane>(zar_module::Drevane);
  add<ZARQuisset>(zar_module::Quisset);
}

void defineGlobalHooks(platform::PhoneBridge& phone) {
  phone.setCallback("javaCallLua4BackKey", [](const nlohmann::json&) { javaCallLua4BackKey(); });
  phone.setCallback("javaCallLua4Resume", [](const nlohmann::json&) { javaCallLua4Resume(); });
  phone.setCallback("onAppStop", [](const nlohmann::json&) { onAppStopHook(); });
  phone.setCallback("onShareWeixin", [](const nlohmann::json& args) {
    if (DeviceBridgeM) DeviceBridgeM->onShareWeixin(static_cast<int>(phoneArgInt(args, 0).value_or(-1)));
  });
}

namespace {
// A tutorial step waits for the one tap it teaches: the key neither leaves
// its view nor asks anything meanwhile.
bool tutorialHoldsTheKey() { return GuideM && (GuideM->curGuideProp() || GuideM->battleBlockShown()); }
}  // namespace

void javaCallLua4BackKey() {
  // A dialog that owns the key (the first naming's way back) answers it first.
  if (offerBackKey()) return;
  // While the exit question is open a second press does nothing.
  if (!globalExitBox().expired()) return;
  if (tutorialHoldsTheKey()) return;
  // Elsewhere the key goes back as the view's own way back would: it closes
  // the pop-up or window on top, pauses a battle or leaves its pause menu.
  // The main city and the login's first screen have no way back, so there
  // the key asks whether to quit, below.
  if (auto* d = engine::Director::current(); d && d->getRunningScene() && pressWayBack(*d->getRunningScene())) return;
  ChannelPlugin* plugin = ZARConfig::channel();
  if (!plugin) return;
  if (sessionGlobals().ChannelID != "001082" && plugin->isSupportExit()) {
    plugin->exit();  // the SDK's own exit page
    return;
  }
  if (!globalExitBox().expired()) return;
  auto* d = engine::Director::current();
  auto scene = d ? d->getRunningScene() : nullptr;
  if (!scene) return;
  auto block = CustomListLabel::create(260);
  RunAttr red;
  red.color = engine::Color3B{255, 0, 0};
  block->addHorizontalItem(red, std::nullopt, getLangTxt("即将退出游戏，是否继续"));
  auto box = dialogBoxNew::create();
  box->setName(kExitBoxName);
  DialogParams params;
  params.ui = block;
  params.w = 280;
  params.sEvent = [](engine::ui::Widget&, engine::ui::TouchEventType) {
    globalExitBox().reset();
    exitGame();
  };
  params.cEvent = [] { globalExitBox().reset(); };
  box->init(std::move(params));
  scene->addChild(box, MAXPRIORITY);
  globalExitBox() = box;
}

}  // namespace orv::app
