/*
 * Logs in through the phone's surnoLogin and passes the token it answers with to the user centre.
 * The answer reaches onLogin_SurNo through a callback that looks the current plug-in up when
 * called.
 */
#include "app/ZAR/ZARSurno.h"

#include "app/common/GlobalDefine.h"
#include "app/uitab/common/MumPanel.h"

namespace orv::app {

ZARSurno::ZARSurno() { sessionGlobals().ChannelID = kSurnoChannelID; }

void ZARSurno::login_sdk() { nativeCall("surnoLogin", nlohmann::json::array(), {{"listener", "onLogin_SurNo"}}); }

void ZARSurno::onLogin_SurNo(int64_t code, const std::string& token) {
  // Hidden first, so the panel goes away on failure as well as on success.
  MumPanel::hide();
  if (code != 0 || token.empty()) {
    onLoginFail();
    return;
  }
  loginhttpreq_base({{"ChannelID", sessionGlobals().ChannelID},
                     {"Sid", token},
                     {"DeviceID", channelDeviceId()},
                     {"PackgeName", channelPackageId()}},
                    "/authSurno", false);
}

void ZARSurno::defineCallbacks(platform::PhoneBridge& phone) {
  ZARBase::defineCallbacks(phone);
  phone.setCallback("onLogin_SurNo", [](const nlohmann::json& args) {
    auto* p = dynamic_cast<ZARSurno*>(ZARConfig::channel());
    if (!p) return;
    // A code that is absent or unreadable becomes -1 and so takes the failure path.
    p->onLogin_SurNo(phoneArgInt(args, 0).value_or(-1), phoneArgText(args, 1).value_or(""));
  });
}

}  // namespace orv::app
