#pragma once
// The built client program as a second client beside the test's own: its
// globals are the process's, so two clients need two processes. It logs in
// by itself (ORVANE_AUTO_LOGIN), runs headless at the wall clock's pace
// (ORVANE_PACED_HEADLESS) against the started server, accepts every duel
// invitation (ORVANE_AUTO_ACCEPT_DUELS), and is stopped by its PID; its log
// lines are read from its own file.
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/CheckoutPaths.h"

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
    pid_ = orv::test::spawnLogged({orv::test::clientProgram(), "--headless", "--frames", "100000000"}, log_, env);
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
      if (orv::test::childEnded(pid_)) pid_ = 0;
      if (pid_ <= 0) return log().find(text) != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void stop() {
    orv::test::stopChildGracefully(pid_);
    pid_ = 0;
  }

 private:
  std::string log_;
  pid_t pid_ = 0;
};

}  // namespace orv::app
