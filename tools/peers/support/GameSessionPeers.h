#pragma once
// Game sessions from the client's side for tests and benchmarks of a game
// server: any number of raw connections to 127.0.0.1, each speaking the
// session framing with the tests' own codec (encodePeerFrame and the reader
// below), all moved along by poll() on the caller's thread. A session can
// send well-formed frames, raw bytes, or stop reading altogether.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScriptedTcpPeer.h"

namespace orv::test {

// Cuts whole frames off the front of `inbox` (the bytes read so far) and
// appends them to `out`; false when a length field is below the header.
bool takePeerFrames(std::string& inbox, std::vector<PeerFrame>& out);

class GameSessionPeers {
 public:
  GameSessionPeers();
  ~GameSessionPeers();
  GameSessionPeers(const GameSessionPeers&) = delete;
  GameSessionPeers& operator=(const GameSessionPeers&) = delete;

  // Starts a connection; its index.
  std::size_t open(uint16_t port);
  std::size_t size() const;

  // Sends one frame with the session's next serial (from 1); the serial.
  uint32_t send(std::size_t s, int32_t msgId, std::string_view body);
  uint32_t send(std::size_t s, const std::string& name, std::string_view body) {
    return send(s, ScriptedTcpPeer::idOf(name), body);
  }
  // A frame with a serial of the test's choice (the session's own count stays).
  void sendWithSerial(std::size_t s, int32_t msgId, uint32_t serial, std::string_view body);
  void sendRaw(std::size_t s, std::string_view bytes);
  // The next serial send() would use.
  uint32_t nextSerial(std::size_t s) const;
  void setNextSerial(std::size_t s, uint32_t serial);
  // From now on nothing more is read from the socket.
  void stopReading(std::size_t s);
  void close(std::size_t s);

  // Moves every connection along without blocking.
  void poll();
  // Polls until `done` holds or `secs` pass.
  bool waitFor(const std::function<bool()>& done, double secs = 10);

  bool connected(std::size_t s) const;
  // The server closed the connection (or it failed).
  bool closedByPeer(std::size_t s) const;
  const std::vector<PeerFrame>& frames(std::size_t s) const;
  std::vector<PeerFrame> framesWithId(std::size_t s, int32_t msgId) const;
  std::vector<PeerFrame> framesNamed(std::size_t s, const std::string& name) const {
    return framesWithId(s, ScriptedTcpPeer::idOf(name));
  }
  void clearFrames(std::size_t s);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv::test
