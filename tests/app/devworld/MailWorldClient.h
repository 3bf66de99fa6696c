#pragma once
// The built client entered into the development server that holds the
// mail fixture: its 16 envelopes loaded, the timed push held back an hour
// so that only a test's own push arrives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/login/DevServerClient.h"
#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/models/mail/MailM.h"
#include "app/uitab/mail/UIMailController.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {

class MailWorldClient : public DevServerClient {
 protected:
  using DevServerClient::DevServerClient;

  void enterWithMailbox() {
    auto mail = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/mail.json");
    ASSERT_TRUE(mail);
    serverDir.write("fixtures/mail.json", *mail);
    server = std::make_unique<DevServerProcess>(serverDir, std::vector<std::string>{"--mail-push-secs", "3600"});
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    ASSERT_TRUE(until([&] { return MailM && MailM->loaded() && MailM->mailLst()->size() == 16; }, 30.0, 1.0 / 32));
  }
  // The mailbox opened from the menu bar, on the loaded mails.
  UIMailController* openMailbox() {
    auto opened = MenuM->clickMailBox();
    if (!opened) return nullptr;
    runFor(1.0);
    return dynamic_cast<UIMailController*>(opened->controllerPtr().get());
  }
};

}  // namespace orv::app
