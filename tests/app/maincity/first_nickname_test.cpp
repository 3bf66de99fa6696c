// The first naming over a scripted game server: one random-name request on
// opening, the empty-name toast, a refused name with its error text, the
// accepted name stored in order and the first tutorial battle only for a
// brand-new team with tutorials on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/network/CliPrompt.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/head/UIHeadController.h"
#include "app/uitab/maincity/playerNickname.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/PlayerEvents.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// The city's screen as far as the dialog needs it: the owner of the replies.
class CityStandIn : public UIController {
 public:
  const char* className() const override { return "UIMainCityController"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Each test starts with a connected peer and an unnamed level 1 player holding 100 coins and 150
// diamonds. The tests script the peer's replies first, then act on the dialog and wait for the
// result.
class FirstNickname : public ScreenFixture {
 protected:
  FirstNickname() {
    connect();
    Player->init({{"ID", 9818}, {"Nickname", ""}, {"Lvl", 1}, {"Exp", 0}, {"Coin", 100}, {"Gold", 150}});
    sessionGlobals().IsSkipGuideF = false;
    city = ScenesM->addCCSUI(std::make_shared<CityStandIn>(), UIHeadController::kLayout, "uiMainCity");
    // Scripted before any dialog exists, because opening one already sends this request.
    peer.answer("msgid_P_GET_RD_NICKNAME_REQ", "msgid_P_GET_RD_NICKNAME_ACK", R"({"ErrCode":0,"Nickname":"Fernsong7"})");
  }
  ~FirstNickname() override {
    // The flag lives in the session globals and outlasts the fixture, so a case that switched
    // tutorials off must not leak into the next test.
    sessionGlobals().IsSkipGuideF = false;
    if (city) ScenesM->destroyCCSUI(city->getRealName());
  }
  // Recording starts before the dialog is created, so events posted while it opens are caught too.
  // The member keeps the dialog alive after it leaves the layer, so the returned reference stays
  // usable until the next open() replaces it.
  playerNickname& open() {
    record({SOUND_EFF, PLAYER_DATA_UPDATE});
    dialog = playerNickname::create("", city);
    city->getLayer()->addChild(dialog, playerNickname::kCityZ);
    return *dialog;
  }
  // Call it before confirm(). A later call replaces the reply for the requests that follow.
  void answerName(const std::string& body) {
    peer.answer("msgid_P_SET_NICKNAME_REQ", "msgid_P_SET_NICKNAME_ACK", body);
  }
  // Message boxes are direct children of the scene, whereas the toast hangs on the city's layer.
  // The list is a copy, so a caller may remove the boxes while walking through it.
  std::vector<UIMsg*> boxes() const {
    std::vector<UIMsg*> out;
    for (auto& child : scene->getChildren())
      if (auto* box = dynamic_cast<UIMsg*>(child.get())) out.push_back(box);
    return out;
  }
  InfoPanel* toast() const {
    for (auto& child : city->getLayer()->getChildren())
      if (auto* t = dynamic_cast<InfoPanel*>(child.get())) return t;
    return nullptr;
  }
  UIControlPtr city;
  std::shared_ptr<playerNickname> dialog;
};

TEST_F(FirstNickname, OpensWithOneRandomNameAndAWayBackBesideTheConfirmButton) {
  auto& d = open();
  ASSERT_TRUE(until([&] { return d.editBox().getText() == "Fernsong7"; }));
  // Comparing the whole list checks the body and also that exactly one request went out.
  EXPECT_EQ(bodies("msgid_P_GET_RD_NICKNAME_REQ"), (std::vector<Json>{Json{{"PlayerID", 9818}}}));
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0].name, SOUND_EFF);
  EXPECT_EQ(posted[0].payload["eff"], 201);
  EXPECT_EQ(posted[0].payload["name"], "headAttr");
  // The layout: the way back to the zones beside the confirm button, and
  // the two lines.
  EXPECT_TRUE(d.returnBtn().isEnabled());
  EXPECT_TRUE(d.returnBtn().isVisible());
  EXPECT_FLOAT_EQ(d.returnBtn().getContentSize().width, 140);
  EXPECT_FLOAT_EQ(d.returnBtn().getPositionX(), 90);
  EXPECT_FLOAT_EQ(d.returnBtn().getPositionY(), 35);
  EXPECT_FLOAT_EQ(d.sureBtn().getContentSize().width, 140);
  EXPECT_FLOAT_EQ(d.sureBtn().getContentSize().height, 50);
  EXPECT_FLOAT_EQ(d.sureBtn().getPositionX(), 250);
  EXPECT_FLOAT_EQ(d.sureBtn().getPositionY(), 35);
  EXPECT_FLOAT_EQ(d.editBox().getPositionX(), 130);
  EXPECT_FLOAT_EQ(d.randomBtn().getPositionX(), 280);
  EXPECT_FLOAT_EQ(d.randomBtn().getAnchorPoint().x, 0.5f);
  EXPECT_FLOAT_EQ(d.randomBtn().getPositionY(), d.editBox().getPositionY());
  EXPECT_EQ(d.line1().getString(), getLangTxt(playerNickname::kLine1) + "...");
  const engine::Size screen = director->getVisibleSize();
  // The line's lower edge in world space plus half its height is its vertical middle: 500 on a
  // screen 640 points high.
  EXPECT_FLOAT_EQ(d.line1().convertToWorldSpace({0, 0}).y + d.line1().getContentSize().height / 2,
                  screen.height / 2 + 180);
  EXPECT_TRUE(d.isSwallowTouches());
  EXPECT_FALSE(d.isClosing());  // no pop-in: it stands at once

  // The random button asks again; an error answer leaves the field as typed.
  d.editBox().setText("Mine");
  peer.answer("msgid_P_GET_RD_NICKNAME_REQ", "msgid_P_GET_RD_NICKNAME_ACK", R"({"ErrCode":37})");
  d.randomBtn().simulateTouch(engine::ui::TouchEventType::Began);
  // Began and Ended are sent separately so that the pressed scale can be read between them.
  EXPECT_FLOAT_EQ(d.randomBtn().getScale(), 0.8f);
  d.randomBtn().simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return bodies("msgid_P_GET_RD_NICKNAME_REQ").size() == 2; }));
  // The wait above only proves that the request left. This extra time lets the error reply arrive
  // before the field is checked for being unchanged.
  runFor(0.3);
  pump();
  EXPECT_EQ(d.editBox().getText(), "Mine");
  EXPECT_TRUE(prompts.empty());  // the dialog takes the error itself
}

TEST_F(FirstNickname, AnEmptyNameShowsTheToastAndSendsNothingWhileSpacesAreSent) {
  auto& d = open();
  ASSERT_TRUE(until([&] { return !d.editBox().getText().empty(); }));
  d.editBox().setText("");
  d.confirm();
  pump();
  EXPECT_TRUE(bodies("msgid_P_SET_NICKNAME_REQ").empty());
  ASSERT_NE(toast(), nullptr);
  // The expected text is two lookups joined, since the closing marks are a language key of their
  // own.
  EXPECT_EQ(toast()->label().getString(), getLangTxt(playerNickname::kEmpty) + getLangTxt("！！"));
  EXPECT_EQ(toast()->getLocalZOrder(), playerNickname::kToastZ);

  answerName(R"({"ErrCode":2})");
  d.editBox().setText("   ");
  d.confirm();
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_SET_NICKNAME_REQ").empty(); }));
  // The three spaces arrive untrimmed: only a truly empty field is stopped on the client.
  EXPECT_EQ(bodies("msgid_P_SET_NICKNAME_REQ")[0], (Json{{"ChgFlag", 0}, {"Nickname", "   "}}));
}

TEST_F(FirstNickname, ARefusedNameShowsItsTextAndTheNextTryIsTaken) {
  auto& d = open();
  ASSERT_TRUE(until([&] { return !d.editBox().getText().empty(); }));
  answerName(R"({"ErrCode":101})");
  d.editBox().setText("Rook");
  d.confirm();
  ASSERT_TRUE(until([&] { return !boxes().empty(); }));
  EXPECT_EQ(Player->getNickname(), "");
  EXPECT_EQ(d.getParent(), city->getLayer().get());  // still open for another try
  EXPECT_EQ(d.editBox().getText(), "Rook");
  // Code 101 must have a text of its own, or the contrast with 9999 below would show nothing.
  ASSERT_TRUE(errorOwnText(101));
  // A code the table has no text for shows nothing.
  for (auto* b : boxes()) b->removeFromParent();
  answerName(R"({"ErrCode":9999})");
  d.confirm();
  // The peer keeps all earlier requests, so the second try makes the count 2.
  ASSERT_TRUE(until([&] { return bodies("msgid_P_SET_NICKNAME_REQ").size() == 2; }));
  runFor(0.3);
  pump();
  EXPECT_TRUE(boxes().empty());

  // Accepted: diamonds, name and coins in that order, and the dialog is gone.
  posted.clear();
  // Both amounts differ from the starting 150 and 100, so a value that was not stored would show.
  answerName(R"({"ErrCode":0,"Nickname":"Rookie","CurGold":140,"CurCoin":90})");
  d.editBox().setText("Rookie");
  d.confirm();
  ASSERT_TRUE(until([&] { return d.done(); }));
  EXPECT_EQ(d.getParent(), nullptr);
  EXPECT_EQ(Player->getNickname(), "Rookie");
  EXPECT_EQ(Player->getGold(), 140);
  EXPECT_EQ(Player->getCoin(), 90);
  // Collects the keys in the order they were posted since the clear above. A key posted twice
  // would lengthen the list and fail the comparison.
  std::vector<std::string> order;
  for (const auto& p : posted)
    if (p.name == PLAYER_DATA_UPDATE)
      for (const char* k : {"gold", "nickname", "coin"})
        if (p.payload.contains(k)) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"gold", "nickname", "coin"}));
}

TEST_F(FirstNickname, OnlyABrandNewTeamWithTutorialsOnGoesIntoTheFirstBattle) {
  struct Case {
    const char* what;
    int lvl;
    int64_t exp;
    bool skip;
    bool battle;
  };
  // The last three rows each change one condition of the first, so a failing row points at the
  // condition that was ignored.
  const Case cases[] = {{"new team", 1, 0, false, true},
                        {"tutorials off", 1, 0, true, false},
                        {"some experience", 1, 5, false, false},
                        {"level 2", 2, 0, false, false}};
  // A running total, because the peer's frames are not cleared between cases: the first row raises
  // it to 1 and the other three must leave it there.
  size_t battles = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left the player named, so the record is set up afresh before the dialog
    // opens.
    Player->init({{"ID", 9818}, {"Nickname", ""}, {"Lvl", c.lvl}, {"Exp", c.exp}, {"Coin", 100}, {"Gold", 150}});
    sessionGlobals().IsSkipGuideF = c.skip;
    auto& d = open();
    answerName(R"({"ErrCode":0,"Nickname":"Fernsong7","CurGold":150,"CurCoin":100})");
    d.editBox().setText("Fernsong7");
    d.confirm();
    ASSERT_TRUE(until([&] { return d.done(); }));
    // A battle request would follow the accepted name, so the rows expecting none need this time
    // before the count means anything.
    runFor(0.3);
    pump();
    if (c.battle) ++battles;
    EXPECT_EQ(peer.framesNamed("msgid_P_INSTP_REQ").size(), battles);
  }
  EXPECT_EQ(bodies("msgid_P_INSTP_REQ").at(0), (Json{{"ID", 1}, {"SID", 0}, {"Num", 2}}));
}

TEST_F(FirstNickname, AnAnswerAfterTheDialogHasGoneChangesNothingAndAnUnnamedSuccessKeepsTheNameSent) {
  auto& d = open();
  ASSERT_TRUE(until([&] { return !d.editBox().getText().empty(); }));
  // A success that does not say the name: the name sent is the name kept.
  answerName(R"({"ErrCode":0,"CurGold":"lots","CurCoin":100})");
  d.editBox().setText("Quill");
  d.confirm();
  ASSERT_TRUE(until([&] { return d.done(); }));
  EXPECT_EQ(Player->getNickname(), "Quill");
  // The reply carried a string for the diamonds, so the starting 150 stays while the rest of the
  // success is still applied.
  EXPECT_EQ(Player->getGold(), 150);  // unreadable: left as it was
  // A second dialog closed before its random name arrives.
  peer.answer("msgid_P_GET_RD_NICKNAME_REQ", "msgid_P_GET_RD_NICKNAME_ACK", R"({"ErrCode":0,"Nickname":"Late"})", 0.2);
  auto late = playerNickname::create("", city);
  // This dialog is never added to a layer, so the local pointer should be its sole owner. The weak
  // pointer expiring shows that the pending request does not keep it alive.
  std::weak_ptr<playerNickname> weak = late;
  late.reset();
  EXPECT_TRUE(weak.expired());
  // Outlasts the reply's delay of 0.2, so "Late" arrives with no dialog left to take it.
  runFor(0.5);
  pump();
  EXPECT_EQ(Player->getNickname(), "Quill");
}

}  // namespace
}  // namespace orv::app::models_test
