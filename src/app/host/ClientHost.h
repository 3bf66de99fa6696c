#pragma once
// Runs the client: picks the backend (a window, or headless when asked or
// when no display can be opened), creates the director, hands it to the
// application's start function and runs frames until the window closes, the
// application exits, or the frame limit is reached.
#include <functional>
#include <memory>

#include "app/host/CommandLine.h"

namespace orv::engine {
class Director;
}

namespace orv::app {

// Headless runs without --frames stop after this many frames (3 s at 32 fps).
inline constexpr uint64_t kDefaultHeadlessFrames = 96;

// Starts the application on the director; what it returns is kept alive for
// the run. Nothing means the application refused to start.
using StartFunction = std::function<std::shared_ptr<void>(engine::Director&)>;

// Returns the process exit code.
int runClient(const ClientOptions& options, const StartFunction& start);

}  // namespace orv::app
