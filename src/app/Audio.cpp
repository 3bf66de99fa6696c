/*
 * Plays music and effects through the engine's audio engine, after checking the player's MUSIC and
 * EFF switches in the local settings. Music requests are remembered per screen key, even while
 * music is off, so a screen's track can be started again later from that record. Effects can be
 * asked for by a short key, which a fixed table turns into a file path. Starting music leaves the
 * player's settings file selected in GameDataM, while the other switch reads leave the selection
 * alone. The plain forwarding calls do not consult the switches.
 */
#include "app/Audio.h"

#include <array>
#include <utility>

#include "app/GameDataM.h"
#include "base/Log.h"
#include "engine/audio/AudioAccess.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

// Key and file names need not agree: panel_2_open plays panel_3_open.mp3, and several keys share
// one file. The array size is written out, so it has to change with the entries; a size too large
// would leave empty pairs that match an empty key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kEffects{{
    {"bag_com", "bag_item_comp.mp3"},      {"bag_mov", "bag_push_panel.mp3"},
    {"bag_open", "bag_open.mp3"},          {"bag_sel", "bag_sel_item.mp3"},
    {"bag_sell", "bag_sell.mp3"},          {"bag_use", "talent_dsure.mp3"},
    {"bd_box_close", "stone_close.mp3"},   {"bd_box_open", "panel_1_open.mp3"},
    {"bubble", "panel_back.mp3"},          {"buy", "attr_equip_offload.mp3"},
    {"err_info", "error_code.mp3"},        {"fight", "fight_start.mp3"},
    {"head_sel_icon", "bag_sel_item.mp3"}, {"hero_lvl_up", "hero_lv_up.mp3"},
    {"lineup_hDown", "line_down.mp3"},     {"lineup_hUp", "line_up.mp3"},
    {"mask_open", "mask_open.mp3"},        {"panel_1_close", "panel_2_close.mp3"},
    {"panel_1_open", "panel_1_open.mp3"},  {"panel_2_colse", "panel_3_close.mp3"},
    {"panel_2_open", "panel_3_open.mp3"},  {"single_btn", "panel_2_open.mp3"},
    {"stone_close", "stone_close.mp3"},    {"stone_open", "stone_open.mp3"},
    {"t_donate_up", "hero_lv_up.mp3"},     {"t_donate_use", "talent_dsure.mp3"},
    {"task_enc", "talent_dsure.mp3"},      {"task_enc_open", "mask_open.mp3"},
    {"ui_x", "panel_close.mp3"},
}};

// Asks for the engine on each call and keeps no reference. The name does not clash with
// platform::boolValue, since lookup before :: ignores functions.
engine::AudioEngine& platform() { return engine::audioEngine(); }

}  // namespace

// Scans the table in order and prefixes the directory: "buy" gives
// res/common/sounds/effect/button/attr_equip_offload.mp3.
std::optional<std::string> MyAudio::effectFile(std::string_view key) {
  for (auto& [k, f] : kEffects)
    if (k == key) return std::string(kEffectDir) + std::string(f);
  return std::nullopt;
}

// Anything short of a stored true counts as off: no GameDataM, no value under the key, or a value
// that boolValue cannot read. Without an id source, player id 0 is used.
bool MyAudio::switchOn(const char* key, bool select) {
  if (!GameDataM) return false;
  const int64_t id = playerId_ ? playerId_() : 0;
  std::optional<nlohmann::json> v;
  if (select) {
    // The selection must come first, because getDataByKey is given no slot or id of its own.
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, id);
    v = GameDataM->getDataByKey(key);
  } else {
    // Other features select their own files (the chat histories) and save
    // right after playing a sound: the switch is read without taking the
    // selection away from them.
    v = GameDataM->peekDataByKey(GAMEDATA_SLOT_PLAYER, id, key);
  }
  return v && platform::boolValue(*v).value_or(false);
}

void MyAudio::playMusic(const std::string& file, ScreenKey screenKey, bool loop, std::function<void()> onEnd,
                        std::optional<double> volume) {
  double vol = volume.value_or(1.0);
  bool on = switchOn("MUSIC", true);  // the selection of the player's file stays in force
  // Stored whatever the switch says, so playTabMusic can start this track once music is on. A null
  // key stores nothing, and a repeated key replaces the earlier track.
  if (screenKey) tabBGMusic_[screenKey] = Music{file, loop, onEnd, vol};
  if (on) {
    platform().playMusic(file, loop, onEnd);
    platform().setMusicVolume(vol);
  } else {
    // With music off, a request also silences whatever was still playing.
    platform().stopMusic();
  }
}

bool MyAudio::playTabMusic(ScreenKey screenKey) {
  if (!screenKey) return false;
  auto it = tabBGMusic_.find(screenKey);
  if (it == tabBGMusic_.end()) return false;
  // Works on a copy, so the track and its callback do not depend on the map entry during playback.
  // The null key below keeps playMusic from storing the entry again. True means a track was
  // remembered, not that it is audible: the switch may be off.
  Music m = it->second;
  playMusic(m.filename, nullptr, m.isLoop, m.func, m.volume);
  return true;
}

std::optional<engine::SoundHandle> MyAudio::playSound(const std::string& file, const void*, bool loop) {
  // The player's file, whichever local file other features selected since.
  if (!switchOn("EFF", false)) return std::nullopt;
  return platform().playSound(file, loop);
}

// The key is resolved before the switch is read, so an unknown key is logged even with effects
// off. An empty result therefore means either an unknown key or effects switched off.
std::optional<engine::SoundHandle> MyAudio::playEffByKey(std::string_view key, const void* owner, bool loop) {
  auto path = effectFile(key);
  if (!path) {
    // A string_view need not end in a null character, hence the explicit length with %.*s.
    logInfo("%s%.*s.mp3 Not found!", kEffectDir, static_cast<int>(key.size()), key.data());
    logError("path == nil,key = %.*s", static_cast<int>(key.size()), key.data());
    return std::nullopt;
  }
  return playSound(*path, owner, loop);
}

void MyAudio::onOpenMusic() {
  if (openMusic_) openMusic_();
}

void MyAudio::pauseMusicAndSound() {
  platform().pauseMusic();
  platform().pauseAllSounds();
}

// Each switch is read afresh, so a kind of sound switched off during the pause stays paused.
void MyAudio::resumeMusicAndSound() {
  bool music = switchOn("MUSIC", false);
  bool effects = switchOn("EFF", false);
  if (music) platform().resumeMusic();
  if (effects) platform().resumeAllSounds();
}

void MyAudio::stopMusic() { platform().stopMusic(); }
void MyAudio::pauseMusic() { platform().pauseMusic(); }
void MyAudio::resumeMusic() { platform().resumeMusic(); }
void MyAudio::setMusicVolume(double v) { platform().setMusicVolume(v); }
void MyAudio::setSoundsVolume(double v) { platform().setSoundsVolume(v); }
void MyAudio::stopSound(engine::SoundHandle h) { platform().stopSound(h); }
void MyAudio::pauseAllSounds() { platform().pauseAllSounds(); }
void MyAudio::resumeAllSounds() { platform().resumeAllSounds(); }
void MyAudio::preloadSound(const std::string& file) { platform().preloadSound(file); }
void MyAudio::preloadEffect(const std::string& file) { platform().preloadEffect(file); }
void MyAudio::unloadSound(const std::string& file) { platform().unloadSound(file); }

// The pointer leads into the map: adding other screens leaves it valid, but a new playMusic call
// with the same key changes what it shows. Null means nothing is remembered for that key.
const MyAudio::Music* MyAudio::rememberedMusic(ScreenKey key) const {
  auto it = tabBGMusic_.find(key);
  return it == tabBGMusic_.end() ? nullptr : &it->second;
}

}  // namespace orv::app
