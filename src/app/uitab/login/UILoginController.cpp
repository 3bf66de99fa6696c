/*
 * Runs the login screen from its opening to the main city: version check, account or channel
 * login, zone choice and entry to the game server. Control moves from reply to reply: the zone
 * list leads to the version decision, which blocks, updates or opens the login; the login reply
 * brings the player list, the zone choice brings the player id, and the game server's
 * acknowledgement opens the main city. Each step leaves its result in members the next one reads,
 * so the steps cannot be reordered. Session, login and screen globals carry state to and from
 * other screens. Listeners must be up before the zone request and are taken down on exit.
 */
#include "app/uitab/login/UILoginController.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "app/GameDataM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ContentReload.h"
#include "app/common/ZARConfig.h"
#include "app/common/events/LoginEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/MyUpdate.h"
#include "app/config/BuildConfig.h"
#include "app/models/ModM.h"
#include "app/network/CliPrompt.h"
#include "app/network/LoginReqCache.h"
#include "app/network/MsgID.h"
#include "app/network/UserCenter.h"
#include "app/tools/DeviceBridge.h"
#include "app/scenes/MainScene.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/checkFormat.h"
#include "app/uitab/login/ObbCheck.h"
#include "app/uitab/login/internalUpdataTest/InternalUpdataTest.h"
#include "app/uitab/login/gameUpdate/updatePrompts.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "app/uitab/login/loginChild/loginSelectAccount.h"
#include "app/uitab/login/loginSever/loginSeverIsUse.h"
#include "app/uitab/login/loginSever/severGame.h"
#include "app/uitab/login/loginSever/severPanel.h"
#include "app/uitab/login/loginUserCenter.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "base/Log.h"
#include "engine/core/Director.h"
#include "platform/FileSystem.h"
#include "platform/JsonFields.h"
#include "platform/UrlOpener.h"

namespace orv::app {
namespace {

constexpr const char* kStoreSurno = "app.ZAR.ZARSurno";
constexpr const char* kStoreLogic = "app.ZAR.ZARLogic";

// Constant false without the developer tools, so callers can ask without a conditional block of
// their own.
bool testServerMode() {
#ifdef ORVANE_DEV_TOOLS
  return testZone().TestZoneFlag;
#else
  return false;
#endif
}

// Gives the word "empty" when there is no bridge or no id, so the DeviceID field of a login
// request is not blank.
std::string deviceId() {
  if (!DeviceBridgeM) return "empty";
  std::string id = getDeviceQID();
  return id.empty() ? "empty" : id;
}

std::string osType() {
  return std::string(platform::platformName(DeviceBridgeM ? DeviceBridgeM->platform() : platform::currentPlatform()));
}

// A one-button message box on `parent` at `depth`.
std::shared_ptr<UIMsg> messageBox(engine::Node* parent, int depth, const std::string& text,
                                  const std::string& button, std::function<void()> onButton) {
  // The button's label is looked up in the language table here, but the text is shown as given, so
  // the caller has to translate it first.
  auto box = UIMsg::create(nullptr, std::vector<MsgButton>{{getLangTxt(button), std::move(onButton), {}}});
  box->setString(text);
  if (parent) parent->addChild(box, depth);
  else logError("login: no layer for the message box");
  return box;
}

#ifdef ORVANE_DEV_TOOLS
// The tester's road through the login (also what CI drives headless):
// ORVANE_AUTO_LOGIN="<account>:<password>" fills the account panel and taps
// through to the game; ORVANE_QUIT_IN_MAIN_CITY=1 ends the run once the main
// city is open. The password is never logged.
struct AutoLogin {
  std::string account, password;
  bool quitInMainCity = false;
};

const std::optional<AutoLogin>& autoLogin() {
  // Read once per process; later changes to the environment have no effect.
  static const std::optional<AutoLogin> value = []() -> std::optional<AutoLogin> {
    const char* v = std::getenv("ORVANE_AUTO_LOGIN");
    if (!v || !*v) return std::nullopt;
    std::string text = v;
    auto colon = text.find(':');
    // The first colon splits, so "a:b:c" gives account "a" and password "b:c". A text without a
    // colon, with nothing before it or with nothing after it is refused as a whole.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
      logError("ORVANE_AUTO_LOGIN is not \"<account>:<password>\"; ignored");
      return std::nullopt;
    }
    const char* quit = std::getenv("ORVANE_QUIT_IN_MAIN_CITY");
    logInfo("login: the automatic login is on");
    return AutoLogin{text.substr(0, colon), text.substr(colon + 1), quit && std::string(quit) == "1"};
  }();
  return value;
}

void quitOnceInMainCity() {
  auto* director = engine::Director::current();
  if (!director) return;
  // The main city may not be open yet when this is called, so it is looked for on later frames.
  // The director is fetched anew each time instead of being captured.
  director->addFramePoller([] {
    auto* d = engine::Director::current();
    if (d && screenGlobals().MaincityUIC.lock()) {
      logInfo("login road: the main city is open; the run ends");
      d->end();
    }
  });
}
#endif

}  // namespace

UILoginController::UILoginController(LoginDeps deps) : deps_(std::move(deps)) {
  sessionGlobals().IsSkipGuideF = false;
#ifdef ORVANE_DEV_TOOLS
  testZone().TestZoneFlag = false;
#endif
  // A generator handed in through deps is used as it is, which makes the zone pick in takeZones
  // repeatable; otherwise the clock seeds one.
  if (!deps_.random) {
    auto seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    deps_.random = std::make_shared<Random>(seed);
  }
}

UILoginController::~UILoginController() = default;

// The boxes and the zone list are held weakly, so these give null once they have gone. Use the raw
// pointer at once and do not store it.
UIMsg* UILoginController::enterGameBox() const { return enterGameBox_.lock().get(); }
UIMsg* UILoginController::versionBox() const { return versionBox_.lock().get(); }
severPanel* UILoginController::zoneListPanel() const { return severPanel_.lock().get(); }

void UILoginController::onEnter() {
  auto& g = loginGlobals();
  ChannelPlugin* channel = ZARConfig::channel();
  const std::string module = channel ? channel->moduleName() : std::string();
  // Needs both the package setting and one of the two store modules. The flag sends initLogin to
  // the three store buttons and takes part in the choice of address in zoneAddress.
  g.AppStorePackgeAndSWQ = config().AppStorePackge && (module == kStoreSurno || module == kStoreLogic);

  // Returns before the screen is registered, listeners are added or zones are requested, so no
  // login can start behind the box.
  if (DeviceBridgeM && DeviceBridgeM->ckUnSupportDevice()) {
    messageBox(runningScene(), 999999, getLangTxt("很抱歉，本游戏不支持iphone5以下的设备,点击退出游戏"), "确定",
               [] { exitGame(); });
    return;
  }

  auto uic = uiCPtr();
  g.LOGIN_UIC = uic;
  initUI();
  // onPlayerList later places the zone panel at BG_W, BG_Y.
  g.BG_W = 480;
  g.BG_Y = 230;
  g.PANEL_X = 240;
  g.PANEL_Y = 100;

  engine::ui::Widget* layout = uiWidget();
  auto layer = uic ? uic->getLayer() : nullptr;
  // Without a layout bare widgets are made, because the lines below use both members unchecked.
  if (layout) {
    basePanel_ = login::part<engine::ui::Widget>(*layout, "base_panel");
    version_ = login::part<engine::ui::Text>(*layout, "version_label");
  } else {
    basePanel_ = engine::ui::Layout::create();
    version_ = engine::ui::Text::create("", config().FONT_NAME, 25);
  }
  version_->setFontSize(25);
  if (layer) {
    // Moves the panel out of the layout and onto the layer, where it gets its own depth. The
    // member's reference keeps it alive between the two calls.
    basePanel_->removeFromParent();
    layer->addChild(basePanel_, kBasePanelDepth);
  }
  // The version in force before the zone list says more: the downloaded
  // update's, or the shipped one when that is newer (or there is none).
  version_->setString(getLangTxt("VER ") +
                      std::max(config().BaseVersion, MyUpdate::readUpVersion().value_or(Version())).label());

  // Must come before the zone request: takeZones posts the reply as an event, and without the
  // listener added here versionDecision would not run.
  resMsg();
  // Only the game's own accounts are remembered here; a channel reports its user through
  // onZARLoginSuccess.
  if (!ZARConfig::ZARFlag()) getFirstCacheUser();
  // An Android build that ships an expansion file waits for its unpack;
  // the zone request follows it (onUnZipObbFileOk).
  if (CkGooglePlayObbFlag()) return;
#ifdef ORVANE_DEV_TOOLS
  if (layer) {
    auto tester = InternalUpdataTest::create(*this);
    layer->addChild(tester, InternalUpdataTest::kZOrder);
    testerPanel_ = tester;
  }
#endif
  requestZones();
  initUserProtocal();
}

void UILoginController::onExit() {
  auto& g = loginGlobals();
  // Cleared only while it still names this screen, so a newer login screen that has already
  // registered itself keeps its entry.
  if (g.LOGIN_UIC.lock() == uiCPtr()) g.LOGIN_UIC.reset();
  screenGlobals().ReturnLoginFlag = false;
  removeListeners();
  zoneRequest_.reset();
}

// Starts the download of the announced version and hands over three callbacks: an error box that
// ends the game, the progress, and the panel that shows the size. If the layer, the announced
// version or the update manager is missing, the player is let through to the login instead of
// being stuck.
void UILoginController::updateVersion() {
  ++updateRuns_;
  auto uic = uiCPtr();
  auto layer = uic ? uic->getLayer() : nullptr;
  if (!layer || !cliVersion_ || !UpdateM) {
    logError("login: no screen layer or no announced version for the update; the login goes on");
    initLogin();
    return;
  }
  // A second run replaces the bar of the first, so only one shows.
  if (updateBar_) updateBar_->removeFromParent();
  updateBar_ = UpdateDownload::create();
  layer->addChild(updateBar_, inforUpdate::kZOrder);
  // Copied, since the callbacks run later and cliVersion_ is overwritten by each version decision.
  const Version target = *cliVersion_;
  UpdateM->getFileLst(
      target,
      guarded(alive_,
              [this](const std::string& text) {
                auto uic = uiCPtr();
                auto layer = uic ? uic->getLayer() : nullptr;
                updateErrorBox_ = messageBox(layer ? static_cast<engine::Node*>(layer.get()) : runningScene(), MAXPRIORITY, text,
                                             getLangTxt("退出游戏"), [] { exitGame(); });
              }),
      guarded(alive_, [this, target](uint64_t total, uint64_t done) { onUpdateProgress(target, total, done); }),
      guarded(alive_, [this](const std::string& sizeText) {
        auto uic = uiCPtr();
        if (auto layer = uic ? uic->getLayer() : nullptr) layer->addChild(inforUpdate::create(sizeText), inforUpdate::kZOrder);
      }));
  // Kept under the same object key as the other listeners, so removeListeners finds it.
  if (ObjNotificationM) {
    ObjNotificationM->addEventListener(UPDATE_THE_GAME, guarded(alive_, [this](EventData*) {
                                         if (auto n = updateNotice_.lock()) n->removeFromParent();
                                         UpdateM->update();
                                       }),
                                       ListenerKey::object(this));
  }
}

// Feeds the bar and, once it reaches 100 percent, shows the success notice whose button reloads
// the content. A total of 0 is dropped, as no percentage can be made from it.
void UILoginController::onUpdateProgress(Version target, uint64_t total, uint64_t done) {
  if (!updateBar_ || total == 0) return;
  const double percent = updateBar_->setData(static_cast<double>(total), static_cast<double>(done));
  // The weak notice doubles as a once-only mark: further reports at 100 find it alive and stop
  // here.
  if (percent < 100 || !updateNotice_.expired()) return;
  auto notice = noticePanel::create<noticeUpdateSuccess>();
  // The update carries data only, so nothing restarts: the start-up's content
  // is read again and the login screen starts over on it (its layouts and
  // texts included). This screen goes with the old content; nothing of it
  // runs afterwards.
  notice->setCallbakc(guarded(alive_, [] {
    logInfo("login: the update is in force; content reloads and the login starts over");
    // The inner callback captures nothing of this screen, because destroyAllUI takes the screen
    // down while that callback is still running.
    reloadContent([] {
      if (!ScenesM) return;
      ScenesM->destroyAllUI();
      ScenesM->enterScene(MainScene::kName);
    });
  }));
  notice->show(kUpdateNoticeZOrder);
  updateNotice_ = notice;
  if (version_) version_->setString(getLangTxt("VER ") + target.label());
}

// Prepares everything that receives: the event listeners and the handler of the enter-game reply.
void UILoginController::resMsg() {
  wipeStaleUpdate(config().BaseVersion);
  addListeners();
  listenNetWork();
}

void UILoginController::addListeners() {
  if (!ObjNotificationM) return;
  // The object's address is the key, so removeListeners takes away this screen's listeners and
  // leaves those of other objects in place.
  const auto key = ListenerKey::object(this);
  ObjNotificationM->addEventListener(
      UPDATE_VERSION_COMPARE, guarded(alive_, [this](EventData* p) {
        // A payload without "allAck" is ignored; takeZones is the sender that wraps the reply this
        // way.
        if (p && p->is_object() && p->contains("allAck")) versionDecision((*p)["allAck"]);
      }),
      key);
  ObjNotificationM->addEventListener(LOGIN_OTHER_ACCOUNT, guarded(alive_, [this](EventData*) { onOtherAccount(); }),
                                     key);
  ObjNotificationM->addEventListener(LOGIN_SEL_ZONE, guarded(alive_, [this](EventData* p) {
                                       if (p) onSelectZone(*p);
                                     }),
                                     key);
}

void UILoginController::removeListeners() {
  if (!ObjNotificationM) return;
  const auto key = ListenerKey::object(this);
  for (auto name : {LOGIN_OTHER_ACCOUNT, LOGIN_SEL_ZONE, UPDATE_VERSION_COMPARE, UPDATE_THE_GAME})
    ObjNotificationM->removeEventListener(name, key);
  // This listener has a fixed key of its own and needs a separate removal. The flag falls with it;
  // left set, enterGame would believe a listener was waiting and would not add one.
  ObjNotificationM->removeEventListener(ESTABLISH, ListenerKey(kEstablishKey));
  establishListening_ = false;
}

// Takes the first account of the list. A filled userName_ later makes openAccountPanel choose the
// remembered-account panel; when the slot cannot be opened, the name stays as it was.
void UILoginController::getFirstCacheUser() {
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS)) return;
  auto accounts = GameDataM->accounts();
  if (accounts.empty()) {
    playerID_ = 0;
    return;
  }
  userName_ = accounts.front().userName;
  password_ = accounts.front().password;
}

// A repeated call replaces the earlier request object. With an expansion file pending, onEnter
// leaves this call to onUnZipObbFileOk.
void UILoginController::requestZones() { zoneRequest_ = std::make_unique<loginSeverIsUse>(*this); }

// Stores the zones, has the version judged, then picks a first zone. An empty list stops the login
// here, before any version decision.
void UILoginController::takeZones(std::vector<ZoneRecord> zones, const nlohmann::json& reply) {
  allZone_ = std::move(zones);
  if (allZone_.empty()) {
    logError("zone list: no usable zone; the login cannot go on");
    return;
  }
  if (ObjNotificationM) {
    // The payload is a local handed over by address, so listeners may use it only during the call
    // and must not keep the pointer.
    EventData payload = {{"allAck", reply}};
    ObjNotificationM->postEvent(UPDATE_VERSION_COMPARE, &payload);
  } else {
    versionDecision(reply);
  }
  // Picks a random zone among those marked new. With new zones 7, 8 and 9, a draw of 1 gives
  // severID_ 8; with none marked, the last zone of the list is the only candidate. The pick holds
  // until onPlayerList or the player changes it.
  newZone_.clear();
  for (const auto& z : allZone_)
    if (z.IsNew == 1) newZone_.push_back(z);
  if (newZone_.empty()) newZone_.push_back(allZone_.back());
  severID_ = newZone_[static_cast<size_t>(deps_.random->below(static_cast<int64_t>(newZone_.size())))].ZoneID;
  // Opens the connection to the picked zone ahead of time, except on a repeated login. onSelZone
  // and enterGame end this early connection before the real one is used.
  if (MenuM && !MenuM->LOGINAGAIN && NetworkM) {
    for (const auto& z : newZone_)
      if (z.ZoneID == severID_) NetworkM->preconnect(zoneAddress(z), z.Port);
  }
}

// Chooses one of three ways on: a blocking box when the reply names a minimum version, the update
// when newer content is announced, or else the login. The order matters, since a blocked client
// must neither update nor log in.
void UILoginController::versionDecision(const nlohmann::json& allAck) {
  const Version base = config().BaseVersion;
  const Version up = MyUpdate::readUpVersion().value_or(Version());
  Version reference = up;
  // A shipped version newer than the downloaded update makes that update obsolete: with 2.0
  // shipped and 1.9 downloaded, the download is cleared and 2.0 is compared from here on. When
  // both are equal, the download stays.
  if (base > up) {
    MyUpdate().clrUpRes();
    reference = base;
  }
  ZoneListReply read = readZoneListReply(allAck);
  cliVersion_ = read.cliVersion;
  // A missing size counts as 0, which rules out the ordinary update below.
  packageSize_ = read.packageSize.value_or(0);
  if (version_) version_->setString(getLangTxt("VER ") + reference.label());

  // The version is not compared here: a minimum version being present in the reply is enough to
  // block. Both forms of the box end the game through their single button.
  if (read.hasMinVersion) {
    std::string text, button;
    std::function<void()> action;
    if (!read.updateUrl.empty()) {
      text = read.minVersionIsTextZero ? "游戏变更，请前往更新" : "版本过低，请前往平台更新";
      button = "前往更新";
      // The address is copied into the action, because the parsed reply is gone by the time the
      // button is tapped.
      action = [url = read.updateUrl] {
        // Only an https web address is opened. Another one is logged, and the game still ends.
        if (url.rfind("https://", 0) == 0 && platform::isWebUrl(url)) {
          if (DeviceBridgeM) openUrl(url);
        } else {
          logError("version check: the update address is not an https address and is not opened");
        }
        exitGame();
      };
    } else {
      text = "版本过低，请自行前往平台更新";
      button = "确定";
      action = [] { exitGame(); };
    }
    versionBox_ = messageBox(runningScene(), MAXPRIORITY, getLangTxt(text), button, std::move(action));
    return;
  }
  // With 1.2 in force and 1.3 announced, a package size above 0 starts the update, while a size of
  // 0 goes on to the login. TESTUPFLAG forces this way; without an announced version updateVersion
  // then falls back to initLogin.
  if ((cliVersion_ && reference < *cliVersion_ && packageSize_ > 0) || loginGlobals().TESTUPFLAG) {
    updateVersion();
    return;
  }
  // Needs an iPhone or iPad, a version in force above the announced one, the reply's inCheck mark
  // and no "haveUpFileLst" file. The flag later hides the weixin and qq buttons and lets
  // zoneAddress give the domain in store packages.
  if (DeviceBridgeM &&
      (DeviceBridgeM->platform() == platform::TargetPlatform::IPhone ||
       DeviceBridgeM->platform() == platform::TargetPlatform::IPad) && cliVersion_ && *cliVersion_ < reference && read.inCheck &&
      !fs::isFile(fs::joinPath(fs::writableDir(), "haveUpFileLst"))) {
    sessionGlobals().IsCheckVersion = true;
  }
  initLogin();
}

void UILoginController::initLogin() {
  // A channel logs in again by itself, and on to its zones.
  if (ZARConfig::ZARFlag()) screenGlobals().ReturnToZoneChoice = false;
  // Tested before the plain channel login, because a store package is a channel build too and
  // would otherwise be caught by the next branch.
  if (ZARConfig::ZARFlag() && loginGlobals().AppStorePackgeAndSWQ) {
    initAppstoreLogin();
    return;
  }
  if (ZARConfig::ZARFlag()) {
    if (auto* channel = ZARConfig::channel())
      channel->init4Login(alive_.watch(), channelCallbacks());
    return;
  }
  openAccountPanel(false);
  // Back from the game to the zone choice: the remembered account logs in
  // again, as the player's tap would, and its zones show.
  if (std::exchange(screenGlobals().ReturnToZoneChoice, false) && loginPanel_ && !userName_.empty())
    loginGame(*loginPanel_);
}

// Replaces the current account panel. With withBack set, it is the empty panel for another
// account, with a way back; otherwise the remembered account decides which kind is made.
void UILoginController::openAccountPanel(bool withBack) {
  if (loginPanel_) loginPanel_->removeSelf();
  // A remembered account gets the remembered-account panel, filled.
  std::shared_ptr<loginMainPanel> panel;
  std::shared_ptr<loginSelectAccount> remembered;
  if (!withBack && !userName_.empty()) {
    remembered = loginSelectAccount::create(*this);
    panel = remembered;
  } else {
    panel = loginMainPanel::create(*this);
  }
  resetLoginPanelPosition(*panel);
  if (basePanel_) basePanel_->addChild(panel);
  if (remembered) {
    remembered->setAccount(userName_);
    remembered->setPassword(password_);
    remembered->initView();
  }
  panel->setEnterEvent(guarded(alive_, [this](loginMainPanel& p) { loginGame(p); }));
  if (withBack) {
    panel->initBack();
    // Held weakly, because the panel owns this callback and a strong reference would keep the
    // panel alive through itself.
    std::weak_ptr<engine::Node> weakPanel = panel;
    panel->backEvent(guarded(alive_, [this, weakPanel] {
      if (auto n = weakPanel.lock()) static_cast<loginMainPanel&>(*n).removeSelf();
      // Going back opens the first panel anew through initLogin, as the earlier one was removed
      // when this one was made.
      initLogin();
    }));
  }
  loginPanel_ = panel;
#ifdef ORVANE_DEV_TOOLS
  // Skipped for the other-account panel, so the automatic login runs only on the first one.
  if (const auto& a = autoLogin(); a && !withBack) {
    panel->setAccount(a->account);
    panel->setPassword(a->password);
    loginGame(*panel);
  }
#endif
}

void UILoginController::resetLoginPanelPosition(engine::Node& panel) { panel.setPosition(kAccountPanelX, kAccountPanelY); }

void UILoginController::onOtherAccount() { openAccountPanel(true); }

void UILoginController::setAccount(const std::string& userName, const std::string& password) {
  userName_ = userName;
  password_ = password;
}

// Checks the credentials, sends the login and, on success, keeps the user id and session id for
// the later requests. In a channel build the panel's fields are not read; the values come from the
// members onZARLoginSuccess has set.
void UILoginController::loginGame(loginMainPanel& panel) {
  LoginRequest req;
  const bool own = !ZARConfig::ZARFlag();
  if (own) {
    req.UserName = panel.getAccount();
    req.Password = panel.getPassword();
  } else {
    req.UserName = UserName_;
    req.Password = VerifySID_;
    req.ChannelID = ChannelID_;
  }
  if (req.UserName.empty() || req.Password.empty()) {
    noticePanel::create<noticeNull>()->show();
    return;
  }
  // Applies to channel names as well as to typed ones.
  if (!checkFormat::isAccountName(req.UserName)) {
    noticePanel::create<noticeErrorAcc>()->show();
    return;
  }
  req.IP = kUserCenterRequestIP;
  req.DeviceID = deviceId();
  req.OSType = osType();
  // 0 means that no zone has been picked yet, and the field is then left unset.
  if (severID_ != 0) req.ZoneID = severID_;
  // The body, name and password are copied out before the request is moved into the cache; taken
  // afterwards, they would come from a moved-from object.
  const nlohmann::json body = req.toJson();
  const std::string name = req.UserName, password = req.Password;
  g_loginReqCache().set(std::move(req));

  login::UserCenterCall call;
  call.path = uc_path::Login;
  call.body = body;
  call.timeoutSeconds = kLoginTimeoutSeconds;
  call.onSuccess = guarded(alive_, [this, own, name, password](const nlohmann::json& reply) {
    auto user = platform::readInt(reply, "UserID", INT64_MIN, INT64_MAX, "login reply");
    auto sid = platform::readString(reply, "SID", "login reply");
    // Both values are needed later, by the zone choice and by the game server, so a reply lacking
    // either one changes no member.
    if (!user.present() || !sid.present()) {
      logError("login: the reply carries no usable UserID or SID");
      PromptPanel::open(kUnreadableReplyCode);
      return;
    }
    // Saved only after the user centre has accepted the login, so a mistyped password is not
    // remembered. Channel users are not saved.
    if (own && GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS)) {
      std::optional<int64_t> zone;
      if (severID_ != 0) zone = severID_;
      GameDataM->saveIDNode(AccountRecord{name, password, zone});
      userName_ = name;
      password_ = password;
    }
    // Both must be set before getPlayerLst, which puts userID_ into its request.
    userID_ = *user.value;
    sid_ = *sid.value;
    getPlayerLst();
  });
  call.onError = guarded(alive_, [](int64_t) {
    // In a store package a failed login also resets the channel's login state.
    if (loginGlobals().AppStorePackgeAndSWQ)
      if (auto* channel = ZARConfig::channel()) channel->resetAppstoreLogin();
  });
  login::callUserCenter(alive_.watch(), std::move(call));
}

void UILoginController::getPlayerLst() {
  login::UserCenterCall call;
  call.path = uc_path::GetPlayerLst;
  call.body = PlayerListRequest{userID_}.toJson();
  call.onSuccess = guarded(alive_, [this](const nlohmann::json& reply) { onPlayerList(reply); });
  login::callUserCenter(alive_.watch(), std::move(call));
}

// Builds the zone panel from the user's players and preselects a zone; its enter button leads on
// to selZone.
void UILoginController::onPlayerList(const nlohmann::json& reply) {
  playerLst_ = readPlayerList(reply);
  // Hidden and not removed, so showLoginPanelAgain can bring it back after a failed entry.
  if (loginPanel_) loginPanel_->setVisible(false);
  if (severGame_) severGame_->removeFromParent();
  severGame_ = severGame::create(*this);
  const auto& g = loginGlobals();
  severGame_->setPosition(g.BG_W, g.BG_Y);
  if (basePanel_) basePanel_->addChild(severGame_, kZonePanelDepth);
  placeAgreement(*severGame_);

  // Without players the last zone of the list replaces the random pick. Otherwise the newest MTime
  // wins: 100 in zone 3 and 250 in zone 5 select zone 5. Entries with an MTime of 0 or less do not
  // count, equal times keep the first entry, and if none counts, severID_ stays as it was.
  if (playerLst_.empty()) {
    if (!allZone_.empty()) severID_ = allZone_.back().ZoneID;
  } else {
    const PlayerEntry* latest = nullptr;
    for (const auto& p : playerLst_)
      if (p.MTime > 0 && (!latest || p.MTime > latest->MTime)) latest = &p;
    if (latest) severID_ = latest->ZoneID;
  }
  setSelectZone(severID_);
  severGame_->setSever(lastSeverInfo_);
  severGame_->setEnterEvent(guarded(alive_, [this](engine::ui::Button& button) {
    // Remembered so that onEnterGameFail can make this same button usable again.
    entetGameBtn_ = std::static_pointer_cast<engine::ui::Button>(button.ptr());
    selZone();
  }));
#ifdef ORVANE_DEV_TOOLS
  if (autoLogin()) {
    entetGameBtn_ = std::static_pointer_cast<engine::ui::Button>(severGame_->enterBtn().ptr());
    // The automatic road switches the button off itself, since no tap takes place.
    severGame_->enterBtn().setTouchEnabled(false);
    selZone();
  }
#endif
}

// Makes a zone the current one for this screen and for the session. An id that is not in the list
// changes nothing and gives no value.
std::optional<ZoneRecord> UILoginController::setSelectZone(int64_t zoneId) {
  for (const auto& z : allZone_) {
    if (z.ZoneID != zoneId) continue;
    lastSeverInfo_ = z;
    sessionGlobals().ZoneID = static_cast<int>(z.ZoneID);
    sessionGlobals().ZoneName = z.ZoneName;
    return z;
  }
  return std::nullopt;
}

void UILoginController::onSelectZone(const nlohmann::json& payload) {
  auto it = payload.find("zone");
  if (it == payload.end() || !it->is_object()) return;
  // Limited to 32 bits because the session keeps the zone id as an int.
  auto id = platform::readInt(*it, "ZoneID", INT32_MIN, INT32_MAX, "chosen zone");
  if (!id.present()) return;
  severID_ = *id.value;
  if (auto panel = severPanel_.lock()) panel->removeFromParent();
  // The list panel is closed only after a usable id was read; a bad payload leaves it open.
  severPanel_.reset();
  setSelectZone(severID_);
  if (severGame_) severGame_->setSever(lastSeverInfo_);
}

// Lets the player try again after a failed zone choice or entry. The button is held weakly, so
// nothing happens once its panel has gone.
void UILoginController::onEnterGameFail() {
  if (auto button = entetGameBtn_.lock()) button->setTouchEnabled(true);
}

// Tells the user centre which zone the user enters; the reply brings the player id. In test mode
// the fixed test zone replaces the player's choice both in the request and in the session.
void UILoginController::selZone() {
  if (testServerMode()) {
    severID_ = kTestZoneID;
    sessionGlobals().ZoneID = static_cast<int>(kTestZoneID);
  }
  login::UserCenterCall call;
  call.path = uc_path::SelZone;
  call.body = SelZoneRequest{userID_, severID_}.toJson();
  call.onError = guarded(alive_, [this](int64_t) { onEnterGameFail(); });
  call.onSuccess = guarded(alive_, [this](const nlohmann::json& reply) { onSelZone(reply); });
  login::callUserCenter(alive_.watch(), std::move(call));
}

// Takes the player id, points the network at the chosen zone and goes on to enterGame.
void UILoginController::onSelZone(const nlohmann::json& reply) {
  auto player = platform::readInt(reply, "PlayerID", INT64_MIN, INT64_MAX, "zone choice reply");
  // The game server's request is built around this id, so without it the entry stops and the
  // button comes back.
  if (!player.present()) {
    logError("zone choice: the reply carries no whole PlayerID; nothing is sent");
    PromptPanel::open(kUnreadableReplyCode);
    onEnterGameFail();
    return;
  }
  playerID_ = *player.value;
  std::string address;
  int port = 0;
#ifdef ORVANE_DEV_TOOLS
  if (testServerMode()) {
    address = testZone().TestZoneIP;
    port = testZone().TestZonePort;
  }
#endif
  // In test mode the configured test address stands and the zone's own is not used.
  if (!testServerMode() && lastSeverInfo_) {
    address = zoneAddress(*lastSeverInfo_);
    port = lastSeverInfo_->Port;
  }
  // Ended before the check below, so that the comparison does not deal with the connection opened
  // ahead of time.
  if (NetworkM) NetworkM->endEarlyConnection();
  // The address is set again only if host or port differ or the connection is down. A live
  // connection to the same zone is kept, and enterGame can then send over it at once.
  if (NetworkM && !address.empty() && port > 0 &&
      (address != NetworkM->ipGS() || port != NetworkM->portGs() || !NetworkM->isConnect()))
    NetworkM->setIPAndPort(address, port);
  enterGame();
}

std::string UILoginController::zoneAddress(const ZoneRecord& zone) const {
  if (loginGlobals().AppStorePackgeAndSWQ && sessionGlobals().IsCheckVersion) return zone.Domain;
  return zone.IP;
}

// Sends the enter request now if the connection stands, or else as soon as it is established.
void UILoginController::enterGame() {
  // The game models are prepared before anything is sent.
  if (deps_.ensureGameModels) deps_.ensureGameModels();
  if (!NetworkM || !ObjNotificationM) return;
  NetworkM->endEarlyConnection();
  if (NetworkM->isConnect()) {
    sendEnterGame();
    return;
  }
  // One request per connection: the listener goes as soon as it sends.
  MumPanel::show();
  // A second tap while the connection is still being made stops here; a further listener would
  // send the request twice.
  if (establishListening_) return;
  establishListening_ = true;
  ObjNotificationM->addEventListener(ESTABLISH, guarded(alive_, [this](EventData*) {
                                       ObjNotificationM->removeEventListener(ESTABLISH, ListenerKey(kEstablishKey));
                                       establishListening_ = false;
                                       sendEnterGame();
                                     }),
                                     ListenerKey(kEstablishKey));
}

// Copies the login's results into the session globals and sends them to the game server. Without a
// player id from onSelZone nothing is sent.
void UILoginController::sendEnterGame() {
  if (!playerID_ || !NetworkM) return;
  auto& g = sessionGlobals();
  g.SID = sid_;
  g.UserID = userID_;
  g.PlayerID = *playerID_;
  MsgData body = {{"PlayerID", *playerID_}, {"SID", sid_}, {"UserID", userID_}, {"ChannelID", g.ChannelID}};
  NetworkM->sendMsg(MsgID::msgid_P_ENTERGS_REQ, body, false);
  // Wipes the session id in this local message only; sid_ and the session globals keep theirs.
  wipeSecret(body["SID"].get_ref<std::string&>());
}

void UILoginController::listenNetWork() {
  auto uic = uiCPtr();
  // The reply handler is registered together with the screen's control, so without one there is
  // nothing to register it for.
  if (!NetworkM || !uic) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_ENTERGS_ACK,
      guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& data) { onEnterGameAck(data); }), uic.get(), true);
}

// Handles the game server's answer to sendEnterGame: a code other than 0 shows a box, while 0
// opens the main city.
void UILoginController::onEnterGameAck(const nlohmann::json& data) {
  MumPanel::hide();
  auto code = platform::readInt(data, "ErrCode", INT32_MIN, INT32_MAX, "enter-game reply");
  // A missing or unreadable code is not read as 0 but replaced by kUnreadableReplyCode.
  const int64_t err = code.present() ? *code.value : kUnreadableReplyCode;
  auto uic = uiCPtr();
  engine::Node* layer = uic && uic->getLayer() ? uic->getLayer().get() : loginLayer();
  if (err != 0) {
    std::string text = errorOwnText(err).value_or(getLangTxt(kUnknownErrorText));
    // This code gives up the zone panel and returns to the account panel, where a new login can be
    // made. Other codes leave the zone panel open and only free its enter button.
    if (err == kBackToLoginCode) {
      text += getLangTxt("，") + getLangTxt("点击确定返回登录");
      enterGameBox_ = messageBox(layer, kEnterGameBoxDepth, text, "确定", guarded(alive_, [this] {
                                   if (severGame_) severGame_->removeFromParent();
                                   forgetZonePanel();
                                   showLoginPanelAgain();
                                 }));
    } else {
      enterGameBox_ =
          messageBox(layer, kEnterGameBoxDepth, text, "确定", guarded(alive_, [this] { onEnterGameFail(); }));
    }
    return;
  }
  // The player's own storage slot is selected first, then the time is set and the models are
  // filled, so all of it is in place when the main city opens.
  if (GameDataM && playerID_) GameDataM->setState(GAMEDATA_SLOT_PLAYER, *playerID_);
  if (auto t = platform::readInt(data, "SvrTime", INT64_MIN, INT64_MAX, "enter-game reply"); t.present())
    if (TimeEventM) TimeEventM->syncSevTime(*t.value);
  if (ModM) ModM->init(data);
  const std::string name = uic ? uic->getRealName() : std::string();
  if (MenuM) MenuM->clickMainCity(true, name);
  logInfo("login road: zone %d entered; the main city opens", sessionGlobals().ZoneID);
#ifdef ORVANE_DEV_TOOLS
  if (autoLogin() && autoLogin()->quitInMainCity) quitOnceInMainCity();
#endif
  if (DeviceBridgeM && playerID_) onLogin_AD(*playerID_);
}

// Shows the hidden account panel again and releases its blocker, or starts the login afresh if no
// panel was made.
void UILoginController::showLoginPanelAgain() {
  if (!loginPanel_) {
    initLogin();
    return;
  }
  loginPanel_->setVisible(true);
  loginPanel_->releaseBlocker();
}

// Drops only this controller's reference; taking the panel off the screen is the caller's part.
void UILoginController::forgetZonePanel() { severGame_.reset(); }

ChannelLoginCallbacks UILoginController::channelCallbacks() {
  ChannelLoginCallbacks c;
  c.loginSuccess = guarded(alive_, [this](const ChannelLoginRecord& r) { onZARLoginSuccess(r); });
  c.loginFail = guarded(alive_, [this] { onZARLoginFail(); });
  return c;
}

// Takes the channel's user and runs it through the same loginGame as a typed account, so both
// kinds of login share the later steps.
void UILoginController::onZARLoginSuccess(const ChannelLoginRecord& record) {
  ChannelID_ = record.ChannelID;
  UserName_ = record.UserName;
  VerifySID_ = record.VerifySID;
  userName_ = UserName_;
  // The text "0" counts as no name, just like an empty one.
  if (UserName_.empty() || UserName_ == "0") {
    logError("channel login: no user name was reported; ignored");
    return;
  }
  // Until the user centre answers, the session's user id is the channel's name.
  sessionGlobals().UserID = UserName_;
  sessionGlobals().SID = sid_;
  // The panel stays hidden: it is there because loginGame takes one and because
  // showLoginPanelAgain needs a panel to return to.
  auto panel = loginMainPanel::create(*this);
  panel->setVisible(false);
  resetLoginPanelPosition(*panel);
  if (basePanel_) basePanel_->addChild(panel);
  shwoAppstoreLoginButton(false);
  if (loginPanel_) loginPanel_->setVisible(false);
  loginPanel_ = panel;
  loginGame(*panel);
}

// Keeps the flag, the visible tick and the zone panel's enter button in step; changing one alone
// would let them disagree.
void UILoginController::setAgreement(bool agreed) {
  agreeUserProFlag_ = agreed;
  if (agreeSprite_) agreeSprite_->setVisible(agreed);
  if (severGame_) severGame_->enableLogin(agreed);
}

// Moves the agreement row into the given zone panel. onPlayerList makes a new panel for every
// player list, so the same three widgets are carried over each time. Without them, as in an
// English build, nothing is done.
void UILoginController::placeAgreement(engine::Node& panel) {
  if (!checkBoxSprite_ || !agreeSprite_ || !agreeMsgLab_) return;
  // The box and its tick at the row's height, whatever their pictures' size.
  const float boxSide = kAgreementBoxSide;
  auto fit = [](engine::Node& mark, float side) {
    const float h = mark.getContentSize().height;
    // A picture 50 high gets scale 0.5 for a side of 25. One without height keeps its scale, which
    // avoids a division by zero.
    if (h > 0) mark.setScale(side / h);
  };
  fit(*checkBoxSprite_, boxSide);
  fit(*agreeSprite_, boxSide * 0.8f);
  const float x = kAgreementInset + boxSide / 2;
  const std::pair<engine::Node*, int> parts[] = {{checkBoxSprite_.get(), 1}, {agreeSprite_.get(), 2}, {agreeMsgLab_.get(), 3}};
  for (auto [node, z] : parts) {
    // Holds the node while it has no parent, between leaving the old panel and joining the new
    // one.
    auto keep = node->ptr();
    node->removeFromParent();
    panel.addChild(keep, z);
  }
  for (auto* mark : {checkBoxSprite_.get(), agreeSprite_.get()}) {
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(x, kAgreementRowY);
  }
  // The text wraps within the panel rather than leave it.
  const float left = x + boxSide / 2 + kAgreementGap;
  // With a panel 400 wide, the text starting at 60 and an inset of 10, the lines may be 330 wide.
  // The lower bound of 0 covers a panel narrower than the row's start.
  agreeMsgLab_->setMaxLineWidth(std::max(0.0f, panel.getContentSize().width - left - kAgreementInset));
  agreeMsgLab_->setPosition(left, kAgreementRowY);
}

void UILoginController::initUserProtocal() {
  agreeUserProFlag_ = true;
  // The flag above stays true on this early return, so consent counts as given where no row is
  // shown.
  if (config().isEnglish() || !basePanel_) return;
  // The agreement gates the zone panel's enter button: it is shown in that
  // panel, above the button, once the panel is made (placeAgreement).
  checkBoxSprite_ = engine::ui::ImageView::create("res/common/texture/Button_Small_Close_!.png");
  checkBoxSprite_->setName("agreement_box");
  agreeSprite_ = engine::ui::ImageView::create("res/common/texture/tick_green.png");
  agreeSprite_->setName("agreement_tick");
  agreeMsgLab_ = engine::ui::Text::create(getLangTxt("同意用户协议"), config().FONT_NAME, 20);
  agreeMsgLab_->setName("agreement_text");
  agreeMsgLab_->setTextColor({250, 180, 50, 255});
  agreeMsgLab_->setAnchorPoint({0, 0.5f});
  // Covers a zone panel that was made before these widgets; otherwise onPlayerList places them.
  if (severGame_) placeAgreement(*severGame_);
  // The box can only agree and the tick above it can only withdraw, so together they act as one
  // switch.
  login::onRelease(*checkBoxSprite_, guarded(alive_, [this] { setAgreement(true); }));
  login::onRelease(*agreeSprite_, guarded(alive_, [this] { setAgreement(false); }));
  login::onRelease(*agreeMsgLab_, [] {
    const std::string& url = config().UserAgreementUrl;
    if (DeviceBridgeM && !url.empty()) openUrl(url);
  });
}

// Sets up the three store buttons and then decides, from the stored login type and the way the
// player got here, whether to log in by itself or wait for a tap.
void UILoginController::initAppstoreLogin() {
  if (!basePanel_) return;
  // All three are made together, so the first one tells whether they exist. Later calls skip this
  // and only refresh what is shown.
  if (!weixinButton_) {
    // Each row points at the member that is to hold its button, which lets one loop fill all
    // three.
    struct StoreButton {
      std::shared_ptr<engine::ui::Button>* button;
      const char* picture;
      const char* type;
      float x;
    } buttons[] = {{&weixinButton_, "res/uitab/uiLogin/weixinlogin.png", "weixin", 230},
                 {&surnoButton_, "res/uitab/uiLogin/surnologin.png", "surno", 480},
                 {&qqButton_, "res/uitab/uiLogin/qqlogin.png", "qq", 730}};
    for (auto& sb : buttons) {
      auto b = engine::ui::Button::create(sb.picture);
      b->setName(std::string(sb.type) + "_login");
      b->setPosition(sb.x, 115);
      b->setSwallowTouches(true);
      basePanel_->addChild(b, MAXPRIORITY);
      login::onRelease(*b, guarded(alive_, [this, type = std::string(sb.type)] { storeLogin(type); }));
      *sb.button = b;
    }
  }
  const bool review = sessionGlobals().IsCheckVersion;
  weixinButton_->setVisible(!review);
  qqButton_->setVisible(!review);
  surnoButton_->setVisible(true);

  std::string type;
  std::optional<int64_t> loginTime;
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_COMMON)) {
    // A missing entry or one that is not text reads as an empty string.
    auto text = [](const std::optional<nlohmann::json>& v) {
      return v && v->is_string() ? v->get<std::string>() : std::string();
    };
    type = text(GameDataM->getDataByKey("AppstoreLoginType"));
    weixinQQToken_ = text(GameDataM->getDataByKey("WeixinQQToken"));
    if (auto t = GameDataM->getDataByKey("LoginTime")) loginTime = platform::intValue(*t);
  }
  // The stored word "empty" stands for no value and is turned into a real empty string.
  if (type == "empty") type.clear();
  if (weixinQQToken_ == "empty") weixinQQToken_.clear();
  appStoreLoginType_ = type;
  const int64_t now = deps_.deviceSeconds
                          ? deps_.deviceSeconds()
                          : std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
  ChannelPlugin* channel = ZARConfig::channel();
  // On a first arrival a stored weixin or qq login is tried again without a tap; another type only
  // gets its marker, if it has a button.
  if (!screenGlobals().ReturnLoginFlag) {
    if (type == "weixin") {
      // A missing time counts as the present moment.
      if (now - loginTime.value_or(now) >= kWeixinAuthSeconds) {
        showLoginTypePrompt(type, true);
        if (channel) channel->resetAppstoreLogin();
      } else {
        showLoginTypePrompt(type, false);
        if (channel) channel->init4Login_weixin(alive_.watch(), channelCallbacks());
      }
    } else if (type == "qq") {
      showLoginTypePrompt(type, false);
      if (channel) channel->init4Login_qq(alive_.watch(), channelCallbacks());
    } else {
      showLoginTypePrompt(type, true);
    }
    return;
  }
  // Back from the game, only "surno" goes straight on, with the user and session id still in the
  // session globals. For the others the channel is reset, so the player chooses again.
  showLoginTypePrompt(type, true);
  if (type == "surno") {
    shwoAppstoreLoginButton(false);
    const auto& g = sessionGlobals();
    onZARLoginSuccess({g.ChannelID, g.UserID.text(), g.SID});
  } else if (channel) {
    channel->resetAppstoreLogin();
  }
}

// Starts the login behind a tapped button and saves its type under the key initAppstoreLogin reads
// on a later start.
void UILoginController::storeLogin(const std::string& type) {
  ChannelPlugin* channel = ZARConfig::channel();
  if (type == "surno") {
    appStoreLoginType_ = type;
    if (channel) {
      channel->saveAppstoreLoginType("AppstoreLoginType", type);
      channel->init4Login(alive_.watch(), channelCallbacks());
    }
    return;
  }
  // A token belongs to the type it was obtained for, so switching between weixin and qq drops it,
  // while repeating the same type keeps it.
  if (appStoreLoginType_ != type) weixinQQToken_.clear();
  // All three are hidden while the authorisation runs, so no second login can be tapped meanwhile.
  for (auto* b : {weixinButton_.get(), surnoButton_.get(), qqButton_.get()})
    if (b) b->setVisible(false);
  MumPanel::show(std::nullopt, login::kSpinnerSeconds, getLangTxt("正在授权中，请耐心等待") + "...");
  appStoreLoginType_ = type;
  if (!channel) return;
  channel->saveAppstoreLoginType("AppstoreLoginType", type);
  if (type == "weixin") channel->init4Login_weixin(alive_.watch(), channelCallbacks());
  else channel->init4Login_qq(alive_.watch(), channelCallbacks());
}

// An unknown or empty type gives null, which showLoginTypePrompt takes as having nothing to mark.
engine::ui::Button* UILoginController::storeButton(const std::string& type) const {
  if (type == "weixin") return weixinButton_.get();
  if (type == "qq") return qqButton_.get();
  if (type == "surno") return surnoButton_.get();
  return nullptr;
}

void UILoginController::shwoAppstoreLoginButton(bool show) {
  if (!loginGlobals().AppStorePackgeAndSWQ) return;
  if (surnoButton_) surnoButton_->setVisible(show);
  // While IsCheckVersion is set, the weixin and qq buttons are left alone, so asking to show the
  // buttons cannot bring those two back.
  if (!sessionGlobals().IsCheckVersion) {
    if (weixinButton_) weixinButton_->setVisible(show);
    if (qqButton_) qqButton_->setVisible(show);
  }
  showLoginTypePrompt(appStoreLoginType_, true);
}

// Marks the button of the given type; last chooses between the wording for the previous login and
// that for the current one.
void UILoginController::showLoginTypePrompt(const std::string& type, bool last) {
  if (sessionGlobals().IsCheckVersion) return;
  engine::ui::Button* button = storeButton(type);
  if (!button) return;
  if (loginTypeMarker_) loginTypeMarker_->removeFromParent();
  const engine::Size s = button->getContentSize();
  auto marker = engine::ui::ImageView::create("res/common/texture/background/bg_31.png");
  marker->setName("login_type_marker");
  // Turned about its own centre, which stands under the button.
  marker->setAnchorPoint({0.5f, 0.5f});
  marker->setRotation(180);
  marker->setScale(0.7f);
  // Measured from the button's lower left corner: a button of 100 by 80 puts the centre at 50,
  // -20, just below its bottom edge.
  marker->setPosition(s.width / 2, s.height / 2 - 60);
  button->addChild(marker);
  auto text = engine::ui::Text::create(getLangTxt(last ? "上次登录方式" : "当前登录方式"), config().FONT_NAME,
                                       static_cast<float>(config().FONT_SIZE_1));
  text->setName("login_type_text");
  text->setPosition(s.width / 2, s.height / 2 - 60);
  // Attached to the button and not to the marker, whose half turn would set the text upside down.
  button->addChild(text, 1);
  loginTypeMarker_ = marker;
  loginTypeText_ = text;
}

// Gives the shown wording only when the marker hangs on the button of the asked type, and an empty
// string otherwise.
std::string UILoginController::loginTypeMarker(const std::string& type) const {
  auto text = loginTypeText_.lock();
  if (!text || !loginTypeMarker_ || loginTypeMarker_->getParent() != storeButton(type)) return {};
  return text->getString();
}

}  // namespace orv::app
