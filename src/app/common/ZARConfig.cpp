#include "app/common/ZARConfig.h"

#include <map>

#include "app/config/BuildConfig.h"
#include "app/tools/DeviceBridge.h"
#include "base/Log.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"
#include "platform/PhoneBridge.h"

namespace orv::app {
namespace {

struct State {
  bool loaded = false;
  std::unique_ptr<ChannelPlugin> plugin;
  std::string pluginName;
  std::function<bool()> unsupported;
  std::map<std::string, ZARConfig::PluginFactory> factories;
};
State& state() {
  static State s;
  return s;
}

// The module names of this build's plug-ins (their factories register at start).
bool knownModule(const std::string& name) {
  for (const char* m : {zar_module::Logic, zar_module::Surno, zar_module::Tamblo, zar_module::Pelk,
                        zar_module::Drevane, zar_module::Quisset})
    if (name == m) return true;
  return false;
}

// The package's entry in the table, when it names a plug-in this build has.
std::optional<std::string> tableEntry(const std::string& table, const std::string& package) {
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
  if (it == j->end()) return std::nullopt;
  if (!it->is_string() || !knownModule(it->get<std::string>())) {
    logError("%s: the entry of %.64s names no plug-in of this build; the flags decide", kChannelTableFile,
             package.c_str());
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace

std::optional<std::string> ZARConfig::choose(const ChannelSelectionInputs& in, const std::string& table) {
  if (in.platform == platform::TargetPlatform::Windows) return std::nullopt;
  if (in.packageId)
    if (auto entry = tableEntry(table, *in.packageId)) return entry;
  if ((in.packageId && in.packageId->find("com.quarn") != std::string::npos) || in.UseQSDK) return zar_module::Pelk;
  if (in.AppStorePackge) return zar_module::Surno;
  if (in.TambloFlag) return zar_module::Tamblo;
  return zar_module::Logic;
}

void ZARConfig::registerPlugin(const std::string& moduleName, PluginFactory factory) {
  if (factory) state().factories[moduleName] = std::move(factory);
  else state().factories.erase(moduleName);
}

std::unique_ptr<ChannelPlugin> ZARConfig::make(const std::string& name) {
  auto it = state().factories.find(name);
  auto plugin = it != state().factories.end() ? it->second() : nullptr;
  if (!plugin) logError("channel layer: no plug-in %s in this build", name.c_str());
  return plugin;
}

void ZARConfig::load() {
  auto& s = state();
  if (s.loaded) return;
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
  auto name = choose(in, table.value_or("{}"));
  if (!name) return;
  s.plugin = make(*name);
  if (s.plugin) s.pluginName = *name;
  logInfo("channel layer: %s", s.plugin ? s.pluginName.c_str() : "none");
  if (s.plugin && DeviceBridgeM) s.plugin->defineCallbacks(DeviceBridgeM->phone());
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
  s.loaded = s.plugin != nullptr;
  s.unsupported = std::move(unsupportedDeviceTest);
}

}  // namespace orv::app
