#pragma once
// The headless sound backend: plays nothing but keeps the full state of music
// and effects and writes every call to a readable log, so tests (and runs
// without an audio device) behave like the real backend. Tests end a track or
// an effect by hand; the end takes effect at the next poll, as on a device.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundFiles.h"

namespace orv::engine {

class RecordingAudio final : public AudioEngine {
 public:
  RecordingAudio() = default;

  bool playMusic(const std::string& file, bool loop, MusicEndCallback onEnd = {}) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  PlayState musicState() const override { return music_.state; }
  double getMusicVolume() const override { return musicVolume_; }
  void setMusicVolume(double volume) override;

  SoundHandle playSound(const std::string& file, bool loop = false) override;
  void stopSound(SoundHandle handle) override;
  void pauseSound(SoundHandle handle) override;
  void resumeSound(SoundHandle handle) override;
  PlayState soundState(SoundHandle handle) const override;
  void pauseAllSounds() override;
  void resumeAllSounds() override;
  void stopAllSounds() override;
  double getSoundsVolume() const override { return soundsVolume_; }
  void setSoundsVolume(double volume) override;

  bool preloadSound(const std::string& file) override;
  void unloadSound(const std::string& file) override;
  bool isSoundLoaded(const std::string& file) const override { return loaded_.count(file) != 0; }

  void poll() override;

  // ---- for tests ----
  // The current track reached its end: a looping track starts over, any
  // other stops and its callback runs at the next poll.
  void endMusic();
  // A non-looping effect finished playing (freed at the next poll).
  void endSound(SoundHandle handle);
  const std::string& musicFile() const { return music_.file; }
  // The calls since the last take, one line each ("playSound a.mp3 -> 1").
  std::vector<std::string> takeCalls();

 private:
  struct Music {
    std::string file;
    bool loop = false;
    PlayState state = PlayState::Stopped;
    MusicEndCallback onEnd;
    bool ended = false;
  };
  struct Effect {
    std::string file;
    bool loop = false;
    bool paused = false;
    bool ended = false;
  };

  void record(std::string line);
  bool load(const std::string& file);

  Music music_;
  double musicVolume_ = 1;
  double soundsVolume_ = 1;
  std::map<SoundHandle, Effect> effects_;
  SoundHandle lastHandle_ = kNoSound;
  std::set<std::string> loaded_;
  SoundFiles files_;
  // Bounded: a client without an audio device runs on this backend for hours.
  std::deque<std::string> calls_;
};

}  // namespace orv::engine
