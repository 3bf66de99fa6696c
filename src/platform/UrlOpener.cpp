/*
 * Checks web addresses, names the desktop's opener and starts programs without waiting for them.
 * The functions do not call each other's checks, so the caller combines them. Started process ids
 * are kept in one list for the whole process, which each later spawnProgram call clears of ended
 * children.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/Log.h"

extern char** environ;

namespace orv::platform {

bool isWebUrl(const std::string& url) {
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  size_t hostStart;
  if (startsWithNoCase("https://")) hostStart = 8;
  else if (startsWithNoCase("http://")) hostStart = 7;
  else return false;
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string_view authority(url.data() + hostStart, (hostEnd == std::string::npos ? url.size() : hostEnd) - hostStart);
  // Drop any user part; the host itself must remain.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return !authority.empty() && authority.front() != ':';
}

const char* urlOpenerProgram() {
#ifdef __APPLE__
  return "open";
#else
  return "xdg-open";
#endif
}

namespace {
// Openers started so far and not yet reaped; only our own children are waited for.
std::vector<pid_t>& startedChildren() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapEndedChildren() {
  auto& pids = startedChildren();
  // WNOHANG makes waitpid return 0 while the child still runs, so only those ids stay. An error
  // also drops the id, as there is nothing left to wait for.
  std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

bool spawnProgram(const std::vector<std::string>& argv) {
  // Openers exit as soon as the browser has the page.
  reapEndedChildren();
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow from `argv`, which outlives the spawn call; the list must end with a null
  // pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    // posix_spawnp returns its error code instead of setting errno, hence strerror(rc).
    logError("cannot start %s: %s", argv[0].c_str(), std::strerror(rc));
    return false;
  }
  startedChildren().push_back(pid);
  return true;
}

}  // namespace orv::platform
