#pragma once
// The sound engine of the process. Until one is installed a silent recording
// engine serves, so code that plays sounds works in tools and tests. The
// client installs its engine for the length of its run; tests install a
// RecordingAudio of their own the same way.
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"

namespace orv::engine {

AudioEngine& audioEngine();
// The engine in force, shared: a holder keeps it alive across a call that
// may end the engine's installation (a music-end callback, say).
std::shared_ptr<AudioEngine> sharedAudioEngine();

// The device engine, or (headless, or no audio device: one log line) the
// recording engine.
std::shared_ptr<AudioEngine> makeAudioEngine(bool headless);

// Puts an engine in force for the object's lifetime (a null one: a fresh
// recording engine), then restores the previous one. Scopes nest.
class ScopedAudioEngine {
 public:
  explicit ScopedAudioEngine(std::shared_ptr<AudioEngine> engine);
  ~ScopedAudioEngine();
  ScopedAudioEngine(const ScopedAudioEngine&) = delete;
  ScopedAudioEngine& operator=(const ScopedAudioEngine&) = delete;
  AudioEngine& engine() const { return *engine_; }

 private:
  std::shared_ptr<AudioEngine> engine_;
  std::shared_ptr<AudioEngine> previous_;
};

// Polls the engine in force at the start of every frame of the director.
// The poller holds no engine of its own, so it never reaches one that was
// replaced or ended.
PollerId attachAudioToDirector(Director& director);

}  // namespace orv::engine
