#pragma once
// The device sound backend over SDL_mixer: music is streamed from its file,
// effects are decoded once into memory and mixed on channels, more channels
// being allocated when every one is busy. SDL_mixer reports finished music
// and channels on its audio thread; those reports only set atomic flags here,
// and poll() turns them into state changes and callbacks on the frame loop.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundFiles.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace orv::engine {

class SdlMixerAudio final : public AudioEngine {
 public:
  // Opens the default audio device; nullptr (with the reason in `error`) when
  // there is none or another mixer backend is open (SDL_mixer is process-wide).
  static std::unique_ptr<SdlMixerAudio> open(std::string& error);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  bool playMusic(const std::string& file, bool loop, MusicEndCallback onEnd = {}) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  PlayState musicState() const override { return musicState_; }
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
  bool isSoundLoaded(const std::string& file) const override { return chunks_.count(file) != 0; }

  void poll() override;

  int channelCount() const { return static_cast<int>(channels_.size()); }

 private:
  SdlMixerAudio() = default;

  struct Channel {
    SoundHandle handle = kNoSound;  // kNoSound: free
    std::string file;
    bool paused = false;
  };

  void freeMusic();
  Mix_Chunk* load(const std::string& file);
  int freeChannel();
  int channelOf(SoundHandle handle) const;
  void halt(int channel);
  void collectFinishedChannels();

  Mix_Music* music_ = nullptr;
  bool musicLoop_ = false;
  PlayState musicState_ = PlayState::Stopped;
  MusicEndCallback onMusicEnd_;
  double musicVolume_ = 1;
  double soundsVolume_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Channel> channels_;
  SoundHandle lastHandle_ = kNoSound;
  bool reportedBusy_ = false;
  SoundFiles files_;
};

}  // namespace orv::engine
