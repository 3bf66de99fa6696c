#pragma once
// The platform's sound service: one background music track and any number of
// short effects. Every call is made on the frame loop; the end of a music
// track is reported from poll(), which the frame loop calls once per frame.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace orv::engine {

// Identifies one playing effect. Handles are never reused, so a handle kept
// after its effect ended can be stopped harmlessly.
using SoundHandle = uint32_t;
inline constexpr SoundHandle kNoSound = 0;

enum class PlayState { Stopped, Playing, Paused };

// Called from poll() when a non-looping track reached its end. Callers that
// may be gone by then wrap it with guarded() of their LifeToken.
using MusicEndCallback = std::function<void()>;

// Volumes are fractions 0..1; anything below (or not a number) counts as 0.
inline double clampVolume(double v) {
  if (!(v > 0)) return 0;
  return v > 1 ? 1 : v;
}

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // ---- music ----
  // Replaces the current track. A file that cannot be played stops the music
  // and returns false. The callback of a replaced or stopped track is dropped.
  virtual bool playMusic(const std::string& file, bool loop, MusicEndCallback onEnd = {}) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual PlayState musicState() const = 0;
  bool isMusicPlaying() const { return musicState() == PlayState::Playing; }
  virtual double getMusicVolume() const = 0;
  virtual void setMusicVolume(double volume) = 0;

  // ---- effects ----
  // Loads the file on first use (and keeps it until unloadSound). A file that
  // cannot be played gives kNoSound.
  virtual SoundHandle playSound(const std::string& file, bool loop = false) = 0;
  virtual void stopSound(SoundHandle handle) = 0;
  virtual void pauseSound(SoundHandle handle) = 0;
  virtual void resumeSound(SoundHandle handle) = 0;
  // Stopped for an unknown, stopped or finished handle.
  virtual PlayState soundState(SoundHandle handle) const = 0;
  virtual void pauseAllSounds() = 0;
  virtual void resumeAllSounds() = 0;
  virtual void stopAllSounds() = 0;
  virtual double getSoundsVolume() const = 0;
  virtual void setSoundsVolume(double volume) = 0;

  // Loads an effect ahead of its first play; false when it cannot be loaded.
  virtual bool preloadSound(const std::string& file) = 0;
  bool preloadEffect(const std::string& file) { return preloadSound(file); }
  // Stops every effect playing the file and releases its data.
  virtual void unloadSound(const std::string& file) = 0;
  virtual bool isSoundLoaded(const std::string& file) const = 0;

  // Runs on the frame loop: frees finished effects and delivers music ends.
  virtual void poll() = 0;
};

}  // namespace orv::engine
