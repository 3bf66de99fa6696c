#pragma once
// The client's one HTTP client: the user-centre requests of the login road
// and the silent re-login, and the battle-log store. Its certificate
// authorities are the build setting HTTP_CA_FILE (empty: the system's store);
// peers are verified either way. The frame loop polls it, so every
// completion runs on the engine's thread.
#include <memory>

#include "base/ServiceRef.h"
#include "platform/HttpClient.h"

namespace orv::app {

class Http {
 public:
  // Takes the CA file from the build configuration in force.
  Http();
  explicit Http(platform::HttpSettings settings, double userCenterTimeoutSeconds = kUserCenterTimeoutSeconds);

  // A user-centre request that has not completed by then has failed.
  static constexpr double kUserCenterTimeoutSeconds = 20;

  platform::HttpClient& client() { return client_; }
  double userCenterTimeout() const { return userCenterTimeout_; }
  // Moves the transfers along (once per frame).
  void poll() { client_.poll(); }

  // The settings of the client made from the build configuration.
  static platform::HttpSettings settingsFromConfig();

 private:
  platform::HttpClient client_;
  double userCenterTimeout_;
};

inline ServiceRef<Http> HttpM{"HttpM"};

}  // namespace orv::app
