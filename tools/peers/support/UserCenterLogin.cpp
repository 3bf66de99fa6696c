#include "support/UserCenterLogin.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/common/UserCenterScramble.h"
#include "platform/HttpClient.h"

namespace orv::test {

std::map<std::string, LoggedIn> logInAccounts(const std::string& userCenter, const std::string& caFile,
                                              const std::vector<std::pair<std::string, std::string>>& accounts,
                                              std::size_t parallel, double limitSecs) {
  platform::HttpSettings settings;
  settings.caFile = caFile;
  settings.caFileForLoopbackOnly = true;
  platform::HttpClient http(settings);
  std::map<std::string, LoggedIn> out;
  std::size_t next = 0, inFlight = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSecs);
  while ((next < accounts.size() || inFlight > 0) && std::chrono::steady_clock::now() < limit) {
    while (next < accounts.size() && inFlight < parallel) {
      const auto& [name, password] = accounts[next++];
      const nlohmann::json req = {{"UserName", name}, {"Password", password}, {"DeviceID", "test"}, {"OSType", 1}};
      ++inFlight;
      http.postForm(userCenter + "/login", {{"req", app::myencode(req.dump())}},
                    [&out, &inFlight, name = name](const platform::HttpResult& r) {
                      --inFlight;
                      if (!r.completed() || r.status != 200) return;
                      auto reply = nlohmann::json::parse(app::mydecode(r.body), nullptr, false);
                      if (!reply.is_object() || reply.value("ErrCode", -1) != 0) return;
                      if (!reply.contains("UserID") || !reply["UserID"].is_number_integer() ||
                          !reply.contains("SID") || !reply["SID"].is_string())
                        return;
                      out[name] = LoggedIn{reply["UserID"].get<int64_t>(), reply["SID"].get<std::string>()};
                    });
    }
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return out;
}

nlohmann::json askUserCenter(const std::string& userCenter, const std::string& caFile, const std::string& path,
                             const nlohmann::json& request, double limitSecs) {
  platform::HttpSettings settings;
  settings.caFile = caFile;
  settings.caFileForLoopbackOnly = true;
  platform::HttpClient http(settings);
  nlohmann::json out;
  bool done = false;
  http.postForm(userCenter + path, {{"req", app::myencode(request.dump())}}, [&](const platform::HttpResult& r) {
    done = true;
    if (!r.completed() || r.status != 200) return;
    auto reply = nlohmann::json::parse(app::mydecode(r.body), nullptr, false);
    if (!reply.is_discarded()) out = std::move(reply);
  });
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSecs);
  while (!done && std::chrono::steady_clock::now() < limit) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return out;
}

std::string enterGameBody(const LoggedIn& login, int64_t playerId) {
  return nlohmann::json{{"PlayerID", playerId}, {"SID", login.sid}, {"UserID", login.userId}, {"ChannelID", "0"}}
      .dump();
}

}  // namespace orv::test
