// The battle screen's hold on the client while it is open: the battle's
// frame rate, its bus listeners, and what it gives back when it closes.
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/BattleEvents.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app::battlem_test {
namespace {

using BattleScreenLifecycle = BattleFixture;

TEST_F(BattleScreenLifecycle, TheScreenDrawsAt48AndGivesTheClientBackAsItCloses) {
  int exits = 0;
  ObjNotificationM->addEventListener(Battle_Exit_Event, [&](EventData*) { ++exits; }, ListenerKey("test"));
  BattleM->battle(mySide({1}), enemySide({1}), paramsOf(EPVP_PVEIns, {1, 1}));
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 48);
  load();
  ASSERT_TRUE(screen() && screen()->uiC());
  EXPECT_EQ(ObjNotificationM->listenerCount(Battle_Save_BLog_Event), 1u);
  director->setTimeScale(2.3);

  // A campaign battle keeps no replay: the save request sends nothing.
  EXPECT_FALSE(screen()->saveBLog());
  for (const auto& name : ScenesM->realNamesOf(BattleManager::kBattleScreenName)) ScenesM->destroyCCSUI(name);
  pump();
  EXPECT_FALSE(screen());
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 32);
  EXPECT_DOUBLE_EQ(director->scheduler().getTimeScale(), 1);
  EXPECT_EQ(ObjNotificationM->listenerCount(Battle_Save_BLog_Event), 0u);
  EXPECT_EQ(exits, 1);
  ObjNotificationM->postEvent(Battle_Save_BLog_Event);  // reaches nobody
  ObjNotificationM->removeEventListener(Battle_Exit_Event, ListenerKey("test"));
}

// The instance names its background and music; without music it plays 1,
// and the music stops with the screen.
TEST_F(BattleScreenLifecycle, TheInstancesBackgroundAndMusic) {
  auto& rec = static_cast<engine::RecordingAudio&>(audio.engine());
  struct Case {
    InsKey ins;
    std::string bg, music;
  };
  for (const Case& c : {Case{{1, 2}, "res/uitab/uiBattle/textures/bg/2.png", "res/uitab/uiBattle/sounds/bg/2.mp3"},
                        Case{{1, 0}, "res/uitab/uiBattle/textures/bg/1.png", "res/uitab/uiBattle/sounds/bg/1.mp3"}}) {
    rec.takeCalls();
    BattleM->battle(mySide({1}), enemySide({1}), paramsOf(EPVP_PVEIns, c.ins));
    load();
    ASSERT_TRUE(screen() && screen()->uiWidget());
    auto* bg = dynamic_cast<engine::ui::ImageView*>(screen()->uiWidget()->seekByName("Image_BG"));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->getTexture().name, c.bg);
    EXPECT_FLOAT_EQ(bg->getScaleX(), 1.1f);
    // No music is shipped yet: it is asked for and plays silence.
    const auto calls = rec.takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "playMusic " + c.music + " loop"), calls.end());
    EXPECT_DOUBLE_EQ(rec.getMusicVolume(), 0.8);
    for (const auto& name : ScenesM->realNamesOf(BattleManager::kBattleScreenName)) ScenesM->destroyCCSUI(name);
    pump();
    const auto after = rec.takeCalls();
    EXPECT_NE(std::find(after.begin(), after.end(), "stopMusic"), after.end());
  }
}

// The prompt strip: nothing for an empty text; a prompt fades in, holds and
// goes; a second one restarts the strip with its own text.
TEST_F(BattleScreenLifecycle, ErrorPromptsShowHoldAndRestart) {
  BattleM->battle(mySide({1}), enemySide({1}), paramsOf(EPVP_PVEIns, {1, 0}));
  load();
  ASSERT_TRUE(screen() && screen()->uiWidget());
  auto* panel = screen()->uiWidget()->seekByName("Panel_Prompt");
  auto* label = dynamic_cast<engine::ui::Text*>(screen()->uiWidget()->seekByName("Label_PromptMsg"));
  ASSERT_TRUE(panel && label);
  EXPECT_FALSE(panel->isVisible());
  screen()->errPrompt("");
  EXPECT_FALSE(panel->isVisible());

  screen()->errPrompt("能量不足");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(label->getString(), getLangTxt("能量不足"));
  runFor(1.5);
  screen()->errPrompt("英雄已死");
  EXPECT_EQ(label->getString(), getLangTxt("英雄已死"));
  runFor(1.5);
  EXPECT_TRUE(panel->isVisible());  // the first one would have gone by now
  runFor(1.0);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace orv::app::battlem_test
