#include <gtest/gtest.h>

#include <memory>

#include "base/LifeToken.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

class AudioFrameLoopTest : public test::EngineFixture {
 protected:
  AudioFrameLoopTest() {
    dir.write("res/bg/city.mp3", "x");
    dir.write("res/bg/battle.mp3", "x");
    attachAudioToDirector(*director);
  }
  test::ScopedWritableDir dir;
  std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

TEST_F(AudioFrameLoopTest, TheEngineInForceIsPolledEveryFrame) {
  ScopedAudioEngine scope(audio);
  EXPECT_EQ(&audioEngine(), audio.get());
  int ends = 0;
  audioEngine().playMusic("res/bg/battle.mp3", false, [&] { ++ends; });
  audio->endMusic();
  frame();
  EXPECT_EQ(ends, 1);
}

TEST_F(AudioFrameLoopTest, AnEndCallbackMayStartTheNextTrack) {
  // The main city's music restarts itself from its own end callback.
  ScopedAudioEngine scope(audio);
  int starts = 0;
  std::function<void()> playCity = [&] {
    ++starts;
    audioEngine().playMusic("res/bg/city.mp3", false, playCity);
  };
  playCity();
  for (int round = 0; round < 2; ++round) {
    audio->endMusic();
    frame();
  }
  EXPECT_EQ(starts, 3);
  EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(AudioFrameLoopTest, NoEndIsDeliveredOnceTheOwnerOrTheEngineIsGone) {
  int ends = 0;
  {
    ScopedAudioEngine scope(audio);
    auto owner = std::make_unique<LifeToken>();
    audioEngine().playMusic("res/bg/battle.mp3", false, guarded(*owner, [&] { ++ends; }));
    audio->endMusic();
    owner.reset();  // the screen closed before the frame came
    frame();
    EXPECT_EQ(ends, 0);

    audioEngine().playMusic("res/bg/battle.mp3", false, [&] { ++ends; });
    audio->endMusic();
  }
  audio.reset();  // the engine itself is gone with its pending end
  frame();
  frame();
  EXPECT_EQ(ends, 0);
  EXPECT_NE(&audioEngine(), nullptr);  // the default engine serves again
}

TEST_F(AudioFrameLoopTest, ACallbackThatEndsTheEnginesInstallationIsSafe) {
  auto scope = std::make_unique<ScopedAudioEngine>(audio);
  RecordingAudio* engine = audio.get();
  audio.reset();  // only the installation holds it now
  bool ended = false;
  engine->playMusic("res/bg/battle.mp3", false, [&] {
    scope.reset();
    ended = true;
  });
  engine->endMusic();
  frame();  // ASan: the engine outlives its own poll
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace orv::engine
