#pragma once
// A program started with its standard output and error written to one file,
// for the tests, the crawl and the load client, which all run the built
// server (and sometimes a second client) beside themselves. The ready file
// the server writes once it listens is read here too.
#include <sys/types.h>

#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::test {

// Starts `args` (the program first) with its output in `output`, in the
// environment `env` (KEY=VALUE lines) or, without one, this process's; its
// PID, or 0 when it could not be started.
pid_t spawnLogged(const std::vector<std::string>& args, const std::string& output,
                  const std::optional<std::vector<std::string>>& env = std::nullopt);

// Sends `sig` and waits for the end; the wait status, or -1 when `pid` is not
// a running child.
int stopChild(pid_t pid, int sig = SIGTERM);

// SIGTERM, and SIGKILL when it has not ended after `graceSecs`.
void stopChildGracefully(pid_t pid, double graceSecs = 5);

// Whether it has ended (it is reaped then, so ask once).
bool childEnded(pid_t pid, int* status = nullptr);

// Runs `args` to its end with its output in `output`; its exit code, or -1
// when it could not run or did not exit by itself.
int runToEnd(const std::vector<std::string>& args, const std::string& output);

// The KEY=VALUE lines of a ready file; empty when there is none yet.
std::map<std::string, std::string> readReadyFile(const std::string& path);

}  // namespace orv::test
