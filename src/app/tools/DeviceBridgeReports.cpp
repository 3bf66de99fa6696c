// Attribution reports and the WeChat share: the phone calls that depend on
// the edition (package id) or report back later.
#include <nlohmann/json.hpp>

#include "app/tools/DeviceBridge.h"
#include "base/Log.h"
#include "platform/PhoneBridge.h"

namespace orv::app {

using nlohmann::json;

namespace {
constexpr const char* kAndroidAdPackage = "com.quarn2.hupa";
// This edition's tracker takes its own method names, ending in "_TD".
constexpr const char* kAndroidAdPackageTD = "com.quarn2.hulo";
constexpr const char* kIosAdPackage = "com.velt.gf";
}  // namespace

// The optional tells whether to report and its text tells under which name: an empty suffix is
// still a yes and gives "onLogin_AD", while "_TD" gives "onLogin_AD_TD". Callers must test for
// presence, not for emptiness.
std::optional<std::string> DeviceBridge::androidAdSuffix() {
  if (!isAndroid()) return std::nullopt;
  auto pkg = getPackgeName();
  if (!pkg) return std::nullopt;
  // The ids are searched for as substrings, so a longer package id that contains one also matches.
  // A failed package call yields "empty", which matches neither, and no report is sent.
  if (pkg->find(kAndroidAdPackageTD) != std::string::npos) return std::string("_TD");
  if (pkg->find(kAndroidAdPackage) != std::string::npos) return std::string();
  return std::nullopt;
}

// Unlike the Android test this needs the whole package id to be equal. The id is asked of the
// phone again for each report, as nothing is cached here.
bool DeviceBridge::iosAdEdition() {
  if (!isIos()) return false;
  auto pkg = getPackgeName();
  return pkg && *pkg == kIosAdPackage;
}

void DeviceBridge::onRegister_AD(int64_t userId) {
  platform::BridgeResult r;
  // At most one branch sends, because the first needs Android and the second iOS; every other
  // edition returns before the result is looked at.
  if (auto suffix = androidAdSuffix())
    r = phone_.call(kAndroidClass, "onRegister_AD" + *suffix, json::array({std::to_string(userId)}));
  else if (iosAdEdition())
    r = phone_.call(kIosDeviceClass, "onRegister_AD", json{{"userID", std::to_string(userId)}});
  else
    return;
  if (!r.ok) logError("onRegister_AD not ok");
}

void DeviceBridge::onLogin_AD(int64_t playerId) {
  platform::BridgeResult r;
  if (auto suffix = androidAdSuffix())
    r = phone_.call(kAndroidClass, "onLogin_AD" + *suffix, json::array({std::to_string(playerId)}));
  else if (iosAdEdition())
    r = phone_.call(kIosDeviceClass, "onLogin_AD", json{{"playerID", std::to_string(playerId)}});
  else
    return;
  if (!r.ok) logError("onLogin_AD not ok");
}

void DeviceBridge::onPlayerUp_AD(int64_t playerId, const std::string& channelId, const std::string& nickName,
                                 int lvl, const std::string& zoneName) {
  // This report has no Android branch, so Android attribution editions send nothing for a
  // level-up.
  if (!iosAdEdition()) return;
  json args{{"playerID", std::to_string(playerId)},
            {"channelID", channelId},
            {"nickName", nickName},
            {"lvl", std::to_string(lvl)},
            {"zoneName", zoneName}};
  if (!phone_.call(kIosDeviceClass, "onPlayerUp_AD", args).ok) logError("onPlayerUp_AD not ok");
}

// The returned bool says only that the request was handed over; how the share ended arrives later
// as a code in onShareWeixin. On a platform without a share it is false, and the callback stays
// stored all the same.
bool DeviceBridge::shareWeixin(int sceneCode, const std::string& linkUrl, const std::string& linkTitle,
                               const std::string& linkDesc, ShareCallback callback) {
  // The result comes back through onShareWeixin whoever shares.
  shareWeixin_cbHander_ = callback;
  if (shareOverride_) return shareOverride_(sceneCode, linkUrl, linkTitle, linkDesc, std::move(callback));
  if (isAndroid()) {
    // The scene code is not passed on Android; only the link, its title and its description are.
    bool ok = phone_.call(kAndroidClass, "WXShare", json::array({linkUrl, linkTitle, linkDesc})).ok;
    if (!ok) logError("WXShare not ok");
    return ok;
  }
  if (isIos()) {
    json args{{"linkIcon", kIosShareIcon}, {"callback", "onShareWeixin"}, {"SceneCode", sceneCode},
              {"linkUrl", linkUrl},        {"linkTitle", linkTitle},    {"linkDsc", linkDesc}};
    bool ok = phone_.call(kIosAppClass, "shareWeixin", args).ok;
    if (!ok) logError("shareWeixin not ok");
    return ok;
  }
  return false;
}

// The stored callback is not cleared, so a second code for the same share calls it again. With
// none stored the code is only logged.
void DeviceBridge::onShareWeixin(int code) {
  logInfo("onShareWeixin code:%d", code);
  // A copy: the callback may start another share and replace itself.
  if (auto cb = shareWeixin_cbHander_) cb(code);
}

}  // namespace orv::app
