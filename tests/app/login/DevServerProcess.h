#pragma once
// The development server program on its own copy of the fixtures and its
// own state folder, started for one test and stopped by its PID. A test may
// write fixture files of its own under "fixtures/" first: only the files it
// did not write are copied. It can be stopped (SIGTERM), killed (SIGKILL)
// and started again on the same folders, and driven through its control
// path (`orvane-devserver ctl`).
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "support/ChildProcess.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "support/CheckoutPaths.h"

namespace orv::app {

class DevServerProcess {
 public:
  explicit DevServerProcess(const orv::test::TempDir& dir, std::vector<std::string> extraArgs = {})
      : dir_(dir), extraArgs_(std::move(extraArgs)) {
    // The shipped accounts bring the records of their own that they name.
    const bool shippedAccounts = !std::filesystem::exists(dir.file("fixtures/accounts.json"));
    // The shipped world also broadcasts on a wall-clock timer; a test's
    // server stays quiet unless the test writes a chat.json that asks.
    if (!std::filesystem::exists(dir.file("fixtures/chat.json"))) {
      auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/chat.json");
      if (text) {
        auto chat = nlohmann::json::parse(*text);
        chat.erase("broadcasts");
        dir.write("fixtures/chat.json", chat.dump(2));
      }
    }
    for (const char* name : {"zones.json", "accounts.json", "notices.json", "entergame.json", "achieve.json",
                             "boxes.json", "cdkeys.json", "friends.json", "arena.json", "altardraws.json"})
      copyShipped(dir, name);
    // Every shipped account's own record ("entergame.<account>.json"), so that
    // each account plays on its own record and not on the shared one.
    if (shippedAccounts) {
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(orv::test::devserverFixturesDir(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("entergame.", 0) == 0 && name != "entergame.json" && e.path().extension() == ".json")
          copyShipped(dir, name.c_str());
      }
    }
    start();
  }
  ~DevServerProcess() { stop(); }

  // Start arguments that pin the world's clock to the noon of its day: a
  // test whose fixtures count what was done "today" never sees the day turn
  // between the world's start and the player's entry.
  static std::vector<std::string> atNoon(std::vector<std::string> args = {}) {
    args.insert(args.end(), {"--clock", "midnight-43200s"});
    return args;
  }

  // A shipped fixture file into `dir`'s fixtures, unless the test wrote its own.
  static void copyShipped(const orv::test::TempDir& dir, const char* name) {
    if (std::filesystem::exists(dir.file(std::string("fixtures/") + name))) return;
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/" + name);
    if (text) dir.write(std::string("fixtures/") + name, *text);
  }

  // Starts the program again on the same fixtures and state (after stop()
  // or kill()); the log of the run before is kept under "server.log.<n>".
  void start(std::vector<std::string> moreArgs = {}) {
    stop();
    std::error_code ec;
    if (std::filesystem::exists(logFile(), ec))
      std::filesystem::rename(logFile(), logFile() + "." + std::to_string(++runs_), ec);
    std::filesystem::remove(readyFile(), ec);
    std::vector<std::string> args = {orv::test::devserverProgram(), "--fixtures", dir_.file("fixtures"),
                                     "--ready",                readyFile(), "--state",
                                     dir_.file("state"),
                                     // The same draws on every run; a test's own seed comes later and wins.
                                     "--seed", "1"};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    pid_ = orv::test::spawnLogged(args, logFile());
  }
  // SIGTERM (or another signal) and the exit status; -1 when nothing ran.
  int stop(int sig = SIGTERM) {
    if (pid_ <= 0) return -1;
    const int status = orv::test::stopChild(pid_, sig);
    pid_ = 0;
    return status;
  }
  void kill() { stop(SIGKILL); }
  // Waits for the program to end by itself (a refusal at start); its exit
  // code, or -1 when it did not end within `secs`.
  int waitExit(double secs = 60) {
    if (pid_ <= 0) return -1;
    int status = 0;
    bool reaped = false;  // a reaped child answers no second waitpid
    const bool ended =
        orv::test::pollUntil([&] { return reaped || (reaped = orv::test::childEnded(pid_, &status)); }, [] {}, secs);
    if (!ended) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& readyPath() const { return readyFile_; }
  // The ready file's settings, once it is there (bounded wait).
  std::map<std::string, std::string> waitReady() const {
    std::map<std::string, std::string> out;
    orv::test::pollUntil(
        [&] {
          out = orv::test::readReadyFile(readyFile());
          return out.count("ORVANE_GAME_PORT") > 0;
        },
        [] {}, 10.0);
    return out;
  }
  uint16_t gamePort() const {
    auto r = waitReady();
    return r.count("ORVANE_GAME_PORT") ? static_cast<uint16_t>(std::stoi(r["ORVANE_GAME_PORT"])) : 0;
  }
  std::string log() const { return fs::readFile(logFile()).value_or(""); }

  // Runs `orvane-devserver ctl --ready FILE args...` (this server's ready
  // file unless another is named); its exit code, and what it printed in `out`.
  int ctl(const std::vector<std::string>& args, std::string* out = nullptr, const std::string& ready = "") const {
    std::vector<std::string> all = {orv::test::devserverProgram(), "ctl", "--ready", ready.empty() ? readyFile() : ready};
    all.insert(all.end(), args.begin(), args.end());
    const std::string outFile = dir_.file("ctl.out");
    const int code = orv::test::runToEnd(all, outFile);
    if (out) *out = fs::readFile(outFile).value_or("");
    return code;
  }

 private:
  std::string readyFile() const { return dir_.file("ready"); }
  std::string logFile() const { return dir_.file("server.log"); }

  const orv::test::TempDir& dir_;
  std::vector<std::string> extraArgs_;
  std::string readyFile_ = dir_.file("ready");
  pid_t pid_ = 0;
  int runs_ = 0;
};

}  // namespace orv::app
