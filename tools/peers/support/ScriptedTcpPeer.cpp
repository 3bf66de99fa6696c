#include "support/ScriptedTcpPeer.h"

#include <asio.hpp>
#include <stdexcept>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/Runtime.h"
#include "platform/FileSystem.h"

namespace orv::test {
namespace {
using asio::ip::tcp;

void putU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

uint32_t getU32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

tcp::endpoint loopback(uint16_t port) { return tcp::endpoint(asio::ip::make_address("127.0.0.1"), port); }

// The message table as shipped, read once.
const std::map<std::string, int32_t>& shippedIds() {
  static const std::map<std::string, int32_t> ids = [] {
    std::map<std::string, int32_t> out;
    auto text = orv::fs::readResource("res/network/msgid.json");
    if (!text) return out;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return out;
    for (auto& [name, v] : j.items())
      if (v.is_number_integer()) out[name] = v.get<int32_t>();
    return out;
  }();
  return ids;
}
}  // namespace

std::string peerFrameHeader(uint32_t length, int32_t msgID, uint32_t serial) {
  std::string out;
  putU32(out, length);
  putU32(out, static_cast<uint32_t>(msgID));
  putU32(out, serial);
  return out;
}

std::string encodePeerFrame(int32_t msgID, uint32_t serial, std::string_view body) {
  std::string out = peerFrameHeader(static_cast<uint32_t>(8 + body.size()), msgID, serial);
  out.append(body);
  return out;
}

struct ScriptedTcpPeer::Impl {
  enum class Reaction { Answer, Drop, Close };
  struct Script {
    Reaction reaction = Reaction::Answer;
    int32_t replyId = 0;
    std::string body;
    double delaySecs = 0;
  };
  struct Pending {
    double due = 0;
    int32_t msgID = 0;
    std::string body;
  };

  Impl(ScriptedTcpPeer& o, uint16_t port) : owner(o) {
    acceptor.open(tcp::v4());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(loopback(port));
    acceptor.listen();
    startAccept();
  }

  ScriptedTcpPeer& owner;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::shared_ptr<tcp::socket> client;
  std::string inbox;
  std::vector<PeerFrame> frames;
  int accepted = 0;
  std::map<int32_t, Script> scripts;
  std::vector<Pending> pending;
  uint32_t serial = 1;

  void startAccept() {
    auto s = std::make_shared<tcp::socket>(io);
    acceptor.async_accept(*s, [this, s](const asio::error_code& e) {
      if (e) return;
      closeClient();
      client = s;
      ++accepted;
      inbox.clear();
      startRead(s);
      startAccept();
    });
  }

  void startRead(const std::shared_ptr<tcp::socket>& s) {
    auto buf = std::make_shared<std::vector<char>>(64 * 1024);
    s->async_read_some(asio::buffer(*buf), [this, s, buf](const asio::error_code& e, size_t n) {
      if (s != client) return;
      if (e) {
        closeClient();
        return;
      }
      inbox.append(buf->data(), n);
      decode();
      if (s == client) startRead(s);
    });
  }

  void decode() {
    size_t pos = 0;
    while (inbox.size() - pos >= 12) {
      uint32_t len = getU32(inbox, pos);
      if (inbox.size() - pos < 4 + static_cast<size_t>(len)) break;
      PeerFrame f{static_cast<int32_t>(getU32(inbox, pos + 4)), getU32(inbox, pos + 8),
                  inbox.substr(pos + 12, len - 8)};
      pos += 4 + len;
      frames.push_back(f);
      if (owner.onFrame) owner.onFrame(owner, f);
      react(f);
    }
    inbox.erase(0, pos);
  }

  void react(const PeerFrame& f) {
    auto it = scripts.find(f.msgID);
    if (it == scripts.end()) return;
    const Script& sc = it->second;
    switch (sc.reaction) {
      case Reaction::Drop: return;
      case Reaction::Close: closeClient(); return;
      case Reaction::Answer:
        if (sc.delaySecs <= 0) write(encodePeerFrame(sc.replyId, serial++, sc.body));
        else pending.push_back({orv::clock().monotonicSeconds() + sc.delaySecs, sc.replyId, sc.body});
        return;
    }
  }

  void sendDue() {
    const double now = orv::clock().monotonicSeconds();
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& p : due) write(encodePeerFrame(p.msgID, serial++, p.body));
  }

  void write(const std::string& bytes) {
    if (!client) return;
    asio::error_code ec;
    asio::write(*client, asio::buffer(bytes.data(), bytes.size()), ec);
  }

  void closeClient() {
    if (!client) return;
    asio::error_code ec;
    client->shutdown(tcp::socket::shutdown_both, ec);
    client->close(ec);
    client.reset();
  }
};

ScriptedTcpPeer::ScriptedTcpPeer(uint16_t port) : impl_(std::make_unique<Impl>(*this, port)) {}
ScriptedTcpPeer::~ScriptedTcpPeer() = default;

uint16_t ScriptedTcpPeer::port() const { return impl_->acceptor.local_endpoint().port(); }

void ScriptedTcpPeer::poll() {
  if (impl_->io.stopped()) impl_->io.restart();
  impl_->io.poll();
  impl_->sendDue();
}

bool ScriptedTcpPeer::hasClient() const { return impl_->client != nullptr; }
int ScriptedTcpPeer::acceptedCount() const { return impl_->accepted; }
const std::vector<PeerFrame>& ScriptedTcpPeer::frames() const { return impl_->frames; }
void ScriptedTcpPeer::clearFrames() { impl_->frames.clear(); }

void ScriptedTcpPeer::sendRaw(std::string_view bytes) {
  if (!impl_->client) return;
  asio::error_code ec;
  asio::write(*impl_->client, asio::buffer(bytes.data(), bytes.size()), ec);
}

void ScriptedTcpPeer::sendFrame(int32_t msgID, uint32_t serial, std::string_view body) {
  sendRaw(encodePeerFrame(msgID, serial, body));
}

void ScriptedTcpPeer::closeClient() { impl_->closeClient(); }

int32_t ScriptedTcpPeer::idOf(const std::string& name) {
  auto& ids = shippedIds();
  auto it = ids.find(name);
  if (it == ids.end()) {
    // A test reports the exception as its failure; the development server stops.
    throw std::invalid_argument("the shipped message table has no " + name);
  }
  return it->second;
}

void ScriptedTcpPeer::answer(const std::string& request, const std::string& reply, std::string body,
                             double delaySecs) {
  impl_->scripts[idOf(request)] = Impl::Script{Impl::Reaction::Answer, idOf(reply), std::move(body), delaySecs};
}

void ScriptedTcpPeer::drop(const std::string& request) {
  impl_->scripts[idOf(request)] = Impl::Script{Impl::Reaction::Drop, 0, {}, 0};
}

void ScriptedTcpPeer::closeOn(const std::string& request) {
  impl_->scripts[idOf(request)] = Impl::Script{Impl::Reaction::Close, 0, {}, 0};
}

void ScriptedTcpPeer::unscript(const std::string& request) { impl_->scripts.erase(idOf(request)); }

void ScriptedTcpPeer::push(const std::string& name, std::string_view body) {
  impl_->write(encodePeerFrame(idOf(name), impl_->serial++, body));
}

std::vector<PeerFrame> ScriptedTcpPeer::framesNamed(const std::string& name) const {
  const int32_t id = idOf(name);
  std::vector<PeerFrame> out;
  for (auto& f : impl_->frames)
    if (f.msgID == id) out.push_back(f);
  return out;
}

size_t ScriptedTcpPeer::pendingReplies() const { return impl_->pending.size(); }

struct StalledListener::Impl {
  asio::io_context io;
  tcp::acceptor acceptor{io};
  tcp::socket filler{io};
  Impl() {
    acceptor.open(tcp::v4());
    acceptor.bind(loopback(0));
    acceptor.listen(0);  // room for one pending connection; the filler takes it
    filler.connect(acceptor.local_endpoint());
  }
};

StalledListener::StalledListener() : impl_(std::make_unique<Impl>()) {}
StalledListener::~StalledListener() = default;
uint16_t StalledListener::port() const { return impl_->acceptor.local_endpoint().port(); }

uint16_t closedLoopbackPort() {
  asio::io_context io;
  tcp::acceptor a(io, loopback(0));
  return a.local_endpoint().port();
}

bool pollUntil(const std::function<bool()>& done, const std::function<void()>& step, double limitSecs) {
  // `done` is asked once per round: a check with a side effect (reaping a
  // child, taking a frame) must not have its one true answer thrown away.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSecs);
  for (bool first = true;; first = false) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > limit) return false;
    if (!first) std::this_thread::sleep_for(std::chrono::microseconds(200));
    step();
  }
}

}  // namespace orv::test
