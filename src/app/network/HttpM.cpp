/*
 * Sets up the HTTP client, taking the CA file from the build config unless the caller passes
 * settings.
 */
#include "app/network/HttpM.h"

#include "app/config/BuildConfig.h"

namespace orv::app {

platform::HttpSettings Http::settingsFromConfig() {
  platform::HttpSettings s;
  s.caFile = config().HTTP_CA_FILE;
  return s;
}

Http::Http() : Http(settingsFromConfig()) {}

Http::Http(platform::HttpSettings settings) : client_(std::move(settings)) {}

}  // namespace orv::app
