/*
 * Drives a RecordingAudio directly, with no director or frame loop, so each test calls poll()
 * itself and decides when an end is delivered. endMusic() and endSound() only mark a track or
 * effect as run out; the state change and the callback follow at a later poll(). The sound files
 * live in a scoped writable directory, because a path that cannot be found makes a play fail.
 * Results are read from the states, the handles, the call log and the captured error log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

using Calls = std::vector<std::string>;

class RecordingAudioTest : public ::testing::Test {
 protected:
  RecordingAudioTest() {
    // One byte of content is enough: this engine accepts the files without decoding them, so only
    // their existence matters to the tests.
    for (const char* f : {"res/bg/city.mp3", "res/bg/battle.mp3", "res/fx/hit.mp3", "res/fx/die.mp3"})
      dir.write(f, "x");
  }
  // Declared before the engine, so the files exist before it is built and are removed only after
  // it is destroyed.
  test::ScopedWritableDir dir;
  RecordingAudio audio;
};

TEST_F(RecordingAudioTest, MusicMovesBetweenPlayingPausedAndStoppedAndLogsEveryCall) {
  EXPECT_TRUE(audio.playMusic("res/bg/city.mp3", true));
  EXPECT_EQ(audio.musicState(), PlayState::Playing);
  audio.resumeMusic();  // not paused: no change
  EXPECT_EQ(audio.musicState(), PlayState::Playing);
  audio.pauseMusic();
  EXPECT_EQ(audio.musicState(), PlayState::Paused);
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  audio.resumeMusic();  // stopped stays stopped
  audio.pauseMusic();
  EXPECT_EQ(audio.musicState(), PlayState::Stopped);
  // Calls that changed nothing are logged too: the first resumeMusic and the two calls after
  // stopMusic are in the list. takeCalls() hands over the log and empties it, so the second read
  // finds nothing.
  EXPECT_EQ(audio.takeCalls(), (Calls{"playMusic res/bg/city.mp3 loop", "resumeMusic", "pauseMusic", "resumeMusic",
                                      "stopMusic", "resumeMusic", "pauseMusic"}));
  EXPECT_TRUE(audio.takeCalls().empty());
}

TEST_F(RecordingAudioTest, EndCallbackRunsOnceAtThePollAfterANonLoopingTrackEnds) {
  int ends = 0;
  audio.playMusic("res/bg/battle.mp3", false, [&] { ++ends; });
  audio.endMusic();
  EXPECT_EQ(ends, 0);  // never from inside the engine's own call
  // The end is still pending here, so the state must not run ahead of the callback; both change at
  // the same poll.
  EXPECT_EQ(audio.musicState(), PlayState::Playing);
  audio.pauseMusic();  // the background came first: the end waits
  audio.poll();
  EXPECT_EQ(ends, 0);
  audio.resumeMusic();
  audio.poll();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(audio.musicState(), PlayState::Stopped);
  // Delivering an end uses it up, so a further poll must not run the callback again.
  audio.poll();
  EXPECT_EQ(ends, 1);

  audio.playMusic("res/bg/city.mp3", true, [&] { ++ends; });
  audio.endMusic();  // a looping track starts over
  audio.poll();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(RecordingAudioTest, ATrackStoppedOrReplacedBeforeThePollNeverCallsItsCallback) {
  test::LogCapture log;
  // Each of these must drop an end that is already pending: a stop, a replacement that plays, and
  // a replacement whose file is missing. The last one counts because a failed playMusic() still
  // stops the old track.
  const std::vector<std::function<void()>> interruptions = {
      [&] { audio.stopMusic(); },
      [&] { audio.playMusic("res/bg/city.mp3", false); },
      [&] { audio.playMusic("res/bg/missing.mp3", false); },
  };
  for (size_t i = 0; i < interruptions.size(); ++i) {
    int ends = 0;
    audio.playMusic("res/bg/battle.mp3", false, [&] { ++ends; });
    audio.endMusic();
    interruptions[i]();
    audio.poll();
    EXPECT_EQ(ends, 0) << "interruption " << i;
  }
}

TEST_F(RecordingAudioTest, EffectHandlesAreDistinctAndEachKeepsItsOwnState) {
  SoundHandle hit = audio.playSound("res/fx/hit.mp3");
  SoundHandle die = audio.playSound("res/fx/die.mp3", true);
  ASSERT_NE(hit, kNoSound);
  ASSERT_NE(die, kNoSound);
  EXPECT_NE(hit, die);

  audio.pauseSound(hit);
  EXPECT_EQ(audio.soundState(hit), PlayState::Paused);
  EXPECT_EQ(audio.soundState(die), PlayState::Playing);
  audio.pauseAllSounds();
  EXPECT_EQ(audio.soundState(die), PlayState::Paused);
  // The resume covers every paused effect, including the one paused by its own handle before
  // pauseAllSounds(); no separate memory of that earlier pause is kept.
  audio.resumeAllSounds();
  EXPECT_EQ(audio.soundState(hit), PlayState::Playing);
  EXPECT_EQ(audio.soundState(die), PlayState::Playing);

  // A finished effect's handle goes stale at the poll; stopping it later (a
  // unit that dies after its skill sound ended) touches nothing else.
  audio.endSound(hit);
  audio.endSound(die);  // looping: keeps playing
  audio.poll();
  EXPECT_EQ(audio.soundState(hit), PlayState::Stopped);
  SoundHandle next = audio.playSound("res/fx/hit.mp3");
  // If the old handle were given out again, the late stopSound(hit) below would silence this new
  // effect.
  EXPECT_NE(next, hit);
  audio.stopSound(hit);
  audio.stopSound(kNoSound);
  EXPECT_EQ(audio.soundState(next), PlayState::Playing);
  EXPECT_EQ(audio.soundState(die), PlayState::Playing);

  audio.stopAllSounds();
  EXPECT_EQ(audio.soundState(next), PlayState::Stopped);
  EXPECT_EQ(audio.soundState(die), PlayState::Stopped);
}

TEST_F(RecordingAudioTest, VolumesAreClampedToZeroToOne) {
  // Pairs of the value given and the value kept: 1.5 becomes 1 and -0.2 becomes 0. NaN compares
  // false with everything, so a clamp made of plain comparisons could let it through; it has to
  // end as 0. Exact equality is fine because a value in range is kept unchanged.
  const std::vector<std::pair<double, double>> cases = {
      {0.8, 0.8}, {0, 0}, {1, 1}, {1.5, 1}, {-0.2, 0}, {std::nan(""), 0}};
  for (auto [given, kept] : cases) {
    audio.setMusicVolume(given);
    audio.setSoundsVolume(given);
    EXPECT_EQ(audio.getMusicVolume(), kept) << given;
    EXPECT_EQ(audio.getSoundsVolume(), kept) << given;
  }
}

TEST_F(RecordingAudioTest, UnloadStopsTheFilesEffectsAndAPlayLoadsItAgain) {
  EXPECT_TRUE(audio.preloadEffect("res/fx/hit.mp3"));
  EXPECT_TRUE(audio.isSoundLoaded("res/fx/hit.mp3"));
  SoundHandle hit = audio.playSound("res/fx/hit.mp3");
  SoundHandle die = audio.playSound("res/fx/die.mp3");
  audio.unloadSound("res/fx/hit.mp3");
  EXPECT_FALSE(audio.isSoundLoaded("res/fx/hit.mp3"));
  EXPECT_EQ(audio.soundState(hit), PlayState::Stopped);
  EXPECT_EQ(audio.soundState(die), PlayState::Playing);
  audio.unloadSound("res/fx/never-loaded.mp3");  // harmless
  // No preload is needed after an unload: the play loads the file itself and it counts as loaded
  // again.
  EXPECT_NE(audio.playSound("res/fx/hit.mp3"), kNoSound);
  EXPECT_TRUE(audio.isSoundLoaded("res/fx/hit.mp3"));
}

TEST_F(RecordingAudioTest, AMissingFilePlaysNothingAndIsLoggedOncePerFile) {
  test::LogCapture log;
  // A track is playing first, so that the Stopped state checked below can only come from the
  // failed plays.
  audio.playMusic("res/bg/city.mp3", true);
  EXPECT_EQ(audio.playSound("res/fx/gone.mp3"), kNoSound);
  EXPECT_EQ(audio.playSound("res/fx/gone.mp3"), kNoSound);
  EXPECT_FALSE(audio.preloadSound("res/fx/gone.mp3"));
  EXPECT_FALSE(audio.isSoundLoaded("res/fx/gone.mp3"));
  EXPECT_FALSE(audio.playMusic("res/bg/gone.mp3", true));
  EXPECT_FALSE(audio.playMusic("res/bg/gone.mp3", true));
  EXPECT_EQ(audio.musicState(), PlayState::Stopped);  // the old track does not play on
  // Five failed attempts give two lines: two plays and a preload of the effect, then two plays of
  // the music. Lines appear in the order of first failure.
  EXPECT_EQ(log.errors(), (Calls{"sound file not found: res/fx/gone.mp3", "sound file not found: res/bg/gone.mp3"}));
}

}  // namespace
}  // namespace orv::engine
