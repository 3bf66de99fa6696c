#include "engine/audio/MixerSignals.h"

#include <SDL_mixer.h>

#include <atomic>

namespace orv::engine::mixer_signals {
namespace {
static_assert(std::atomic<bool>::is_always_lock_free, "audio-thread flags must not take a lock");

std::atomic<bool> musicFinished{false};
std::atomic<bool> anyChannelFinished{false};
std::atomic<bool> channelFinished[kMaxChannels];

bool validChannel(int channel) { return channel >= 0 && channel < kMaxChannels; }

// Audio thread.
void onMusicFinished() { musicFinished.store(true, std::memory_order_release); }

// Audio thread (or the frame loop, inside Mix_HaltChannel). The channel's
// flag is set before the summary flag, so a reader that sees the summary
// also sees the channel.
void onChannelFinished(int channel) {
  if (validChannel(channel)) channelFinished[channel].store(true, std::memory_order_release);
  anyChannelFinished.store(true, std::memory_order_release);
}
}  // namespace

void install() {
  musicFinished.store(false);
  anyChannelFinished.store(false);
  for (auto& f : channelFinished) f.store(false);
  Mix_HookMusicFinished(&onMusicFinished);
  Mix_ChannelFinished(&onChannelFinished);
}

void uninstall() {
  Mix_HookMusicFinished(nullptr);
  Mix_ChannelFinished(nullptr);
}

bool takeMusicFinished() { return musicFinished.exchange(false, std::memory_order_acq_rel); }
bool takeAnyChannelFinished() { return anyChannelFinished.exchange(false, std::memory_order_acq_rel); }
bool takeChannelFinished(int channel) {
  return validChannel(channel) && channelFinished[channel].exchange(false, std::memory_order_acq_rel);
}

void clearMusicFinished() { musicFinished.store(false, std::memory_order_release); }
void clearChannelFinished(int channel) {
  if (validChannel(channel)) channelFinished[channel].store(false, std::memory_order_release);
}

}  // namespace orv::engine::mixer_signals
