#include "LocalServer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"

namespace orv::devload {
namespace {

namespace stdfs = std::filesystem;
using nlohmann::json;

// Far from the shipped accounts' ids and names.
constexpr int64_t kFirstUserId = 900000;
constexpr int64_t kFirstPlayerId = 95000000;
constexpr double kStartLimitSecs = 60;

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

LocalServer::LocalServer(const std::string& program, const std::string& fixtures, int accounts,
                         std::vector<std::string> extraArgs) {
  char tmpl[] = "/tmp/orvane-devload-XXXXXX";
  if (!mkdtemp(tmpl)) {
    error_ = "no temporary folder";
    return;
  }
  dir_ = tmpl;
  const std::string copy = dir_ + "/fixtures";
  std::error_code ec;
  stdfs::copy(fixtures, copy, stdfs::copy_options::recursive, ec);
  json list = json::parse(readAll(copy + "/accounts.json"), nullptr, false);
  if (ec || !list.is_object() || !list["accounts"].is_array()) {
    error_ = "the fixture folder " + fixtures + " has no readable accounts.json";
    return;
  }
  for (int n = 1; n <= accounts; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "load-%04d", n);
    LoadAccount a{name, "pw", kFirstPlayerId + n};
    list["accounts"].push_back({{"UserName", a.name},
                                {"Password", a.password},
                                {"UserID", kFirstUserId + n},
                                {"Players", json::array({{{"ZoneID", 4}, {"Nickname", a.name}, {"Lvl", 30}}})},
                                {"PlayerIDs", {{"4", a.playerId}}}});
    accounts_.push_back(std::move(a));
  }
  std::ofstream(copy + "/accounts.json") << list.dump(1);

  std::vector<std::string> args = {program, "--fixtures", copy, "--ready", dir_ + "/ready", "--state",
                                   dir_ + "/state", "--fresh"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  pid_ = orv::test::spawnLogged(args, dir_ + "/server.log");
  if (pid_ <= 0) {
    error_ = "cannot run " + program;
    return;
  }
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartLimitSecs);
  while (std::chrono::steady_clock::now() < limit) {
    if (orv::test::childEnded(pid_)) {
      pid_ = 0;
      error_ = "the server exited at start:\n" + this->log();
      return;
    }
    ready_ = orv::test::readReadyFile(dir_ + "/ready");
    if (ready_.count("ORVANE_CONTROL_TOKEN")) {
      up_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  error_ = "the server wrote no ready file within " + std::to_string(static_cast<int>(kStartLimitSecs)) + " s";
}

LocalServer::~LocalServer() {
  stop();
  std::error_code ec;
  if (!dir_.empty()) stdfs::remove_all(dir_, ec);
}

std::string LocalServer::value(const std::string& key) const {
  auto it = ready_.find(key);
  return it == ready_.end() ? std::string() : it->second;
}

uint16_t LocalServer::gamePort() const {
  const std::string v = value("ORVANE_GAME_PORT");
  return v.empty() ? 0 : static_cast<uint16_t>(std::stoi(v));
}

uint16_t LocalServer::userCentrePort() const {
  const std::string url = userCentre();
  const auto colon = url.rfind(':');
  return colon == std::string::npos ? 0 : static_cast<uint16_t>(std::stoi(url.substr(colon + 1)));
}

std::string LocalServer::log() const { return readAll(dir_ + "/server.log"); }

double LocalServer::statusMiB(const char* field) const {
  if (pid_ <= 0) return 0;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  const std::string key = field;
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

double LocalServer::cpuSecs() const {
  if (pid_ <= 0) return 0;
  const std::string text = readAll("/proc/" + std::to_string(pid_) + "/stat");
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream in(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  // User and system time are the 12th and 13th fields after the name.
  for (int i = 1; i <= 13 && in >> field; ++i)
    if (i >= 12) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int LocalServer::stop() {
  if (pid_ <= 0) return -1;
  const int status = orv::test::stopChild(pid_);
  pid_ = 0;
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace orv::devload
