// The day change end to end: the client plays against the built server, the
// control path moves the server's clock a day on, the heartbeat brings the
// new server time, the main city sees the date change and asks, and the
// answer runs the models' day change.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/ModM.h"
#include "app/network/LoginReqCache.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "app/login/DevServerClient.h"

namespace orv::app {
namespace {

class CrossDayRoad : public DevServerClient {};

TEST_F(CrossDayRoad, TheServersNewDayReachesTheModelsDayChange) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
  if (!NetworkM->hasHandler(MsgID::msgid_P_CROSS_DAY_ACK))
    GTEST_SKIP() << "the main city does not watch the server date yet";
  ASSERT_TRUE(ModM->lastPassTodaySteps().empty());

  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+1d"}, &out), 0) << out;
  // The next heartbeat (every 10 s) brings the new date; the city looks
  // every 5 s.
  EXPECT_TRUE(until([&] { return !ModM->lastPassTodaySteps().empty(); }, 60.0, 1.0 / 32));
  EXPECT_FALSE(ModM->lastPassTodaySteps().empty());
}

}  // namespace
}  // namespace orv::app
