// orvane-devserver: the user centre (HTTPS, with a certificate authority made
// at start) and the game server of the login road on 127.0.0.1, answered
// from a fixture folder. When all ports listen it writes a ready file:
//   ORVANE_USER_CENTER=https://127.0.0.1:<port>
//   ORVANE_CA_FILE=<the CA certificate of this run>
//   ORVANE_GAME_PORT=<port>
// It runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DevServer.h"
#include "app/common/UserCenterScramble.h"
#include "platform/FileSystem.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TlsTestIdentity.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

const char* kPaths[] = {"/getallzone", "/login",   "/getplayerlst", "/selzone", "/quickreg",
                        "/reguser",    "/bindemail", "/chgpw",      "/findpw",
                        // the channel plug-ins' authentication
                        "/authSurno", "/authDrevane", "/QAuth", "/authA", "/quissetAuth"};

int usage() {
  std::fputs(
      "usage: orvane-devserver --fixtures DIR --ready FILE [--listen 127.0.0.1] [--port N] [--game-port N] [--announce 1.230]\n",
      stderr);
  return 2;
}

std::optional<uint16_t> portArg(const std::string& s) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < 0 || v > 65535) return std::nullopt;
  return static_cast<uint16_t>(v);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orv;
  std::string fixtures, ready, listen = "127.0.0.1", announce;
  uint16_t ucPort = 0, gamePort = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    std::string v = argv[++i];
    if (a == "--fixtures") fixtures = v;
    else if (a == "--ready") ready = v;
    else if (a == "--listen") listen = v;
    else if (a == "--announce") announce = v;
    else if (a == "--port" || a == "--game-port") {
      auto p = portArg(v);
      if (!p) return usage();
      (a == "--port" ? ucPort : gamePort) = *p;
    } else {
      return usage();
    }
  }
  if (fixtures.empty() || ready.empty()) return usage();
  if (listen != "127.0.0.1") {
    std::fprintf(stderr, "orvane-devserver: it listens on 127.0.0.1 only, not on %s\n", listen.c_str());
    return 2;
  }
  std::string error;
  auto loaded = devserver::loadFixtures(fixtures, error);
  if (!loaded) {
    std::fprintf(stderr, "orvane-devserver: fixtures in %s: %s\n", fixtures.c_str(), error.c_str());
    return 1;
  }
  if (!announce.empty() && !devserver::announceUpdate(*loaded, fixtures, announce, error)) {
    std::fprintf(stderr, "orvane-devserver: update %s: %s\n", announce.c_str(), error.c_str());
    return 1;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  try {
    // The game ports: the shared one, and every loopback port a zone names.
    std::vector<std::unique_ptr<test::ScriptedTcpPeer>> games;
    games.push_back(std::make_unique<test::ScriptedTcpPeer>(gamePort));
    const uint16_t sharedPort = games.front()->port();
    for (uint16_t p : devserver::ownZonePorts(*loaded))
      if (p != sharedPort) games.push_back(std::make_unique<test::ScriptedTcpPeer>(p));

    auto center = std::make_shared<devserver::UserCenter>(std::move(*loaded), sharedPort);
    const int32_t enterReq = test::ScriptedTcpPeer::idOf("msgid_P_ENTERGS_REQ");
    const int32_t enterAck = test::ScriptedTcpPeer::idOf("msgid_P_ENTERGS_ACK");
    for (auto& g : games) {
      g->answer("msgid_P_HEARTBEAT_REQ", "msgid_P_HEARTBEAT_ACK", "{\"ErrCode\":0}");
      g->onFrame = [center, enterReq, enterAck](test::ScriptedTcpPeer& peer, const test::PeerFrame& frame) {
        if (frame.msgID != enterReq) return;
        auto request = nlohmann::json::parse(frame.body, nullptr, false);
        nlohmann::json reply = center->enterGame(request);
        std::printf("devserver: enter game -> ErrCode %d\n", reply.value("ErrCode", -1));
        std::fflush(stdout);
        peer.sendFrame(enterAck, frame.serial, reply.dump());
      };
    }

    test::TlsTestIdentity tls("IP:127.0.0.1");
    if (!tls.ok()) {
      std::fputs("orvane-devserver: the certificate authority could not be made\n", stderr);
      return 1;
    }
    // The centre answers every request from its own state; keeping the
    // requests too would only let a long run grow.
    test::HttpServerLimits limits;
    limits.keptRequests = 0;
    test::ScriptedHttpServer http(&tls, ucPort, limits);
    if (http.port() == 0) {
      std::fputs("orvane-devserver: the user-centre port could not be opened\n", stderr);
      return 1;
    }
    for (const char* path : kPaths) {
      const std::string p = path;
      http.route(p, test::HttpRoute().computedBy([center, p](const test::ReceivedRequest& req) {
        nlohmann::json request;
        for (auto& [name, value] : test::parseFormBody(req.body))
          if (name == "req") request = nlohmann::json::parse(app::mydecode(value), nullptr, false);
        if (request.is_discarded()) request = nullptr;
        return test::HttpRoute().withBody(app::myencode(center->answer(p, request).dump()));
      }));
    }

    // The resource updates of the fixture folder, as files.
    for (auto& [path, body] : devserver::updateRoutes(fixtures)) http.route(path, test::HttpRoute().withBody(body));

    const std::string readyText = "ORVANE_USER_CENTER=" + http.url("") + "\nORVANE_CA_FILE=" + tls.caFile() +
                                  "\nORVANE_GAME_PORT=" + std::to_string(sharedPort) + "\n";
    if (!fs::writeFileAtomic(ready, readyText)) {
      std::fprintf(stderr, "orvane-devserver: the ready file %s cannot be written\n", ready.c_str());
      return 1;
    }
    std::printf("devserver: user centre %s, game port %u\n", http.url("").c_str(), sharedPort);
    std::fflush(stdout);
    while (!g_stop) {
      for (auto& g : games) g->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvane-devserver: %s\n", e.what());
    return 1;
  }
  std::puts("devserver: stopped");
  return 0;
}
