// The controls that steer a whole battle, driven through their widgets on a
// running battle screen: automatic play, the speed-up cycle and its confirmed
// time scale, bullet time around a drag, the pause panel's animation and
// settings, and the two saved settings carried into the next battle. The
// requests are read as the local engine receives them.
#include "BattleFixture.h"

#include "app/BattleM.h"
#include "app/GameDataM.h"
#include "app/battle/BSBattle.h"
#include "app/common/LangM.h"
#include "app/uitab/uiBattle/BattleControlRules.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHSkillView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/CampaignProgress.h"

namespace orv::app::battlem_test {
namespace {

class BattleControls : public BattleFixture {
 protected:
  // The observer captures `this` and writes into `inputs`. It is removed here, before that member
  // is destroyed, so that a later request cannot reach a dead object.
  ~BattleControls() override {
    if (BattleM) BattleM->session().setInputObserver(nullptr);
  }
  // A campaign battle of instance `ins` (instance 2 holds two stars, 1
  // three); the engine's loop stops once it runs.
  void open(InsKey ins = {2, 0}, int mode = EPVP_PVEIns) {
    if (!peer.hasClient()) {
      ASSERT_NO_FATAL_FAILURE(connect());
    }
    BattleM->battle(mySide({1, 2}), enemySide({1, 3}), paramsOf(mode, ins), {});
    load();
    ASSERT_TRUE(BattleM->session().running());
    BattleM->unscheduleCliRun();
    // Clearing comes after loading, so requests from an earlier battle or from this one's set-up
    // are dropped. A test that opens twice therefore counts the second battle's requests from
    // zero.
    inputs.clear();
    BattleM->session().setInputObserver([this](const BattleInput& in) { inputs.push_back({in.msgId, in.body}); });
  }
  void closeScreen() {
    closeBattleScreen();
    ASSERT_FALSE(screen());
  }
  UIBPlayer& my() { return *screen()->player1(); }
  engine::Node* node(const char* name) { return screen()->uiWidget()->seekByName(name); }
  engine::Node* nodeIn(const char* parent, const char* name) { return node(parent)->seekByName(name); }
  // A tap on a control looked up by name; the test fails when it is missing.
  void tapFound(engine::Node* n) {
    // A fatal failure ends this helper but not the calling test, which goes on with its next line.
    ASSERT_NE(n, nullptr);
    tapNode(*n);
  }
  // Picks the bodies of one message kind in the order in which they arrived, so back() is the
  // latest request.
  std::vector<nlohmann::json> sent(int msgId) const {
    std::vector<nlohmann::json> out;
    for (const auto& [id, body] : inputs)
      if (id == msgId) out.push_back(body);
    return out;
  }
  std::optional<nlohmann::json> saved(const char* key) {
    // The storage must first be pointed at this player's slot; reading and writing both use
    // whichever slot was selected last.
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
    return GameDataM->getDataByKey(key);
  }
  void save(const char* key, nlohmann::json v) {
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
    GameDataM->save(key, std::move(v));
  }
  double timeScale() const { return director->getTimeScale(); }
  std::string label(const char* name) {
    auto* t = dynamic_cast<engine::ui::Text*>(node(name));
    return t ? t->getString() : "";
  }

  std::vector<std::pair<int, nlohmann::json>> inputs;
};

// The levels run 0, 1, 2 and back to 0, with rates 1.0, 1.3 and 1.8. The return to 0 is a request
// too, hence three in all.
TEST_F(BattleControls, SpeedUpCyclesThroughTheAllowedLevelsAndTheConfirmedRateScalesTime) {
  orv::test::setCampaign(2, 0, 21, {{2, 2}});  // elite cleared to 21: up to level 2
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(my().speedUpMaxLvl(), 2);
  EXPECT_FALSE(nodeIn("Panel_SpeedUp", "Image_Lock")->isVisible());
  tapFound(node("Panel_SpeedUp"));
  EXPECT_EQ(my().speedUpLvl(), 1);
  auto asks = sent(MSGID_speedup_REQ);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_DOUBLE_EQ(asks[0]["SpeedRate"].get<double>(), 1.3);
  // The local engine confirmed at once: the view runs faster, the level is kept.
  EXPECT_DOUBLE_EQ(my().speedUpRate(), 1.3);
  EXPECT_DOUBLE_EQ(timeScale(), 1.3);
  EXPECT_EQ(saved(bctl::kSpeedUpLvlKey), nlohmann::json(1));
  tapFound(node("Panel_SpeedUp"));
  EXPECT_DOUBLE_EQ(timeScale(), 1.8);
  tapFound(node("Panel_SpeedUp"));  // past the maximum: back to 0
  EXPECT_EQ(my().speedUpLvl(), 0);
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_EQ(saved(bctl::kSpeedUpLvlKey), nlohmann::json(0));
  EXPECT_EQ(sent(MSGID_speedup_REQ).size(), 3u);
  // Closing the screen sets the view's clock back.
  tapFound(node("Panel_SpeedUp"));
  ASSERT_DOUBLE_EQ(timeScale(), 1.3);
  // The time scale belongs to the director, which outlives the screen; without the reset the next
  // screen would run at 1.3.
  ASSERT_NO_FATAL_FAILURE(closeScreen());
  EXPECT_EQ(timeScale(), 1.0);
}

TEST_F(BattleControls, BothSavedSettingsCarryIntoTheNextBattleOneSecondAfterSetUp) {
  orv::test::setCampaign(7, 0, 56, {{2, 2}});
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_EQ(my().autoState(), UIBPlayer::AutoState::Free);
  tapFound(node("Panel_Auto"));
  EXPECT_TRUE(my().autoPlay());
  ASSERT_EQ(sent(MSGID_auto_REQ).size(), 1u);
  EXPECT_EQ(sent(MSGID_auto_REQ)[0]["Auto"], true);
  tapFound(node("Panel_SpeedUp"));
  tapFound(node("Panel_SpeedUp"));
  EXPECT_EQ(saved(bctl::kAutoFlagKey), nlohmann::json(true));
  EXPECT_EQ(saved(bctl::kSpeedUpLvlKey), nlohmann::json(2));
  ASSERT_NO_FATAL_FAILURE(closeScreen());

  ASSERT_NO_FATAL_FAILURE(open());
  // Right after opening, nothing of the saved state is applied yet; the settings follow a second
  // later, which the 1.1 s below covers.
  EXPECT_FALSE(my().autoPlay());
  EXPECT_EQ(my().speedUpLvl(), 0);
  runFor(1.1);
  EXPECT_TRUE(my().autoPlay());
  EXPECT_EQ(my().speedUpLvl(), 2);
  EXPECT_DOUBLE_EQ(timeScale(), 1.8);
  ASSERT_EQ(sent(MSGID_auto_REQ).size(), 1u);
  // Level 2 is asked for in a single request at 1.8, without stepping through 1.3.
  ASSERT_EQ(sent(MSGID_speedup_REQ).size(), 1u);
  EXPECT_DOUBLE_EQ(sent(MSGID_speedup_REQ)[0]["SpeedRate"].get<double>(), 1.8);
  // Both pause-panel settings are on at every start.
  EXPECT_TRUE(my().bulletTimeSetting());
  EXPECT_TRUE(uibGlobals().OPENSKILLVFLAG);
}

// A level that is no longer allowed is not lowered to the maximum of 1 but dropped to 0, and the
// stored 3 is overwritten.
TEST_F(BattleControls, ASavedLevelAboveTheMaximumStartsAtZeroAndSavesZero) {
  orv::test::setCampaign(7, 0, 0, {{2, 2}});  // level 1 at most
  save(bctl::kSpeedUpLvlKey, 3);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_EQ(my().speedUpMaxLvl(), 1);
  runFor(1.1);
  EXPECT_EQ(my().speedUpLvl(), 0);
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_EQ(saved(bctl::kSpeedUpLvlKey), nlohmann::json(0));
}

// The level is stored as a string and the flag as a number. Neither is converted: both fall back
// to their defaults, no request is sent, and the log names each key.
TEST_F(BattleControls, WrongTypedSavedSettingsStartOffAndAtLevelZero) {
  orv::test::setCampaign(56, 0, 56, {{2, 2}});
  save(bctl::kSpeedUpLvlKey, "3");
  save(bctl::kAutoFlagKey, 1);
  ASSERT_NO_FATAL_FAILURE(open());
  runFor(1.1);
  EXPECT_FALSE(my().autoPlay());
  EXPECT_EQ(my().speedUpLvl(), 0);
  EXPECT_TRUE(sent(MSGID_auto_REQ).empty());
  EXPECT_TRUE(logs.contains("SpeedUpLvl"));
  EXPECT_TRUE(logs.contains("AutoFlag"));
}

TEST_F(BattleControls, LockedControlsAnswerATouchWithTheirLockTextAndChangeNothing) {
  orv::test::setCampaign(2, 0, 0, {{2, 2}});
  ASSERT_NO_FATAL_FAILURE(open({2, 0}));
  // Instance 2 has two stars here, which is not enough to free automatic play; the test below
  // opens instance 1 with three.
  ASSERT_EQ(my().autoState(), UIBPlayer::AutoState::Locked);
  EXPECT_TRUE(nodeIn("Panel_Auto", "Image_Lock")->isVisible());
  tapFound(node("Panel_Auto"));
  EXPECT_FALSE(my().autoPlay());
  EXPECT_TRUE(sent(MSGID_auto_REQ).empty());
  EXPECT_EQ(label("Label_PromptMsg"),
            getLangTxt(bctl::kAutoLockMsg) + "6" + getLangTxt(bctl::kForeverOpenMsg));
  tapFound(node("Panel_SpeedUp"));
  EXPECT_EQ(my().speedUpLvl(), 0);
  EXPECT_EQ(label("Label_PromptMsg"),
            getLangTxt(bctl::kSpeedUpLockMsg) + "3" + getLangTxt(bctl::kForeverOpenMsg));
  EXPECT_TRUE(sent(MSGID_speedup_REQ).empty());
}

TEST_F(BattleControls, InstanceThreeStarsFreeAutomaticPlayAndTheArenaForcesIt) {
  orv::test::setCampaign(2, 0, 0, {{2, 2}});
  ASSERT_NO_FATAL_FAILURE(open({1, 0}));
  EXPECT_EQ(my().autoState(), UIBPlayer::AutoState::Free);
  ASSERT_NO_FATAL_FAILURE(closeScreen());

  ASSERT_NO_FATAL_FAILURE(open({30002, 0}, EPVP_Arean));
  EXPECT_EQ(my().autoState(), UIBPlayer::AutoState::Forced);
  EXPECT_TRUE(my().autoPlay());
  // The arena allows no speed-up at all, so its touch answers with a different text from the lock
  // message that names a condition.
  EXPECT_EQ(my().speedUpMaxLvl(), 0);
  tapFound(node("Panel_Auto"));
  EXPECT_TRUE(my().autoPlay());
  tapFound(node("Panel_SpeedUp"));
  EXPECT_EQ(label("Label_PromptMsg"), getLangTxt(bctl::kNoSpeedUpMsg));
}

TEST_F(BattleControls, BulletTimeSlowsTheViewByItsScaleTimesTheRateAndEndsAfterTwoBattleSeconds) {
  orv::test::setCampaign(56, 0, 56, {{2, 2}});
  ASSERT_NO_FATAL_FAILURE(open());
  tapFound(node("Panel_SpeedUp"));  // 1.3
  my().doBulletTime();
  EXPECT_TRUE(my().inBulletTime());
  // The two factors multiply, so the slow motion stays relative to the chosen speed.
  EXPECT_DOUBLE_EQ(timeScale(), BulletTimeScale * 1.3);
  ASSERT_EQ(sent(MSGID_bullet_time_REQ).size(), 1u);
  EXPECT_EQ(sent(MSGID_bullet_time_REQ)[0]["Flag"], 1);
  // 2 s of battle time is 2 / 1.3 s of real time.
  runFor(2 / 1.3 - 0.1);
  EXPECT_TRUE(my().inBulletTime());
  runFor(0.2);
  EXPECT_FALSE(my().inBulletTime());
  EXPECT_DOUBLE_EQ(timeScale(), 1.3);
  ASSERT_EQ(sent(MSGID_bullet_time_REQ).size(), 2u);
  EXPECT_EQ(sent(MSGID_bullet_time_REQ)[1]["Flag"], 0);

  // A confirmed rate during a slow motion keeps it slowed.
  my().doBulletTime();
  tapFound(node("Panel_SpeedUp"));  // 1.8
  EXPECT_DOUBLE_EQ(timeScale(), BulletTimeScale * 1.8);
  // The end of the drag ends it at once.
  my().doBulletTime(true);
  EXPECT_DOUBLE_EQ(timeScale(), 1.8);
  EXPECT_EQ(sent(MSGID_bullet_time_REQ).back()["Flag"], 0);
}

// The engine and the view end at different moments: the end request goes out with the switch,
// while the view stays slow until its scheduled end.
TEST_F(BattleControls, TurningBulletTimeOffSendsTheEndAtOnceAndTheScheduledEndStillRestoresTheScale) {
  ASSERT_NO_FATAL_FAILURE(open());
  my().doBulletTime();
  ASSERT_DOUBLE_EQ(timeScale(), BulletTimeScale);
  my().onBulletTime();
  EXPECT_FALSE(my().bulletTimeSetting());
  ASSERT_EQ(sent(MSGID_bullet_time_REQ).size(), 2u);
  EXPECT_EQ(sent(MSGID_bullet_time_REQ)[1]["Flag"], 0);
  EXPECT_EQ(label("Label_BulleOpenClose"), getLangTxt(bctl::kOffMsg));
  EXPECT_DOUBLE_EQ(timeScale(), BulletTimeScale);  // the running one keeps its scale
  runFor(2.1);
  EXPECT_EQ(timeScale(), 1.0);
  // Off: drags slow nothing.
  const std::size_t before = sent(MSGID_bullet_time_REQ).size();
  my().doBulletTime();
  EXPECT_FALSE(my().inBulletTime());
  EXPECT_EQ(sent(MSGID_bullet_time_REQ).size(), before);
}

TEST_F(BattleControls, APvpKindNeverAsksForBulletTime) {
  ASSERT_NO_FATAL_FAILURE(open({30002, 0}, EPVP_Arean));
  my().doBulletTime();
  EXPECT_FALSE(my().inBulletTime());
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_TRUE(sent(MSGID_bullet_time_REQ).empty());
}

TEST_F(BattleControls, TheBackKeyPausesTheBattleAndThenLeavesThePauseMenu) {
  ASSERT_NO_FATAL_FAILURE(open());
  // The device's back key, as the phone delivers it to the engine.
  director->injectBackKey();
  // The injected key is handled in a frame; a frame of zero length delivers it without moving the
  // battle's time.
  frame(0);
  ASSERT_TRUE(my().pause());
  EXPECT_TRUE(node("Panel_Puase")->isVisible());
  ASSERT_EQ(sent(MSGID_pause_REQ).size(), 1u);
  // Lets the pause panel's opening picture finish before the key is pressed again.
  runFor(0.45);
  director->injectBackKey();
  frame(0);
  EXPECT_FALSE(my().pause());
  EXPECT_EQ(sent(MSGID_pause_REQ).back()["Flag"], 0);
  EXPECT_EQ(sent(MSGID_pause_REQ).size(), 2u);
}

TEST_F(BattleControls, ThePausePanelOpensAndClosesThroughItsPictureAndItsSettingsSwitch) {
  ASSERT_NO_FATAL_FAILURE(open());
  tapFound(node("Button_Pause"));
  ASSERT_TRUE(my().pause());
  EXPECT_TRUE(node("Panel_Puase")->isVisible());
  ASSERT_EQ(sent(MSGID_pause_REQ).size(), 1u);
  EXPECT_EQ(sent(MSGID_pause_REQ)[0]["Flag"], 1);
  EXPECT_TRUE(screen()->pause);  // the local engine confirmed
  auto picture = my().pauseEffectSprite();
  ASSERT_TRUE(picture);
  // While the picture grows from 0.3 of its size, the real buttons stay hidden, and they appear
  // when it has gone.
  EXPECT_FALSE(node("Panel_Button")->isVisible());
  EXPECT_FLOAT_EQ(picture->getScaleX(), 0.3f);
  runFor(0.45);
  EXPECT_EQ(picture->getParent(), nullptr);
  // The test's own reference has to go first, as it would keep the sprite alive and the next check
  // could not tell whether the view had let go of it.
  picture.reset();
  EXPECT_FALSE(my().pauseEffectSprite());
  EXPECT_TRUE(node("Panel_Button")->isVisible());
  EXPECT_EQ(label("Label_ResumeDsc"), getLangTxt(bctl::kResumeMsg));
  EXPECT_EQ(label("Label_SRangOpenClose"), getLangTxt(bctl::kOnMsg));

  // The skill-range switch closes and opens the range view.
  auto skillV = uibGlobals().SKILLV.lock();
  ASSERT_TRUE(skillV);
  tapFound(node("Button_SRang"));
  EXPECT_FALSE(uibGlobals().OPENSKILLVFLAG);
  EXPECT_EQ(skillV->closes(), 1);
  EXPECT_EQ(label("Label_SRangOpenClose"), getLangTxt(bctl::kOffMsg));
  tapFound(node("Button_SRang"));
  EXPECT_TRUE(uibGlobals().OPENSKILLVFLAG);
  EXPECT_EQ(skillV->opens(), 1);

  tapFound(node("Button_Resume"));
  EXPECT_FALSE(my().pause());
  EXPECT_FALSE(node("Panel_Puase")->isVisible());
  EXPECT_EQ(sent(MSGID_pause_REQ).back()["Flag"], 0);
  EXPECT_FALSE(screen()->pause);
  ASSERT_TRUE(my().pauseEffectSprite());
  // The closed panel swallows touches until its picture has gone.
  EXPECT_TRUE(static_cast<engine::ui::Widget*>(node("Panel_Puase"))->isTouchEnabled());
  // Closing plays a picture as well, and touches are released when that has finished.
  runFor(0.45);
  EXPECT_FALSE(my().pauseEffectSprite());
  EXPECT_FALSE(static_cast<engine::ui::Widget*>(node("Panel_Puase"))->isTouchEnabled());
}

TEST_F(BattleControls, AReplayAppliesLevelsAtOnceWritesNoSettingAndIgnoresTheRecordedConfirmations) {
  orv::test::setCampaign(56, 0, 56, {{2, 2}});
  save(bctl::kSpeedUpLvlKey, 2);
  ASSERT_NO_FATAL_FAILURE(open());
  // Set after the battle has opened and before its first second is over, so the saved level 2 has
  // not been applied and the call below goes from 0 to 1.
  BattleM->playLogFlag = PlayLogFlag::Replay;
  my().onSpeedUp();
  EXPECT_DOUBLE_EQ(timeScale(), 1.3);
  EXPECT_TRUE(sent(MSGID_speedup_REQ).empty());
  EXPECT_EQ(saved(bctl::kSpeedUpLvlKey), nlohmann::json(2));  // the player's own choice stays
  // The fought battle's own confirmation, played from its log.
  my().speedUpAck(2.3);
  // The replay keeps the viewer's 1.3; the recorded 2.3 must not replace it.
  EXPECT_DOUBLE_EQ(timeScale(), 1.3);
  // Back to live play before closing, so that the flag does not remain set for what follows.
  BattleM->playLogFlag = PlayLogFlag::Live;
  ASSERT_NO_FATAL_FAILURE(closeScreen());
}

}  // namespace
}  // namespace orv::app::battlem_test
