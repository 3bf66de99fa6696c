#pragma once
// The built client program as a second client beside the test's own: its
// globals are the process's, so two clients need two processes. It logs in
// by itself (ORVANE_AUTO_LOGIN), runs headless at the wall clock's pace
// (ORVANE_PACED_HEADLESS) against the started server, accepts every duel
// invitation (ORVANE_AUTO_ACCEPT_DUELS), and is stopped by its PID; its log
// lines are read from its own file.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "support/TempDir.h"

extern char** environ;

namespace orv::app {

class SecondClient {
 public:
  // Starts the client as `account` against the server of `ready` (its
  // ready file's values).
  SecondClient(const orv::test::TempDir& dir, const std::map<std::string, std::string>& ready,
               const std::string& account, const std::string& password)
      : log_(dir.file("second-client.log")) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("ORVANE_", 0) != 0 && v.rfind("SDL_", 0) != 0) env.push_back(v);
    }
    for (const char* key : {"ORVANE_USER_CENTER", "ORVANE_CA_FILE"})
      if (auto it = ready.find(key); it != ready.end()) env.push_back(std::string(key) + "=" + it->second);
    env.push_back("ORVANE_AUTO_LOGIN=" + account + ":" + password);
    env.push_back("ORVANE_AUTO_ACCEPT_DUELS=1");
    env.push_back("ORVANE_PACED_HEADLESS=1");
    env.push_back("ORVANE_WRITABLE_DIR=" + dir.file("second-client"));
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> args = {ORVANE_CLIENT_PROGRAM, "--headless", "--frames", "100000000"};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~SecondClient() { stop(); }
  SecondClient(const SecondClient&) = delete;
  SecondClient& operator=(const SecondClient&) = delete;

  bool started() const { return pid_ > 0; }
  std::string log() const { return fs::readFile(log_).value_or(""); }
  // Waits until its log holds `text` (false after `secs`, or when it ended).
  bool logHas(const std::string& text, double secs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(secs);
    while (std::chrono::steady_clock::now() < end) {
      if (log().find(text) != std::string::npos) return true;
      if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;  // it ended
      if (pid_ <= 0) return log().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }

 private:
  std::string log_;
  pid_t pid_ = 0;
};

}  // namespace orv::app
