#include "world/Connection.h"

#include <array>

namespace orv::devserver::world {
namespace {

// A session's buffers keep at most this much room between frames.
constexpr std::size_t kKeptBufferBytes = 16 * 1024;

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, asio::io_context& home, uint64_t id, Owner& owner,
                       ConnectionLimits limits, std::weak_ptr<void> ownerAlive)
    : socket_(std::move(socket)),
      home_(home),
      id_(id),
      owner_(owner),
      limits_(limits),
      ownerAlive_(std::move(ownerAlive)),
      reader_(limits.maxFrameBytes) {
  asio::error_code ec;
  auto ep = socket_.remote_endpoint(ec);
  if (!ec) peerPort_ = ep.port();
  peer_ = ec ? "session " + std::to_string(id_) : "session " + std::to_string(id_) + " (port " + std::to_string(ep.port()) + ")";
  socket_.set_option(asio::ip::tcp::no_delay(true), ec);
  socket_.non_blocking(true, ec);
}

template <class F>
void Connection::onHome(F work) {
  // A session on the world's own context has no other thread to wait for.
  if (!readsElsewhere || onOwnThread()) {
    work();
    return;
  }
  asio::post(home_, [self = shared_from_this(), work = std::move(work)]() mutable {
    if (!self->ownerAlive_.expired()) work();
  });
}

void Connection::start() {
  onHome([this] { readSome(); });
}

bool Connection::inputWaiting() const {
  if (!open()) return false;
  if (held_.load()) return true;
  // A session thread reads its sessions at once: only a held frame waits there.
  if (readsElsewhere) return false;
  asio::error_code ec;
  const std::size_t n = socket_.available(ec);
  return !ec && n > 0;
}

void Connection::readSome() {
  if (reading_ || !open() || held_.load()) return;
  reading_ = true;
  socket_.async_wait(asio::ip::tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& ec) {
    if (self->ownerAlive_.expired()) return;
    self->reading_ = false;
    self->onReadable(ec);
  });
}

void Connection::onReadable(const asio::error_code& ec) {
  if (!open()) return;
  if (ec) {
    closeHere("reading failed: " + ec.message());
    return;
  }
  // One read a wake-up: a peer that sends without pause takes its turn with the others.
  thread_local std::array<char, 64 * 1024> buf;
  asio::error_code rec;
  const std::size_t n = socket_.read_some(asio::buffer(buf), rec);
  if (rec == asio::error::would_block || rec == asio::error::try_again) {
    readSome();
    return;
  }
  if (rec) {
    closeHere(rec == asio::error::eof ? "the peer closed it" : "reading failed: " + rec.message());
    return;
  }
  reader_.feed(buf.data(), n);
  if (deliver()) readSome();
}

bool Connection::deliver() {
  WireFrame frame;
  while (open() && !held_.load()) {
    switch (reader_.next(frame)) {
      case FrameReader::Result::Frame:
        owner_.onFrame(*this, frame);
        // Counted once the world has it in hand: answered, or held while
        // its thread handles it. Counted before, the frame would look
        // handled to the world's thread in the moment between.
        ++delivered_;
        continue;
      case FrameReader::Result::TooLong:
        closeHere("a frame announced " + std::to_string(reader_.rejectedLength()) + " bytes, over the cap of " +
                  std::to_string(limits_.maxFrameBytes));
        return false;
      case FrameReader::Result::TooShort:
        closeHere("a frame announced " + std::to_string(reader_.rejectedLength()) + " bytes, less than its header");
        return false;
      case FrameReader::Result::NeedMore: return true;
    }
  }
  return false;
}

void Connection::hold() { held_ = true; }

void Connection::release() {
  onHome([this] {
    held_ = false;
    if (deliver()) readSome();
  });
}

bool Connection::send(int32_t msgId, std::string_view body) {
  std::unique_lock lock(writeMutex_);
  if (!open()) return false;
  const std::size_t size = 12 + body.size();
  const std::size_t queuedBytes = pending_.size() + inflight_.size();
  if (queuedBytes + size > limits_.maxQueueBytes || pendingFrames_ + inflightFrames_ + 1 > limits_.maxQueueFrames) {
    const std::string why = "it does not read what it is sent (" + std::to_string(queuedBytes) + " bytes and " +
                            std::to_string(pendingFrames_ + inflightFrames_) + " frames wait)";
    lock.unlock();
    // Later, never inside the send: its caller may hold what the closing takes.
    asio::post(home_, [self = shared_from_this(), why] {
      if (!self->ownerAlive_.expired()) self->closeHere(why);
    });
    return false;
  }
  appendFrame(pending_, msgId, nextSerial_, body);
  if (++nextSerial_ == 0) nextSerial_ = 1;
  ++pendingFrames_;
  ++queued_;
  if (writing_) return true;
  writing_ = true;
  lock.unlock();
  onHome([this] { flush(); });
  return true;
}

void Connection::flush() {
  {
    std::lock_guard lock(writeMutex_);
    if (pending_.empty() || !open()) {
      writing_ = false;
      return;
    }
    // The session's thread alone touches the buffer in flight.
    inflight_.swap(pending_);
    pending_.clear();
    inflightFrames_ = pendingFrames_;
    pendingFrames_ = 0;
  }
  asio::async_write(socket_, asio::buffer(inflight_),
                    [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                      if (self->ownerAlive_.expired()) return;
                      if (!self->open()) return;
                      if (ec) {
                        self->closeHere("writing failed: " + ec.message());
                        return;
                      }
                      {
                        std::lock_guard lock(self->writeMutex_);
                        self->written_ += self->inflightFrames_;
                        self->inflightFrames_ = 0;
                        self->inflight_.clear();
                        // A large answer (the enter-game record) leaves no large buffer
                        // behind: a thousand idle sessions would each keep one.
                        if (self->inflight_.capacity() > kKeptBufferBytes) std::string().swap(self->inflight_);
                      }
                      self->flush();
                    });
}

void Connection::close(const std::string& why) {
  if (!open()) return;
  onHome([this, why] { closeHere(why); });
}

void Connection::closeHere(const std::string& why) {
  if (!open_.exchange(false)) return;
  asio::error_code ec;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  socket_.close(ec);
  {
    std::lock_guard lock(writeMutex_);
    pending_.clear();
    pending_.shrink_to_fit();
  }
  owner_.onClosed(*this, why);
}

}  // namespace orv::devserver::world
