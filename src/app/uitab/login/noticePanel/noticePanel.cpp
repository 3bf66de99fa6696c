/*
 * Builds the login's modal notices, shows them and carries out their OK. The base class assembles
 * the panel and asks the kind for its text, text size and button title through virtual methods, so
 * a new kind mostly overrides those. A press on OK goes through ok() to the kind's onOk(), which
 * by default ends in shrinkAndRemove(). That method sets closing_, the flag that makes ok() ignore
 * further presses while the panel shrinks. The kinds below the base supply their messages, and a
 * few replace the OK to leave the game or return to the login.
 */
#include "app/uitab/login/noticePanel/noticePanel.h"

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/login/LoginWidgets.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "native/AppExit.h"

namespace orv::app {

// Must run on a finished object held by a shared_ptr, as create() arranges: weak_from_this()
// yields nothing inside a constructor, and text(), okTitle() and textSize() would not reach the
// kind's overrides there.
void noticePanel::initCCS() {
  setName(typeName());
  engine::Size screen = screenSize();
  veilScreen(*this);

  bg_ = login::loadPanelLayout(kLayout, {480, 280});
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(screen.width / 2, screen.height / 2);
  addChild(bg_);
  img_ = login::part<engine::ui::Widget>(*bg_, "info_panel");
  sureBtn_ = login::part<engine::ui::Button>(*bg_, "sure_btn");
  // The inner panel starts at scale 0 and grows to full size within kPopTime. The veil sits on the
  // notice itself, so it does not take part in the scaling.
  img_->setScale(0);
  img_->runAction(engine::ScaleTo::create(kPopTime, 1.0f));
  login::putTitle(*sureBtn_, okTitle(), 30);

  // A kind that returns nullopt gets no label here; lab_ stays null and message() returns an empty
  // string until setMessage() is called.
  if (auto t = text()) setMessage(*t);
  // The notice owns the button, so a strong pointer in the button's handler would form a cycle and
  // keep the notice alive.
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::onRelease(*sureBtn_, [self] {
    if (auto n = self.lock()) static_cast<noticePanel&>(*n).ok();
  });
}

bool noticePanel::show(std::optional<int> zOrder) {
  engine::Node* layer = loginLayer();
  if (!layer) {
    logError("%s: no login screen or scene to show it on", typeName());
    return false;
  }
  // Above everything the layer holds, whatever order its panels were given:
  // a notice under the panel that asked for it would hide its own OK.
  layer->addChild(ptr(), zOrder.value_or(0));
  bringDialogToFront(*this);
  return true;
}

// The label is made on the first call and reused afterwards, so a later call replaces the text in
// place. It hangs on img_, which exists once initCCS() has loaded the layout.
void noticePanel::setMessage(const std::string& shownText) {
  if (!lab_) {
    lab_ = BaseLabel::create();
    lab_->setName("message");
    lab_->setAnchorPoint({0.5f, 0.5f});
    lab_->setPosition(kMessageX, kMessageY);
    img_->addChild(lab_);
  }
  lab_->setFontSize(textSize());
  lab_->setColor({255, 255, 255});
  lab_->label().setMaxLineWidth(kMessageWidth);
  lab_->label().setTextHorizontalAlignment(engine::ui::TextHAlignment::Center);
  lab_->setString(shownText);
}

std::string noticePanel::message() const { return lab_ ? lab_->getString() : std::string(); }

// closing_ is set in shrinkAndRemove(), so a kind whose onOk() does not go through it can be
// confirmed again as long as it stays on screen.
void noticePanel::ok() {
  if (closing_) return;
  auto keep = ptr();  // an OK may take the notice off the screen
  onOk();
}

void noticePanel::onOk() { shrinkAndRemove(); }

// The flag and the disabled button take effect before the animation starts. `then` runs after the
// shrink but before the removal, so the callback still finds the notice in the scene.
void noticePanel::shrinkAndRemove(std::function<void()> then) {
  closing_ = true;
  sureBtn_->setTouchEnabled(false);
  std::weak_ptr<engine::Node> self = weak_from_this();
  login::shrinkThen(*img_, kPopTime, [self, then] {
    auto n = self.lock();
    // A notice destroyed during the shrink skips `then` as well as the removal.
    if (!n) return;
    if (then) then();
    n->removeFromParent();
  });
}

// ---- the kinds ----

std::optional<std::string> noticeBindSuccess::text() const { return getLangTxt("绑定邮箱成功"); }
std::optional<std::string> noticeChangeSuccess::text() const { return getLangTxt("密码修改成功"); }
std::optional<std::string> noticeConnectFail::text() const { return getLangTxt("网络连接异常，请尝试重连"); }

// The constructor turns a missing kind into 1. A value other than 1 or 2 gives a panel without a
// message.
std::optional<std::string> noticeDiffPw::text() const {
  if (kind_ == 1) return getLangTxt("您输入的两次密码不一致");
  if (kind_ == 2) return getLangTxt("您输入的密码过长,请重新输入");
  return std::nullopt;
}

std::optional<std::string> noticeEmailErr::text() const { return getLangTxt("邮箱输入格式错误"); }

// Each line is looked up by itself and then joined with a newline, so the language table needs the
// two halves as separate entries.
std::optional<std::string> noticeErrorAcc::text() const {
  if (kind_ == 1) return getLangTxt("账号需要是邮箱") + "\n" + getLangTxt("本次输入格式错误");
  if (kind_ == 2) return getLangTxt("您的帐号超过了最大长度") + "\n" + getLangTxt("请重新输入");
  return std::nullopt;
}

std::optional<std::string> noticeErrorPw::text() const { return getLangTxt("密码输入错误"); }
std::optional<std::string> noticeHaveAcc::text() const { return getLangTxt("该用户已存在"); }
std::optional<std::string> noticeNone::text() const { return getLangTxt("用户名不存在或密码错误"); }
std::optional<std::string> noticeNoneRes::text() const { return getLangTxt("请完成注册信息填写"); }
std::optional<std::string> noticeNull::text() const { return getLangTxt("请输入账号和密码"); }
std::optional<std::string> noticeResSuccess::text() const { return getLangTxt("注册账号成功"); }
std::optional<std::string> noticeSendSuccess::text() const { return getLangTxt("您的密码已成功发送指定邮件"); }

noticeLeaveGame::noticeLeaveGame(int kind) : kind_(kind) {
  // Whatever the kind, the server is done with this session: no reconnect
  // prompt for the close that follows.
  if (NetworkM) NetworkM->notPromptDist = true;
  // The flag above is raised first, so the close caused by this call already finds the prompt
  // switched off. This happens on construction, whether or not show() follows.
  if (NetworkM) NetworkM->disconnect();
}

std::optional<std::string> noticeLeaveGame::text() const {
  if (kind_ == SAME_ACCOUNT_LOGIN) return " " + getLangTxt("您的账号在其他地方登录") + "\n" + getLangTxt("请注意保护自己的账号安全");
  if (kind_ == SERVER_KICK) return getLangTxt("账号已被服务器锁定") + "\n" + getLangTxt("点击确定关闭游戏");
  return std::nullopt;
}

// Neither branch plays the shrink. ok() holds a shared pointer during this call, so
// removeFromParent() may drop the scene's reference without destroying the notice under its own
// method.
void noticeLeaveGame::onOk() {
  if (kind_ == SAME_ACCOUNT_LOGIN) {
    if (MenuM) MenuM->returnLogin();
    removeFromParent();
  } else if (kind_ == SERVER_KICK) {
    // The notice stays until the client is gone.
    if (DeviceBridgeM) exitGame();
    else myexit();
  }
}

int noticeUpdateSuccess::haveOverUpdateBug() { return config().HaveOverUpdateBug; }

// A given text wins even when it is empty. Otherwise a HaveOverUpdateBug of 2 picks the text that
// does not mention a restart, and other values pick the one that does.
std::optional<std::string> noticeUpdateSuccess::text() const {
  if (given_) return *given_;
  if (haveOverUpdateBug() != 2) return getLangTxt("游戏已经更新完毕,点击确认自动重启");
  return getLangTxt("游戏已经更新完毕");
}

// Storing "" for nullopt keeps given_ set, so text() does not fall back to the default. Call it
// after create(), because setMessage() needs the built panel.
void noticeUpdateSuccess::setMsg(std::optional<std::string> shownText) {
  given_ = shownText.value_or("");
  setMessage(*given_);
}

void noticeUpdateSuccess::onOk() {
  // The closure holds its own copy of the callback and so does not depend on the notice's field.
  auto event = event_;
  // An update carries data only, so nothing restarts the process; the
  // opener's callback reloads or quits.
  shrinkAndRemove([event] {
    if (event) event();
  });
}

// The panel is neither shrunk nor removed here, so it stays up until the client exits.
void noticeWithDrawal::onOk() {
  if (DeviceBridgeM) exitGame();
}

void noticeBlocked::onOk() {
  if (DeviceBridgeM) exitGame();
}

}  // namespace orv::app
