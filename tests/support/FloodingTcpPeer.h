#pragma once
// A game server on 127.0.0.1 that never stops sending: once a client connects
// it writes frames of one id and body, serials counting up from 1, as fast as
// the client's socket takes them, until the client goes or the peer is
// destroyed. It runs on a thread of its own (it is the far end, not the
// client), so the client under test can be polled as the frame loop would.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace orv::test {

class FloodingTcpPeer {
 public:
  FloodingTcpPeer(int32_t msgID, std::string body);
  ~FloodingTcpPeer();
  FloodingTcpPeer(const FloodingTcpPeer&) = delete;
  FloodingTcpPeer& operator=(const FloodingTcpPeer&) = delete;

  uint16_t port() const { return port_; }
  uint64_t bytesSent() const { return sent_.load(); }
  // The client connected and has since closed its end.
  bool clientGone() const { return gone_.load(); }

 private:
  void run();

  int32_t msgID_;
  std::string body_;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> sent_{0};
  std::atomic<bool> gone_{false};
  std::thread thread_;
};

}  // namespace orv::test
