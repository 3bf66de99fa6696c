/*
 * Runs one TCP connection as a state machine that moves only when its owner calls in. Poll() runs
 * the ready Asio completions, checks the timers and then hands queued deliveries to the packet
 * processor. Incoming bytes pass from the socket through the decoder into `pending`; outgoing
 * frames gather in `outbox` and leave one write at a time. Closing raises `gen`, so completions
 * and ordinary deliveries that carry an older number are skipped. The wait methods run the same
 * I/O but leave delivery to the next Poll().
 */
#include "native/QzNetSession.h"

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "native/QzNetFrame.h"

namespace orv {
namespace {
using asio::ip::tcp;

// Ids start at 1. The counter has no lock, so sessions are to be built on one thread.
int32_t nextSessionId() {
  static int32_t counter = 0;
  return ++counter;
}

// The session's deadlines are kept on this clock; the blocking waits measure real time instead.
double now() { return clock().monotonicSeconds(); }

constexpr size_t kReadChunk = 64 * 1024;
}  // namespace

struct CQzNetSession::Impl {
  enum class State { Idle, Resolving, Connecting, Connected };

  // One message or connection event waiting for delivery. `gen` is the
  // connection it belongs to; `always` marks events that outlive it.
  struct Delivery {
    uint64_t gen;
    bool always;
    // Zero for connection events, the frame's own serial for messages.
    uint32_t serial;
    int32_t msgID;
    std::string body;
  };
  // Kept unframed, because a resend puts a fresh serial into the frame.
  struct LastMsg {
    int32_t msgID;
    std::string body;
    int needTimeout;
  };
  struct Address {
    std::string host;
    int port;
  };

  // The decoder's cap comes from the member `config`, which is declared earlier and already holds
  // the value moved out of `c`.
  Impl(QzNetConfig c, int32_t id) : config(std::move(c)), sessionId(id), decoder(config.maxFrameBytes) {}
  ~Impl() {
    asio::error_code ec;
    resolver.cancel();
    socket.close(ec);
  }

  QzNetConfig config;
  int32_t sessionId;
  CQzPacketProcessor processor;

  // The io_context is declared first so that it outlives the socket and the
  // resolver; its destructor discards completion handlers without running them.
  asio::io_context io;
  tcp::socket socket{io};
  tcp::resolver resolver{io};
  LifeToken life;

  State state = State::Idle;
  // Bumped by every close and every new attempt: completions and deliveries of
  // an older connection are recognised and dropped.
  uint64_t gen = 0;
  std::optional<Address> lastAddress;
  double connectDeadline = 0;
  double nextHeartbeat = 0;
  int heartbeatsUnanswered = 0;  // sent since the last answer
  // Frames sent and frames read on this connection.
  uint64_t framesOut = 0, framesIn = 0;
  // One deadline serves all outstanding requests: the first armed one sets it and any incoming
  // frame clears it.
  std::optional<double> sendDeadline;
  uint32_t nextSerial = 1;
  std::optional<LastMsg> last;
  std::string outbox;  // frames waiting for the write in flight
  bool writing = false;
  // Shared with the read's completion handler, so the storage outlives a close that happens while
  // a read is in flight.
  std::shared_ptr<std::vector<char>> readBuf;
  QzFrameDecoder decoder;
  std::deque<Delivery> pending;
  size_t pendingBytes = 0;  // bodies in `pending`
  // True for the whole of poll(), handlers included; a nested Poll() or wait then returns at once.
  bool polling = false;
  // Bytes read during the current Poll(); once the budget is spent the next
  // read waits for the next Poll() (readParked).
  size_t readThisPoll = 0;
  bool readParked = false;
  size_t deliveredLastPoll = 0;
  size_t readLastPoll = 0;

  void enqueue(Delivery d) {
    // Counted before the move, which may leave d.body empty.
    pendingBytes += d.body.size();
    pending.push_back(std::move(d));
  }
  Delivery dequeue() {
    Delivery d = std::move(pending.front());
    pending.pop_front();
    pendingBytes -= d.body.size();
    return d;
  }
  void clearPending() {
    pending.clear();
    pendingBytes = 0;
  }

  // Tags the event with the current `gen`. Code that closes the connection must therefore close
  // first and queue afterwards: if closing raises `gen` from 4 to 5, an event queued before it
  // carries 4 and is dropped as stale.
  void queueEvent(int32_t id, std::string body, bool always = false) {
    enqueue(Delivery{gen, always, 0, id, std::move(body)});
  }

  // Quiet close: no event, everything of the connection forgotten.
  void closeSocket() {
    // Operations cancelled below still complete later, with an error; the new number makes their
    // handlers return without touching the next connection.
    ++gen;
    asio::error_code ec;
    resolver.cancel();
    socket.close(ec);
    state = State::Idle;
    // The cancelled write's handler returns before it clears this flag. Left set, it would keep
    // flush() from writing on the next connection.
    writing = false;
    outbox.clear();
    sendDeadline.reset();
    decoder.Reset();
    readBuf.reset();
    readParked = false;
  }

  // The connection dropped under us: what it delivered before is still good,
  // so queued messages move over to the closed state and go out before the event.
  void lose(const std::string& reason) {
    logError("game-server connection lost: %s", reason.c_str());
    // Remembered because closeSocket() raises `gen`. If it goes from 7 to 8, waiting messages
    // tagged 7 become 8 and the Disconnect event follows them with 8, while leftovers tagged 6
    // stay stale.
    const uint64_t old = gen;
    closeSocket();
    for (auto& d : pending)
      if (d.gen == old) d.gen = gen;
    queueEvent(QzNetEvent::Disconnect, reason);
  }

  // Needs `lastAddress` to be set, since the log line reads it.
  void failAttempt(int32_t event, const std::string& reason) {
    logError("game-server connect to %s:%d failed: %s", lastAddress->host.c_str(), lastAddress->port,
             reason.c_str());
    closeSocket();
    queueEvent(event, reason);
  }

  void connect(const std::string& host, int port) {
    closeSocket();
    // Stored before the attempt starts, so Reconnect() can repeat an address that failed.
    lastAddress = Address{host, port};
    startConnect();
  }

  // Expects closeSocket() to have run just before, so that the `gen` captured here belongs to this
  // attempt alone.
  void startConnect() {
    const Address& a = *lastAddress;
    // Checked before the narrowing below, where 65536 would become port 0. The failure is queued
    // as an event, like that of a real attempt.
    if (a.port <= 0 || a.port > 65535) {
      failAttempt(QzNetEvent::Error, "bad port");
      return;
    }
    // One deadline covers name resolution and all the addresses tried after it.
    connectDeadline = now() + config.connectTimeoutSecs;
    const uint64_t g = gen;
    const auto port = static_cast<uint16_t>(a.port);
    asio::error_code ec;
    // An error here only means that the text is not a numeric address; it then goes to the
    // resolver as a host name.
    const asio::ip::address addr = asio::ip::make_address(a.host, ec);
    if (!ec) {
      state = State::Connecting;
      socket.async_connect(tcp::endpoint(addr, port), guarded(life, [this, g](const asio::error_code& e) {
                             if (g == gen) onConnected(e);
                           }));
      return;
    }
    state = State::Resolving;
    resolver.async_resolve(
        a.host, std::to_string(port),
        guarded(life, [this, g](const asio::error_code& e, const tcp::resolver::results_type& results) {
          if (g != gen) return;
          if (e) {
            failAttempt(QzNetEvent::Error, "cannot resolve host: " + e.message());
            return;
          }
          state = State::Connecting;
          // Tries the resolved endpoints in turn until one accepts, so onConnected() sees an error
          // only when none did.
          asio::async_connect(socket, results, guarded(life, [this, g](const asio::error_code& e2, const tcp::endpoint&) {
                                if (g == gen) onConnected(e2);
                              }));
        }));
  }

  void onConnected(const asio::error_code& e) {
    if (e) {
      failAttempt(QzNetEvent::Error, e.message());
      return;
    }
    state = State::Connected;
    asio::error_code ignored;
    // Switches off Nagle's algorithm so small frames are not held back. A failure costs only
    // latency and is ignored.
    socket.set_option(tcp::no_delay(true), ignored);
    decoder.Reset();
    decoder.SetMaxLength(config.maxFrameBytes);
    nextHeartbeat = now() + config.heartbeatIntervalSecs;
    heartbeatsUnanswered = 0;
    framesOut = framesIn = 0;
    sendDeadline.reset();
    logInfo("game-server session connected to %s:%d", lastAddress->host.c_str(), lastAddress->port);
    // Queued before the first read starts, so handlers see Establish ahead of any message of this
    // connection.
    queueEvent(QzNetEvent::Establish, "");
    startRead();
  }

  // A configured zero counts as one byte, so reading still advances.
  size_t readBudget() const { return std::max<size_t>(config.maxReadBytesPerPoll, 1); }

  // Reads on while this Poll() has budget left; never more than the rest of
  // it at once, so one Poll() reads at most its budget.
  void startRead() {
    if (readThisPoll >= readBudget()) {
      readParked = true;
      return;
    }
    // With a budget of 100 KiB, a first read that fills its 64 KiB leaves at most 36 KiB for the
    // next; once that is used up too, the read is parked.
    const size_t size = std::min(kReadChunk, readBudget() - readThisPoll);
    if (!readBuf) readBuf = std::make_shared<std::vector<char>>(kReadChunk);
    auto buf = readBuf;
    const uint64_t g = gen;
    socket.async_read_some(asio::buffer(buf->data(), size),
                           guarded(life, [this, g, buf](const asio::error_code& e, size_t n) {
                             if (g == gen) onRead(e, buf->data(), n);
                           }));
  }

  // The count is tested without the new message and the bytes with it. With a limit of 3 messages
  // the third is accepted and the fourth refused; a body that brings the total exactly to
  // maxPendingBytes still fits.
  bool queueFull(size_t bodySize) const {
    return pending.size() >= config.maxPendingMessages || pendingBytes + bodySize > config.maxPendingBytes;
  }

  // Takes frames until the decoder asks for more, so one read may yield none, one or several.
  void onRead(const asio::error_code& e, const char* data, size_t n) {
    if (e) {
      lose(e == asio::error::eof ? std::string("closed by peer") : e.message());
      return;
    }
    readThisPoll += n;
    decoder.Feed(data, n);
    QzFrame f;
    for (;;) {
      const auto st = decoder.Next(f);
      if (st == QzFrameDecoder::Status::NeedMore) break;
      if (st == QzFrameDecoder::Status::Frame) {
        // Counted ahead of the checks below, so FramesRead() includes frames that are then
        // dropped.
        ++framesIn;
        sendDeadline.reset();  // any incoming message answers the outstanding requests
        // One acknowledgement clears the whole count, however many heartbeats were out. The frame
        // then goes on through the checks below like any other.
        if (f.msgID == config.heartbeatAckMsgID) heartbeatsUnanswered = 0;
        // Connection events reach the handlers under their own ids; a frame
        // carrying one of them would pass for an event of this session.
        if (QzNetEvent::IsEvent(f.msgID)) {
          logError("game-server sent a frame with id %d, which only connection events use; it is dropped", f.msgID);
          continue;
        }
        if (queueFull(f.body.size())) {
          logError("game-server session: %zu messages (%zu bytes) wait for delivery, the bound is %zu messages "
                   "or %zu bytes; the server sends faster than the client takes messages",
                   pending.size(), pendingBytes, config.maxPendingMessages, config.maxPendingBytes);
          // The frame that did not fit is discarded; those already queued are still delivered
          // ahead of the Disconnect event.
          lose("too many messages waiting");
          return;
        }
        enqueue(Delivery{gen, false, f.serial, f.msgID, std::move(f.body)});
        continue;
      }
      const bool oversize = st == QzFrameDecoder::Status::Oversize;
      logError("game-server sent a %s frame (length %u, cap %u)", oversize ? "too large" : "malformed",
               decoder.RejectedLength(), config.maxFrameBytes);
      lose(oversize ? "frame too large" : "malformed frame");
      return;
    }
    // Comes last because the next read writes into the same buffer.
    startRead();
  }

  // True means the frame was accepted into the outbox or a write, not that the peer received it.
  bool transmit(int32_t msgID, const std::string& body, int needTimeout) {
    if (state != State::Connected) return false;
    // The first test keeps the unsigned subtraction in the second from wrapping. A cap equal to
    // the minimum length permits only an empty body.
    if (config.maxFrameBytes < kQzFrameMinLength || body.size() > config.maxFrameBytes - kQzFrameMinLength) {
      logError("game-server message %d not sent: body of %zu bytes exceeds the frame cap %u", msgID, body.size(),
               config.maxFrameBytes);
      return false;
    }
    AppendQzFrame(outbox, msgID, nextSerial, body);
    ++framesOut;
    // After 4294967295 the serial wraps to 0 and is moved on to 1, as 0 is what connection events
    // carry. Serials run on across reconnects.
    if (++nextSerial == 0) nextSerial = 1;
    // A running deadline is kept, so later requests cannot postpone it: with a 5 s time-out,
    // requests at 10 and 13 both fall under the deadline at 15.
    if (needTimeout != 0 && !sendDeadline) sendDeadline = now() + config.sendTimeoutSecs;
    flush();
    return true;
  }

  // Only one write may be in flight, since overlapping async_write calls could interleave their
  // bytes. Frames sent meanwhile collect in the outbox and leave together.
  void flush() {
    if (writing || outbox.empty() || state != State::Connected) return;
    // The completion handler holds this pointer, because the bytes must stay in place until the
    // write ends.
    auto data = std::make_shared<std::string>(std::move(outbox));
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    outbox.clear();
    writing = true;
    const uint64_t g = gen;
    asio::async_write(socket, asio::buffer(*data), guarded(life, [this, g, data](const asio::error_code& e, size_t) {
                        // Must come before `writing` is touched: by now the flag may describe a
                        // write of a newer connection.
                        if (g != gen) return;
                        writing = false;
                        if (e) {
                          lose(e.message());
                          return;
                        }
                        flush();
                      }));
  }

  // Called after the ready I/O has run, so an answer already processed in this Poll() counts
  // before its deadline is judged.
  void checkTimers() {
    const double t = now();
    if ((state == State::Resolving || state == State::Connecting) && t >= connectDeadline) {
      failAttempt(QzNetEvent::ConnTimeout, "connect timed out");
      return;
    }
    if (state != State::Connected) return;
    if (config.heartbeatIntervalSecs > 0 && t >= nextHeartbeat) {
      // With a limit of 3 and an interval of 10 s, a silent peer gets heartbeats at 10, 20 and 30
      // s after the connect and is given up at 40 s.
      if (config.heartbeatMissLimit > 0 && heartbeatsUnanswered >= config.heartbeatMissLimit) {
        lose("no answer to the last " + std::to_string(heartbeatsUnanswered) + " heartbeats");
        return;
      }
      // The zero keeps a heartbeat from arming the send time-out. One that transmit() refuses is
      // not counted as unanswered.
      if (transmit(config.heartbeatMsgID, config.heartbeatBody, 0)) ++heartbeatsUnanswered;
      // Measured from now, so a long gap between polls leads to one heartbeat, not a burst.
      nextHeartbeat = t + config.heartbeatIntervalSecs;
    }
    if (sendDeadline && t >= *sendDeadline) {
      // Cleared first so the event is raised once per armed deadline. The connection stays open.
      sendDeadline.reset();
      logInfo("game-server session: no reply within %.1f s", config.sendTimeoutSecs);
      queueEvent(QzNetEvent::SendTimeout, "no reply in time");
    }
  }

  bool awaitsPeer() const {
    if (state == State::Resolving || state == State::Connecting) return true;
    return state == State::Connected && (heartbeatsUnanswered > 0 || sendDeadline.has_value());
  }

  void waitForPeer(double maxSecs) {
    // Something already waits for delivery, or the read budget parked the
    // read (the bytes are in the socket): the next Poll() has work at once.
    if (polling || !(maxSecs > 0) || !pending.empty() || readParked) return;
    // A completion may be a write's, which answers nothing: wait on.
    runIoWhile(maxSecs, [this] { return awaitsPeer() && pending.empty() && !readParked; });
  }

  // Runs the session's I/O one completion at a time while `more()` holds,
  // for at most maxSecs of real time or until nothing is in flight.
  template <class More>
  void runIoWhile(double maxSecs, More more) {
    const auto until =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(maxSecs));
    // An io_context that ran out of work stays stopped and would return at once without this
    // restart.
    if (io.stopped()) io.restart();
    while (more()) {
      if (io.run_one_until(until) == 0) break;
    }
  }

  // Reads made here still draw on the last Poll()'s budget, since only poll() resets
  // `readThisPoll`. A parked read ends the wait because only poll() can resume it.
  void waitForFrames(uint64_t count, double maxSecs) {
    if (polling || !(maxSecs > 0) || state != State::Connected) return;
    runIoWhile(maxSecs, [this, count] { return framesIn < count && state == State::Connected && !readParked; });
  }

  void waitForWrites(double maxSecs) {
    if (polling || !(maxSecs > 0) || state != State::Connected) return;
    // A write's completion starts the next from the outbox; a read's only
    // queues its frame for the next Poll().
    runIoWhile(maxSecs, [this] { return (writing || !outbox.empty()) && state == State::Connected; });
  }

  void poll() {
    if (polling) return;  // Poll() called from inside a handler
    polling = true;
    // Reset before the parked read restarts, or startRead() would park it again.
    readThisPoll = 0;
    if (readParked && state == State::Connected) {
      readParked = false;
      startRead();
    }
    if (io.stopped()) io.restart();
    io.poll();  // our completion handlers only queue work; they do not throw
    checkTimers();
    // Held on the stack, because after a handler has destroyed the session no member may be read,
    // not even to find that out.
    const std::weak_ptr<void> alive = life.watch();
    const size_t budget = std::max<size_t>(config.maxDeliveriesPerPoll, 1);
    size_t delivered = 0;
    // Stale entries do not use up the budget; what remains beyond it waits for the next Poll().
    while (!pending.empty() && delivered < budget) {
      // Taken off the queue before the call, since the handler may add to the queue or clear it.
      Delivery d = dequeue();
      // Compared afresh for each entry: when a handler calls Connect(), the old connection's
      // messages behind it are skipped, but an event marked `always` still goes out.
      if (!d.always && d.gen != gen) continue;
      ++delivered;
      deliver(d, alive);
      if (alive.expired()) return;  // a handler destroyed the session
    }
    readLastPoll = readThisPoll;
    deliveredLastPoll = delivered;
    polling = false;
  }

  // After a failed handler the session may be gone, so the code uses only `d`, `alive` and locals
  // until `alive` has been checked.
  void deliver(const Delivery& d, const std::weak_ptr<void>& alive) {
    std::string failure;
    try {
      // The result is not used: a message without a registered command is dropped, yet counts as
      // delivered.
      processor.Dispatch(sessionId, d.serial, d.msgID, d.body);
      return;
    } catch (const std::exception& ex) {
      failure = ex.what();
    } catch (...) {
      failure = "unknown exception";
    }
    logError("game-server handler of message %d failed: %s", d.msgID, failure.c_str());
    // A failing HandlerError handler raises no further event, which would otherwise feed itself
    // forever.
    if (alive.expired() || d.msgID == QzNetEvent::HandlerError) return;
    // Marked `always` so the report survives a handler that closed the connection before it threw.
    queueEvent(QzNetEvent::HandlerError, strfmt("%d: %s", d.msgID, failure.c_str()), true);
  }
};

CQzNetSession::CQzNetSession(QzNetConfig config)
    : impl_(std::make_unique<Impl>(std::move(config), nextSessionId())) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
CQzNetSession::~CQzNetSession() = default;

CQzPacketProcessor* CQzNetSession::GetQzPacketProcessor() { return &impl_->processor; }

void CQzNetSession::Connect(const std::string& ip, int port) { impl_->connect(ip, port); }

void CQzNetSession::Reconnect() {
  if (!impl_->lastAddress) {
    logError("game-server Reconnect: no address was connected before");
    impl_->queueEvent(QzNetEvent::Error, "no address to reconnect to");
    return;
  }
  // Also drops a live connection, without an event.
  impl_->closeSocket();
  impl_->startConnect();
}

void CQzNetSession::Disconnect() {
  if (impl_->state == Impl::State::Idle) return;
  logInfo("game-server session closed by the client");
  // Unlike lose(), this leaves waiting messages with their old number, so they are dropped.
  impl_->closeSocket();
  impl_->queueEvent(QzNetEvent::Disconnect2, "closed by client", true);
}

bool CQzNetSession::IsConnect() const { return impl_->state == Impl::State::Connected; }

bool CQzNetSession::Send(int32_t msgID, const std::string& body, int needTimeout) {
  // Stored before the connection test, so a message refused while offline can be resent once
  // connected.
  impl_->last = Impl::LastMsg{msgID, body, needTimeout};
  if (!IsConnect()) {
    logInfo("game-server message %d not sent: not connected", msgID);
    return false;
  }
  return impl_->transmit(msgID, body, needTimeout);
}

bool CQzNetSession::ReSendLastMsg() {
  if (!impl_->last) {
    logInfo("game-server ReSendLastMsg: nothing was sent yet");
    return false;
  }
  if (!IsConnect()) {
    logInfo("game-server message %d not resent: not connected", impl_->last->msgID);
    return false;
  }
  const Impl::LastMsg& m = *impl_->last;
  // Calls transmit() directly, as Send() would overwrite `last` while `m` refers to it.
  return impl_->transmit(m.msgID, m.body, m.needTimeout);
}

void CQzNetSession::Poll() { impl_->poll(); }

uint64_t CQzNetSession::FramesSent() const { return impl_->framesOut; }

void CQzNetSession::WaitForFrames(uint64_t count, double maxSecs) { impl_->waitForFrames(count, maxSecs); }

void CQzNetSession::WaitForWrites(double maxSecs) { impl_->waitForWrites(maxSecs); }

uint64_t CQzNetSession::FramesRead() const { return impl_->framesIn; }

uint16_t CQzNetSession::LocalPort() const {
  if (impl_->state != Impl::State::Connected) return 0;
  asio::error_code ec;
  const auto ep = impl_->socket.local_endpoint(ec);
  return ec ? 0 : ep.port();
}

bool CQzNetSession::AwaitsPeer() const { return impl_->awaitsPeer(); }

void CQzNetSession::WaitForPeer(double maxSecs) { impl_->waitForPeer(maxSecs); }

// The first two figures date from the last completed poll; the queue figures are read now.
CQzNetSession::PollStats CQzNetSession::LastPoll() const {
  return PollStats{impl_->readLastPoll, impl_->deliveredLastPoll, impl_->pending.size(), impl_->pendingBytes};
}

int32_t CQzNetSession::SessionId() const { return impl_->sessionId; }

const QzNetConfig& CQzNetSession::Config() const { return impl_->config; }

void CQzNetSession::SetConfig(QzNetConfig config) {
  impl_->config = std::move(config);
  // The decoder holds its own cap and has to be told of a new one.
  impl_->decoder.SetMaxLength(impl_->config.maxFrameBytes);
}

void CQzNetSession::Reset(QzNetConfig config) {
  // `gen` is raised here, never restarted, so late completions of the old connection remain
  // recognisable. The session id is kept too.
  impl_->closeSocket();
  impl_->clearPending();
  impl_->processor.Clear();
  impl_->last.reset();
  impl_->lastAddress.reset();
  impl_->nextSerial = 1;
  SetConfig(std::move(config));
}

}  // namespace orv
