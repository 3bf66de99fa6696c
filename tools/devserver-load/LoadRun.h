#pragma once
// Game sessions under load, from the client's side: every session enters as
// its own player and then keeps a number of requests in flight, drawn in
// turn from a mix, each answer timed from its request. Sessions are spread
// over a few threads of the load client's own, each with its sockets on one
// Asio context; the framing is the peers' own codec, not the server's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LocalServer.h"

namespace orv::devload {

struct MixEntry {
  std::string kind;     // "mail", "board", ...
  std::string request;  // the message name
  std::string body;     // JSON text; "{PLAYER}" stands for another session's player id
  int weight = 1;
};

// "mail,board,chat,lookup" or "mail:2,heartbeat:1" (kind[:weight], the kinds
// of mixKinds()); nothing, with the reason, for an unknown kind or weight.
std::optional<std::vector<MixEntry>> parseMix(const std::string& text, std::string& error);
// The kinds a mix may name, with their requests.
std::string mixKinds();

struct LoadConfig {
  uint16_t gamePort = 0;
  // One session each: the account's login and its player.
  struct Session {
    int64_t userId = 0;
    std::string sid;
    int64_t playerId = 0;
  };
  std::vector<Session> sessions;
  std::vector<MixEntry> mix;
  int inFlight = 1;        // requests a session keeps waiting at once
  int threads = 4;         // of the load client
  double warmupSecs = 2;   // after every session entered, before measuring
  double seconds = 10;     // measured
  double enterLimitSecs = 60;
};

struct Latency {
  uint64_t count = 0;
  uint64_t errors = 0;  // answers with an ErrCode other than 0
  double p50Ms = 0, p90Ms = 0, p99Ms = 0, maxMs = 0;
};

struct LoadReport {
  std::size_t sessions = 0;
  std::size_t entered = 0;
  std::size_t closedByServer = 0;  // sessions the server closed during the run
  double measuredSecs = 0;
  double requestsPerSec = 0;
  Latency all;
  std::vector<std::pair<std::string, Latency>> byKind;  // in the mix's order
  std::string error;  // set when the run could not be made
};

LoadReport runLoad(const LoadConfig& config);

// Sockets by the thousand need descriptors: the soft limit goes up to the hard one.
void raiseDescriptorLimit();

// The logins of a local server's accounts, as sessions of a load run; an
// account whose login failed is left out (the report's `sessions` tells).
std::vector<LoadConfig::Session> logInSessions(const LocalServer& server, std::size_t count);

}  // namespace orv::devload
