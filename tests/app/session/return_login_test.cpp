// What the return to the login screen takes with it beyond the screens: the
// held request and the extra callbacks, the kit's overlays, the cached login
// and, on a logout, the session ticket and the user id.
#include <gtest/gtest.h>

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/network/MsgID.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/common/PromptPanel.h"

namespace orv::app::session_test {
namespace {

struct LoginOwner : MsgOwner {
  void registerMsg(int) override {}
};

using ReturnToLogin = SessionFixture;

TEST_F(ReturnToLogin, NothingOfTheAccountIsLeftAndALogoutAlsoForgetsTheTicket) {
  for (bool logout : {false, true}) {
    SCOPED_TRACE(logout ? "logout" : "return");
    auto& g = sessionGlobals();
    g.SID = "sid-1";
    g.UserID = 555;
    g_loginReqCache().set(LoginRequest{"10.0.0.1", "aster", "pw", "dev", "Android", 7, std::nullopt});
    MenuM->clickMainCity();
    ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
    NetworkM->disconnect();
    NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"x"})"));
    ASSERT_TRUE(NetworkM->lastSendMsg());
    bool extRan = false;
    NetworkM->regExtCB(MsgID::msgid_P_SET_NICKNAME_ACK, [&](MsgData&) { extRan = true; });
    PromptPanel::open(40);
    ASSERT_TRUE(MumPanel::isShown());
    ASSERT_FALSE(PromptPanel::last().empty());

    MenuM->returnLogin(logout);
    EXPECT_FALSE(NetworkM->lastSendMsg());
    EXPECT_FALSE(MumPanel::isShown());
    EXPECT_TRUE(PromptPanel::last().empty());
    EXPECT_FALSE(g_loginReqCache().has());
    EXPECT_EQ(g.SID, logout ? "" : "sid-1");
    EXPECT_EQ(g.UserID.text(), logout ? "" : "555");
    // A reply that arrives later runs no callback of the old account.
    LoginOwner owner;
    ASSERT_TRUE(connect());
    NetworkM->registerMsg(MsgID::msgid_P_SET_NICKNAME_ACK, [](int32_t, uint32_t, int32_t, MsgData&) {}, &owner);
    peer.sendFrame(MsgID::msgid_P_SET_NICKNAME_ACK, 3, R"({"ErrCode":0})");
    pumpFor(0.1);
    EXPECT_FALSE(extRan);
    NetworkM->unregisterMsg(MsgID::msgid_P_SET_NICKNAME_ACK, &owner);
    listen();
  }
}

}  // namespace
}  // namespace orv::app::session_test
