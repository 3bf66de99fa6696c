// The climb-tower result screen and the family built on it: the decision
// and its title per mode, the content block's rows and notes, the mode
// texts, the stars, and that every screen of the family leaves with
// BATTLE_SUCCESS whatever the result; with the tower's pictures.
#include "BattleFixture.h"

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/models/friend/FriendM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/network/MsgID.h"
#include "app/uitab/battleSettlement/UIEscortSettlementController.h"
#include "app/uitab/battleSettlement/UIEvilSettlementController.h"
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"
#include "app/uitab/battleSettlement/battleMSGBoard/BattleMSGBoard.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/WorldBox.h"

namespace orv::app::battlem_test {
namespace {

// Runs the result screens of the climb-tower family on a live battle screen and checks what they
// show and which events they post. A test starts a battle with fightOn, then gets its result
// screen either by letting the battle end through the router or a server message, or by building a
// controller and adding it with show. It then advances time past the title and the content before
// reading them. Events land in the shared posted list. Leaving through onNext also takes the
// battle screen down, so a test that goes on to another screen must call fightOn again.
class ClimbFamily : public BattleFixture {
 protected:
  explicit ClimbFamily(engine::HeadlessOptions o = {}) : BattleFixture(o) {
    for (auto e : {BATTLE_SUCCESS, BATTLE_FAILURE, TOWER_BATTLE_RESULT})
      ObjNotificationM->addEventListener(
          e, [this, e](EventData*) { posted.emplace_back(e); }, ListenerKey::object(this));
  }
  // The defaults start a tower battle. A fatal assertion only returns from the function it stands
  // in, so callers wrap this in ASSERT_NO_FATAL_FAILURE to stop with it instead of running on
  // without a battle screen.
  void fightOn(int mode = EPVP_PVEIns, InsKey ins = {TOWER_INS_ID, 0}) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}), paramsOf(mode, ins));
    load();
    ASSERT_TRUE(screen());
  }
  // Opens a made screen on the battle screen's layer, as the router does.
  template <class Screen>
  std::shared_ptr<Screen> show(std::shared_ptr<Screen> c, const char* name = "uiBattleSettlement") {
    // EXPECT rather than ASSERT, because a fatal assertion needs a void function and this one
    // returns the screen.
    EXPECT_TRUE(ScenesM->addCCSUI(c, UIBattleSettleController::kSettleLayout, name, screen()->uiCPtr()->getLayer()));
    return c;
  }
  // Looks under both names the family's screens are opened with and returns the first controller
  // that casts to the tower's class. Subclasses match as well, so a test that cares which screen
  // came up must also check className. Null means no such screen is open, which is how the tests
  // prove that one has closed.
  std::shared_ptr<UIClimbTowerSettlementController> result() const {
    for (const char* n : {"uiBattleSettlement", "Ladder"})
      for (const auto& name : ScenesM->realNamesOf(n))
        if (auto ui = ScenesM->screenOf(name))
          if (auto c = std::dynamic_pointer_cast<UIClimbTowerSettlementController>(ui->controllerPtr())) return c;
    return nullptr;
  }
  // Builds the parameters a hero icon is filled from, so a test can call the static fillParams and
  // read HP and MP without going through a drawn icon. The type selects where the values come
  // from: left empty for the tower, set to the robbery formation for a mine.
  static SettleIconParams iconOf(int heroId, std::optional<int> type = std::nullopt) {
    SettleIconParams p;
    p.icon.id = heroId;
    p.fmtValue = SettleFmtValue{Player->getID(), heroId};
    p.type = type;
    return p;
  }
  // Heroes 1 and 2 in slots 1 and 3, leaving slot 2 empty, so code that walks the line-up has to
  // skip a gap.
  static std::shared_ptr<const LineUp> twoHeroes() {
    LineUp l;
    l.set(1, FmtSlot(SlotRecord{Player->getID(), 1}));
    l.set(3, FmtSlot(SlotRecord{Player->getID(), 2}));
    return std::make_shared<const LineUp>(l);
  }
  // Delivers a server message nobody asked for, then pumps several frames so that it has been
  // handled and its screen opened before the caller looks for the result.
  void push(int id, const nlohmann::json& body) {
    peer.push(std::string(*MsgID::nameOf(id)), body.dump());
    for (int i = 0; i < 6; ++i) pump();
  }
  int count(std::string_view e) const { return static_cast<int>(std::count(posted.begin(), posted.end(), e)); }
  // Copies the current configuration and changes the language alone. It takes effect only while a
  // ScopedBuildConfig holds it.
  static BuildConfig withLanguage(const char* lang) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = lang;
    return c;
  }
  // A text as written, whatever line breaks an English build wrapped it at.
  static std::string bare(std::string t) {
    // Blanks go as well as line breaks, so both sides of a comparison have to pass through here; a
    // raw expected text containing a space would never match.
    std::erase_if(t, [](char ch) { return ch == ' ' || ch == '\n'; });
    return t;
  }
  // Event names in the order they were posted. A test that opens several screens clears this to
  // count each one from zero.
  std::vector<std::string_view> posted;
};

TEST_F(ClimbFamily, AFoughtTowerWinShowsItsStarsTheRowsAndTheHeroesLastSlotFirst) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  Player->getData()->lvl = 33;
  LineUp l;
  // Slots 1 and 4 are used so that the reversed order checked below puts hero 2 first.
  l.set(1, FmtSlot(SlotRecord{Player->getID(), 1}));
  l.set(4, FmtSlot(SlotRecord{Player->getID(), 2}));
  FmtM->setFight(l);
  // The answer must be in place before the battle ends, because ending it is what sends the
  // request.
  peer.answer("msgid_P_TOWERBO_REQ", "msgid_P_TOWERBO_ACK",
              nlohmann::json{{"ErrCode", 0},
                             {"BRet", 1},
                             {"HeroIf", {{{"Idx", 1}, {"CurHP", 250}, {"MaxHP", 500}, {"MP", 30}}}},
                             {"BtTime", 20}}
                  .dump());
  HpMpInfo h;
  // Each entry reads index, full HP, current HP, MP: hero 1 ends with 250 of 500 HP and 30 MP.
  h.HeroIf = {{1, 500, 250, 30}, {2, 600, 600, 0}};
  // The 2 after the result is the star count. The server's answer carries none, so the two stars
  // expected on the title come from here.
  screen()->net()->router()->onPveBattleOver({TOWER_INS_ID, 0}, BWIN, 2, h, 0, 0);
  for (int i = 0; i < 10; ++i) pump();
  auto c = result();
  ASSERT_TRUE(c);
  EXPECT_STREQ(c->className(), UIClimbTowerSettlementController::kName);
  // The screen exists at once but stays hidden until the reveal time has passed, so its hero list
  // can be read before anything is visible.
  EXPECT_FALSE(c->root()->isVisible());
  ASSERT_EQ(c->heroList().size(), 2u);
  EXPECT_EQ(c->heroList()[0].HeroID, 2);  // slot 4 before slot 1
  EXPECT_EQ(c->heroList()[0].PlayerID, Player->getID());
  // The extra 0.05 s steps just over the reveal, early enough that the title is up while the
  // content block is still missing.
  runFor(UIChapterSettlementController::kRevealSeconds + 0.05);
  ASSERT_TRUE(c->decidedWin());
  EXPECT_TRUE(*c->decidedWin());
  auto* win = dynamic_cast<SuccessEffectUI*>(c->titleEffect());
  ASSERT_TRUE(win);
  EXPECT_FALSE(c->content());
  runFor(4.0);
  EXPECT_EQ(win->starsCalled(), 2);
  ASSERT_TRUE(c->content());
  ASSERT_TRUE(c->line1() && c->line2());
  EXPECT_FLOAT_EQ(c->line1()->getPosition().y, UIClimbTowerSettlementController::kLine1Y);
  EXPECT_FLOAT_EQ(c->line2()->getPosition().y, UIClimbTowerSettlementController::kLine2Y);
  ASSERT_TRUE(c->playerInfo());
  const auto& texts = c->playerInfo()->texts();
  ASSERT_EQ(texts.size(), 3u);  // level, experience 0, coins 0: no rank or score
  EXPECT_EQ(texts[0]->getString(), "33");
  EXPECT_EQ(texts[1]->getString(), "0");
  EXPECT_EQ(texts[2]->getString(), "0");
  ASSERT_EQ(c->heroPanels().size(), 2u);
  // Panels are laid out left to right in heroList order, so hero 2 from slot 4 stands on the left
  // and panel 1 belongs to hero 1.
  EXPECT_LT(c->heroPanels()[0]->getPosition().x, c->heroPanels()[1]->getPosition().x);
  // The icon takes the HP the answer carried.
  auto* icon = dynamic_cast<ClimbSettlementHeroIcon*>(c->heroPanels()[1]->icon());
  ASSERT_TRUE(icon);
  EXPECT_DOUBLE_EQ(ClimbSettlementHeroIcon::fillParams(iconOf(1)).hp.value(),
                   250);
  EXPECT_TRUE(c->noteTexts().empty());
  EXPECT_TRUE(c->dpsButton()->isVisible());
  EXPECT_TRUE(c->nextButton()->isVisible());
  c->onNext();
  // The second call stands for a double press. The count of 1 below shows that leaving posts its
  // event once only.
  c->onNext();
  EXPECT_EQ(count(BATTLE_SUCCESS), 1);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(result());
  EXPECT_FALSE(screen());
}

TEST_F(ClimbFamily, ATowerTimeOutSendsNothingAndShowsTheTimeOutTitleHeroesAndNote) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  HpMpInfo h;
  // Hero 1 keeps 120 of 500 HP and hero 2 ends at 0, which separates a fallen hero from one
  // without any record.
  h.HeroIf = {{1, 500, 120, 15}, {2, 600, 0, 0}};
  screen()->net()->router()->onPveBattleOver({TOWER_INS_ID + 4, 0}, BLOSE_TIMEOUT, 0, h, 0, 0);
  for (int i = 0; i < 4; ++i) pump();
  // A time-out is settled on the client: no request goes out, yet TOWER_BATTLE_RESULT is still
  // posted and the screen opens as after a server answer.
  EXPECT_TRUE(framesOf(MsgID::msgid_P_TOWERBO_REQ).empty());
  EXPECT_EQ(count(TOWER_BATTLE_RESULT), 1);
  auto c = result();
  ASSERT_TRUE(c);
  runFor(1.05);
  ASSERT_TRUE(dynamic_cast<TimeoutEffectUI*>(c->titleEffect()));
  EXPECT_EQ(c->sounds().back(), "war_lose");
  runFor(4.0);
  ASSERT_EQ(c->heroPanels().size(), 2u);
  // Hero 1 with its time-out HP; hero 2 fell.
  auto p1 = ClimbSettlementHeroIcon::fillParams(iconOf(1));
  auto p2 = ClimbSettlementHeroIcon::fillParams(iconOf(2));
  EXPECT_DOUBLE_EQ(p1.hp.value(), 120);
  EXPECT_DOUBLE_EQ(p1.mp.value(), 15);
  // value() throws on an empty optional, so this also requires that a fallen hero has a stored HP
  // of 0 and not a missing one.
  EXPECT_DOUBLE_EQ(p2.hp.value(), 0);
  const auto notes = c->noteTexts();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(bare(notes[0]).find(bare(getLangTxt("本次战斗超时，双方无损失，请重新整备战斗"))), std::string::npos);
  // The y axis points up, so a smaller y places the note below the second divider.
  EXPECT_LT(c->notes()[0]->getPosition().y, c->line2()->getPosition().y);
  // A loss leaves with BATTLE_SUCCESS all the same.
  c->onNext();
  EXPECT_EQ(count(BATTLE_SUCCESS), 1);
  EXPECT_EQ(count(BATTLE_FAILURE), 0);
}

TEST_F(ClimbFamily, EachModeDecidesItsOutcomeAndTitle) {
  enum class Title { Win, Failure, Timeout };
  struct Case {
    const char* name;
    // A factory and not a finished screen: each controller has to be built after its own battle
    // has started, and leaving the previous one has closed that battle.
    std::function<std::shared_ptr<UIClimbTowerSettlementController>()> make;
    Title title;
  };
  auto tower = [](nlohmann::json d) {
    return [d] { return std::make_shared<UIClimbTowerSettlementController>(d, twoHeroes()); };
  };
  auto escort = [](nlohmann::json d) {
    return [d] { return std::make_shared<UIEscortSettlementController>(d, twoHeroes()); };
  };
  auto evil = [](nlohmann::json d) {
    return [d] { return std::make_shared<UIEvilSettlementController>(d, twoHeroes()); };
  };
  // The same extra result reads differently by mode. With BWIN and ExRet 1 an escort robbery
  // counts as a failure, while a seal shows the time-out title. A null record gives the time-out
  // title on the tower but the failure title for an escort.
  const std::vector<Case> cases{
      {"tower won", tower({{"BRet", BWIN}, {"settlementType", "climb"}}), Title::Win},
      {"tower lost", tower({{"BRet", BLOSE}, {"settlementType", "climb"}}), Title::Failure},
      {"tower out of time", tower({{"BRet", BLOSE_TIMEOUT}, {"settlementType", "climb"}}), Title::Timeout},
      {"no record", tower(nullptr), Title::Timeout},
      {"escort won", escort({{"BRet", BWIN}, {"ExRet", 0}}), Title::Win},
      {"escort arrived", escort({{"BRet", BWIN}, {"ExRet", 1}}), Title::Failure},
      {"escort timed out", escort({{"BRet", BLOSE_TIMEOUT}}), Title::Failure},
      {"escort no record", escort(nullptr), Title::Failure},
      {"seal won", evil({{"BRet", BWIN}, {"ExRet", 0}}), Title::Win},
      {"seal time over", evil({{"BRet", BWIN}, {"ExRet", 1}}), Title::Timeout},
      {"seal lost", evil({{"BRet", BLOSE}, {"ExRet", 0}}), Title::Failure},
      {"ladder escape", [] { return std::make_shared<UILadderSettlementController>(nlohmann::json{{"BRet", BWIN_ESCAPE}}, nullptr, std::vector<int>{1, 2}); },
       Title::Timeout},
      {"sparring lost",
       [] { return std::make_shared<UIFriendPKSettlementController>(nlohmann::json{{"BRet", BLOSE}}, nullptr); },
       Title::Failure},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_NO_FATAL_FAILURE(fightOn());
    // Cleared after the battle has started, so that the counts below cover this case's screen
    // alone.
    posted.clear();
    auto c = show(k.make());
    runFor(1.05);
    ASSERT_TRUE(c->titleEffect());
    // decidedWin is false for a failure and for a time-out alike, so the two casts below are
    // needed to tell them apart. A failure is the case where both casts give null.
    EXPECT_EQ(c->decidedWin(), std::optional<bool>(k.title == Title::Win));
    EXPECT_EQ(dynamic_cast<SuccessEffectUI*>(c->titleEffect()) != nullptr, k.title == Title::Win);
    EXPECT_EQ(dynamic_cast<TimeoutEffectUI*>(c->titleEffect()) != nullptr, k.title == Title::Timeout);
    runFor(3.5);
    EXPECT_TRUE(c->content());
    EXPECT_TRUE(c->nextButton()->isVisible());
    c->onNext();
    EXPECT_EQ(count(BATTLE_SUCCESS), 1);
    EXPECT_EQ(count(BATTLE_FAILURE), 0);
    pump();
  }
}

// These controllers are never shown. getBattleOverData works from the record passed in and from
// the models, so plain local objects are enough.
TEST_F(ClimbFamily, TheStarsComeFromEachModesRecord) {
  Player->getData()->id = 10001;
  ClimbTowerM->setBattleOverData(TowerBattleOver{BWIN, 1, std::nullopt});
  EXPECT_EQ(UIClimbTowerSettlementController(nlohmann::json{{"BRet", 1}}, nullptr).getBattleOverData(), 1);
  // A tower record without a star count is stored first, and the mine's screen then reports an
  // empty value, not 0 stars.
  ClimbTowerM->setBattleOverData(TowerBattleOver{BLOSE_TIMEOUT, std::nullopt, std::nullopt});
  EXPECT_EQ(UIClimbMineSettlementController(nlohmann::json{{"BRet", 1}}, nullptr).getBattleOverData(), std::nullopt);
  // Player 5 with score 3 is listed ahead of the wanted player. Taking the first entry would give
  // 3, so the 2 expected below proves that the entry is looked up by player id.
  auto evil = [](int64_t id, int score) {
    return nlohmann::json{
        {"BRet", 1},
        {"EvilInIf",
         {{"InsLst", {{{"PlayerIf", {{"PlayerID", 5}}}, {"Score", 3}}, {{"PlayerIf", {{"PlayerID", id}}}, {"Score", score}}}}}}};
  };
  EXPECT_EQ(UIEvilSettlementController(evil(10001, 2), nullptr).getBattleOverData(), 2);
  // The list holds 10002 while the player is 10001, so nothing matches and the result falls back
  // to 0.
  EXPECT_EQ(UIEvilSettlementController(evil(10002, 2), nullptr).getBattleOverData(), 0);
  Player->getData()->id = 0;  // an id of 0 never matches
  EXPECT_EQ(UIEvilSettlementController(evil(0, 2), nullptr).getBattleOverData(), 0);
  // A sparring record without a star field counts as 3 stars; a star field, as in the next check,
  // replaces that.
  EXPECT_EQ(UIFriendPKSettlementController(nlohmann::json{{"BRet", 1}}, nullptr).getBattleOverData(), 3);
  EXPECT_EQ(UIFriendPKSettlementController(nlohmann::json{{"BRet", 1}, {"star", 2}}, nullptr).getBattleOverData(), 2);
  priShopM->setBattleOverData(1);
  EXPECT_EQ(UIPrivateShopSettlementController(nlohmann::json{{"BRet", 1}}, nullptr).getBattleOverData(), 1);
  EXPECT_EQ(UILadderSettlementController(nlohmann::json{{"BRet", 1}}, nullptr).getBattleOverData(), 3);
  EXPECT_EQ(UIEscortSettlementController(nlohmann::json{{"BRet", 1}}, nullptr).getBattleOverData(), 0);
}

TEST_F(ClimbFamily, AnEscortRobberyAppliesItsGainsAndNamesTheCaravan) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  // The 3 is the caravan's type. The grade name in the success line is looked up with the same
  // number further down.
  EscortM->setRobPlayerData(EscortRobTarget{2002, "Rook", 3, 0, 0});
  // EncNum limits how many records count. There are three but EncNum is 2, so the last one, which
  // would set the coins to 999999, must be ignored. CurValue is the new total and Param1 the
  // amount gained.
  const nlohmann::json enc{{{"EncNum", 2},
                            {"EncInfo",
                             {{{"ID", ERK_Coin}, {"CurValue", 4321}, {"Param1", 21}},
                              {{"ID", ERK_MagicStone}, {"CurValue", 77}, {"Param1", 7}},
                              {{"ID", ERK_Coin}, {"CurValue", 999999}, {"Param1", 1}}}}}};
  // Won while the caravan was on the road: the fragments gained, the hero row and the success line.
  auto c = show(std::make_shared<UIEscortSettlementController>(
      nlohmann::json{{"BRet", BWIN}, {"ExRet", 0}, {"ChlgRet", 1}, {"EncIf", enc}}, twoHeroes()));
  // Checked before any time has run: the totals are applied when the screen is made and opened,
  // without waiting for the content block.
  EXPECT_EQ(Player->getCoin(), 4321);  // only the first EncNum records
  EXPECT_EQ(Player->getMagicStone(), 77);
  // This is the magic stones' Param1 of 7, not the coins' 21, and the last row of the player block
  // shows the same number.
  EXPECT_EQ(c->getGold(), 7);
  runFor(5.0);
  EXPECT_TRUE(c->robSuccessed());
  ASSERT_TRUE(c->board());
  EXPECT_EQ(c->board()->showType(), 1);
  EXPECT_EQ(c->heroPanels().size(), 2u);
  ASSERT_TRUE(c->playerInfo());
  EXPECT_EQ(c->playerInfo()->texts().back()->getString(), "7");
  EXPECT_EQ(c->playerInfo()->icons().back()->getTexture().name, UIClimbTowerSettlementController::kLadderCoin);
  const std::string grade = EscortViewProp::getCNByType(3).value();
  EXPECT_EQ(c->noteTexts(), (std::vector<std::string>{getLangTxt("恭喜你打劫") + "Rook" + getLangTxt("的") + grade +
                                                      getLangTxt("成功，请再接再厉")}));
  EXPECT_TRUE(c->shareButton()->isVisible());
  c->onNext();
  pump();
  ASSERT_NO_FATAL_FAILURE(fightOn());

  // Won after the caravan arrived: a loss with the red line and the losers' board.
  c = show(std::make_shared<UIEscortSettlementController>(nlohmann::json{{"BRet", BWIN}, {"ExRet", 1}}, twoHeroes()));
  runFor(5.0);
  EXPECT_FALSE(c->robSuccessed());
  EXPECT_EQ(c->board()->showType(), 2);
  EXPECT_EQ(c->heroPanels().size(), 2u);
  EXPECT_EQ(c->noteTexts(), (std::vector<std::string>{getLangTxt("打劫的队伍已经到达目的地！！！")}));
  auto* red = dynamic_cast<SettleMsgLine*>(c->notes()[0].get());
  ASSERT_TRUE(red);
  // The colour is read from the line's first label, hence the cast from the general note to
  // SettleMsgLine.
  EXPECT_EQ(red->labels()[0]->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
  c->onNext();
  pump();
  ASSERT_NO_FATAL_FAILURE(fightOn());

  // Lost without a target: the failure line leaves the name out, the ways to get stronger follow.
  EscortM->setRobPlayerData(std::nullopt);
  c = show(std::make_shared<UIEscortSettlementController>(nlohmann::json{{"BRet", BLOSE}}, twoHeroes()));
  runFor(5.0);
  EXPECT_TRUE(c->heroPanels().empty());
  EXPECT_EQ(c->noteTexts(),
            (std::vector<std::string>{getLangTxt("本次打劫") + getLangTxt("失败，被对方一巴掌扇飞...")}));
  ASSERT_TRUE(c->jumpList());
  EXPECT_LT(c->line2()->getPosition().y, c->jumpList()->getPosition().y);
  // With no magic stones gained, the last row falls back to 0 with the ordinary coin icon in place
  // of the ladder coin.
  EXPECT_EQ(c->playerInfo()->texts().back()->getString(), "0");
  EXPECT_EQ(c->playerInfo()->icons().back()->getTexture().name, SettlePlayerInfo::kCoinIcon);
}

TEST_F(ClimbFamily, TheSealAndSparringLinesFollowTheOutcome) {
  // The expected lines below contain Chinese written out directly, with exact blanks, so the
  // language is fixed to cn before any screen is built.
  ScopedBuildConfig cn(withLanguage("cn"));
  ASSERT_NO_FATAL_FAILURE(fightOn());
  auto c = show(std::make_shared<UIEvilSettlementController>(nlohmann::json{{"BRet", BWIN}, {"ExRet", 1}}, twoHeroes()));
  runFor(5.0);
  EXPECT_EQ(c->noteTexts(),
            (std::vector<std::string>{getLangTxt("很遗憾，封印时间结束了，本次封印失败，请下次继续努力") + "！"}));
  EXPECT_TRUE(c->heroPanels().empty());
  EXPECT_TRUE(c->jumpList());
  EXPECT_FALSE(c->board());
  // The share button is missing altogether on this screen, a null pointer and not a hidden button,
  // so code handling the family must check before using it.
  EXPECT_FALSE(c->shareButton());
  c->onNext();
  pump();
  ASSERT_NO_FATAL_FAILURE(fightOn());
  c = show(std::make_shared<UIEvilSettlementController>(nlohmann::json{{"BRet", BLOSE}, {"ExRet", 0}}, twoHeroes()));
  runFor(5.0);
  EXPECT_EQ(c->noteTexts(),
            (std::vector<std::string>{getLangTxt("本次封印挑战失败了，请重新整备，在时间结束前重新挑战") + "！"}));
  c->onNext();
  pump();
  ASSERT_NO_FATAL_FAILURE(fightOn());

  // The opponent's name comes from the friend model's challenge record and not from the battle
  // result, so it has to be set before the screen is built.
  friendM->setChlgInfo(nlohmann::json{{"PlayerIf", {{"BaseIf", {{"Nickname", "Wren"}}}}}});
  auto f = show(std::make_shared<UIFriendPKSettlementController>(nlohmann::json{{"BRet", BWIN}, {"star", 2}}, nullptr), "Ladder");
  runFor(5.0);
  EXPECT_EQ(f->noteTexts(), (std::vector<std::string>{getLangTxt("恭喜在本次与 ") + "Wren 切磋中获得 胜利！"}));
  EXPECT_FALSE(f->playerInfo());
  EXPECT_TRUE(f->heroPanels().empty());
  // The line stands between the two dividers.
  EXPECT_GT(f->line1()->getPosition().y, f->notes()[0]->getPosition().y);
  // Equality is allowed because the second divider may sit level with the note; the first has to
  // be strictly above it.
  EXPECT_LE(f->line2()->getPosition().y, f->notes()[0]->getPosition().y);
  f->onNext();
  pump();
  ASSERT_NO_FATAL_FAILURE(fightOn());
  // Without a challenge record the name becomes empty and the blanks around it remain, which
  // accounts for the two leading blanks in the expected text.
  friendM->setChlgInfo(std::nullopt);
  f = show(std::make_shared<UIFriendPKSettlementController>(nlohmann::json{{"BRet", BLOSE}}, nullptr), "Ladder");
  runFor(5.0);
  EXPECT_EQ(f->noteTexts(),
            (std::vector<std::string>{getLangTxt("本次与 ") + "  切磋中 惜败！" + getLangTxt("再接再厉!")}));
}

TEST_F(ClimbFamily, TheSealsLongestLineStaysOnTheScreenInEnglish) {
  // Widths are only meaningful with real font measurement, so the service is installed before the
  // battle and its labels are created.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  ScopedBuildConfig en(withLanguage("en"));
  ASSERT_NO_FATAL_FAILURE(fightOn());
  auto c = show(std::make_shared<UIEvilSettlementController>(nlohmann::json{{"BRet", BLOSE}, {"ExRet", 0}}, twoHeroes()));
  runFor(5.0);
  ASSERT_EQ(c->notes().size(), 1u);
  auto* line = dynamic_cast<SettleMsgLine*>(c->notes()[0].get());
  ASSERT_NE(line, nullptr);
  // The whole text must be in one label, otherwise the box measured below would cover only part of
  // the line.
  ASSERT_EQ(line->labels().size(), 1u);
  const engine::Size screen = director->getVisibleSize();
  // The label's position is relative to its parents, so its box is converted to world coordinates
  // before it is compared with the screen's edges.
  const engine::Rect text = orv::test::worldBox(*line->labels()[0]);
  EXPECT_GE(text.minX(), 0) << line->text();
  EXPECT_LE(text.maxX(), screen.width) << line->text();
  c->onNext();
  pump();
}

TEST_F(ClimbFamily, TheShopNotesFollowTheExtraResultAndTheLadderHasNoStatistics) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  struct Case {
    int bret;
    int exRet;
    std::optional<std::string> note;
  };
  // propNote covers only the notes tied to the extra result and the plain win. A plain loss and
  // the unknown value 9 both give none; the lost screen opened further down still shows a failure
  // text of its own.
  const std::vector<Case> cases{
      {BWIN, 0, getLangTxt("本次挑战神秘商店看守成功，您的队伍成功入驻神秘商店")},
      {BLOSE, 0, std::nullopt},
      {BLOSE, MSHOP_AWAY_TYPE, "      " + getLangTxt("神秘商人已经离开了您的主城") + "      "},
      {BWIN, MSHOP_GD_ENC_SEND_OUT_TYPE, getLangTxt("对方在战败前已经不再看守神秘商店，请重新挑战新的看守")},
      {BWIN, MSHOP_GDPLAYER_CHANGED_TYPE, getLangTxt("战斗结束前，神秘商店已更替看守，请重新挑战新的看守")},
      {BWIN, 9, std::nullopt},
  };
  for (const Case& k : cases) {
    // Puts both numbers into the trace so that a failing row can be recognised; ExRet 9 shows up
    // as 90 plus the battle result.
    SCOPED_TRACE(k.exRet * 10 + k.bret);
    UIPrivateShopSettlementController shop(nlohmann::json{{"BRet", k.bret}, {"ExRet", k.exRet}}, nullptr);
    EXPECT_EQ(shop.propNote(), k.note);
  }
  auto c = show(std::make_shared<UIPrivateShopSettlementController>(nlohmann::json{{"BRet", BLOSE}}, twoHeroes()));
  runFor(5.0);
  ASSERT_EQ(c->noteTexts().size(), 1u);
  EXPECT_EQ(bare(c->noteTexts()[0]), bare(getLangTxt("本次挑战神秘商店看守失败，请重新整备，再次挑战")));
  EXPECT_TRUE(c->jumpList());
  EXPECT_TRUE(c->shareButton()->isVisible());
  EXPECT_TRUE(c->dpsButton()->isVisible());
  EXPECT_FALSE(c->board());
  c->onNext();
  pump();
  ASSERT_NO_FATAL_FAILURE(fightOn());

  c = show(std::make_shared<UILadderSettlementController>(nlohmann::json{{"BRet", BWIN_ESCAPE}}, nullptr,
                                                           std::vector<int>{1, 2}),
           "Ladder");
  runFor(5.0);
  ASSERT_EQ(c->noteTexts().size(), 1u);
  EXPECT_NE(bare(c->noteTexts()[0]).find(bare(getLangTxt("自由PK无挑战限制，可以调整英雄和战略再次挑战"))), std::string::npos);
  EXPECT_TRUE(c->nextButton()->isVisible());
  // The button exists but is hidden, since it is dereferenced here; the shop's screen above shows
  // it.
  EXPECT_FALSE(c->dpsButton()->isVisible());
  // The ladder side's ids, last first, as plain ids.
  ASSERT_EQ(c->heroList().size(), 2u);
  EXPECT_EQ(c->heroList()[0].HeroID, 2);
  // Player id 0 marks a plain hero id, where the tower's list carries the player's own id.
  EXPECT_EQ(c->heroList()[0].PlayerID, 0);
}

TEST_F(ClimbFamily, AMineRobberysHeroesTakeTheirHpFromTheMine) {
  ASSERT_NO_FATAL_FAILURE(fightOn(EPVP_MineRob, {1, 1}));
  LineUp rob;
  rob.set(2, FmtSlot(SlotRecord{Player->getID(), 1}));
  // The robbery has a formation of its own, set before the message arrives because the screen
  // takes its single hero from it.
  FmtM->setRobMine(rob);
  // The answer's own list of the robbery's heroes is what the icons read.
  const nlohmann::json heroes = nlohmann::json::array({{{"Idx", 1}, {"CurHP", 40}, {"MaxHP", 400}, {"MP", 9}}});
  push(MsgID::msgid_P_MINE_ROB_BT_NTF, {{"BRet", BLOSE}, {"BLIdx", 3}, {"HpMp", {{"HeroIf", heroes}}}});
  // The lookup succeeds through the shared base class, so the class name is what proves that the
  // mine's own screen opened.
  auto c = result();
  ASSERT_TRUE(c);
  EXPECT_STREQ(c->className(), UIClimbMineSettlementController::kName);
  runFor(5.0);
  ASSERT_EQ(c->heroPanels().size(), 1u);
  // The formation type leads the icon to the mine's values: 40 of 400 HP, as the message gave
  // them.
  EXPECT_DOUBLE_EQ(ClimbSettlementHeroIcon::fillParams(iconOf(1, FMT_ROB_MINE_INS)).hp.value(), 40);
  ASSERT_TRUE(c->heroPanels()[0]->icon());
  c->onNext();
  EXPECT_EQ(count(BATTLE_SUCCESS), 1);
}

// The same fixture on a 1136 by 640 screen with real fonts, for tests that keep a picture.
class ClimbFamilyShots : public ClimbFamily {
 protected:
  ClimbFamilyShots() : ClimbFamily(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  ShotKeeper shots{*director, "battle-results-shots"};
};

TEST_F(ClimbFamilyShots, ATowerTimeOut) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  HpMpInfo h;
  h.HeroIf = {{1, 500, 120, 15}, {2, 600, 0, 0}};
  screen()->net()->router()->onPveBattleOver({TOWER_INS_ID, 0}, BLOSE_TIMEOUT, 0, h, 0, 0);
  for (int i = 0; i < 4; ++i) pump();
  ASSERT_TRUE(result());
  // Five seconds take the screen past its title, so that the picture includes the content block.
  runFor(5.0);
  EXPECT_GT(shots.keep("tower_timeout.png", {400, 150, 600, 340}), 4u);
}

}  // namespace
}  // namespace orv::app::battlem_test
