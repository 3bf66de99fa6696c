#pragma once
// The development server program on its own copy of the fixtures, started
// for one test and stopped by its PID.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"

extern char** environ;

namespace orv::app {

// The program with its fixtures and ready file, stopped by its PID.
class DevServerProcess {
 public:
  explicit DevServerProcess(const orv::test::TempDir& dir) {
    for (const char* name : {"zones.json", "accounts.json", "notices.json", "entergame.json"}) {
      auto text = fs::readFile(std::string(ORVANE_DEVSERVER_FIXTURES) + "/" + name);
      if (text) dir.write(std::string("fixtures/") + name, *text);
    }
    const std::string fixtures = dir.file("fixtures"), ready = dir.file("ready"), log = dir.file("server.log");
    readyFile_ = ready;
    std::vector<std::string> args = {ORVANE_DEVSERVER_PROGRAM, "--fixtures", fixtures, "--ready", ready};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~DevServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The ready file's settings, once it is there (bounded wait).
  std::map<std::string, std::string> waitReady() const {
    std::map<std::string, std::string> out;
    orv::test::pollUntil(
        [&] {
          auto text = fs::readFile(readyFile_);
          if (!text || text->empty()) return false;
          std::istringstream in(*text);
          for (std::string line; std::getline(in, line);)
            if (auto eq = line.find('='); eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
          return out.count("ORVANE_GAME_PORT") > 0;
        },
        [] {}, 10.0);
    return out;
  }

 private:
  pid_t pid_ = 0;
  std::string readyFile_;
};

}  // namespace orv::app
