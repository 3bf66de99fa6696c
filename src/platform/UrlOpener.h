#pragma once
// Opening a web page in the desktop's browser. Only http and https addresses
// are accepted, and the address reaches the opener as one argument of a
// directly started program, never through a shell.
#include <functional>
#include <string>
#include <vector>

namespace orv::platform {

// Starts argv[0] (searched on PATH) with the given arguments; true when it
// started. Tests replace it so that no browser opens.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// True for "http://host..." or "https://host..." (scheme in any case) with a
// non-empty host and no control characters.
bool isWebUrl(const std::string& url);

// The desktop's opener program: "xdg-open" (or "open" on macOS).
const char* urlOpenerProgram();

// Starts the program detached and without a shell (posix_spawnp); children
// that have ended are reaped on later calls.
bool spawnProgram(const std::vector<std::string>& argv);

}  // namespace orv::platform
