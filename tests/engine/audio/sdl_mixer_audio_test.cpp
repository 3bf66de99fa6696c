/*
 * Runs the SDL_mixer engine on SDL audio drivers picked by a hint: the dummy driver for real
 * playback, and drivers that cannot open a device for the fallback to RecordingAudio. Playback
 * goes on in real time on another thread, so the tests wait with a time limit and poll until a
 * state or callback arrives. The sound is generated in memory and written to a scoped directory.
 * What runs depends on the machine, and a test skips when its driver or device situation is not
 * there.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

// A mono 16-bit PCM WAV file of a quiet tone.
std::string toneWav(int milliseconds) {
  const uint32_t rate = 22050;
  // For 60 ms this gives 22050 * 60 / 1000 = 1323 samples, or 2646 bytes of data. The product is
  // 32-bit unsigned and wraps for lengths beyond about 194 seconds.
  const uint32_t samples = rate * milliseconds / 1000;
  std::string out;
  auto u32 = [&](uint32_t v) {
    // Lowest byte first, as RIFF files store their numbers, whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk's header make 36, then the samples.
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second for one channel of two bytes; the next two fields are the bytes per sample
  // frame and the bits per sample.
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(samples * 2);
  // A step of 0.1 radians per sample is a tone of about 351 Hz. The value goes through int16_t
  // first because converting a negative double straight to an unsigned type is undefined.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(800 * std::sin(i * 0.1))));
  return out;
}

// Chooses SDL's audio driver for one test (the environment may name another).
struct ScopedAudioDriver {
  // SDL reads the hint when its audio subsystem starts, so this object must exist before an engine
  // is opened.
  explicit ScopedAudioDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }
  ~ScopedAudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

// The mixer runs on SDL's audio thread in real time: wait for it, bounded.
template <typename Done>
bool pollUntil(AudioEngine& audio, Done done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Polling happens on the calling thread, so callbacks delivered by it can change the test's
    // plain local variables without locking.
    audio.poll();
  }
  return true;
}

TEST(SdlMixerAudioTest, PlaysAndReportsEndsOnTheDummyDeviceOrFallsBackToRecording) {
  ScopedAudioDriver driver("dummy");
  test::ScopedWritableDir dir;
  dir.write("res/sounds/tone.wav", toneWav(60));
  std::string error;
  auto mixer = SdlMixerAudio::open(error);
  if (!mixer) {
    // No device even with the dummy driver: the fallback is what runs.
    test::LogCapture log;
    auto engine = makeAudioEngine(false);
    EXPECT_NE(dynamic_cast<RecordingAudio*>(engine.get()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    GTEST_SKIP() << "no audio device: " << error;
  }
  SdlMixerAudio& audio = *mixer;

  int ends = 0;
  ASSERT_TRUE(audio.playMusic("res/sounds/tone.wav", false, [&] { ++ends; }));
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(pollUntil(audio, [&] { return ends > 0; }));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(audio.musicState(), PlayState::Stopped);

  // Stopping a track drops its end, however soon it would have come.
  ASSERT_TRUE(audio.playMusic("res/sounds/tone.wav", false, [&] { ++ends; }));
  audio.stopMusic();
  // Longer than the 60 ms tone, so an end that survived the stop would have arrived by this poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  audio.poll();
  EXPECT_EQ(ends, 1);

  SoundHandle once = audio.playSound("res/sounds/tone.wav");
  ASSERT_NE(once, kNoSound);
  EXPECT_TRUE(pollUntil(audio, [&] { return audio.soundState(once) == PlayState::Stopped; }));

  // More looping effects than the first channels: more are allocated, at the
  // effects volume.
  audio.setSoundsVolume(0.5);
  std::vector<SoundHandle> loops;
  // Looping keeps all 24 busy at once; a tone played once could end and free its channel for the
  // next.
  for (int i = 0; i < 24; ++i) loops.push_back(audio.playSound("res/sounds/tone.wav", true));
  EXPECT_GE(audio.channelCount(), 24);
  // A volume of -1 asks without setting. The last channel must already have the effects volume:
  // 0.5 of 128 is 64.
  EXPECT_EQ(Mix_Volume(audio.channelCount() - 1, -1), MIX_MAX_VOLUME / 2);
  for (SoundHandle h : loops) EXPECT_EQ(audio.soundState(h), PlayState::Playing);
  audio.pauseAllSounds();
  EXPECT_EQ(audio.soundState(loops[20]), PlayState::Paused);
  audio.unloadSound("res/sounds/tone.wav");
  for (SoundHandle h : loops) EXPECT_EQ(audio.soundState(h), PlayState::Stopped);

  test::LogCapture log;
  EXPECT_EQ(audio.playSound("res/sounds/none.wav"), kNoSound);
  dir.write("res/sounds/bad.wav", "not a wave file");
  EXPECT_EQ(audio.playSound("res/sounds/bad.wav"), kNoSound);
  EXPECT_FALSE(audio.playMusic("res/sounds/bad.wav", false));
  // Three failed plays, two lines: the bad file is reported once although it was tried both as an
  // effect and as music.
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST(SdlMixerAudioTest, WithoutAnAudioDeviceTheRecordingEngineServes) {
  test::LogCapture log;
  std::shared_ptr<AudioEngine> engine;
  {
    ScopedAudioDriver driver("orvane-no-such-driver");
    engine = makeAudioEngine(false);
  }
  EXPECT_NE(dynamic_cast<RecordingAudio*>(engine.get()), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no audio device"), std::string::npos);
  // The driver override is over by now, so the argument alone must select the recording engine,
  // whether or not this machine has a device.
  EXPECT_NE(dynamic_cast<RecordingAudio*>(makeAudioEngine(true).get()), nullptr);
}

// What the process writes to its standard error while `run` runs.
template <typename Run>
std::string standardErrorOf(Run run) {
  test::TempDir dir;
  const std::string path = dir.file("stderr.txt");
  // Flushed before the switch so earlier text does not land in the file, and again after the run
  // so its own text does. The switch is made on the descriptor itself, which also catches output
  // that C libraries write.
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int into = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (saved < 0 || into < 0) {
    ADD_FAILURE() << "the standard error cannot be redirected";
    // The failure is already recorded; running anyway leaves the caller with the results it goes
    // on to use.
    run();
    return {};
  }
  ::dup2(into, STDERR_FILENO);
  ::close(into);
  run();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  return fs::readFile(path).value_or("");
}

TEST(SdlMixerAudioTest, WithoutAnOutputDeviceTheProbeStaysQuietAndTheClientSaysSoOnce) {
  // ALSA on a machine without a sound card: opening its default device
  // writes a page of library errors to the standard error.
  ScopedAudioDriver driver("alsa");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no ALSA driver here: " << SDL_GetError();
  // Counts output devices. SDL may return -1 when it cannot tell, and that skips the test as well.
  const int devices = SDL_GetNumAudioDevices(0);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (devices != 0) GTEST_SKIP() << "this machine has a sound device";
  test::LogCapture log;
  std::shared_ptr<AudioEngine> engine;
  const std::string written = standardErrorOf([&] { engine = makeAudioEngine(false); });
  EXPECT_NE(dynamic_cast<RecordingAudio*>(engine.get()), nullptr);
  EXPECT_EQ(written, "");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("running without sound"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("alsa"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace orv::engine
