// The invasion's stage panel over a scripted game server on the virtual
// clock: another player's invasion, the own one before and after a won
// stage, the help requests' cooldowns (ending on the exact second, two at
// once, rewritten by a reply), the name box and its reply texts (also after
// the panel closed), the bad stages, and the hidden loading's own side.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/EvilEvents.h"
#include "app/config/BuildConfig.h"
#include "app/mine/MineFixture.h"
#include "app/models/FmtM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/union/UnionM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/battlePrepare/coopLoadingData.h"
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"
#include "app/uitab/evil/AppointEditBox.h"
#include "app/uitab/evil/EvilIns.h"
#include "app/uitab/evil/EvilInsItem.h"
#include "app/uitab/evil/EvilPvpLoading.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace orv::app::evil_ins_test {
namespace {

using Json = nlohmann::json;
using evilUi::AppointEditBox;
using evilUi::EvilIns;
using evilUi::EvilInsItem;

// Must differ from kMe: the helpers below compare an invasion's TriPID with kMe to choose between
// the own and another player's kind.
constexpr int64_t kFinder = 7007;
constexpr int kStageA = luaDefine::EVIL_WUGONG_INS_ID;
constexpr int kStageB = luaDefine::EVIL_FAGONG_INS_ID;
constexpr int kStageC = luaDefine::EVIL_WUFANG_INS_ID;

// A bare host for the panel. It runs no countdown of its own, which is why the fixture steps the
// model by hand.
class EvilInsHostScreen : public UIController {
 public:
  const char* className() const override { return "EvilInsHostScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

Json evilInsTaker(int64_t id, const char* name) {
  return {{"PlayerID", id}, {"Nickname", name}, {"MID", 3}, {"Lvl", 30}};
}

// A stage record; `taker` 0 leaves it free.
Json evilInsStage(int insId, int64_t taker = 0, int sealF = 0, const char* name = "Finch", int score = 0,
                  int kills = 0) {
  // The pair SealPID and SealF gives the state: 0 with 0 is free, a player with 0 is sealing it
  // now, a player with 1 has sealed it. The default arguments therefore make a free stage.
  Json s{{"InsID", insId}, {"InsSID", 0}, {"SealPID", taker}, {"SealF", sealF}, {"Score", score}, {"KillNum", kills}};
  if (taker != 0) s["PlayerIf"] = evilInsTaker(taker, name);
  return s;
}

// Holds the host screen and the panel under test on one connected fixture. A test first pushes a
// record with invasion(), then calls open(), because the panel is built from what the model holds.
class EvilInsTest : public models_test::MineFixture {
 protected:
  EvilInsTest() {
    connect();
    screen = ScenesM->addCCSUI(std::make_shared<EvilInsHostScreen>(), "res/uitab/uiEvil/uiEvil.json", "evilInsHost");
  }
  ~EvilInsTest() override {
    // The panel is closed before its screen goes, since it is a child of that screen's layer.
    // Tests that reset the panel themselves leave a null pointer here, hence the check.
    if (panel) panel->doExit();
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  // Pushes an invasion as the server does; `secsLeft` of its hour remain.
  void invasion(int64_t tri, Json stages, int64_t secsLeft = 3000, Json extra = Json::object()) {
    // The start time is derived from the time left: with the default 3000 s left, the invasion
    // began 3600 - 3000 = 600 s ago.
    Json rec{{"TriPID", tri},
             {"TriT", serverNow(-(3600 - secsLeft))},
             {"HBType", tri == kMe ? 0 : 1},
             {"InsLst", std::move(stages)}};
    // Keys in extra are added to the record or replace those set above, for instance the times of
    // the last help requests.
    rec.update(extra);
    EvilM->onEvilInstanceNtf({{"EvilInIf", rec}});
    // Pushing the record is followed by one countdown step, as nothing else in this fixture steps
    // it.
    EvilM->countLastStayTimes();
  }
  // Creates the panel over the model's current record and returns it by reference; the fixture's
  // shared pointer keeps it alive. The counter restarts, so closes tells how often the close
  // callback ran since the last open().
  EvilIns& open(int64_t tri, bool hasWar) {
    closes = 0;
    panel = EvilIns::create(screen, {tri, hasWar, tri == kMe ? 0 : 1}, [this] { ++closes; });
    layer().addChild(panel, 100);
    return *panel;
  }
  engine::Node& layer() { return *screen->getLayer(); }
  std::optional<std::string> toast() { return models_test::ready::toastTextOn(layer()); }
  // Several messages may stand on the layer at once, so it removes them until none is found by
  // name. Tests call it before waiting for a new message, since a wait for any toast would end at
  // once on an old one.
  void dropToasts() {
    while (engine::Node* t = layer().getChildByName(kToastName)) t->removeFromParent();
  }
  // One countdown second as the invasion screen runs it.
  void second() {
    // The clock moves first, so that the count sees the new second.
    advance(1);
    EvilM->countLastStayTimes();
  }
  // Searches the layer and not the panel, because the box is a child of the layer and can outlive
  // the panel. The pointer owns nothing and is null when no box is open.
  AppointEditBox* boxOnLayer() {
    for (const auto& c : layer().getChildren())
      if (auto* b = dynamic_cast<AppointEditBox*>(c.get())) return b;
    return nullptr;
  }
  // Sends the name in the box and waits for the scripted answer.
  void appoint(const std::string& name, Json reply) {
    // The answer is scripted before the button is pressed, so that it is ready when the request
    // arrives.
    peer.answer("msgid_P_APPOINT_ONE_HP_REQ", "msgid_P_APPOINT_ONE_HP_ACK", reply.dump());
    ASSERT_NE(panel->nameBox(), nullptr);
    panel->nameBox()->editBox().setText(name);
    // Requests are compared by count, since earlier calls in the same test have already left
    // theirs in the list.
    const size_t sent = bodies("msgid_P_APPOINT_ONE_HP_REQ").size();
    panel->confirmAppoint();
    // Waits for any message on the layer, so the caller must have dropped the previous one. A
    // failed ASSERT leaves just this helper; the test itself goes on.
    ASSERT_TRUE(until([&] { return toast().has_value(); }));
    ASSERT_EQ(bodies("msgid_P_APPOINT_ONE_HP_REQ").size(), sent + 1);
  }

  // A copy of the fixture's settings with the language switched. Tests that compare literal
  // Chinese texts put it into force for their whole body.
  static BuildConfig chinese() {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }
  void tapMiddle(const engine::Node& n) {
    tapNode(n);
    pump();
  }

  UIControlPtr screen;
  // Held as a shared pointer so that a test can give up its own reference and see whether anything
  // else still keeps the panel.
  std::shared_ptr<EvilIns> panel;
  int closes = 0;
};

// The three stages cover sealed by the finder, free, and being sealed by a third player. The panel
// opens with hasWar false, which is what lets the free stage offer its enter button.
TEST_F(EvilInsTest, AnothersInvasionHasNoHelpButtonsNamesTheFinderAndOffersFreeStagesOnlyWithoutAHeldOne) {
  ScopedBuildConfig language{chinese()};
  invasion(kFinder, {evilInsStage(kStageA, kFinder, 1, "Finch", 2, 12), evilInsStage(kStageB),
                     evilInsStage(kStageC, 8008, 0, "Moss")});
  EvilIns& p = open(kFinder, false);
  // Opening the panel also selects the invasion in the model.
  EXPECT_EQ(EvilM->getCurSelTriPID(), kFinder);
  // The help buttons exist on another's invasion too, but hidden, so code that reaches for them
  // gets no null.
  for (EvilIns::Help h : {EvilIns::Point, EvilIns::Union, EvilIns::Friend}) {
    ASSERT_NE(p.button(h), nullptr);
    EXPECT_FALSE(p.button(h)->isVisible());
  }
  // rfind with position 0 tests for a prefix: the intro must begin with the finder's name, which
  // is known here because he holds the first stage.
  EXPECT_EQ(p.introText().rfind("Finch", 0), 0u) << p.introText();
  EXPECT_EQ(p.timeText(), "00:50:00");
  ASSERT_EQ(p.items().size(), 3u);
  const EvilInsItem& sealed = *p.items()[0];
  EXPECT_EQ(sealed.status(), EvilInsItem::Status::Sealed);
  EXPECT_EQ(sealed.sealPic(), "res/uitab/uiEvil/textures/seal1.png");
  EXPECT_TRUE(sealed.ribbonShown());  // the finder's own stage, on another's invasion too
  EXPECT_EQ(sealed.killText(), "12");
  // A score of 2 lights stars 1 and 3 and leaves 2 dark; the stars are not filled from the left by
  // number.
  EXPECT_TRUE(sealed.starShown(1));
  EXPECT_FALSE(sealed.starShown(2));
  EXPECT_TRUE(sealed.starShown(3));
  EXPECT_FALSE(sealed.enterShown());
  EXPECT_FALSE(sealed.titleText().empty());
  const EvilInsItem& free = *p.items()[1];
  EXPECT_EQ(free.sealPic(), "res/uitab/uiEvil/textures/seal0.png");
  EXPECT_TRUE(free.enterShown());
  EXPECT_FALSE(free.waitShown());
  EXPECT_FALSE(free.starShown(2));
  const EvilInsItem& sealing = *p.items()[2];
  EXPECT_EQ(sealing.sealPic(), "res/uitab/uiEvil/textures/seal2.png");
  // While a stage is being sealed, this text stands in place of the number of kills.
  EXPECT_EQ(sealing.killText(), "封印中..");
  // The ribbon depends on who holds the stage: 8008 is not the finder 7007.
  EXPECT_FALSE(sealing.ribbonShown());

  // The free stage leads to its pre-battle screen.
  p.items()[1]->pressEnter();
  EXPECT_FALSE(ScenesM->realNamesOf(UIEvilBattleReadyController::kName).empty());

  // Each countdown second redraws the time.
  second();
  // 3000 s were left at the opening, so one step later it is 2999 s, or 49:59.
  EXPECT_EQ(p.timeText(), "00:49:59");
}

// A node's box on the screen, from its box in its parent.
engine::Rect screenBox(const engine::Node& n) {
  // The bounding box is given in the parent's coordinates, so the parent converts it and the node
  // must have one. Converting both corners and taking their difference brings in the scale of all
  // ancestors, which adding the node's own size to one corner would miss.
  const engine::Rect b = n.getBoundingBox();
  const engine::Vec2 lo = n.getParent()->convertToWorldSpace(engine::Vec2{b.minX(), b.minY()});
  const engine::Vec2 hi = n.getParent()->convertToWorldSpace(engine::Vec2{b.maxX(), b.maxY()});
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(EvilInsTest, TheFindersWordStandsWithinHisHeadAndClearOfHisNameInEachLanguage) {
  // The record and the panel are made anew inside the callback, so the texts are built under the
  // language being tried.
  orv::test::inEachLanguage([&] {
    invasion(kFinder, {evilInsStage(kStageA, kFinder, 1, "Finch", 2, 12), evilInsStage(kStageB)});
    EvilIns& p = open(kFinder, false);
    ASSERT_FALSE(p.items().empty());
    const EvilInsItem& sealed = *p.items()[0];
    auto* word = sealed.seekByNameAs<engine::ui::Text>(EvilInsItem::kDiscWordName);
    auto* head = sealed.seekByName("Image_head");
    auto* nick = sealed.seekByName("Text_nick");
    // A node that is not found ends this language's round here, before the pointers are used.
    ASSERT_TRUE(word && head && nick);
    // Puts the tested word into the failure message, which tells the language at fault.
    SCOPED_TRACE(word->getString());
    const engine::Rect w = screenBox(*word), h = screenBox(*head), n = screenBox(*nick);
    EXPECT_GE(w.minX(), h.minX());
    EXPECT_LE(w.maxX(), h.maxX());
    EXPECT_GE(w.minY(), h.minY());
    EXPECT_LE(w.maxY(), h.maxY());
    // The word's right edge may touch the name's left edge but not pass it.
    EXPECT_LE(w.maxX(), n.minX()) << "the word stands on the finder's name";
  });
}

TEST_F(EvilInsTest, ASealedStagesStarsStandClearOfItsTitleItsKindAndItsTakerInEachLanguage) {
  // The real font service is set before the panel is built, because the boxes compared here depend
  // on the true size of the drawn text.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    invasion(kFinder, {evilInsStage(kStageA, kFinder, 1, "Finch", 3, 12), evilInsStage(kStageB)});
    EvilIns& p = open(kFinder, false);
    ASSERT_FALSE(p.items().empty());
    const EvilInsItem& sealed = *p.items()[0];
    // The lookup skips names it cannot find, so the count of 4 after it is what keeps a renamed
    // node from quietly dropping out of the comparison.
    std::vector<const engine::Node*> texts;
    for (const char* name : {"Text_title", "Text_sub", "Text_nick", "Text_kills"})
      if (auto* t = sealed.seekByName(name)) texts.push_back(t);
    ASSERT_EQ(texts.size(), 4u);
    // The stage has a score of 3, so all three stars must be lit, and each is compared with each
    // of the four texts: twelve pairs per language.
    for (int i = 1; i <= 3; ++i) {
      ASSERT_TRUE(sealed.starShown(i));
      // The star is looked up inside its own panel, since a name as general as Image_1 need not be
      // unique in the whole item.
      const engine::Node* star = sealed.seekByName("Panel_stars")->seekByName("Image_" + std::to_string(i));
      for (const engine::Node* t : texts)
        EXPECT_FALSE(orv::test::standOnEachOther(screenBox(*star), screenBox(*t)))
            << "star " << i << " on " << dynamic_cast<const engine::ui::Text&>(*t).getString();
    }
  });
}

TEST_F(EvilInsTest, TheIntroStandsWholeAboveTheDropsAndBelowTheStagesInEachLanguage) {
  // The drops and the stages are drawn after the intro: a second line of it
  // reaching down under the drop icons cannot be read.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    // The own and another's invasion have different intros, so both are measured. The long
    // finder's name makes the second one as wide as it is likely to get.
    for (int64_t tri : {kMe, kFinder}) {
      SCOPED_TRACE(tri);
      invasion(tri, {evilInsStage(kStageA, kFinder, 1, "Thornwick Aldermoor", 2, 12), evilInsStage(kStageB),
                     evilInsStage(kStageC)});
      EvilIns& p = open(tri, false);
      auto* info = p.seekByName("Panel_infoArea");
      auto* drops = p.seekByName("Panel_encArea");
      auto* bottom = p.seekByName("Panel_bottom");
      ASSERT_TRUE(info && drops && bottom);
      std::vector<const engine::Node*> lines, below;
      // Collects the visible descendants of a node. An invisible node is left out with its whole
      // subtree, because its children are not drawn either. It is a std::function because it calls
      // itself.
      std::function<void(const engine::Node&, std::vector<const engine::Node*>&)> walk =
          [&](const engine::Node& n, std::vector<const engine::Node*>& into) {
            for (const auto& c : n.getChildren()) {
              if (!c->isVisible()) continue;
              into.push_back(c.get());
              walk(*c, into);
            }
          };
      walk(*drops, below);
      // Each stage item goes in as one box, without a walk into it, so an intro text may not reach
      // even an empty part of a stage.
      for (const auto& item : p.items()) below.push_back(item.get());
      walk(*info, lines);
      // Counts the texts really compared; without the check at the end, an intro with no text at
      // all would pass.
      int texts = 0;
      for (const engine::Node* l : lines) {
        auto* t = dynamic_cast<const engine::ui::Text*>(l);
        if (!t || t->getString().empty()) continue;
        ++texts;
        const engine::Rect box = orv::test::worldBox(*t);
        EXPECT_TRUE(orv::test::boxWithin(box, orv::test::worldBox(*bottom))) << t->getString();
        for (const engine::Node* n : below)
          EXPECT_FALSE(orv::test::standOnEachOther(box, orv::test::worldBox(*n))) << t->getString() << " / " << n->getName() << " " << box.minY() << ".." << box.maxY() << " under " << orv::test::worldBox(*n).minY() << ".." << orv::test::worldBox(*n).maxY();
      }
      EXPECT_GE(texts, 2);
      // Both rounds use the same layer, so the panel is closed, released and given a moment before
      // the next one opens. The null pointer also keeps the fixture's destructor from closing it a
      // second time.
      panel->doExit();
      panel.reset();
      advance(0.2);
    }
  });
}

TEST_F(EvilInsTest, AfterAWinTheButtonsTurnNormalAndEveryFreeStageWaitsWithoutEnterButton) {
  ScopedBuildConfig language{chinese()};
  invasion(kMe, {evilInsStage(kStageA), evilInsStage(kStageB), evilInsStage(kStageC)});
  EvilIns& p = open(kMe, false);
  // The own invasion's intro addresses the player and so starts with this word instead of a
  // finder's name.
  EXPECT_EQ(p.introText().rfind("您", 0), 0u);
  for (EvilIns::Help h : {EvilIns::Point, EvilIns::Union, EvilIns::Friend}) {
    EXPECT_TRUE(p.button(h)->isVisible());
    EXPECT_TRUE(p.buttonGrey(h));
    EXPECT_TRUE(p.button(h)->isTouchEnabled());  // it says why it does nothing
  }
  for (const auto& item : p.items()) EXPECT_TRUE(item->enterShown());
  // Greyed: each help says a stage must be sealed first, and nothing is sent.
  p.pressUnion();
  EXPECT_EQ(toast(), getLangTxt("您需要先封印一个挑战，才能求助"));
  p.pressPoint();
  // A greyed point button must not even open the name box.
  EXPECT_EQ(p.nameBox(), nullptr);
  // Gives a request sent by mistake the time to arrive, so that the empty list below means
  // something.
  settle(0.2);
  EXPECT_TRUE(bodies("msgid_P_SEEKHELP_4_FRIORUN_REQ").empty());

  // The won stage comes back sealed, with the result's hasWar.
  invasion(kMe, {evilInsStage(kStageA, kMe, 1, "Aster", 3, 55), evilInsStage(kStageB), evilInsStage(kStageC)});
  // The panel was opened with hasWar false. This event must turn it true, and with it the help
  // buttons and the free stages change over.
  ObjNotificationM->postEvent(EVIL_REFRESH, EventData{{"TriPID", kMe}, {"hasWar", true}});
  EXPECT_TRUE(p.hasWar());
  for (EvilIns::Help h : {EvilIns::Point, EvilIns::Union, EvilIns::Friend}) EXPECT_FALSE(p.buttonGrey(h));
  ASSERT_EQ(p.items().size(), 3u);
  EXPECT_TRUE(p.items()[0]->ribbonShown());
  // The first stage is sealed now; the two free ones swap the enter button for the waiting sign,
  // since the player may hold one stage of an invasion.
  for (int i = 1; i < 3; ++i) {
    EXPECT_FALSE(p.items()[i]->enterShown()) << i;
    EXPECT_TRUE(p.items()[i]->waitShown()) << i;
  }
}

TEST_F(EvilInsTest, CooldownsRunTogetherEndOnTheExactSecondAndFollowTheReplysTimes) {
  // Any union id but 0 counts as membership, without which the request would be refused before it
  // is sent.
  UnionM->setPerIf({{"UnionID", 55}});
  // Friends asked 12 s ago (3 s left), the union never.
  invasion(kMe, {evilInsStage(kStageA, kMe, 1, "Aster"), evilInsStage(kStageB), evilInsStage(kStageC)}, 3000,
           {{"LstSH4FT", serverNow(-12)}});
  EvilIns& p = open(kMe, true);
  EXPECT_TRUE(p.cooling(EvilIns::Friend));
  EXPECT_EQ(p.coldText(EvilIns::Friend), "3s");
  // A cooling button takes no touches, unlike a greyed one, which stays touchable to give its
  // reason.
  EXPECT_FALSE(p.button(EvilIns::Friend)->isTouchEnabled());
  EXPECT_FALSE(p.cooling(EvilIns::Union));

  // Asking the union while the friends cool: both run at once.
  peer.answer("msgid_P_SEEKHELP_4_FRIORUN_REQ", "msgid_P_SEEKHELP_4_FRIORUN_ACK",
              Json{{"ErrCode", 0}, {"LstSH4UT", serverNow()}, {"LstSH4FT", serverNow(-12)}}.dump());
  p.pressUnion();
  ASSERT_TRUE(until([&] { return p.cooling(EvilIns::Union); }));
  // Type 1 asks the union.
  EXPECT_EQ(bodies("msgid_P_SEEKHELP_4_FRIORUN_REQ").back(), (Json{{"Type", 1}}));
  EXPECT_EQ(toast(), getLangTxt("已成功对公会成员发起邀请求助"));
  // The reply sets the union's time to the present second, so the full 15 s are left, while the
  // friends' time comes back unchanged at 12 s ago.
  EXPECT_EQ(p.coldText(EvilIns::Union), "15s");

  second();
  second();
  // Two seconds later the friends have 3 - 2 = 1 s left and the union 15 - 2 = 13 s: one tick
  // serves both countdowns.
  EXPECT_EQ(p.coldText(EvilIns::Friend), "1s");
  EXPECT_EQ(p.coldText(EvilIns::Union), "13s");
  second();  // exactly 0 left: the friends button is back on this tick
  EXPECT_FALSE(p.cooling(EvilIns::Friend));
  EXPECT_TRUE(p.button(EvilIns::Friend)->isTouchEnabled());
  EXPECT_EQ(p.coldText(EvilIns::Friend), "");
  EXPECT_FALSE(p.buttonGrey(EvilIns::Friend));
  EXPECT_EQ(p.coldText(EvilIns::Union), "12s");

  // The next reply rewrites both times from the server's values: the
  // friends' request time moves on, so their button cools again.
  dropToasts();
  peer.answer("msgid_P_SEEKHELP_4_FRIORUN_REQ", "msgid_P_SEEKHELP_4_FRIORUN_ACK",
              Json{{"ErrCode", 0}, {"LstSH4UT", serverNow(-3)}, {"LstSH4FT", serverNow()}}.dump());
  p.pressFriend();  // the friends list was never loaded: the server decides
  // The friends' button was free a moment ago, so its cooling shows that the reply has been taken
  // in. The union's time of 3 s ago again gives the 12 s it already showed.
  ASSERT_TRUE(until([&] { return p.cooling(EvilIns::Friend); }));
  EXPECT_EQ(toast(), getLangTxt("已成功对所有好友发起邀请求助"));
  second();
  // One tick after the reply: 15 - 1 = 14 s for the friends and 12 - 1 = 11 s for the union.
  EXPECT_EQ(p.coldText(EvilIns::Friend), "14s");
  EXPECT_EQ(p.coldText(EvilIns::Union), "11s");
}

TEST_F(EvilInsTest, NoUnionOrAnEmptyFriendsListSendsNothing) {
  UnionM->setPerIf({{"UnionID", 0}});
  // A list that was loaded and is empty refuses the request on the spot; one that was never loaded
  // lets it through to the server.
  ASSERT_TRUE(friendM->takeFriendLst({{"ErrCode", 0}, {"FriendNum", 0}, {"FriendLst", Json::array()}}));
  invasion(kMe, {evilInsStage(kStageA, kMe, 1, "Aster"), evilInsStage(kStageB), evilInsStage(kStageC)});
  EvilIns& p = open(kMe, true);
  p.pressUnion();
  EXPECT_EQ(toast(), getLangTxt("您尚未加入公会，无法求助公会"));
  dropToasts();
  p.pressFriend();
  EXPECT_EQ(toast(), getLangTxt("您尚未添加好友，无法求助好友"));
  settle(0.2);
  EXPECT_TRUE(bodies("msgid_P_SEEKHELP_4_FRIORUN_REQ").empty());
  // A refused request must not start a cooldown, as the times come from the server's reply.
  EXPECT_FALSE(p.cooling(EvilIns::Union));
  EXPECT_FALSE(p.cooling(EvilIns::Friend));
}

TEST_F(EvilInsTest, EachAppointCodeHasItsTextAndOnlyAcceptanceClosesTheBox) {
  ScopedBuildConfig language{chinese()};
  invasion(kMe, {evilInsStage(kStageA, kMe, 1, "Aster"), evilInsStage(kStageB), evilInsStage(kStageC)});
  EvilIns& p = open(kMe, true);
  p.pressPoint();
  ASSERT_NE(p.nameBox(), nullptr);
  EXPECT_FALSE(p.nameBox()->randomBtn().isVisible());
  // The expected text for code 25 contains the opening level, so it is read from the same table
  // and not written out here.
  const std::optional<int> openLvl = props::buildopenprop().openLevel(EBK_Evil);
  ASSERT_TRUE(openLvl);
  // One reply and its text per row. Known codes have their own text; an unknown number and a value
  // that is no number both fall back to the general one.
  const struct {
    Json reply;
    std::string text;
  } cases[] = {
      {{{"ErrCode", 25}}, "未开放助战,开放助战的战队等级为：" + std::to_string(*openLvl)},
      {{{"ErrCode", 37}}, "其他错误"},
      {{{"ErrCode", 340}}, "恶魔入侵已经走远"},
      {{{"ErrCode", 343}}, "该玩家不是你的好友或公会成员，无法邀请"},
      {{{"ErrCode", 346}}, "自己的恶魔入侵还未挑战成功"},
      {{{"ErrCode", 347}}, "不能指定自己"},
      {{{"ErrCode", 351}}, "查无此玩家，请重新确认输入"},
      {{{"ErrCode", 999}}, "其他错误"},  // outside the table
      {{{"ErrCode", "x"}}, "其他错误"},  // unreadable
  };
  for (const auto& c : cases) {
    appoint("Nobody", c.reply);
    EXPECT_EQ(toast(), c.text) << c.reply.dump();
    // After a refusal the box stays, so that the player can correct the name. The loop relies on
    // it too, as the next round types into the same box.
    EXPECT_NE(p.nameBox(), nullptr) << c.reply.dump();
    EXPECT_TRUE(prompts.empty()) << "the panel shows every code itself";
    dropToasts();
  }
  EXPECT_EQ(bodies("msgid_P_APPOINT_ONE_HP_REQ").back(), (Json{{"Name", "Nobody"}}));
  // Spaces around the name are cut before it is used: both the request and the message carry
  // Bramble alone.
  appoint("  Bramble ", {{"ErrCode", 0}});
  EXPECT_EQ(toast(), "已成功对Bramble发起邀请助战");
  EXPECT_EQ(bodies("msgid_P_APPOINT_ONE_HP_REQ").back(), (Json{{"Name", "Bramble"}}));
  // The panel lets go of the box at once, but the box needs time to leave the layer, hence the
  // settle before the layer is searched.
  EXPECT_EQ(p.nameBox(), nullptr);
  settle(1);
  EXPECT_EQ(boxOnLayer(), nullptr);

  // An empty name is refused as the server would, without a request.
  p.pressPoint();
  dropToasts();
  const size_t sent = bodies("msgid_P_APPOINT_ONE_HP_REQ").size();
  // The newly opened box is empty. The text is the same as for code 351, but the number of
  // requests must stay as it was.
  p.confirmAppoint();
  EXPECT_EQ(toast(), "查无此玩家，请重新确认输入");
  settle(0.2);
  EXPECT_EQ(bodies("msgid_P_APPOINT_ONE_HP_REQ").size(), sent);
}

TEST_F(EvilInsTest, ThePanelClosesWithItsInvasionWhileTheNameBoxStaysAndStillWorks) {
  ScopedBuildConfig language{chinese()};
  invasion(kMe, {evilInsStage(kStageA, kMe, 1, "Aster"), evilInsStage(kStageB), evilInsStage(kStageC)});
  EvilIns& p = open(kMe, true);
  p.pressPoint();
  // Taken from the layer, since the panel's own access to the box ends with the panel.
  AppointEditBox* box = boxOnLayer();
  ASSERT_NE(box, nullptr);
  // The panel hears the event for any invasion and must compare the TriPID before it closes.
  ObjNotificationM->postEvent(EVIL_REMOVE, EventData{{"TriPID", kFinder}});  // another invasion's
  EXPECT_FALSE(p.closed());
  ObjNotificationM->postEvent(EVIL_REMOVE, EventData{{"TriPID", kMe}});
  EXPECT_TRUE(p.closed());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(p.getParent(), nullptr);
  // The box is a sibling of the panel on the layer, so removing the panel leaves the same box in
  // place.
  EXPECT_EQ(boxOnLayer(), box);
  // A second ending event for the same invasion must not run the close callback again.
  ObjNotificationM->postEvent(EVIL_TIME_OUT, EventData{{"TriPID", kMe}});
  EXPECT_EQ(closes, 1);
  // With the fixture's pointer reset, the panel is gone unless a listener, a callback or the open
  // box still owns it. The reference p must not be used from here on.
  std::weak_ptr<EvilIns> gone = panel;
  panel.reset();
  EXPECT_TRUE(gone.expired());

  // The box left open still names a helper, and its reply still closes it.
  peer.answer("msgid_P_APPOINT_ONE_HP_REQ", "msgid_P_APPOINT_ONE_HP_ACK", Json{{"ErrCode", 0}}.dump());
  box->editBox().setText("Bramble");
  settle(0.5);  // the box's opening
  // Goes through the box's own button, since there is no panel left to confirm for it.
  tapMiddle(box->sureBtn());
  ASSERT_TRUE(until([&] { return toast().has_value(); }));
  EXPECT_EQ(toast(), "已成功对Bramble发起邀请助战");
  settle(1);
  EXPECT_EQ(boxOnLayer(), nullptr);
}

TEST_F(EvilInsTest, BadStagesAreShownSafely) {
  ScopedBuildConfig language{chinese()};
  // Starts before the bad record is pushed, so it also catches errors logged while that is read
  // and drawn.
  orv::test::LogCapture logs;
  // A stage without its instance, one whose instance has no row, and a
  // fourth stage; the finder holds none of them.
  Json noInstance{{"SealPID", 0}, {"SealF", 0}};
  invasion(kFinder, {noInstance, evilInsStage(999999), evilInsStage(kStageB), evilInsStage(kStageC)});
  // The bad stages do not make the model drop the whole invasion.
  ASSERT_NE(EvilM->getEvilsByID(kFinder), nullptr);
  EvilIns& p = open(kFinder, false);
  ASSERT_EQ(p.items().size(), 3u);
  EXPECT_EQ(p.items()[0]->sealPic(), "res/uitab/uiEvil/textures/seal0.png");
  // Without an InsID there is nothing to enter, although the stage counts as free.
  EXPECT_FALSE(p.items()[0]->enterShown());
  EXPECT_TRUE(p.items()[1]->titleText().empty());
  // An instance id without a row has no title, but it still is an id, so the enter button stays.
  EXPECT_TRUE(p.items()[1]->enterShown());
  EXPECT_FALSE(p.items()[2]->titleText().empty());
  // The finder holds no stage here, so no record gives his name and the intro uses a general word
  // for him.
  EXPECT_EQ(p.introText().rfind("一位冒险者", 0), 0u) << p.introText();
  ObjNotificationM->postEvent(EVIL_REFRESH, EventData{{"TriPID", kFinder}});
  size_t told = 0;
  // Adds 1 for each matching error. The total must be 1 although the refresh above draws the four
  // stages a second time.
  for (const std::string& e : logs.errors()) told += e.find("only the first 3 are drawn") != std::string::npos;
  EXPECT_EQ(told, 1u);
  // A stage that cannot be fought does not mark the invasion as one to help in.
  invasion(kFinder, {noInstance, evilInsStage(kStageB, 8008, 0, "Moss")});
  // A false fullHP means there is a free stage to help with. The one free stage here has no
  // instance and the other is taken, so the mark must not be set; no value at all is fine.
  EXPECT_NE(EvilM->getEvilsByID(kFinder)->fullHP, std::optional<bool>(false));
}

TEST_F(EvilInsTest, TheHiddenLoadingShowsTheStagesLineUpAsItIsAtTheLaunch) {
  // Heroes 1 to 3 are owned, which makes 99 in the later line-up an unowned one.
  models_test::ready::readyRoster({1, 2, 3});
  const int fmt = luaDefine::FMT_EVIL_WUGONG_INS;
  models_test::ready::readyLineUp(fmt, {models_test::ready::readySlot(1), models_test::ready::readySlot(2)});
  PvpLoadingData handOver = coopLoadingData(fmt, kStageA, 0, kFinder);
  // The line-up changes on the line-up screen after the pre-battle screen stored it.
  models_test::ready::readyLineUp(fmt, {models_test::ready::readySlot(3), models_test::ready::readySlot(0),
                                        models_test::ready::readySlot(1), models_test::ready::readySlot(99)});
  // Rebuilds the own side from the line-up as it stands now: slots 3, 0, 1 and 99 become heroes 3
  // and 1, in slot order. The hand-over was made while the line-up was still 1 and 2.
  const PvpLoadingData d = evilUi::EvilPvpLoading::withOwnSide(handOver);
  EXPECT_EQ(d.myData.id, kMe);
  EXPECT_EQ(d.myData.nickname, "Aster");
  ASSERT_EQ(d.myHeroLst.size(), 2u);  // empty and unowned slots are skipped
  EXPECT_EQ(d.myHeroLst[0].id, 3);
  EXPECT_EQ(d.myHeroLst[1].id, 1);
  EXPECT_EQ(d.tagerData.id, 1000);
  EXPECT_EQ(d.loadingID, 1000);
  // The target and the stage pass through unchanged; withOwnSide replaces just the player's half.
  EXPECT_EQ(d.PlayeID, kFinder);
  EXPECT_EQ(d.ID, kStageA);

  auto loading = evilUi::EvilPvpLoading::create(screen, handOver);
  // Creating the loading is enough to send the battle request; no press or further call is needed.
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_PVPB_REQ").empty(); }));
  const Json req = bodies("msgid_P_PVPB_REQ").back();
  EXPECT_EQ(req["PvpType"], EPVP_DevilInvade);
  EXPECT_EQ(req["EnemyID"], 1000);
  // The server learns the fight's place from these: P1 is the invasion's finder and P2 the stage.
  EXPECT_EQ(req["P"], (Json{{"P1", kFinder}, {"P2", kStageA}, {"P3", 0}}));
  loading->removeLayer();
}

}  // namespace
}  // namespace orv::app::evil_ins_test
