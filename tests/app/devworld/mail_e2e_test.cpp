// The mailbox end to end: the client plays against the built server; the
// main city loads the mailbox, a mail is claimed into the resource totals,
// every mail is collected, and a mail pushed through the control path
// reaches the mailbox.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/MailWorldClient.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/MenuM.h"
#include "app/models/mail/MailM.h"
#include "app/uitab/encourage/encBase.h"
#include "app/uitab/mail/MailItemUI.h"
#include "app/uitab/mail/UIMailController.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

class MailRoad : public MailWorldClient {};

TEST_F(MailRoad, LoadClaimCollectAllAndAPush) {
  ASSERT_NO_FATAL_FAILURE(enterWithMailbox());
  auto city = screenGlobals().MaincityUIC.lock();
  ASSERT_TRUE(city);
  EXPECT_GT(MailM->getUnreadNum(), 0);

  // The menu bar's mailbox button opens the mailbox on the loaded mails.
  auto opened = MenuM->clickMailBox();
  ASSERT_TRUE(opened);
  runFor(1.0);
  auto* box = dynamic_cast<UIMailController*>(opened->controllerPtr().get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->row(1, 5), nullptr);

  // One arena reward, claimed from its row: its coins reach the player, the
  // mail and its row leave.
  const int64_t coin = Player->getCoin();
  box->row(1, 5)->tap();
  ASSERT_NE(box->popup(), nullptr);
  box->popup()->tapOk();
  ASSERT_TRUE(until([&] { return !MailM->readPending(); }, 30.0, 1.0 / 32));
  runFor(1.0);
  EXPECT_EQ(Player->getCoin(), coin + 20000);
  EXPECT_EQ(MailM->getMail(5), nullptr);
  EXPECT_EQ(box->row(1, 5), nullptr);
  bool done = false;

  // Every mail at once: the rewards go, the notices stay.
  ASSERT_TRUE(MailM->callToServer(std::nullopt, 1, [&] { done = true; }, city.get()));
  ASSERT_TRUE(until([&] { return done; }, 30.0, 1.0 / 32));
  EXPECT_TRUE(MailM->getSortLstByGroupID(Mailbox::kRewardGroup).empty());
  EXPECT_NE(MailM->getMail(4), nullptr);  // compensation, now a notice
  EXPECT_EQ(MailM->getMail(16), nullptr);  // its time was up

  // A pushed mail.
  std::string out;
  ASSERT_EQ(server->ctl({"mail", "12345"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return MailM->getMail(17) != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(MailM->getSortLstByGroupID(Mailbox::kRewardGroup).front()->getMailID(), 17);
}

// The summary of a collect-all is what the claim credits, also when a mail
// comes while it is open: the server claims what it holds at the request.
TEST_F(MailRoad, TheCollectAllSummaryIsWhatTheClaimCredits) {
  ASSERT_NO_FATAL_FAILURE(enterWithMailbox());
  auto* box = openMailbox();
  ASSERT_NE(box, nullptr);
  box->oneKeyControl();
  runFor(0.5);
  encBase* summary = box->popup();
  ASSERT_NE(summary, nullptr);
  const auto before = summary->encourageRows();

  std::string out;
  ASSERT_EQ(server->ctl({"mail", "12345"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return MailM->getMail(17) != nullptr; }, 30.0, 1.0 / 32));
  runFor(0.2);
  // Coins and diamonds lead the list (kinds in order); the pushed mail adds to both.
  const auto rows = summary->encourageRows();
  ASSERT_GE(rows.size(), 2u);
  ASSERT_GE(before.size(), 2u);
  EXPECT_NE(rows[0].second, before[0].second);

  const int64_t coin = Player->getCoin(), gold = Player->getGold();
  summary->tapOk();
  ASSERT_TRUE(until([&] { return !MailM->readPending(); }, 30.0, 1.0 / 32));
  runFor(1.0);
  EXPECT_EQ(std::to_string(Player->getCoin() - coin), rows[0].second);
  EXPECT_EQ(std::to_string(Player->getGold() - gold), rows[1].second);
}

}  // namespace
}  // namespace orv::app
