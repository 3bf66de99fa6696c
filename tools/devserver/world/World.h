#pragma once
// The local game world: every game port's sessions, the players' records
// (kept in memory, written to the state store), the handlers by message
// name, the pushes and the clock. The world's thread runs every change of
// the world on one Asio context; the sessions' sockets live on session
// threads of their own (WorldConfig::sessionThreads; none: on the world's
// context too), which read, frame and decode the requests, answer the
// heartbeat and answer the requests that only read (onRead) from the
// snapshots the world publishes with each commit, so a read never waits
// behind the world's thread. The user centre answers on its own threads and
// is reached through the admission callback.
//
// A session answers the heartbeat at once, enters the game with the
// enter-game request (the record of a new player is seeded from the
// fixtures), and then has its requests handled by name. Each session keeps
// the serial of the last request handled for its player and that request's
// answer: a re-entry that continues the session gives an answer that never
// reached the client once more, and a repeat of an answered serial is never
// handled again.
// A standard header comes before Asio in every file: Asio chooses its
// allocator by the standard library's settings, and every file must see the
// same choice.
#include <cstddef>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/Clock.h"
#include "base/LifeToken.h"
#include "world/Connection.h"
#include "world/Directory.h"
#include "world/Exchange.h"
#include "world/GameTimers.h"
#include "world/MessageTable.h"
#include "world/PlayerRecord.h"
#include "world/PublishedPlayer.h"
#include "world/ServerClock.h"
#include "world/SharedRecord.h"
#include "world/ShownPlayers.h"
#include "world/StateStore.h"

namespace orv::devserver::world {

// Error codes of the shared table that the world itself answers with.
inline constexpr int kErrWorldFull = 4;          // reach_max_player_num: the session cap is reached
inline constexpr int kErrPlayerNotInGame = 5;    // player_not_exist: the client enters again
inline constexpr int kErrSaveFailed = 20;        // save_data_error
inline constexpr int kErrOther = 37;             // other_err: a handler failed
inline constexpr int kErrUnknownRequest = 38;    // protocol_invalid
inline constexpr int kErrInvalidParam = 53;      // invalid_param
inline constexpr int32_t kExitMessageId = 77;    // sent as a bare number, no reply

// Whether a connection that has not entered is past its deadline: `since`
// seconds after its accept, with input from it waiting unread or not.
bool lateForEntry(double since, double timeoutSecs, bool inputWaiting);

struct WorldConfig {
  ConnectionLimits limits;
  // Players in the game at once, across every game port; an entry past it
  // is refused (a player entering again takes his own place).
  std::size_t maxSessions = 1000;
  // Connections that have not entered yet, at once: a cap of their own, so
  // that they never keep a player out. A new one past it pushes out the
  // oldest of them.
  std::size_t maxPendingConnections = 1000;
  // A connection that has not entered this long after its accept is closed;
  // the client enters as soon as it is connected. One whose entry waits
  // unread (a burst of entries keeps the world busy) is given up to three
  // times as long (`lateForEntry`).
  double entryTimeoutSecs = 10;
  // A session from which nothing (not even a heartbeat) came for this long
  // is closed; the client beats every 10 s. The silence counts from its last
  // frame or the world's last answer to it, and not while the world owes it
  // an answer: a busy world is late, not the client.
  double idleTimeoutSecs = 30;
  // The server's time zone, hours east of UTC.
  int zoneHours = -4;
  uint64_t seed = 1;
  // The language of the world's own texts ("cn" or "en"): the fixtures are
  // read in it, and the texts the world writes itself (a broadcast's rival,
  // a seeded helper's name) are chosen the same way (worldText).
  std::string language = "cn";
  // Seconds after a player's entry at which the mail fixture's pushed mail comes.
  double mailPushSecs = 30;
  // Answers the moderator requests of a tools build's player card.
  bool moderatorTools = false;
  // Rows of each leaderboard (0 to kMaxBoardRows).
  std::size_t boardRows = 60;
  // A player with no session for this long is written back (it always is)
  // and leaves memory; the next request that needs him reads him again.
  double unloadAfterSecs = 60;
  // A step of the server clock taken at the start, before any entry (a
  // test that must not see the day turn pins the world to its noon).
  std::optional<ClockStep> clockAtStart;
  // Threads the sessions' sockets live on, beside the world's own; 0: the
  // sessions live on the world's context, and everything runs on its thread.
  std::size_t sessionThreads = 0;
};

struct Admission {
  int errCode = 0;  // 0: admitted
  std::string account;
  int64_t playerId = 0;
  int64_t zoneId = 0;  // the zone the player plays in; 0 when not known
};

struct WorldServices {
  // Checks an enter-game request against the user centre's sessions.
  std::function<Admission(const nlohmann::json& request)> admit;
  // The enter-game record a new player of the account starts from.
  std::function<nlohmann::json(const std::string& account)> seedRecord;
  // The nickname the account names for that player (its zone's line of the
  // account list); empty when it names none.
  std::function<std::string(const std::string& account, int64_t playerId)> seedNickname;
  // Further checked fixture files that handler families read, by name
  // ("mail" for mail.json).
  std::map<std::string, nlohmann::json> fixtures;
};

using Handler = std::function<void(Exchange&)>;
class ReadExchange;
// A request that only reads, answered on the session's thread from the
// published snapshots; false hands it to the world's thread, whose handler
// of the same name answers it (the state it needs is not published).
using ReadHandler = std::function<bool(ReadExchange&)>;
// Runs on a record whose server day is behind the clock's, before anything
// else reads it; `days` is how many days passed.
using DayChange = std::function<void(PlayerRecord& record, int64_t days)>;
// Runs after a player's entry was answered; `continuing` for a re-entry.
using EnterHook = std::function<void(int64_t playerId, bool continuing)>;
// Runs on a record before each request is handled and before an entry is
// answered, after the day change: brings what the server counts on its clock
// (stamina, a caravan's arrival) up to now. `entering` for an entry. It
// changes the record only; what it changes is written with the request.
using CatchUp = std::function<void(PlayerRecord& record, bool entering)>;
// The server second from which a catch-up has something to do for the
// record (none: nothing waits): until then the session threads may answer
// the player's reads from his published record.
using CatchUpDue = std::function<std::optional<int64_t>(const PlayerRecord& record, int64_t now)>;
// Runs on an entering player's record before the entry is answered, inside
// the entry's change (what the record shows of the world at entry);
// `continuing` for a reconnection of the same client run.
using EnteringHook = std::function<void(PlayerRecord& record, bool continuing)>;
// A command of the control path that a handler family adds: true when done,
// with the answer's text.
using ControlCommand = std::function<bool(const std::vector<std::string>& args, std::string& text)>;
// Runs on a new player's record just made from the fixtures, before it is
// first written (fixture times relative to the seeding made absolute).
using SeedHook = std::function<void(PlayerRecord& record)>;

// What the world's thread and the session threads share of one player in
// memory, each behind the player's own lock: his session's continuity and
// his record as his last commit published it.
struct PlayerCell {
  struct Answer {
    uint32_t serial = 0;
    std::vector<Exchange::Out> frames;
    uint64_t sentOn = 0;       // the connection it was queued on
    uint64_t sentUpTo = 0;     // that connection's frame count once queued
    bool delivered = false;    // set when that connection closed
  };
  // The player's session as the client sees it, across reconnections.
  struct Continuity {
    uint32_t lastSerial = 0;
    bool ended = false;
    std::optional<Answer> last;
  };
  std::mutex mutex;
  Continuity continuity;
  std::shared_ptr<const PublishedPlayer> published;
};

class World final : private Connection::Owner {
 public:
  World(asio::io_context& io, const Clock& wall, StateStore& store, WorldServices services, WorldConfig config);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const MessageTable& messages() const { return table_; }
  ServerClock& clock() { return clock_; }
  // What the world does a while from now, on its clock (GameTimers).
  GameTimers& timers() { return timers_; }
  void after(double secs, std::function<void()> then) { timers_.after(secs, std::move(then)); }
  // Runs `then` on the world's thread once every open session has written
  // out all it was sent (at most `boundSecs` later): the control path's
  // answer to a clock move leaves after what the move pushed.
  void whenSent(std::function<void()> then, double boundSecs = 2.0);
  // Runs `then` with the frames the open connection from the peer port
  // `port` (a client on this machine) was sent in all, once the world has
  // handled the first `framesIn` frames it had from it, answered them and
  // written everything out (at most `boundSecs` later; nothing when no such
  // connection is open). A run on a virtual clock waits on it so that what
  // its frames asked (its entry too) comes back in the same frame on any
  // machine.
  void whenHandled(uint16_t port, uint64_t framesIn, std::function<void(std::optional<uint64_t>)> then,
                   double boundSecs = 2.0);
  std::mt19937_64& random() { return random_; }
  StateStore& store() { return store_; }

  // The handler of a request by its name; throws std::invalid_argument for a
  // name the message table lacks (a fault of the server's own code).
  void on(std::string_view requestName, Handler handler);
  // The answer of a request that reads only, before its handler; added
  // before the world listens.
  void onRead(std::string_view requestName, ReadHandler handler);
  void onDayChange(DayChange change) { dayChanges_.push_back(std::move(change)); }
  void onEnter(EnterHook hook) { enterHooks_.push_back(std::move(hook)); }
  // A catch-up without `due` has something to do at every request: every
  // read of the player then goes to the world's thread.
  void onCatchUp(CatchUp catchUp, CatchUpDue due = nullptr) {
    catchUps_.push_back(std::move(catchUp));
    catchUpDues_.push_back(std::move(due));
  }
  void onEntering(EnteringHook hook) { enteringHooks_.push_back(std::move(hook)); }
  // Runs when a player's last session in the game closed.
  void onLeave(std::function<void(int64_t playerId)> hook) { leaveHooks_.push_back(std::move(hook)); }
  void onCommand(std::string name, ControlCommand command) { commands_[std::move(name)] = std::move(command); }
  // Runs after the control path moved the clock, before it answers: what
  // falls due on the world's clock (a timed broadcast) is done at the moved
  // time, so a world whose clock is held by a player's follows that
  // player's time and not the machine's pace.
  void onClockMoved(std::function<void()> hook) { clockHooks_.push_back(std::move(hook)); }
  void onSeed(SeedHook hook) { seedHooks_.push_back(std::move(hook)); }
  const ControlCommand* command(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
  }
  // A fixture file of a handler family; null when the folder has none.
  const nlohmann::json* fixture(const std::string& name) const {
    auto it = services_.fixtures.find(name);
    return it == services_.fixtures.end() ? nullptr : &it->second;
  }
  // State one handler family shares with another's handlers (the free
  // duels' desk with the battle start): made on first use by `name` and kept
  // for the world's life. A name stands for one type.
  template <class T>
  std::shared_ptr<T> shared(const std::string& name) {
    std::lock_guard lock(sharedMutex_);
    std::shared_ptr<void>& slot = shared_[name];
    if (!slot) slot = std::make_shared<T>(*this);
    return std::static_pointer_cast<T>(slot);
  }
  // The scripted players every reply and push showed (any thread).
  ShownPlayers& shown() { return shown_; }
  const WorldConfig& config() const { return config_; }
  asio::io_context& io() { return io_; }
  // ---- the world's players and shared records ----
  // A player the world has (in memory, else read from the store), his day
  // caught up; null when the world has none (or the store fails, with a
  // log line). Inside a change (every request is one) the record joins it:
  // what the change does to him is written with the rest, or undone.
  PlayerRecord* player(int64_t playerId);
  // A record the world shares (a ladder, the world boss), empty on first
  // use; inside a change it joins it as a player does.
  SharedRecord& common(const std::string& name);
  // Runs `body` as one change of the world: every record it reached through
  // player() and common() is written in one transaction with the
  // directory's summaries of those players, or every one is put back as it
  // was (false, with the reason; also when `body` throws). A change inside
  // another joins it and is written with it.
  bool change(const std::function<void()>& body, std::string& error);
  bool inChange() const { return unit_.depth > 0; }
  // Every player's summary (names, heads, levels, power).
  const Directory& directory() const { return directory_; }
  // The player as his last commit left him, for the session threads; null
  // when the world holds him not in memory (any thread).
  std::shared_ptr<const PublishedPlayer> published(int64_t playerId) const;
  // `wanted` when no other player holds it, else `wanted` with "#" and the
  // lowest number from 2 that makes it free ("#" lets its holder rename
  // himself for free); an empty name stays empty.
  std::string freeNickname(const std::string& wanted, int64_t playerId) const;
  // Changes a player of the world outside a request (a timed push): the
  // change is written, or undone with the reason. False when the world has
  // no such player. Inside a change it joins it.
  bool changePlayer(int64_t playerId, const std::function<void(PlayerRecord&)>& change, std::string& error);
  // Work that waits until the change under way is written (a push of what
  // it did); dropped when the change is undone. Outside a change it runs at once.
  void whenWritten(std::function<void()> then);
  // Runs on a record after a change touched it and before it is written
  // (achievements the change has won): it may change more of the world.
  using ChangedHook = std::function<void(PlayerRecord& record)>;
  void onChanged(ChangedHook hook) { changedHooks_.push_back(std::move(hook)); }
  // How many players' records are in memory.
  std::size_t residentPlayers() const { return players_.size(); }
  // Whether the player has a session in the game; the player of an
  // account's session in the game (nothing without one).
  bool inGame(int64_t playerId) const;
  // Every player with a session in the game, each once.
  std::vector<int64_t> playersInGame() const;
  std::optional<int64_t> playerInGame(const std::string& account) const;

  // Opens a game port on 127.0.0.1 (0: any free one); its port, or nothing
  // with the reason.
  std::optional<uint16_t> listen(uint16_t port, std::string& error);

  // ---- the control path ----
  // Sends a message to every session of the account in the game; how many.
  std::size_t push(const std::string& account, int32_t msgId, const nlohmann::json& body);
  // Closes every session of the account (its players may re-enter).
  std::size_t kick(const std::string& account);
  // {"<player id>": {sections..., "server": notes}} of the account's players.
  nlohmann::json stateOf(const std::string& account);
  // Moves the clock (or sets it back to the machine's) and keeps the offset
  // in the store; false with the reason.
  bool moveClock(const ClockStep& step, std::string& error);

  // Closes every session and port.
  void stop();

  struct Stats {
    std::atomic<uint64_t> requests{0};
    std::atomic<uint64_t> refusedEntries{0};  // past the session cap
    std::atomic<uint64_t> pushedOut{0};       // connections that had not entered, past their cap
    std::atomic<uint64_t> faultyClosed{0};
  };
  const Stats& stats() const { return stats_; }
  // Connections open (entered or not), and those not entered yet.
  std::size_t sessionCount() const { return connections_.size(); }
  std::size_t pendingCount() const { return pending_.size(); }

  // Sends to one player's open session(s) (pushes of handlers).
  std::size_t sendToPlayer(int64_t playerId, int32_t msgId, std::string_view body);

 private:
  using Answer = PlayerCell::Answer;
  using Continuity = PlayerCell::Continuity;
  // The player's cell, made on first use (the world's thread).
  std::shared_ptr<PlayerCell> cellOf(int64_t playerId);

  void onFrame(Connection& c, WireFrame& frame) override;
  void onClosed(Connection& c, const std::string& why) override;
  void closed(Connection& c, const std::string& why);
  // The session no longer counts as its player's.
  void forgetSession(const Connection& c);
  bool onWorldThread() const { return io_.get_executor().running_in_this_thread(); }
  // Runs `task` on the world's thread: at once when there, else after the
  // session's frames before it, holding the session's next frames until done.
  void toWorld(Connection& c, std::function<void()> task);
  // A request with a read handler, on the session's thread; false when the
  // handler left it to the world's thread.
  bool handleRead(Connection& c, const WireFrame& frame, const nlohmann::json& body, const ReadHandler& h);
  asio::io_context& homeForNext();
  void publish(const PlayerRecord& p);
  void stopSessionThreads();
  void accept(asio::ip::tcp::socket socket, asio::io_context& home);
  void startAccept(std::size_t listener);
  void idleTick();
  // Closes a connection that never entered; such closings are summed up in
  // the log rather than a line each.
  void dropPending(const std::shared_ptr<Connection>& c, const char* why);
  void logDroppedPending(bool force);
  // Whether an entry of `playerId` on `c` finds a place under the session cap.
  bool placeFor(const Connection& c, int64_t playerId) const;

  void enter(Connection& c, const WireFrame& frame, const nlohmann::json& body);
  void handle(Connection& c, const WireFrame& frame, const nlohmann::json& body);
  // Under the player's cell's lock.
  void repeat(Connection& c, const WireFrame& frame, Continuity& k);
  bool delivered(const Answer& a) const;
  void sendAnswer(Connection& c, Answer& a);
  // Sends a handled request's answer and keeps it as the player's last.
  void answer(Connection& c, Answer a);
  void fault(Connection& c, const std::string& why);
  // The player's record, from memory, the store or the fixtures; null with
  // the reason when the store fails.
  PlayerRecord* playerFor(int64_t playerId, const std::string& account, std::string& error, int64_t zoneId = 0);
  // The record reports the zone its player plays in.
  void keepZone(PlayerRecord& p, int64_t zoneId);
  bool catchUpDay(PlayerRecord& p);
  void enlist(PlayerRecord& p);
  bool commitUnit(std::string& error);
  void rollbackUnit();
  void loadDirectory();
  void unloadIdle();
  void giveBackMemory(double now);

  asio::io_context& io_;
  StateStore& store_;
  WorldServices services_;
  WorldConfig config_;
  const MessageTable& table_;
  // Runs `then` once `done` holds, looked at every `every`, or at the
  // latest `boundSecs` later (told whether it held).
  struct BoundedWait;
  void waitBounded(std::function<bool()> done, std::function<void(bool done)> then, double boundSecs,
                   std::chrono::microseconds every);
  void lookAgain(const std::shared_ptr<BoundedWait>& wait);
  bool everythingSent() const;
  // The newest open connection from a peer port on this machine.
  std::shared_ptr<Connection> newestFrom(uint16_t port) const;

  ServerClock clock_;
  GameTimers timers_;
  std::mt19937_64 random_;
  std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> acceptors_;
  asio::steady_timer tick_;
  // Before the connections: a session's socket goes before its context.
  struct SessionThread {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
  };
  std::vector<std::unique_ptr<SessionThread>> sessionThreads_;
  std::size_t nextHome_ = 0;
  std::unordered_map<uint64_t, std::shared_ptr<Connection>> connections_;
  // The sessions in the game of each player (one, but for the moment an
  // entry on a new connection closes the older).
  std::unordered_map<int64_t, std::vector<std::shared_ptr<Connection>>> byPlayer_;
  // The connections that have not entered, oldest (lowest id) first.
  std::set<uint64_t> pending_;
  std::unordered_map<int64_t, PlayerRecord> players_;
  // The steady second each record in memory was last used.
  std::unordered_map<int64_t, double> lastUsed_;
  std::map<std::string, SharedRecord> common_;
  Directory directory_;
  // The change under way: the records it reached.
  struct Unit {
    int depth = 0;
    std::vector<PlayerRecord*> players;
    std::vector<SharedRecord*> shared;
    std::vector<std::function<void()>> after;
  };
  Unit unit_;
  std::vector<ChangedHook> changedHooks_;
  double lastUnloadSweep_ = 0;
  bool released_ = false;  // memory was let go since the last trim
  double lastTrim_ = -1e9;
  // The world's thread adds and drops cells; the session threads find
  // another player's under the shared lock.
  mutable std::shared_mutex cellsMutex_;
  std::unordered_map<int64_t, std::shared_ptr<PlayerCell>> cells_;
  std::unordered_map<int32_t, Handler> handlers_;
  std::unordered_map<int32_t, ReadHandler> readHandlers_;
  ShownPlayers shown_;
  std::vector<DayChange> dayChanges_;
  std::vector<EnterHook> enterHooks_;
  std::vector<CatchUp> catchUps_;
  std::vector<CatchUpDue> catchUpDues_;
  std::vector<EnteringHook> enteringHooks_;
  std::vector<std::function<void(int64_t)>> leaveHooks_;
  std::vector<std::function<void()>> clockHooks_;
  std::map<std::string, ControlCommand> commands_;
  std::vector<SeedHook> seedHooks_;
  std::mutex sharedMutex_;
  std::map<std::string, std::shared_ptr<void>> shared_;
  uint64_t nextConnection_ = 1;
  int32_t heartbeatReq_, heartbeatAck_, enterReq_, enterAck_, kickout_;
  Stats stats_;
  std::map<std::string, uint64_t> droppedSinceLog_;  // why -> how many
  double lastDropLog_ = -1e9;
  bool stopped_ = false;
  LifeToken alive_;
};

}  // namespace orv::devserver::world
