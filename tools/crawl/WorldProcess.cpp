#include "crawl/WorldProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "support/ChildProcess.h"

namespace orv::crawl {
namespace {

namespace stdfs = std::filesystem;

// Rewrites a fixture file of the world's copy through `change`, which says
// whether it changed anything: a file it leaves as it was is not written
// again. A file that is missing or does not read is left to the server's own
// check, which names the fault; false with the reason when it cannot be
// written.
bool rewriteFixture(const std::string& file, const std::function<bool(nlohmann::json&)>& change,
                    std::string& error) {
  auto text = fs::readFile(file);
  if (!text) return true;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !change(j)) return true;
  if (fs::writeFileAtomic(file, j.dump(1))) return true;
  error = "cannot write " + file;
  return false;
}

// The world's clock follows the client's, and a crawl runs for an hour and
// more of it: the mystery shop's merchant, who stays half an hour from
// entry, would be gone before the crawl reaches his shop. In the crawl's
// copy he stays the day, so that the shop is seen as a player who finds him
// there sees it. Only the entry files (entergame*.json, newplayer.json) that
// hold a merchant with a stay are written; the others are left as they are.
bool keepTheMerchant(const std::string& folder, std::string& error) {
  std::error_code ec;
  for (const auto& entry : stdfs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || (name.rfind("entergame", 0) != 0 && name != "newplayer.json")) continue;
    const bool ok = rewriteFixture(
        entry.path().string(),
        [](nlohmann::json& j) {
          auto shop = j.find("MShopIf");
          if (shop == j.end() || !shop->is_object()) return false;
          auto inner = shop->find("ShopIf");
          if (inner == shop->end() || !inner->is_object() || !inner->contains("StayTime")) return false;
          (*inner)["StayTime"] = 86400;
          return true;
        },
        error);
    if (!ok) return false;
  }
  if (ec) error = "the fixtures in " + folder + " could not be listed: " + ec.message();
  return !ec;
}

}  // namespace

bool copyCrawlFixtures(const std::string& from, const std::string& to, std::string& error) {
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
  // pushes and the fixture peer's challenge come at entry, before the first
  // tap.
  return rewriteFixture(
             to + "/chat.json",
             [](nlohmann::json& j) {
               j.erase("broadcasts");
               // One scripted line at start, the next a day later.
               for (const char* channel : {"world", "union"})
                 if (j.contains(channel) && j[channel].is_object()) j[channel]["intervalSecs"] = 86400;
               return true;
             },
             error) &&
         rewriteFixture(
             to + "/citypushes.json",
             [](nlohmann::json& j) {
               // An hour on: the crawl sends them itself, each at once.
               if (!j.contains("accounts") || !j["accounts"].is_object()) return false;
               for (auto& [account, pushes] : j["accounts"].items())
                 if (pushes.is_array())
                   for (auto& push : pushes)
                     if (push.is_object() && push.contains("AfterSecs")) push["AfterSecs"] = 3600;
               return true;
             },
             error) &&
         rewriteFixture(
             to + "/series.json",
             [](nlohmann::json& j) {
               // The fixture peer's challenge after each fresh entry, an hour
               // on: the crawl starts it itself at entry.
               if (!j.contains("peer") || !j["peer"].is_object() || !j["peer"].contains("AfterSecs")) return false;
               j["peer"]["AfterSecs"] = 3600;
               return true;
             },
             error) &&
         rewriteFixture(
             to + "/ladder.json",
             [](nlohmann::json& j) {
               // The free duels' battles run on the server's clock, which the
               // crawl follows in real time: three times as fast, as the road
               // tests have them, they end within a minute.
               j["battleSpeed"] = 3;
               return true;
             },
             error) &&
         keepTheMerchant(to, error);
}

WorldProcess::~WorldProcess() { stop(); }

bool WorldProcess::start(const std::string& program, const std::string& fixtures, const std::string& folder,
                         const std::string& language, std::string& error, const std::vector<std::string>& extra) {
  std::error_code ec;
  stdfs::create_directories(folder, ec);
  const std::string copy = folder + "/fixtures";
  if (!copyCrawlFixtures(fixtures, copy, error)) return false;
  stdfs::remove_all(folder + "/state", ec);
  readyFile_ = folder + "/ready";
  logFile_ = folder + "/server.log";
  stdfs::remove(readyFile_, ec);
  std::vector<std::string> args = {program,           "--fixtures", copy,     "--ready", readyFile_,         "--state",
                                   folder + "/state", "--fresh",    "--seed", "1",       "--mail-push-secs", "0",
                                   "--lang",          language};
  args.insert(args.end(), extra.begin(), extra.end());
  const pid_t pid = orv::test::spawnLogged(args, logFile_);
  if (pid <= 0) {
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
    if (orv::test::childEnded(pid_)) {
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
  ready_ = orv::test::readReadyFile(readyFile_);
  if (ready_.empty()) {
    error = "no ready file at " + readyFile_;
    return false;
  }
  if (!ready_.count("ORVANE_USER_CENTER") || !ready_.count("ORVANE_GAME_PORT")) {
    error = "the ready file " + readyFile_ + " names no user centre";
    return false;
  }
  userCenter_ = ready_["ORVANE_USER_CENTER"];
  caFile_ = ready_.count("ORVANE_CA_FILE") ? ready_["ORVANE_CA_FILE"] : "";
  return true;
}

void WorldProcess::stop() {
  orv::test::stopChild(pid_);
  pid_ = 0;
}

bool WorldProcess::control(const std::vector<std::string>& args, std::string& output) const {
  if (program_.empty() || readyFile_.empty()) {
    output = "no world program to drive";
    return false;
  }
  std::vector<std::string> all = {program_, "ctl", "--ready", readyFile_};
  all.insert(all.end(), args.begin(), args.end());
  const std::string outFile = readyFile_ + ".ctl";
  const int code = orv::test::runToEnd(all, outFile);
  output = fs::readFile(outFile).value_or("");
  return code == 0;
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

bool WorldProcess::startSeriesPeer(const std::string& account, std::string& error) const {
  auto text = fs::readFile(fixtures_ + "/series.json");
  auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object() || !j.contains("peer") || !j["peer"].is_object()) return false;
  const auto& peer = j["peer"];
  if (!peer.contains("kind") || !peer["kind"].is_string() || !peer.contains("PlayerID") ||
      !peer["PlayerID"].is_number_integer())
    return false;
  return control({"series-peer", account, peer["kind"].get<std::string>(),
                  std::to_string(peer["PlayerID"].get<int64_t>())},
                 error);
}

std::string WorldProcess::log() const { return logFile_.empty() ? std::string() : fs::readFile(logFile_).value_or(""); }

}  // namespace orv::crawl
