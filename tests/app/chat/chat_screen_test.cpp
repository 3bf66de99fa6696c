// The chat screen and its private panel over a loopback game server: the
// tab gates and the send rules in their order, the input limits, the
// partner list's order, markers and jumps, the partner list's line while it
// is empty, blacklisting the only partner, and the channel lists kept
// between openings until the next login.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/sky/skyM.h"
#include "app/models/union/UnionM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/arena/skyPlayerInfo.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/chatPanel/UIChatController.h"
#include "app/uitab/chatPanel/privateChat/PrivateChatMain.h"
#include "app/uitab/chatPanel/privateChat/PrivateFriendLst.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Opens the chat screen over a connected session, acts on it through its controller, and checks
// the resulting tabs, lists, toasts and sent frames. The fixture fills the shared models first and
// leaves the opening to each test, because some must add partners or name a start tab beforehand.
// Partners go straight into the private chat store that the panel reads. Toasts are read back from
// the captured log, requests from the frames the peer received. The models outlive each opened
// screen, so a screen can be closed and opened again on the same chat state.
constexpr int64_t kScreenMe = 1001;

std::string L(const char* key) { return getLangTxt(key); }
// Picks between two texts where a test spells out both languages itself instead of looking one up
// by key.
bool en() { return config().isEnglish(); }

class ChatScreenTest : public session_test::SessionFixture {
 protected:
  // The models are made in the initializer list because the body already writes to Player,
  // TimeEventM and ChatScheduler. Level 30 lies above the level gates tested here (20 for the
  // union, 12 for the world), so tests of a gate call Player->init again with a lower level.
  ChatScreenTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", kScreenMe}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(1767225600);
    ChatScheduler->hooks().newestScreenName = [] { return std::optional<std::string>("uiChat"); };
    EXPECT_TRUE(connect());
    ChatScheduler->doInit();
  }
  // The screen must go before the models, as its controller is registered with the chat service
  // while it is open.
  ~ChatScreenTest() override {
    close();
    models.reset();
  }
  // The returned reference lives only as long as the scene keeps the controller, so it must not be
  // used after close(). Null params ask for no particular tab; {"chatType", "private"} asks for
  // the private one.
  UIChatController& open(const json& params = nullptr) {
    auto c = std::make_shared<UIChatController>(params);
    screen = c;
    ui = ScenesM->addCCSUI(c, UIChatController::kLayout, UIChatController::kName);
    EXPECT_TRUE(ui);
    return *c;
  }
  // Resetting ui makes a second call do nothing, which matters because the destructor calls this
  // again after tests that close the screen themselves.
  void close() {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
  UIChatController& S() { return *screen.lock(); }
  PrivateChats& pri() { return ChatScheduler->privateChats(); }
  // Stores a partner without any server reply. With lastRead set, one message from the partner to
  // the player is appended with that send time, which gives the partner list something to sort by;
  // with nullopt the conversation stays empty. The new-message flag follows unread alone, so an
  // added message does not raise it.
  void addPartner(int64_t id, const std::string& name, int flag, int lvl, std::optional<int64_t> lastRead,
                  bool unread = false) {
    ChatPrivatePeer e;
    e.ID = id;
    e.FriendFlag = flag;
    e.NewMsgFlag = unread ? luaDefine::MSG_FLAG : luaDefine::NOT_MSG_FLAG;
    e.PlayerIf = json{{"PlayerID", id}, {"Nickname", name}, {"Lvl", lvl}, {"MID", 10036}};
    ASSERT_TRUE(pri().initAddPrivatePlayer(e));
    if (lastRead) {
      ChatPrivateMsg m;
      m.SendPID = id;
      m.RecePID = kScreenMe;
      m.Msg = "hi";
      m.SendT = *lastRead;
      pri().getPriFriendDataByID(id)->msgArr.push_back(m);
    }
  }
  // Takes the text behind the first "toast: " of each captured line, 7 being the length of that
  // prefix. Lines without it are skipped, and the order of the log is kept, so a test can compare
  // both the texts and their sequence.
  std::vector<std::string> toasts(const orv::test::LogCapture& logs) const {
    std::vector<std::string> out;
    for (const auto& l : logs.lines())
      if (auto at = l.find("toast: "); at != std::string::npos) out.push_back(l.substr(at + 7));
    return out;
  }
  std::vector<json> sent(const std::string& name) const {
    std::vector<json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(json::parse(f.body));
    return out;
  }

  std::unique_ptr<GameModels> models;
  // Weak, so that the fixture does not keep a closed controller alive. S() does not check the
  // lock, and is therefore for use between open() and close() only.
  std::weak_ptr<UIChatController> screen;
  UIControlPtr ui;
};

TEST_F(ChatScreenTest, OpensOnTheLastTabWithItsLabelsAndRegistersWhileActive) {
  auto& s = open();
  EXPECT_EQ(s.shownIndex(), kChatChannelAll);
  EXPECT_EQ(s.tabLabel(kChatChannelAll), L("全 部"));
  EXPECT_FALSE(s.tab(kChatChannelTeam)->isVisibleFlagSet());
  // The shown tabs stand one step apart, the team tab taking no place.
  const float step = s.tab(2)->getPositionX() - s.tab(1)->getPositionX();
  EXPECT_FLOAT_EQ(s.tab(kChatChannelSystem)->getPositionX() - s.tab(kChatChannelPrivate)->getPositionX(), step);
  // The all tab shows the world's name here because text typed on it is sent to the world channel.
  EXPECT_EQ(s.channelIndicator(), en() ? "World" : "世界");
  auto* indicatorPlate = S().uiWidget()->seekByNameAs<engine::ui::Widget>("Button_showChannel");
  ASSERT_NE(indicatorPlate, nullptr);
  EXPECT_FALSE(indicatorPlate->isTouchEnabled());
  EXPECT_TRUE(ChatScheduler->isRegistered(&s));
  // An open screen switches the service to the chat panel's loop, and closing it must hand the
  // loop back to the menu's kind.
  EXPECT_EQ(ChatScheduler->loopType(), ChatSchedulerModel::kLoopChatPanel);
  EXPECT_EQ(ChatScheduler->ChatListViewArr.size(), 6u);
  close();
  EXPECT_EQ(ChatScheduler->loopType(), ChatSchedulerModel::kLoopChatMenu);
  // "private" opens on the private tab whatever was shown last.
  auto& p = open(json{{"chatType", "private"}});
  EXPECT_EQ(p.shownIndex(), kChatChannelPrivate);
  EXPECT_EQ(p.channelIndicator(), en() ? "Private" : "私聊");
  EXPECT_TRUE(p.privatePanel()->isVisible());
}

// The layout's list only places the channel lists: it never stands empty
// under them. An empty system tab says why in the shown list.
TEST_F(ChatScreenTest, TheSystemTabSaysItHasNoLinesAndTheLayoutsListStaysHidden) {
  auto& s = open();
  s.selectChannel(kChatChannelSystem);
  auto* layoutList = s.uiWidget()->seekByName("ListView_content");
  ASSERT_NE(layoutList, nullptr);
  EXPECT_FALSE(layoutList->isVisible());
  ChatListView* system = s.list(kChatChannelSystem);
  ASSERT_NE(system, nullptr);
  ASSERT_TRUE(system->getIsVisible());
  ASSERT_TRUE(system->emptyNote().shown());
  EXPECT_EQ(system->emptyNote().line()->getString(), L(ChatListView::emptyText(kChatChannelSystem)));
}

TEST_F(ChatScreenTest, TheUnionTabsGatesToastInOrderAndKeepThePreviousTab) {
  auto& s = open();
  // Starting from the system tab, not the default all tab, shows that a refused switch keeps the
  // previous tab and does not fall back to the first one. This tab also has no input, so the input
  // must stay hidden after both refusals.
  s.selectChannel(kChatChannelSystem);
  EXPECT_FALSE(s.inputShown());
  orv::test::LogCapture logs;
  // At level 19 both gates would refuse, yet only the level toast comes, so the level is tested
  // first. Level 20 is the lowest that passes it and lets the second gate speak.
  Player->init(json{{"ID", kScreenMe}, {"Nickname", "Aster"}, {"Lvl", 19}});
  s.selectChannel(kChatChannelUnion);
  Player->init(json{{"ID", kScreenMe}, {"Nickname", "Aster"}, {"Lvl", 20}});
  s.selectChannel(kChatChannelUnion);  // union data not in yet
  EXPECT_EQ(toasts(logs), (std::vector<std::string>{en() ? "Level reach 20 unlock Guild" : "20战队等级开放公会",
                                                   L("公会数据初始化未完成，请稍候再试")}));
  EXPECT_EQ(s.shownIndex(), kChatChannelSystem);
  EXPECT_FALSE(s.inputShown());
  s.selectChannel(kChatChannelWorld);
  EXPECT_TRUE(s.inputShown());
  EXPECT_FALSE(s.tab(kChatChannelWorld)->isTouchEnabled());
  EXPECT_FLOAT_EQ(s.tab(kChatChannelWorld)->getContentSize().height, UIChatController::kTabSelectedH);
  EXPECT_TRUE(s.tab(kChatChannelAll)->isTouchEnabled());
}

TEST_F(ChatScreenTest, SendingChecksPartnerLevelAndTextInThatOrderAndTheAllTabSendsToTheWorld) {
  auto& s = open();
  orv::test::LogCapture logs;
  s.selectChannel(kChatChannelPrivate);
  s.onSendBtnClick();  // no partner: that toast before the empty text
  s.selectChannel(kChatChannelAll);
  // Level 11 is one below the world chat limit and 12 is the limit itself. The input stays empty
  // throughout, so each toast shows which check stopped the send: partner, then level, then text.
  Player->init(json{{"ID", kScreenMe}, {"Nickname", "Aster"}, {"Lvl", 11}});
  s.onSendBtnClick();  // below the world level: before the empty text
  Player->init(json{{"ID", kScreenMe}, {"Nickname", "Aster"}, {"Lvl", 12}});
  s.onSendBtnClick();
  EXPECT_EQ(toasts(logs), (std::vector<std::string>{L("请先选择一个私聊好友"),
                                                   en() ? "Reach Lv.12 to use world chat" : "战队12级时才可以世界聊天",
                                                   L("请输入想说的话")}));
  // The answer is set up before the click, so that it is ready when the request reaches the peer.
  peer.answer("msgid_P_SENDMSG_REQ", "msgid_P_SENDMSG_ACK", R"({"ErrCode":0})");
  s.editBox()->setText("   ");  // blanks pass
  s.onSendBtnClick();
  ASSERT_TRUE(until([&] { return !sent("msgid_P_SENDMSG_REQ").empty(); }));
  const json body = sent("msgid_P_SENDMSG_REQ")[0];
  EXPECT_EQ(body.at("ChnlID"), kChatChannelWorld);
  EXPECT_EQ(body.at("MType"), 0);
  EXPECT_EQ(s.editBox()->getText(), "");
}

TEST_F(ChatScreenTest, TheInputIsCutAtTheLimitOfTheTabShownWhileTyping) {
  auto& s = open();
  const std::string long201(201, 'a');
  s.editBox()->setText(long201);
  // setText alone does not cut anything; the limit is applied when the Changed event is handled.
  // That is why each text set here is followed by the event.
  s.onEditBoxEventHandle(engine::ui::TextField::EventType::Changed);
  EXPECT_EQ(s.editBox()->getText().size(), 200u);
  s.selectChannel(kChatChannelPrivate);
  EXPECT_EQ(s.editBox()->getText().size(), 200u);  // switching does not cut again
  s.onEditBoxEventHandle(engine::ui::TextField::EventType::Changed);
  EXPECT_EQ(s.editBox()->getText().size(), PrivateChats::MAX_PRIVATE_MAG_LEN);
  // A Chinese character counts as one, or by its three bytes in an English
  // build, where the one that reaches the limit stays whole.
  std::string cn;
  // Three characters over the limit, so the text has to be cut whichever way the build counts.
  for (size_t i = 0; i < PrivateChats::MAX_PRIVATE_MAG_LEN + 3; ++i) cn += "字";
  s.editBox()->setText(cn);
  s.onEditBoxEventHandle(engine::ui::TextField::EventType::Changed);
  // The division rounds up because the character that reaches the limit is kept whole. A limit of
  // 10 bytes, for example, would give (10 + 2) / 3 = 4 characters, which take 12 bytes.
  const size_t chars = en() ? (PrivateChats::MAX_PRIVATE_MAG_LEN + 2) / 3 : PrivateChats::MAX_PRIVATE_MAG_LEN;
  EXPECT_EQ(s.editBox()->getText().size(), chars * 3);
  // Typing holds the back button; the end gives it back 0.2 s later.
  s.onEditBoxEventHandle(engine::ui::TextField::EventType::Began);
  s.onEditBoxEventHandle(engine::ui::TextField::EventType::Ended);
  runFor(0.1);
  s.onEditBoxEventHandle(engine::ui::TextField::EventType::Began);
  // The first end came at 0 s and would free the button at 0.2 s. Typing began again at 0.1 s, and
  // this run goes on to 0.3 s, past that moment, so a delay left running would show.
  runFor(0.2);  // the first end's delay must not free it while typing again
  EXPECT_FALSE(s.backButton()->touchLayout().isTouchEnabled());
  s.onEditBoxEventHandle(engine::ui::TextField::EventType::Return);
  runFor(0.25);
  EXPECT_TRUE(s.backButton()->touchLayout().isTouchEnabled());
}

TEST_F(ChatScreenTest, PartnersComeNewestFirstAndANewMessageRisesWithItsMarker) {
  addPartner(11, "A", luaDefine::FRIEND_FLAG, 30, 1767225600 + 36000);   // 10:00
  addPartner(12, "B", luaDefine::FRIEND_FLAG, 30, 1767225600 + 36300);   // 10:05
  addPartner(13, "C", luaDefine::FRIEND_FLAG, 30, std::nullopt);          // no message
  addPartner(14, "D", luaDefine::NOT_FRIEND_FLAG, 10, std::nullopt);      // a stranger: larger flag first
  auto& s = open(json{{"chatType", "private"}});
  auto* lst = s.privatePanel()->friendLst();
  ASSERT_NE(lst, nullptr);
  // B at 10:05 comes before A at 10:00, and partners with a message come before those without.
  // Between the last two, the stranger D precedes the friend C, although D's level is lower.
  EXPECT_EQ(lst->order(), (std::vector<int64_t>{12, 11, 14, 13}));
  EXPECT_EQ(s.privatePanel()->getSelectedFriendID(), 12);
  EXPECT_EQ(s.privatePanel()->titleTexts(), (std::vector<std::string>{L("与") + " ", "B", " " + L("对话中") + "..."}));
  EXPECT_EQ(lst->row(12)->bgPath(), PrivateFriendLstItem::kBgSelected);
  EXPECT_EQ(lst->row(14)->typePath(), PrivateFriendLstItem::kIconStranger);

  // A message from C: its marker shows, it rises, B stays chosen.
  pri().getPriFriendDataByID(13)->NewMsgFlag = luaDefine::MSG_FLAG;
  // Setting the flag changes only the stored partner. This call makes the screen notice it, which
  // updates the row, the order and the private tab's marker together.
  s.checkHasNewPrivateChat();
  EXPECT_TRUE(lst->row(13)->markerShown());
  EXPECT_EQ(lst->order().front(), 13);
  EXPECT_EQ(s.privatePanel()->getSelectedFriendID(), 12);
  EXPECT_TRUE(s.privateMarkerShown());

  // A user's tap chooses without moving the row.
  lst->onItemClick(*lst->row(14), true);
  EXPECT_EQ(s.privatePanel()->getSelectedFriendID(), 14);
  EXPECT_EQ(lst->order().front(), 13);
}

TEST_F(ChatScreenTest, ThePartnerListSaysWhyItIsEmptyInsideItsBoxUntilAPartnerComes) {
  // The checks below measure the drawn line and read how it was broken up, so a service that lays
  // out text with a real font is set before the first opening.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    auto& s = open(json{{"chatType", "private"}});
    auto* lst = s.privatePanel()->friendLst();
    ASSERT_NE(lst, nullptr);
    ASSERT_NE(lst->listView(), nullptr);
    const EmptyListNote& note = lst->emptyNote();
    ASSERT_TRUE(note.shown());
    ASSERT_NE(note.line(), nullptr);
    EXPECT_EQ(note.line()->getString(), L(PrivateFriendLst::kEmptyText));
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*note.line()), orv::test::worldBox(*lst->listView())))
        << note.line()->getString();
    // An ellipsis in a line would mean that the text had been shortened to fit, which the box
    // check alone would not reveal.
    for (const std::string& l : note.line()->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;

    addPartner(11, "A", luaDefine::FRIEND_FLAG, 30, 1767225600 + 36000);
    // The partner was put into the store behind the open list's back, so the list has to be told
    // to read it again before the note can go.
    lst->doPriFriRefrush();
    EXPECT_EQ(lst->getItemsNum(), 1u);
    EXPECT_FALSE(lst->emptyNote().shown());
    close();
    pri().clear();  // the next language's pass opens on no partner again
  });
}

TEST_F(ChatScreenTest, APrivateChatStartedFromACardSwitchesTabAndSelectsThePartnerAtTheTop) {
  addPartner(11, "A", luaDefine::FRIEND_FLAG, 30, 1767225600 + 36000);
  addPartner(12, "B", luaDefine::FRIEND_FLAG, 30, 1767225600 + 36300);
  auto& s = open();
  // Visiting the private tab first fills its list with 12 on top, the newer of the two. Partner 11
  // can then come first only through the jump, not through the initial sort.
  s.selectChannel(kChatChannelPrivate);
  s.selectChannel(kChatChannelWorld);
  ChatPrivatePeer e;
  e.ID = 11;
  e.FriendFlag = luaDefine::FRIEND_FLAG;
  e.PlayerIf = json{{"PlayerID", 11}, {"Nickname", "A"}, {"Lvl", 30}};
  pri().doPrivateChatStart(11, e);
  EXPECT_EQ(s.shownIndex(), kChatChannelPrivate);
  EXPECT_EQ(s.privatePanel()->getSelectedFriendID(), 11);
  EXPECT_EQ(s.privatePanel()->friendLst()->order().front(), 11);
  // The jump target is used up by the switch; if it stayed set, a later visit to the tab could
  // jump again.
  EXPECT_FALSE(pri().getJumpToPrivateChatPlayerID());
}

TEST_F(ChatScreenTest, BlacklistingTheOnlyPartnerEmptiesListTitleAndConversation) {
  addPartner(11, "A", luaDefine::FRIEND_FLAG, 30, 1767225600 + 36000);
  auto& s = open(json{{"chatType", "private"}});
  auto* panel = s.privatePanel();
  EXPECT_EQ(panel->getSelectedFriendID(), 11);
  panel->moveToBlack(nullptr, json{{"PlayerID", 11}}, true);
  EXPECT_EQ(panel->friendLst()->getItemsNum(), 0u);
  EXPECT_FALSE(panel->getSelectedFriendID());
  EXPECT_TRUE(panel->titleTexts().empty());
  orv::test::LogCapture logs;
  // The text is not empty, so the toast can only come from the partner check: the blacklisted
  // player is no longer a target for sending.
  s.editBox()->setText("hello");
  s.onSendBtnClick();
  EXPECT_EQ(toasts(logs), (std::vector<std::string>{L("请先选择一个私聊好友")}));
  // The view button does nothing without a partner.
  panel->showPlayerInfo();
  EXPECT_TRUE(sent("msgid_P_GET_PLAYER_REQ").empty());
}

TEST_F(ChatScreenTest, TheListsAreKeptBetweenOpeningsAndMadeAgainAfterTheNextLogin) {
  open();
  // Holding a reference keeps the first list alive to the end of the test. Without it a new list
  // could be given the same address, and the pointer comparisons below would prove nothing.
  auto held = S().list(kChatChannelWorld)->getListView()->ptr();
  auto* first = held.get();
  close();
  // Closing takes the kept list out of the scene tree, so the next opening can attach the same
  // object to its own screen.
  EXPECT_FALSE(first->getParent());
  open();
  EXPECT_EQ(S().list(kChatChannelWorld)->getListView(), first);
  EXPECT_TRUE(first->getParent());
  close();
  ChatScheduler->doInit();  // the next entry of the main city
  EXPECT_TRUE(ChatScheduler->ChatListViewArr.empty());
  EXPECT_EQ(ChatScheduler->showChannelIndex, kChatChannelAll);
  open();
  EXPECT_NE(S().list(kChatChannelWorld)->getListView(), first);
}

TEST_F(ChatScreenTest, ASkyArenaNameOpensTheSkyPanelAndAnotherNameTheCard) {
  auto& s = open();
  // An index is set beforehand so that the check below can see the call clear it, which an index
  // that was never set could not show.
  skyM->setPIdx(3);
  s.showPlayerInfo(4321, "", true);
  EXPECT_FALSE(skyM->getPIdx());
  auto* layer = ui->getLayer().get();
  skyPlayerInfo* sky = nullptr;
  // Both panels are added as children of the screen's layer, so they are found there by their
  // type.
  for (const auto& c : layer->getChildren())
    if (auto* p = dynamic_cast<skyPlayerInfo*>(c.get())) sky = p;
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->playerId(), 4321);
  EXPECT_FALSE(sky->challengeVisible());
  s.showPlayerInfo(4322, "a line", false);
  PlayerInfoCard* card = nullptr;
  for (const auto& c : layer->getChildren())
    if (auto* p = dynamic_cast<PlayerInfoCard*>(c.get())) card = p;
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->playerId(), 4322);
  EXPECT_EQ(card->msg(), "a line");
  // Two requests in total, one for each player shown, so the sky panel asks for the player's data
  // just as the card does.
  ASSERT_TRUE(until([&] { return sent("msgid_P_GET_PLAYER_REQ").size() == 2; }));
}

}  // namespace
}  // namespace orv::app
