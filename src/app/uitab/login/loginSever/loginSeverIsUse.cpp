/*
 * Asks the user centre for the zone list as soon as it is constructed and passes the answer on to
 * the login controller. The reply goes first through notice(), which may stop the flow, and then
 * to boolUse(), which reads the copy kept in ack_. The controller is held weakly and may be gone
 * by the time the reply arrives.
 */
#include "app/uitab/login/loginSever/loginSeverIsUse.h"

#include "app/GameDataM.h"
#include "app/common/ZARConfig.h"
#include "app/ZoneM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/MyUpdate.h"
#include "app/config/BuildConfig.h"
#include "app/network/UserCenterRequests.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginUserCenter.h"
#include "app/uitab/login/noticePanel/loginNoticeLayout.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

loginSeverIsUse::loginSeverIsUse(UILoginController& controller) : super_(controller.weak_from_this()) { getZone(); }

void loginSeverIsUse::getZone() {
  ZoneListRequest r;
  // Before any login the request has always carried 0.
  const auto& user = sessionGlobals().UserID;
  r.UserName = user.empty() ? nlohmann::json(0) : user.toJson();
  // Outside the ZARFlag mode the first stored account name replaces the session's user ID, if
  // there is one.
  if (!ZARConfig::ZARFlag() && GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS)) {
    auto accounts = GameDataM->accounts();
    if (!accounts.empty()) r.UserName = accounts.front().userName;
  }
  r.BaseVersion = config().BaseVersion;
  r.UpVersion = MyUpdate::readUpVersion().value_or(Version());
  r.OSType = std::string(platform::platformName(DeviceBridgeM ? DeviceBridgeM->platform() : platform::currentPlatform()));
  r.ChannelID = sessionGlobals().ChannelID;
  r.PackgeName = (DeviceBridgeM ? DeviceBridgeM->getPackgeName() : std::nullopt).value_or("empty");
  login::UserCenterCall call;
  call.path = uc_path::GetAllZone;
  call.body = r.toJson();
  call.onReply = [this](const nlohmann::json& reply) {
    // Stored before the notice is judged, because boolUse() works from ack_ and not from its
    // argument.
    ack_ = reply;
    return notice(reply);
  };
  call.onSuccess = [this](const nlohmann::json&) { boolUse(); };
  // The retry asks again with what the screen knows then.
  call.retry = guarded(alive_, [this] { getZone(); });
  login::callUserCenter(alive_.watch(), std::move(call));
}

bool loginSeverIsUse::notice(const nlohmann::json& reply) {
  ZoneListReply read = readZoneListReply(reply);
  // Type 0 shows nothing. Other types show the notice, but only 1 and 3 stop the login: type 2,
  // for instance, is shown and the flow goes on.
  if (read.notice.NoticeType == 0) return true;
  loginNoticeLayout::create(loginLayer(), read.notice);
  if (read.notice.NoticeType == 1 || read.notice.NoticeType == 3) {
    logInfo("zone list: a blocking notice of type %lld; the login stops here",
            static_cast<long long>(read.notice.NoticeType));
    return false;
  }
  return true;
}

void loginSeverIsUse::boolUse() {
  auto* c = dynamic_cast<UILoginController*>(super_.lock().get());
  if (!c) return;
  ZoneListReply read = readZoneListReply(ack_);
  // The zone table is filled before the withdrawal test, so it is up to date even when the login
  // ends at that notice.
  if (ZoneM) ZoneM->init(read.allZone);
  if (read.withdrawal) {
    noticePanel::create<noticeWithDrawal>(read.withdrawal->Subject, read.withdrawal->Content, read.withdrawal->Issuer)
        ->show();
    return;
  }
  // The zones are moved out of the local reply, while ack_ stays whole for ack().
  c->takeZones(std::move(read.zones), ack_);
}

}  // namespace orv::app
