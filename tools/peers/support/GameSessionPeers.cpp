#include "support/GameSessionPeers.h"

#include <asio.hpp>
#include <chrono>
#include <deque>
#include <thread>

namespace orv::test {
namespace {

using asio::ip::tcp;

// Reads four bytes, highest first: 00 00 01 02 gives 258. The cast to unsigned char keeps bytes
// from 0x80 up from being sign-extended over the others. The caller makes sure that four bytes are
// there.
uint32_t get32(const std::string& s, std::size_t at) {
  uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

}  // namespace

// A frame is a length, an id and a serial of four bytes each, then the body. The length counts the
// id and serial but not itself: 11 means a body of 3 bytes and 15 bytes in all.
bool takePeerFrames(std::string& inbox, std::vector<PeerFrame>& out) {
  std::size_t pos = 0;
  bool ok = true;
  while (inbox.size() - pos >= 4) {
    const uint32_t len = get32(inbox, pos);
    // Below 8, len - 8 would wrap to a huge body size. Frames cut before this one are still
    // delivered.
    if (len < 8) {
      ok = false;
      break;
    }
    // An incomplete frame stays in the inbox until a later read brings the rest.
    if (inbox.size() - pos < 4 + static_cast<std::size_t>(len)) break;
    out.push_back({static_cast<int32_t>(get32(inbox, pos + 4)), get32(inbox, pos + 8), inbox.substr(pos + 12, len - 8)});
    pos += 4 + len;
  }
  inbox.erase(0, pos);
  return ok;
}

struct GameSessionPeers::Impl {
  struct Session {
    explicit Session(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    // closed is set by a failed connect, read or write, by a bad frame length and by close(); no
    // read or write starts after that. readPending allows one read at a time, because all reads of
    // a session share buf.
    bool connected = false, closed = false, reading = true, readPending = false;
    std::string inbox;
    std::vector<PeerFrame> frames;
    std::deque<std::string> outbox;
    bool writing = false;
    uint32_t serial = 1;
    std::array<char, 16 * 1024> buf{};
  };

  asio::io_context io;
  // Handlers hold their session by shared_ptr, so it outlives a pending operation and stays put
  // when this vector grows.
  std::vector<std::shared_ptr<Session>> sessions;

  void read(const std::shared_ptr<Session>& s) {
    if (!s->reading || s->closed || s->readPending) return;
    s->readPending = true;
    s->socket.async_read_some(asio::buffer(s->buf), [s, this](const asio::error_code& ec, std::size_t n) {
      s->readPending = false;
      if (ec) {
        s->closed = true;
        return;
      }
      s->inbox.append(s->buf.data(), n);
      if (!takePeerFrames(s->inbox, s->frames)) s->closed = true;
      read(s);
    });
  }
  void write(const std::shared_ptr<Session>& s) {
    // Before the connect completes, bytes simply stay queued; the connect handler calls this
    // again. One write at a time keeps the pieces of two frames from mixing.
    if (s->writing || s->outbox.empty() || !s->connected || s->closed) return;
    s->writing = true;
    // The buffer only points at the front string, so it is popped after the write is done;
    // push_back on a deque leaves that string where it is.
    asio::async_write(s->socket, asio::buffer(s->outbox.front()), [s, this](const asio::error_code& ec, std::size_t) {
      s->writing = false;
      if (ec) {
        s->closed = true;
        return;
      }
      s->outbox.pop_front();
      write(s);
    });
  }
  void queue(std::size_t i, std::string bytes) {
    auto& s = sessions.at(i);
    s->outbox.push_back(std::move(bytes));
    write(s);
  }
};

GameSessionPeers::GameSessionPeers() : impl_(std::make_unique<Impl>()) {}
GameSessionPeers::~GameSessionPeers() {
  // Closing aborts the pending operations, and the poll below is there to run their handlers while
  // impl_ still exists.
  for (auto& s : impl_->sessions) {
    asio::error_code ec;
    s->socket.close(ec);
  }
  impl_->io.poll();
}

std::size_t GameSessionPeers::open(uint16_t port) {
  auto s = std::make_shared<Impl::Session>(impl_->io);
  impl_->sessions.push_back(s);
  s->socket.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
                          [s, impl = impl_.get()](const asio::error_code& ec) {
                            if (ec) {
                              s->closed = true;
                              return;
                            }
                            asio::error_code ignored;
                            s->socket.set_option(tcp::no_delay(true), ignored);
                            // Must be set before write(), which does nothing on an unconnected
                            // session.
                            s->connected = true;
                            impl->read(s);
                            impl->write(s);
                          });
  return impl_->sessions.size() - 1;
}

std::size_t GameSessionPeers::size() const { return impl_->sessions.size(); }

uint32_t GameSessionPeers::send(std::size_t s, int32_t msgId, std::string_view body) {
  const uint32_t serial = impl_->sessions.at(s)->serial++;
  impl_->queue(s, encodePeerFrame(msgId, serial, body));
  return serial;
}

void GameSessionPeers::sendWithSerial(std::size_t s, int32_t msgId, uint32_t serial, std::string_view body) {
  impl_->queue(s, encodePeerFrame(msgId, serial, body));
}

void GameSessionPeers::sendRaw(std::size_t s, std::string_view bytes) { impl_->queue(s, std::string(bytes)); }
uint32_t GameSessionPeers::nextSerial(std::size_t s) const { return impl_->sessions.at(s)->serial; }
void GameSessionPeers::setNextSerial(std::size_t s, uint32_t serial) { impl_->sessions.at(s)->serial = serial; }

// A read already waiting still completes and its frames are kept; after it read() starts no other.
void GameSessionPeers::stopReading(std::size_t s) { impl_->sessions.at(s)->reading = false; }

void GameSessionPeers::close(std::size_t s) {
  auto& session = impl_->sessions.at(s);
  asio::error_code ec;
  session->socket.close(ec);
  session->closed = true;
}

void GameSessionPeers::poll() {
  // The context stops itself when it runs out of work, and a stopped one would run no handlers for
  // sessions opened later.
  if (impl_->io.stopped()) impl_->io.restart();
  impl_->io.poll();
}

bool GameSessionPeers::waitFor(const std::function<bool()>& done, double secs) {
  return pollUntil(done, [this] { poll(); }, secs);
}

bool GameSessionPeers::connected(std::size_t s) const {
  const auto& session = impl_->sessions.at(s);
  // connected is never set back, so closed has to be checked as well.
  return session->connected && !session->closed;
}
bool GameSessionPeers::closedByPeer(std::size_t s) const { return impl_->sessions.at(s)->closed; }
// Refers to the live list, which poll() extends and clearFrames() empties; framesWithId() returns
// copies instead.
const std::vector<PeerFrame>& GameSessionPeers::frames(std::size_t s) const { return impl_->sessions.at(s)->frames; }

std::vector<PeerFrame> GameSessionPeers::framesWithId(std::size_t s, int32_t msgId) const {
  std::vector<PeerFrame> out;
  for (const auto& f : impl_->sessions.at(s)->frames)
    if (f.msgID == msgId) out.push_back(f);
  return out;
}

void GameSessionPeers::clearFrames(std::size_t s) { impl_->sessions.at(s)->frames.clear(); }

}  // namespace orv::test
