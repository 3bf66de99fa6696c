#pragma once
// Hostile peers that hold a server's sockets without asking anything: idle
// connections (connected, nothing sent) and slow ones (the TLS handshake
// done, then a request head a byte at a time that never ends). They run on
// a thread of their own; the counts say how many the server still keeps
// open and how many it has closed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orv::devload {

class Flood {
 public:
  Flood();
  ~Flood();
  Flood(const Flood&) = delete;
  Flood& operator=(const Flood&) = delete;

  // `n` connections to the port that send nothing.
  void idle(uint16_t port, std::size_t n);
  // `n` TLS connections (the server checked against `caFile`) that drip a
  // request head, one byte every `byteSecs`.
  void slowTls(uint16_t port, std::size_t n, const std::string& caFile, double byteSecs = 1);

  std::size_t connected() const { return connected_.load(); }
  std::size_t closedByServer() const { return closed_.load(); }
  std::size_t failed() const { return failed_.load(); }  // connects or handshakes that failed
  std::size_t openNow() const { return connected_.load() - closed_.load(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::atomic<std::size_t> connected_{0}, closed_{0}, failed_{0};
};

}  // namespace orv::devload
