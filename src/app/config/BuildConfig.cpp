/*
 * Loads the build settings on first use and keeps them in one process-wide slot that config(),
 * setUiFont() and ScopedBuildConfig share. The path is: defaults, then the JSON file key by key,
 * then the environment values, each step overriding the one before. Bad input is logged and leaves
 * a usable value, so loading does not stop the start of the client. config() returns a reference
 * into the slot, so a later setUiFont() or scoped replacement shows through it.
 */
#include "app/config/BuildConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include <cstdlib>

#include "base/Log.h"
#include "platform/FileSystem.h"
#include "platform/LoopbackHost.h"

namespace orv::app {
namespace {

// Empty until the first load, which is how config() tells that it still has to read the file.
std::optional<BuildConfig>& current() {
  static std::optional<BuildConfig> c;
  return c;
}

template <typename T>
void take(const nlohmann::json& j, const char* key, T& out, const std::string& source) {
  // An absent key is normal and silent. A value that does not convert throws before the
  // assignment, so `out` keeps its default.
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    logError("%s: setting %s has the wrong type; default kept", source.c_str(), key);
  }
}

}  // namespace

BuildConfig parseBuildConfig(const std::string& text, const std::string& source) {
  BuildConfig c;
  // With exceptions turned off, broken text comes back as a discarded value, which the next test
  // catches along with arrays and plain values.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    logError("%s: not a JSON object; build defaults used", source.c_str());
    return c;
  }
  take(j, "ORVANE_LANGUAGE", c.ORVANE_LANGUAGE, source);
  take(j, "FONT_SIZE_1", c.FONT_SIZE_1, source);
  take(j, "FONT_SIZE_2", c.FONT_SIZE_2, source);
  take(j, "FONT_SIZE_3", c.FONT_SIZE_3, source);
  take(j, "QzServTimeZone", c.QzServTimeZone, source);
  take(j, "NeedCkGooglePlayObbFlag", c.NeedCkGooglePlayObbFlag, source);
  take(j, "FONT_NAME", c.FONT_NAME, source);
  take(j, "FONT_NUMBER", c.FONT_NUMBER, source);
  take(j, "FONT_WHITE_NUMBER", c.FONT_WHITE_NUMBER, source);
  take(j, "USER_CENTER_DOMAIN", c.USER_CENTER_DOMAIN, source);
  take(j, "CDN_Up_DOMAIN", c.CDN_Up_DOMAIN, source);
  take(j, "TAMBLO_UP_DOMAIN", c.TAMBLO_UP_DOMAIN, source);
  take(j, "HaveOverUpdateBug", c.HaveOverUpdateBug, source);
  if (auto it = j.find("BaseVersion"); it != j.end()) {
    if (auto v = Version::fromJson(*it, source + " BaseVersion")) c.BaseVersion = *v;
  }
  take(j, "HTTP_CA_FILE", c.HTTP_CA_FILE, source);
  take(j, "AppStorePackge", c.AppStorePackge, source);
  take(j, "AppStore64Bit", c.AppStore64Bit, source);
  take(j, "TambloFlag", c.TambloFlag, source);
  take(j, "UseQSDK", c.UseQSDK, source);
  take(j, "PayDollarFlag", c.PayDollarFlag, source);
  take(j, "UserAgreementUrl", c.UserAgreementUrl, source);
  // Checked after the override, so it covers the default as well as the file's value; a refused
  // address becomes empty.
  if (!platform::httpsHostOf(c.UserAgreementUrl)) {
    logError("%s: UserAgreementUrl must be an https address; the agreement link opens nothing", source.c_str());
    c.UserAgreementUrl.clear();
  }
  if (j.contains("DefaultPassword"))
    logError("%s: DefaultPassword is a local setting of the machine; the build file's value is ignored",
             source.c_str());
  if (c.ORVANE_LANGUAGE != "en" && c.ORVANE_LANGUAGE != "cn") {
    logError("%s: ORVANE_LANGUAGE must be \"en\" or \"cn\"; \"cn\" used", source.c_str());
    c.ORVANE_LANGUAGE = "cn";
  }
  return c;
}

void applyRunTimeSettings(BuildConfig& c, const char* userCenter, const char* caFile) {
  if (userCenter && *userCenter) {
    std::string address = userCenter;
    while (!address.empty() && address.back() == '/') address.pop_back();
    if (platform::httpsHostOf(address)) {
      c.USER_CENTER_DOMAIN = address;
      logInfo("%s: the user centre of this run is set", kUserCenterVariable);
    } else {
      logError("%s is not an https address with a host; the build's user centre is kept", kUserCenterVariable);
    }
  }
  if (caFile && *caFile) {
    // Must follow the user-centre step above: the host tested is the one this run will use, not
    // the one in the build file.
    auto host = platform::httpsHostOf(c.USER_CENTER_DOMAIN);
    if (host && platform::isLoopbackHost(*host)) {
      c.HTTP_CA_FILE = caFile;
      c.HTTP_CA_FILE_LOOPBACK_ONLY = true;
    } else {
      logError("%s is trusted for a user centre on this machine only; the system's store is used", kCaFileVariable);
    }
  }
}

const BuildConfig& config() {
  auto& c = current();
  if (!c) {
    auto text = fs::readResource(kBuildConfigFile);
    c = text ? parseBuildConfig(*text, kBuildConfigFile) : BuildConfig{};
    // Applied only when the file is loaded; a configuration set by ScopedBuildConfig is taken as
    // given, without the environment values.
    applyRunTimeSettings(*c, std::getenv(kUserCenterVariable), std::getenv(kCaFileVariable));
  }
  return *c;
}

void setUiFont(const std::string& font) {
  config();  // loaded first, so the build file cannot undo the change
  current()->FONT_NAME = font;
}

// Calling config() in the initializer loads the settings before they are replaced, so there is
// always a full configuration to put back. Scopes must end in reverse order of their creation, and
// a font set inside one is lost when it ends.
ScopedBuildConfig::ScopedBuildConfig(BuildConfig c) : previous_(config()) { current() = std::move(c); }
ScopedBuildConfig::~ScopedBuildConfig() { current() = std::move(previous_); }

}  // namespace orv::app
