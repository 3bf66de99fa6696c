#pragma once
// One game session's socket: reads frames through the world's own reader,
// capped before a body is kept, and writes the world's frames through a
// queue with a byte cap and a frame cap. A peer that sends a frame over the
// cap, or that does not read what it is sent, is closed; nothing of it
// reaches any other session. Everything runs on the world's one thread.
// A session waits for its socket to turn readable and only then reads, into
// the thread's one buffer: an idle connection holds no read buffer.
// A standard header comes before Asio in every file: Asio chooses its
// allocator by the standard library's settings, and every file must see the
// same choice.
#include <cstddef>
#include <asio.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "world/FrameCodec.h"

namespace orv::devserver::world {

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
    virtual void onFrame(Connection& c, WireFrame& frame) = 0;
    // Once per connection, whoever closed it.
    virtual void onClosed(Connection& c, const std::string& why) = 0;
  };

  // `ownerAlive` expires with the owner: a completion that comes later
  // reaches nothing.
  Connection(asio::ip::tcp::socket socket, uint64_t id, Owner& owner, ConnectionLimits limits,
             std::weak_ptr<void> ownerAlive);
  void start();

  // Queues one frame with the session's next serial. False when the session
  // is closed, or when the frame would pass a queue cap: then the session
  // is closed as one that does not read.
  bool send(int32_t msgId, std::string_view body);
  // Closes the socket and tells the owner why, once.
  void close(const std::string& why);

  uint64_t id() const { return id_; }
  bool open() const { return open_; }
  // Frames queued so far, and frames whose last byte went to the system.
  uint64_t framesQueued() const { return queued_; }
  uint64_t framesWritten() const { return written_; }
  std::size_t queuedBytes() const { return pending_.size() + inflight_.size(); }
  const std::string& peer() const { return peer_; }
  // Bytes the peer sent that the world has not read yet: a busy world reads
  // each connection in its turn, so a connection with input waiting is one
  // the world is late for, not one that keeps silent.
  bool inputWaiting() const;

  // What the world keeps about the session.
  double acceptedAt = 0;
  double lastInput = 0;
  // The highest serial of an entry or a handled request this connection
  // brought: the client numbers what it sends upwards, so an entry not
  // above it is one this connection has had answered already.
  uint32_t highestSerial = 0;
  std::optional<int64_t> playerId;
  std::string account;
  bool warnedBeforeEntry = false;

 private:
  void readSome();
  void onReadable(const asio::error_code& ec);
  void flush();

  asio::ip::tcp::socket socket_;
  uint64_t id_;
  Owner& owner_;
  ConnectionLimits limits_;
  std::weak_ptr<void> ownerAlive_;
  FrameReader reader_;
  std::string peer_;
  std::string pending_, inflight_;
  uint64_t pendingFrames_ = 0, inflightFrames_ = 0;
  uint64_t queued_ = 0, written_ = 0;
  uint32_t nextSerial_ = 1;
  bool writing_ = false;
  bool open_ = true;
};

}  // namespace orv::devserver::world
