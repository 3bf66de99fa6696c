#pragma once
// The sound service: background music per screen and short effects, under
// the player's two switches (MUSIC and EFF in the per-player settings file),
// with a table of named effects and the pause and resume of the move to the
// background. The platform's own operations are reached through it unchanged.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/ServiceRef.h"
#include "engine/audio/AudioEngine.h"

namespace orv::app {

class MyAudio {
 public:
  static constexpr const char* kEffectDir = "res/common/sounds/effect/button/";

  struct Music {
    std::string filename;
    bool isLoop = false;
    std::function<void()> func;
    double volume = 1;
  };
  // A screen key: the identity of the screen that asked (its wrapper or controller).
  using ScreenKey = const void*;

  // ---- the service's own operations ----
  void playMusic(const std::string& file, ScreenKey screenKey, bool loop, std::function<void()> onEnd = {},
                 std::optional<double> volume = std::nullopt);
  bool playTabMusic(ScreenKey screenKey);
  std::optional<engine::SoundHandle> playSound(const std::string& file, const void* owner, bool loop = false);
  std::optional<engine::SoundHandle> playEffByKey(std::string_view key, const void* owner, bool loop = false);
  void onOpenMusic();
  void pauseMusicAndSound();
  void resumeMusicAndSound();

  // ---- the platform's operations ----
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  void setMusicVolume(double v);
  void setSoundsVolume(double v);
  void stopSound(engine::SoundHandle h);
  void pauseAllSounds();
  void resumeAllSounds();
  void preloadSound(const std::string& file);
  void preloadEffect(const std::string& file);
  void unloadSound(const std::string& file);

  // The effect file of a key, or nothing.
  static std::optional<std::string> effectFile(std::string_view key);

  // Who the current player is (0 before a player record exists).
  void setPlayerIdSource(std::function<int64_t()> fn) { playerId_ = std::move(fn); }
  // What switching music on starts again (the main city's own music).
  void setOpenMusicHandler(std::function<void()> fn) { openMusic_ = std::move(fn); }
  const Music* rememberedMusic(ScreenKey key) const;

 private:
  // A switch of the player's settings file. `select` leaves that file
  // current (as playing music does); otherwise the current file stays.
  bool switchOn(const char* key, bool select);
  std::map<ScreenKey, Music> tabBGMusic_;
  std::function<int64_t()> playerId_;
  std::function<void()> openMusic_;
};

inline ServiceRef<MyAudio> Audio{"Audio"};

}  // namespace orv::app
