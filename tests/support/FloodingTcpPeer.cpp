/*
 * Listens on a loopback port the system picks and, on its own thread, floods the one client it
 * accepts with encoded frames. Both sockets are non-blocking: the thread waits in short polls that
 * also watch the stop flag, so the destructor can end it while it waits. Atomics carry the byte
 * count and the client's departure to the test's thread.
 */
#include "support/FloodingTcpPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "support/ScriptedTcpPeer.h"

namespace orv::test {
namespace {

constexpr int kWaitMillis = 10;  // how often a blocked step looks at the stop flag

// True also when poll reports an error or hang-up, so the caller's next accept or send is what
// finds the failure.
bool waitFor(int fd, short events, const std::atomic<bool>& stop) {
  while (!stop.load()) {
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, kWaitMillis);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
  return false;
}

}  // namespace

FloodingTcpPeer::FloodingTcpPeer(int32_t msgID, std::string body) : msgID_(msgID), body_(std::move(body)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 1) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    return;  // port() stays 0 and connecting fails
  port_ = ntohs(addr.sin_port);
  ::fcntl(listenFd_, F_SETFL, O_NONBLOCK);
  thread_ = std::thread([this] { run(); });
}

FloodingTcpPeer::~FloodingTcpPeer() {
  stop_ = true;
  // Joined before the close, since the thread may still be polling the listening socket.
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

void FloodingTcpPeer::run() {
  if (!waitFor(listenFd_, POLLIN, stop_)) return;
  const int fd = ::accept(listenFd_, nullptr, nullptr);
  if (fd < 0) return;
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  uint32_t serial = 1;
  std::string batch;
  size_t offset = 0;
  while (!stop_.load()) {
    // A short write only moves the offset; the refill waits until the whole batch is out, so no
    // frame is cut and serials stay in order.
    if (offset == batch.size()) {
      batch.clear();
      offset = 0;
      for (int i = 0; i < 256; ++i) batch += encodePeerFrame(msgID_, serial++, body_);
    }
    const ssize_t n = ::send(fd, batch.data() + offset, batch.size() - offset, MSG_NOSIGNAL);
    if (n > 0) {
      offset += static_cast<size_t>(n);
      sent_ += static_cast<uint64_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!waitFor(fd, POLLOUT, stop_)) break;
      continue;
    }
    gone_ = true;  // the client closed: the write failed
    break;
  }
  ::close(fd);
}

}  // namespace orv::test
