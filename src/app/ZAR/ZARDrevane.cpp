/*
 * Turns the Drevane SDK's login into a user-centre request: login_sdk asks the phone side, whose
 * answer returns through defineCallbacks to onLogin_Drevane, which sends the open id on or reports
 * the failure.
 */
#include "app/ZAR/ZARDrevane.h"

#include "app/common/GlobalDefine.h"
#include "base/Log.h"

namespace orv::app {

void ZARDrevane::login_sdk() {
  if (!isIos()) return;
  nativeCall("doLogin_Drevane", nlohmann::json::array(), {{"listener", "onLogin_Drevane"}});
}

void ZARDrevane::onLogin_Drevane(const std::string& openId) {
  if (!isIos()) return;
  if (openId.empty()) {
    logError("onLogin_Drevane: no open id; the login failed");
    onLoginFail();
    return;
  }
  sessionGlobals().ChannelID = channelPackageId();
  loginhttpreq_base({{"ChannelID", sessionGlobals().ChannelID},
                     {"OpenId", openId},
                     {"DeviceID", channelDeviceId()},
                     {"PackgeName", channelPackageId()}},
                    "/authDrevane", false);
}

void ZARDrevane::defineCallbacks(platform::PhoneBridge& phone) {
  ZARBase::defineCallbacks(phone);
  phone.setCallback("onLogin_Drevane", [](const nlohmann::json& args) {
    // Looked up at call time, so an answer that arrives under another plug-in is dropped; a
    // missing argument becomes an empty id.
    if (auto* p = dynamic_cast<ZARDrevane*>(ZARConfig::channel())) p->onLogin_Drevane(phoneArgText(args, 0).value_or(""));
  });
}

}  // namespace orv::app
