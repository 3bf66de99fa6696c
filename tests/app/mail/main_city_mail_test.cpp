// The main city's load of the mailbox against a loopback game server: the
// request on entry and on the return to the foreground, the reply that
// replaces the mailbox, the pushed mails it then takes, and an error reply
// that leaves the mailbox as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/MailEvents.h"
#include "app/mail/MailFixture.h"
#include "app/uitab/mail/UIMailController.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "engine/ui/Widget.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

constexpr const char* kOpenReq = "msgid_P_OPEN_MAIL_REQ";
constexpr const char* kOpenAck = "msgid_P_OPEN_MAIL_ACK";
using Json = nlohmann::json;

class MainCityMail : public MailFixture {
 protected:
  MainCityMail() {
    connect();
    // The day-change watch of the city is not what these cases look at.
    peer.drop("msgid_P_CROSS_DAY_REQ");
  }
  void openCity() {
    city = ScenesM->addCCSUI(std::make_shared<UIMainCityController>(), Menu::kMainCityLayout, Menu::kMainCityName);
    ASSERT_TRUE(city);
  }
  void closeCity() {
    if (city) ScenesM->destroyCCSUI(city->getRealName());
    city.reset();
    frame(0);
  }
  size_t unreadPosts() const {
    size_t n = 0;
    for (const auto& p : posted) n += p.name == MAIL_UNREAD_CHANGE;
    return n;
  }
  UIControlPtr city;
};

TEST_F(MainCityMail, EachEntryAndReturnToTheForegroundReloadsTheMailbox) {
  peer.answer(kOpenReq, kOpenAck,
              Json{{"ErrCode", 0},
                   {"MailIf", {{"MailLst", Json::array({rewardEnvelope(1, 5, 10, 0), rewardEnvelope(2, 1, 20, 1)})}}}}
                  .dump());
  ASSERT_NO_FATAL_FAILURE(openCity());
  ASSERT_TRUE(until([&] { return MailM->loaded(); }));
  EXPECT_EQ(bodies(kOpenReq), (std::vector<Json>{{{"Ext", 0}}}));
  EXPECT_EQ(MailM->mailLst()->size(), 2u);
  EXPECT_EQ(MailM->getUnreadNum(), 1);
  // One count change for the unread mail, then the one post for the markers.
  EXPECT_EQ(unreadPosts(), 2u);
  // The pushed mails now reach the mailbox.
  peer.push("msgid_P_MAIL_NOTIFY", Json{{"MailIf", rewardEnvelope(3, 6, 30, 0)}}.dump());
  ASSERT_TRUE(until([&] { return MailM->getMail(3) != nullptr; }));

  // Back from the background: asked again, and the reply replaces the mailbox.
  peer.answer(kOpenReq, kOpenAck,
              Json{{"ErrCode", 0}, {"MailIf", {{"MailLst", Json::array({rewardEnvelope(9, 5, 10, 1)})}}}}.dump());
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, EventData{{"backUseTime", 5}});
  ASSERT_TRUE(until([&] { return MailM->getMail(9) != nullptr; }));
  EXPECT_EQ(peer.framesNamed(kOpenReq).size(), 2u);
  EXPECT_EQ(MailM->mailLst()->size(), 1u);
  EXPECT_EQ(MailM->getUnreadNum(), 0);
  closeCity();
}

TEST_F(MainCityMail, TheMailboxOnTheCitysLayerClosesAloneOnItsX) {
  peer.answer(kOpenReq, kOpenAck, Json{{"ErrCode", 0}, {"MailIf", {{"MailLst", Json::array()}}}}.dump());
  ASSERT_NO_FATAL_FAILURE(openCity());
  // The router opens the mailbox on the city's own layer.
  auto mail = std::make_shared<UIMailController>();
  auto mailUi = ScenesM->addCCSUI(mail, "res/uitab/uiMail/uiMail.json", "uiMail", city->getLayer());
  ASSERT_TRUE(mailUi);
  runFor(0.5);
  ASSERT_TRUE(mail->closeButton());
  tapNode(*(mail->closeButton()));
  runFor(0.5);
  EXPECT_TRUE(ScenesM->realNamesOf("uiMail").empty());
  // The city and its layer stay, and its layer is the one that is shown.
  ASSERT_TRUE(ScenesM->screenOf(city->getRealName()));
  ASSERT_TRUE(city->getLayer());
  EXPECT_TRUE(city->getLayer()->getParent());
  EXPECT_EQ(ScenesM->activityLayer(), city->getLayer());
  closeCity();
}

// Every touchable control of the city that a person sees, outside the node
// `skip` (the mailbox itself).
void cityControls(engine::Node& n, const engine::Node* skip, std::vector<engine::ui::Widget*>& out) {
  if (&n == skip || !n.isVisible()) return;
  if (auto* w = dynamic_cast<engine::ui::Widget*>(&n); w && w->isTouchEnabled() && w->isEnabled())
    if (const auto box = orv::test::seenBox(n).intersection({0, 0, 1136, 640}); box.size.width > 0 && box.size.height > 0)
      out.push_back(w);
  for (const auto& c : n.getChildren()) cityControls(*c, skip, out);
}

TEST_F(MainCityMail, TheOpenMailboxTakesEveryTouchMeantForTheCityUnderIt) {
  peer.answer(kOpenReq, kOpenAck, Json{{"ErrCode", 0}, {"MailIf", {{"MailLst", Json::array({rewardEnvelope(1, 5, 10, 0)})}}}}.dump());
  ASSERT_NO_FATAL_FAILURE(openCity());
  auto mail = std::make_shared<UIMailController>();
  auto mailUi = ScenesM->addCCSUI(mail, "res/uitab/uiMail/uiMail.json", "uiMail", city->getLayer());
  ASSERT_TRUE(mailUi && mail->uiWidget());
  runFor(0.5);
  std::vector<engine::ui::Widget*> under;
  cityControls(*city->getLayer(), mail->uiWidget(), under);
  ASSERT_GT(under.size(), 10u);  // the city's buildings, menus and entries
  for (auto* w : under) {
    const engine::Vec2 at = orv::test::boxCentre(orv::test::seenBox(*w).intersection({0, 0, 1136, 640}));
    // A finger laid down and taken off elsewhere: pressed, never clicked.
    touch(engine::TouchPhase::Began, at.x, at.y);
    touch(engine::TouchPhase::Cancelled, at.x, at.y);
    EXPECT_FALSE(w->getTouchBeganPosition() == at) << w->getName() << " under the mailbox took a touch";
  }
  closeCity();
}

TEST_F(MainCityMail, AnErrorReplyLeavesTheMailboxAsItWas) {
  MailM->init(Json::array({rewardEnvelope(1, 5, 10, 0)}));
  peer.answer(kOpenReq, kOpenAck, R"({"ErrCode":3})");
  ASSERT_NO_FATAL_FAILURE(openCity());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(MailM->mailLst()->size(), 1u);
  EXPECT_NE(MailM->getMail(1), nullptr);
  closeCity();
  // Once the city has gone, a return to the foreground asks nothing.
  peer.clearFrames();
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT, EventData{{"backUseTime", 5}});
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(peer.framesNamed(kOpenReq).empty());
}

}  // namespace
}  // namespace orv::app::models_test
