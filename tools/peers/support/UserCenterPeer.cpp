#include "support/UserCenterPeer.h"

#include <nlohmann/json.hpp>

#include "app/common/UserCenterScramble.h"

namespace orv::test {

UserCenterPeer::UserCenterPeer() : server_(&tls_) {}

std::string UserCenterPeer::domain() const { return server_.url(""); }

app::BuildConfig UserCenterPeer::config(app::BuildConfig base) const {
  base.USER_CENTER_DOMAIN = domain();
  base.HTTP_CA_FILE = caFile();
  return base;
}

void UserCenterPeer::answer(const std::string& path, const nlohmann::json& reply) {
  server_.route(path, HttpRoute().withBody(app::myencode(reply.dump())));
}

void UserCenterPeer::answerRaw(const std::string& path, std::string body) {
  server_.route(path, HttpRoute().withBody(std::move(body)));
}

std::vector<nlohmann::json> UserCenterPeer::requests(const std::string& path) const {
  std::vector<nlohmann::json> out;
  for (const auto& r : server_.requests()) {
    if (r.path != path) continue;
    nlohmann::json decoded;
    for (auto& [name, value] : parseFormBody(r.body)) {
      if (name != "req") continue;
      auto j = nlohmann::json::parse(app::mydecode(value), nullptr, false);
      if (!j.is_discarded()) decoded = std::move(j);
    }
    out.push_back(std::move(decoded));
  }
  return out;
}

}  // namespace orv::test
