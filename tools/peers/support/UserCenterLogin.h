#pragma once
// Logs accounts in at a loopback user centre over HTTPS (its run-time CA
// trusted for loopback only), as the client's login does, and hands back
// what an enter-game request needs. For tests and benchmarks that drive the
// game port with raw sessions.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {

struct LoggedIn {
  int64_t userId = 0;
  std::string sid;
};

// Account name -> its login; an account whose login failed is absent. At
// most `parallel` logins are in flight at once.
std::map<std::string, LoggedIn> logInAccounts(const std::string& userCenter, const std::string& caFile,
                                              const std::vector<std::pair<std::string, std::string>>& accounts,
                                              std::size_t parallel = 16, double limitSecs = 60);

// One request to a path of the user centre ("/quickreg", "/selzone"), its
// decoded reply; null when none came within `limitSecs`.
nlohmann::json askUserCenter(const std::string& userCenter, const std::string& caFile, const std::string& path,
                             const nlohmann::json& request, double limitSecs = 20);

// The enter-game request body of a login and player.
std::string enterGameBody(const LoggedIn& login, int64_t playerId);

}  // namespace orv::test
