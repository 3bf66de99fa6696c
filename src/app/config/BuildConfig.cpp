#include "app/config/BuildConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

std::optional<BuildConfig>& current() {
  static std::optional<BuildConfig> c;
  return c;
}

template <typename T>
void take(const nlohmann::json& j, const char* key, T& out, const std::string& source) {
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
  take(j, "BaseVersion", c.BaseVersion, source);
  take(j, "HTTP_CA_FILE", c.HTTP_CA_FILE, source);
  take(j, "AppStorePackge", c.AppStorePackge, source);
  if (c.ORVANE_LANGUAGE != "en" && c.ORVANE_LANGUAGE != "cn") {
    logError("%s: ORVANE_LANGUAGE must be \"en\" or \"cn\"; \"cn\" used", source.c_str());
    c.ORVANE_LANGUAGE = "cn";
  }
  return c;
}

const BuildConfig& config() {
  auto& c = current();
  if (!c) {
    auto text = fs::readResource(kBuildConfigFile);
    c = text ? parseBuildConfig(*text, kBuildConfigFile) : BuildConfig{};
  }
  return *c;
}

ScopedBuildConfig::ScopedBuildConfig(BuildConfig c) : previous_(config()) { current() = std::move(c); }
ScopedBuildConfig::~ScopedBuildConfig() { current() = std::move(previous_); }

}  // namespace orv::app
