#pragma once
// The login screen: from the start of the client to the game server. It
// asks the user centre for the zones and versions, decides on an update,
// logs the player in (an own account through the account panel, or a
// channel's login), takes the player list, lets the player choose a zone,
// points the game-server session at it, makes the game models and sends the
// enter-game request; the acknowledgement hands the record to the models
// and opens the main city.
//
// What it needs from outside comes in LoginDeps: the maker of the game
// models and its own random sequence (the default zone among the new ones).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/common/ZARConfig.h"
#include "app/ZoneM.h"
#include "app/common/Version.h"
#include "app/network/UserCenterRequests.h"
#include "base/LifeToken.h"
#include "base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIMsg;
class loginMainPanel;
class severGame;
class severPanel;
class noticeUpdateSuccess;
class noticePanel;
class UpdateDownload;
class loginSeverIsUse;

struct LoginDeps {
  // Makes the game models (once per process); none: nothing to make.
  std::function<void()> ensureGameModels;
  // The screen's own sequence; none: one seeded from the clock.
  std::shared_ptr<Random> random;
  // The device clock in whole seconds (the age of a store-edition
  // authorisation); none: the system clock.
  std::function<int64_t()> deviceSeconds;
};

class UILoginController : public UIController {
 public:
  static constexpr const char* kClassName = "UILoginController";
  static constexpr const char* kEstablishKey = "login_panel";
  // The zone id of the test server.
  static constexpr int64_t kTestZoneID = 999;
  static constexpr int kEnterGameBoxDepth = 100;
  static constexpr int kBasePanelDepth = 10;
  static constexpr int kZonePanelDepth = 2;
  // The enter-game error that sends the player back to the account panel.
  static constexpr int64_t kBackToLoginCode = 98;
  static constexpr float kAccountPanelX = 282, kAccountPanelY = 45;
  // The agreement's row in the zone panel: between the zone's line and the
  // enter button, its box at the left inset.
  static constexpr float kAgreementRowY = 136, kAgreementInset = 40, kAgreementBoxSide = 30, kAgreementGap = 8;

  explicit UILoginController(LoginDeps deps = {});
  ~UILoginController() override;
  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // ---- the steps of the road ----
  // The resource update to the announced version: the bar, the size prompt,
  // the Wi-Fi prompt, the download; its finished notice's OK goes on to the
  // login. A failure shows its text in a box whose button leaves the game.
  void updateVersion();
  static constexpr int kUpdateNoticeZOrder = 12;
  UpdateDownload* updateBar() const { return updateBar_.get(); }
  // The hidden tester panel (development builds), while the screen lives.
  engine::Node* testerPanel() const { return testerPanel_.lock().get(); }
  // Wipes a stale update, adds the screen's listeners and registers the
  // enter-game acknowledgement.
  void resMsg();
  void getFirstCacheUser();
  // Opens the way to log in that the build uses.
  void initLogin();
  // Checks the account and sends the user-centre login.
  void loginGame(loginMainPanel& panel);
  void getPlayerLst();
  void onEnterGameFail();
  void selZone();
  // Makes the zone of that id the chosen one; none (nothing changed) when
  // the id is not in the list.
  std::optional<ZoneRecord> setSelectZone(int64_t zoneId);
  void enterGame();
  void listenNetWork();
  // The version decision on the zone list (or the tester panel's record).
  void versionDecision(const nlohmann::json& allAck);
  // The zone request's last steps on a usable zone list: the zones, the
  // version decision, the default zone among the new ones, and (on the
  // first login screen of the process) the connection ahead of time.
  void takeZones(std::vector<ZoneRecord> zones, const nlohmann::json& reply);
  // Starts the zone request (again).
  void requestZones();
  void onZARLoginSuccess(const ChannelLoginRecord& record);
  void onZARLoginFail() {}
  // The two callbacks a channel login answers, guarded by this screen.
  ChannelLoginCallbacks channelCallbacks();
  void resetLoginPanelPosition(engine::Node& panel);
  void initUserProtocal();
  // Puts the agreement's box and text into the zone panel, above its button.
  void placeAgreement(engine::Node& panel);
  void initUI() {}
  // The store edition's buttons (only with AppStorePackgeAndSWQ).
  void initAppstoreLogin();
  void shwoAppstoreLoginButton(bool show);
  void showLoginTypePrompt(const std::string& type, bool last);
  // A WeChat authorisation this old (seconds) or older is asked again.
  static constexpr int64_t kWeixinAuthSeconds = 172800;
  engine::ui::Button* storeButton(const std::string& type) const;
  const std::string& appStoreLoginType() const { return appStoreLoginType_; }
  // The marker's text on that button, or empty.
  std::string loginTypeMarker(const std::string& type) const;

  // ---- for the panels ----
  engine::ui::Widget* basePanel() const { return basePanel_.get(); }
  engine::ui::Text* versionLabel() const { return version_.get(); }
  bool agreeUserProFlag() const { return agreeUserProFlag_; }
  // The agreement's text (the Chinese build only), wherever it stands.
  engine::ui::Text* agreementText() const { return agreeMsgLab_.get(); }
  // The account panel's agreement tap.
  void setAgreement(bool agreed);
  loginMainPanel* loginPanel() const { return loginPanel_.get(); }
  // The zone entry panel's back arrow: the account panel again.
  void showLoginPanelAgain();
  // The zone entry panel leaves (its back arrow, error 98, a new one).
  void forgetZonePanel();
  severGame* zoneEntryPanel() const { return severGame_.get(); }
  severPanel* zoneListPanel() const;
  void setZoneListPanel(const std::shared_ptr<severPanel>& panel) { severPanel_ = panel; }
  // A quick registration or a registration hands its account over.
  void setAccount(const std::string& userName, const std::string& password);
  // The account panel asks for the other-account form (LOGIN_OTHER_ACCOUNT).
  void onOtherAccount();
  void onSelectZone(const nlohmann::json& payload);

  // ---- state, for the panels and tests ----
  const std::vector<ZoneRecord>& allZone() const { return allZone_; }
  const std::vector<ZoneRecord>& newZone() const { return newZone_; }
  const std::vector<PlayerEntry>& playerLst() const { return playerLst_; }
  const std::optional<ZoneRecord>& lastSeverInfo() const { return lastSeverInfo_; }
  int64_t severID() const { return severID_; }
  std::optional<int64_t> playerID() const { return playerID_; }
  const std::string& userName() const { return userName_; }
  std::optional<Version> cliVersion() const { return cliVersion_; }
  int64_t packageSize() const { return packageSize_; }
  engine::ui::Button* enterGameButton() const { return entetGameBtn_.lock().get(); }
  UIMsg* enterGameBox() const;
  UIMsg* versionBox() const;
  // How often the hot update has been started from this screen.
  int updateRuns() const { return updateRuns_; }
  bool establishListening() const { return establishListening_; }

 private:
  void sendZoneRequest();
  void onLoginReply(const nlohmann::json& reply, bool ownAccount, const std::string& userName,
                    const std::string& password);
  void onPlayerList(const nlohmann::json& reply);
  void onSelZone(const nlohmann::json& reply);
  void sendEnterGame();
  void onEnterGameAck(const nlohmann::json& data);
  void addListeners();
  void removeListeners();
  void storeLogin(const std::string& type);
  void openAccountPanel(bool withBack);
  // The game server of a zone for this build (its IP, the Domain in store review).
  std::string zoneAddress(const ZoneRecord& zone) const;
  friend class loginSeverIsUse;

  LoginDeps deps_;
  LifeToken alive_;
  std::unique_ptr<loginSeverIsUse> zoneRequest_;
  engine::ui::WidgetPtr basePanel_;
  std::shared_ptr<engine::ui::Text> version_;
  std::string userName_, password_;
  // What the last channel login reported.
  std::string UserName_, VerifySID_, ChannelID_;
  int64_t userID_ = 0;
  std::string sid_;
  std::optional<int64_t> playerID_;
  int64_t severID_ = 0;
  std::vector<ZoneRecord> allZone_;
  std::vector<ZoneRecord> newZone_;
  std::vector<PlayerEntry> playerLst_;
  std::optional<ZoneRecord> lastSeverInfo_;
  std::optional<Version> cliVersion_;
  int64_t packageSize_ = 0;
  std::shared_ptr<loginMainPanel> loginPanel_;
  std::shared_ptr<severGame> severGame_;
  std::weak_ptr<severPanel> severPanel_;
  std::weak_ptr<engine::ui::Button> entetGameBtn_;
  std::weak_ptr<noticeUpdateSuccess> noticeUpdateSuccess_;
  std::weak_ptr<UIMsg> enterGameBox_, versionBox_;
  bool agreeUserProFlag_ = true;
  std::shared_ptr<engine::ui::Button> weixinButton_, surnoButton_, qqButton_;
  std::shared_ptr<engine::Node> loginTypeMarker_;
  std::weak_ptr<engine::ui::Text> loginTypeText_;
  std::string weixinQQToken_;
  std::shared_ptr<engine::ui::ImageView> checkBoxSprite_, agreeSprite_;
  std::shared_ptr<engine::ui::Text> agreeMsgLab_;
  std::string appStoreLoginType_;
  int updateRuns_ = 0;
  void onUpdateProgress(Version target, uint64_t total, uint64_t done);
  std::shared_ptr<UpdateDownload> updateBar_;
  std::weak_ptr<noticePanel> updateNotice_;
  std::weak_ptr<UIMsg> updateErrorBox_;
  std::weak_ptr<engine::Node> testerPanel_;
  bool establishListening_ = false;
};

}  // namespace orv::app
