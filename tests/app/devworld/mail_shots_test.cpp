// The mailbox as a player sees it, drawn by the software renderer against
// the built server: both tabs (the notices' read mails too), a reward mail's
// claim pop-up and the collect-all total. The pictures go to ORVANE_SHOT_DIR, or to "mail-shots"
// in the test's working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/devworld/MailWorldClient.h"
#include "app/models/mail/MailM.h"
#include "app/uitab/encourage/encBase.h"
#include "app/uitab/mail/MailItemUI.h"
#include "app/uitab/mail/UIMailController.h"
#include "app/devworld/ShotKeeper.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "engine/ui/ListView.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

class MailShots : public MailWorldClient {
 protected:
  MailShots() : MailWorldClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  ShotKeeper shots{*director, "mail-shots"};
};

TEST_F(MailShots, TabsClaimPopupAndCollectAllTotal) {
  ASSERT_NO_FATAL_FAILURE(enterWithMailbox());

  auto* box = openMailbox();
  ASSERT_NE(box, nullptr);
  const engine::Rect middle(300, 100, 536, 440);
  EXPECT_GT(shots.keep("mail_rewards_tab.png", middle), 20u);

  box->changeMailType(2);
  runFor(0.5);
  EXPECT_GT(shots.keep("mail_notices_tab.png", middle), 20u);
  // The read mails stand last, each with its open envelope and stamp.
  auto* notices = box->uiWidget()->seekByNameAs<engine::ui::ListView>("ListView_2");
  ASSERT_NE(notices, nullptr);
  notices->jumpToBottom();
  runFor(0.5);
  EXPECT_GT(shots.keep("mail_notices_read.png", middle), 20u);
  notices->jumpToTop();

  box->changeMailType(1);
  runFor(0.5);
  ASSERT_NE(box->row(1, 5), nullptr);
  box->row(1, 5)->tap();
  ASSERT_NE(box->popup(), nullptr);
  runFor(0.5);  // the pop-in is over
  EXPECT_GT(shots.keep("mail_claim_popup.png", middle), 20u);
  box->popup()->tapClose();
  runFor(0.5);
  ASSERT_EQ(box->popup(), nullptr);

  box->oneKeyControl();
  ASSERT_NE(box->popup(), nullptr);
  EXPECT_NE(dynamic_cast<encAll*>(box->popup()), nullptr);
  EXPECT_FALSE(box->popup()->encourageRows().empty());
  runFor(0.5);
  EXPECT_GT(shots.keep("mail_collect_all.png", middle), 20u);
}

}  // namespace
}  // namespace orv::app
