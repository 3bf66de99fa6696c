/*
 * Opens one blocking loopback connection and moves raw bytes over it, through OpenSSL when ssl_ is
 * set and straight through the socket otherwise. A failed connect or handshake leaves fd_ at -1,
 * which send, answered and readAll test first. TLS objects from a failed handshake stay until the
 * destructor frees them.
 */
#include "support/RawHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace orv::test {

RawHttpClient::RawHttpClient(uint16_t port, bool tls) {
  // Ignored for the whole process: SSL_write takes no MSG_NOSIGNAL, so the signal's default action
  // would end the test run.
  std::signal(SIGPIPE, SIG_IGN);  // TLS writes to a closed socket
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  if (!tls) return;
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  ctx_ = ctx;
  SSL* ssl = ctx ? SSL_new(ctx) : nullptr;
  ssl_ = ssl;
  if (!ssl || SSL_set_fd(ssl, fd_) != 1 || SSL_connect(ssl) != 1) {
    ::close(fd_);
    fd_ = -1;
  }
}

RawHttpClient::~RawHttpClient() {
  if (ssl_) SSL_free(static_cast<SSL*>(ssl_));
  if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
  if (fd_ >= 0) ::close(fd_);
}

bool RawHttpClient::send(std::string_view bytes) {
  if (fd_ < 0) return false;
  // A plain send may take only part of the bytes, so the loop goes on with the rest.
  while (!bytes.empty()) {
    long n = ssl_ ? SSL_write(static_cast<SSL*>(ssl_), bytes.data(), static_cast<int>(bytes.size()))
                  : ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool RawHttpClient::answered(double seconds) const {
  if (fd_ < 0) return true;
  // OpenSSL may hold decrypted bytes already taken off the socket, which poll would not see.
  if (ssl_ && SSL_pending(static_cast<SSL*>(ssl_)) > 0) return true;
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(seconds * 1000)) > 0;
}

std::string RawHttpClient::readAll(double seconds) {
  std::string out;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buf[16 * 1024];
  while (fd_ >= 0 && std::chrono::steady_clock::now() < until) {
    long n = ssl_ ? SSL_read(static_cast<SSL*>(ssl_), buf, sizeof buf) : ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

int RawHttpClient::statusOf(const std::string& response) {
  // The prefix is 9 characters and the code 3, hence the minimum of 12: "HTTP/1.1 404 Not Found"
  // gives 404.
  if (response.rfind("HTTP/1.1 ", 0) != 0 || response.size() < 12) return 0;
  return std::atoi(response.substr(9, 3).c_str());
}

}  // namespace orv::test
