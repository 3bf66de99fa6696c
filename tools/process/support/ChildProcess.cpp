/*
 * Starts programs with posix_spawn and learns of their end through waitpid. A PID from spawnLogged
 * belongs to the caller until it is reaped once, by stopChild, stopChildGracefully or a true
 * answer from childEnded; runToEnd starts and reaps by itself. After that the system may reuse the
 * number, so it must not be signalled again.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace orv::test {

pid_t spawnLogged(const std::vector<std::string>& args, const std::string& output,
                  const std::optional<std::vector<std::string>>& env) {
  if (args.empty()) return 0;
  // posix_spawn takes null-ended arrays of mutable pointers, so these copies own the text and must
  // outlive the call.
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = env.value_or(std::vector<std::string>{});
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in order: descriptor 1 is opened on the file first, so 2 copies it and both
  // share one write position.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // The first argument is used as a path; PATH is not searched.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env ? envp.data() : environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int stopChild(pid_t pid, int sig) {
  if (pid <= 0) return -1;
  ::kill(pid, sig);
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid ? status : -1;
}

bool childEnded(pid_t pid, int* status) {
  int s = 0;
  // WNOHANG gives 0 while the child still runs, and that counts as not ended.
  if (pid <= 0 || ::waitpid(pid, &s, WNOHANG) != pid) return false;
  if (status) *status = s;
  return true;
}

void stopChildGracefully(pid_t pid, double graceSecs) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSecs);
  while (std::chrono::steady_clock::now() < end) {
    if (childEnded(pid)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  stopChild(pid, SIGKILL);
}

int runToEnd(const std::vector<std::string>& args, const std::string& output) {
  const pid_t pid = spawnLogged(args, output);
  if (pid <= 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> readReadyFile(const std::string& path) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (auto eq = line.find('='); eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  return out;
}

}  // namespace orv::test
