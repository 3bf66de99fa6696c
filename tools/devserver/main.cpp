// orvane-devserver: a local game world on 127.0.0.1 — the user centre
// (HTTPS, with a certificate authority made at start) and the game server
// (any number of sessions, the players' state in SQLite, handlers by message
// name), answered from a fixture folder. When every port listens it writes a
// ready file (mode 0600):
//   ORVANE_USER_CENTER=https://127.0.0.1:<port>
//   ORVANE_CA_FILE=<the CA certificate of this run>
//   ORVANE_GAME_PORT=<port>
//   ORVANE_CONTROL_PORT=<port>
//   ORVANE_CONTROL_TOKEN=<the control path's token>
// It runs until SIGINT or SIGTERM. `orvane-devserver ctl --ready FILE ...`
// drives a running server through its control path.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "DevServer.h"
#include "app/common/UserCenterScramble.h"
#include "app/config/BuildConfig.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "platform/SecureRandom.h"
#include "support/ScriptedHttpServer.h"
#include "support/TlsTestIdentity.h"
#include "world/BLogStore.h"
#include "world/Control.h"
#include "world/FixtureCheck.h"
#include "world/FixtureTexts.h"
#include "world/ReadyFile.h"
#include "world/Say.h"
#include "world/StateStore.h"
#include "world/World.h"
#include "world/handlers/BoardsRows.h"
#include "world/handlers/Handlers.h"

namespace {

using namespace orv;

// Paths on which serve() registers a handler for the user centre; the matched path goes to
// UserCenter::answer() as its first argument. An entry here that answer() does not know is
// answered with ErrCode 53, so a new user-centre path has to be added in both places.
const char* kPaths[] = {"/getallzone", "/login",   "/getplayerlst", "/selzone", "/quickreg",
                        "/reguser",    "/bindemail", "/chgpw",      "/findpw",
                        // the channel plug-ins' authentication
                        "/authSurno", "/authDrevane", "/QAuth", "/authA", "/quissetAuth"};

// The defaults and ranges are written out by hand, apart from the state folder, which a
// string-literal macro splices in. A changed bound in parse() or a changed default has to be
// carried over here as well.
constexpr const char* kUsage =
    "usage: orvane-devserver --fixtures DIR --ready FILE [options]\n"
    "       orvane-devserver ctl --ready FILE push ACCOUNT NAME JSON | clock +1d | kick ACCOUNT | state ACCOUNT | mail "
    "ACCOUNT\n"
    "options:\n"
    "  --state DIR          the players' state (default: " ORVANE_DEVSERVER_DEFAULT_STATE
    ")\n"
    "  --fresh              start the state again from the fixtures\n"
    "  --port N             the user centre's port (default: any free one)\n"
    "  --game-port N        the shared game port (default: any free one)\n"
    "  --max-sessions N     players in the game at once (default 1000)\n"
    "  --max-pending N      connections that have not entered, at once (default 1000)\n"
    "  --session-threads N  threads the sessions read, decode and answer their reads on, 0 to 64 (default 4;\n"
    "                       0: everything on the world's thread)\n"
    "  --entry-timeout SECS a connection that has not entered this long is closed (default 10)\n"
    "  --seed N             the world's random draws repeat from this seed\n"
    "  --clock STEP         moves the server clock before anything runs, as ctl clock does (midnight-43200s: noon)\n"
    "  --hold-clock SECS    the server clock stands at that epoch second and moves only by clock steps\n"
    "  --idle-timeout SECS  a session that sends nothing this long is closed (default 30)\n"
    "  --queue-cap BYTES    what may wait for a session that does not read (default 4194304)\n"
    "  --announce 1.230     the zone list announces that update of the fixtures\n"
    "  --listen 127.0.0.1   the only address it listens on\n"
    "  --mail-push-secs N   the fixture's mail comes this long after each entry (default 30)\n"
    "  --board-rows N       rows of each leaderboard, 0 to 10000 (default 60)\n"
    "  --unload-secs N      a player without a session leaves memory after this long (default 60)\n"
    "  --moderator-tools    answer the player card's mute and word-list requests (tools builds)\n"
    "  --lang cn|en         the language of the world's own texts: zone, activity and player names (default cn)\n";

// Returns the exit code for a bad command line, so that parse() can leave with `return usage()`.
// The --help branch prints the same text to stdout instead and does not come through here.
int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Reads a decimal number that must fill the whole string: "12x" stops at the x and gives nothing,
// and an empty string is caught by its own test because strtoll would report 0 for it. A number
// too large for long long comes back from strtoll as the largest one, which lies above every `hi`
// passed in this file, so the range test refuses it too.
std::optional<long long> wholeArg(const std::string& s, long long lo, long long hi) {
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < lo || v > hi) return std::nullopt;
  return v;
}

// Many sessions need many descriptors: the soft limit goes up to the hard one.
void raiseDescriptorLimit() {
  // Best effort: when either call fails the server goes on with the limit it has. Raising the soft
  // limit as far as the hard one needs no privilege.
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
  }
}

// What the command line sets, with the values that hold when an option is absent. A port of 0 asks
// for any free one; the ports really opened are known after listening and go into the ready file.
struct Options {
  std::string fixtures, ready, listen = "127.0.0.1", announce, state = ORVANE_DEVSERVER_DEFAULT_STATE;
  std::string language = "cn";
  uint16_t ucPort = 0, gamePort = 0;
  bool fresh = false;
  std::optional<uint64_t> seed;  // the world's random sequence; a fresh one each start without it
  std::optional<int64_t> heldClock;  // the epoch second the clock stands at
  // The lambda exists to change one default, the session threads, to the 4 that the usage text
  // promises; the other fields keep what WorldConfig gives them.
  devserver::world::WorldConfig world = [] {
    devserver::world::WorldConfig c;
    c.sessionThreads = 4;
    return c;
  }();
};

// 0: go on; otherwise the exit code.
int parse(int argc, char** argv, Options& o) {
  // Options are read from left to right and a repeated one overwrites the earlier value. Nothing
  // is opened or loaded here, so a wrong command line ends the run before any state is touched.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      // Negative so that main() can tell a request for help, which exits with 0, from a wrong
      // command line, which exits with 2.
      return -1;
    }
    if (a == "--fresh") {
      o.fresh = true;
      continue;
    }
    if (a == "--moderator-tools") {
      o.world.moderatorTools = true;
      continue;
    }
    // The options without a value have been dealt with above, so `--fresh` may stand last on the
    // line; a new option of that sort belongs above this test. From here on each option takes the
    // next argument, and the ++i below steps over it so that it is not read as an option itself.
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    if (a == "--fixtures") o.fixtures = v;
    else if (a == "--ready") o.ready = v;
    else if (a == "--listen") o.listen = v;
    else if (a == "--announce") o.announce = v;
    else if (a == "--state") o.state = v;
    else if (a == "--lang") {
      // Checked at once, because checkFixtures(), loadFixtures() and the world's configuration all
      // take this language later.
      if (!devserver::knownWorldLanguage(v)) {
        std::fprintf(stderr, "orvane-devserver: --lang takes cn or en, not %s\n", v.c_str());
        return 2;
      }
      o.language = v;
    } else if (a == "--port" || a == "--game-port") {
      // 0 is allowed and means any free port. One branch serves both options, and the conditional
      // below picks which field takes the number.
      auto p = wholeArg(v, 0, 65535);
      if (!p) return usage();
      (a == "--port" ? o.ucPort : o.gamePort) = static_cast<uint16_t>(*p);
    } else if (a == "--max-sessions") {
      auto n = wholeArg(v, 1, 100000);
      if (!n) return usage();
      o.world.maxSessions = static_cast<std::size_t>(*n);
    } else if (a == "--session-threads") {
      // 0 is a real setting here, not an error: everything then runs on the world's thread.
      auto n = wholeArg(v, 0, 64);
      if (!n) return usage();
      o.world.sessionThreads = static_cast<std::size_t>(*n);
    } else if (a == "--max-pending") {
      auto n = wholeArg(v, 1, 100000);
      if (!n) return usage();
      o.world.maxPendingConnections = static_cast<std::size_t>(*n);
    } else if (a == "--entry-timeout") {
      auto n = wholeArg(v, 1, 3600);
      if (!n) return usage();
      o.world.entryTimeoutSecs = static_cast<double>(*n);
    } else if (a == "--seed") {
      auto n = wholeArg(v, 0, INT32_MAX);
      if (!n) return usage();
      o.seed = static_cast<uint64_t>(*n);
    } else if (a == "--idle-timeout") {
      auto n = wholeArg(v, 1, 86400);
      if (!n) return usage();
      o.world.idleTimeoutSecs = static_cast<double>(*n);
    } else if (a == "--unload-secs") {
      auto n = wholeArg(v, 0, 86400);
      if (!n) return usage();
      o.world.unloadAfterSecs = static_cast<double>(*n);
    } else if (a == "--mail-push-secs") {
      auto n = wholeArg(v, 0, 86400);
      if (!n) return usage();
      o.world.mailPushSecs = static_cast<double>(*n);
    } else if (a == "--board-rows") {
      // The upper bound is the constant from the boards' own header, and the message prints that
      // same constant, so the two stay in step when it changes.
      auto n = wholeArg(v, 0, static_cast<long long>(devserver::world::kMaxBoardRows));
      if (!n) {
        std::fprintf(stderr, "orvane-devserver: --board-rows takes a whole number from 0 to %zu, not %s\n",
                     devserver::world::kMaxBoardRows, v.c_str());
        return 2;
      }
      o.world.boardRows = static_cast<std::size_t>(*n);
    } else if (a == "--clock") {
      // The step is parsed here, where a bad one can still be reported as a usage error, and it is
      // handed to the world in its parsed form.
      auto step = devserver::world::parseClockStep(v);
      if (!step) {
        std::fprintf(stderr, "orvane-devserver: --clock takes a clock step (+90s, 2h, midnight-90s, reset), not %s\n",
                     v.c_str());
        return 2;
      }
      o.world.clockAtStart = *step;
    } else if (a == "--hold-clock") {
      auto n = wholeArg(v, 0, 253402300799LL);  // to the end of the year 9999
      if (!n) return usage();
      o.heldClock = *n;
    } else if (a == "--queue-cap") {
      // From 65536 bytes to 1073741824 (1 GiB); the documented default of 4194304 lies between
      // them.
      auto n = wholeArg(v, 64 * 1024, 1LL << 30);
      if (!n) return usage();
      o.world.limits.maxQueueBytes = static_cast<std::size_t>(*n);
    } else {
      return usage();
    }
  }
  // These two have no default. An empty value, as in `--ready ""`, counts as missing too.
  if (o.fixtures.empty() || o.ready.empty()) return usage();
  return 0;
}

// The user centre's player list follows the players as they play: each
// entry notes the moment in its zone's line (the zone last played is the
// next login's default), and a change of a player's name or level goes
// there once it is written.
void tellCentreOfPlays(devserver::world::World& game, const std::shared_ptr<devserver::UserCenter>& center) {
  // Passes a player's present account, nickname and level to the centre. A player the directory
  // does not find is skipped. The lambda holds the world by reference and the centre by shared
  // pointer, and it is copied into both callbacks below, so the world must outlive them.
  auto tell = [&game, center](int64_t playerId, std::optional<int64_t> when) {
    if (const devserver::world::PlayerSummary* s = game.directory().find(playerId))
      center->played(s->account, playerId, s->nickname, s->lvl, when);
  };
  // An entry carries the moment, read from the world's clock rather than the machine's, so a held
  // or moved clock shows in the player list too.
  game.onEnter([&game, tell](int64_t playerId, bool) { tell(playerId, game.clock().nowSecs()); });
  game.onChanged([&game, tell](devserver::world::PlayerRecord& p) {
    // Changes to other parts of the record are let through without telling the centre, since its
    // list shows the name and level alone.
    if (!p.dirty().count("PlayerIf")) return;
    // The id is copied out because the callback below runs later, once the write is done, and must
    // not hold on to the record reference. It passes no moment, so a new name or level does not
    // count as an entry and leaves the zone's MTime alone.
    const int64_t id = p.id();
    game.whenWritten([tell, id] { tell(id, std::nullopt); });
  });
}

// Builds the server from the bottom up and then blocks in io.run() until a signal. Returns 2 for a
// refused listen address, 1 when a step of the setup fails and 0 after a normal stop. The order of
// the locals matters: the store, the io context and the clocks are declared before the world that
// refers to them, and locals are destroyed in reverse, so they outlive it.
int serve(const Options& o) {
  using namespace orv::devserver;
  std::string error;
  if (o.listen != "127.0.0.1") {
    std::fprintf(stderr, "orvane-devserver: it listens on 127.0.0.1 only, not on %s\n", o.listen.c_str());
    return 2;
  }
  // The checked reading comes first: the loader below trusts what it passed.
  auto checked = checkFixtures(o.fixtures, error, o.language);
  if (!checked) {
    std::fprintf(stderr, "orvane-devserver: fixtures in %s: %s\n", o.fixtures.c_str(), error.c_str());
    return 1;
  }
  auto loaded = loadFixtures(o.fixtures, error, o.language);
  if (!loaded) {
    std::fprintf(stderr, "orvane-devserver: fixtures in %s: %s\n", o.fixtures.c_str(), error.c_str());
    return 1;
  }
  // The stored battle logs, checked as the other fixtures are.
  auto blogs = std::make_shared<BLogStore>();
  // The folder is optional: loadFolder() returns true when there is no "blogs" directory. One bad
  // file in an existing folder ends the start.
  if (!blogs->loadFolder(o.fixtures + "/blogs", error)) {
    std::fprintf(stderr, "orvane-devserver: fixtures in %s: %s\n", o.fixtures.c_str(), error.c_str());
    return 1;
  }
  // Changes the zone list inside `loaded`, so it has to come before that is moved into the user
  // centre.
  if (!o.announce.empty() && !announceUpdate(*loaded, o.fixtures, o.announce, error)) {
    std::fprintf(stderr, "orvane-devserver: update %s: %s\n", o.announce.c_str(), error.c_str());
    return 1;
  }
  // Opened after all the fixtures have passed. With --fresh this starts the state again, and a
  // broken fixture folder has ended the run before that can happen.
  auto store = world::StateStore::open(o.state, o.fresh, error);
  if (!store) {
    std::fprintf(stderr, "orvane-devserver: %s\n", error.c_str());
    return 1;
  }
  say("state in " + store->path() + (o.fresh ? " (started again from the fixtures)" : ""));
  raiseDescriptorLimit();

  asio::io_context io;
  SystemClock machine;
  std::optional<world::HeldClock> held;
  // With --hold-clock the held clock stands in for the machine's; both live in this function for
  // as long as the world uses `wall`.
  if (o.heldClock) held.emplace(*o.heldClock);
  // The cast gives both branches the type Clock, so that `wall` refers to one of the two objects
  // above.
  const Clock& wall = held ? static_cast<const Clock&>(*held) : machine;
  world::WorldConfig config = o.world;
  config.zoneHours = app::config().QzServTimeZone;
  // Without --seed the number comes from random_device, so that two runs draw differently; a given
  // seed, 0 included, is used as it stands.
  config.seed = o.seed ? *o.seed : std::random_device{}();
  config.language = o.language;
  // Taken now because `loaded` is moved into the user centre below and can no longer be read after
  // that.
  const std::vector<uint16_t> zonePorts = ownZonePorts(*loaded);
  // The accounts registered or changed here live in the state with the players.
  AccountBook book;
  book.stored = store->accounts(error);
  // An empty list is a good answer from a new state, so the failure is read from `error` and not
  // from the list.
  if (!error.empty()) {
    std::fprintf(stderr, "orvane-devserver: %s\n", error.c_str());
    return 1;
  }
  // A plain pointer that owns nothing: the store belongs to this function and is declared before
  // the centre and the routes that end up holding the callback.
  world::StateStore* accounts = store.get();
  book.save = [accounts](int64_t id, const std::string& name, const nlohmann::json& record, std::string& why) {
    return accounts->saveAccount(id, name, record, why);
  };
  // The game port is not known yet, so the centre starts with 0 and gets the real one from
  // setGamePort() below, before the HTTP server exists.
  auto center = std::make_shared<UserCenter>(std::move(*loaded), 0, std::move(book));
  world::WorldServices services;
  // The world's question whether an enter-game request may come in. The centre holds the sessions,
  // so it decides, and its answer is carried over field by field into the world's own type.
  services.admit = [center](const nlohmann::json& request) {
    UserCenter::Entry e = center->admit(request);
    return world::Admission{e.errCode, e.account, e.playerId, e.zoneId};
  };
  // Shared because the two callbacks below both keep it after `services` has been moved into the
  // world. From here on the checked fixtures are read through `seeds`; `checked` has been moved
  // from.
  auto seeds = std::make_shared<CheckedFixtures>(std::move(*checked));
  services.seedRecord = [seeds](const std::string& account) { return seeds->recordFor(account); };
  // An account's own record names its player itself; the others take the
  // name the account's list gives the zone.
  services.seedNickname = [center, seeds](const std::string& account, int64_t playerId) {
    return seeds->perAccount.count(account) ? std::string() : center->nicknameOf(account, playerId);
  };
  // Each optional fixture is entered when the folder has it and otherwise gets no key at all, so a
  // reader of this map finds the key missing rather than a null under it.
  if (seeds->mail) services.fixtures["mail"] = *seeds->mail;
  if (seeds->chat) services.fixtures["chat"] = *seeds->chat;
  if (seeds->friends) services.fixtures["friends"] = *seeds->friends;
  if (seeds->live) services.fixtures["live"] = *seeds->live;
  if (seeds->achieve) services.fixtures["achieve"] = *seeds->achieve;
  if (seeds->boxes) services.fixtures["boxes"] = *seeds->boxes;
  if (seeds->cdkeys) services.fixtures["cdkeys"] = *seeds->cdkeys;
  if (seeds->battleEnd) services.fixtures["battleEnd"] = *seeds->battleEnd;
  if (seeds->pvpstart) services.fixtures["pvpstart"] = *seeds->pvpstart;
  if (seeds->arena) services.fixtures["arena"] = *seeds->arena;
  if (seeds->ladder) services.fixtures["ladder"] = *seeds->ladder;
  if (seeds->series) services.fixtures["series"] = *seeds->series;
  if (seeds->tower) services.fixtures["tower"] = *seeds->tower;
  if (seeds->towerDefenders) services.fixtures["towerDefenders"] = *seeds->towerDefenders;
  if (seeds->activities) services.fixtures["activities"] = *seeds->activities;
  if (seeds->altarDraws) services.fixtures["altarDraws"] = *seeds->altarDraws;
  if (seeds->recharge) services.fixtures["recharge"] = *seeds->recharge;
  if (seeds->cityPushes) services.fixtures["citypushes"] = *seeds->cityPushes;
  // The services are moved in here, so every callback and fixture has to be set above this line.
  world::World game(io, wall, *store, std::move(services), config);
  // Handlers and centre callbacks are attached before the first port is opened, so no connection
  // can arrive at a world without them.
  world::addAllHandlers(game);
  tellCentreOfPlays(game, center);

  // The game ports: the shared one, and every loopback port a zone names.
  auto shared = game.listen(o.gamePort, error);
  // The port really opened comes back in `shared`; with --game-port 0 it is the one the system
  // chose, which is why the code below uses it and not o.gamePort.
  if (!shared) {
    std::fprintf(stderr, "orvane-devserver: %s\n", error.c_str());
    return 1;
  }
  // A zone may name the shared port itself: with --game-port 9001 and a zone on 9001 the port is
  // already open, and a second listen on it would fail the start.
  for (uint16_t p : zonePorts)
    if (p != *shared && !game.listen(p, error)) {
      std::fprintf(stderr, "orvane-devserver: %s\n", error.c_str());
      return 1;
    }
  // Done before the HTTP server is made, whose threads could otherwise hand out a zone list naming
  // port 0.
  center->setGamePort(*shared);

  // Made anew for each run and passed on through the ready file. A failed draw becomes an empty
  // string, and the start ends there, so the control path never opens with an empty token.
  const std::string token = platform::secureRandomHex(24).value_or("");
  if (token.empty()) {
    std::fputs("orvane-devserver: no token for the control path could be made\n", stderr);
    return 1;
  }
  world::ControlServer control(io, game, token);
  auto controlPort = control.listen(error);
  if (!controlPort) {
    std::fprintf(stderr, "orvane-devserver: %s\n", error.c_str());
    return 1;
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
  test::ScriptedHttpServer http(&tls, o.ucPort, limits);
  // An opened server reports its real port even when 0 was asked for, so 0 here means that opening
  // failed.
  if (http.port() == 0) {
    std::fputs("orvane-devserver: the user-centre port could not be opened\n", stderr);
    return 1;
  }
  for (const char* path : kPaths) {
    // Each handler captures its own copy of the path and a share of the centre, since it runs on a
    // worker thread long after this loop.
    const std::string p = path;
    http.route(p, test::HttpRoute().computedBy([center, p](const test::ReceivedRequest& req) {
      // The request stays null when the form has no "req" field. With these arguments parse() does
      // not throw on bad text but returns a discarded value, which is turned into null below;
      // answer() gives ErrCode 53 for either. The reply goes out through myencode, as the request
      // came in through mydecode.
      nlohmann::json request;
      for (auto& [name, value] : test::parseFormBody(req.body))
        if (name == "req") request = nlohmann::json::parse(app::mydecode(value), nullptr, false);
      if (request.is_discarded()) request = nullptr;
      return test::HttpRoute().withBody(app::myencode(center->answer(p, request).dump()));
    }));
  }
  // The resource updates of the fixture folder, as files.
  for (auto& [path, body] : updateRoutes(o.fixtures)) http.route(path, test::HttpRoute().withBody(body));
  // The battle logs: the stored ones, and each upload served back by its name.
  for (auto& [path, body] : blogs->all()) http.route(path, test::HttpRoute().withBody(body));
  // The upload handler adds routes to the server that runs it, so it takes a pointer; the server
  // owns the handler and therefore outlives it.
  test::ScriptedHttpServer* server = &http;
  http.route("/postblog", test::HttpRoute().computedBy([blogs, server](const test::ReceivedRequest& req) {
    std::map<std::string, std::string> form;
    // When a field comes twice the later value is kept.
    for (auto& [name, value] : test::parseFormBody(req.body)) form[name] = value;
    std::string why;
    auto path = blogs->keep(form, why);
    // keep() has stored nothing when it gives no path. The reason goes to the log, while the
    // client gets status 400 and a fixed record, in plain JSON unlike the centre's replies.
    if (!path) {
      say("/postblog refused: " + why);
      return test::HttpRoute().withStatus(400).withBody(R"({"ErrCode":53})");
    }
    // The log's own path is registered before the answer goes out, so a client may fetch it as
    // soon as it has read ErrCode 0. The body is read back from the store.
    server->route(*path, test::HttpRoute().withBody(blogs->find(*path).value_or("")));
    say("/postblog kept " + *path);
    return test::HttpRoute().withBody(R"({"ErrCode":0})");
  }));

  // Asio delivers the signal as an ordinary handler inside io.run(), so the stops below run as
  // normal code and not within a signal handler.
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const asio::error_code& ec, int) {
    // An error here means the wait was cancelled, not that a signal came.
    if (ec) return;
    // The loop is stopped last: io.stop() makes run() return without running the handlers still
    // queued.
    game.stop();
    control.stop();
    io.stop();
  });

  // The ports written are the ones really opened. The file appears after every listen has
  // succeeded, so a script may wait for it and then connect at once; a game connection made before
  // io.run() waits in the system's queue.
  const std::string readyText = "ORVANE_USER_CENTER=" + http.url("") + "\nORVANE_CA_FILE=" + tls.caFile() +
                                "\nORVANE_GAME_PORT=" + std::to_string(*shared) +
                                "\nORVANE_CONTROL_PORT=" + std::to_string(*controlPort) +
                                "\nORVANE_CONTROL_TOKEN=" + token + "\n";
  if (!writeReadyFile(o.ready, readyText, error)) {
    std::fprintf(stderr, "orvane-devserver: the ready file %s cannot be written: %s\n", o.ready.c_str(), error.c_str());
    return 1;
  }
  say("user centre " + http.url("") + ", game port " + std::to_string(*shared) + ", control port " +
      std::to_string(*controlPort));
  // The world's work runs on this thread from here until the signal handler stops the loop, while
  // HTTP requests are answered on the server's own threads.
  io.run();
  say("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Without this, writing to a connection whose peer has gone would end the whole process; now the
  // write fails with an error.
  std::signal(SIGPIPE, SIG_IGN);
  // The world speaks through its own lines: the information lines of the
  // client libraries it reads tables with (a table's content version) stay
  // out of its log, their errors do not.
  orv::setLogSink([](orv::LogLevel level, std::string_view line) {
    // The line is a string_view and need not end in a zero byte, so its length is passed along
    // with it.
    if (level == orv::LogLevel::Error)
      std::fprintf(stderr, "[ERROR] %.*s\n", static_cast<int>(line.size()), line.data());
  });
  try {
    // "ctl" counts as the client mode only as the first argument; everything after it goes to the
    // client, and no server is started.
    if (argc > 1 && std::string(argv[1]) == "ctl")
      return devserver::world::runControlClient(std::vector<std::string>(argv + 2, argv + argc));
    Options o;
    // parse() gives -1 after --help, which becomes exit code 0; a 2 from a wrong command line is
    // passed on unchanged.
    if (int rc = parse(argc, argv, o); rc != 0) return rc < 0 ? 0 : rc;
    return serve(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvane-devserver: %s\n", e.what());
    return 1;
  }
}
