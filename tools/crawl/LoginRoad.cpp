#include "crawl/LoginRoad.h"

#include <functional>

#include "app/ScreenGlobals.h"
#include "app/uitab/headAttr/editBox/editBoxLayout.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/inforPanel/inforPanel.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "app/uitab/login/loginSever/severGame.h"
#include "app/uitab/maincity/playerNickname.h"
#include "base/Log.h"
#include "engine/ui/TextField.h"

namespace orv::crawl {
namespace {

// Frames until `done`, within `seconds` of client time. The client settles
// between frames, so that what it waits on (a server's answer) takes no
// client time, however long it takes the machine.
bool until(CrawlClient& c, const std::function<bool()>& done, double seconds = 60) {
  for (double t = 0; t < seconds; t += CrawlClient::kFrame) {
    if (done()) return true;
    c.settle();
    if (done()) return true;
    c.frame();
  }
  return done();
}

void press(CrawlClient& c, engine::Node& n) {
  const engine::Size s = n.getContentSize();
  c.tap(n.convertToWorldSpace({s.width / 2, s.height / 2}));
  c.settle();
}

// Taps a field, takes away what it holds and types `text`.
bool fill(CrawlClient& c, engine::ui::TextField& field, const std::string& text) {
  // Filled already (the account kept from the last login): nothing to type.
  if (field.getText() == text) return true;
  const engine::Size s = field.getContentSize();
  const engine::Vec2 at = field.convertToWorldSpace({s.width / 2, s.height / 2});
  c.tap(at);
  c.frame();
  if (!c.director().getTextInputFocus()) {
    logError("crawl: the field at %.0f,%.0f took no focus (it holds \"%s\")", static_cast<double>(at.x),
             static_cast<double>(at.y), field.getText().c_str());
    return false;
  }
  for (size_t i = field.getText().size(); i > 0; --i) c.director().injectEditKey(engine::EditKey::Backspace);
  c.director().injectText(text);
  c.director().injectEditKey(engine::EditKey::Return);
  c.frame();
  if (field.getText() != text) logError("crawl: the field holds \"%s\" after typing", field.getText().c_str());
  return field.getText() == text;
}

app::playerNickname* namingDialog(engine::Node& n) {
  if (auto* p = dynamic_cast<app::playerNickname*>(&n); p && p->isVisible()) return p;
  for (const auto& c : n.getChildren())
    if (auto* p = namingDialog(*c)) return p;
  return nullptr;
}

}  // namespace

using app::loginController;

bool logIn(CrawlClient& c, const Account& a, std::string& error, Account* handedOut,
           const std::function<void(const std::string& panel)>& shown) {
  auto show = [&](const char* panel) {
    if (shown) shown(panel);
  };
  if (!until(c, [] { return loginController() && loginController()->loginPanel() &&
                            loginController()->loginPanel()->isVisible(); })) {
    error = "the login screen shows no account panel";
    return false;
  }
  c.settle();
  show("the account panel");
  app::loginMainPanel* panel = loginController()->loginPanel();
  if (a.quickRegister) {
    // The "Sign up" button, as a player signs up: the quick sign-up link's
    // words are hidden, and its blank spot takes no finger.
    press(c, panel->resBtn());
    if (!until(c, [&] { return panel->quickResult() != nullptr; })) {
      error = "the quick registration handed out no account";
      return false;
    }
    c.settle();
    show("the quick registration's account");
    if (handedOut)
      *handedOut = Account{a.name, panel->quickResult()->shownUserID(), panel->quickResult()->shownPw(), false};
    // Its button notes the account and goes back to the login.
    press(c, panel->quickResult()->cancelBtn().isVisible() ? panel->quickResult()->cancelBtn()
                                                            : panel->quickResult()->sureBtn());
    if (!until(c, [] { return loginController() && loginController()->loginPanel() &&
                              loginController()->loginPanel()->isVisible(); })) {
      error = "the login did not come back after the quick registration";
      return false;
    }
    c.settle();
    panel = loginController()->loginPanel();
  } else {
    if (!fill(c, panel->accountBox(), a.user) || !fill(c, panel->passwordBox(), a.password)) {
      error = "the account panel's fields take no typing";
      return false;
    }
  }
  press(c, panel->enterBtn());
  if (!until(c, [] { return loginController() && loginController()->zoneEntryPanel(); })) {
    error = "the zone list did not open after the login";
    return false;
  }
  c.settle();
  show("the zone entry panel");
  press(c, loginController()->zoneEntryPanel()->enterBtn());
  if (!until(c, [] { return !app::screenGlobals().MaincityUIC.expired(); }, 120)) {
    error = "the main city did not open after entering the zone";
    return false;
  }
  c.settle();
  // A new player names itself first: the name the server offered is taken.
  if (auto* naming = namingDialog(*c.director().getRunningScene())) {
    until(c, [&] { return !naming->editBox().getText().empty(); }, 10);
    show("the naming dialog");
    press(c, naming->sureBtn());
    c.settle();
  }
  logInfo("crawl: logged in as %s", a.name.c_str());
  return true;
}

}  // namespace orv::crawl
