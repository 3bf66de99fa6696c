#include "world/Connection.h"

#include <array>

namespace orv::devserver::world {
namespace {

// A session's buffers keep at most this much room between frames.
constexpr std::size_t kKeptBufferBytes = 16 * 1024;

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, uint64_t id, Owner& owner, ConnectionLimits limits,
                       std::weak_ptr<void> ownerAlive)
    : socket_(std::move(socket)),
      id_(id),
      owner_(owner),
      limits_(limits),
      ownerAlive_(std::move(ownerAlive)),
      reader_(limits.maxFrameBytes) {
  asio::error_code ec;
  auto ep = socket_.remote_endpoint(ec);
  peer_ = ec ? "session " + std::to_string(id_) : "session " + std::to_string(id_) + " (port " + std::to_string(ep.port()) + ")";
  socket_.set_option(asio::ip::tcp::no_delay(true), ec);
  socket_.non_blocking(true, ec);
}

void Connection::start() { readSome(); }

bool Connection::inputWaiting() const {
  if (!open_) return false;
  asio::error_code ec;
  const std::size_t n = socket_.available(ec);
  return !ec && n > 0;
}

void Connection::readSome() {
  socket_.async_wait(asio::ip::tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& ec) {
    if (self->ownerAlive_.expired()) return;
    self->onReadable(ec);
  });
}

void Connection::onReadable(const asio::error_code& ec) {
  if (!open_) return;
  if (ec) {
    close("reading failed: " + ec.message());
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
    close(rec == asio::error::eof ? "the peer closed it" : "reading failed: " + rec.message());
    return;
  }
  reader_.feed(buf.data(), n);
  WireFrame frame;
  for (;;) {
    switch (reader_.next(frame)) {
      case FrameReader::Result::Frame:
        owner_.onFrame(*this, frame);
        if (!open_) return;
        continue;
      case FrameReader::Result::TooLong:
        close("a frame announced " + std::to_string(reader_.rejectedLength()) + " bytes, over the cap of " +
              std::to_string(limits_.maxFrameBytes));
        return;
      case FrameReader::Result::TooShort:
        close("a frame announced " + std::to_string(reader_.rejectedLength()) + " bytes, less than its header");
        return;
      case FrameReader::Result::NeedMore: break;
    }
    break;
  }
  readSome();
}

bool Connection::send(int32_t msgId, std::string_view body) {
  if (!open_) return false;
  const std::size_t size = 12 + body.size();
  if (queuedBytes() + size > limits_.maxQueueBytes || pendingFrames_ + inflightFrames_ + 1 > limits_.maxQueueFrames) {
    close("it does not read what it is sent (" + std::to_string(queuedBytes()) + " bytes and " +
          std::to_string(pendingFrames_ + inflightFrames_) + " frames wait)");
    return false;
  }
  appendFrame(pending_, msgId, nextSerial_, body);
  if (++nextSerial_ == 0) nextSerial_ = 1;
  ++pendingFrames_;
  ++queued_;
  if (!writing_) flush();
  return true;
}

void Connection::flush() {
  if (pending_.empty() || !open_) return;
  inflight_.swap(pending_);
  pending_.clear();
  inflightFrames_ = pendingFrames_;
  pendingFrames_ = 0;
  writing_ = true;
  asio::async_write(socket_, asio::buffer(inflight_),
                    [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                      if (self->ownerAlive_.expired()) return;
                      self->writing_ = false;
                      if (!self->open_) return;
                      if (ec) {
                        self->close("writing failed: " + ec.message());
                        return;
                      }
                      self->written_ += self->inflightFrames_;
                      self->inflightFrames_ = 0;
                      self->inflight_.clear();
                      // A large answer (the enter-game record) leaves no large buffer
                      // behind: a thousand idle sessions would each keep one.
                      if (self->inflight_.capacity() > kKeptBufferBytes) std::string().swap(self->inflight_);
                      self->flush();
                    });
}

void Connection::close(const std::string& why) {
  if (!open_) return;
  open_ = false;
  asio::error_code ec;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  socket_.close(ec);
  pending_.clear();
  pending_.shrink_to_fit();
  owner_.onClosed(*this, why);
}

}  // namespace orv::devserver::world
