/*
 * Builds the HTTP client from settings the caller supplies or, by default, from the build
 * configuration. The default constructor delegates, so both ways share one initialisation.
 */
#include "app/common/HttpM.h"

#include "app/config/BuildConfig.h"

namespace orv::app {

platform::HttpSettings Http::settingsFromConfig() {
  platform::HttpSettings s;
  s.caFile = config().HTTP_CA_FILE;
  s.caFileForLoopbackOnly = config().HTTP_CA_FILE_LOOPBACK_ONLY;
  return s;
}

Http::Http() : Http(settingsFromConfig()) {}

Http::Http(platform::HttpSettings settings, double userCenterTimeoutSeconds)
    : client_(std::move(settings)), userCenterTimeout_(userCenterTimeoutSeconds) {}

}  // namespace orv::app
