#include "crawl/WorldProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"

extern char** environ;

namespace orv::crawl {
namespace {

namespace stdfs = std::filesystem;

bool copyFixtures(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  stdfs::remove_all(to, ec);
  stdfs::create_directories(to, ec);
  stdfs::copy(from, to, stdfs::copy_options::recursive, ec);
  if (ec) {
    error = "the fixtures could not be copied from " + from + ": " + ec.message();
    return false;
  }
  // What the world sends on the wall clock would arrive between other taps
  // in each run: the chat's broadcasts are left out, and the city's timed
  // pushes come at entry, before the first tap.
  auto rewrite = [&](const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    auto text = fs::readFile(file);
    if (!text) return true;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return true;  // the server's own check names the fault
    change(j);
    if (fs::writeFileAtomic(file, j.dump(1))) return true;
    error = "cannot write " + file;
    return false;
  };
  return rewrite(to + "/chat.json",
                 [](nlohmann::json& j) {
                   j.erase("broadcasts");
                   // One scripted line at start, the next a day later.
                   for (const char* channel : {"world", "union"})
                     if (j.contains(channel) && j[channel].is_object()) j[channel]["intervalSecs"] = 86400;
                 }) &&
         rewrite(to + "/citypushes.json", [](nlohmann::json& j) {
           // An hour on: the crawl sends them itself, each at once.
           if (!j.contains("accounts") || !j["accounts"].is_object()) return;
           for (auto& [account, pushes] : j["accounts"].items())
             if (pushes.is_array())
               for (auto& push : pushes)
                 if (push.is_object() && push.contains("AfterSecs")) push["AfterSecs"] = 3600;
         }) &&
         rewrite(to + "/ladder.json", [](nlohmann::json& j) {
           // The free duels' battles run on the server's clock, which the
           // crawl follows in real time: three times as fast, as the road
           // tests have them, they end within a minute.
           j["battleSpeed"] = 3;
         });
}

}  // namespace

WorldProcess::~WorldProcess() { stop(); }

bool WorldProcess::start(const std::string& program, const std::string& fixtures, const std::string& folder,
                         const std::string& language, std::string& error, const std::vector<std::string>& extra) {
  std::error_code ec;
  stdfs::create_directories(folder, ec);
  const std::string copy = folder + "/fixtures";
  if (!copyFixtures(fixtures, copy, error)) return false;
  stdfs::remove_all(folder + "/state", ec);
  readyFile_ = folder + "/ready";
  logFile_ = folder + "/server.log";
  stdfs::remove(readyFile_, ec);
  std::vector<std::string> args = {program,           "--fixtures", copy,     "--ready", readyFile_,         "--state",
                                   folder + "/state", "--fresh",    "--seed", "1",       "--mail-push-secs", "0",
                                   "--lang",          language};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = "the development server " + program + " could not be started";
    return false;
  }
  pid_ = pid;
  program_ = program;
  fixtures_ = copy;
  // It writes the ready file once everything listens. Its start checks every
  // fixture and makes its state store: a sanitizer build on a busy machine
  // took more than 15 s, so it has a minute.
  for (int i = 0; i < 1200; ++i) {
    if (readReady(error)) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      error = "the development server stopped at start:\n" + log();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error = "the development server did not get ready:\n" + log();
  stop();
  return false;
}

bool WorldProcess::attach(const std::string& readyFile, std::string& error) {
  readyFile_ = readyFile;
  return readReady(error);
}

bool WorldProcess::readReady(std::string& error) {
  auto text = fs::readFile(readyFile_);
  if (!text || text->empty()) {
    error = "no ready file at " + readyFile_;
    return false;
  }
  ready_.clear();
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);)
    if (auto eq = line.find('='); eq != std::string::npos) ready_[line.substr(0, eq)] = line.substr(eq + 1);
  if (!ready_.count("ORVANE_USER_CENTER") || !ready_.count("ORVANE_GAME_PORT")) {
    error = "the ready file " + readyFile_ + " names no user centre";
    return false;
  }
  userCenter_ = ready_["ORVANE_USER_CENTER"];
  caFile_ = ready_.count("ORVANE_CA_FILE") ? ready_["ORVANE_CA_FILE"] : "";
  return true;
}

void WorldProcess::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = 0;
}

bool WorldProcess::control(const std::vector<std::string>& args, std::string& output) const {
  if (program_.empty() || readyFile_.empty()) {
    output = "no world program to drive";
    return false;
  }
  std::vector<std::string> all = {program_, "ctl", "--ready", readyFile_};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outFile = readyFile_ + ".ctl";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc == 0) ::waitpid(pid, &status, 0);
  output = fs::readFile(outFile).value_or("");
  return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int WorldProcess::sendCityPushes(const std::string& account, std::string& error) const {
  auto text = fs::readFile(fixtures_ + "/citypushes.json");
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object() || !j.contains("accounts") || !j["accounts"].is_object() || !j["accounts"].contains(account) ||
      !j["accounts"][account].is_array())
    return 0;
  int sent = 0;
  for (size_t i = 0; i < j["accounts"][account].size(); ++i) {
    if (!control({"citypushes", account, std::to_string(i)}, error)) return sent;
    ++sent;
  }
  return sent;
}

std::string WorldProcess::log() const { return logFile_.empty() ? std::string() : fs::readFile(logFile_).value_or(""); }

}  // namespace orv::crawl
