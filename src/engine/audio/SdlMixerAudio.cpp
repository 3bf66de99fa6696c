#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "engine/audio/MixerSignals.h"

namespace orv::engine {
namespace {
constexpr int kFirstChannels = 16;

// SDL_mixer is process-wide: one backend may have it open at a time.
bool mixerInUse = false;

int mixVolume(double v) { return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& error) {
  if (mixerInUse) {
    error = "the audio device is already in use";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL lists the driver's output devices without opening one. Opening with
  // none there fails anyway, and a sound library below SDL (ALSA) writes its
  // own complaints to the standard error on the way; a list that cannot be
  // told (-1) still takes the try.
  if (SDL_GetNumAudioDevices(0) == 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    error = std::string("no output device on the ") + (driver ? driver : "audio") + " driver";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Effects and music ship as mp3; other formats SDL_mixer decodes natively.
  if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3)) logInfo("audio: mp3 decoding is unavailable (%s)", Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mixerInUse = true;
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
  Mix_AllocateChannels(kFirstChannels);
  audio->channels_.resize(kFirstChannels);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  mixer_signals::install();
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
  mixer_signals::uninstall();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  freeMusic();
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixerInUse = false;
}

// ---- music ----

void SdlMixerAudio::freeMusic() {
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicState_ = PlayState::Stopped;
  onMusicEnd_ = nullptr;
}

void SdlMixerAudio::stopMusic() {
  Mix_HaltMusic();
  mixer_signals::clearMusicFinished();
  freeMusic();
}

bool SdlMixerAudio::playMusic(const std::string& file, bool loop, MusicEndCallback onEnd) {
  // Halting first (and forgetting its report) means any later report belongs
  // to the new track, however short it is.
  stopMusic();
  auto path = files_.resolve(file);
  if (!path) return false;
  Mix_Music* music = Mix_LoadMUS(path->c_str());
  if (!music) {
    files_.reportUnplayable(file, Mix_GetError());
    return false;
  }
  Mix_VolumeMusic(mixVolume(musicVolume_));
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    files_.reportUnplayable(file, Mix_GetError());
    Mix_FreeMusic(music);
    return false;
  }
  music_ = music;
  musicLoop_ = loop;
  musicState_ = PlayState::Playing;
  onMusicEnd_ = std::move(onEnd);
  return true;
}

void SdlMixerAudio::pauseMusic() {
  if (musicState_ != PlayState::Playing) return;
  Mix_PauseMusic();
  musicState_ = PlayState::Paused;
}

void SdlMixerAudio::resumeMusic() {
  if (musicState_ != PlayState::Paused) return;
  Mix_ResumeMusic();
  musicState_ = PlayState::Playing;
}

void SdlMixerAudio::setMusicVolume(double volume) {
  musicVolume_ = clampVolume(volume);
  Mix_VolumeMusic(mixVolume(musicVolume_));
}

// ---- effects ----

Mix_Chunk* SdlMixerAudio::load(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  auto path = files_.resolve(file);
  if (!path) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
  if (!chunk) {
    files_.reportUnplayable(file, Mix_GetError());
    return nullptr;
  }
  chunks_[file] = chunk;
  return chunk;
}

int SdlMixerAudio::freeChannel() {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].handle == kNoSound) return static_cast<int>(i);
  int used = channelCount();
  if (used >= mixer_signals::kMaxChannels) return -1;
  int grown = std::min(used * 2, mixer_signals::kMaxChannels);
  Mix_AllocateChannels(grown);
  channels_.resize(grown);
  Mix_Volume(-1, mixVolume(soundsVolume_));  // new channels start at full volume
  return used;
}

int SdlMixerAudio::channelOf(SoundHandle handle) const {
  if (handle == kNoSound) return -1;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].handle == handle) return static_cast<int>(i);
  return -1;
}

void SdlMixerAudio::halt(int channel) {
  Mix_HaltChannel(channel);
  mixer_signals::clearChannelFinished(channel);
  channels_[channel] = {};
}

void SdlMixerAudio::collectFinishedChannels() {
  if (!mixer_signals::takeAnyChannelFinished()) return;
  for (int i = 0; i < channelCount(); ++i)
    if (mixer_signals::takeChannelFinished(i)) channels_[i] = {};
}

SoundHandle SdlMixerAudio::playSound(const std::string& file, bool loop) {
  Mix_Chunk* chunk = load(file);
  if (!chunk) return kNoSound;
  collectFinishedChannels();
  int channel = freeChannel();
  if (channel < 0) {
    // Logged once per burst: a crowded battle would otherwise log every hit.
    if (!reportedBusy_) logError("audio: every sound channel is busy; %s is not played", file.c_str());
    reportedBusy_ = true;
    return kNoSound;
  }
  reportedBusy_ = false;
  mixer_signals::clearChannelFinished(channel);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    files_.reportUnplayable(file, Mix_GetError());
    return kNoSound;
  }
  if (++lastHandle_ == kNoSound) ++lastHandle_;
  channels_[channel] = {lastHandle_, file, false};
  return lastHandle_;
}

void SdlMixerAudio::stopSound(SoundHandle handle) {
  if (int c = channelOf(handle); c >= 0) halt(c);
}

void SdlMixerAudio::pauseSound(SoundHandle handle) {
  if (int c = channelOf(handle); c >= 0) {
    Mix_Pause(c);
    channels_[c].paused = true;
  }
}

void SdlMixerAudio::resumeSound(SoundHandle handle) {
  if (int c = channelOf(handle); c >= 0 && channels_[c].paused) {
    Mix_Resume(c);
    channels_[c].paused = false;
  }
}

PlayState SdlMixerAudio::soundState(SoundHandle handle) const {
  int c = channelOf(handle);
  if (c < 0) return PlayState::Stopped;
  return channels_[c].paused ? PlayState::Paused : PlayState::Playing;
}

void SdlMixerAudio::pauseAllSounds() {
  for (int i = 0; i < channelCount(); ++i) {
    if (channels_[i].handle == kNoSound) continue;
    Mix_Pause(i);
    channels_[i].paused = true;
  }
}

void SdlMixerAudio::resumeAllSounds() {
  for (int i = 0; i < channelCount(); ++i) {
    if (channels_[i].handle == kNoSound || !channels_[i].paused) continue;
    Mix_Resume(i);
    channels_[i].paused = false;
  }
}

void SdlMixerAudio::stopAllSounds() {
  for (int i = 0; i < channelCount(); ++i)
    if (channels_[i].handle != kNoSound) halt(i);
}

void SdlMixerAudio::setSoundsVolume(double volume) {
  soundsVolume_ = clampVolume(volume);
  Mix_Volume(-1, mixVolume(soundsVolume_));
}

bool SdlMixerAudio::preloadSound(const std::string& file) { return load(file) != nullptr; }

void SdlMixerAudio::unloadSound(const std::string& file) {
  auto it = chunks_.find(file);
  if (it == chunks_.end()) return;
  // SDL_mixer silences a freed chunk's channels without reporting them.
  for (int i = 0; i < channelCount(); ++i)
    if (channels_[i].handle != kNoSound && channels_[i].file == file) halt(i);
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

// ---- frame loop ----

void SdlMixerAudio::poll() {
  collectFinishedChannels();
  // A report is only taken while playing: one that arrives as the track is
  // paused waits for the resume instead of leaving the track "playing" forever.
  if (musicState_ != PlayState::Playing || !mixer_signals::takeMusicFinished()) return;
  if (Mix_PlayingMusic()) return;
  bool looped = musicLoop_;
  MusicEndCallback onEnd = std::move(onMusicEnd_);
  freeMusic();
  if (!looped && onEnd) onEnd();
}

}  // namespace orv::engine
