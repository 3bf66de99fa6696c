/*
 * Runs the account panel of the login screen: it wires the boxes, buttons and links, opens the
 * forms that lie over it and carries out the quick registration with its optional e-mail binding.
 * Entered texts go out through the enter callback, while a quick registration keeps its name and
 * password in members that the later store and bind steps read. The paths that end with an account
 * meet in finishAndLeave, which removes the panel and restarts the controller's login. Server
 * callbacks are guarded by alive_, and widget callbacks use weak pointers.
 */
#include "app/uitab/login/loginChild/loginMainPanel.h"

#include "app/GameDataM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ZARConfig.h"
#include "app/common/events/LoginEvents.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "app/network/UserCenter.h"
#include "app/network/UserCenterRequests.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/checkFormat.h"
#include "app/uitab/login/editBox.h"
#include "app/uitab/login/inforPanel/inforPanel.h"
#include "app/uitab/login/inforPanel/registerAccount.h"
#include "app/uitab/login/loginForms.h"
#include "app/uitab/login/loginUserCenter.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "app/uitab/login/passwordSever/passwordSever.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

// The build's default password: a local setting of the machine (tests set
// it in the build settings).
std::string defaultPassword() {
  if (!config().DefaultPassword.empty()) return config().DefaultPassword;
  return localSecrets().get(secret_key::DefaultPassword).value_or("");
}

// A null controller and a server ID of 0 both mean no zone, so an account record is then saved
// without one.
std::optional<int64_t> selectedZone(const UILoginController* c) {
  if (!c || c->severID() == 0) return std::nullopt;
  return c->severID();
}

}  // namespace

loginMainPanel::loginMainPanel(UILoginController& loginScreen) : super_(loginScreen.weak_from_this()) {}

std::shared_ptr<loginMainPanel> loginMainPanel::create(UILoginController& loginScreen) {
  auto p = engine::make<loginMainPanel>(loginScreen);
  p->initCCS();
  if (!ZARConfig::ZARFlag()) p->resMsg();
  return p;
}

// Null once the controller is gone or if the owner is of another type, so callers check the
// result. The pointer does not keep the controller alive.
UILoginController* loginMainPanel::super() const { return dynamic_cast<UILoginController*>(super_.lock().get()); }

void loginMainPanel::initCCS() {
  setName(typeName());
  bg_ = login::loadPanelLayout(kLayout, {400, 300});
  width_ = bg_->getContentSize().width;
  height_ = bg_->getContentSize().height;
  setContentSize({width_, height_});
  addChild(bg_);
  touchlayout_ = engine::ui::Layout::create();
  // The blocker covers the whole panel at depth 10 but starts with touch off, so it lets touches
  // through until resPanel or forgetPassword switches it on.
  touchlayout_->setContentSize({width_, height_});
  touchlayout_->setTouchEnabled(false);
  touchlayout_->setSwallowTouches(true);
  addChild(touchlayout_, 10);

  enterBtn_ = login::part<engine::ui::Button>(*bg_, "enter_btn");
  resBtn_ = login::part<engine::ui::Button>(*bg_, "register_btn");
  accountBg_ = login::part<engine::ui::Widget>(*bg_, "account_bg");
  passwordBg_ = login::part<engine::ui::Widget>(*bg_, "password_bg");
  quickRes_ = login::part<engine::ui::Widget>(*bg_, "quick_res_panel");
  forget_ = login::part<engine::ui::Widget>(*bg_, "forget_pw_panel");
  quickResLab_ = login::part<engine::ui::Text>(*bg_, "quick_res");
  forgetLab_ = login::part<engine::ui::Text>(*bg_, "forget_password");

  account_ = editBoxLoginMain(getLangTxt("输入账号") + "...");
  account_->setName("account");
  accountBg_->addChild(account_);
  std::weak_ptr<engine::Node> self = weak_from_this();
  account_->addEventListener([self](engine::ui::TextField&, engine::ui::TextField::EventType type) {
    if (auto n = self.lock()) static_cast<loginMainPanel&>(*n).onEditBoxEventHandle(type);
  });
  password_ = editBoxLoginMain(getLangTxt("输入密码") + "...", true);
  password_->setName("password");
  passwordBg_->addChild(password_);

  quickResLab_->setString(getLangTxt("快速注册"));
  forgetLab_->setString(getLangTxt("密码服务"));
  quickResLab_->setVisible(false);
  forgetLab_->setVisible(false);
  login::putTitle(*enterBtn_, "登  录", 25);
  login::putTitle(*resBtn_, "注  册", 25);
}

void loginMainPanel::resMsg() {
  std::weak_ptr<engine::Node> self = weak_from_this();
  // The lock ends when me returns, so the raw pointer alone does not keep the panel alive; a
  // handler that may remove the panel has to hold it separately.
  auto me = [self]() -> loginMainPanel* { return static_cast<loginMainPanel*>(self.lock().get()); };
  login::onRelease(*enterBtn_, [me] {
    loginMainPanel* p = me();
    if (!p) return;
    // The enter callback may remove the panel from the scene, so it is held until the handler
    // returns.
    auto keep = p->ptr();
    if (p->getAccount().empty() || p->getPassword().empty()) {
      noticePanel::create<noticeNull>()->show();
      return;
    }
    // Calls a copy, so the callback may replace event_ while it runs.
    if (auto event = p->event_) event(*p);
  });
  login::onRelease(*resBtn_, [me] {
    if (auto* p = me()) p->quickReg();
  });
  // A link takes a finger only while its words show: both are hidden in this
  // build, and a finger on a blank spot must not start a registration the
  // player cannot see he asked for. The handlers stay wired for a build that
  // shows them.
  auto link = [me](engine::ui::Widget& area, const engine::ui::Text& label, bool quick) {
    // Visibility is read once, during wiring. Code that shows a label later must also enable touch
    // on its area.
    area.setTouchEnabled(label.isVisible());
    area.addTouchEventListener([me, quick](engine::ui::Widget&, engine::ui::TouchEventType type) {
      using T = engine::ui::TouchEventType;
      loginMainPanel* p = me();
      if (!p) return;
      auto& label = quick ? *p->quickResLab_ : *p->forgetLab_;
      if (type == T::Began) label.setTextColor({kLinkPressed.r, kLinkPressed.g, kLinkPressed.b, 255});
      // The colour goes back to white on a cancelled touch as well, since no Ended follows that
      // would restore it.
      if (type == T::Canceled || type == T::Ended) label.setTextColor({255, 255, 255, 255});
      if (type != T::Ended) return;
      if (quick) p->quickReg();
      else p->forgetPassword();
    });
  };
  link(*quickRes_, *quickResLab_, true);
  link(*forget_, *forgetLab_, false);
}

void loginMainPanel::initBack() {
  back_ = engine::ui::Layout::create();
  back_->setName("back_area");
  back_->setContentSize({100, 50});
  // Uses the height read from the layout in initCCS, so the arrow can only be placed after that
  // has run.
  back_->setPosition(-10, height_);
  auto arrow = engine::ui::ImageView::create("res/uitab/uiLogin/textures/login_back.png");
  arrow->setPosition(50, 25);
  arrow->setColor({163, 171, 168});
  back_->addChild(arrow);
  addChild(back_, 5);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*back_, [self] {
    auto n = self.lock();
    if (!n) return;
    if (auto fn = static_cast<loginMainPanel&>(*n).backEvent_) fn();
  });
}

void loginMainPanel::onEditBoxEventHandle(engine::ui::TextField::EventType type) {
  // A configured default password follows account edits; with none the
  // password typed so far stays.
  if (type != engine::ui::TextField::EventType::Changed) return;
  if (auto preset = defaultPassword(); !preset.empty()) password_->setText(preset);
}

void loginMainPanel::setAccount(const std::string& value) { account_->setText(value); }
void loginMainPanel::setPassword(const std::string& value) { password_->setText(value); }

// The form is added to the controller's base panel and not to this one, so the blocker switched on
// here covers the account panel without covering the form. The form's way back calls
// releaseBlocker.
void loginMainPanel::resPanel() {
  touchlayout_->setTouchEnabled(true);
  auto form = registerAccount::create(*this);
  const auto& g = loginGlobals();
  form->setPosition(g.BG_W, g.BG_Y);
  if (auto* c = super())
    if (auto* base = c->basePanel()) base->addChild(form, kFormDepth);
}

void loginMainPanel::forgetPassword() {
  touchlayout_->setTouchEnabled(true);
  auto menu = passwordSever::create(*this);
  const auto& g = loginGlobals();
  menu->setPosition(g.BG_W, g.BG_Y);
  if (auto* c = super())
    if (auto* base = c->basePanel()) base->addChild(menu, kFormDepth);
}

void loginMainPanel::releaseBlocker() { touchlayout_->setTouchEnabled(false); }

void loginMainPanel::removeSelf() {
  // The listener is keyed by this panel's address, so it is removed while the panel still exists;
  // a leftover key could later match another object at the same address.
  if (ObjNotificationM) ObjNotificationM->removeEventListener(DELETE_ACCOUNT, ListenerKey::object(this));
  removeFromParent();
}

void loginMainPanel::finishAndLeave() {
  // Removing the panel may drop its last reference, so it is held to the end, and the controller
  // is looked up before the removal.
  auto keep = ptr();
  UILoginController* c = super();
  removeSelf();
  if (c) c->initLogin();
}

// ---- the quick registration and the e-mail binding ----

void loginMainPanel::quickReg() {
  login::UserCenterCall call;
  call.path = uc_path::QuickReg;
  call.body = QuickRegRequest{DeviceBridgeM ? getDeviceQID() : "empty"}.toJson();
  call.retry = guarded(alive_, [this] { quickReg(); });
  // The reply is used only if it has both a name and a password that are not empty. Otherwise
  // nothing is stored and a prompt opens, so the player is not shown half an account.
  call.onSuccess = guarded(alive_, [this](const nlohmann::json& reply) {
    auto name = platform::readString(reply, "UserName", "quick registration reply");
    auto pw = platform::readString(reply, "Password", "quick registration reply");
    if (!name.present() || name.value->empty() || !pw.present() || pw.value->empty()) {
      logError("quick registration: the reply hands out no account");
      PromptPanel::open(kUnreadableReplyCode);
      return;
    }
    // Kept in members because the account is saved later, when the result panel closes or the
    // binding succeeds.
    quickUserName_ = *name.value;
    quickPassword_ = *pw.value;
    if (auto* c = super()) c->setAccount(quickUserName_, quickPassword_);
    std::weak_ptr<engine::Node> self = weak_from_this();
    // The first callback runs when the result panel closes, the second on its sure button.
    // inforQuickRes hides that button, so a player's tap leads to storeQuickAccount.
    auto panel = inforQuickRes::create(
        [self] {
          if (auto n = self.lock()) static_cast<loginMainPanel&>(*n).storeQuickAccount();
        },
        [self] {
          if (auto n = self.lock()) static_cast<loginMainPanel&>(*n).bindEmail();
        });
    panel->setUserID(quickUserName_);
    panel->setPw(quickPassword_);
    if (engine::Node* layer = loginLayer()) layer->addChild(panel, kResultDepth);
    // A weak pointer is enough: the layer owns the panel, and bindEmail sees from the empty
    // pointer that it has closed.
    quickResult_ = panel;
  });
  login::callUserCenter(alive_.watch(), std::move(call));
}

void loginMainPanel::storeQuickAccount() {
  // Runs from the result panel's close callback, and finishAndLeave removes this panel, hence the
  // extra reference.
  auto keep = ptr();
  // The record is saved only if the account slot can be selected; the login is shown again either
  // way.
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS))
    GameDataM->saveIDNode(AccountRecord{quickUserName_, quickPassword_, selectedZone(super())});
  finishAndLeave();
}

void loginMainPanel::bindEmail() {
  auto result = quickResult_.lock();
  // The address is read from the result panel, so a retry after that panel has closed ends here.
  if (!result) return;
  const std::string address = result->getEmail();
  FormCheck check = checkBinding(address);
  if (check != FormCheck::Pass) {
    showFormCheck(check);
    return;
  }
  // Remembered for the notice callback below, which saves it as the account name once the server
  // has accepted the binding.
  bindAddress_ = address;
  login::UserCenterCall call;
  call.path = uc_path::BindEmail;
  call.body = BindEmailRequest{quickUserName_, address}.toJson();
  call.retry = guarded(alive_, [this] { bindEmail(); });
  call.onSuccess = guarded(alive_, [this](const nlohmann::json&) {
    // Removed directly and not through cancel, so its close callback does not run; that would save
    // the account under the quick name and leave before the notice is shown.
    if (auto r = quickResult_.lock()) r->removeFromParent();
    auto notice = noticePanel::create<noticeBindSuccess>();
    std::weak_ptr<engine::Node> self = weak_from_this();
    notice->setCallBack([self] {
      auto n = self.lock();
      if (!n) return;
      auto& p = static_cast<loginMainPanel&>(*n);
      if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS))
        GameDataM->saveIDNode(AccountRecord{p.bindAddress_, p.quickPassword_, selectedZone(p.super())});
      p.finishAndLeave();
    });
    notice->show();
  });
  login::callUserCenter(alive_.watch(), std::move(call));
}

}  // namespace orv::app
