/*
 * Runs the game world on one io_context: it accepts loopback connections, admits players,
 * dispatches their requests to registered handlers and keeps their records in a store. A frame
 * comes in through onFrame on its session's thread; read handlers may answer it there from a
 * published snapshot, and the rest goes through toWorld to the world's thread. There a unit
 * collects each player and shared record the work touches, and commitUnit writes them together,
 * then updates the directory, then publishes new snapshots. A PlayerCell, guarded by its own
 * mutex, carries the snapshot and the serial bookkeeping between threads. Handlers and hooks need
 * registering before sessions come in.
 */
#include "world/World.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/CJson.h"
#include "platform/JsonParser.h"
#include "world/ReadExchange.h"
#include "world/Say.h"

namespace orv::devserver::world {
namespace {

using asio::ip::tcp;
using nlohmann::json;

// The clock's offset, kept in milliseconds; a store from before kept whole seconds.
constexpr const char* kClockOffsetKey = "clock_offset_ms";
constexpr const char* kOldClockOffsetKey = "clock_offset_secs";
// Key in a record's meta for the day number up to which that player has been brought; catchUpDay
// advances it and publish derives the next due time from it.
constexpr const char* kDayNote = "Day";
// Distinct reasons summed up in one line of closed connections; the rest count as others.
constexpr std::size_t kDropReasons = 8;
// A record unused this long lets its parsed sections go (PlayerRecord::relax).
constexpr double kRelaxAfterSecs = 2;
// The freed memory is given back to the system at most this often.
constexpr double kTrimEverySecs = 5;

}  // namespace

// The order in the body matters: the stored offset is restored before a starting clock step is
// added to it, and the directory is filled before session threads exist and before the first tick
// is armed.
World::World(asio::io_context& io, const Clock& wall, StateStore& store, WorldServices services, WorldConfig config)
    : io_(io),
      store_(store),
      services_(std::move(services)),
      config_(config),
      table_(MessageTable::shipped()),
      clock_(wall, config.zoneHours),
      timers_(io, clock_),
      random_(config.seed),
      tick_(io) {
  heartbeatReq_ = table_.require("msgid_P_HEARTBEAT_REQ");
  heartbeatAck_ = table_.require("msgid_P_HEARTBEAT_ACK");
  enterReq_ = table_.require("msgid_P_ENTERGS_REQ");
  enterAck_ = table_.require("msgid_P_ENTERGS_ACK");
  kickout_ = table_.require("msgid_P_KICKOUT_NTF");
  const bool inMillis = store_.worldValue(kClockOffsetKey).has_value();
  if (auto offset = store_.worldValue(inMillis ? kClockOffsetKey : kOldClockOffsetKey)) {
    // The stored text counts only when all of it is a number: "1500" under the millisecond key
    // sets 1500 ms, "90" under the old key sets 90 s, while "12x" or an empty text leaves the
    // offset untouched.
    char* end = nullptr;
    const long long v = std::strtoll(offset->c_str(), &end, 10);
    if (end != offset->c_str() && *end == '\0') {
      if (inMillis) clock_.setOffsetMillis(v);
      else clock_.setOffsetSecs(v);
    }
  }
  if (config.clockAtStart) {
    std::string error;
    if (!moveClock(*config.clockAtStart, error)) say("the clock does not move at the start: " + error);
  }
  loadDirectory();
  // With a count of zero no thread is made and homeForNext places the sessions on the world's own
  // context.
  for (std::size_t i = 0; i < config.sessionThreads; ++i) {
    auto t = std::make_unique<SessionThread>();
    // The thread keeps a plain pointer to the heap object, which stays where it is when the
    // unique_ptr moves into the vector.
    SessionThread* raw = t.get();
    t->thread = std::thread([raw] { raw->io.run(); });
    sessionThreads_.push_back(std::move(t));
  }
  idleTick();
}

// Fills directory_ from the stored summaries first, because the nickname check for players without
// a summary asks that directory who holds a name.
void World::loadDirectory() {
  std::vector<PlayerSummary> all;
  std::vector<int64_t> missing;
  std::string error;
  if (!store_.loadDirectory(all, missing, error)) {
    say("the directory of players does not read (" + error + "); it is made again from the records");
    // A failed read may have left part of the list; it is dropped, and the loop below goes by the
    // ids in missing.
    all.clear();
  }
  for (PlayerSummary& s : all) directory_.put(std::move(s));
  // Players of a state from before the directory: each gets his summary,
  // and a nickname another player already holds is made free ("#2").
  std::size_t made = 0;
  for (int64_t id : missing) {
    std::optional<PlayerRecord> rec;
    if (!store_.load(id, rec, error) || !rec) {
      say("player " + std::to_string(id) + " has no summary and his record does not read: " + error);
      continue;
    }
    if (const json* info = rec->section("PlayerIf"); info && info->is_object()) {
      const std::string name = info->value("Nickname", std::string());
      const std::string free = freeNickname(name, id);
      if (free != name) {
        rec->edit("PlayerIf")["Nickname"] = free;
        say("player " + std::to_string(id) + " is renamed " + free + ": another player is named " + name);
      }
    }
    PlayerSummary summary = summarize(*rec, nullptr, true);
    // The record, renamed or not, and its summary go to the store in one change. The directory
    // takes the summary only after that write, so it never announces a name the store did not
    // accept.
    StateStore::Change change;
    change.players.push_back(&*rec);
    change.summaries.push_back(&summary);
    if (!store_.write(change, error)) {
      say("player " + std::to_string(id) + ": his summary is not kept: " + error);
      continue;
    }
    directory_.put(std::move(summary));
    ++made;
  }
  if (made > 0) say("the directory holds " + std::to_string(made) + " player(s) more, made from their records");
}

// Tries the wanted name, then adds "#2", "#3" and so on until nobody else holds it. If player 7
// holds "Ann" and player 12 holds "Ann#2", player 9 gets "Ann#3". A name the player holds himself
// counts as free, and an empty name comes back empty without a search.
std::string World::freeNickname(const std::string& wanted, int64_t playerId) const {
  if (wanted.empty()) return wanted;
  auto holder = directory_.named(wanted);
  if (!holder || *holder == playerId) return wanted;
  for (int n = 2;; ++n) {
    std::string candidate = wanted + "#" + std::to_string(n);
    auto h = directory_.named(candidate);
    if (!h || *h == playerId) return candidate;
  }
}

World::~World() { stop(); }

// Registering the same request again replaces the earlier handler. These handlers run on the
// world's thread inside a unit, so what they edit is written or rolled back as a whole.
void World::on(std::string_view requestName, Handler handler) {
  handlers_[table_.require(requestName)] = std::move(handler);
}

// Read handlers run on the connection's own thread, before any handler given to on(). One that
// returns false passes the request on to the world. The map is looked up without a lock, so it
// must not change while sessions are served.
void World::onRead(std::string_view requestName, ReadHandler handler) {
  readHandlers_[table_.require(requestName)] = std::move(handler);
}

// Hands out the session threads in turn: with three threads the homes go 0, 1, 2, 0.
asio::io_context& World::homeForNext() {
  if (sessionThreads_.empty()) return io_;
  SessionThread& t = *sessionThreads_[nextHome_++ % sessionThreads_.size()];
  return t.io;
}

// Looks under the shared lock first, since the cell mostly exists already. Another thread may
// create it between the two locks, so the second look under the exclusive lock tests again before
// making one. The returned pointer keeps a cell usable after unloadIdle has erased it from the
// map.
std::shared_ptr<PlayerCell> World::cellOf(int64_t playerId) {
  {
    std::shared_lock lock(cellsMutex_);
    if (auto it = cells_.find(playerId); it != cells_.end()) return it->second;
  }
  std::unique_lock lock(cellsMutex_);
  std::shared_ptr<PlayerCell>& cell = cells_[playerId];
  if (!cell) cell = std::make_shared<PlayerCell>();
  return cell;
}

// Takes the map's lock and the cell's lock one after the other, never both at once, so a reader
// waiting on one player's cell does not hold up lookups of others.
std::shared_ptr<const PublishedPlayer> World::published(int64_t playerId) const {
  std::shared_ptr<PlayerCell> cell;
  {
    std::shared_lock lock(cellsMutex_);
    auto it = cells_.find(playerId);
    if (it == cells_.end()) return nullptr;
    cell = it->second;
  }
  std::lock_guard lock(cell->mutex);
  return cell->published;
}

// Replaces the snapshot the session threads read and gives it the time from which it may no longer
// answer. Once dueAt() has come, handleRead declines and the request goes to the world, which
// catches the player up and publishes again.
void World::publish(const PlayerRecord& p) {
  const int64_t now = clock_.nowSecs();
  // The next day change, then whatever a catch-up waits for.
  const auto day = p.meta().find(kDayNote);
  // A record noted at day 100 is due at the midnight that begins day 101. Without a usable note it
  // is due at once, so its reads go to the world.
  int64_t due = day != p.meta().end() && day->is_number_integer() ? clock_.midnightOf(day->get<int64_t>() + 1) : now;
  for (const CatchUpDue& d : catchUpDues_) {
    // An empty entry stands for a catch-up that cannot say when it is next needed, so the snapshot
    // counts as due now.
    if (!d) {
      due = std::min(due, now);
      continue;
    }
    if (auto at = d(p, now)) due = std::min(due, *at);
  }
  // The snapshot is built before the lock is taken, which then covers just the swap of a pointer.
  // A reader still holding the former snapshot keeps it alive through its own shared_ptr.
  auto fresh = std::make_shared<const PublishedPlayer>(p.snapshot(), due);
  std::shared_ptr<PlayerCell> cell = cellOf(p.id());
  std::lock_guard lock(cell->mutex);
  cell->published = std::move(fresh);
}

// Each step runs only while ec is clear, so the error names the first step that failed. The
// acceptor joins acceptors_ only when it listens.
std::optional<uint16_t> World::listen(uint16_t port, std::string& error) {
  auto a = std::make_unique<tcp::acceptor>(io_);
  asio::error_code ec;
  a->open(tcp::v4(), ec);
  if (!ec) a->set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) a->bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
  if (!ec) a->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "the game port " + std::to_string(port) + " cannot be opened: " + ec.message();
    return std::nullopt;
  }
  // Port 0 lets the system choose a port, so the caller is told the one really bound.
  const uint16_t bound = a->local_endpoint(ec).port();
  acceptors_.push_back(std::move(a));
  startAccept(acceptors_.size() - 1);
  return bound;
}

// Keeps one accept outstanding per listener: each completion starts the next. The listener is
// passed as an index, which stays valid when acceptors_ grows.
void World::startAccept(std::size_t listener) {
  // The socket is made on the context its session will live on.
  asio::io_context& home = homeForNext();
  auto socket = std::make_shared<tcp::socket>(home);
  acceptors_[listener]->async_accept(*socket, [this, alive = alive_.watch(), listener, &home, socket](
                                                  const asio::error_code& ec) {
    // The alive mark is tested first, because stopped_ is a member and must not be read once the
    // world is gone.
    if (alive.expired() || stopped_) return;
    if (!ec) {
      accept(std::move(*socket), home);
      startAccept(listener);
      return;
    }
    if (ec == asio::error::operation_aborted) return;
    // Out of descriptors or memory: wait a little rather than spin.
    say("accepting a session failed (" + ec.message() + "); trying again in 100 ms");
    // The handler holds the timer's shared_ptr; without it the timer would be destroyed at the end
    // of this block and the wait cancelled.
    auto retry = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(100));
    retry->async_wait(guarded(alive_, [this, listener, retry](const asio::error_code&) {
      if (!stopped_) startAccept(listener);
    }));
  });
}

void World::accept(tcp::socket socket, asio::io_context& home) {
  // Connections that have not entered have a cap of their own: the oldest
  // of them makes room, so a flood of them never keeps a newcomer out.
  if (pending_.size() >= std::max<std::size_t>(config_.maxPendingConnections, 1)) {
    // The cap counts as 1 at least, so pending_ has an entry to take here even when it is
    // configured as 0. Ids only rise, so the lowest one is the oldest connection.
    auto oldest = connections_.find(*pending_.begin());
    if (oldest != connections_.end()) {
      ++stats_.pushedOut;
      std::shared_ptr<Connection> victim = oldest->second;
      victim->close("pushed out by newer connections that had not entered either");
      // Its closing may come later, on its session's thread: it has made room now.
      pending_.erase(victim->id());
    }
  }
  const uint64_t id = nextConnection_++;
  Connection::Owner& owner = *this;
  auto c = std::make_shared<Connection>(std::move(socket), home, id, owner, config_.limits, alive_.watch());
  c->acceptedAt = clock_.steadySecs();
  c->lastInput = c->acceptedAt;
  // True when the session lives on a session thread rather than on the world's context.
  c->readsElsewhere = &home != &io_;
  connections_.emplace(id, c);
  pending_.insert(id);
  // Started last: by now the connection is in both connections_ and pending_, so whatever its
  // first input or closing looks up there is found.
  c->start();
}

// With a timeout of 10 s a silent connection is late after 10 s, and one with input waiting after
// 30 s.
bool lateForEntry(double since, double timeoutSecs, bool inputWaiting) {
  // Input waiting is a client that entered on time and a world that has not
  // read it yet; the hard bound keeps a peer that trickles bytes from
  // holding its place for good.
  return since > (inputWaiting ? 3 * timeoutSecs : timeoutSecs);
}

// A timer that re-arms itself every 250 ms. It closes late and idle connections, lets the
// summed-up closings be logged, and once a second runs the sweep of unused records.
void World::idleTick() {
  tick_.expires_after(std::chrono::milliseconds(250));
  tick_.async_wait(guarded(alive_, [this](const asio::error_code& ec) {
    if (ec || stopped_) return;
    const double now = clock_.steadySecs();
    // The connections are gathered first and closed after the loop, because a closing can end in
    // closed(), which erases from the map being walked.
    std::vector<std::shared_ptr<Connection>> late, idle;
    for (auto& [id, c] : connections_) {
      if (!c->playerId && now - c->acceptedAt > config_.entryTimeoutSecs &&
          lateForEntry(now - c->acceptedAt, config_.entryTimeoutSecs, c->inputWaiting()))
        late.push_back(c);
      else if (!c->awaitingWorld() && now - c->quietSince() > config_.idleTimeoutSecs)
        idle.push_back(c);
    }
    for (auto& c : late)
      c->close("it did not enter within " + std::to_string(static_cast<int>(config_.entryTimeoutSecs)) + " s");
    for (auto& c : idle)
      c->close("nothing came for " + std::to_string(static_cast<int>(config_.idleTimeoutSecs)) + " s");
    logDroppedPending(false);
    if (now - lastUnloadSweep_ >= 1.0) {
      lastUnloadSweep_ = now;
      unloadIdle();
    }
    idleTick();
  }));
}

// Writes the counted closings as one line, for example "a (3); b (2)" with a total of 5, and
// starts the count anew. The forced call from stop() skips the one-second limit so that the last
// counts are not lost.
void World::logDroppedPending(bool force) {
  if (droppedSinceLog_.empty()) return;
  const double now = clock_.steadySecs();
  // One line a second at most, however many knock.
  if (!force && now - lastDropLog_ < 1.0) return;
  uint64_t total = 0;
  std::string why;
  for (const auto& [reason, n] : droppedSinceLog_) {
    total += n;
    why += (why.empty() ? "" : "; ") + reason + " (" + std::to_string(n) + ")";
  }
  say("closed " + std::to_string(total) + " connection(s) that had not entered: " + why + "; " +
      std::to_string(pending_.size()) + " such are open");
  droppedSinceLog_.clear();
  lastDropLog_ = now;
}

// Counts the sessions of other players against the cap. With a cap of 2 and one session each for
// players 7 and 8, player 8 may enter again (1 counted), while player 9 is refused (2 counted).
bool World::placeFor(const Connection& c, int64_t playerId) const {
  // An entry again on an entered connection keeps its place.
  if (c.playerId) return true;
  std::size_t entered = 0;
  for (const auto& [id, sessions] : byPlayer_)
    // The player's older connections are closed by this entry: their places are free.
    if (id != playerId) entered += sessions.size();
  return entered < config_.maxSessions;
}

// Does nothing while a unit is open, since the unit holds plain pointers to records that this
// sweep might erase.
void World::unloadIdle() {
  if (unit_.depth > 0) return;
  const double now = clock_.steadySecs();
  std::vector<int64_t> leaving;
  for (auto& [id, rec] : players_) {
    // A record without an entry in lastUsed_ is treated as long unused, both for packing and for
    // leaving.
    auto used = lastUsed_.find(id);
    // A record nobody used for a moment keeps its packed form only.
    if ((used == lastUsed_.end() || now - used->second >= kRelaxAfterSecs) && rec.relax()) released_ = true;
    if (used != lastUsed_.end() && now - used->second < config_.unloadAfterSecs) continue;
    // Unwritten edits or an open session keep a record in memory however long it has been idle.
    if (!rec.dirty().empty() || rec.metaDirty() || inGame(id)) continue;
    leaving.push_back(id);
  }
  // Erased in a second pass, because erasing inside the loop over players_ would invalidate its
  // iterator.
  for (int64_t id : leaving) {
    players_.erase(id);
    lastUsed_.erase(id);
    // Nor what the session threads read of him: a later entry starts a new
    // session, nothing of this one is kept.
    std::unique_lock lock(cellsMutex_);
    cells_.erase(id);
  }
  if (!leaving.empty()) {
    released_ = true;
    say(std::to_string(leaving.size()) + " player(s) left memory, " + std::to_string(players_.size()) + " stay");
  }
  giveBackMemory(now);
}

void World::giveBackMemory(double now) {
  // The trees a record lets go are freed in small pieces all over the heap,
  // which the allocator keeps from the system; a trim gives their pages
  // back. It walks the heap (some milliseconds for a thousand players), so
  // it runs only after something went, and seldom.
  if (!released_ || now - lastTrim_ < kTrimEverySecs) return;
  // The return above leaves released_ set, so memory freed too soon after the last trim is still
  // dealt with by a later sweep.
  released_ = false;
  lastTrim_ = now;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Runs once; the destructor may call it again without effect. stopped_ is set before anything is
// closed, so callbacks that still arrive do no work and the leave hooks stay silent. The session
// threads are joined after the closings are requested, so they can still carry them out.
void World::stop() {
  if (stopped_) return;
  stopped_ = true;
  asio::error_code ec;
  tick_.cancel();
  timers_.clear();
  for (auto& a : acceptors_) a->close(ec);
  // A copy of the list, because closings on this thread may erase from connections_.
  std::vector<std::shared_ptr<Connection>> all;
  for (auto& [id, c] : connections_) all.push_back(c);
  for (auto& c : all) c->close("the server stops");
  stopSessionThreads();
  logDroppedPending(true);
}

void World::stopSessionThreads() {
  // Each thread runs the closings posted to it, then ends; what a session
  // thread posts to the world after that finds it stopped.
  for (auto& t : sessionThreads_) t->work.reset();
  // Joined in a loop of its own, after every thread was told it has no more work, so they wind
  // down side by side. The joinable test skips a thread that was joined before.
  for (auto& t : sessionThreads_)
    if (t->thread.joinable()) t->thread.join();
}

void World::fault(Connection& c, const std::string& why) {
  ++stats_.faultyClosed;
  c.close(why);
}

// Gets a task onto the world's thread. When already there it runs at once, inside the caller;
// otherwise the connection is held, the task is posted, and release() follows it. The release also
// comes when the world has stopped and the task itself is skipped.
void World::toWorld(Connection& c, std::function<void()> task) {
  if (onWorldThread()) {
    task();
    c.lastAnswered = clock_.steadySecs();
    return;
  }
  c.hold();
  // Weakly: a task the world's context still holds once the world is gone
  // keeps no session (and no socket of a session thread's context) alive.
  asio::post(io_, guarded(alive_, [this, weak = std::weak_ptr<Connection>(c.shared_from_this()), task = std::move(task)] {
    // The tasks refer to the connection by plain reference; this shared_ptr keeps it alive until
    // the task has returned.
    auto self = weak.lock();
    if (!self) return;
    if (!stopped_) task();
    self->lastAnswered = clock_.steadySecs();
    self->release();
  }));
}

// Moves the closing to the world's thread when it comes from a session thread, because closed()
// changes connections_, pending_ and byPlayer_ without a lock.
void World::onClosed(Connection& c, const std::string& why) {
  if (onWorldThread()) {
    closed(c, why);
    return;
  }
  asio::post(io_, guarded(alive_, [this, weak = std::weak_ptr<Connection>(c.shared_from_this()), why] {
    if (auto self = weak.lock()) closed(*self, why);
  }));
}

// Takes a connection out of all of the world's tables. Leave hooks run only after that, and only
// if the player has no other session left.
void World::closed(Connection& c, const std::string& why) {
  if (c.playerId) {
    if (c.cell) {
      std::lock_guard lock(c.cell->mutex);
      Continuity& k = c.cell->continuity;
      // The connection is about to leave connections_, after which its count of written frames can
      // no longer be asked. Whether the last answer got out is therefore noted now, for
      // delivered() to use at the next entry.
      if (k.last && k.last->sentOn == c.id()) k.last->delivered = c.framesWritten() >= k.last->sentUpTo;
    }
    say(c.peer() + " of player " + std::to_string(*c.playerId) + " closed: " + why);
  } else {
    // Connections that never entered may come by the thousand: their
    // closings are summed up, a line a second.
    const bool known = droppedSinceLog_.count(why) || droppedSinceLog_.size() < kDropReasons;
    // Eight distinct reasons get their own count; a ninth new one is counted under "other
    // reasons", so the line stays bounded however the reasons vary.
    ++droppedSinceLog_[known ? why : std::string("other reasons")];
    logDroppedPending(false);
  }
  pending_.erase(c.id());
  // Kept before the session is forgotten, so the hooks below still know who left.
  const std::optional<int64_t> left = c.playerId;
  forgetSession(c);
  connections_.erase(c.id());
  if (left && !inGame(*left) && !stopped_)
    for (auto& hook : leaveHooks_) hook(*left);
}

// A player with no session left loses his entry altogether: inGame() and playersInGame() take the
// mere presence of the key as being in the game.
void World::forgetSession(const Connection& c) {
  if (!c.playerId) return;
  auto it = byPlayer_.find(*c.playerId);
  if (it == byPlayer_.end()) return;
  std::erase_if(it->second, [&c](const auto& s) { return s.get() == &c; });
  if (it->second.empty()) byPlayer_.erase(it);
}

// Runs on the connection's thread. Exit and heartbeat are settled here, and entry goes to the
// world. Other requests need an entered player; they try a read handler first and go to the world
// when none answers.
void World::onFrame(Connection& c, WireFrame& frame) {
  c.lastInput = clock_.steadySecs();
  if (frame.msgId == kExitMessageId) {
    if (c.cell) {
      std::lock_guard lock(c.cell->mutex);
      // A run that ended this way is not continued: the next entry starts with fresh serial
      // bookkeeping, even if its serial is higher.
      c.cell->continuity.ended = true;
    }
    c.close("the player left the game");
    return;
  }
  const JsonParseResult parsed = parseJsonText(frame.body, CJson::kMaxDepth);
  if (!parsed.value || !parsed.value->is_object()) {
    const char* what = parsed.fault == JsonParseFault::TooDeep ? "nests deeper than " : "is no JSON record";
    std::string line = table_.nameOf(frame.msgId) + " " + what;
    if (parsed.fault == JsonParseFault::TooDeep) line += std::to_string(CJson::kMaxDepth);
    fault(c, line);
    return;
  }
  const nlohmann::json& body = *parsed.value;
  if (frame.msgId == heartbeatReq_) {
    // Answered without the world's thread, so heartbeats are not delayed by a long change. They
    // take no part in the serial bookkeeping.
    c.send(heartbeatAck_, dumpBody({{"ErrCode", 0}, {"SvrTime", clock_.nowSecs()}}));
    return;
  }
  if (frame.msgId == enterReq_) {
    // The frame and its parsed body move into shared storage because the task may run after this
    // call has returned. std::function also needs a callable that can be copied.
    auto request = std::make_shared<std::pair<WireFrame, nlohmann::json>>(std::move(frame), body);
    toWorld(c, [this, &c, request] { enter(c, request->first, request->second); });
    return;
  }
  if (!c.playerId) {
    // The client answers this code by entering again.
    if (!c.warnedBeforeEntry) {
      say(c.peer() + ": " + table_.nameOf(frame.msgId) + " before entering the game; answered with ErrCode 5");
      c.warnedBeforeEntry = true;
    }
    // The answer to a request carries the request's id plus one: request 100 is answered with 101.
    c.send(frame.msgId + 1, dumpBody({{"ErrCode", kErrPlayerNotInGame}}));
    return;
  }
  // handleRead leaves the frame as it was, so a declined read can still be moved to the world
  // below.
  if (auto r = readHandlers_.find(frame.msgId); r != readHandlers_.end() && handleRead(c, frame, body, r->second)) {
    c.lastAnswered = clock_.steadySecs();
    return;
  }
  auto request = std::make_shared<std::pair<WireFrame, nlohmann::json>>(std::move(frame), body);
  toWorld(c, [this, &c, request] { handle(c, request->first, request->second); });
}

// Answers from the published snapshot and returns true when the frame is dealt with, be it
// answered, repeated, dropped or found faulty. False sends the same request on to handle(). The
// cell's mutex is held before and after the handler, not while it runs.
bool World::handleRead(Connection& c, const WireFrame& frame, const nlohmann::json& body, const ReadHandler& h) {
  const int64_t pid = *c.playerId;
  if (!c.cell) return false;
  PlayerCell& cell = *c.cell;
  std::shared_ptr<const PublishedPlayer> own;
  {
    std::lock_guard lock(cell.mutex);
    own = cell.published;
    // The world has something to bring up to date first.
    if (!own || clock_.nowSecs() >= own->dueAt()) return false;
    if (frame.serial <= cell.continuity.lastSerial) {
      repeat(c, frame, cell.continuity);
      return true;
    }
  }
  const std::string name = table_.nameOf(frame.msgId);
  ReadExchange ex(*this, std::move(own), frame.msgId, name, body);
  try {
    // A handler that declines leaves no trace: the serial has not been recorded yet, so handle()
    // will take the request as a new one.
    if (!h(ex)) return false;
  } catch (const std::exception& e) {
    say("player " + std::to_string(pid) + ": the read handler of " + name + " failed (" + e.what() +
        "); refused with ErrCode " + std::to_string(kErrOther));
    // Replies gathered before the failure are thrown away, so the client gets the refusal alone.
    ex.takeReplies();
    ex.refuse(kErrOther);
  }
  if (ex.isMalformed()) {
    fault(c, name + " " + ex.fault());
    return true;
  }
  Answer answer;
  answer.serial = frame.serial;
  answer.frames = ex.takeReplies();
  ++stats_.requests;
  c.highestSerial = std::max(c.highestSerial, frame.serial);
  // Recording the serial, queueing the answer and keeping it happen under one lock, so no other
  // thread sees a serial as handled without the answer that belongs to it.
  std::lock_guard lock(cell.mutex);
  Continuity& k = cell.continuity;
  k.lastSerial = std::max(k.lastSerial, frame.serial);
  sendAnswer(c, answer);
  k.last = std::move(answer);
  return true;
}

// Finds the record in memory, then in the store, and else makes one from the seed. Null means the
// store failed to load, with the reason in error. A seeded record exists only in memory until its
// unit commits, and rollbackUnit removes it again if that fails.
PlayerRecord* World::playerFor(int64_t playerId, const std::string& account, std::string& error, int64_t zoneId) {
  if (auto it = players_.find(playerId); it != players_.end()) {
    lastUsed_[playerId] = clock_.steadySecs();
    enlist(it->second);
    return &it->second;
  }
  std::optional<PlayerRecord> loaded;
  if (!store_.load(playerId, loaded, error)) return nullptr;
  const bool fresh = !loaded;
  if (fresh) {
    nlohmann::json seed = services_.seedRecord ? services_.seedRecord(account) : nlohmann::json::object();
    // One seed serves every zone: the player reports the zone he plays in.
    if (zoneId != 0 && seed.is_object()) seed["ZoneID"] = zoneId;
    // Noting today's day means a new player has no missed days to catch up.
    loaded = PlayerRecord::seed(playerId, account, seed, {{kDayNote, clock_.today()}});
    // Every player plays under a name of his own: the one his account names
    // for him, else the seed's, made free when another player holds it.
    if (json* info = loaded->section("PlayerIf") ? &loaded->edit("PlayerIf") : nullptr; info && info->is_object()) {
      std::string name = services_.seedNickname ? services_.seedNickname(account, playerId) : std::string();
      if (name.empty()) name = info->value("Nickname", std::string());
      (*info)["Nickname"] = freeNickname(name, playerId);
    }
    for (auto& hook : seedHooks_) hook(*loaded);
    say("player " + std::to_string(playerId) + " of account " + account + " starts from the fixtures");
  }
  PlayerRecord& p = players_.emplace(playerId, std::move(*loaded)).first->second;
  lastUsed_[playerId] = clock_.steadySecs();
  enlist(p);
  return &p;
}

// Unlike playerFor it never creates a player: an id that is not positive, unknown or unreadable
// gives null. It also brings the record up to the current day, which may edit it, so call it
// inside change() or a handler; outside a unit enlist() does nothing and no commit follows.
PlayerRecord* World::player(int64_t playerId) {
  if (playerId <= 0) return nullptr;
  auto it = players_.find(playerId);
  if (it == players_.end()) {
    std::optional<PlayerRecord> loaded;
    std::string error;
    if (!store_.load(playerId, loaded, error)) {
      say("player " + std::to_string(playerId) + ": " + error);
      return nullptr;
    }
    if (!loaded) return nullptr;
    it = players_.emplace(playerId, std::move(*loaded)).first;
  }
  lastUsed_[playerId] = clock_.steadySecs();
  enlist(it->second);
  catchUpDay(it->second);
  return &it->second;
}

// Loads a shared record on first use and keeps it in common_. One that is absent, unreadable or no
// JSON object starts as an empty object. Inside a unit it is enlisted once, so that commitUnit
// writes it if it was edited.
SharedRecord& World::common(const std::string& name) {
  auto it = common_.find(name);
  if (it == common_.end()) {
    std::optional<json> body;
    std::string error;
    if (!store_.loadShared(name, body, error))
      say("the shared record " + name + " does not read (" + error + "); it starts again empty");
    it = common_.emplace(name, SharedRecord(name, body && body->is_object() ? std::move(*body) : json::object())).first;
  }
  if (unit_.depth > 0 &&
      std::find(unit_.shared.begin(), unit_.shared.end(), &it->second) == unit_.shared.end())
    unit_.shared.push_back(&it->second);
  return it->second;
}

// Lists a record in the open unit once, however often it is asked for; commit, rollback and
// publishing all go by this list.
void World::enlist(PlayerRecord& p) {
  if (unit_.depth > 0 && std::find(unit_.players.begin(), unit_.players.end(), &p) == unit_.players.end())
    unit_.players.push_back(&p);
}

// Runs the body as one unit: all it touches is written together or rolled back. A call inside an
// open unit just joins it, so its true return does not yet mean written; the outer unit decides,
// and an exception passes through to it.
bool World::change(const std::function<void()>& body, std::string& error) {
  if (unit_.depth > 0) {
    body();
    return true;
  }
  unit_ = Unit{};
  unit_.depth = 1;
  try {
    body();
  } catch (const std::exception& e) {
    rollbackUnit();
    error = std::string("the change failed (") + e.what() + ")";
    return false;
  }
  return commitUnit(error);
}

// Compares before it edits, so an entry with the same zone does not mark the record as changed.
// Zone 0 means that none was given.
void World::keepZone(PlayerRecord& p, int64_t zoneId) {
  if (zoneId == 0) return;
  const nlohmann::json* zone = p.section("ZoneID");
  if (zone && zone->is_number_integer() && zone->get<int64_t>() == zoneId) return;
  // A record seeded before the zone was kept carries the seed's own.
  p.edit("ZoneID") = zoneId;
}

// Runs the day changes once with the number of days passed: noted day 100 and today 103 give one
// call with 3. A record without a note, or a clock moved back, counts as up to date and nothing is
// edited.
bool World::catchUpDay(PlayerRecord& p) {
  const int64_t today = clock_.today();
  const auto day = p.meta().find(kDayNote);
  const int64_t last = day != p.meta().end() && day->is_number_integer() ? day->get<int64_t>() : today;
  if (last >= today) return false;
  for (auto& change : dayChanges_) change(p, today - last);
  p.editMeta()[kDayNote] = today;
  return true;
}

// Finishes the open unit: hooks, one write to the store, then memory, directory and snapshots.
// Until the write succeeds everything can still be rolled back, and on failure it is, before false
// is returned.
bool World::commitUnit(std::string& error) {
  // What the change did may win more (an achievement): those hooks run on
  // every record it touched, and what they reach joins the change.
  for (std::size_t i = 0; i < unit_.players.size(); ++i) {
    PlayerRecord* p = unit_.players[i];
    // Edits that left a section as it was write nothing.
    p->forgetUnchanged();
    if (p->dirty().empty() && !p->metaDirty()) continue;
    for (auto& hook : changedHooks_) {
      try {
        // A hook that throws is reported and the next one runs; the change itself is not given up
        // for it.
        hook(*p);
      } catch (const std::exception& e) {
        say("player " + std::to_string(p->id()) + ": a hook after the change failed (" + e.what() + ")");
      }
    }
  }
  StateStore::Change change;
  std::vector<PlayerSummary> summaries;
  summaries.reserve(unit_.players.size());
  for (PlayerRecord* p : unit_.players) {
    // A player the directory does not know is written even without edits, so that his record and
    // summary come into being together.
    const bool isNew = directory_.find(p->id()) == nullptr;
    if (p->dirty().empty() && !p->metaDirty() && !isNew) continue;
    change.players.push_back(p);
    const PlayerSummary* before = directory_.find(p->id());
    PlayerSummary s =
        summarize(*p, before, !before || p->dirty().count("HeroLst") > 0 || p->dirty().count("FmtIf") > 0);
    // A summary equal to the one in the directory is not written again.
    if (!before || !(s == *before)) summaries.push_back(std::move(s));
  }
  // Pointers are taken only once the list is complete, so no later push_back can move what they
  // point to.
  for (const PlayerSummary& s : summaries) change.summaries.push_back(&s);
  for (SharedRecord* r : unit_.shared)
    if (r->dirty()) change.shared.push_back(r);
  const bool nothing = change.players.empty() && change.shared.empty() && change.summaries.empty();
  if (!nothing && !store_.write(change, error)) {
    rollbackUnit();
    return false;
  }
  for (PlayerRecord* p : unit_.players) p->commit();
  for (SharedRecord* r : unit_.shared) r->commit();
  // Moved out only now: the store was given pointers into this list and is done with them.
  for (PlayerSummary& s : summaries) directory_.put(std::move(s));
  // The session threads read the players as this change left them: the
  // ones it wrote, and the ones it read that were never published.
  for (PlayerRecord* p : unit_.players)
    if (std::find(change.players.begin(), change.players.end(), p) != change.players.end() || !published(p->id()))
      publish(*p);
  // The callbacks are taken out and the unit closed before they run. One that calls change() thus
  // opens a unit of its own instead of joining a finished one.
  auto after = std::move(unit_.after);
  unit_ = Unit{};
  for (auto& then : after) then();
  return true;
}

// Defers work until the open unit is written; with none open it runs at once. If the unit is
// rolled back the work is dropped with it.
void World::whenWritten(std::function<void()> then) {
  if (unit_.depth > 0) unit_.after.push_back(std::move(then));
  else then();
}

// Undoes the edits of each enlisted record and closes the unit, along with its waiting callbacks.
// Pointers to a player made in this unit are invalid afterwards.
void World::rollbackUnit() {
  for (PlayerRecord* p : unit_.players) {
    p->rollback();
    // A player made in this change never was.
    if (!directory_.find(p->id())) {
      lastUsed_.erase(p->id());
      players_.erase(p->id());
    }
  }
  for (SharedRecord* r : unit_.shared) r->rollback();
  unit_ = Unit{};
}

// Admits a player on a connection. The checks that can refuse come first, before older sessions
// are closed. The record is then loaded and caught up as one change, and the connection counts as
// entered only once that is written.
void World::enter(Connection& c, const WireFrame& frame, const nlohmann::json& body) {
  // The client numbers its messages upwards: an entry that is not above what
  // this connection brought before repeats one answered here, and is never
  // handled again.
  if (frame.serial <= c.highestSerial) {
    say(c.peer() + ": enter game serial " + std::to_string(frame.serial) + " is not after this connection's " +
        std::to_string(c.highestSerial) + "; dropped");
    return;
  }
  c.highestSerial = frame.serial;
  // Without an admit service every entry is refused as invalid.
  Admission a = services_.admit ? services_.admit(body) : Admission{kErrInvalidParam, {}, 0, 0};
  if (a.errCode != 0) {
    c.send(enterAck_, dumpBody({{"ErrCode", a.errCode}}));
    say(c.peer() + ": enter game -> ErrCode " + std::to_string(a.errCode));
    return;
  }
  if (!placeFor(c, a.playerId)) {
    ++stats_.refusedEntries;
    c.send(enterAck_, dumpBody({{"ErrCode", kErrWorldFull}}));
    say(c.peer() + ": enter game -> ErrCode " + std::to_string(kErrWorldFull) + " (player " +
        std::to_string(a.playerId) + "): " + std::to_string(config_.maxSessions) + " players are in the game, the cap");
    return;
  }
  // The player plays on one connection: an older one is told and closed.
  std::vector<std::shared_ptr<Connection>> older;
  for (auto& [id, other] : connections_)
    if (other.get() != &c && other->playerId == a.playerId) older.push_back(other);
  // The notice is queued before the close, so the older client can be told why its connection
  // ends.
  for (auto& o : older) {
    o->send(kickout_, dumpBody({{"KickOutType", 1}}));
    o->close("player " + std::to_string(a.playerId) + " entered on another connection");
  }
  // The client numbers its messages on, across reconnections: an entry with
  // a higher serial than the last request comes from the same client run.
  std::shared_ptr<PlayerCell> cell = cellOf(a.playerId);
  bool continuing = false;
  {
    std::lock_guard lock(cell->mutex);
    const Continuity& known = cell->continuity;
    // With 40 as the last handled serial, an entry numbered 41 continues that run and one numbered
    // 3 begins a new one. A last serial of 0 means nothing was handled yet.
    continuing = known.lastSerial != 0 && !known.ended && frame.serial > known.lastSerial;
  }
  std::string error;
  PlayerRecord* p = nullptr;
  const bool written = change(
      [&] {
        p = playerFor(a.playerId, a.account, error, a.zoneId);
        if (!p) return;
        keepZone(*p, a.zoneId);
        catchUpDay(*p);
        for (auto& catchUp : catchUps_) catchUp(*p, true);
        for (auto& hook : enteringHooks_) hook(*p, continuing);
      },
      error);
  // After a failed write the record may have been erased by the rollback, so the pointer is not
  // used again. A load failure arrives here differently: the change is empty and succeeds, but p
  // is null.
  if (!written) p = nullptr;
  if (!p) {
    say("player " + std::to_string(a.playerId) + ": " + error);
    c.send(enterAck_, dumpBody({{"ErrCode", kErrSaveFailed}}));
    return;
  }
  {
    std::lock_guard lock(cell->mutex);
    Continuity& k = cell->continuity;
    // A new run drops the kept answer as well as the serials, so an answer from an earlier run is
    // never sent into this one.
    if (!continuing) k = Continuity{};
    k.lastSerial = frame.serial;
  }
  c.cell = cell;
  // A connection may enter again as another player; its session is then taken from the former one
  // first.
  if (c.playerId && *c.playerId != a.playerId) forgetSession(c);
  c.playerId = a.playerId;
  c.account = a.account;
  pending_.erase(c.id());
  auto& sessions = byPlayer_[a.playerId];
  // Entering again as the same player must not list the connection twice, or pushes would reach it
  // twice and it would fill two places.
  if (std::find_if(sessions.begin(), sessions.end(), [&c](const auto& s) { return s.get() == &c; }) == sessions.end())
    sessions.push_back(c.shared_from_this());

  nlohmann::json record = p->enterGameRecord();
  record["ErrCode"] = 0;
  record["SvrTime"] = clock_.nowSecs();
  c.send(enterAck_, dumpBody(record));
  say(c.peer() + ": enter game -> ErrCode 0 (player " + std::to_string(a.playerId) + " of account " + a.account +
      (continuing ? ", re-entry" : "") + ")");
  // The hooks run after the entry answer is queued, so what they send follows it.
  for (auto& hook : enterHooks_) hook(a.playerId, continuing);
  if (continuing) {
    std::lock_guard lock(cell->mutex);
    Continuity& k = cell->continuity;
    // The last answer was made but did not get out before the connection was lost. The client is
    // sent it without the request being handled a second time.
    if (k.last && !delivered(*k.last)) {
      say("player " + std::to_string(a.playerId) + ": the answer to serial " + std::to_string(k.last->serial) +
          " did not reach the client; it goes once more");
      sendAnswer(c, *k.last);
    }
  }
  // The entry read the whole record: a burst of entries would hold every
  // tree at once. The next request parses what it reads.
  if (auto it = players_.find(a.playerId); it != players_.end() && unit_.depth == 0 && it->second.relax())
    released_ = true;
}

// A live connection is asked for its count: an answer queued up to frame 12 is delivered once 12
// frames are written. For one that is gone, the flag closed() left behind decides.
bool World::delivered(const Answer& a) const {
  auto it = connections_.find(a.sentOn);
  if (it == connections_.end()) return a.delivered;
  return it->second->framesWritten() >= a.sentUpTo;
}

// Queues the frames and notes on which connection and up to which frame number they went, which
// delivered() compares later. The caller holds the cell's mutex, since the answer may be the one
// kept in the cell.
void World::sendAnswer(Connection& c, Answer& a) {
  for (const auto& f : a.frames) c.send(f.msgId, f.body);
  a.sentOn = c.id();
  a.sentUpTo = c.framesQueued();
  a.delivered = false;
}

// Deals with a serial that is not new; the caller holds the cell's mutex. If it matches the kept
// answer and that went out on another connection, the answer is sent again here. On the same
// connection it is already queued, so the request is dropped, as is any older serial.
void World::repeat(Connection& c, const WireFrame& frame, Continuity& k) {
  const std::string name = table_.nameOf(frame.msgId);
  if (k.last && k.last->serial == frame.serial && k.last->sentOn != c.id()) {
    say("player " + std::to_string(*c.playerId) + ": " + name + " serial " + std::to_string(frame.serial) +
        " was handled already; its answer goes once more, unhandled");
    sendAnswer(c, *k.last);
    return;
  }
  say("player " + std::to_string(*c.playerId) + ": " + name + " serial " + std::to_string(frame.serial) +
      " is not after the last handled (" + std::to_string(k.lastSerial) + "); dropped");
}

void World::answer(Connection& c, Answer a) {
  std::lock_guard lock(c.cell->mutex);
  sendAnswer(c, a);
  c.cell->continuity.last = std::move(a);
}

// Handles one request on the world's thread as a unit. Day and other catch-ups come before the
// handler and belong to the same unit, so a failure undoes them too and the next request repeats
// them.
void World::handle(Connection& c, const WireFrame& frame, const nlohmann::json& body) {
  const int64_t pid = *c.playerId;
  if (!c.cell) c.cell = cellOf(pid);
  {
    std::lock_guard lock(c.cell->mutex);
    Continuity& k = c.cell->continuity;
    if (frame.serial <= k.lastSerial) {
      repeat(c, frame, k);
      return;
    }
    // Recorded before the handler runs, so a request that fails still counts as handled; its
    // refusal becomes the kept answer and a repeat gets that instead of a second try.
    k.lastSerial = frame.serial;
  }
  c.highestSerial = std::max(c.highestSerial, frame.serial);
  ++stats_.requests;
  const std::string name = table_.nameOf(frame.msgId);
  Answer out;
  out.serial = frame.serial;
  auto h = handlers_.find(frame.msgId);
  if (h == handlers_.end()) {
    say("player " + std::to_string(pid) + ": no handler for " + name + "; refused with ErrCode " +
        std::to_string(kErrUnknownRequest));
    out.frames.push_back({frame.msgId + 1, dumpBody({{"ErrCode", kErrUnknownRequest}})});
    answer(c, std::move(out));
    return;
  }
  std::string error;
  unit_ = Unit{};
  unit_.depth = 1;
  PlayerRecord* p = playerFor(pid, c.account, error);
  if (!p) {
    rollbackUnit();
    say("player " + std::to_string(pid) + ": " + error);
    out.frames.push_back({frame.msgId + 1, dumpBody({{"ErrCode", kErrSaveFailed}})});
    answer(c, std::move(out));
    return;
  }
  const bool dayChanged = catchUpDay(*p);
  for (auto& catchUp : catchUps_) catchUp(*p, false);
  Exchange ex(*this, *p, frame.msgId, name, body, dayChanged);
  try {
    h->second(ex);
  } catch (const std::exception& e) {
    // A fault of the handler's own: every player it touched stays as he was
    // and the client hears of it; the world goes on.
    rollbackUnit();
    say("player " + std::to_string(pid) + ": the handler of " + name + " failed (" + e.what() +
        "); refused with ErrCode " + std::to_string(kErrOther));
    out.frames.push_back({frame.msgId + 1, dumpBody({{"ErrCode", kErrOther}})});
    answer(c, std::move(out));
    return;
  }
  // A malformed request gets no answer: its edits are undone and the connection is closed.
  if (ex.isMalformed()) {
    rollbackUnit();
    fault(c, name + " " + ex.fault());
    return;
  }
  if (!commitUnit(error)) {
    say("player " + std::to_string(pid) + ": " + name + ": " + error + "; refused with ErrCode " +
        std::to_string(kErrSaveFailed));
    // commitUnit has rolled everything back by now, so the replies that speak of success are
    // exchanged for a refusal.
    ex.replaceWithRefusal(kErrSaveFailed);
  }
  out.frames = ex.takeReplies();
  // The answer is queued first, then the pushes, then the handler's later work, so a client sees
  // the reply to its request before the pushes that it caused. Pushes are not part of the kept
  // answer and are not repeated with it.
  answer(c, std::move(out));
  for (const auto& push : ex.pushes()) sendToPlayer(push.playerId, push.msgId, push.body);
  ex.runAfterCommit();
}

std::size_t World::sendToPlayer(int64_t playerId, int32_t msgId, std::string_view body) {
  auto it = byPlayer_.find(playerId);
  if (it == byPlayer_.end()) return 0;
  // A copy, so the loop holds its connections even if byPlayer_ changes while it sends. The result
  // counts the sessions that took the message.
  const std::vector<std::shared_ptr<Connection>> to = it->second;
  std::size_t n = 0;
  for (auto& c : to) n += c->send(msgId, body) ? 1 : 0;
  return n;
}

// True means that the player exists and the change was written. A missing player leaves an empty
// change that succeeds, which is why found is tested on its own.
bool World::changePlayer(int64_t playerId, const std::function<void(PlayerRecord&)>& body, std::string& error) {
  bool found = false;
  const bool written = change(
      [&] {
        PlayerRecord* p = player(playerId);
        if (!p) return;
        found = true;
        body(*p);
      },
      error);
  if (written && !found) error = "the world has no player " + std::to_string(playerId);
  return written && found;
}

bool World::inGame(int64_t playerId) const { return byPlayer_.count(playerId) != 0; }

std::vector<int64_t> World::playersInGame() const {
  std::vector<int64_t> out;
  out.reserve(byPlayer_.size());
  for (const auto& [id, list] : byPlayer_) out.push_back(id);
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<int64_t> World::playerInGame(const std::string& account) const {
  for (const auto& [id, c] : connections_)
    if (c->playerId && c->account == account) return c->playerId;
  return std::nullopt;
}

std::size_t World::push(const std::string& account, int32_t msgId, const nlohmann::json& body) {
  const std::string text = dumpBody(body);
  std::vector<std::shared_ptr<Connection>> to;
  for (auto& [id, c] : connections_)
    if (c->playerId && c->account == account) to.push_back(c);
  std::size_t n = 0;
  for (auto& c : to) n += c->send(msgId, text) ? 1 : 0;
  say("pushed " + table_.nameOf(msgId) + " to " + std::to_string(n) + " session(s) of account " + account);
  return n;
}

// Returns how many sessions were asked to close; they are gathered first because closings may
// erase from connections_.
std::size_t World::kick(const std::string& account) {
  std::vector<std::shared_ptr<Connection>> to;
  for (auto& [id, c] : connections_)
    if (c->playerId && c->account == account) to.push_back(c);
  for (auto& c : to) c->close("dropped by the control path");
  return to.size();
}

// Runs as a change although it only reports, because player() may catch a record up to today and
// those edits need to be written. The result has one entry per player id, with the record's meta
// under "server".
nlohmann::json World::stateOf(const std::string& account) {
  nlohmann::json out = nlohmann::json::object();
  std::string error;
  change(
      [&] {
        for (int64_t pid : store_.playersOf(account)) {
          PlayerRecord* p = player(pid);
          if (!p) continue;
          nlohmann::json rec = p->enterGameRecord();
          rec["server"] = p->meta();
          out[std::to_string(pid)] = std::move(rec);
        }
      },
      error);
  return out;
}

// One pending wait. It is owned by the handler of its own timer, so it lives exactly as long as
// another look is scheduled.
struct World::BoundedWait {
  explicit BoundedWait(asio::io_context& io) : timer(io) {}
  asio::steady_timer timer;
  std::function<bool()> done;
  std::function<void(bool done)> then;
  double until = 0;
  std::chrono::microseconds every{};
};

void World::waitBounded(std::function<bool()> done, std::function<void(bool done)> then, double boundSecs,
                        std::chrono::microseconds every) {
  auto wait = std::make_shared<BoundedWait>(io_);
  wait->done = std::move(done);
  wait->then = std::move(then);
  wait->until = clock_.steadySecs() + boundSecs;
  wait->every = every;
  lookAgain(wait);
}

// Looks first and waits after, so a condition that already holds calls then at once, and a bound
// of 0 still gets one look. When the bound passes or the world stops, then gets false, and its
// caller decides what that means.
void World::lookAgain(const std::shared_ptr<BoundedWait>& wait) {
  const bool done = wait->done();
  if (done || stopped_ || clock_.steadySecs() >= wait->until) return wait->then(done);
  // The sessions' threads read and write on their own: looked at again
  // a moment later.
  wait->timer.expires_after(wait->every);
  wait->timer.async_wait(guarded(alive_, [this, wait](const asio::error_code& ec) {
    if (!ec) lookAgain(wait);
  }));
}

// Closed connections are left out, since waiting for their unwritten frames might never end.
bool World::everythingSent() const {
  for (const auto& [id, c] : connections_)
    if (c->open() && c->framesWritten() < c->framesQueued()) return false;
  return true;
}

// The callback runs in any case: straight away if nothing is queued, else when all is written or
// the bound is reached.
void World::whenSent(std::function<void()> then, double boundSecs) {
  if (everythingSent()) return then();
  waitBounded([this] { return everythingSent(); }, [then = std::move(then)](bool) { then(); }, boundSecs,
              std::chrono::milliseconds(1));
}

// A port can be used again after a connection ends, so the highest id wins. Port 0 matches
// nothing.
std::shared_ptr<Connection> World::newestFrom(uint16_t port) const {
  std::shared_ptr<Connection> newest;
  for (const auto& [id, c] : connections_)
    if (c->open() && port != 0 && c->peerPort() == port && (!newest || c->id() > newest->id())) newest = c;
  return newest;
}

// Waits until the connection from this port has delivered framesIn frames, the world owes it
// nothing and its queue is written. The callback gets the number of frames queued to it, or
// nothing if there is no such connection.
void World::whenHandled(uint16_t port, uint64_t framesIn, std::function<void(std::optional<uint64_t>)> then,
                        double boundSecs) {
  auto handled = [this, port, framesIn] {
    // Looked up anew at each look instead of being held, so a closed connection ends the wait and
    // is not kept alive by it.
    const auto c = newestFrom(port);
    // A connection gone is waited for no longer.
    return !c || (c->framesDelivered() >= framesIn && !c->awaitingWorld() && c->framesWritten() >= c->framesQueued());
  };
  auto answer = [this, port, framesIn, then = std::move(then)](bool done) {
    const auto c = newestFrom(port);
    if (!c) return then(std::nullopt);
    if (!done && !stopped_)
      say("port " + std::to_string(port) + " is answered at the bound: " + std::to_string(c->framesDelivered()) +
          " of its " + std::to_string(framesIn) + " frames handled");
    then(c->framesQueued());
  };
  waitBounded(std::move(handled), std::move(answer), boundSecs, std::chrono::microseconds(200));
}

// Works out the new offset, stores it, sets the clock, then tells the hooks and runs the timers
// that have come due. A failed store returns false before the clock is touched.
bool World::moveClock(const ClockStep& step, std::string& error) {
  const int64_t before = clock_.offsetMillis();
  int64_t offset = step.reset ? 0 : before + step.secs * 1000 + step.millis;
  if (step.beforeMidnight) {
    // At 23:00:00 a beforeMidnight of 10 aims at 23:59:50, so 3590 s, or 3590000 ms, are added to
    // the offset. This replaces whatever the reset or the plain step worked out.
    const int64_t target = clock_.midnightOf(clock_.today() + 1) - *step.beforeMidnight;
    offset = before + (target - clock_.nowSecs()) * 1000;
  }
  // A held clock moved frame by frame (steps of milliseconds) is written
  // and said once a second, not at every frame.
  const bool wholeSecond = step.millis == 0 || offset / 1000 != before / 1000;
  if (wholeSecond && !store_.setWorldValue(kClockOffsetKey, std::to_string(offset), error)) return false;
  clock_.setOffsetMillis(offset);
  if (step.millis == 0)
    say("the server clock reads " + clock_.describe(clock_.nowSecs()) + " (offset " + std::to_string(clock_.offsetSecs()) +
        " s)");
  for (auto& hook : clockHooks_) hook();
  timers_.runDue();
  return true;
}

}  // namespace orv::devserver::world
