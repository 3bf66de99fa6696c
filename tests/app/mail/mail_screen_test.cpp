// The mailbox screen and its rows over a loopback game server: the two tabs
// and their unread and read parts, the markers, the collect-all button and
// the empty picture, the moves after a claim, a read and a collect-all, the
// mails that arrive or go while the screen is open, and a reload of the
// mailbox while it is open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/MailEvents.h"
#include "app/mail/MailFixture.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/encourage/encBase.h"
#include "app/uitab/mail/UIMailController.h"

#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

// One pair of messages serves reading a notice, claiming one mail and collecting all; the replies
// differ in ReadType, 1 for a read and 2 for a claim.
constexpr const char* kMailReq = "msgid_P_MAIL_READ_REQ";
constexpr const char* kMailAck = "msgid_P_MAIL_READ_ACK";
constexpr const char* kMailLayout = "res/uitab/uiMail/uiMail.json";
using Json = nlohmann::json;
using Ids = std::vector<int64_t>;

// Public, so that the table's cases can drive it.
class MailScreen : public MailFixture {
 public:
  using MailFixture::peer;
  using MailFixture::pump;
  using MailFixture::sounds;
  using MailFixture::until;
  // The connection stands before a test body runs, so a body can script the peer and open the
  // screen at once.
  MailScreen() { connect(); }
  ~MailScreen() override {
    // Closes a screen that a test left open. A test that closes it itself has to set ui to
    // nullptr, or the same screen would be destroyed a second time here.
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  // Server time as plain epoch seconds. Tests in which a mail's end matters count from it: a send
  // time of now() - 100 ends almost seven days ahead, while a fixed 100 ends at 604900 whatever
  // the clock says.
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // A notice carries its base record at the top level, without MailIf and without attachments, so
  // only BaseIf is taken over from the reward envelope.
  Json notice(int64_t id, int64_t sendTime, int readState) {
    Json e = rewardEnvelope(id, MAIL_NOTICE_TYPE, sendTime, readState);
    e["MailType"] = 1;
    return Json{{"MailType", 1}, {"BaseIf", e["MailIf"]["BaseIf"]}};
  }
  // The tests fill CurValue with the total after the claim, not the amount gained: 1010 after 10
  // coins, then 1030 after 20 more.
  Json claimReply(Json encInfo = Json::array()) {
    return {{"ErrCode", 0}, {"ReadType", 2}, {"ReadIf", {{"EncIF", {{"EncInfo", std::move(encInfo)}}}}}};
  }
  // The fixture keeps only a weak pointer to the controller, so the returned reference is good
  // only while the screen is open.
  UIMailController& open() {
    auto c = std::make_shared<UIMailController>();
    screen = c;
    ui = ScenesM->addCCSUI(c, kMailLayout, "uiMail");
    EXPECT_TRUE(ui);
    return *c;
  }
  // Must not be called once the screen is gone: lock() would then give null and there is nothing
  // to refer to.
  UIMailController& S() { return *screen.lock(); }
  // Taps a row, presses the pop-up's OK and waits for the reply.
  void claimRow(int tab, int64_t id, const Json& reply) {
    // The answer is scripted before the tap, so it is ready when the request arrives. Waiting for
    // readPending() to clear lets the caller check the lists after the reply has been handled.
    peer.answer(kMailReq, kMailAck, reply.dump());
    // A failed ASSERT leaves only this helper, not the test that called it; the checks after the
    // call still run.
    ASSERT_NE(S().row(tab, id), nullptr);
    S().row(tab, id)->tap();
    ASSERT_NE(S().popup(), nullptr);
    S().popup()->tapOk();
    ASSERT_TRUE(until([&] { return !MailM->readPending(); }));
  }
  void closeOnX() {
    ASSERT_NE(S().popup(), nullptr);
    S().popup()->tapClose();
  }
  void collectAll(const Json& reply) {
    peer.answer(kMailReq, kMailAck, reply.dump());
    // This opens the summary pop-up and sends nothing yet; the request goes out on its OK.
    S().oneKeyControl();
    ASSERT_NE(S().popup(), nullptr);
    S().popup()->tapOk();
    ASSERT_TRUE(until([&] { return !MailM->readPending(); }));
  }

  std::weak_ptr<UIMailController> screen;
  UIControlPtr ui;
};

// One scenario: its name becomes part of the test's name, and its function gets the fixture by
// reference because a lambda in a table is no member of it.
struct ScreenCase {
  const char* name;
  std::function<void(MailScreen&)> run;
};

class MailScreenCases : public MailScreen, public ::testing::WithParamInterface<ScreenCase> {};

// Each scenario runs as a test of its own, with a new fixture and a new connection.
TEST_P(MailScreenCases, Runs) { GetParam().run(*this); }

const ScreenCase kScreenCases[] = {
    {"EmptyMailboxShowsTheEmptyPictureAndNoMarkers",
     [](MailScreen& f) {
       auto& s = f.open();
       EXPECT_TRUE(MailM->loaded());
       EXPECT_TRUE(s.emptyShown());
       // The mailbox's own picture stands in the middle of the list's width.
       ASSERT_TRUE(s.emptyPicture() && s.emptyPicture()->getParent());
       EXPECT_EQ(s.emptyPicture()->getTexture().name, UIMailController::kEmptyPicture);
       const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*s.emptyPicture()));
       const engine::Vec2 middle = orv::test::boxCentre(orv::test::worldBox(*s.emptyPicture()->getParent()));
       // Only the horizontal position is compared; the height of the picture is left open.
       EXPECT_NEAR(at.x, middle.x, 0.5f);
       EXPECT_FALSE(s.markerShown(1));
       EXPECT_FALSE(s.markerShown(2));
       EXPECT_FALSE(s.oneKeyShown());
       s.changeMailType(2);
       EXPECT_TRUE(s.emptyShown());
       // Opening the screen plays the first sound and the change of tab the second. The whole list
       // is compared, so an extra or repeated sound would fail too.
       EXPECT_EQ(f.sounds(), (std::vector<std::string>{"res/common/sounds/effect/button/panel_1_open.mp3",
                                                       "res/common/sounds/effect/button/panel_2_open.mp3"}));
     }},
    {"AllReadRewardsStandReadWithoutButtonOrMarker",
     [](MailScreen& f) {
       MailM->init(Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 100, 1, Json::array({enc(ERK_Coin, 5)})),
                                rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 200, 1, Json::array({enc(ERK_Coin, 5)}))}));
       auto& s = f.open();
       // partIds() takes the tab and then the part, 1 for unread and 2 for read. Within a part the
       // newest comes first: sent at 200, then at 100.
       EXPECT_EQ(s.partIds(1, 1), Ids{});
       EXPECT_EQ(s.partIds(1, 2), (Ids{2, 1}));
       EXPECT_FALSE(s.oneKeyShown());
       EXPECT_FALSE(s.markerShown(1));
       EXPECT_FALSE(s.emptyShown());
       EXPECT_TRUE(s.row(1, 2)->isRead());
       ASSERT_NE(s.row(1, 2)->readStamp(), nullptr);
       EXPECT_TRUE(s.row(1, 2)->readStamp()->isVisible());
     }},
    {"UnreadListsFirstAndNoticeMarkerBeforeItsTabIsBuilt",
     [](MailScreen& f) {
       MailM->init(Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 300, 1), rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 100, 0),
                                rewardEnvelope(3, MAIL_ARENA_RANK_ENC_TYPE, 200, 0), f.notice(4, 50, 0)}));
       auto& s = f.open();
       // Mail 1 is the newest, sent at 300, but it is read and so stands behind the unread 3 and
       // 2.
       EXPECT_EQ(s.listIds(1), (Ids{3, 2, 1}));
       EXPECT_FALSE(s.tabBuilt(2));
       EXPECT_TRUE(s.markerShown(1));
       // The second tab has no rows yet, so its marker has to come from the mailbox and not from a
       // list.
       EXPECT_TRUE(s.markerShown(2));
       EXPECT_TRUE(s.oneKeyShown());
       s.changeMailType(2);
       // Unread mail 4 does not bring the button back: collect-all belongs to the rewards tab
       // alone.
       EXPECT_FALSE(s.oneKeyShown());
       EXPECT_EQ(s.listIds(2), Ids{4});
     }},
    {"ClaimedCompensationMovesToTheReadNoticesAndArenaGoes",
     [](MailScreen& f) {
       const int64_t t = f.now();
       Json expired = rewardEnvelope(3, MAIL_COMPENSATION_ENC_TYPE, t - 50, 0, Json::array({enc(ERK_Coin, 1)}));
       // Two seconds instead of seven days, so that moving the clock below puts this one mail past
       // its end and leaves the others valid.
       expired["MailIf"]["BaseIf"]["EndTime"] = t + 2;
       MailM->init(Json::array({rewardEnvelope(1, MAIL_COMPENSATION_ENC_TYPE, t - 100, 0, Json::array({enc(ERK_Coin, 10)})),
                                rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, t - 200, 0, Json::array({enc(ERK_Coin, 20)})),
                                expired, f.notice(4, t - 50, 1), f.notice(5, t - 150, 1)}));
       auto& s = f.open();
       // Going there and back builds the notices tab first, so the claimed mail has to be inserted
       // into rows that already exist.
       s.changeMailType(2);
       s.changeMailType(1);
       f.claimRow(1, 1, f.claimReply(Json::array({{{"ID", ERK_Coin}, {"CurValue", 1010}}})));
       EXPECT_EQ(s.partIds(1, 1), (Ids{3, 2}));
       // Mail 1 was sent at t - 100 and so falls between 4 at t - 50 and 5 at t - 150.
       EXPECT_EQ(s.partIds(2, 2), (Ids{4, 1, 5}));  // by send time among the read notices
       EXPECT_EQ(s.listIds(2), (Ids{4, 1, 5}));
       EXPECT_TRUE(s.row(2, 1)->isRead());
       EXPECT_FALSE(s.row(2, 1)->hasAttachStrip());
       f.claimRow(1, 2, f.claimReply(Json::array({{{"ID", ERK_Coin}, {"CurValue", 1030}}})));
       // An arena mail is gone after its claim, unlike compensation, which moves to the notices.
       EXPECT_EQ(s.listIds(1), Ids{3});
       // Past its end by the time its reply arrives: it leaves the screen.
       TimeEventM->syncSevTime(f.now() + 10);
       f.claimRow(1, 3, f.claimReply(Json::array({{{"ID", ERK_Coin}, {"CurValue", 1031}}})));
       EXPECT_EQ(s.listIds(1), Ids{});
       EXPECT_EQ(s.listIds(2), (Ids{4, 1, 5}));
     }},
    {"ReadingANoticeMovesItIntoTheReadPart",
     [](MailScreen& f) {
       MailM->init(Json::array({f.notice(1, 100, 1), f.notice(2, 300, 0), f.notice(3, 200, 1), f.notice(4, 400, 0)}));
       auto& s = f.open();
       s.changeMailType(2);
       // Unread 4 and 2 come first by send time, then read 3 and 1.
       EXPECT_EQ(s.listIds(2), (Ids{4, 2, 3, 1}));
       f.peer.answer(kMailReq, kMailAck, R"({"ErrCode":0,"ReadType":1})");
       s.row(2, 2)->tap();
       f.closeOnX();
       ASSERT_TRUE(f.until([&] { return !MailM->readPending(); }));
       // The parts are checked because the whole list cannot show the move: mail 2, sent at 300,
       // goes from the end of the unread part to the top of the read part, and the order stays 4,
       // 2, 3, 1.
       EXPECT_EQ(s.partIds(2, 1), Ids{4});
       EXPECT_EQ(s.partIds(2, 2), (Ids{2, 3, 1}));
       EXPECT_EQ(s.listIds(2), (Ids{4, 2, 3, 1}));
       // A read notice sends nothing.
       const size_t sent = f.peer.framesNamed(kMailReq).size();
       s.row(2, 3)->tap();
       f.closeOnX();
       f.pump();
       EXPECT_EQ(f.peer.framesNamed(kMailReq).size(), sent);
     }},
    {"CollectAllBeforeTheNoticesAreBuiltListsCompensationOnceUnread",
     [](MailScreen& f) {
       const int64_t t = f.now();
       MailM->init(Json::array({rewardEnvelope(1, MAIL_COMPENSATION_ENC_TYPE, t - 100, 0, Json::array({enc(ERK_Coin, 10)})),
                                rewardEnvelope(2, MAIL_COMPENSATION_ENC_TYPE, t - 200, 0, Json::array({enc(ERK_Gold, 5)})),
                                rewardEnvelope(3, MAIL_ARENA_RANK_ENC_TYPE, t - 300, 0, Json::array({enc(ERK_Coin, 20)}))}));
       auto& s = f.open();
       // X on the summary sends nothing.
       s.oneKeyControl();
       f.closeOnX();
       f.pump();
       EXPECT_TRUE(f.peer.framesNamed(kMailReq).empty());
       // The totals match a start of 1000 coins and 50 gold: 10 and 20 coins give 1030, 5 gold
       // gives 55.
       f.collectAll(f.claimReply(Json::array({{{"ID", ERK_Coin}, {"CurValue", 1030}}, {{"ID", ERK_Gold}, {"CurValue", 55}}})));
       EXPECT_EQ(s.listIds(1), Ids{});
       EXPECT_FALSE(s.oneKeyShown());
       // Nobody has opened the second tab here; collecting all has to build it.
       ASSERT_TRUE(s.tabBuilt(2));
       // After collect-all, compensation arrives among the unread notices, whereas a single claim
       // puts it among the read ones. The full list below shows that neither mail is entered
       // twice.
       EXPECT_EQ(s.partIds(2, 1), (Ids{1, 2}));
       EXPECT_EQ(s.listIds(2), (Ids{1, 2}));
       EXPECT_TRUE(s.markerShown(2));
       EXPECT_FALSE(s.row(2, 1)->isRead());
     }},
    {"NewMailWhileOpenGoesOnTopAndAKnownIdIsIgnored",
     [](MailScreen& f) {
       MailM->init(Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 500, 0)}));
       auto& s = f.open();
       MailM->addMailData(rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 100, 0));
       // Mail 2 has the older send time, 100 against 500, and still goes on top: while the screen
       // is open, arrival counts and not the date.
       EXPECT_EQ(s.listIds(1), (Ids{2, 1}));
       // The event is posted again by hand for a mail that already has its row, and must not give
       // it a second one.
       ObjNotificationM->postEvent(MAIL_ADD_NEW_LETTER, Json{{"mail", 2}});
       EXPECT_EQ(s.listIds(1), (Ids{2, 1}));
       // A notice arriving while its tab is not built only updates the marker.
       MailM->addMailData(f.notice(3, 50, 0));
       EXPECT_TRUE(s.markerShown(2));
       s.changeMailType(2);
       EXPECT_EQ(s.listIds(2), Ids{3});
     }},
    {"ASameIdReplacementTakesTheTop",
     [](MailScreen& f) {
       MailM->init(Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 500, 0), rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 100, 0)}));
       auto& s = f.open();
       // Kept for comparison: the id stays 2, so only the record behind the row can show that it
       // was replaced.
       auto before = s.row(1, 2)->model();
       MailM->addMailData(rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 90, 0));
       EXPECT_EQ(s.listIds(1), (Ids{2, 1}));
       EXPECT_NE(s.row(1, 2)->model(), before);
     }},
    {"AReloadWhileOpenRebindsRowsByMailId",
     [](MailScreen& f) {
       const int64_t t = f.now();
       auto list = Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, t - 100, 0, Json::array({enc(ERK_Coin, 3)})),
                                rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, t - 200, 0, Json::array({enc(ERK_Coin, 4)})),
                                f.notice(3, t - 50, 0)});
       MailM->init(list);
       auto& s = f.open();
       s.changeMailType(2);
       // Loading the same list again gives equal ids but new records. Rows that held on to the old
       // ones would look right and yet miss what happens from now on.
       MailM->clear();
       MailM->init(list);
       EXPECT_EQ(s.listIds(1), (Ids{1, 2}));
       EXPECT_EQ(s.listIds(2), Ids{3});
       // Compares the record itself, not its id, with the one the mailbox holds now.
       EXPECT_EQ(s.row(1, 1)->model(), MailM->getMail(1));
       EXPECT_TRUE(s.row(1, 1)->isListening());
       // The new records' events and deletions reach the rows.
       s.changeMailType(1);
       f.collectAll(f.claimReply(Json::array({{{"ID", ERK_Coin}, {"CurValue", 1007}}})));
       EXPECT_EQ(s.listIds(1), Ids{});
       EXPECT_EQ(s.listIds(2), Ids{3});
     }},
    {"AReplyAfterTheTabChangedRegroupsItsOwnMail",
     [](MailScreen& f) {
       const int64_t t = f.now();
       MailM->init(Json::array({rewardEnvelope(1, MAIL_COMPENSATION_ENC_TYPE, t - 100, 0, Json::array({enc(ERK_Coin, 10)})),
                                f.notice(2, t - 50, 0)}));
       auto& s = f.open();
       s.changeMailType(2);
       s.changeMailType(1);
       // No answer is scripted: the test holds the reply back to send it by hand once the tab has
       // changed.
       f.peer.drop(kMailReq);
       s.row(1, 1)->tap();
       s.popup()->tapOk();
       // The request has to reach the peer before the tab changes; otherwise the order under test
       // would not be certain.
       ASSERT_TRUE(f.until([&] { return f.peer.framesNamed(kMailReq).size() == 1; }));
       s.changeMailType(2);
       f.peer.sendFrame(orv::test::ScriptedTcpPeer::idOf(kMailAck), 0,
                        f.claimReply(Json::array({{{"ID", ERK_Coin}, {"CurValue", 1010}}})).dump());
       ASSERT_TRUE(f.until([&] { return !MailM->readPending(); }));
       // The reply arrives with the notices in front, yet mail 1 has to leave the rewards tab,
       // where it was tapped, and join the read notices.
       EXPECT_EQ(s.listIds(1), Ids{});
       EXPECT_EQ(s.partIds(2, 1), Ids{2});
       EXPECT_EQ(s.partIds(2, 2), Ids{1});
     }},
    {"RowsShowThreeAttachmentsAndAHeroPortrait",
     [](MailScreen& f) {
       MailM->init(Json::array(
           {rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 100, 0,
                           Json::array({enc(ERK_Coin, 1), enc(ERK_Gold, 2), enc(ERK_Vit, 3), enc(ERK_Coin, 4), enc(ERK_Gold, 5)})),
            rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 200, 0, Json::array({enc(ERK_Hero, 1, 7)})),
            rewardEnvelope(3, MAIL_ARENA_RANK_ENC_TYPE, 50, 0)}));
       auto& s = f.open();
       // Five attachments show as three icons, and a mail without any shows none.
       EXPECT_EQ(s.row(1, 1)->attachIconCount(), 3u);
       EXPECT_EQ(s.row(1, 3)->attachIconCount(), 0u);
       ASSERT_EQ(s.row(1, 2)->attachIconCount(), 1u);
       auto* hero = dynamic_cast<const EncImg*>(s.row(1, 2)->attachStrip()->getChildren()[0].get());
       ASSERT_NE(hero, nullptr);
       ASSERT_NE(hero->heroIcon(), nullptr);
       EXPECT_EQ(hero->picturePath(), EncImg::heroHeadPath(7));
       // Hero 7 reports goods id 30007, the same as in the pop-up's rows.
       EXPECT_EQ(hero->goodsID(), 30007);
     }},
    {"TheRowDateInBothLanguages",
     [](MailScreen&) {
       // 2024-03-05 10:00 in the server's zone.
       const int64_t at = 1709632800 - TimeEventM->timeZoneDifTime();
       // A row shows only the day, without the hour and minute that Mail::dateText() adds, and
       // without leading zeros. The flag picks the form with dashes.
       EXPECT_EQ(MailItemUI::dateText(at, true), "2024-3-5");
       EXPECT_EQ(MailItemUI::dateText(at, false), "2024年3月5日");
     }},
    {"TheRowStaysDarkUntilItsPopupCloses",
     [](MailScreen& f) {
       // Both mails are read already, so neither closing by OK nor by X may send a request, and
       // the check at the end can ask for none at all.
       MailM->init(Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 100, 1), f.notice(2, 100, 1)}));
       auto& s = f.open();
       s.row(1, 1)->tap();
       EXPECT_TRUE(s.row(1, 1)->isDark());
       s.popup()->tapOk();  // a read mail's claim sends nothing and only closes
       EXPECT_FALSE(s.row(1, 1)->isDark());
       s.row(1, 1)->tap();
       f.closeOnX();
       EXPECT_FALSE(s.row(1, 1)->isDark());
       f.pump();
       EXPECT_TRUE(f.peer.framesNamed(kMailReq).empty());
     }},
};

// The names come from the table, so they must be unique and use only characters that a test name
// allows.
INSTANTIATE_TEST_SUITE_P(Cases, MailScreenCases, ::testing::ValuesIn(kScreenCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

TEST_F(MailScreen, ItsTabsAndCollectAllStandInsideItsWindowBesideTheListInBothLanguages) {
  // Outside the window they would stand on the city's buttons behind it; on
  // the list, collect-all would stand on a row's attachments.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    MailM->init(Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 100, 0, Json::array({enc(ERK_Coin, 5)}))}));
    auto& s = open();
    ASSERT_TRUE(s.oneKeyShown());
    auto* root = s.uiWidget();
    // Panel is the window that everything has to stay within, Panel_Center the list area that the
    // buttons have to keep off.
    ASSERT_TRUE(root && root->seekByName("Panel") && root->seekByName("Panel_Center"));
    const engine::Rect window = orv::test::worldBox(*root->seekByName("Panel"));
    const engine::Rect list = orv::test::worldBox(*root->seekByName("Panel_Center"));
    for (int t = 1; t <= 2; ++t) {
      SCOPED_TRACE(t);
      ASSERT_NE(s.tabButton(t), nullptr);
      const engine::Rect tab = orv::test::worldBox(*s.tabButton(t));
      EXPECT_TRUE(orv::test::boxWithin(tab, window));
      EXPECT_FALSE(orv::test::boxesOverlap(tab, list));
      // A title may be longer in one language than in the other, so each text on the button is
      // checked against the button's own box.
      for (const auto& child : s.tabButton(t)->getChildren())
        if (auto* title = dynamic_cast<engine::ui::Text*>(child.get())) {
          EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*title), tab));
        }
    }
    const engine::Rect collect = orv::test::worldBox(*s.oneKeyButton());
    EXPECT_TRUE(orv::test::boxWithin(collect, window));
    EXPECT_FALSE(orv::test::boxesOverlap(collect, list));
    EXPECT_FALSE(orv::test::boxesOverlap(collect, orv::test::worldBox(*s.tabButton(2))));
    // Each language opens a screen of its own, so this one is closed before the next pass.
    // Clearing ui keeps the destructor from closing it again.
    ScenesM->destroyCCSUI(ui->getRealName());
    ui = nullptr;
  });
}

TEST_F(MailScreen, AnEmptyTabSaysWhichMailItHasNoneOfInsideItsListInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  struct Case {
    int emptyTab;  // the other tab holds the one mail
    const char* words;
  };
  orv::test::inEachLanguage([&] {
    for (const Case c : {Case{1, UIMailController::kNoRewardsText}, Case{2, UIMailController::kNoNoticesText}}) {
      SCOPED_TRACE(c.emptyTab);
      // Gives the opposite tab: 3 - 1 is 2 and 3 - 2 is 1.
      const int other = 3 - c.emptyTab;
      MailM->clear();  // the case before left its mail
      // The one mail goes to the other tab: a notice when the rewards are to be empty, a reward
      // when the notices are.
      MailM->init(Json::array({c.emptyTab == 1 ? notice(1, 100, 0) : rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 100, 0)}));
      auto& s = open();
      // The filled tab comes first, so the picture has to be hidden there and then appear on the
      // change, not merely stand from the opening.
      s.changeMailType(other);
      EXPECT_FALSE(s.emptyShown());
      s.changeMailType(c.emptyTab);
      EXPECT_TRUE(s.emptyShown());
      const engine::ui::Text* line = s.emptyNote().line();
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->getString(), getLangTxt(c.words));
      auto* list = s.uiWidget()->seekByName(c.emptyTab == 1 ? "ListView_1" : "ListView_2");
      ASSERT_NE(list, nullptr);
      const engine::Rect box = orv::test::worldBox(*list);
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), box)) << line->getString();
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*s.emptyPicture()), box));
      EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*line), orv::test::worldBox(*s.emptyPicture())));
      // The line may wrap but must not be cut short, which would show as "..." in one of its
      // lines.
      for (const std::string& l : line->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
      ScenesM->destroyCCSUI(ui->getRealName());
      ui = nullptr;
    }
  });
}

}  // namespace
}  // namespace orv::app::models_test
