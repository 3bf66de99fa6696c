/*
 * Decides whether an Android login must hold back until the phone has unpacked its expansion file,
 * and lets it go on afterwards. The check compares a recorded version code with the installed one;
 * when they differ, it asks the phone for the download and leaves a hidden bar on the login
 * screen. The phone's later reports come in through callbacks on the bridge: success updates the
 * record and starts the zone request, while a failure shows a notice whose button ends the game.
 * Both halves share the record file and the weak reference to the bar.
 */
#include "app/uitab/login/ObbCheck.h"

#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "base/Log.h"
#include "native/AppExit.h"
#include "platform/FileSystem.h"
#include "platform/JsonFields.h"
#include "platform/PhoneBridge.h"

namespace orv::app {
namespace {

constexpr int kBarZOrder = 11;
constexpr int kNoticeZOrder = 12;

// Owns nothing: the bar lives only as long as its parent layer holds it, and obbLoading then turns
// null without any clean-up here.
std::weak_ptr<UpdateDownload>& bar() {
  static std::weak_ptr<UpdateDownload> b;
  return b;
}

bool onAndroid() { return DeviceBridgeM && DeviceBridgeM->platform() == platform::TargetPlatform::Android; }

std::string recordPath() { return fs::joinPath(fs::writableDir(), kObbRecordFile); }

// Trailing spaces and line ends are dropped, then the entire rest must parse: "1203\n" gives 1203,
// while "12a", " 12", an empty text and a number beyond int64 give nothing.
std::optional<int64_t> wholeNumber(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
  int64_t n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// A code the phone sent: a whole number or its text.
std::optional<int64_t> readCode(const nlohmann::json& v) {
  if (v.is_string()) return wholeNumber(v.get_ref<const std::string&>());
  return platform::intValue(v);
}

std::string codeText(const nlohmann::json& v) {
  if (auto n = readCode(v)) return std::to_string(*n);
  return "?";
}

std::shared_ptr<UIControl> loginScreen() { return loginGlobals().LOGIN_UIC.lock(); }

void showFailure(const char* text, const nlohmann::json& code) {
  auto notice = noticePanel::create<noticeUpdateSuccess>();
  notice->setMsg(getLangTxt(text) + "(" + codeText(code) + ")");
  notice->setCallbakc([] { myexit(); });
  notice->show(kNoticeZOrder);
  logError("expansion file: %s (%s)", text, codeText(code).c_str());
}

}  // namespace

UpdateDownload* obbLoading() { return bar().lock().get(); }

void saveHaveLoadOddVersion(std::optional<int64_t> versionCode) {
  if (!versionCode) return;
  if (!fs::writeFileAtomic(recordPath(), std::to_string(*versionCode)))
    logError("expansion file: the unpacked version cannot be recorded");
}

bool CkGooglePlayObbFlag() {
  if (!onAndroid() || !config().NeedCkGooglePlayObbFlag) return false;
  // The two defaults differ, so a first start without a record compares -1 with 0 and waits. An
  // unreadable record also stays -1, and a failed version call counts as 0.
  int64_t recorded = -1, current = 0;
  if (auto text = fs::readFile(recordPath())) {
    // An int64 takes at most 20 characters with its sign, so 32 leave room for a line end.
    recorded = wholeNumber(text->substr(0, 32)).value_or(-1);
    auto r = DeviceBridgeM->phone().call(DeviceBridge::kAndroidClass, "getVersionCode");
    current = r.ok && r.value ? platform::intValue(*r.value).value_or(0) : 0;
  }
  if (recorded == current) return false;
  auto started = DeviceBridgeM->phone().call(DeviceBridge::kAndroidClass, "checkDownloadObbFile");
  // The phone's answer is only logged; the login waits whatever it says.
  logInfo("expansion file: unpacked %lld, installed %lld; download asked (%s)", static_cast<long long>(recorded),
          static_cast<long long>(current),
          started.ok && started.value && started.value->is_boolean() && started.value->get<bool>() ? "true" : "false");
  auto waiting = UpdateDownload::create();
  waiting->setMsg("下载扩展数据文件中，请保持网络通畅");
  waiting->setVisible(false);
  if (auto uic = loginScreen())
    if (auto layer = uic->getLayer()) layer->addChild(waiting, kBarZOrder);
  // Without a login layer nothing else holds the bar, so it expires on return; the result is still
  // true.
  bar() = waiting;
  return true;
}

void onDownloadObbFileFailed(const nlohmann::json& code) {
  if (onAndroid()) showFailure("下载扩展数据失败,请重新打开游戏再试试", code);
}

void onUnZipObbFileNotFound(const nlohmann::json& code) {
  if (onAndroid()) showFailure("解压扩展数据失败,请重新打开游戏再试试", code);
}

void onUnZipObbFileFailed(const nlohmann::json& code) {
  if (onAndroid()) showFailure("解压扩展数据失败,请重新打开游戏再试试", code);
}

void onUnZipObbFileOk(const nlohmann::json& versionCode) {
  if (!onAndroid()) return;
  if (auto b = bar().lock()) b->removeFromParent();
  bar().reset();
  // Recorded before the login screen is looked up, so a finished unpack counts even when that
  // screen has closed.
  saveHaveLoadOddVersion(readCode(versionCode));
  UILoginController* login = loginController();
  if (!login) {
    logError("expansion file: unpacked, but no login screen is open to go on");
    return;
  }
  login->requestZones();
}

void defineObbCallbacks(platform::PhoneBridge& phone) {
  using Report = void (*)(const nlohmann::json&);
  const std::pair<const char*, Report> reports[] = {{"onDownloadObbFileFailed", &onDownloadObbFileFailed},
                                                   {"onUnZipObbFileOk", &onUnZipObbFileOk},
                                                   {"onUnZipObbFileNotFound", &onUnZipObbFileNotFound},
                                                   {"onUnZipObbFileFailed", &onUnZipObbFileFailed}};
  for (const auto& entry : reports) {
    const Report report = entry.second;
    phone.setCallback(entry.first, [report](const nlohmann::json& args) {
      // [203, "x"] hands over 203, an empty array hands over null, and a bare 203 passes
      // unchanged.
      report(args.is_array() ? (args.empty() ? nlohmann::json() : args[0]) : args);
    });
  }
}

}  // namespace orv::app
