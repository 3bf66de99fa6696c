/*
 * Holds the process-wide audio engine in one slot that the accessors, the scoped override and the
 * frame poller share. The slot starts empty and is filled with a RecordingAudio on first use.
 */
#include "engine/audio/AudioAccess.h"

#include <utility>

#include "base/Log.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"

namespace orv::engine {
namespace {
std::shared_ptr<AudioEngine>& installed() {
  static std::shared_ptr<AudioEngine> engine;
  return engine;
}
}  // namespace

std::shared_ptr<AudioEngine> sharedAudioEngine() {
  auto& engine = installed();
  if (!engine) engine = std::make_shared<RecordingAudio>();
  return engine;
}

// The reference stays good only while that engine is held, by the slot or by another owner.
AudioEngine& audioEngine() { return *sharedAudioEngine(); }

std::shared_ptr<AudioEngine> makeAudioEngine(bool headless) {
  if (!headless) {
    std::string error;
    if (auto device = SdlMixerAudio::open(error)) return device;
    logInfo("no audio device could be opened (%s); running without sound", error.c_str());
  }
  return std::make_shared<RecordingAudio>();
}

// A null engine is replaced by a RecordingAudio. Scopes must end in reverse order of creation,
// since each puts back what it found, even an empty slot.
ScopedAudioEngine::ScopedAudioEngine(std::shared_ptr<AudioEngine> engine)
    : engine_(engine ? std::move(engine) : std::make_shared<RecordingAudio>()),
      previous_(std::exchange(installed(), engine_)) {}

ScopedAudioEngine::~ScopedAudioEngine() { installed() = std::move(previous_); }

PollerId attachAudioToDirector(Director& director) {
  return director.addFramePoller([] {
    // Looks the slot up on each poll, so a swapped engine is picked up, and never creates one.
    if (auto engine = installed()) engine->poll();
  });
}

}  // namespace orv::engine
