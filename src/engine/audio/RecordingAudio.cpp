/*
 * Keeps the state a sound device would have, without making a sound: one track, a map of effects
 * by handle, and the set of names loaded so far. Each call that changes something also adds a line
 * to a bounded log, which takeCalls() hands over and empties. endMusic() and endSound() only mark
 * an end; poll() acts on the mark, freeing effects and running the music callback.
 */
#include "engine/audio/RecordingAudio.h"

#include <utility>

#include "base/Log.h"

namespace orv::engine {
namespace {
// When the log is full the oldest line makes room, so call 4097 without a take pushes out the
// first.
constexpr size_t kMaxCallLines = 4096;

const char* loopWord(bool loop) { return loop ? "loop" : "once"; }
}  // namespace

void RecordingAudio::record(std::string line) {
  if (calls_.size() == kMaxCallLines) calls_.pop_front();
  calls_.push_back(std::move(line));
}

std::vector<std::string> RecordingAudio::takeCalls() {
  std::vector<std::string> out(calls_.begin(), calls_.end());
  calls_.clear();
  return out;
}

bool RecordingAudio::playMusic(const std::string& file, bool loop, MusicEndCallback onEnd) {
  // Logged before the file is looked up, so the line reads the same whether or not the track
  // starts; only the return value tells.
  record(strfmt("playMusic %s %s", file.c_str(), loopWord(loop)));
  // The old track and its callback go even when the new file is missing.
  music_ = {};
  if (!files_.resolve(file)) return false;
  music_ = {file, loop, PlayState::Playing, std::move(onEnd), false};
  return true;
}

void RecordingAudio::stopMusic() {
  record("stopMusic");
  music_ = {};
}

void RecordingAudio::pauseMusic() {
  record("pauseMusic");
  // A stopped track stays stopped; otherwise a later resume would turn it into a playing track
  // with no file.
  if (music_.state == PlayState::Playing) music_.state = PlayState::Paused;
}

void RecordingAudio::resumeMusic() {
  record("resumeMusic");
  if (music_.state == PlayState::Paused) music_.state = PlayState::Playing;
}

void RecordingAudio::setMusicVolume(double volume) {
  musicVolume_ = clampVolume(volume);
  // The log shows the clamped value: a request for 1.5 is written as 1.
  record(strfmt("setMusicVolume %g", musicVolume_));
}

// Only the name is remembered, no data is read. A failure is not remembered, so the next attempt
// looks for the file again.
bool RecordingAudio::load(const std::string& file) {
  if (loaded_.count(file)) return true;
  if (!files_.resolve(file)) return false;
  loaded_.insert(file);
  return true;
}

SoundHandle RecordingAudio::playSound(const std::string& file, bool loop) {
  if (!load(file)) {
    record(strfmt("playSound %s %s -> 0", file.c_str(), loopWord(loop)));
    return kNoSound;
  }
  // Counts up from kNoSound, so the first effect gets 1. A failed play returns earlier and uses up
  // no number.
  SoundHandle h = ++lastHandle_;
  effects_[h] = {file, loop, false, false};
  record(strfmt("playSound %s %s -> %u", file.c_str(), loopWord(loop), h));
  return h;
}

void RecordingAudio::stopSound(SoundHandle handle) {
  record(strfmt("stopSound %u", handle));
  effects_.erase(handle);
}

void RecordingAudio::pauseSound(SoundHandle handle) {
  record(strfmt("pauseSound %u", handle));
  if (auto it = effects_.find(handle); it != effects_.end()) it->second.paused = true;
}

void RecordingAudio::resumeSound(SoundHandle handle) {
  record(strfmt("resumeSound %u", handle));
  if (auto it = effects_.find(handle); it != effects_.end()) it->second.paused = false;
}

PlayState RecordingAudio::soundState(SoundHandle handle) const {
  auto it = effects_.find(handle);
  if (it == effects_.end()) return PlayState::Stopped;
  return it->second.paused ? PlayState::Paused : PlayState::Playing;
}

void RecordingAudio::pauseAllSounds() {
  record("pauseAllSounds");
  for (auto& [h, e] : effects_) e.paused = true;
}

void RecordingAudio::resumeAllSounds() {
  record("resumeAllSounds");
  for (auto& [h, e] : effects_) e.paused = false;
}

void RecordingAudio::stopAllSounds() {
  record("stopAllSounds");
  effects_.clear();
}

void RecordingAudio::setSoundsVolume(double volume) {
  soundsVolume_ = clampVolume(volume);
  record(strfmt("setSoundsVolume %g", soundsVolume_));
}

bool RecordingAudio::preloadSound(const std::string& file) {
  bool ok = load(file);
  record(strfmt("preloadSound %s%s", file.c_str(), ok ? "" : " -> failed"));
  return ok;
}

void RecordingAudio::unloadSound(const std::string& file) {
  record(strfmt("unloadSound %s", file.c_str()));
  std::erase_if(effects_, [&](const auto& entry) { return entry.second.file == file; });
  loaded_.erase(file);
}

void RecordingAudio::endMusic() {
  if (music_.state == PlayState::Stopped) return;
  // A looping track keeps playing and its callback stays unused.
  if (music_.loop) {
    record(strfmt("music %s starts over", music_.file.c_str()));
    return;
  }
  // The state stays Playing until poll() takes the end.
  music_.ended = true;
}

void RecordingAudio::endSound(SoundHandle handle) {
  if (auto it = effects_.find(handle); it != effects_.end() && !it->second.loop) it->second.ended = true;
}

void RecordingAudio::poll() {
  // Unlike music, an effect marked as ended is freed even while paused.
  std::erase_if(effects_, [](const auto& entry) { return entry.second.ended; });
  // As on a device, an end is taken only while the track plays: one that
  // comes as the track is paused waits for the resume.
  if (!music_.ended || music_.state != PlayState::Playing) return;
  record(strfmt("music %s ended", music_.file.c_str()));
  // Take the callback first: it may start the next track.
  MusicEndCallback onEnd = std::move(music_.onEnd);
  // Cleared before the callback runs; clearing afterwards would wipe out a track the callback had
  // just started.
  music_ = {};
  if (onEnd) onEnd();
}

}  // namespace orv::engine
