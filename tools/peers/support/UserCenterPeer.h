#pragma once
// A user centre on 127.0.0.1 over HTTPS (a throw-away CA and certificate):
// the envelope layer over ScriptedHttpServer. Scripted answers are JSON
// texts passed through myencode; received requests are read back by
// decoding their form field "req". Point the client at it with config().
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/config/BuildConfig.h"
#include "support/ScriptedHttpServer.h"
#include "support/TlsTestIdentity.h"

namespace orv::test {

class UserCenterPeer {
 public:
  UserCenterPeer();

  // "https://127.0.0.1:<port>".
  std::string domain() const;
  const std::string& caFile() const { return tls_.caFile(); }
  // `base` with USER_CENTER_DOMAIN and HTTP_CA_FILE pointed here.
  app::BuildConfig config(app::BuildConfig base = {}) const;

  // `path` answers 200 with myencode of the reply's JSON text.
  void answer(const std::string& path, const nlohmann::json& reply);
  // `path` answers 200 with a body as given (not scrambled).
  void answerRaw(const std::string& path, std::string body);
  // Any other scripted route (a status, silence, a cut body...).
  void route(const std::string& path, HttpRoute r) { server_.route(path, std::move(r)); }

  // The requests received on `path`, their "req" decoded; a request whose
  // field is missing or does not decode gives null in its place.
  std::vector<nlohmann::json> requests(const std::string& path) const;
  size_t requestCount() const { return server_.requestCount(); }

 private:
  TlsTestIdentity tls_;
  ScriptedHttpServer server_;
};

}  // namespace orv::test
