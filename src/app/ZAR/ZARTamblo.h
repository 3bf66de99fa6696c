#pragma once
// The Tamblo publisher's SDK: its login goes to the user centre's "/authA"
// in the Tamblo form; it hears of every entry into the game and of the
// listed levels, and shows its pop-up advert (at most one a day) and its
// text adverts (the first after 10 minutes online in a day, then one per
// further full hour), never on the day the account was made.
#include <utility>

#include "app/ZAR/ZARBase.h"

namespace orv::app {

class ZARTamblo : public ZARBase {
 public:
  std::string moduleName() const override { return zar_module::Tamblo; }
  void init4first() override;
  bool isSupportExit() override { return true; }
  void onEnterMaincity() override {}
  void onEnterBackground() override { offline(); }
  void onEnterForeground() override {}
  void onAppStop() override { offline(); }
  void defineCallbacks(platform::PhoneBridge& phone) override;

  void onLogin_Tambla(const std::string& json);
  void onLogOut_Tambla() { onLogoutSuccess(); }

  // The progress step of a level (the highest listed level not above it; 1
  // below them all) and whether the level is itself listed.
  static std::pair<int, bool> getStepByLvl(int level);
  void showPopupAd() override;
  void showTextAd() override;

  bool haveDoLoginFlag() const { return haveDoLoginFlag_; }

 protected:
  void init4Login_sdk() override;
  void login_sdk() override;
  void logout_sdk() override { offline(); }
  bool isSupportedLogout_sdk() const override { return false; }
  void showToolBar_sdk() override {}
  void hideToolBar_sdk() override {}
  void accountSwitch_sdk() override {}
  bool exit_sdk() override;
  void submitExtendData_sdk(int64_t playerId, const std::string& nickname, int level, int zoneId,
                            const std::string& zoneName, RoleReportKind kind) override;

 private:
  void offline();
  void reportProgress(const char* method, int level, int zoneId, const std::string& nickname);

  bool haveDoLoginFlag_ = false;
};

}  // namespace orv::app
