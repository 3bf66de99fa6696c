/*
 * Gives each caller a new scripted agent that it owns.
 */
#include "app/ZAR/ChannelSdk.h"

namespace orv::app::channel_sdk {

std::unique_ptr<Agent> makeAgent() { return std::make_unique<ScriptedAgent>(); }

}  // namespace orv::app::channel_sdk
