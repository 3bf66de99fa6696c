#pragma once
// One game session's socket: reads frames through the world's own reader,
// capped before a body is kept, and writes the world's frames through a
// queue with a byte cap and a frame cap. A peer that sends a frame over the
// cap, or that does not read what it is sent, is closed; nothing of it
// reaches any other session.
//
// A session lives on one Asio context, its own thread's (the world's, or
// one of the session threads'): it reads there, its owner's frame hook runs
// there, and it writes there. send() and close() may be called from any
// thread; what they do happens on the session's thread. A frame the owner
// hands to another thread holds the session (hold()): its next frames wait,
// read or not, until release(), so a player's requests are handled one at
// a time and in order wherever they are handled.
// A session waits for its socket to turn readable and only then reads, into
// the thread's one buffer: an idle connection holds no read buffer.
// A standard header comes before Asio in every file: Asio chooses its
// allocator by the standard library's settings, and every file must see the
// same choice.
#include <cstddef>
#include <asio.hpp>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "world/FrameCodec.h"

namespace orv::devserver::world {

struct PlayerCell;

struct ConnectionLimits {
  uint32_t maxFrameBytes = 1u << 20;
  std::size_t maxQueueBytes = 4u << 20;
  std::size_t maxQueueFrames = 8192;
};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  class Owner {
   public:
    virtual ~Owner() = default;
    // On the session's thread.
    virtual void onFrame(Connection& c, WireFrame& frame) = 0;
    // Once per connection, whoever closed it, on the session's thread.
    virtual void onClosed(Connection& c, const std::string& why) = 0;
  };

  // `ownerAlive` expires with the owner: a completion that comes later
  // reaches nothing. The socket belongs to `home`, the session's context.
  Connection(asio::ip::tcp::socket socket, asio::io_context& home, uint64_t id, Owner& owner, ConnectionLimits limits,
             std::weak_ptr<void> ownerAlive);
  // Starts reading, on the session's thread.
  void start();

  // Queues one frame with the session's next serial. False when the session
  // is closed, or when the frame would pass a queue cap: then the session
  // is closed as one that does not read, right after. Any thread.
  bool send(int32_t msgId, std::string_view body);
  // Closes the socket and tells the owner why, once. Any thread.
  void close(const std::string& why);
  // Inside the frame hook: the frames after this one wait for release().
  void hold();
  // The held frame is done: the next ones are read. Any thread.
  void release();

  uint64_t id() const { return id_; }
  bool open() const { return open_.load(); }
  // Frames queued so far, and frames whose last byte went to the system.
  uint64_t framesQueued() const { return queued_.load(); }
  uint64_t framesWritten() const { return written_.load(); }
  const std::string& peer() const { return peer_; }
  // The peer's port (0 when it was not known): a client on this machine
  // names its connection by it.
  uint16_t peerPort() const { return peerPort_; }
  asio::io_context& home() { return home_; }
  // Whether the calling thread is the session's.
  bool onOwnThread() const { return home_.get_executor().running_in_this_thread(); }
  // Whether the world is late with this session: a frame of it waits to be
  // handled, or (a session on the world's own context) bytes it sent wait
  // unread. A
  // busy world reads and handles each connection in its turn, so a
  // connection with input waiting is one the world is late for, not one
  // that keeps silent.
  bool inputWaiting() const;
  // Whether the world owes the session an answer: a request of it is queued
  // for the world's thread or being handled there. Such a session is not
  // silent, however long the world takes.
  bool awaitingWorld() const { return open() && held_.load(); }
  // Frames of the peer handed to the world so far (read whole and handled
  // or being handled).
  uint64_t framesDelivered() const { return delivered_.load(); }

  // What the world keeps about the session. `lastInput` (its last frame)
  // is set on the session's thread and `lastAnswered` (when the world was
  // done with its last request) on the thread that handled it; both are
  // read by the world's. The others are set once, or by the thread holding
  // the session.
  double acceptedAt = 0;
  std::atomic<double> lastInput{0};
  std::atomic<double> lastAnswered{0};
  // Since when the session has been quiet: its silence counts from its last
  // frame or the world's last answer to it, whichever came later, so that
  // a slow answer does not use up the client's time to speak again.
  double quietSince() const { return std::max(lastInput.load(), lastAnswered.load()); }
  // The highest serial of an entry or a handled request this connection
  // brought: the client numbers what it sends upwards, so an entry not
  // above it is one this connection has had answered already.
  uint32_t highestSerial = 0;
  std::optional<int64_t> playerId;
  std::string account;
  // What the world shares with the session threads of that player, set at
  // his entry.
  std::shared_ptr<PlayerCell> cell;
  bool warnedBeforeEntry = false;
  // The session lives on a session thread, not on the world's context:
  // what another thread asks of it goes through its context. Set before start().
  bool readsElsewhere = false;

 private:
  void readSome();
  void onReadable(const asio::error_code& ec);
  // Hands the frames read so far to the owner, until one holds the session.
  // False when the session closed or is held.
  bool deliver();
  void flush();
  void closeHere(const std::string& why);
  // Runs `work` on the session's thread (at once when already there), while the owner lives.
  template <class F>
  void onHome(F work);

  asio::ip::tcp::socket socket_;
  asio::io_context& home_;
  uint64_t id_;
  Owner& owner_;
  ConnectionLimits limits_;
  std::weak_ptr<void> ownerAlive_;
  FrameReader reader_;
  std::string peer_;
  uint16_t peerPort_ = 0;
  // The write queue: filled by any thread, written by the session's.
  std::mutex writeMutex_;
  std::string pending_, inflight_;
  uint64_t pendingFrames_ = 0, inflightFrames_ = 0;
  uint32_t nextSerial_ = 1;
  bool writing_ = false;
  std::atomic<uint64_t> queued_{0}, written_{0};
  std::atomic<bool> open_{true};
  std::atomic<bool> held_{false};
  std::atomic<uint64_t> delivered_{0};
  bool reading_ = false;  // a wait for the socket is under way
};

}  // namespace orv::devserver::world
