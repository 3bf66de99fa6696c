#pragma once
// The development server program started for a load run: on a copy of a
// fixture folder whose accounts are the shipped ones and `accounts` more
// ("load-0001" ... with password "pw", each one player in zone 4), on a
// fresh state folder of its own, both in a temporary folder removed when it
// stops. Its resident memory and processor time are read from /proc.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orv::devload {

struct LoadAccount {
  std::string name;
  std::string password;
  int64_t playerId = 0;
};

class LocalServer {
 public:
  // `program` the orvane-devserver to run, `fixtures` the folder copied,
  // `extraArgs` added to its command line.
  LocalServer(const std::string& program, const std::string& fixtures, int accounts,
              std::vector<std::string> extraArgs = {});
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Started and its ready file read; else why not.
  bool up() const { return up_; }
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }
  const std::vector<LoadAccount>& accounts() const { return accounts_; }
  std::string userCentre() const { return value("ORVANE_USER_CENTER"); }
  std::string caFile() const { return value("ORVANE_CA_FILE"); }
  uint16_t gamePort() const;
  uint16_t userCentrePort() const;
  // The server's output so far.
  std::string log() const;

  // Peak and present resident memory in MiB, processor time in seconds.
  double peakMiB() const { return statusMiB("VmHWM:"); }
  double residentMiB() const { return statusMiB("VmRSS:"); }
  double cpuSecs() const;
  // Stops it (SIGTERM, then waits); its exit code, or -1.
  int stop();

 private:
  std::string value(const std::string& key) const;
  double statusMiB(const char* field) const;

  std::string dir_;
  pid_t pid_ = 0;
  bool up_ = false;
  std::string error_;
  std::vector<LoadAccount> accounts_;
  std::map<std::string, std::string> ready_;
};

}  // namespace orv::devload
