#pragma once
// A crude HTTP/1.1 client on a loopback socket, plain or TLS (the server's
// certificate is not checked), for tests that send what no well-behaved
// client would: bad lengths, a dripped request, a body that never ends.
// Every wait is bounded, so a server fault fails the test instead of
// hanging it.
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::test {

class RawHttpClient {
 public:
  // Connects (and, with `tls`, completes the handshake).
  RawHttpClient(uint16_t port, bool tls);
  ~RawHttpClient();
  RawHttpClient(const RawHttpClient&) = delete;
  RawHttpClient& operator=(const RawHttpClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False once the server has closed or reset the connection.
  bool send(std::string_view bytes);
  // Whether the server has answered or closed within `seconds`.
  bool answered(double seconds) const;
  // Everything the server sends until it closes (at most `seconds`).
  std::string readAll(double seconds = 10);

  // The status of a response text; 0 when it has none.
  static int statusOf(const std::string& response);

 private:
  int fd_ = -1;
  void* ctx_ = nullptr;
  void* ssl_ = nullptr;
};

}  // namespace orv::test
