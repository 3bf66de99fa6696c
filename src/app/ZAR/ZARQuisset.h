#pragma once
// The Quisset publisher's SDK: guest accounts that can be bound later, a
// news page with an unread count, and its own share. Its login goes to the
// user centre's "/quissetAuth", signed with two salts from the local
// settings; without them the plug-in reports itself not configured and
// sends nothing. The plug-in never logs out plainly: every logout opens the
// SDK's account switch, whose new login comes back as a login result.
#include <ctime>
#include <functional>
#include <memory>

#include "app/ZAR/ZARBase.h"
#include "engine/core/Node.h"

namespace orv::engine::ui {
class Button;
}

namespace orv::app {

class ZARQuisset : public ZARBase {
 public:
  ZARQuisset();
  ~ZARQuisset() override;
  std::string moduleName() const override { return zar_module::Quisset; }
  void init4first() override { openLoginScreen(); }
  bool isSupportExit() override { return false; }
  void onEnterMaincity() override {}
  void onEnterForeground() override {}
  void defineCallbacks(platform::PhoneBridge& phone) override;

  // The day tag of a local date: its day of the year (1 to 366) plus the year.
  static int64_t DT(const std::tm& localDate);
  // The signed text's digest; nothing without the two salts.
  static std::optional<std::string> sign(const std::string& channelId, const std::string& deviceId,
                                         const std::string& packageId, int64_t dt, const std::string& openId);
  // The local date the day tag is taken from (tests give their own).
  void setLocalDateSource(std::function<std::tm()> source) { localDate_ = std::move(source); }

  // The SDK's results: Android gives the record as JSON text in `first`;
  // iOS gives the bound state in `first` and the user name in `second`.
  void onLogin(const nlohmann::json& first, const nlohmann::json& second);
  void onBindGuest(const nlohmann::json& result);
  void onNews(const nlohmann::json& count);
  void doLogout_Quisset();

  // The profile screen's bind button on its top bar, as large as its rename button.
  void initSDKHeadUI(engine::Node& topBar, engine::Size renameButtonSize) override;
  // The main city's news button with its unread marker.
  void initSDKMainCityUI(engine::Node& layer) override;

  bool isBound() const { return isBound_; }
  int64_t newsNum() const { return newsNum_.value_or(0); }
  engine::ui::Button* bindGuestButton() const { return bindGuestButton_.lock().get(); }
  engine::ui::Button* newsButton() const { return newsButton_.lock().get(); }
  engine::Node* newsMarker() const { return newsMarker_.lock().get(); }

 protected:
  void init4Login_sdk() override;
  void login_sdk() override;
  void logout_sdk() override { doLogout_Quisset(); }
  bool isSupportedLogout_sdk() const override { return false; }
  void showToolBar_sdk() override {}
  void hideToolBar_sdk() override {}
  void accountSwitch_sdk() override {}
  bool exit_sdk() override { return false; }
  void submitExtendData_sdk(int64_t playerId, const std::string& nickname, int level, int zoneId,
                            const std::string& zoneName, RoleReportKind kind) override;

 private:
  void doLogin_Quisset();
  void doBindGuest();
  void showMarker();
  bool shareFB_Quisset();

  bool isBound_ = false;
  std::string userName_, userChan_, androidId_;
  std::optional<int64_t> newsNum_;
  std::weak_ptr<engine::ui::Button> newsButton_, bindGuestButton_;
  std::weak_ptr<engine::Node> newsMarker_;
  std::function<std::tm()> localDate_;
};

}  // namespace orv::app
