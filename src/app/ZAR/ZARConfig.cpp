/*
 * Picks the channel plug-in for this package and platform, owns it, and answers the phone's back
 * key, stop and share callbacks. load() gathers the platform, package id and build flags, choose()
 * turns them and the package table into a module name, and make() builds that module. The result
 * sits in one shared State that channel() and the hooks read, so callers must expect null, as on
 * Windows. load() acts once, so the device bridge has to exist by then for the plug-in's phone
 * callbacks to be registered; install() puts in another plug-in by hand.
 */
#include "app/ZAR/ZARConfig.h"

#include "app/ZAR/ZARDrevane.h"
#include "app/ZAR/ZARLogic.h"
#include "app/ZAR/ZARPelk.h"
#include "app/ZAR/ZARQuisset.h"
#include "app/ZAR/ZARSurno.h"
#include "app/ZAR/ZARTamblo.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "base/Log.h"
#include "engine/core/Director.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"
#include "platform/PhoneBridge.h"

namespace orv::app {
namespace {

// `loaded` records that the choice was made, not that it gave a plug-in: it can be true while
// `plugin` is null. `unsupported`, when set, replaces the device's own test.
struct State {
  bool loaded = false;
  std::unique_ptr<ChannelPlugin> plugin;
  std::string pluginName;
  std::function<bool()> unsupported;
  // The exit confirmation the back key opened, while it is open.
  std::weak_ptr<dialogBoxNew> GlobalExitBox;
};
State& state() {
  static State s;
  return s;
}

// Keep this list in step with make(). A name only in make() is refused when the table uses it; a
// name only here passes the table and then yields no plug-in.
bool knownModule(const std::string& name) {
  for (const char* m : {zar_module::Logic, zar_module::Surno, zar_module::Tamblo, zar_module::Pelk,
                        zar_module::Drevane, zar_module::Quisset})
    if (name == m) return true;
  return false;
}

// The package's entry in the table, when it names a plug-in this build has.
std::optional<std::string> tableEntry(const std::string& table, const std::string& package) {
  // Checked before decoding, so an oversized table is not parsed at all.
  if (table.size() > kMaxChannelTableBytes) {
    logError("%s: %zu bytes is more than the package table may hold; the flags decide", kChannelTableFile,
             table.size());
    return std::nullopt;
  }
  auto j = CJson::decode(table);
  if (!j || !j->is_object()) {
    logError("%s: not a JSON object; the flags decide", kChannelTableFile);
    return std::nullopt;
  }
  auto it = j->find(package);
  // A package without an entry is an ordinary case and is not logged, unlike a damaged table or an
  // unknown name.
  if (it == j->end()) return std::nullopt;
  if (!it->is_string() || !knownModule(it->get<std::string>())) {
    logError("%s: the entry of %.64s names no plug-in of this build; the flags decide", kChannelTableFile,
             package.c_str());
    return std::nullopt;
  }
  return it->get<std::string>();
}

// The phone's callbacks of the back key, resume and stop.
void javaCallLua4Resume() { logInfo("javaCallLua4Resume"); }
void onAppStopHook() {
  if (auto* p = ZARConfig::channel()) p->onAppStop();
}

}  // namespace

// Works from its arguments alone and gives nullopt only for Windows. The order of the tests is the
// priority: a table entry beats every flag, and package "com.quarn.x" without an entry gives Pelk
// even when AppStorePackge is set.
std::optional<std::string> ZARConfig::choose(const ChannelSelectionInputs& in, const std::string& table) {
  if (in.platform == platform::TargetPlatform::Windows) return std::nullopt;
  if (in.packageId)
    if (auto entry = tableEntry(table, *in.packageId)) return entry;
  if ((in.packageId && in.packageId->find("com.quarn") != std::string::npos) || in.UseQSDK) return zar_module::Pelk;
  if (in.AppStorePackge) return zar_module::Surno;
  if (in.TambloFlag) return zar_module::Tamblo;
  return zar_module::Logic;
}

std::unique_ptr<ChannelPlugin> ZARConfig::make(const std::string& name) {
  if (name == zar_module::Logic) return std::make_unique<ZARLogic>();
  if (name == zar_module::Surno) return std::make_unique<ZARSurno>();
  if (name == zar_module::Tamblo) return std::make_unique<ZARTamblo>();
  if (name == zar_module::Pelk) return std::make_unique<ZARPelk>();
  if (name == zar_module::Drevane) return std::make_unique<ZARDrevane>();
  if (name == zar_module::Quisset) return std::make_unique<ZARQuisset>();
  logError("channel layer: no plug-in %s in this build", name.c_str());
  // Null leaves the layer off: ZARFlag() is false and the back key does nothing.
  return nullptr;
}

void ZARConfig::load() {
  auto& s = state();
  if (s.loaded) return;
  // Set before the early returns, so a run that ends without a plug-in is not repeated, and a
  // nested call during the build returns at once.
  s.loaded = true;
  ChannelSelectionInputs in;
  in.platform = DeviceBridgeM ? DeviceBridgeM->platform() : platform::currentPlatform();
  if (in.platform == platform::TargetPlatform::Windows) return;  // the desktop: the layer stays off
  in.packageId = DeviceBridgeM ? getPackgeName() : std::nullopt;
  in.AppStorePackge = config().AppStorePackge;
  in.TambloFlag = config().TambloFlag;
  in.UseQSDK = config().UseQSDK;
  auto table = fs::readResource(kChannelTableFile);
  if (!table) logError("%s cannot be read; the flags decide", kChannelTableFile);
  // "{}" is a valid table without entries, so an unreadable file leads to the flags without a
  // second complaint about its format.
  auto name = choose(in, table.value_or("{}"));
  if (!name) return;
  s.plugin = make(*name);
  if (s.plugin) s.pluginName = *name;
  logInfo("channel layer: %s", s.plugin ? s.pluginName.c_str() : "none");
  if (s.plugin && DeviceBridgeM) {
    // By now the plug-in is in the state, where its callbacks look it up through channel(). One
    // that does not derive from ZARBase registers nothing here.
    if (auto* base = dynamic_cast<ZARBase*>(s.plugin.get())) base->defineCallbacks(DeviceBridgeM->phone());
  }
}

bool ZARConfig::ZARFlag() { return state().plugin != nullptr; }
ChannelPlugin* ZARConfig::channel() { return state().plugin.get(); }
const std::string& ZARConfig::ZARPluginName() { return state().pluginName; }

bool ZARConfig::unsupportedDevice() {
  if (state().unsupported) return state().unsupported();
  return DeviceBridgeM && DeviceBridgeM->ckUnSupportDevice();
}

void ZARConfig::install(std::unique_ptr<ChannelPlugin> plugin, std::function<bool()> unsupportedDeviceTest) {
  auto& s = state();
  s.plugin = std::move(plugin);
  s.pluginName = s.plugin ? s.plugin->moduleName() : std::string();
  // Installing a plug-in blocks a later load() from replacing it; installing null clears the flag,
  // so the next load() chooses afresh.
  s.loaded = s.plugin != nullptr;
  s.unsupported = std::move(unsupportedDeviceTest);
  // An exit box opened under the former plug-in must not stay on screen under the new one.
  if (auto box = s.GlobalExitBox.lock()) box->removeFromParent();
  s.GlobalExitBox.reset();
}

void ZARConfig::defineGlobalHooks(platform::PhoneBridge& phone) {
  phone.setCallback("javaCallLua4BackKey", [](const nlohmann::json&) { javaCallLua4BackKey(); });
  phone.setCallback("javaCallLua4Resume", [](const nlohmann::json&) { javaCallLua4Resume(); });
  phone.setCallback("onAppStop", [](const nlohmann::json&) { onAppStopHook(); });
  phone.setCallback("onShareWeixin", [](const nlohmann::json& args) {
    if (DeviceBridgeM) DeviceBridgeM->onShareWeixin(static_cast<int>(phoneArgInt(args, 0).value_or(-1)));
  });
}

void javaCallLua4BackKey() {
  auto& s = state();
  ChannelPlugin* plugin = s.plugin.get();
  if (!plugin) return;
  // The SDK is asked only for other channel ids; for this one the game's own box opens even if the
  // plug-in supports an exit.
  if (sessionGlobals().ChannelID != "001082" && plugin->isSupportExit()) {
    plugin->exit();  // the SDK's own exit page
    return;
  }
  // A second press while the box is open changes nothing, so boxes do not pile up.
  if (!s.GlobalExitBox.expired()) return;
  auto* d = engine::Director::current();
  auto scene = d ? d->getRunningScene() : nullptr;
  if (!scene) return;
  auto block = CustomListLabel::create(260);
  RunAttr red;
  red.color = engine::Color3B{255, 0, 0};
  block->addHorizontalItem(red, std::nullopt, getLangTxt("即将退出游戏，是否继续"));
  auto box = dialogBoxNew::create();
  box->setName("GlobalExitBox");
  DialogParams params;
  params.ui = block;
  params.w = 280;
  params.sEvent = [](engine::ui::Widget&, engine::ui::TouchEventType) {
    // Both buttons clear the weak pointer themselves, so the next press can open a box even if the
    // old one has not been destroyed yet.
    state().GlobalExitBox.reset();
    exitGame();
  };
  params.cEvent = [] { state().GlobalExitBox.reset(); };
  box->init(std::move(params));
  scene->addChild(box, MAXPRIORITY);
  // Held weakly so that the state does not keep a closed box alive; once its owners drop it, the
  // test above lets a new one open.
  s.GlobalExitBox = box;
}

}  // namespace orv::app
