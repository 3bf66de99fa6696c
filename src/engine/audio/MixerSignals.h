#pragma once
// The only code that runs on SDL_mixer's audio thread: its "music finished"
// and "channel finished" hooks. They set lock-free flags and nothing else;
// the frame loop takes the flags and does the work (see SdlMixerAudio::poll).
// SDL_mixer's hooks are process-wide, so the flags are too.
namespace orv::engine::mixer_signals {

// Channels beyond this are never allocated.
inline constexpr int kMaxChannels = 256;

// Points SDL_mixer's hooks at the flags (clearing them) or detaches them.
void install();
void uninstall();

// Each take returns whether the flag was set and clears it.
bool takeMusicFinished();
bool takeAnyChannelFinished();
bool takeChannelFinished(int channel);

// Forgets a report made while the frame loop itself halted the music or a
// channel (SDL_mixer calls the hooks synchronously then).
void clearMusicFinished();
void clearChannelFinished(int channel);

}  // namespace orv::engine::mixer_signals
