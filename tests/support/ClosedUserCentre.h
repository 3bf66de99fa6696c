#pragma once
// A test client that has no user centre of its own. The build's address
// sends the login screen's first request to a real name server, and the
// spinner over that request blocks every touch until it answers: seconds
// later on a loaded machine, while the test taps. A closed loopback port
// refuses at once; `httpSettled` waits for that refusal to come back.
#include <functional>

#include "app/common/HttpM.h"
#include "app/config/BuildConfig.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::test {

inline app::BuildConfig withClosedUserCentre() {
  app::BuildConfig c = app::config();
  c.USER_CENTER_DOMAIN = "https://127.0.0.1:1";
  return c;
}

// True once no HTTP request is on its way, `step` run between the looks.
inline bool httpSettled(const std::function<void()>& step) {
  return pollUntil([] { return !app::HttpM || app::HttpM->client().pending() == 0; }, step);
}

}  // namespace orv::test
